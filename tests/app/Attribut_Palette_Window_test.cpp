// The attribute palette's real window in the application: its controls
// clicked and typed into as a user does (menu rows chosen by the test's
// hand), each change undone once to the saved bytes of before and redone,
// the chooser popped up and clicked, and the window's close box, menu item
// and folding.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

#include "app/AppFixture.h"
#include "core/Attribut_Palette.h"
#include "core/Module1_ColorMenu.h"
#include "core/THachure.h"
#include "core/TPointille.h"
#include "core/ToolId.h"
#include "core/Tools_Palette.h"
#include "objects/Objet_Line.h"
#include "palettes/Attribut_PaletteTestSupport.h"
#include "palettes/Attribut_PaletteWindow.h"
#include "palettes/DialogLayersWindow.h"
#include "support/Building.h"

namespace {

// Drives the palette through its widgets and checks the result in three places: the objects of the
// document, the palette's own state, and the undo steps. SetUp fetches the window the application
// already made; the helpers below find a control, click or type into it, and compare saved bytes
// around the change.
class AttributWindowTest : public DrawingAppFixture {
 protected:
  void SetUp() override {
    DrawingAppFixture::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so without this line the
    // code would go on with a fixture half set up.
    if (HasFatalFailure()) return;
    palette = Attribut_PaletteWindow::Existing();
    ASSERT_NE(palette, nullptr);
    state = palette->palette();
    palette->ShowWindow();
    // A palette left folded would have no controls to click, so each test starts from the open
    // state.
    state->Expand();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(palette, TestSupport::kWaitLimitMs));
  }

  // A missing control is recorded as a failure but does not stop the test: null comes back, and
  // the caller must check it before use where it can.
  QWidget* Control(const char* name) const {
    QWidget* w = palette->Control(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // A negative x, as in the default point, means the control's centre; a test that needs a given
  // part of a control passes its own point, in the control's coordinates.
  void ClickControl(const char* name, QPoint at = QPoint(-1, -1)) {
    QWidget* w = Control(name);
    if (!w) return;
    QTest::mouseClick(w, Qt::LeftButton, {}, at.x() < 0 ? w->rect().center() : at);
  }
  // Typed into a field of the palette, then Return.
  void Confirm(const char* field, const QString& text) {
    auto* e = qobject_cast<QLineEdit*>(Control(field));
    ASSERT_NE(e, nullptr);
    e->setFocus();
    // The old text is selected and deleted first, since typed keys would otherwise be added to it.
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Return);
  }

  std::int64_t Line(double x1, double y1, double x2, double y2) {
    return AddLine(*doc, x1, y1, x2, y2);
  }
  std::int64_t Rect(double x1, double y1, double x2, double y2) {
    return AddRect(*doc, x1, y1, x2, y2);
  }
  void Select(std::initializer_list<std::int64_t> objects) { SelectAfterStep(*doc, objects); }
  // Objects are numbered from 1, so Dim_Liste is both their count and the number of the last one
  // added.
  Objet_Dessin& Obj(std::int64_t i) const { return *doc->Liste_Objet[i]; }
  long Steps() const { return doc->drawing.Array_UndoData.Count(); }

  // n steps since before: Edit > Undo n times gives its bytes back, Redo
  // those of after.
  void ExpectUndoneAndRedone(const QByteArray& before, long stepsBefore, long n) {
    // The count comes first: with a wrong number of steps, the undos below would stop short of the
    // saved state or go past it. A failure here leaves only this helper, not the test that called
    // it.
    ASSERT_EQ(Steps(), stepsBefore + n);
    const QByteArray after = SavedBytes(*doc);
    for (long k = 0; k < n; ++k) Choose("EditUndo");
    EXPECT_EQ(SavedBytes(*doc), before);
    // Redoing also leaves the document as the user's change made it, so a test can go on from the
    // changed objects afterwards.
    for (long k = 0; k < n; ++k) Choose("EditRedo");
    EXPECT_EQ(SavedBytes(*doc), after);
  }

  // Both pointers are borrowed from the application; the fixture never deletes them.
  Attribut_PaletteWindow* palette = nullptr;
  Attribut_Palette* state = nullptr;
  MenuHand hand;
};

}  // namespace

