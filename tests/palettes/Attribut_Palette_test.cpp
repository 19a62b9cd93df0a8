// The attribute palette's rules on a headless drawing: what each control
// gives the selection (one step, or none without a selection), the fields'
// confirmation, the menus' rows, the dash walk, the chooser and the
// window rules every palette shares.
#include "core/Attribut_Palette.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtWidgets/QLabel>
#include <array>
#include <cmath>

#include "core/Data_Prefs.h"
#include "core/Module1.h"
#include "core/Module1_ColorMenu.h"
#include "core/Module1_Colors.h"
#include "core/TArrow.h"
#include "core/THachure.h"
#include "core/TPointille.h"
#include "core/ToolId.h"
#include "document/Pallet_Hatch_Texture.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_String.h"
#include "palettes/Attribut_PaletteTestSupport.h"
#include "palettes/Attribut_PaletteWindow.h"
#include "palettes/PaletteWindow.h"
#include "palettes/Tools_PaletteTestSupport.h"
#include "platform/DashWalk.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "support/Building.h"
#include "support/DialogHand.h"

namespace {

// Each test plays the user without a window: it puts text in a field or queues a menu tag, calls
// the palette's handler directly, then reads the palette's values, the objects and the undo list.
// Menus are answered by the hand, which takes tags from a queue, and dialogs by the function a
// test leaves in ui->onModal, so both must be prepared before the handler runs. Select closes the
// setup into an undo step of its own, after which a test notes the saved bytes and the step count.
// ExpectSteps then compares these with the result and runs undo and redo over it. Tables and flags
// of Module1 are global and outlive a test, so what a test changes there reaches the next one
// unless it is put back.
class AttributPaletteTest : public ToolsPaletteTest {
 protected:
  // The base fixture is set up before anything here uses the palette or the front drawing. The
  // width table is kept before the palette opens, so TearDown gives back the table as it stood
  // before the test.
  void SetUp() override {
    ToolsPaletteTest::SetUp();
    // The colour table is global, so it is filled by the first test that finds it empty and reused
    // by those after it.
    if (Module1::mColors.empty()) Module1::SetPalStandart();
    widths_ = Module1::Tab_LSize;
    attributes.Event_Opening();
    d = &Front();
    // Tests compare Steps() with an earlier reading of it, so they don't depend on the count this
    // leaves.
    d->Reset_UndoData();
  }
  // The width table goes back while the base fixture is still up; its own teardown comes last.
  void TearDown() override {
    Module1::Tab_LSize = widths_;
    ToolsPaletteTest::TearDown();
  }

  // The index returned is the list's last one, read after the object was filed, and serves for Obj
  // and Select.
  std::int64_t Line(double x1, double y1, double x2, double y2) {
    return AddLine(*d, x1, y1, x2, y2);
  }
  std::int64_t Rect(double x1, double y1, double x2, double y2) {
    return AddRect(*d, x1, y1, x2, y2);
  }
  // This records a step each time it is called, so a test must read Steps() and SavedBytes after
  // it, never before.
  void Select(std::initializer_list<std::int64_t> objects) { SelectAfterStep(*d, objects); }
  Objet_Dessin& Obj(std::int64_t i) { return *d->Liste_Objet[i]; }
  long Steps() const { return d->drawing.Array_UndoData.Count(); }

  // n steps were recorded since before: Undo gives the bytes of before
  // back, Redo those of after; the selection is then as it was.
  void ExpectSteps(const QByteArray& before, long stepsBefore, long n) {
    // A wrong count leaves this helper only, and the calling test runs on. Going further would
    // undo the wrong number of steps and compare bytes that say nothing.
    ASSERT_EQ(Steps(), stepsBefore + n);
    // With no step to take back, an undo would reach into the setup's own step, so comparing the
    // bytes is the whole check.
    if (n == 0) {
      EXPECT_EQ(SavedBytes(*d), before);
      return;
    }
    // Liste_Selected counts from 1 to NbSelected. The indices are copied out before the undo,
    // because the caller's next action must find the same objects selected.
    std::vector<std::int64_t> selected;
    for (std::int64_t i = 1; i <= d->NbSelected; ++i) selected.push_back(d->Liste_Selected[i]);
    // The state after the action has to be saved before the first undo, as it is what the redo is
    // measured against.
    const QByteArray after = SavedBytes(*d);
    for (long k = 0; k < n; ++k) d->Lit_Undo();
    EXPECT_EQ(SavedBytes(*d), before);
    for (long k = 0; k < n; ++k) d->Lit_Redo();
    EXPECT_EQ(SavedBytes(*d), after);
    // Whatever selection undo and redo left is dropped first, then the noted objects are selected
    // again in their old order.
    d->Deselect_All(false);
    for (std::int64_t i : selected) d->Selectionne_Objet(i, false);
  }

  // Borrowed from the base fixture and set anew in SetUp; nothing here deletes it.
  WDessin* d = nullptr;
  // It installs itself as the menu chooser when built and clears the chooser when destroyed, so a
  // second hand living at the same time would cut this one off. With its queue empty, a menu
  // counts as dismissed.
  MenuHand hand;

 private:
  CheckedArray<double> widths_;
};

// Plain pairs can be compared with == and printed by the test library when a check fails.
std::vector<std::pair<double, double>> Ends(const std::vector<DashWalk::Dash>& dashes) {
  std::vector<std::pair<double, double>> out;
  for (const DashWalk::Dash& x : dashes) out.emplace_back(x.from, x.to);
  return out;
}

}  // namespace

// --- Colours, fill and opacities ----------------------------------------------------------

