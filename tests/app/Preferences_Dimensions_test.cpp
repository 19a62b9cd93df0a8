// The Dimensions tab of the preferences window through Edit > Preferences:
// what it shows of the front drawing's dimension style, what OK stores, the
// size prompt of its free row, and that the style reaches only the
// dimensions placed next, with no undo step and no other drawing touched.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabBar>
#include <functional>

#include "app/AppFixture.h"
#include "core/Data_Cote.h"
#include "core/Data_Prefs.h"
#include "core/Module1.h"
#include "core/TArrow.h"
#include "core/ToolId.h"
#include "core/Tools_Palette.h"
#include "dialogs/DialogPrefNewWindow.h"
#include "document/Layer.h"
#include "objects/Objet_String.h"
#include "ui/WDessinWindow.h"
#include "ui/bevelButtonReplacement.h"

namespace {

using DimHand = std::function<void(DialogPrefNewWindow&)>;

// Looks a control up by name, with an index for names shared by several controls. A missing
// control or one of another class gives null and a recorded failure, not an early return: gtest's
// ASSERT macros can't be used in a function that returns a value.
template <class W>
W* Find(DialogPrefNewWindow& w, const char* name, int index = -1) {
  auto* widget = qobject_cast<W*>(w.Widget(name, index));
  EXPECT_NE(widget, nullptr) << name << " " << index;
  return widget;
}

// A real click on the third tab, so the tab bar changes page as it does for the user.
void OnDimensionsTab(DialogPrefNewWindow& w) {
  QTabBar* bar = w.TabBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
}

// QComboBox emits activated for a user's choice but not for setCurrentIndex, so the signal is sent
// by hand. It goes out even when the row was already current.
void Pick(DialogPrefNewWindow& w, const char* name, int row) {
  QComboBox* p = Find<QComboBox>(w, name);
  p->setCurrentIndex(row);
  emit p->activated(row);
}

// Types key by key, since setText would not emit textEdited. Select all and Backspace come first,
// so the new text replaces the old instead of joining it.
void Enter(DialogPrefNewWindow& w, const char* name, const QString& text) {
  QLineEdit* e = Find<QLineEdit>(w, name);
  e->setFocus();
  e->selectAll();
  QTest::keyClick(e, Qt::Key_Backspace);
  QTest::keyClicks(e, text);
}

// Clicks 5 pixels from the left, on the box itself, because the widget may be wider than its
// caption and its centre may not react. The click toggles: a box already ticked ends unticked.
void Tick(DialogPrefNewWindow& w, const char* name) {
  QWidget* b = w.Widget(name);
  ASSERT_NE(b, nullptr);
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, b->height() / 2));
}

// Toggles one of the three style buttons, 0 to 2, which together make up Cote_Option1.
void Style(DialogPrefNewWindow& w, int index) {
  QWidget* b = w.Widget("BevelButtonStyle", index);
  ASSERT_NE(b, nullptr);
  QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
}

// The cast is unchecked: the index must be that of an existing style button.
bool Pressed(DialogPrefNewWindow& w, int index) {
  return static_cast<bevelButtonReplacement*>(w.Widget("BevelButtonStyle", index))->Value();
}

void DimOK(DialogPrefNewWindow& w) { Find<QPushButton>(w, "PushButton1")->click(); }
void DimCancel(DialogPrefNewWindow& w) { Find<QPushButton>(w, "PushButton2")->click(); }

class PrefsDimensionsTest : public DrawingAppFixture {
 protected:
  // Edit > Preferences on the Dimensions tab; a size prompt that opens on
  // the way is answered with `size` (cancelled when empty).
  void Run(const DimHand& hand, const QString& size = {}) {
    // This handler is entered again for the size prompt, which opens while the hand is still at
    // work in the preferences window. The class of the dialog tells the two apart. An ASSERT in
    // here leaves the handler, not the test that called Run.
    services->onModal = [&](QDialog& d) {
      if (auto* w = dynamic_cast<DialogPrefNewWindow*>(&d)) {
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w, TestSupport::kWaitLimitMs));
        OnDimensionsTab(*w);
        hand(*w);
        return;
      }
      // Any dialog other than the preferences window is taken for the size prompt; without this
      // field the test fails here.
      auto* field = d.findChild<QLineEdit*>("EditField1");
      ASSERT_NE(field, nullptr);
      if (size.isEmpty()) {
        d.findChild<QPushButton*>("PushButton2")->click();
        return;
      }
      field->setText(size);
      d.findChild<QPushButton*>("PushButton1")->click();
    };
    Choose("EditPref");
    // The handler holds references to hand and size, which end with this call, so it must not stay
    // installed.
    services->onModal = nullptr;
  }
  // The style of the fixture's own drawing, even when another drawing is in front.
  Data_Cote& Cote() { return *doc->file.w_Data_Cote; }
};

