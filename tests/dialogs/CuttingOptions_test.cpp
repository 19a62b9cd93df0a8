// The options dialogs of the fillet, chamfer, extend-and-cut and scissors
// tools, answered by a scripted hand: what each opens with, what OK and
// Cancel store, the unit of the front drawing, their layouts and steps.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QCursor>
#include <QtGui/QEnterEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <cmath>
#include <functional>
#include <memory>

#include "core/Data_Prefs.h"
#include "core/Module1.h"
#include "document/DialOptionToolChanfrein.h"
#include "document/DialOptionToolConge.h"
#include "document/DialOptionToolCutLines.h"
#include "document/DialOptionToolScissor.h"
#include "document/WDessin.h"
#include "support/ScriptedServices.h"
#include "ui/Module1_WindowPlacement.h"

namespace {

// Gives each test a front drawing in metres at 1:50 and known tool settings. The dialogs read and
// write these Module1 globals directly, so a value stored by one test would otherwise become the
// starting point of the next.
class CuttingOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    front = WDessin::Make();
    Module1::Activ_FDessin = front.get();
    // The dialogs take unit, scale and decimals from the front drawing's own settings, which is
    // why they are set here and not in g_Data_Prefs.
    Data_Prefs& p = *front->file.w_Data_Prefs;
    p.unite = 1;
    p.echelle = 50;
    p.nb_virgule = 4;
    p.frac_Denominator = 64;
    Module1::coef_DimUI = 1;
    Module1::OptionToolCutLine = 3;
    Module1::OptionToolCutSecondLine = true;
    Module1::OptionToolConge = 1;
    Module1::g_DimToolConge = 50;
    Module1::OptionToolChanfrein = 1;
    Module1::g_DimToolChanfrein = 50;
    savedPalette = Module1::mTools_PaletteWindow;
  }
  void TearDown() override {
    // Activ_FDessin is a plain pointer taken from front, so it is cleared before the fixture
    // releases the drawing.
    Module1::Activ_FDessin = nullptr;
    Module1::mTools_PaletteWindow = savedPalette;
  }
  // Stores the hand before opening, since ShowModal is what calls it. After Run returns, the tests
  // read the globals to see what was stored.
  void Run(OptionDialog& d, std::function<void(QDialog&)> hand) {
    ui->onModal = std::move(hand);
    d.ShowModal();
  }
  template <class W>
  static W* Find(QDialog& box, const char* name) {
    // Looks a control up by type and object name; a name on a control of another type is not found
    // and is reported with its name.
    W* w = box.findChild<W*>(name);
    EXPECT_TRUE(w) << name;
    return w;
  }
  static QLineEdit* Field(QDialog& b, const char* n) { return Find<QLineEdit>(b, n); }
  static QRadioButton* Radio(QDialog& b, const char* n) { return Find<QRadioButton>(b, n); }
  static void Press(QDialog& b, const char* n) { Find<QPushButton>(b, n)->click(); }
  // A control's place in window coordinates.
  static QRect InWindow(QDialog& box, QWidget* w) {
    // Controls inside a group box have positions relative to that box, so their corner is mapped
    // to the window before it is compared.
    return QRect(w->mapTo(&box, QPoint(0, 0)), w->size());
  }

  ScopedServices ui;
  Ref<WDessin> front;
  QPointer<QWidget> savedPalette;
};

// One case per corner tool: the dialog, its settings and captions.
struct Corner {
  const char* name;
  std::function<std::unique_ptr<CornerToolOptions>()> make;
  // mode and size are references to the tool's own globals: assigning them sets what the next
  // dialog opens with, and reading them after OK shows what it stored. Corners() can therefore be
  // called again at no risk of stale copies.
  std::int64_t& mode;
  double& size;
  const char* title;
  const char* second;
  int secondWidth;
};

std::vector<Corner> Corners() {
  return {
      {"fillet", [] { return std::make_unique<DialOptionToolConge>(); }, Module1::OptionToolConge,
       Module1::g_DimToolConge, "Fillet options", "R =", 177},
      {"chamfer", [] { return std::make_unique<DialOptionToolChanfrein>(); },
       Module1::OptionToolChanfrein, Module1::g_DimToolChanfrein, "Chamfer options", "L2 =", 174}};
}