TEST_F(AttributPaletteTest, OpacityReturnHoldsTheTypedValueAndAppliesItOnce) {
  // Return holds the value to 5..100 and drops the fraction: 150 becomes 100, 37.9 becomes 37.
  // "abc" ends at 5, just as "0" does.
  const struct {
    const char* typed;
    std::int64_t value;
  } cases[] = {{"150", 100}, {"0", 5}, {"-3", 5}, {"abc", 5}, {"37.9", 37}, {"64", 64}};
  const std::int64_t a = Rect(10, 10, 50, 40);
  Select({a});
  // The rounds build on each other. "-3" and "abc" come when the line opacity is already 5, so
  // they also show that Return records a step when the value stays the same.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const QByteArray before = SavedBytes(*d);
    const long steps = Steps();
    attributes.Tr_L_TextField.Text = c.typed;
    // Typing applies nothing: only Return or Enter does.
    EXPECT_FALSE(attributes.Tr_L_TextField_KeyDown("a"));
    EXPECT_EQ(Steps(), steps);
    // Character 13 is Return and character 3, used for the fill field below, is Enter; both
    // confirm.
    EXPECT_FALSE(attributes.Tr_L_TextField_KeyDown(QString(QChar(13))));
    EXPECT_EQ(attributes.Tr_L_TextField.Text, QString::number(c.value));
    EXPECT_EQ(Obj(a).TrLine, c.value);
    ExpectSteps(before, steps, 1);
    // The fill's own step is not counted here: the next round takes fresh bytes and a fresh count
    // before it types.
    attributes.Tr_F_TextField.Text = c.typed;
    attributes.Tr_F_TextField_KeyDown(QString(QChar(3)));
    EXPECT_EQ(Obj(a).TrFond, c.value);
  }
  // Confirming gives the keyboard focus back to the drawing; the view counts the calls, and only a
  // lower bound is asked for.
  EXPECT_GE(attributes.view().drawingFocus, 1);
  // With nothing selected the field still holds the value, and no step.
  d->Deselect_All(false);
  // The count is read again because the loop's steps have moved it on.
  const long steps = Steps();
  attributes.Tr_L_TextField.Text = "250";
  attributes.Tr_L_TextField_KeyDown(QString(QChar(13)));
  EXPECT_EQ(attributes.Tr_L_TextField.Text, "100");
  EXPECT_EQ(Steps(), steps);
}

// Reading a field for a new object doesn't apply the limits Return applies: 250 stays 250. Comma
// and point both serve as the decimal sign, the opacity drops the fraction (55,7 gives 55) and the
// pattern scale keeps it (55.7).
TEST_F(AttributPaletteTest, NewObjectsReadTheFieldsOneWayAndColoursHoldOpacityInRange) {
  const struct {
    const char* text;
    std::int64_t opacity;
    double number;
  } cases[] = {{"55.7", 55, 55.7}, {"55,7", 55, 55.7}, {"abc", 0, 0}, {"250", 250, 250}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    attributes.Tr_L_TextField.Text = c.text;
    attributes.scale_TextField.Text = c.text;
    EXPECT_EQ(attributes.LineOpacity(), c.opacity);
    EXPECT_DOUBLE_EQ(attributes.PatternScale(), c.number);
  }
  // A field not confirmed may hold any number; as a colour it is held to
  // 0..100.
  for (const auto& [opacity, fraction] :
       std::vector<std::pair<std::int64_t, double>>{{250, 1.0}, {-40, 0.0}, {37, 0.37}})
    EXPECT_DOUBLE_EQ(Module1::OpacityFraction(opacity), fraction) << opacity;
  // The same limits seen in a finished colour: 250 gives full alpha, 255, and -40 gives 0 instead
  // of wrapping round.
  EXPECT_EQ(Module1::returnColor(7, "", 250).alpha(), 255);
  EXPECT_EQ(Module1::returnColor(7, "", -40).alpha(), 0);
}

// Covers the fill colour menu with the fill box off, with it on, when dismissed, and with no
// selection.
TEST_F(AttributPaletteTest, TheFillMenuTurnsTheFillOnAsAStepOfItsOwn) {
  const std::int64_t a = Rect(10, 10, 50, 40), b = Rect(60, 10, 90, 40);
  Select({a, b});
  // The box starts off so that the choice has two things to do, turn the fill on and set the
  // colour. That is where the two steps expected below come from.
  attributes.CheckBox1.Value = false;
  QByteArray before = SavedBytes(*d);
  long steps = Steps();
  hand.tags = {0};
  attributes.FondColor_MouseDown();
  EXPECT_TRUE(attributes.CheckBox1.Value);
  EXPECT_EQ(attributes.FColor, 0);
  for (std::int64_t i : {a, b}) {
    EXPECT_TRUE(Obj(i).isRempli);
    EXPECT_EQ(Obj(i).CFond, 0);
    EXPECT_TRUE(Obj(i).hexColorBack.isEmpty());
  }
  ExpectSteps(before, steps, 2);
  // The box already on: one step.
  steps = Steps();
  // ExpectSteps has redone both steps and restored the selection, so the fill is still on and this
  // choice costs one step.
  hand.tags = {3};
  attributes.FondColor_MouseDown();
  EXPECT_EQ(Steps(), steps + 1);
  // The menu checks the current colour; a dismissed menu changes nothing.
  ASSERT_FALSE(hand.shown.empty());
  // The rows were noted before the choice took effect: this menu opened while the colour was 0, so
  // row 0 is the checked one although 3 was then chosen.
  EXPECT_TRUE(hand.shown.back()[0].checked);
  steps = Steps();
  // The queue is empty by now, so the hand dismisses this menu and colour 3 stays.
  attributes.FondColor_MouseDown();
  EXPECT_EQ(attributes.FColor, 3);
  EXPECT_EQ(Steps(), steps);
  // Nothing selected: the colour and the box are the palette's, no step.
  d->Deselect_All(false);
  attributes.CheckBox1.Value = false;
  before = SavedBytes(*d);
  steps = Steps();
  hand.tags = {5};
  attributes.FondColor_MouseDown();
  EXPECT_EQ(attributes.FColor, 5);
  EXPECT_TRUE(attributes.CheckBox1.Value);
  ExpectSteps(before, steps, 0);
}