// The stored values are chosen to need special display: a size the list lacks, a fractional unit
// and a text position past the rows. The hand then changes the size and one style button, and the
// checks after OK tell what else was rewritten.
TEST_F(PrefsDimensionsTest, OpensOnTheDrawingsStyle) {
  Cote().Cote_TextSize = 11;
  Cote().Cote_Option1 = 6;
  Cote().Cote_Unite = -5;
  Cote().Cote_Frac_Denominator = 64;
  Cote().Cote_Text_Pos = 7;
  Cote().Cote_L2Fixed = true;
  Run([](DialogPrefNewWindow& w) {
    // 11 has no row of its own, so the free row carries it in its caption.
    EXPECT_EQ(Find<QComboBox>(w, "PopupMenu7")->currentText(), "Other... 11");
    // A stored 6 shows as buttons 0 and 2 pressed. Pressing button 1 as well makes OK store 9.
    EXPECT_TRUE(Pressed(w, 0));
    EXPECT_FALSE(Pressed(w, 1));
    EXPECT_TRUE(Pressed(w, 2));
    EXPECT_EQ(Find<QComboBox>(w, "PopupMenu4")->currentText(), "Fractional inches");
    QComboBox* fraction = Find<QComboBox>(w, "PopupFraction2");
    EXPECT_TRUE(fraction->isVisibleTo(&w));
    // The two accuracy pop-ups trade places: for a fractional unit the fraction one stands in line
    // with the unit pop-up, and the decimals one is hidden and parked at x 500.
    EXPECT_EQ(fraction->x(), w.Widget("PopupMenu4")->x());
    EXPECT_EQ(fraction->currentText(), "1/64");
    EXPECT_FALSE(Find<QComboBox>(w, "PopupMenu5")->isVisibleTo(&w));
    EXPECT_EQ(Find<QComboBox>(w, "PopupMenu5")->x(), 500);
    // The stored 7 shows as row 2, and OK writes that 2 back although the pop-up was not touched.
    EXPECT_EQ(Find<QComboBox>(w, "PopupPositionText")->currentIndex(), 2);
    EXPECT_TRUE(Find<QRadioButton>(w, "RadioButton5")->isChecked());
    EXPECT_FALSE(w.Widget("EditField4")->isEnabled());
    EXPECT_TRUE(w.Widget("EditField3")->isEnabled());
    Pick(w, "PopupMenu7", 2);  // "12"
    Style(w, 1);
    DimOK(w);
  });
  EXPECT_EQ(Cote().Cote_TextSize, 12);
  EXPECT_EQ(Cote().Cote_Option1, 9);
  EXPECT_EQ(Cote().Cote_Text_Pos, 2);
  EXPECT_EQ(Cote().Cote_Frac_Denominator, 64);
  EXPECT_FALSE(Crashed());
}

// A stored font the lists lack shows as the family it is drawn with, and OK
// keeps it unless another row is picked.
TEST_F(PrefsDimensionsTest, TheFontPopupShowsAStandInAndKeepsTheStoredFont) {
  Cote().Cote_TextFont = "Helvetica";
  const qsizetype row = Module1::FontListRow("Helvetica");
  ASSERT_GE(row, 1);
  Run([&](DialogPrefNewWindow& w) {
    EXPECT_EQ(Find<QComboBox>(w, "PopupMenu6")->currentText(), Module1::fontFNamesAvailable[row]);
    // Another value is changed so that OK has something to store; the font kept below is then not
    // just the result of an OK that wrote nothing.
    Pick(w, "PopupMenu7", 2);  // "12"
    DimOK(w);
  });
  EXPECT_EQ(Cote().Cote_TextFont, "Helvetica");
  EXPECT_EQ(Cote().Cote_TextSize, 12);
  Run([](DialogPrefNewWindow& w) {
    Pick(w, "PopupMenu6", 0);
    DimOK(w);
  });
  EXPECT_EQ(Cote().Cote_TextFont, Module1::fontFNamesAvailable[0]);
}