TEST_F(AttributWindowTest, AWidthRowWidensTheLineNotTheTextAndTheLineToolDrawsWithIt) {
  const std::int64_t line = Line(100, 100, 300, 150);
  TestSupport::Building(*doc)->Add_String("Note", 120, 220, TextFormat{},
                                          ObjectStyle{.lineColour = 7});
  doc->Hierarchise_Objets(doc->Dim_Liste);
  const std::int64_t text = doc->Dim_Liste;
  const double textWidth = Obj(text).Ep_Trait;
  Select({line, text});
  const QByteArray before = SavedBytes(*doc);
  const long steps = Steps();
  // The hand's choice is set before the click, because the menu asks for it while the click is
  // being handled. Tag 3 is the row whose caption the button must show afterwards.
  hand.tags = {3};
  ClickControl("PopupMenu1");
  EXPECT_EQ(Obj(line).Ep_Trait, 1.25);
  EXPECT_EQ(Obj(text).Ep_Trait, textWidth);
  EXPECT_EQ(qobject_cast<QPushButton*>(Control("PopupMenu1"))->text(), state->PopupMenu1.Rows[3]);
  ExpectUndoneAndRedone(before, steps, 1);

  // With nothing selected, the line drawn next must get its 1.25 from what the palette kept, not
  // from a change to a selected object.
  doc->Deselect_All(false);
  const Objet_Dessin& drawn = Drawn(Tool::Line, {150, 300}, {350, 360});
  EXPECT_EQ(drawn.Return_type(), Obj(line).Return_type());
  EXPECT_EQ(drawn.Ep_Trait, 1.25);
  EXPECT_FALSE(Crashed()) << services->messages.join("\n").toStdString();
}

TEST_F(AttributWindowTest, TheFillMenuChecksTheBoxAndFillsTheSelectionInTwoSteps) {
  const std::int64_t a = Rect(100, 100, 200, 160), b = Rect(250, 100, 350, 160);
  Select({a, b});
  auto* box = qobject_cast<QCheckBox*>(Control("CheckBox1"));
  ASSERT_NE(box, nullptr);
  ASSERT_FALSE(box->isChecked());
  const QByteArray before = SavedBytes(*doc);
  const long steps = Steps();
  hand.tags = {0};
  ClickControl("FondColor");
  EXPECT_TRUE(box->isChecked());
  for (std::int64_t i : {a, b}) {
    EXPECT_TRUE(Obj(i).isRempli);
    EXPECT_EQ(Obj(i).CFond, 0);
  }
  // One menu choice leaves two steps, so a single undo would not give the bytes of before.
  ExpectUndoneAndRedone(before, steps, 2);

  // Nothing selected: the palette's colour, no step.
  doc->Deselect_All(false);
  const long none = Steps();
  hand.tags = {5};
  ClickControl("FondColor");
  EXPECT_EQ(state->FColor, 5);
  EXPECT_EQ(Steps(), none);
  // Clicking the box itself applies it, in a step of its own.
  doc->Selectionne_Objet(a, false);
  // The box is still checked from the first menu choice, so this click unchecks it, and only the
  // one selected rectangle loses its fill.
  QTest::mouseClick(box, Qt::LeftButton);
  EXPECT_FALSE(box->isChecked());
  EXPECT_FALSE(Obj(a).isRempli);
  EXPECT_EQ(Steps(), none + 1);
}

TEST_F(AttributWindowTest, ReturnInAnOpacityFieldAppliesTheHeldValue) {
  const struct {
    const char* typed;
    // The held value stays within 5 and 100 and drops its decimals: 150 becomes 100, 37.9 becomes
    // 37, and text that is no number ends at 5 like 0 does. Three cases in a row end at 5, so a
    // Return that repeats the present value must still make its one step.
    std::int64_t value;
  } cases[] = {{"150", 100}, {"0", 5}, {"-3", 5}, {"abc", 5}, {"37.9", 37}};
  const std::int64_t a = Rect(100, 100, 200, 160);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Select({a});
    const QByteArray before = SavedBytes(*doc);
    const long steps = Steps();
    Confirm("Tr_L_TextField", c.typed);
    EXPECT_EQ(qobject_cast<QLineEdit*>(Control("Tr_L_TextField"))->text(),
              QString::number(c.value));
    EXPECT_EQ(Obj(a).TrLine, c.value);
    ExpectUndoneAndRedone(before, steps, 1);
  }
  // Typing alone applies nothing.
  Select({a});
  const long steps = Steps();
  auto* e = qobject_cast<QLineEdit*>(Control("Tr_F_TextField"));
  e->setFocus();
  QTest::keyClicks(e, "50");
  EXPECT_EQ(Steps(), steps);
  // Nothing was cleared, so "50" lands after the "100" already there. The palette's state follows
  // each key, while the objects wait for Return.
  EXPECT_EQ(state->Tr_F_TextField.Text, "10050");
}