// The panel reports colours long after the menu has closed, so fl_color_edited has to remember
// which swatch it works for; after the line swatch it reads 1.
TEST_F(AttributPaletteTest, TheColourPanelServesTheSwatchThatOpenedItUntilItCloses) {
  const std::int64_t a = Rect(10, 10, 50, 40);
  Select({a});
  attributes.LColor = 3;
  hand.tags = {Module1::kColorMenuOtherTag};
  attributes.LineColor_MouseDown();
  EXPECT_EQ(attributes.view().pickerShows, 1);
  // The panel starts from the swatch's present colour: index 3 is the green of the table.
  EXPECT_EQ(attributes.view().pickerStart, QColor(0, 255, 0));
  EXPECT_EQ(attributes.LColor, 3);  // unchanged until a colour is picked
  EXPECT_EQ(attributes.fl_color_edited, 1);
  const long steps = Steps();
  attributes.ColorPicker1_ColorSelected(QColor(255, 0, 0));
  // A picked colour is stored as index -1, with the colour itself in the hex text; PlainColor
  // needs both to give the red back.
  EXPECT_EQ(attributes.LColor, -1);
  EXPECT_EQ(Obj(a).CLine, -1);
  EXPECT_EQ(Module1::PlainColor(-1, Obj(a).hexColorLine), QColor(255, 0, 0));
  EXPECT_EQ(Steps(), steps + 1);
  // A table colour picked is still a custom one.
  hand.tags = {Module1::kColorMenuOtherTag};
  // Opening the panel from the fill swatch redirects it without a close in between, so the white
  // goes to the fill and not to the line.
  attributes.FondColor_MouseDown();
  attributes.ColorPicker1_ColorSelected(QColor(255, 255, 255));
  EXPECT_EQ(attributes.FColor, -1);
  EXPECT_EQ(Obj(a).CFond, -1);
  attributes.ColorPicker1_Closed();
  const long closed = Steps();
  // Once closed, the panel serves no swatch, so a late colour changes nothing and the fill keeps
  // the white picked before.
  attributes.ColorPicker1_ColorSelected(QColor(1, 2, 3));
  EXPECT_EQ(Steps(), closed);
  EXPECT_EQ(attributes.FColor, -1);
  EXPECT_EQ(attributes.hexColorBack, "&hFFFFFF");
}