// EditField2 to EditField4 hold the lengths L1 to L3 and EditField5 the line size. The typed
// values break the rules on purpose: 5.9 loses its decimals, and -7 and -1 lose their sign. The
// final 0.5 is the answer to the size prompt and becomes 1.
TEST_F(PrefsDimensionsTest, ValuesAsTypedAndChosen) {
  Cote().Cote_Tolerance = 1;
  Cote().Cote_Tolerance_String1 = "+0.1";
  Cote().Angle_Unite = 2;
  Cote().Angle_Nb_virgule = 8;
  // Emptied so that the count of one below covers this run alone.
  services->messages.clear();
  Run(
      [](DialogPrefNewWindow& w) {
        // Tolerance 1 uses the first text field; the second stays disabled until the tolerance is
        // 2.
        EXPECT_TRUE(w.Widget("EditField6")->isEnabled());
        EXPECT_FALSE(w.Widget("EditField7")->isEnabled());
        EXPECT_TRUE(w.Widget("CheckBox5")->isEnabled());
        Enter(w, "EditField2", "5.9");
        Enter(w, "EditField3", "-7");
        Enter(w, "EditField4", "inf");
        Enter(w, "EditField5", "-1");
        Pick(w, "PopupMenu4", 8);
        Pick(w, "PopupFraction2", 5);  // "1/64"
        QComboBox* accuracy = Find<QComboBox>(w, "PopupAccurAngle");
        EXPECT_EQ(accuracy->count(), 9);
        EXPECT_EQ(accuracy->currentIndex(), 8);
        // The accuracy list shrinks from 9 rows to 7, so row 8 no longer exists. The choice falls
        // to row 4, not to the last row, and OK stores 4.
        Pick(w, "PopupUnitAngle", 0);  // radians
        EXPECT_EQ(accuracy->count(), 7);
        EXPECT_EQ(accuracy->currentIndex(), 4);
        // The prompt opens inside this call and is answered before it returns, so the caption can
        // be checked on the next line.
        Pick(w, "PopupMenu7", 8);  // the free row asks
        EXPECT_EQ(Find<QComboBox>(w, "PopupMenu7")->currentText(), "Other... 1");
        DimOK(w);
      },
      "0.5");
  EXPECT_EQ(Cote().Cote_L1, 5);
  EXPECT_EQ(Cote().Cote_L2, 7);
  EXPECT_EQ(Cote().Cote_L3, 0);
  EXPECT_EQ(Cote().Cote_LineSize, 1);
  // What the rules changed of the typed lengths is told, in one message.
  ASSERT_EQ(services->messages.size(), 1);
  for (const char* part : {"L1: \"5.9\" became 5.", "L2: \"-7\" became 7.", ": \"-1\" became 1."})
    EXPECT_TRUE(services->messages[0].contains(part))
        << part << " in " << services->messages[0].toStdString();
  // Row 8 of the unit pop-up is stored as -5, fractional inches, and row 5 of the fractions as the
  // denominator 64.
  EXPECT_EQ(Cote().Cote_Unite, -5);
  EXPECT_EQ(Cote().Cote_Frac_Denominator, 64);
  EXPECT_EQ(Cote().Angle_Unite, 1);
  EXPECT_EQ(Cote().Angle_Nb_virgule, 4);
  EXPECT_EQ(Cote().Cote_TextSize, 1);
  EXPECT_EQ(Cote().Cote_Tolerance, 1);
  EXPECT_EQ(Cote().Cote_Tolerance_String1, "+0.1");
}

// Starts from 2, with both texts in use, so the click on CheckBox4 turns the tolerance off.
// CheckBox5 is unticked and disabled with it.
TEST_F(PrefsDimensionsTest, ToleranceBoxesEnableTheirFields) {
  Cote().Cote_Tolerance = 2;
  Cote().Cote_Tolerance_String1 = "a";
  Cote().Cote_Tolerance_String2 = "b";
  Run([](DialogPrefNewWindow& w) {
    EXPECT_TRUE(w.Widget("EditField7")->isEnabled());
    Tick(w, "CheckBox4");
    EXPECT_FALSE(w.Widget("EditField6")->isEnabled());
    EXPECT_FALSE(w.Widget("EditField7")->isEnabled());
    EXPECT_FALSE(w.Widget("CheckBox5")->isEnabled());
    EXPECT_FALSE(Find<QCheckBox>(w, "CheckBox5")->isChecked());
    // The disabled field still shows its text; it is OK that empties both stored strings.
    EXPECT_EQ(Find<QLineEdit>(w, "EditField7")->text(), "b");
    DimOK(w);
  });
  EXPECT_EQ(Cote().Cote_Tolerance, 0);
  EXPECT_EQ(Cote().Cote_Tolerance_String1, "");
  EXPECT_EQ(Cote().Cote_Tolerance_String2, "");
}