// Metres at 1:50 with 4 decimals: the size 50 shows as 0.8819 in the field
// of its meaning, with "m" beside both fields; typed back, 0.8819 stores
// 49.9975...
TEST_F(CuttingOptionsTest, TheSizeInTheFrontDrawingsUnitInTheFieldOfItsMeaning) {
  // At 1:50 a metre is 56.693 drawing units, so 50 shows as 50 / 56.693 = 0.88194, cut to 0.8819
  // by the four decimals. The stored size comes from the text, hence 0.8819 * 56.693 = 49.9975 and
  // not 50.
  for (const Corner& c : Corners()) {
    for (std::int64_t mode : {1, 2}) {
      SCOPED_TRACE(testing::Message() << c.name << " " << mode);
      c.mode = mode;
      c.size = 50;
      auto d = c.make();
      EXPECT_EQ(d->Title, c.title);
      Run(*d, [&](QDialog& box) {
        EXPECT_EQ(box.size(), QSize(234, 320));
        // Mode 1 belongs to RadioButton4 and EditField1, mode 2 to RadioButton5 and EditField2.
        // The field of the other mode stays empty.
        QLineEdit* shown = Field(box, mode == 1 ? "EditField1" : "EditField2");
        QLineEdit* other = Field(box, mode == 1 ? "EditField2" : "EditField1");
        EXPECT_EQ(shown->text(), "0.8819");
        // The whole text is selected at opening, so typing replaces the old size.
        EXPECT_EQ(shown->selectedText(), "0.8819");
        EXPECT_EQ(other->text(), "");
        EXPECT_EQ(Radio(box, "RadioButton4")->isChecked(), mode == 1);
        EXPECT_EQ(Radio(box, "RadioButton5")->isChecked(), mode == 2);
        EXPECT_EQ(Radio(box, "RadioButton5")->text(), c.second);
        EXPECT_TRUE(Radio(box, "RadioButton3")->isChecked());
        EXPECT_EQ(Find<QLabel>(box, "Label1")->text(), "m");
        EXPECT_EQ(Find<QLabel>(box, "Label2")->text(), "m");
        shown->setText("0.8819");
        Press(box, "PushButton1");
      });
      EXPECT_EQ(c.mode, mode);
      EXPECT_NEAR(c.size, 0.8819 * (72 / 0.0254) / 50, 1e-9);
      EXPECT_NEAR(c.size, 49.9975, 1e-3);
      EXPECT_EQ(Module1::OptionToolCutLine, 3);
    }
  }
}

TEST_F(CuttingOptionsTest, WhatOkAndCancelStore) {
  struct Case {
    const char* name;
    std::function<void(QDialog&)> hand;
    std::int64_t mode, cut;
    double size;
  };
  // About 56.693. The expected sizes below are metres times this factor.
  const double k = (72 / 0.0254) / 50;  // drawing units per metre at 1:50
  // The hands act on a dialog opened with mode 1, cut option 3 and size 50; the three values after
  // each hand are what must be in the globals afterwards.
  const std::vector<Case> cases = {
      // The other meaning chosen without typing: its empty field is 0.
      {"the other meaning",
       [](QDialog& b) {
         Radio(b, "RadioButton5")->click();
         Press(b, "PushButton1");
       },
       2, 3, 0},
      // An operator applies to 0, not to the stored size.
      {"an operator",
       [](QDialog& b) {
         // 0 + 0.5 m is stored as 28.35 units. Added to the size shown, it would have been 1.3819
         // m, or 78.35 units.
         Field(b, "EditField1")->setText("+0.5");
         Radio(b, "RadioButton2")->click();
         Press(b, "PushButton1");
       },
       1, 2, 0.5 * k},
      {"a negative size is stored too",
       [](QDialog& b) {
         Field(b, "EditField1")->setText("-1");
         Press(b, "PushButton1");
       },
       1, 3, -k},
      // A size that is no finite number is stored as 0.
      {"no finite number",
       [](QDialog& b) {
         Field(b, "EditField1")->setText("1/0");
         Press(b, "PushButton1");
       },
       1, 3, 0},
      {"Cancel",
       [](QDialog& b) {
         // Changes the mode, the cut option and a field before cancelling, so a setting written
         // before OK would show up in the checks.
         Radio(b, "RadioButton5")->click();
         Radio(b, "RadioButton1")->click();
         Field(b, "EditField2")->setText("3");
         Press(b, "PushButton2");
       },
       1, 3, 50},
  };
  for (const Corner& corner : Corners()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << corner.name << ": " << c.name);
      // The previous case may have stored other values, and the cut option is shared by both
      // tools, so the three settings are reset before the dialog is made, which is when it reads
      // them.
      corner.mode = 1;
      corner.size = 50;
      Module1::OptionToolCutLine = 3;
      auto d = corner.make();
      Run(*d, c.hand);
      EXPECT_EQ(corner.mode, c.mode);
      EXPECT_EQ(Module1::OptionToolCutLine, c.cut);
      EXPECT_NEAR(corner.size, c.size, 1e-9);
    }
  }
}