// Index 7 is painted black in dark mode too, -1 takes its colour from the hex text (&h336699 gives
// 33, 66, 99), and 900, which the table doesn't hold, falls back to black.
TEST_F(AttributPaletteTest, SwatchesShowTheStoredColourInAnOutline) {
  const struct {
    std::int64_t index;
    QString hex;
    bool dark;
    QColor inside;
  } cases[] = {
      {7, "", false, QColor(0, 0, 0)},         {7, "", true, QColor(0, 0, 0)},  // no dark exchange
      {0, "", true, QColor(255, 255, 255)},    {-1, "&h336699", false, QColor(0x33, 0x66, 0x99)},
      {257, "", false, QColor(108, 108, 108)}, {900, "", false, QColor(0, 0, 0)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    Module1::g_IsDarkMode = c.dark;
    Picture p(30, 30);
    Attribut_Palette::PaintSwatch(p.graphics(), 30, 30, c.index, c.hex);
    const QImage img = p.image();
    EXPECT_EQ(img.pixelColor(15, 15), c.inside);
    // rgb() reports every colour as opaque, so the edge is compared by hue alone, whatever its
    // alpha.
    EXPECT_EQ(img.pixelColor(0, 15).rgb(), QColor(0, 0, 0).rgb());
  }
  // The flag is global; left on, it would change the colours later tests see.
  Module1::g_IsDarkMode = false;
  // The empty pattern swatch: white inside a black outline.
  Picture p(30, 30);
  // No pattern has been chosen in this test, which is what makes the swatch the empty one.
  Attribut_PaletteWindow::FondTexture_Paint(attributes, p.graphics(), 30, 30);
  EXPECT_EQ(p.image().pixelColor(15, 15), QColor(255, 255, 255));
  EXPECT_EQ(p.image().pixelColor(0, 0).rgb(), QColor(0, 0, 0).rgb());
}

// --- Line width ----------------------------------------------------------------------------

TEST_F(AttributPaletteTest, AWidthRowGoesToAllButTextsAndTheCustomRowAsksForOne) {
  const std::int64_t line = Line(10, 10, 80, 40);
  TestSupport::Building(*d)->Add_String("Text", 120, 60, TextFormat{},
                                        ObjectStyle{.lineColour = 7});
  d->Hierarchise_Objets(d->Dim_Liste);
  const std::int64_t text = d->Dim_Liste;
  // Noted beforehand, because the text must keep the very width it was made with.
  const double textWidth = Obj(text).Ep_Trait;
  // The rows are filled before the menu is opened; tags count them from 0, so tag 3 is the row of
  // 1.25.
  attributes.Update_PopupMenu1();
  Select({line, text});
  const QByteArray before = SavedBytes(*d);
  const long steps = Steps();
  hand.tags = {3};
  attributes.PopupMenu1_MouseDown();
  EXPECT_EQ(attributes.LSize, 1.25);
  EXPECT_EQ(Obj(line).Ep_Trait, 1.25);
  EXPECT_EQ(Obj(text).Ep_Trait, textWidth);
  ExpectSteps(before, steps, 1);
  // Opened again, the menu checks the row of the width.
  hand.tags = {};
  attributes.PopupMenu1_MouseDown();
  // Ten rows, tags 0 to 9, the last being the custom one.
  ASSERT_EQ(hand.shown.back().size(), 10u);
  EXPECT_TRUE(hand.shown.back()[3].checked);
  EXPECT_EQ(Steps(), steps + 1);

  // The custom row: Cancel goes back to the row of the width; OK takes the
  // typed width, a refused one as 1.
  const struct {
    // The three rounds follow on from the width 1.25: Cancel ignores the 7 and leaves row 3
    // current, 2.5 is taken as typed, and -4 becomes 1.
    bool ok;
    const char* typed;
    double width;
    const char* row;
  } cases[] = {{false, "7", 1.25, nullptr}, {true, "2.5", 2.5, "2.5"}, {true, "-4", 1, "1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // The dialog runs inside PopupMenu1_MouseDown, so its answers have to be in place before the
    // menu is opened.
    ui->onModal = [&](QDialog& box) {
      // The general rule: no hint after the field.
      EXPECT_EQ(box.findChild<QLabel*>("Label2")->text(), "");
      DialogHand::Type(box, "EditField1", c.typed);
      DialogHand::Press(box, c.ok ? "PushButton1" : "PushButton2");
    };
    const long at = Steps();
    hand.tags = {9};
    attributes.PopupMenu1_MouseDown();
    EXPECT_EQ(attributes.LSize, c.width);
    EXPECT_EQ(Obj(line).Ep_Trait, c.width);
    EXPECT_EQ(Steps(), at + (c.ok ? 1 : 0));
    // The row column only says whether the custom row should be current. Its expected text is
    // built from the width, with the decimal sign of the locale.
    if (c.row) {
      EXPECT_EQ(attributes.PopupMenu1.ListIndex, 9);
      EXPECT_EQ(attributes.PopupMenu1.Rows[9], Numbers::ShowLocal(c.width) + "...");
    } else {
      EXPECT_EQ(attributes.PopupMenu1.ListIndex, 3);
    }
    EXPECT_TRUE(attributes.Fl_EditPopupMenu);
  }
}

// --- Dash pattern and arrow heads ------------------------------------------------------------

TEST(DashWalk, DashesEndAtTheLimitAndOddOrStuckPatternsStillEnd) {
  using E = std::vector<std::pair<double, double>>;
  // A dash of 4 and a gap of 2 repeat every 6. From 7 the 22nd dash starts at 7 + 21 x 6 = 133 and
  // would end at 137, so the limit cuts it to 135.
  const CheckedArray<double> p42{4, 2};
  // The preview at width 142: from 7, the last dash cut at 135.
  const E preview = Ends(DashWalk::Dashes(p42, 7, 135, 1));
  // Fatal on purpose, since the next line reads three entries.
  ASSERT_GE(preview.size(), 3u);
  EXPECT_EQ((E{preview[0], preview[1], preview[2]}), (E{{7, 11}, {13, 17}, {19, 23}}));
  EXPECT_EQ(preview.back(), (std::pair<double, double>{133, 135}));
  // The menu picture: unit 2, the last dash 228 to 236.
  EXPECT_EQ(Ends(DashWalk::Dashes(p42, 0, 240, 2)).back(), (std::pair<double, double>{228, 236}));
  // A lone value at the end is skipped; a pattern without a pair walks
  // nothing (drawn whole).
  EXPECT_EQ(Ends(DashWalk::Dashes(CheckedArray<double>{10, 5, 3}, 0, 40, 1)),
            (E{{0, 10}, {15, 25}, {30, 40}}));
  // One value, or none, makes no pair. The empty result tells the caller to draw the line whole.
  EXPECT_TRUE(DashWalk::Dashes(CheckedArray<double>{5}, 0, 40, 1).empty());
  EXPECT_TRUE(DashWalk::Dashes(CheckedArray<double>{}, 0, 40, 1).empty());
  // Lengths that move nothing, or are no numbers: a pixel a step, and done.
  for (const CheckedArray<double>& stuck :
       {CheckedArray<double>{0.4, 0.4}, CheckedArray<double>{0, 0}, CheckedArray<double>{-3, NAN},
        CheckedArray<double>{0.2, 0.1, 0.3, 0.1}}) {
    // The span is 135 - 7 = 128 pixels, so moving at least one pixel a step gives at most 128
    // dashes, whether the lengths are tiny, zero, negative or not a number.
    const auto dashes = DashWalk::Dashes(stuck, 7, 135, 1);
    EXPECT_LE(dashes.size(), 128u);
    EXPECT_FALSE(dashes.empty());
  }
  // One pixel a step would still mean a huge list over this span, so the walk also has a ceiling
  // on its dashes.
  EXPECT_LE(DashWalk::Dashes(CheckedArray<double>{0.4, 0.4}, 0, 1e12, 1).size(), 100000u);
}

// The same tiny pattern taken through the real paint handler: it must come to an end, and it must
// leave ink in the middle of the preview.
TEST_F(AttributPaletteTest, APatternOfTinyLengthsPaintsThePreview) {
  attributes.DottedLine->valeurs = CheckedArray<double>{0.4, 0.4};
  Picture p(142, 20);
  attributes.CDottedLine_Paint(p.graphics(), 142, 20);
  EXPECT_NE(p.image().pixelColor(70, 10).alpha(), 0);
}

// The handler gets the pointer's x and the preview's width; 70 of 142 is the middle, which opens
// the dash menu whether or not arrow heads are in play.
TEST_F(AttributPaletteTest, TheDashMenuOffersTheTableAndGivesTheSelectionItsPattern) {
  const std::int64_t a = Line(10, 10, 80, 40), b = Line(10, 60, 80, 90);
  Select({a, b});
  QByteArray before = SavedBytes(*d);
  long steps = Steps();
  // Tag 3 is entry 3 of the pattern table, one dash and one gap of 40.
  hand.tags = {3};
  attributes.CDottedLine_MouseDown(70, 142);
  EXPECT_EQ(attributes.DottedLine->valeurs, (CheckedArray<double>{40, 40}));
  EXPECT_TRUE(Obj(a).isPointille);
  EXPECT_EQ(Obj(b).SPointille->valeurs, (CheckedArray<double>{40, 40}));
  ExpectSteps(before, steps, 1);
  // Twelve rows: continuous, the ten patterns, "Other..."; with no pattern
  // named, no row has a text.
  const std::vector<MenuRow>& rows = hand.shown.back();
  // This refers to a list held in hand.shown, which may move when another menu is noted, so the
  // rows are checked before the next click.
  ASSERT_EQ(rows.size(), 12u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Row 0 is continuous and carries tag -1; pattern n sits in row n + 1, which leaves tag 10 for
    // the last row.
    EXPECT_EQ(rows[i].tag, static_cast<std::int64_t>(i) - 1);
    EXPECT_TRUE(rows[i].text.isEmpty());
    EXPECT_TRUE(rows[i].enabled);
  }
  EXPECT_EQ(Module1::Tab_Pointille[3]->valeurs, (CheckedArray<double>{40, 40}));

  // Continuous: both undashed, their values kept, one step.
  steps = Steps();
  hand.tags = {-1};
  attributes.CDottedLine_MouseDown(70, 142);
  // The palette empties its pattern, whereas the lines only drop the dashed flag and keep their
  // lengths.
  EXPECT_TRUE(attributes.DottedLine->valeurs.empty());
  EXPECT_FALSE(Obj(a).isPointille);
  EXPECT_EQ(Obj(a).SPointille->valeurs, (CheckedArray<double>{40, 40}));
  EXPECT_EQ(Steps(), steps + 1);

  // One pattern named: every row reads its name or "Dash n".
  Module1::Tab_Pointille[3]->Name = "Long";
  // The menu is only looked at, so no tag is queued and nothing is applied.
  hand.tags = {};
  attributes.CDottedLine_MouseDown(70, 142);
  // The table is shared by every test, so the name is removed at once; the hand keeps its own copy
  // of the row texts.
  Module1::Tab_Pointille[3]->Name.clear();
  const std::vector<MenuRow>& named = hand.shown.back();
  EXPECT_EQ(named[0].text, "Continuous");
  EXPECT_EQ(named[1].text, "Dash 1");
  // Table entry 3 shows up in row 4, after the continuous row. Unnamed rows are numbered from 1,
  // so entry 4 reads "Dash 5".
  EXPECT_EQ(named[4].text, "Long");
  EXPECT_EQ(named[5].text, "Dash 5");
}

// With heads in play, the 20 pixels at each end open an arrow menu: x up to 20 the start, x from
// 142 - 20 = 122 the end. Without them the whole preview opens the dash menu.
TEST_F(AttributPaletteTest, ThePreviewsEndsOpenTheArrowMenusWhileHeadsAreInPlay) {
  const struct {
    bool arrows;
    double x;
    std::size_t rows;  // 12 the dash menu, 18 an arrow menu
    bool start;
  } cases[] = {{false, 0, 12, false},  {false, 20, 12, false}, {false, 141, 12, false},
               {true, 20, 18, true},   {true, 21, 12, false},  {true, 121, 12, false},
               {true, 122, 18, false}, {true, 141, 18, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    attributes.fl_ObjectWithArrow = c.arrows;
    hand.tags = {};
    attributes.CDottedLine_MouseDown(c.x, 142);
    // A shorter or longer list means that the wrong menu opened, so the row count identifies it.
    ASSERT_EQ(hand.shown.back().size(), c.rows);
  }
  // A narrow preview whose zones overlap: the start menu.
  attributes.fl_ObjectWithArrow = true;
  attributes.ArrowBegin->Type = 0;
  hand.tags = {7};
  // At width 30 the start zone reaches to 20 and the end zone begins at 10; 15 lies in both, and
  // the start is tried first.
  attributes.CDottedLine_MouseDown(15, 30);
  EXPECT_EQ(attributes.ArrowBegin->Type, Module1::Tab_Fleche[7]->Type);
  const std::vector<MenuRow>& rows = hand.shown.back();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].tag, static_cast<std::int64_t>(i) - 1);
    EXPECT_TRUE(rows[i].text.isEmpty());
    EXPECT_TRUE(rows[i].enabled);
  }
}