TEST_F(PrefsDimensionsTest, CancelAfterChangingEveryControlKeepsBothStyles) {
  // A copy is needed, since Cote() refers to the live style and would compare equal to itself.
  Data_Cote before;
  before.Affecte(Cote());
  // The default style, held apart from the drawing's, must survive Cancel too.
  const std::int64_t defaultSize = Module1::g_Data_Cote->Cote_TextSize;
  const double defaultUnit = Module1::g_Data_Cote->Cote_Unite;
  Run(
      [](DialogPrefNewWindow& w) {
        Tick(w, "CheckBox3");
        Enter(w, "EditField2", "40");
        Enter(w, "EditField5", "3");
        QTest::mouseClick(w.Widget("RadioButton6"), Qt::LeftButton, {}, QPoint(5, 10));
        Pick(w, "PopupMenu4", 3);
        Pick(w, "PopupMenu5", 4);
        // The free row's prompt is confirmed with 30, yet the Cancel of the whole window must
        // still discard that size.
        Pick(w, "PopupMenu7", 8);
        Tick(w, "CheckBox4");
        Tick(w, "CheckBox6");
        Tick(w, "CheckBox7");
        Pick(w, "PopupUnitAngle", 2);
        Pick(w, "PopupPositionText", 1);
        for (int i = 0; i < 3; ++i) Style(w, i);
        DimCancel(w);
      },
      "30");
  EXPECT_EQ(Cote().Cote_L1, before.Cote_L1);
  EXPECT_EQ(Cote().Cote_LineSize, before.Cote_LineSize);
  EXPECT_EQ(Cote().Cote_TextSize, before.Cote_TextSize);
  EXPECT_EQ(Cote().Cote_Unite, before.Cote_Unite);
  EXPECT_EQ(Cote().Cote_Option1, before.Cote_Option1);
  EXPECT_EQ(Cote().Cote_Tolerance, before.Cote_Tolerance);
  EXPECT_EQ(Cote().Angle_Unite, before.Angle_Unite);
  EXPECT_EQ(Cote().Cote_Text_Pos, before.Cote_Text_Pos);
  EXPECT_EQ(Cote().Cote_AfficheU, before.Cote_AfficheU);
  EXPECT_EQ(Module1::g_Data_Cote->Cote_TextSize, defaultSize);
  EXPECT_EQ(Module1::g_Data_Cote->Cote_Unite, defaultUnit);
}

// Places one dimension, changes the style, then places a second of the same length. The first must
// keep its text and its pixels, and the undo data must not move; the second must show the new unit
// and decimals.
TEST_F(PrefsDimensionsTest, TheNextDimensionTakesTheStyleAndNothingElseChanges) {
  // With the attractions off, points land where the mouse is, so the measured length is exactly
  // the dragged 100 pixels.
  Module1::fl_AttirExt = Module1::fl_AttirCentre = Module1::fl_AttirGrille = false;
  Module1::fl_AttirInters = Module1::fl_AttirPerp = Module1::fl_AttirTang = false;
  Module1::fl_SelectOneTime = false;
  doc->file.w_Data_Prefs->echelle = 1;
  // The layers carry a scale of their own, which would otherwise enter the measured length.
  for (const Ref<Layer>& l : doc->drawing.Tab_Layers) l->Scale = 1;
  Cote().Cote_Unite = -1;
  Cote().Cote_Nb_virgule = 0;
  // The unit must start hidden, because the hand's click on CheckBox3 toggles it.
  Cote().Cote_AfficheU = false;
  QWidget* canvas = window->canvas();
  auto at = [&](int x, int y) { return canvas->mapTo(window, QPoint(x, y)); };
  // A dimension takes two gestures: a drag along the measured length, then a press 50 pixels below
  // to set its line. The clock is advanced by 60 ticks before each press.
  auto dimension = [&](int x0, int x1, int y) {
    Choose("Dimension_Single");
    services->ticks += 60;
    QTest::mousePress(Win(), Qt::LeftButton, {}, at(x0, y));
    // Multiplying before dividing brings the last of the six moves exactly to x1: from 100 to 200
    // they go 116, 133, 150, 166, 183, 200.
    for (int i = 1; i <= 6; ++i) QTest::mouseMove(Win(), at(x0 + (x1 - x0) * i / 6, y));
    QTest::mouseRelease(Win(), Qt::LeftButton, {}, at(x1, y));
    QTest::mouseMove(Win(), at(x0 + 4, y + 54));
    QTest::mouseMove(Win(), at(x0, y + 50));
    services->ticks += 60;
    QTest::mousePress(Win(), Qt::LeftButton, {}, at(x0, y + 50));
    QTest::mouseRelease(Win(), Qt::LeftButton, {}, at(x0, y + 50));
  };
  dimension(100, 200, 100);
  ASSERT_GE(doc->Dim_Liste, 1);
  // The list counts from 1, so the next dimension will stand at before + 1.
  const long before = doc->Dim_Liste;
  const QString firstText = doc->Liste_Objet[1].as<Objet_String>()->Texte;
  // As the command does first: the arrow tool, nothing selected.
  Module1::mTools_Palette->DoSelectTools(Tool::Arrow);
  doc->Deselect_All(false);
  canvas->repaint();
  // Taken with the arrow tool and nothing selected, so that selection marks can't make the two
  // pictures differ.
  const QImage picture = canvas->grab().toImage();
  const std::int64_t steps = doc->drawing.Undo_Revision;
  const long undoCount = doc->drawing.Array_UndoData.Count();
  Run([](DialogPrefNewWindow& w) {
    Pick(w, "PopupMenu4", 3);  // millimetres
    Pick(w, "PopupMenu5", 2);  // 2 decimals
    Tick(w, "CheckBox3");      // unit shown
    DimOK(w);
  });
  EXPECT_EQ(doc->drawing.Undo_Revision, steps);  // no step of its own
  EXPECT_EQ(doc->drawing.Array_UndoData.Count(), undoCount);
  EXPECT_EQ(doc->Liste_Objet[1].as<Objet_String>()->Texte, firstText);
  canvas->repaint();
  const QImage after = canvas->grab().toImage();
  EXPECT_EQ(after, picture);
  // Placed at 250, well below the first, which reaches from 100 to 150.
  dimension(100, 200, 250);
  ASSERT_GT(doc->Dim_Liste, before);
  // 100 points at scale 1 are 100 / 72 x 25.4 = 35.277... mm, shown with two decimals as 35.28.
  EXPECT_EQ(doc->Liste_Objet[before + 1].as<Objet_String>()->Texte, "35.28 mm");
  EXPECT_FALSE(Crashed());
}