TEST_F(AttributWindowTest, ADashRowDashesTheSelectionAndTheLinesDrawnNext) {
  const std::int64_t line = Line(100, 100, 300, 150);
  Select({line});
  const QByteArray before = SavedBytes(*doc);
  const long steps = Steps();
  hand.tags = {3};
  ClickControl("CDottedLine", QPoint(70, 10));
  EXPECT_TRUE(Obj(line).isPointille);
  // The parentheses around the array are needed: the macro would otherwise split its arguments at
  // the comma inside the braces.
  EXPECT_EQ(Obj(line).SPointille->valeurs, (CheckedArray<double>{40, 40}));
  ExpectUndoneAndRedone(before, steps, 1);

  doc->Deselect_All(false);
  const Objet_Dessin& drawn = Drawn(Tool::Line, {150, 300}, {350, 360});
  EXPECT_TRUE(drawn.isPointille);
  EXPECT_EQ(drawn.SPointille->valeurs, (CheckedArray<double>{40, 40}));
}

TEST_F(AttributWindowTest, TheChooserPicksAPatternPerClickAndAnyKeyHidesIt) {
  const std::int64_t r = Rect(100, 100, 300, 220);
  Select({r});
  ClickControl("FondTexture");
  Pallet_Hatch_TextureWindow* chooser = palette->Chooser();
  ASSERT_TRUE(chooser->isVisible());
  EXPECT_EQ(chooser->Tile(0)->geometry().topLeft(), QPoint(20, 20));
  EXPECT_EQ(chooser->Tile(20)->geometry().topLeft(), QPoint(260, 100));
  // Taken once the chooser is open, so that the two steps expected below are those of the two tile
  // clicks.
  const QByteArray before = SavedBytes(*doc);
  const long steps = Steps();
  QTest::mouseClick(chooser->Tile(4), Qt::LeftButton);
  EXPECT_TRUE(Obj(r).mType_Hatch());
  QTest::mouseClick(chooser->Tile(20), Qt::LeftButton);
  EXPECT_TRUE(chooser->isVisible());  // clicks never hide it
  EXPECT_FALSE(Obj(r).mType_Hatch());
  // Compares addresses: the rectangle must hold the very texture of the table. Tile 20 gives
  // texture number 0, and it replaces the hatch that tile 4 gave.
  EXPECT_EQ(Obj(r).mType_Texture().get(), Module1::Tab_Textures[0].get());
  EXPECT_TRUE(qobject_cast<QCheckBox*>(Control("CheckBox2"))->isChecked());
  QTest::keyClick(chooser, Qt::Key_Escape);
  EXPECT_FALSE(chooser->isVisible());
  ExpectUndoneAndRedone(before, steps, 2);
  EXPECT_FALSE(Crashed()) << services->messages.join("\n").toStdString();
}

TEST_F(AttributWindowTest, TheScaleFieldRefusesATinyScaleAndGivesAGoodOneToAll) {
  const std::int64_t r = Rect(100, 100, 300, 220), l = Line(320, 100, 400, 200);
  // The hatch is set straight on the object before the bytes are saved, so undoing must bring back
  // the scale 0.5. The line has no hatch, yet must take the new scale too.
  Obj(r).Affecte_Hatch(Module1::Tab_Hachure[2], 0.5);
  Select({r, l});
  const QByteArray before = SavedBytes(*doc);
  const long steps = Steps();
  const int beeps = services->beeps;
  Confirm("scale_TextField", "0.05");
  EXPECT_EQ(services->beeps, beeps + 1);
  // A refused value is not left in the field: it shows 1 again, and neither a step nor a changed
  // byte remains.
  EXPECT_EQ(qobject_cast<QLineEdit*>(Control("scale_TextField"))->text(), "1");
  EXPECT_EQ(Steps(), steps);
  EXPECT_EQ(SavedBytes(*doc), before);
  Confirm("scale_TextField", "2");
  EXPECT_EQ(Obj(r).textureScale(), 2);
  EXPECT_EQ(Obj(l).textureScale(), 2);
  EXPECT_TRUE(Obj(r).mType_Hatch());
  ExpectUndoneAndRedone(before, steps, 1);
}

// A value longer than a field's width shows whole while it is typed, and
// the field takes its own width back when the keyboard leaves it.
TEST_F(AttributWindowTest, ALongValueShowsWholeWhileTyped) {
  const auto whole = [](QLineEdit* f) {
    const int frame = f->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, f);
    // The text must fit between the two frames with 4 pixels to spare: a field 60 wide with a
    // frame of 2 has room for 52.
    return f->fontMetrics().horizontalAdvance(f->text()) <= f->width() - 2 * frame - 4;
  };
  palette->activateWindow();
  // Keyboard focus reaches a field only in an active window; without this wait the fields might
  // never widen or shrink.
  ASSERT_TRUE(QTest::qWaitForWindowActive(palette, TestSupport::kWaitLimitMs));
  for (const char* name : {"scale_TextField", "epHT_TextField", "Tr_L_TextField"}) {
    SCOPED_TRACE(name);
    auto* e = qobject_cast<QLineEdit*>(Control(name));
    ASSERT_NE(e, nullptr);
    const QRect designed = e->geometry();
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, "1,500");
    EXPECT_EQ(e->text(), "1,500");
    EXPECT_TRUE(whole(e)) << e->width();
    // Only the corner is compared here, since the size may change while typing; the field must
    // grow without moving.
    EXPECT_EQ(e->geometry().topLeft(), designed.topLeft());
    // This field is not among those of the loop, so the focus really leaves the one under test.
    Control("Tr_F_TextField")->setFocus();
    ASSERT_FALSE(e->hasFocus());
    EXPECT_EQ(e->geometry(), designed);
  }
}