TEST_F(AttributPaletteTest, AnArrowRowGivesEveryHeadedObjectACopyInOneStep) {
  attributes.fl_ObjectWithArrow = true;
  const std::int64_t a = Line(10, 10, 80, 40), b = Line(10, 60, 80, 90);
  Select({a, b});
  // A copy of the entry's values, kept so that the end of the check can tell whether the table
  // itself was altered.
  const TArrow table = *Module1::Tab_Fleche[7];
  QByteArray before = SavedBytes(*d);
  long steps = Steps();
  hand.tags = {7};
  // 130 lies past 122, in the end zone, so the lines' FlecheF is the head that changes.
  attributes.CDottedLine_MouseDown(130, 142);
  for (std::int64_t i : {a, b}) {
    auto line = d->Liste_Objet[i].as<Objet_Line>();
    ASSERT_TRUE(line && line->FlecheF);
    EXPECT_EQ(line->FlecheF->Type, table.Type);
    // Each line must hold a head of its own. A shared one would let a later edit of one line
    // change the table and the other lines.
    EXPECT_NE(line->FlecheF.get(), Module1::Tab_Fleche[7].get());
  }
  ExpectSteps(before, steps, 1);
  EXPECT_EQ(Module1::Tab_Fleche[7]->Longueur1, table.Longueur1);

  // No head: the kind goes, the lengths stay; the lines lose that head.
  attributes.ArrowEnd->Longueur1 = 10;
  attributes.ArrowEnd->Longueur2 = 5;
  hand.tags = {-1};
  attributes.CDottedLine_MouseDown(130, 142);
  EXPECT_EQ(attributes.ArrowEnd->Type, 0);
  EXPECT_EQ(attributes.ArrowEnd->Longueur1, 10);
  EXPECT_EQ(attributes.ArrowEnd->Longueur2, 5);
  const auto line = d->Liste_Objet[a].as<Objet_Line>();
  // A line without a head may hold none at all or one of kind 0; both count.
  EXPECT_TRUE(!line->FlecheF || line->FlecheF->Type == 0);

  // Only a rectangle selected: the palette's head changes, and the step is
  // still one.
  const std::int64_t r = Rect(100, 100, 140, 130);
  // A rectangle has no ends to give a head to, yet the menu still records its step.
  Select({r});
  steps = Steps();
  hand.tags = {2};
  attributes.CDottedLine_MouseDown(5, 142);
  EXPECT_EQ(attributes.ArrowBegin->Type, Module1::Tab_Fleche[2]->Type);
  EXPECT_EQ(Steps(), steps + 1);
}

// "Edit..." of an arrow menu: one head of the palette when objects are
// selected, which Apply gives to the palette and the selection's ends in
// one step and Close leaves alone; the set itself over a drawing with
// nothing selected.
TEST_F(AttributPaletteTest, TheArrowMenusEditRowEditsOneHeadOrTheSet) {
  // Three visits to the same row: Close with lines selected, Apply with lines selected, and the
  // whole set with nothing selected.
  attributes.fl_ObjectWithArrow = true;
  const std::int64_t a = Line(10, 10, 80, 40), b = Line(10, 60, 80, 90);
  Select({a, b});
  // The text form of a head stands for all its values, so one comparison covers them.
  const QString oldEnd = attributes.ArrowEnd->Fichier_Texte();
  const QString table = Module1::Tab_Fleche[1]->Fichier_Texte();
  QByteArray before = SavedBytes(*d);
  long steps = Steps();
  int fullHeight = 0;
  ui->onModal = [&](QDialog& box) {
    EXPECT_FALSE(DialogHand::Control(box, "Canvas1")->isVisibleTo(&box));
    // Editing one head hides the canvas and makes the box 34 lower. Adding that back must give
    // 243, the height checked below for the full set.
    fullHeight = box.height() + 34;
    EXPECT_EQ(DialogHand::Control(box, "GroupBox1")->y(), 10);
    DialogHand::Press(box, "PushButton3");
  };
  hand.tags = {Attribut_Palette::ArrowEditTag};
  attributes.CDottedLine_MouseDown(130, 142);
  EXPECT_EQ(attributes.ArrowEnd->Fichier_Texte(), oldEnd);
  ExpectSteps(before, steps, 0);
  EXPECT_EQ(fullHeight, 243);

  ui->onModal = [&](QDialog& box) {
    // The fields are filled before Apply is pressed; the triangle button stands for kind 6.
    DialogHand::Press(box, "RB_triangle");
    DialogHand::Type(box, "dim1EditField", "9");
    DialogHand::Type(box, "dim2EditField", "4");
    DialogHand::Type(box, "angleEditField", "25");
    DialogHand::Type(box, "nombreEditField", "1");
    DialogHand::Press(box, "PushButton1");
  };
  hand.tags = {Attribut_Palette::ArrowEditTag};
  attributes.CDottedLine_MouseDown(130, 142);
  EXPECT_EQ(attributes.ArrowEnd->Type, 6);
  EXPECT_EQ(attributes.ArrowEnd->Longueur1, 9);
  EXPECT_EQ(attributes.ArrowEnd->Angle, 25);
  for (std::int64_t i : {a, b}) {
    auto line = d->Liste_Objet[i].as<Objet_Line>();
    ASSERT_TRUE(line && line->FlecheF);
    // Lines and palette must agree in every value of the head, not just in its kind.
    EXPECT_EQ(line->FlecheF->Fichier_Texte(), attributes.ArrowEnd->Fichier_Texte());
  }
  ExpectSteps(before, steps, 1);
  EXPECT_EQ(attributes.fl_doEditArrow, 0);
  // Editing the palette's head with a selection must not reach the shared table.
  EXPECT_EQ(Module1::Tab_Fleche[1]->Fichier_Texte(), table);

  // Nothing selected: the set, from entry 0; the palette's head stays.
  d->Deselect_All(false);
  const QString end = attributes.ArrowEnd->Fichier_Texte();
  ui->onModal = [&](QDialog& box) {
    EXPECT_TRUE(DialogHand::Control(box, "Canvas1")->isVisibleTo(&box));
    EXPECT_EQ(box.height(), 243);
    DialogHand::Press(box, "PushButton1");
    DialogHand::Press(box, "PushButton3");
  };
  hand.tags = {Attribut_Palette::ArrowEditTag};
  attributes.CDottedLine_MouseDown(130, 142);
  // Applying to the set leaves the palette's current head as it was, even though the end zone was
  // clicked.
  EXPECT_EQ(attributes.ArrowEnd->Fichier_Texte(), end);
}