// Settings outside the choices: no button on; OK stores the last choice.
TEST_F(CuttingOptionsTest, SettingsOutsideTheChoices) {
  for (const Corner& c : Corners()) {
    SCOPED_TRACE(c.name);
    // A mode other than 1 is treated as the second one: the size appears in EditField2 and OK
    // stores 2. The cut option works the same way, with 7 stored as 3. Both are set inside the
    // loop because OK has replaced them by the end of each round.
    c.mode = 0;
    Module1::OptionToolCutLine = 7;
    auto d = c.make();
    Run(*d, [](QDialog& box) {
      for (const char* n :
           {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4", "RadioButton5"})
        EXPECT_FALSE(Radio(box, n)->isChecked()) << n;
      EXPECT_EQ(Field(box, "EditField2")->text(), "0.8819");
      Press(box, "PushButton1");
    });
    EXPECT_EQ(c.mode, 2);
    EXPECT_EQ(Module1::OptionToolCutLine, 3);
  }
}

// Fractional units show feet and inches and no unit name; pixels show the
// size times the scale; without a drawing the defaults are in force.
TEST_F(CuttingOptionsTest, TheUnitsOfTheSettingsInForce) {
  // 50 units at 1:50 are 2500 points, or 34.722 inches. The nearest 64th is 46/64, reduced to
  // 23/32, which gives 34 23/32 in inches and 2' 10 23/32 in feet. In pixels it is simply 50 * 50
  // with four decimals.
  struct Case {
    double unite;
    const char* field;
    const char* label;
  } cases[] = {{-4, "2' 10 23/32\"", ""}, {-5, "34 23/32\"", ""}, {-1, "2500.0000", "pixel"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unite);
    front->file.w_Data_Prefs->unite = c.unite;
    // The constructor already fills the texts, so they can be read without opening a window. The
    // unit must be set before this line.
    DialOptionToolConge d;
    EXPECT_EQ(d.EditField1, c.field);
    EXPECT_EQ(d.Label1, c.label);
    EXPECT_EQ(d.Label2, c.label);
  }
  // With no front drawing the dialog turns to g_Data_Prefs. 50 units at 1:1 are 17.64 mm.
  Module1::Activ_FDessin = nullptr;
  Module1::g_Data_Prefs->unite = 1000;
  Module1::g_Data_Prefs->echelle = 1;
  Module1::g_Data_Prefs->nb_virgule = 2;
  DialOptionToolChanfrein d;
  EXPECT_EQ(d.Label1, "mm");
  // The expected text is built with rtoa, so it has the same decimal separator as the field.
  EXPECT_EQ(d.EditField1, Module1::rtoa(50 / (72 / 0.0254) * 1000, 2, false));
}

// The layout once opened: OK on the right, the radio buttons in their
// groups at their window places, the mode buttons taking the typing to
// their field.
TEST_F(CuttingOptionsTest, LayoutAndTheModeButtonsTakeTheTyping) {
  for (const Corner& c : Corners()) {
    SCOPED_TRACE(c.name);
    auto d = c.make();
    Run(*d, [&](QDialog& box) {
      EXPECT_EQ(Find<QPushButton>(box, "PushButton1")->x(), 137);
      EXPECT_EQ(Find<QPushButton>(box, "PushButton2")->x(), 28);
      EXPECT_TRUE(Find<QPushButton>(box, "PushButton1")->isDefault());
      // secondWidth is the one measure here that differs between the two dialogs, 177 against 174;
      // the other places are common to both.
      EXPECT_EQ(InWindow(box, Radio(box, "RadioButton2")), QRect(30, 225, c.secondWidth, 20));
      EXPECT_EQ(InWindow(box, Field(box, "EditField2")), QRect(86, 147, 60, 22));
      EXPECT_EQ(Find<QGroupBox>(box, "GroupBox1")->title(), "Cut lines");
      EXPECT_EQ(Radio(box, "RadioButton3")->text(), "Extend, Cut and Delete");
      EXPECT_EQ(Radio(box, "RadioButton4")->parentWidget()->objectName(), "GroupBox2");
      box.show();
      // Clicking a mode button moves the focus to that mode's field. Going to the second and back
      // shows both directions, and that returning selects the old text again, ready to be
      // overtyped.
      Radio(box, "RadioButton5")->click();
      EXPECT_EQ(box.focusWidget(), Field(box, "EditField2"));
      Radio(box, "RadioButton4")->click();
      EXPECT_EQ(box.focusWidget(), Field(box, "EditField1"));
      EXPECT_EQ(Field(box, "EditField1")->selectedText(), "0.8819");
      Press(box, "PushButton2");
    });
  }
}

// The sketch is drawn in black, or in white in the dark appearance, the
// same whatever the settings.
TEST_F(CuttingOptionsTest, TheSketchFollowsTheAppearanceOnly) {
  // The fixture does not save the appearance flag, so the test keeps it here and puts it back
  // after the loops.
  const bool dark = Module1::g_IsDarkMode;
  for (const Corner& c : Corners()) {
    for (bool isDark : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << isDark);
      // Set before the dialog is made, so that the drawing sees the appearance under test from the
      // start.
      Module1::g_IsDarkMode = isDark;
      auto d = c.make();
      Run(*d, [&](QDialog& box) {
        QWidget* canvas = box.findChild<QWidget*>("Canvas1");
        // ASSERT returns from the hand only; it keeps a missing canvas from being dereferenced in
        // the lines below.
        ASSERT_TRUE(canvas);
        EXPECT_EQ(InWindow(box, canvas), QRect(47, 8, 143, 86));
        // The canvas alone, over nothing.
        QImage image(canvas->size(), QImage::Format_ARGB32);
        // On a transparent image, and with the widget's background left out by passing
        // DrawChildren alone, a pixel with alpha can only come from the sketch itself.
        image.fill(Qt::transparent);
        canvas->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        int inked = 0, wrong = 0;
        for (int y = 0; y < image.height(); ++y)
          for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            // Nearly transparent pixels, such as the soft edges of lines, are left out; their
            // colour says little.
            if (p.alpha() < 64) continue;
            ++inked;
            // Black has red 0 and white has red 255, so one channel tells them apart. The margin
            // of 8 allows for rounding when colours are blended.
            if (std::abs(p.red() - (isDark ? 255 : 0)) > 8) ++wrong;
          }
        // Without this check an empty canvas would pass, having no wrong pixels either.
        EXPECT_GT(inked, 100);
        EXPECT_EQ(wrong, 0);
        Press(box, "PushButton2");
      });
    }
  }
  Module1::g_IsDarkMode = dark;
}