TEST_F(PrefsDimensionsTest, AnotherDrawingKeepsItsStyle) {
  WDessin* first = doc;
  const std::int64_t size = first->file.w_Data_Cote->Cote_TextSize;
  App().Event_DocumentCreated();
  WDessin* second = Module1::FDessin;
  ASSERT_NE(second, first);
  // Puts the new drawing in front for the command directly, without waiting for its window to be
  // activated.
  Module1::Activ_FDessin = second;
  Run([](DialogPrefNewWindow& w) {
    Pick(w, "PopupMenu7", 7);  // "36"
    DimOK(w);
  });
  EXPECT_EQ(second->file.w_Data_Cote->Cote_TextSize, 36);
  // Read through first, whose size was noted before the second drawing existed.
  EXPECT_EQ(first->file.w_Data_Cote->Cote_TextSize, size);
}

}  // namespace

namespace {

// The General tab's unit takes the dimensions' unit with it, unless the
// dimensions had a unit of their own or one is chosen for them on the way.
TEST_F(PrefsDimensionsTest, TheDimensionsUnitFollowsTheDrawingsUnlessChosenApart) {
  // One run each: the dimensions' unit before, the row picked for it on the way, and the unit
  // expected after OK. The drawing always goes from metres (1) to millimetres (1000). A dimension
  // unit of 1 matches the drawing and follows to 1000, 100 differs and stays, and row 7 gives -4,
  // which stays as chosen.
  struct Case {
    const char* name;
    double coteBefore;
    int dimensionsRow;  // chosen before the drawing's unit, or -1
    double coteAfter;
  };
  // Rows: 0 km, 1 m, 2 cm, 3 mm, 7 fractional feet.
  const Case cases[] = {
      {"following", 1, -1, 1000},
      {"a unit of their own", 100, -1, 100},
      {"chosen on the way", 1, 7, -4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set again in each round, since the round before left 1000 here and a dimension unit of 1
    // would then count as one of its own.
    doc->file.w_Data_Prefs->unite = 1;
    Cote().Cote_Unite = c.coteBefore;
    Run([&](DialogPrefNewWindow& w) {
      if (c.dimensionsRow >= 0) Pick(w, "PopupMenu4", c.dimensionsRow);
      // This pop-up is on the General tab while the Dimensions tab is in front; Pick reaches it
      // because it sends the signal instead of clicking.
      Pick(w, "PopupMenu1", 3);
      DimOK(w);
    });
    EXPECT_EQ(doc->file.w_Data_Prefs->unite, 1000);
    EXPECT_EQ(Cote().Cote_Unite, c.coteAfter);
  }
}

}  // namespace