// "Other...": the palette's pattern in the fields; OK gives the typed
// pairs to the palette and the selection in one step, Cancel nothing, and
// a pattern left with no pair makes the lines continuous.
TEST_F(AttributPaletteTest, TheDashMenusOtherRowTakesATypedPattern) {
  const std::int64_t a = Line(10, 10, 80, 40);
  Select({a});
  // Two pairs, so that four of the dialog's eight fields are filled and four are blank.
  attributes.DottedLine->valeurs = CheckedArray<double>{10, 5, 2, 5};
  const struct {
    bool ok;
    std::array<const char*, 6> typed;
    std::vector<double> pattern;
    bool dashed;
    long steps;
  } cases[] = {
      {false, {"1", "1", "", "", "", ""}, {10, 5, 2, 5}, false, 0},
      {true, {"6", "3", "0", "0", "2", "3"}, {6, 3, 2, 3}, true, 1},
      {true, {"", "", "", "", "", ""}, {}, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ok);
    // Taken anew each round, because the second opens on 10, 5, 2, 5 and the third on the 6, 3, 2,
    // 3 the second left. In that one the typed pair 0, 0 was dropped.
    const std::vector<double> shown = attributes.DottedLine->valeurs.vec();
    const QByteArray before = SavedBytes(*d);
    const long steps = Steps();
    ui->onModal = [&](QDialog& box) {
      for (int i = 0; i < 8; ++i)
        EXPECT_EQ(DialogHand::Text(box, "mEditField", i),
                  i < static_cast<int>(shown.size()) ? Numbers::Str(shown[i]) : QString());
      // Six fields are typed into; the last two are blank already, as no pattern here has more
      // than four values.
      for (int i = 0; i < 6; ++i) DialogHand::Type(box, "mEditField", c.typed[i], i);
      DialogHand::Press(box, c.ok ? "PushButton1" : "PushButton2");
    };
    hand.tags = {Attribut_Palette::DashOtherTag};
    attributes.CDottedLine_MouseDown(70, 142);
    EXPECT_EQ(attributes.DottedLine->valeurs.vec(), c.pattern);
    EXPECT_EQ(Obj(a).isPointille, c.dashed);
    // A line made continuous keeps its old lengths, so they are compared only while it is dashed.
    if (c.dashed) {
      EXPECT_EQ(Obj(a).SPointille->valeurs.vec(), c.pattern);
    }
    ExpectSteps(before, steps, c.steps);
  }
}

// The pattern 4, 2 is drawn at two pixels a unit: the dash covers 0 to 8 and the gap 8 to 12,
// hence ink at x = 2 and none at x = 10. Row 20 is the middle of the 40, and row 5 lies above the
// line.
TEST(AttributPaletteIcons, MenuPicturesAreTwoPixelsAPointInTheIconColour) {
  for (const bool dark : {false, true}) {
    Module1::g_IsDarkMode = dark;
    const QImage dash = Attribut_Palette::DashIcon(CheckedArray<double>{4, 2});
    EXPECT_EQ(dash.size(), QSize(240, 40));
    EXPECT_EQ(dash.devicePixelRatio(), 2);
    EXPECT_EQ(dash.pixelColor(2, 20).rgb(), (dark ? QColor(255, 255, 255) : QColor(0, 0, 0)).rgb());
    EXPECT_EQ(dash.pixelColor(10, 20).alpha(), 0);  // the first gap
    EXPECT_EQ(dash.pixelColor(2, 5).alpha(), 0);
    const QImage edit = Attribut_Palette::TextIcon("Edit...", 120);
    // The width handed to TextIcon is in pixels, so at a ratio of 2 this picture is 60 points
    // wide.
    EXPECT_EQ(edit.size(), QSize(120, 40));
    EXPECT_EQ(edit.devicePixelRatio(), 2);
  }
  Module1::g_IsDarkMode = false;
}

// --- Hatch and texture ---------------------------------------------------------------------

TEST(HatchTextureChooser, TilesLieSevenARowHatchesFirst) {
  // A tile is 40 square and the grid starts at 20, 20. Tile 19 is column 5 of row 2, so it lies at
  // 20 + 5 x 40 = 220 and 20 + 2 x 40 = 100.
  const struct {
    std::int64_t tile;
    QPoint at;
  } cases[] = {{0, {20, 20}},    {6, {260, 20}},   {7, {20, 60}},
               {19, {220, 100}}, {20, {260, 100}}, {55, {260, 300}}};
  for (const auto& c : cases) {
    EXPECT_EQ(Pallet_Hatch_Texture::TileBounds(c.tile), QRect(c.at, QSize(40, 40))) << c.tile;
  }
}