TEST_F(CuttingOptionsTest, TheExtendAndCutOptions) {
  // mode and second are the settings before the dialog is made, storedMode and storedSecond those
  // after the hand has answered.
  struct Case {
    std::int64_t mode;
    bool second;
    std::function<void(QDialog&)> hand;
    std::int64_t storedMode;
    bool storedSecond;
  };
  // Mode 7 opens with no button on, and OK then stores 3. In the third case the click on a ticked
  // box clears it, so 1 and false are stored. The last case makes the same clicks but cancels, and
  // 2 and true remain.
  const std::vector<Case> cases = {
      {2, false, [](QDialog& b) { Press(b, "PushButton1"); }, 2, false},
      {7, true, [](QDialog& b) { Press(b, "PushButton1"); }, 3, true},
      {0, true,
       [](QDialog& b) {
         Radio(b, "RadioButton1")->click();
         Find<QCheckBox>(b, "CheckBox1")->click();
         Press(b, "PushButton1");
       },
       1, false},
      {2, true,
       [](QDialog& b) {
         Radio(b, "RadioButton1")->click();
         Find<QCheckBox>(b, "CheckBox1")->click();
         Press(b, "PushButton2");
       },
       2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.second);
    Module1::OptionToolCutLine = c.mode;
    Module1::OptionToolCutSecondLine = c.second;
    DialOptionToolCutLines d;
    EXPECT_EQ(d.Title, "Cut lines");
    Run(d, [&](QDialog& box) {
      EXPECT_EQ(Radio(box, "RadioButton1")->isChecked(), c.mode == 1);
      EXPECT_EQ(Radio(box, "RadioButton2")->isChecked(), c.mode == 2);
      EXPECT_EQ(Radio(box, "RadioButton3")->isChecked(), c.mode == 3);
      EXPECT_EQ(Find<QCheckBox>(box, "CheckBox1")->isChecked(), c.second);
      EXPECT_EQ(Find<QCheckBox>(box, "CheckBox1")->text(), "second line also");
      // The case's own hand runs inside the outer one, after the opening state has been checked,
      // because that hand may change it.
      c.hand(box);
    });
    EXPECT_EQ(Module1::OptionToolCutLine, c.storedMode);
    EXPECT_EQ(Module1::OptionToolCutSecondLine, c.storedSecond);
  }
}