TEST_F(AttributWindowTest, TheCloseBoxHidesItAndTheMenuItemBringsItBack) {
  QAction* item = ItemOf(window, "WindowAttribut");
  ASSERT_NE(item, nullptr);
  MenuBar::Event_MenuBarSelected();
  EXPECT_TRUE(item->isEnabled());
  ASSERT_TRUE(item->isChecked());
  palette->close();
  EXPECT_FALSE(palette->isVisible());
  // No menu bar event comes between the closing and this check, so closing the palette must itself
  // update the item.
  EXPECT_FALSE(item->isChecked());
  EXPECT_EQ(Attribut_PaletteWindow::Existing(), palette);  // hidden, not gone
  Choose("WindowAttribut");
  EXPECT_TRUE(palette->isVisible());
  EXPECT_TRUE(item->isChecked());
}

TEST_F(AttributWindowTest, ItFoldsASecondAfterTheArrowWithNothingSelectedNotAfterRotation) {
  Tools_Palette& tools = *Module1::mTools_Palette;
  tools.DoSelectTools(Tool::Line);
  ASSERT_FALSE(state->IsFolded());
  // Noted while open, to prove later that unfolding gives back the full height.
  const int unfolded = palette->height();
  tools.DoSelectTools(Tool::Arrow);
  EXPECT_TRUE(palette->FoldTimer().isActive());
  EXPECT_EQ(palette->FoldTimer().interval(), 1000);
  EXPECT_FALSE(state->IsFolded());
  // Waits on the state rather than for a fixed time, so a slow machine only takes longer. The
  // height checked next leaves out the title bar, which is the window frame's.
  EXPECT_TRUE(TestSupport::WaitFor([&] { return state->IsFolded(); }));
  EXPECT_TRUE(palette->isVisible());  // still shown, its title bar only
  EXPECT_LT(palette->height(), 5);

  // A drawing tool opens it again; the rotation tool starts the delay but
  // leaves it open.
  tools.DoSelectTools(Tool::Rect);
  EXPECT_FALSE(state->IsFolded());
  EXPECT_EQ(palette->height(), unfolded);
  tools.DoSelectTools(Tool::Rotate);
  EXPECT_TRUE(palette->FoldTimer().isActive());
  // Once the delay has run its rule, however late a loaded machine runs it.
  ASSERT_TRUE(TestSupport::WaitFor([&] { return !palette->FoldTimer().isActive(); }));
  EXPECT_FALSE(state->IsFolded());
  EXPECT_EQ(palette->height(), unfolded);
}

TEST_F(AttributWindowTest, ThePaletteWindowsShareTheirWindowKind) {
  // Every palette floats above the drawings as a tool window.
  for (QWidget* w : std::initializer_list<QWidget*>{palette, ToolsPaletteWindow::Shared(),
                                                    DialogLayersWindow::Existing(),
                                                    LittleDialogLayersWindow::Existing()}) {
    ASSERT_NE(w, nullptr);
    // The type is compared whole after masking, because Qt::Tool shares bits with other window
    // types such as Qt::Popup, and a test of single bits would accept those too.
    EXPECT_EQ(w->windowFlags() & Qt::WindowType_Mask, Qt::Tool) << w->windowTitle().toStdString();
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
  }
  // A key typed in the palette reaches the drawing: a letter chooses a tool.
  palette->activateWindow();
  services->ticks += 120;
  QTest::keyClick(palette, 'r');
  EXPECT_EQ(Module1::mTools_Palette->Tool_Selected, Tool::Rect);
}

namespace {

// The palette is wide enough for its title beside the title bar's buttons,
// so that no window manager cuts it ("Att...tes"), unfolded and folded.
TEST_F(AttributWindowTest, ThePaletteIsWideEnoughForItsTitle) {
  // Measured in the application's font, as the title bar's own is not known here, with 120 pixels
  // added for the buttons: a title 90 wide asks for 210.
  const int titled =
      QFontMetrics(QApplication::font()).horizontalAdvance(palette->windowTitle()) + 120;
  EXPECT_GE(palette->width(), titled);
  // Folds at once, without the timer; the events are then run so that the new size is in place
  // before the width is read.
  state->Minimize();
  QApplication::processEvents();
  EXPECT_GE(palette->width(), titled);
}

}  // namespace