TEST_F(AttributPaletteTest, AChooserClickLeavesOnlyThePatternClickedLast) {
  const std::int64_t r = Rect(10, 10, 90, 60);
  Select({r});
  // A scale of 0 and a hatch width of 0.005 are given first, so that the 1 and the standard width
  // found after the clicks must come from the chooser.
  Obj(r).Set_textureScale(0);
  Obj(r).Set_ep_Hatch(0.005);
  Pallet_Hatch_Texture chooser;
  const QByteArray before = SavedBytes(*d);
  const long steps = Steps();
  chooser.CTab_T_MouseDown(4);
  EXPECT_TRUE(attributes.CheckBox2.Value);
  // The palette points at the table's own hatch while the object gets a copy. A texture, below, is
  // shared by table, palette and object alike.
  EXPECT_EQ(attributes.mType_Hatch.get(), Module1::Tab_Hachure[4].get());
  ASSERT_TRUE(Obj(r).mType_Hatch());
  EXPECT_NE(Obj(r).mType_Hatch().get(), Module1::Tab_Hachure[4].get());  // its own copy
  // Tiles 0 to 19 are the hatches, so tile 20 is texture 0, and tile 30 further down is texture
  // 10.
  chooser.CTab_T_MouseDown(20);
  EXPECT_FALSE(attributes.mType_Hatch);
  EXPECT_EQ(attributes.mType_Texture.get(), Module1::Tab_Textures[0].get());
  EXPECT_FALSE(Obj(r).mType_Hatch());
  EXPECT_EQ(Obj(r).mType_Texture().get(), Module1::Tab_Textures[0].get());
  EXPECT_EQ(Obj(r).textureScale(), 1);
  EXPECT_EQ(Obj(r).ep_Hatch(), Module1::Epaisseur_Hachure);
  EXPECT_EQ(chooser.selected, 20);
  ExpectSteps(before, steps, 2);
  // Any key or the pointer leaving hides it.
  chooser.view().ShowWindow();
  chooser.Event_KeyDown("x");
  EXPECT_FALSE(chooser.view().IsVisible());

  // An empty selection, and no drawing at all: no change, no step.
  d->Deselect_All(false);
  const QByteArray unselected = SavedBytes(*d);
  const long none = Steps();
  chooser.CTab_T_MouseDown(7);
  ExpectSteps(unselected, none, 0);
  // With no active drawing the click still sets the palette's box and pattern. The pointer is put
  // back before the drawing is checked.
  Module1::Activ_FDessin = nullptr;
  attributes.CheckBox2.Value = false;
  chooser.CTab_T_MouseDown(30);
  EXPECT_TRUE(attributes.CheckBox2.Value);
  EXPECT_EQ(attributes.mType_Texture.get(), Module1::Tab_Textures[10].get());
  Module1::Activ_FDessin = d;
  ExpectSteps(unselected, none, 0);
}

// A refused value is replaced in the field and not applied; it takes another Return to apply the
// replacement.
TEST_F(AttributPaletteTest, TheScaleAndWidthFieldsRefuseTooSmallValuesWithABeep) {
  const std::int64_t r = Rect(10, 10, 90, 60), l = Line(100, 10, 150, 60);
  // Given before Select, so the hatch belongs to the setup's step and the 0.5 can be followed
  // through the scale change.
  Obj(r).Affecte_Hatch(Module1::Tab_Hachure[2], 0.5);
  Select({r, l});
  const QByteArray before = SavedBytes(*d);
  long steps = Steps();
  attributes.scale_TextField.Text = "0.05";
  attributes.scale_TextField_KeyDown(QString(QChar(13)));
  EXPECT_EQ(ui->beeps, 1);
  EXPECT_EQ(attributes.scale_TextField.Text, "1");
  ExpectSteps(before, steps, 0);
  // The scale reaches the line as well, although it has no pattern. The bytes noted at the start
  // still serve, since the refused value changed nothing.
  attributes.scale_TextField.Text = "2";
  attributes.scale_TextField_KeyDown(QString(QChar(13)));
  EXPECT_EQ(Obj(r).textureScale(), 2);
  EXPECT_EQ(Obj(l).textureScale(), 2);
  ASSERT_TRUE(Obj(r).mType_Hatch());
  EXPECT_EQ(Obj(r).ep_Hatch(), 0.5);
  ExpectSteps(before, steps, 1);

  steps = Steps();
  attributes.epHT_TextField.Text = "0";
  attributes.epHT_TextField_KeyDown(QString(QChar(3)));
  EXPECT_EQ(ui->beeps, 2);
  // Compared as a number, so the way the field writes its decimals doesn't matter.
  EXPECT_DOUBLE_EQ(Attribut_Palette::FieldNumber(attributes.epHT_TextField.Text), 0.01);
  EXPECT_EQ(Steps(), steps);
  // The field now holds 0.01, the smallest width accepted, and this second Enter applies it while
  // the scale of 2 stays.
  attributes.epHT_TextField_KeyDown(QString(QChar(3)));
  EXPECT_EQ(Obj(r).ep_Hatch(), 0.01);
  EXPECT_EQ(Obj(r).textureScale(), 2);
  EXPECT_EQ(Steps(), steps + 1);

  // Without a drawing, Return does nothing at all, not even a beep.
  Module1::Activ_FDessin = nullptr;
  attributes.scale_TextField.Text = "0";
  attributes.scale_TextField_KeyDown(QString(QChar(13)));
  EXPECT_EQ(ui->beeps, 2);
  EXPECT_EQ(attributes.scale_TextField.Text, "0");
  Module1::Activ_FDessin = d;
}

// Turning the box off also puts scale and hatch width back to their standard values; 3 and 0.7 are
// given first so that the change shows.
TEST_F(AttributPaletteTest, ThePatternBoxOffRemovesThePatternsInOneStep) {
  const std::int64_t a = Rect(10, 10, 90, 60), b = Rect(100, 10, 150, 60);
  for (std::int64_t i : {a, b}) {
    Obj(i).Affecte_Hatch(Module1::Tab_Hachure[1], 0.7);
    Obj(i).Set_textureScale(3);
  }
  Select({a, b});
  attributes.mType_Hatch = Module1::Tab_Hachure[1];
  const QByteArray before = SavedBytes(*d);
  const long steps = Steps();
  attributes.CheckBox2.Value = false;
  // Setting Value and reporting the change are separate calls here, as they are again below.
  attributes.CheckBox2_ValueChanged();
  EXPECT_FALSE(attributes.mType_Hatch);
  for (std::int64_t i : {a, b}) {
    EXPECT_FALSE(Obj(i).mType_Hatch());
    EXPECT_EQ(Obj(i).ep_Hatch(), Module1::Epaisseur_Hachure);
    EXPECT_EQ(Obj(i).textureScale(), 1);
  }
  ExpectSteps(before, steps, 1);
  // The selection display sets the box: nothing applied.
  Module1::fl_AfficheAttributs = true;
  attributes.CheckBox2.Value = true;
  attributes.CheckBox2_ValueChanged();
  Module1::fl_AfficheAttributs = false;
  EXPECT_EQ(Steps(), steps + 1);
}