// Scaled by 1.25 before it is placed, its buttons not exchanged: OK above
// Cancel on the right.
TEST_F(CuttingOptionsTest, TheExtendAndCutOptionsScaleThenPlace) {
  // The test owns the palette and declares it before the dialog, so it outlives the dialog.
  // TearDown puts the former palette window back.
  auto palette = std::make_unique<QWidget>();
  palette->setGeometry(10, 100, 60, 265);
  Module1::mTools_PaletteWindow = palette.get();
  Module1::coef_DimUI = 1.25;
  DialOptionToolCutLines d;
  Run(d, [&](QDialog& box) {
    // The left edge is the palette's right edge plus a gap of 8: 10 + 60 + 8 = 78. The gap is not
    // scaled, while the width of 350 is 280 * 1.25. The top follows the palette's.
    EXPECT_EQ(box.geometry(), QRect(78, 100, 350, 137));
    EXPECT_EQ(Radio(box, "RadioButton1")->geometry(), QRect(14, 10, 219, 25));
    EXPECT_EQ(Radio(box, "RadioButton1")->font().pixelSize(), 14);
    EXPECT_LT(Find<QPushButton>(box, "PushButton1")->y(),
              Find<QPushButton>(box, "PushButton2")->y());
    EXPECT_EQ(Find<QPushButton>(box, "PushButton1")->x(),
              Find<QPushButton>(box, "PushButton2")->x());
  });
}

TEST_F(CuttingOptionsTest, TheScissorsOption) {
  // The hand always toggles the box, so OK stores the opposite of before and Cancel keeps it. The
  // first and third cases cover OK in both directions.
  struct Case {
    bool before;
    const char* button;
    bool after;
  } cases[] = {
      {true, "PushButton1", false}, {true, "PushButton2", true}, {false, "PushButton1", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << c.button);
    Module1::fl_OptionToolScissor = c.before;
    DialOptionToolScissor d;
    EXPECT_EQ(d.Title, "Scissors tool option");
    Run(d, [&](QDialog& box) {
      QCheckBox* b = Find<QCheckBox>(box, "CheckBox1");
      EXPECT_EQ(b->text(), "On an intersection, cut the 2 objects");
      EXPECT_EQ(b->isChecked(), c.before);
      // OK on the right, Cancel on the left.
      EXPECT_EQ(Find<QPushButton>(box, "PushButton1")->x(), 198);
      EXPECT_EQ(Find<QPushButton>(box, "PushButton2")->x(), 89);
      b->click();
      Press(box, c.button);
    });
    EXPECT_EQ(Module1::fl_OptionToolScissor, c.after);
  }
}

// Placed by its laid-out width, then scaled, it reaches over a palette in
// the right half; the pointer entering it keeps its shape.
TEST_F(CuttingOptionsTest, TheScissorsOptionPlacesBeforeItScales) {
  auto palette = std::make_unique<QWidget>();
  // The screen is measured at run time and the palette placed from its right edge, so the expected
  // places hold on screens of different widths.
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  palette->setGeometry(screen.width() - 150, 40, 140, 265);
  Module1::mTools_PaletteWindow = palette.get();
  Module1::coef_DimUI = 1.5;
  // Override cursors form a stack. Emptying it first means that the shape checked at the end is
  // the cross set here, and emptying it again leaves nothing for later tests.
  auto clear = [] {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
  };
  clear();
  QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
  DialOptionToolScissor d;
  Run(d, [&](QDialog& box) {
    // The dialog goes to the palette's left, using the unscaled width of 358 and the gap of 8.
    // Scaling then widens it to 358 * 1.5 = 537 without moving it, so its right edge ends 171 past
    // the palette's left edge.
    EXPECT_EQ(box.x(), screen.width() - 150 - 358 - 8);
    EXPECT_EQ(box.width(), 537);
    EXPECT_GT(box.x() + box.width(), palette->x());
    EXPECT_EQ(Find<QPushButton>(box, "PushButton1")->x(), 297);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // sendEvent delivers the event before it returns, so its effect on the cursor is complete when
    // the shape is read below.
    QCoreApplication::sendEvent(&box, &enter);
  });
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
  clear();
}

}  // namespace