// --- Window rules ------------------------------------------------------------------------------

TEST_F(AttributPaletteTest, ItFoldsOnlyWhenNothingNeedsIt) {
  // The preference must be on. Then the palette folds if no drawing is in front, or if nothing is
  // selected and the tool is Arrow, Hand or Scissors. Line folds in the first row only because
  // there is no drawing.
  const struct {
    bool retract;
    bool front;
    bool selection;
    Tool::Id tool;
    bool folds;
  } cases[] = {{true, false, false, Tool::Line, true},   {true, true, false, Tool::Arrow, true},
               {true, true, false, Tool::Hand, true},    {true, true, false, Tool::Scissors, true},
               {true, true, false, Tool::Rotate, false}, {true, true, false, Tool::Chamfer, false},
               {true, true, false, Tool::Line, false},   {true, true, true, Tool::Arrow, false},
               {false, true, false, Tool::Arrow, false}};
  const std::int64_t a = Rect(10, 10, 50, 40);
  for (const auto& c : cases) {
    SCOPED_TRACE(Tool::Number(c.tool));
    // Each round starts unfolded, so a fold from the round before can't pass for this one's
    // result.
    attributes.Expand();
    Module1::g_Data_Prefs->fl_auto_retractable = c.retract;
    Module1::Activ_FDessin = c.front ? d : nullptr;
    if (c.selection)
      Select({a});
    else
      d->Deselect_All(false);
    tools.Set_Tool(c.tool);
    // Folding resets the colour panel's target to 0; a palette that stays open keeps it at 2.
    attributes.fl_color_edited = 2;
    attributes.TimerMinimize_Action();
    EXPECT_EQ(attributes.IsFolded(), c.folds);
    EXPECT_EQ(attributes.view().folded, c.folds);
    EXPECT_EQ(attributes.fl_color_edited, c.folds ? 0 : 2);
  }
  Module1::g_Data_Prefs->fl_auto_retractable = true;
  Module1::Activ_FDessin = d;
  // Minimize only starts the delay; Expand unfolds at the interface scale.
  attributes.view().foldDelay = -1;
  attributes.Minimize();
  EXPECT_EQ(attributes.view().foldDelay, 1000);
  Module1::coef_DimUI = 1.5;
  // Expand keeps the corner and ignores the collapsed size: 160 by 190 at a scale of 1.5 gives 240
  // by 285.
  attributes.view().SetBounds(QRect(300, 400, 10, 0));
  attributes.Expand();
  EXPECT_FALSE(attributes.IsFolded());
  EXPECT_EQ(attributes.view().Bounds(), QRect(300, 400, 240, 285));
}

TEST_F(AttributPaletteTest, TheWindowRulesEveryPaletteShares) {
  // The close box hides and unchecks, before any quit too (the tick clock
  // starts with the program), and a quit's own requests close.
  const struct {
    // A quit begun 10 ticks ago lets the window close, one begun 40 ticks ago no longer does. A
    // quitAt of 0 means no quit, so at tick 10 the window must hide although 10 - 0 looks recent.
    std::int64_t ticks;
    std::int64_t quitAt;
    bool quitting;
    bool hides;
  } cases[] = {{10, 0, false, true},
               {6000, 0, false, true},
               {6000, 5990, false, false},
               {6000, 5960, false, true},
               {6000, 0, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ticks);
    ui->ticks = c.ticks;
    Module1::time_appQuitting = c.quitAt;
    for (PaletteWindowEvents* p : std::initializer_list<PaletteWindowEvents*>{&attributes, &tools})
      EXPECT_EQ(p->Event_CancelClosing(c.quitting), c.hides);
  }
  // The same early clock once more: 20 ticks after the start with no quit under way, the drawing
  // must still ask the palette to minimize.
  ui->ticks = 20;
  Module1::time_appQuitting = 0;
  rec->calls.clear();
  d->Efface_EditPalette(false);
  EXPECT_TRUE(rec->calls.contains("Attribut.Minimize"));

  // Opaque under the pointer unless a file dialog runs; the place kept
  // once the opening is over, and always on deactivation.
  Module1::Pallet_Tranparency = 0.6;
  attributes.Event_MouseExit();
  EXPECT_EQ(attributes.view().opacity, 0.6);
  attributes.Event_MouseEnter();
  EXPECT_EQ(attributes.view().opacity, 1.0);
  EXPECT_TRUE(attributes.view().IsVisible());
  // With this flag down the pointer's leaving doesn't fade the palette, so the opacity stays at
  // the 1.0 set on entry.
  Module1::fl_doActiv_WDessin = false;
  attributes.Event_MouseExit();
  EXPECT_EQ(attributes.view().opacity, 1.0);
  Module1::fl_doActiv_WDessin = true;
  // While the opening is unfinished a move isn't stored as the palette's place; losing activation
  // stores it regardless.
  Module1::fl_Ouverture_finie = false;
  attributes.view().Move(120, 130);
  attributes.Event_Moved();
  EXPECT_NE(Module1::DAttribut_Palette_X, 120);
  attributes.Event_Deactivated();
  EXPECT_EQ(Module1::DAttribut_Palette_X, 120);
  EXPECT_EQ(Module1::DAttribut_Palette_Y, 130);
  // On no display: back to 66, 358 at the next activation.
  attributes.view().Move(5000, 5000);
  attributes.Event_Activated();
  EXPECT_EQ(attributes.view().Bounds().topLeft(), QPoint(66, 358));

  // Keys go to the drawing, or without one to the snaps and the tools.
  Module1::Activ_FDessin = nullptr;
  // The earlier calls are cleared so that the list can be compared whole.
  rec->calls.clear();
  EXPECT_TRUE(attributes.Event_KeyDown("r"));
  EXPECT_EQ(rec->calls, QStringList{"Attir_Palette.KeyPressed:r"});
  Module1::Activ_FDessin = d;
}
