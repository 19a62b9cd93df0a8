// The dimension tools' options window, answered by a scripted hand: what it
// shows of the style it opens on, how it arranges itself per tool, what OK
// writes and Cancel or a close does not, the text-size popup with its
// "Other..." prompt, and the pickers' pictures.
#include "document/DialogPrefCotes.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPalette>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <functional>
#include <limits>
#include <memory>

#include "core/Data_Cote.h"
#include "core/Module1.h"
#include "core/ToolId.h"
#include "core/Tools_Palette.h"
#include "document/WDessin.h"
#include "platform/Graphics.h"
#include "support/ScriptedServices.h"
#include "platform/PopupMenu.h"
#include "ui/bevelButtonReplacement.h"

namespace {

// Every test here works on the globals in Module1, so the fixture saves what it replaces in SetUp
// and puts it back in TearDown. It leaves one drawing in front and the linear tool chosen. Tests
// then change the styles, the tool or the coefficient before they open a dialog through Run or
// Look.
class PrefCotesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A palette is made only when none exists yet. ownPalette then records that the global points
    // at this fixture's object and has to be cleared at the end.
    if (!Module1::mTools_Palette) {
      ownPalette = std::make_unique<Tools_Palette>();
      Module1::mTools_Palette = ownPalette.get();
    }
    savedTool = Module1::mTools_Palette->Tool_Selected;
    savedCoef = Module1::coef_DimUI;
    savedFonts = Module1::fontFNamesAvailable;
    savedDefault.Affecte(*Module1::g_Data_Cote);
    // The dash pattern is saved and restored by a call of its own beside Affecte, so the round
    // trip does not depend on Affecte carrying it.
    savedDefault.mPointille->Affecte_avec(*Module1::g_Data_Cote->mPointille);
    Module1::coef_DimUI = 1;
    Module1::fontFNamesAvailable = {"Arial", "Helvetica", "Times"};
    // The default style starts as a fresh Data_Cote with no dashes. Later checks rely on that: L1
    // at 5, a text style of 0 and a pattern count of 0.
    Module1::g_Data_Cote->Affecte(Data_Cote());
    Module1::g_Data_Cote->mPointille->valeurs.clear();
    front = WDessin::Make();
    Module1::Activ_FDessin = front.get();
    Tool(Tool::DimensionSingle);
  }
  void TearDown() override {
    // The global is cleared while front still holds the drawing, since the fixture's members are
    // released only after TearDown has run.
    Module1::Activ_FDessin = nullptr;
    Module1::mTools_Palette->Set_Tool(savedTool);
    Module1::coef_DimUI = savedCoef;
    Module1::fontFNamesAvailable = savedFonts;
    Module1::g_Data_Cote->Affecte(savedDefault);
    Module1::g_Data_Cote->mPointille->Affecte_avec(*savedDefault.mPointille);
    // Tests install choosers that capture their own locals by reference, so none may outlive the
    // test body.
    PopupMenu::Chooser = nullptr;
    // The tool was set back through this pointer a few lines up, so it can be cleared only now,
    // before ownPalette frees the object.
    if (ownPalette) Module1::mTools_Palette = nullptr;
  }

  // The method shares its name with the scope Tool. A name before :: is looked up among types and
  // namespaces only, so Tool(...) calls this while Tool::Id still reaches the scope.
  static void Tool(Tool::Id t) { Module1::mTools_Palette->Set_Tool(t); }

  // Opens a fresh dialog and lets the hand act on its window; sizeHand
  // answers the size prompt it opens.
  void Run(std::function<void(QDialog&)> hand) {
    // Both windows arrive through the same callback, the size prompt while the hand is still busy
    // with the options window. The object name tells them apart, so the hand never receives the
    // prompt.
    ui->onModal = [this, hand = std::move(hand)](QDialog& box) {
      if (box.objectName() == "DialogFontSize") {
        if (sizeHand) sizeHand(box);
        return;
      }
      hand(box);
    };
    // The dialog is built here, after the caller has set the tool, the coefficient and the styles,
    // and each Run gets a new one.
    DialogPrefCotes d;
    d.ShowModal();
    // The callback holds the hand, which usually refers to locals of the test, so it is dropped as
    // soon as the dialog has ended.
    ui->onModal = nullptr;
  }
  // Opens it, looks, and cancels.
  void Look(std::function<void(QDialog&)> look) {
    // Ending with Cancel leaves the styles as they were, so several looks can follow each other in
    // one test.
    Run([&](QDialog& box) {
      look(box);
      Button(box, "PushButton2")->click();
    });
  }

  template <class W>
  static W* Get(QDialog& box, const char* name) {
    // The search goes through all descendants and matches both the type and the object name. A
    // control that was renamed or changed its class fails with its name in the message.
    W* w = box.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  static QLineEdit* Field(QDialog& b, const char* n) { return Get<QLineEdit>(b, n); }
  static QComboBox* Popup(QDialog& b, const char* n) { return Get<QComboBox>(b, n); }
  static QPushButton* Button(QDialog& b, const char* n) { return Get<QPushButton>(b, n); }
  // QAbstractButton is the common base of check boxes and radio buttons, so one helper serves
  // both.
  static QAbstractButton* Check(QDialog& b, const char* n) { return Get<QAbstractButton>(b, n); }
  static bevelButtonReplacement* Style(QDialog& b, int i) {
    return Get<bevelButtonReplacement>(b, QByteArray("BevelButtonStyle" + QByteArray::number(i)));
  }
  // Most hands never show the window, and until then isVisible is false for each of its children.
  // isHidden reads the control's own state, which is what the arrangement sets.
  static bool Shown(QDialog& b, const char* n) { return !Get<QWidget>(b, n)->isHidden(); }

  // Types the text in the size prompt and confirms it, or cancels.
  static void AnswerSize(QDialog& box, const QString& text, bool ok) {
    Field(box, "EditField1")->setText(text);
    Button(box, ok ? "PushButton1" : "PushButton2")->click();
  }

  // Declared first and so destroyed last: the scripted services outlast the drawing and the
  // palette below.
  ScopedServices ui;
  // Left empty unless a test sets it; Run then returns from the size prompt without answering it.
  std::function<void(QDialog&)> sizeHand;
  std::unique_ptr<Tools_Palette> ownPalette;
  Ref<WDessin> front;
  Tool::Id savedTool = Tool::Arrow;
  double savedCoef = 1;
  QStringList savedFonts;
  Data_Cote savedDefault;
};

TEST_F(PrefCotesTest, OpensOnTheFrontDrawingsStyleOrTheDefaultOne) {
  // The drawing gets 33 and the default style 7, so the text of the field tells which of the two
  // was read.
  front->file.w_Data_Cote->Cote_L1 = 33;
  front->file.w_Data_Cote->Cote_TextFont = "times";
  Module1::g_Data_Cote->Cote_L1 = 7;
  Look([](QDialog& box) {
    EXPECT_EQ(box.windowTitle(), "Preferences dimensions");
    EXPECT_EQ(Field(box, "EditField1")->text(), "33");
    // The whole text is selected on opening, so the first key typed replaces it.
    EXPECT_EQ(Field(box, "EditField1")->selectedText(), "33");
    // The font is found whatever its letter case.
    EXPECT_EQ(Popup(box, "PopupMenu3")->currentText(), "Times");
    EXPECT_EQ(Popup(box, "PopupMenu3")->count(), 3);
  });
  Module1::Activ_FDessin = nullptr;
  Look([](QDialog& box) {
    EXPECT_EQ(Field(box, "EditField1")->text(), "7");
    // Helvetica is what the fresh default style names; the drawing's "times" no longer counts once
    // no drawing is active.
    EXPECT_EQ(Popup(box, "PopupMenu3")->currentText(), "Helvetica");
  });
  // A font not in the list leaves the popup without a row.
  Module1::g_Data_Cote->Cote_TextFont = "Nowhere Sans";
  // Qt reports -1 when no row is current, so an unknown font is not passed off as one of the three
  // listed.
  Look([](QDialog& box) { EXPECT_EQ(Popup(box, "PopupMenu3")->currentIndex(), -1); });
}

TEST_F(PrefCotesTest, TheDisplayPutsEachStoredValueInItsControl) {
  struct Case {
    const char* name;
    std::function<void(Data_Cote&)> set;
    std::function<void(QDialog&)> check;
  };
  const std::vector<Case> cases = {
      {"L3 fixed", [](Data_Cote& d) { d.Cote_L2Fixed = false; },
       [](QDialog& b) {
         // The radio button that is on decides which of the two lengths can be edited; the field
         // of the other one is disabled.
         EXPECT_TRUE(Check(b, "RadioButton2")->isChecked());
         EXPECT_FALSE(Field(b, "EditField2")->isEnabled());
         EXPECT_TRUE(Field(b, "EditField3")->isEnabled());
       }},
      {"L2 fixed", [](Data_Cote& d) { d.Cote_L2Fixed = true; },
       [](QDialog& b) {
         EXPECT_TRUE(Check(b, "RadioButton1")->isChecked());
         EXPECT_TRUE(Field(b, "EditField2")->isEnabled());
         EXPECT_FALSE(Field(b, "EditField3")->isEnabled());
       }},
      {"fractional inches, 1/64",
       [](Data_Cote& d) {
         // The negative unit marks fractional inches. Accuracy is then a denominator and not a
         // number of decimals, so one popup takes the place of the other.
         d.Cote_Unite = -5;
         d.Cote_Frac_Denominator = 64;
       },
       [](QDialog& b) {
         EXPECT_EQ(Popup(b, "PopupMenu1")->currentText(), "Fractional inches");
         EXPECT_TRUE(Shown(b, "PopupFraction"));
         EXPECT_FALSE(Shown(b, "PopupMenu2"));
         EXPECT_EQ(Popup(b, "PopupFraction")->currentText(), "1/64");
         // The fraction popup stands where the decimals popup was.
         EXPECT_EQ(Popup(b, "PopupFraction")->x(), 138);
       }},
      {"denominator 2", [](Data_Cote& d) { d.Cote_Frac_Denominator = 2; },
       [](QDialog& b) { EXPECT_EQ(Popup(b, "PopupFraction")->currentText(), "1/2"); }},
      {"denominator 1000", [](Data_Cote& d) { d.Cote_Frac_Denominator = 1000; },
       [](QDialog& b) { EXPECT_EQ(Popup(b, "PopupFraction")->currentText(), "1/2"); }},
      {"unit with no row", [](Data_Cote& d) { d.Cote_Unite = 0.5; },
       [](QDialog& b) {
         // 0.5 matches no unit in the list, and the popup falls back to kilometers for display
         // only. That the stored 0.5 survives OK is checked in
         // AUnitWithNoRowIsKeptUntilTheUserPicksOne.
         EXPECT_EQ(Popup(b, "PopupMenu1")->currentText(), "kilometers");
         EXPECT_TRUE(Shown(b, "PopupMenu2"));
       }},
      {"size 11", [](Data_Cote& d) { d.Cote_TextSize = 11; },
       [](QDialog& b) {
         // Rows 0 to 7 hold fixed sizes and row 8 is the free one. 11 has no row of its own, so
         // row 8 is chosen and carries the number in its label.
         QComboBox* size = Popup(b, "PopupMenu4");
         EXPECT_EQ(size->count(), 9);
         EXPECT_EQ(size->currentIndex(), 8);
         EXPECT_EQ(size->currentText(), "Other... 11");
       }},
      {"size 12", [](Data_Cote& d) { d.Cote_TextSize = 12; },
       [](QDialog& b) {
         // 12 does have a row, so row 8 goes back to its bare label.
         EXPECT_EQ(Popup(b, "PopupMenu4")->currentText(), "12");
         EXPECT_EQ(Popup(b, "PopupMenu4")->itemText(8), "Other...");
       }},
      {"bold and underlined", [](Data_Cote& d) { d.Cote_Option1 = 6; },
       [](QDialog& b) {
         // Cote_Option1 is a code and not one bit per button: 6 lights the first and third, while
         // all three pressed are stored as 9 in OkWritesEveryControlIntoBothStyles.
         EXPECT_TRUE(Style(b, 0)->Value());
         EXPECT_FALSE(Style(b, 1)->Value());
         EXPECT_TRUE(Style(b, 2)->Value());
       }},
      {"style 8", [](Data_Cote& d) { d.Cote_Option1 = 8; },
       [](QDialog& b) {
         for (int i = 0; i < 3; ++i) EXPECT_FALSE(Style(b, i)->Value());
       }},
      {"one tolerance",
       [](Data_Cote& d) {
         // Mode 1 uses the first tolerance only. The second string is stored too, yet its field
         // must stay empty and disabled, so a leftover text is not shown as if it counted.
         d.Cote_Tolerance = 1;
         d.Cote_Tolerance_String1 = "+0.1";
         d.Cote_Tolerance_String2 = "-0.1";
       },
       [](QDialog& b) {
         EXPECT_TRUE(Check(b, "CheckBox2")->isChecked());
         EXPECT_EQ(Field(b, "EditField5")->text(), "+0.1");
         EXPECT_TRUE(Field(b, "EditField5")->isEnabled());
         EXPECT_FALSE(Check(b, "CheckBox3")->isChecked());
         EXPECT_TRUE(Check(b, "CheckBox3")->isEnabled());
         EXPECT_EQ(Field(b, "EditField6")->text(), "");
         EXPECT_FALSE(Field(b, "EditField6")->isEnabled());
       }},
      // Rows past a popup's end choose its nearest row.
      {"stored rows out of range",
       [](Data_Cote& d) {
         d.Cote_Nb_virgule = 12;
         d.Cote_Text_Pos = -3;
         d.Angle_Unite = 9;
         d.Angle_Nb_virgule = 40;
       },
       [](QDialog& b) {
         // 12 lies past the last row, 6, and -3 lies before row 0.
         EXPECT_EQ(Popup(b, "PopupMenu2")->currentIndex(), 6);
         EXPECT_EQ(Popup(b, "PopupPositionText")->currentIndex(), 0);
         EXPECT_EQ(Popup(b, "PopupUnitAngle")->currentText(), "grades");
         // Grades offer no degree rows, so the accuracy fell back to 4.
         EXPECT_EQ(Popup(b, "PopupAccurAngle")->count(), 7);
         EXPECT_EQ(Popup(b, "PopupAccurAngle")->currentIndex(), 4);
       }},
      {"degrees",
       [](Data_Cote& d) {
         // Degrees add two rows to the seven the other units have, and 8 is the last of those
         // nine, reading degrees, minutes and seconds.
         d.Angle_Unite = 2;
         d.Angle_Nb_virgule = 8;
       },
       [](QDialog& b) {
         EXPECT_EQ(Popup(b, "PopupAccurAngle")->count(), 9);
         EXPECT_EQ(Popup(b, "PopupAccurAngle")->currentText(), "0° 0' 0\"");
       }},
      {"radians", [](Data_Cote& d) { d.Angle_Unite = 1; },
       [](QDialog& b) { EXPECT_EQ(Popup(b, "PopupAccurAngle")->count(), 7); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The drawing's style is reset for each case, so a case states only the fields it is about and
    // nothing carries over from the one before.
    front->file.w_Data_Cote->Affecte(Data_Cote());
    c.set(*front->file.w_Data_Cote);
    Look(c.check);
  }
}

TEST_F(PrefCotesTest, TheWindowArrangesItselfForTheTool) {
  for (double coef : {1.0, 1.5}) {
    SCOPED_TRACE(coef);
    Module1::coef_DimUI = coef;
    // At 1.5 this is 702. Window sizes are expected cut to whole pixels, button positions rounded;
    // the two differ when the product ends in a half.
    const int full = static_cast<int>(468 * coef);
    Tool(Tool::DimensionSingle);
    Look([&](QDialog& box) {
      EXPECT_EQ(box.height(), full);
      // OK stands where Cancel was laid out.
      EXPECT_EQ(Button(box, "PushButton1")->x(), static_cast<int>(std::lround(163 * coef)));
      EXPECT_EQ(Button(box, "PushButton2")->x(), static_cast<int>(std::lround(47 * coef)));
      EXPECT_TRUE(Shown(box, "Canvas1"));
      EXPECT_FALSE(Shown(box, "PopupUnitAngle"));
      // Parked beyond the window, the angle popups do not widen it.
      EXPECT_EQ(box.width(), static_cast<int>(280 * coef));
    });
    Tool(Tool::DimensionAngular);
    Look([&](QDialog& box) {
      // The angle popups come in from beyond the edge to the column at 138, 207 at a coefficient
      // of 1.5, while the unit and decimals popups of the lengths are hidden.
      EXPECT_EQ(Popup(box, "PopupUnitAngle")->x(), static_cast<int>(138 * coef));
      EXPECT_EQ(Popup(box, "PopupAccurAngle")->x(), static_cast<int>(138 * coef));
      EXPECT_TRUE(Shown(box, "PopupUnitAngle"));
      EXPECT_FALSE(Shown(box, "PopupMenu1"));
      EXPECT_FALSE(Shown(box, "PopupMenu2"));
      EXPECT_FALSE(Shown(box, "GroupBox2"));
      EXPECT_FALSE(Shown(box, "CheckBox4"));
      EXPECT_FALSE(Popup(box, "PopupPositionText")->isEnabled());
      EXPECT_EQ(Button(box, "PushButton1")->y(), static_cast<int>(380 * coef));
      // 415 * 1.5 is 622.5 and the window's height is cut to 622, not rounded up.
      EXPECT_EQ(box.height(), static_cast<int>(415 * coef));
    });
    Tool(Tool::Measure);
    Look([&](QDialog& box) {
      for (const char* n : {"EditField1", "EditField2", "EditField3", "RadioButton1",
                            "RadioButton2", "Label14", "Canvas1"})
        EXPECT_FALSE(Shown(box, n)) << n;
      EXPECT_TRUE(Shown(box, "Label1"));
      EXPECT_TRUE(Shown(box, "Label6"));
      // 30 points up and shorter, whatever the coefficient.
      EXPECT_EQ(box.height(), full - 30);
      // The laid-out position is scaled and rounded first and the 30 comes off afterwards. At 1.5
      // that is 652.5, then 653, then 623; scaling the 30 as well would give 608.
      EXPECT_EQ(Button(box, "PushButton1")->y(), static_cast<int>(std::lround(435 * coef)) - 30);
      EXPECT_EQ(Get<QWidget>(box, "CheckBox6")->y(),
                static_cast<int>(std::lround(345 * coef)) - 30);
    });
  }
}

TEST_F(PrefCotesTest, RadiusAndDiameterShowTheirPrefixLengthAndSide) {
  struct Case {
    Tool::Id tool;
    const char* prefix;
  } cases[] = {{Tool::DimensionRadius, "R = "}, {Tool::DimensionDiameter, "D = "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix);
    Tool(c.tool);
    Look([&](QDialog& box) {
      // For these two tools the second field holds the prefix text instead of a length, so it is
      // enabled whatever Cote_L2Fixed says.
      EXPECT_EQ(Field(box, "EditField2")->text(), c.prefix);
      EXPECT_TRUE(Field(box, "EditField2")->isEnabled());
      EXPECT_EQ(Field(box, "EditField2")->x(), 125);
      EXPECT_EQ(Get<QLabel>(box, "Label3")->text(), "XXXX");
      EXPECT_EQ(Get<QLabel>(box, "Label1")->text(), "L =");
      // The first field shows Cote_L4 here, 20 in a fresh style. Cote_L1 would have shown 5.
      EXPECT_EQ(Field(box, "EditField1")->text(), "20");
      // RadioButton4 stands for Cote_Flag_RD_G being false, the fresh state; choosing RadioButton3
      // makes it true at OK.
      EXPECT_TRUE(Check(box, "RadioButton4")->isChecked());
      EXPECT_FALSE(Check(box, "RadioButton3")->isChecked());
      for (const char* n : {"Label13", "RadioButton3", "RadioButton4"}) EXPECT_TRUE(Shown(box, n));
      for (const char* n : {"RadioButton1", "EditField3", "Label5", "Canvas1"})
        EXPECT_FALSE(Shown(box, n)) << n;
      // 30 less than the full height of 468.
      EXPECT_EQ(box.height(), 438);
      // The diameter's sign is offered beside its prefix.
      EXPECT_EQ(Shown(box, "DiameterSign"), c.tool == Tool::DimensionDiameter);
    });
  }
  // Pressed, it is the prefix OK keeps: the value then reads "Ø42".
  Tool(Tool::DimensionDiameter);
  Run([&](QDialog& box) {
    Button(box, "DiameterSign")->click();
    // The button replaces the whole prefix, "D = " included, rather than adding the sign to it.
    EXPECT_EQ(Field(box, "EditField2")->text(), QString::fromUtf8("\u00D8"));
    Button(box, "PushButton1")->click();
  });
  EXPECT_EQ(front->file.w_Data_Cote->Cote_AdText_D, QString::fromUtf8("\u00D8"));
}

TEST_F(PrefCotesTest, OkReadsTheFieldsByTheirRules) {
  struct Case {
    const char* typed;
    std::int64_t length;
    double thickness;
  } cases[] = {{"-12.9", 12, 12.9}, {"word", 0, 0},
               {"", 0, 0},          {"inf", 0, 0},
               {"-0.5", 0, 0.5},    {"1e30", std::numeric_limits<std::int64_t>::max(), 1e30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Run([&](QDialog& box) {
      // The same text goes into a whole-number field and a real-number one, so each row shows both
      // readings. "-12.9" loses its sign in both and is then cut to 12 as a length but kept as
      // 12.9 as a thickness.
      Field(box, "EditField1")->setText(c.typed);
      Field(box, "EditField4")->setText(c.typed);
      Button(box, "PushButton1")->click();
    });
    // 1e30 does not fit a 64-bit integer, so the length stops at the largest one. Words, an empty
    // field and "inf" all read as 0.
    EXPECT_EQ(Module1::g_Data_Cote->Cote_L1, c.length);
    EXPECT_DOUBLE_EQ(Module1::g_Data_Cote->Cote_LineSize, c.thickness);
    EXPECT_EQ(front->file.w_Data_Cote->Cote_L1, c.length);
  }
}

TEST_F(PrefCotesTest, OkWritesEveryControlIntoBothStyles) {
  // A second drawing that is open but not in front. Its 99 would change if OK wrote to every
  // drawing instead of the active one.
  Ref<WDessin> other = WDessin::Make();
  other->file.w_Data_Cote->Cote_L2 = 99;
  Run([](QDialog& box) {
    Field(box, "EditField2")->setText("8");
    Field(box, "EditField3")->setText("3");
    Check(box, "RadioButton2")->click();
    Check(box, "CheckBox1")->click();
    // Row 3 is the unit whose stored factor is 1000; the style keeps the factor and not the row
    // number.
    Popup(box, "PopupMenu1")->setCurrentIndex(3);
    Popup(box, "PopupMenu2")->setCurrentIndex(2);
    Popup(box, "PopupMenu3")->setCurrentIndex(0);
    Popup(box, "PopupPositionText")->setCurrentIndex(2);
    // The fresh style has all three off, so one action each turns them on, and the three together
    // are stored as 9.
    for (int i = 0; i < 3; ++i) Style(box, i)->Action();
    Check(box, "CheckBox2")->click();
    Field(box, "EditField5")->setText("±0.2");
    Check(box, "CheckBox6")->click();
    Button(box, "PushButton1")->click();
  });
  for (const Data_Cote* d : {Module1::g_Data_Cote.get(), front->file.w_Data_Cote.get()}) {
    EXPECT_EQ(d->Cote_L2, 8);
    EXPECT_EQ(d->Cote_L3, 3);
    EXPECT_FALSE(d->Cote_L2Fixed);
    EXPECT_TRUE(d->Cote_AfficheU);
    // The same check box serves both flags, and the tool decides which one OK writes. With a
    // linear tool the angles' flag must not move.
    EXPECT_TRUE(d->Angle_AfficheU);  // left as it was
    EXPECT_EQ(d->Cote_Unite, 1000);
    EXPECT_EQ(d->Cote_Nb_virgule, 2);
    EXPECT_EQ(d->Cote_TextFont, "Arial");
    EXPECT_EQ(d->Cote_Text_Pos, 2);
    EXPECT_EQ(d->Cote_Option1, 9);
    // The first tolerance box only: mode 1.
    EXPECT_EQ(d->Cote_Tolerance, 1);
    EXPECT_EQ(d->Cote_Tolerance_String1, "±0.2");
    EXPECT_TRUE(d->Cote_Flag_nozero);
    // "8" was typed into the field that holds the prefix under the radius tool. Here it is a
    // length, so the prefix keeps its fresh text.
    EXPECT_EQ(d->Cote_AdText_R, "R = ");
  }
  // Another drawing keeps its own style.
  EXPECT_EQ(other->file.w_Data_Cote->Cote_L2, 99);
}

TEST_F(PrefCotesTest, TheToolDecidesWhatSomeControlsMeanAtOk) {
  struct Case {
    Tool::Id tool;
    std::function<void(const Data_Cote&)> check;
  };
  const std::vector<Case> cases = {
      {Tool::DimensionRadius,
       [](const Data_Cote& d) {
         EXPECT_EQ(d.Cote_AdText_R, "Rad ");
         EXPECT_EQ(d.Cote_AdText_D, "D = ");
         // The 44 typed into the first field lands in Cote_L4. Cote_L1 and Cote_L2 keep their
         // fresh 5 and 15, although both of their fields were typed over.
         EXPECT_EQ(d.Cote_L4, 44);
         EXPECT_TRUE(d.Cote_Flag_RD_G);
         EXPECT_EQ(d.Cote_L1, 5);
         EXPECT_EQ(d.Cote_L2, 15);
       }},
      {Tool::DimensionDiameter,
       [](const Data_Cote& d) {
         // Only the prefix of the current tool is written; the radius one stays "R = ".
         EXPECT_EQ(d.Cote_AdText_D, "Rad ");
         EXPECT_EQ(d.Cote_AdText_R, "R = ");
         EXPECT_EQ(d.Cote_L4, 44);
       }},
      {Tool::DimensionAngular,
       [](const Data_Cote& d) {
         EXPECT_FALSE(d.Angle_AfficheU);
         EXPECT_FALSE(d.Cote_AfficheU);
         // The angular tool keeps the ordinary meaning of the first field, so 44 goes to Cote_L1.
         EXPECT_EQ(d.Cote_L1, 44);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Tool::Number(c.tool));
    // OK in the previous case wrote both styles, so both are reset before the next tool is tried.
    Module1::g_Data_Cote->Affecte(Data_Cote());
    front->file.w_Data_Cote->Affecte(Data_Cote());
    Tool(c.tool);
    Run([&](QDialog& box) {
      Field(box, "EditField1")->setText("44");
      if (c.tool == Tool::DimensionAngular) {
        Check(box, "CheckBox1")->click();  // on for angles by default: now off
      } else {
        Field(box, "EditField2")->setText("Rad ");
        Check(box, "RadioButton3")->click();
      }
      Button(box, "PushButton1")->click();
    });
    c.check(*Module1::g_Data_Cote);
  }
}

TEST_F(PrefCotesTest, WithNoDrawingOpenOkChangesOnlyTheDefault) {
  Module1::Activ_FDessin = nullptr;
  Run([](QDialog& box) {
    Field(box, "EditField1")->setText("21");
    Button(box, "PushButton1")->click();
  });
  EXPECT_EQ(Module1::g_Data_Cote->Cote_L1, 21);
  // The fixture still holds the drawing although it is no longer the active one, so its untouched
  // 5 can be read.
  EXPECT_EQ(front->file.w_Data_Cote->Cote_L1, 5);
}

TEST_F(PrefCotesTest, AUnitWithNoRowIsKeptUntilTheUserPicksOne) {
  front->file.w_Data_Cote->Cote_Unite = 0.5;
  // OK is pressed with the popup untouched, while it displays kilometers. Writing the displayed
  // row would turn 0.5 into 0.001.
  Run([](QDialog& box) { Button(box, "PushButton1")->click(); });
  EXPECT_EQ(Module1::g_Data_Cote->Cote_Unite, 0.5);
  Run([](QDialog& box) {
    // Row 0 is already current, and choosing it again would be no change. Going by way of row 1
    // makes the return to row 0 count as the user's pick.
    Popup(box, "PopupMenu1")->setCurrentIndex(1);
    Popup(box, "PopupMenu1")->setCurrentIndex(0);
    Button(box, "PushButton1")->click();
  });
  EXPECT_EQ(Module1::g_Data_Cote->Cote_Unite, 0.001);
}

TEST_F(PrefCotesTest, AnyEndingButOkWritesNothing) {
  const std::vector<std::pair<const char*, std::function<void(QDialog&)>>> endings = {
      {"Cancel", [](QDialog& b) { Button(b, "PushButton2")->click(); }},
      {"Escape",
       [](QDialog& b) {
         b.show();
         // The key goes to a field inside the dialog, as it would with a user typing there, and
         // has to reach the dialog from it.
         QTest::keyClick(Field(b, "EditField1"), Qt::Key_Escape);
       }},
      {"closed by the window manager", [](QDialog& b) { b.close(); }},
      {"left unanswered", [](QDialog&) {}},
  };
  // The size prompt is confirmed, not cancelled, so that a new size is waiting in the dialog when
  // it ends without OK.
  sizeHand = [](QDialog& box) { AnswerSize(box, "30", true); };
  // The fourth entry of either picker's menu is chosen. value() gives null past the end of the
  // list, where indexing would be an error.
  PopupMenu::Chooser = [](QMenu& menu, const QPoint&) { return menu.actions().value(3); };
  // SetUp emptied the default's pattern only, so the drawing's own is noted here and compared as
  // it is.
  const std::vector<double> frontDashes = front->file.w_Data_Cote->mPointille->valeurs.vec();
  for (const auto& ending : endings) {
    const auto& [name, end] = ending;
    SCOPED_TRACE(name);
    // The lambda names the pair: clang 14 cannot capture a structured binding.
    Run([&](QDialog& box) {
      // The window is shown before the simulated clicks on the two pictures, so they arrive at
      // visible widgets with their final geometry.
      box.show();
      for (const char* f : {"EditField1", "EditField2", "EditField3", "EditField4"})
        Field(box, f)->setText("77");
      for (const char* c :
           {"RadioButton2", "CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox6"})
        Check(box, c)->click();
      Field(box, "EditField5")->setText("x");
      for (const char* p : {"PopupMenu1", "PopupMenu2", "PopupMenu3", "PopupPositionText"})
        Popup(box, p)->setCurrentIndex(2);
      Popup(box, "PopupMenu4")->setCurrentIndex(8);
      for (int i = 0; i < 3; ++i) Style(box, i)->Action();
      QTest::mouseClick(Get<QWidget>(box, "CArrows"), Qt::LeftButton);
      QTest::mouseClick(Get<QWidget>(box, "Canvas1"), Qt::LeftButton);
      ending.second(box);
    });
    // Both styles were fresh when the dialog opened, so a fresh one is the expected result after
    // each ending. The endings run one after another on the same styles, and a value written by
    // one would also fail the next.
    const Data_Cote fresh;
    for (const Data_Cote* d : {Module1::g_Data_Cote.get(), front->file.w_Data_Cote.get()}) {
      EXPECT_EQ(d->Cote_L1, fresh.Cote_L1);
      EXPECT_EQ(d->Cote_LineSize, fresh.Cote_LineSize);
      EXPECT_EQ(d->Cote_TextSize, fresh.Cote_TextSize);
      EXPECT_EQ(d->Cote_Unite, fresh.Cote_Unite);
      EXPECT_EQ(d->Cote_Option1, 0);
      EXPECT_EQ(d->Cote_Tolerance, 0);
      EXPECT_EQ(d->Cote_Fleche->Type, fresh.Cote_Fleche->Type);
    }
    EXPECT_EQ(Module1::g_Data_Cote->mPointille->valeurs.Count(), 0);
    EXPECT_EQ(front->file.w_Data_Cote->mPointille->valeurs.vec(), frontDashes);
  }
}

// The style's own size chosen by the display reaches no handler; the user's
// choice of "Other..." asks for a size prefilled with the stored one.
TEST_F(PrefCotesTest, TheTextSizePopupAndItsOtherPrompt) {
  front->file.w_Data_Cote->Cote_TextSize = 11;
  int asked = 0;
  QString prefilled;
  // Captured by reference, so the answer to the next prompt can be changed while the dialog is
  // open.
  QString typed = "14.7";
  sizeHand = [&](QDialog& box) {
    ++asked;
    prefilled = Field(box, "EditField1")->text();
    AnswerSize(box, typed, true);
  };
  Run([&](QDialog& box) {
    // The dialog has just put row 8 in place for the stored 11, and that alone must not open the
    // prompt.
    EXPECT_EQ(asked, 0);
    QComboBox* size = Popup(box, "PopupMenu4");
    size->setCurrentIndex(2);  // 12
    EXPECT_EQ(size->itemText(8), "Other...");
    // The user's choice: the change, then the toolkit's news of the choice.
    size->setCurrentIndex(8);
    emit size->activated(8);
    // One choice by the user brings both a change of row and the activated signal. The two
    // together may ask only once.
    EXPECT_EQ(asked, 1);
    // Still 11, although row 2 with 12 was chosen in between: the prompt starts from the style's
    // size and not from the popup's.
    EXPECT_EQ(prefilled, "11");
    // The typed 14.7 is cut to a whole 14.
    EXPECT_EQ(size->itemText(8), "Other... 14");
    EXPECT_EQ(size->currentIndex(), 8);
    EXPECT_EQ(asked, 1);
    // The custom row chosen again asks again.
    typed = "16";
    // The row does not change this time, so activated is the only signal. Without listening to it,
    // a custom size could not be altered by choosing "Other..." again.
    emit size->activated(8);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(size->itemText(8), "Other... 16");
    Button(box, "PushButton1")->click();
  });
  EXPECT_EQ(Module1::g_Data_Cote->Cote_TextSize, 16);
  // A cancelled prompt keeps the size and the rows.
  sizeHand = [](QDialog& box) { AnswerSize(box, "99", false); };
  Run([&](QDialog& box) {
    // OK stored 16, which has no fixed row, so the new dialog opens on row 8 again.
    EXPECT_EQ(Popup(box, "PopupMenu4")->currentText(), "Other... 16");
    Popup(box, "PopupMenu4")->setCurrentIndex(3);
    EXPECT_EQ(Popup(box, "PopupMenu4")->itemText(8), "Other...");
    Popup(box, "PopupMenu4")->setCurrentIndex(8);
    EXPECT_EQ(Popup(box, "PopupMenu4")->itemText(8), "Other...");
    // After the cancel the popup still stands on row 8 with its bare label, so OK cannot take the
    // size from the label. It must use the last size accepted.
    EXPECT_EQ(Popup(box, "PopupMenu4")->currentIndex(), 8);
    Button(box, "PushButton1")->click();
  });
  // Row 3 chose 14; the cancelled prompt kept it.
  EXPECT_EQ(Module1::g_Data_Cote->Cote_TextSize, 14);
}

TEST_F(PrefCotesTest, ThePickersCopyTheChosenHeadAndPattern) {
  Module1::Tab_Fleche[2] = Ref<TArrow>::make();
  // Type 3 and length 9 differ from the drawing's head, whose length is set to 6 below, so a
  // copied head can be recognised.
  Module1::Tab_Fleche[2]->Affecte(3, 9, 0.5);
  // The table is shared with the rest of the program, so its entry is put back at the end of the
  // test.
  const Ref<TPointille> savedPattern = Module1::Tab_Pointille[1];
  Module1::Tab_Pointille[1] = Ref<TPointille>::make();
  Module1::Tab_Pointille[1]->valeurs.vec() = {4, 2, 0, 3, 6, 1};
  int row = 0;
  // One chooser serves both pickers; row is captured by reference and set just before each click.
  PopupMenu::Chooser = [&](QMenu& menu, const QPoint&) { return menu.actions().value(row); };
  front->file.w_Data_Cote->Cote_Fleche->Longueur1 = 6;
  Run([&](QDialog& box) {
    box.show();
    // Row 0 of either menu means none, so entry n of a table stands at row n + 1.
    row = 3;  // Tab_Fleche[2]
    QTest::mouseClick(Get<QWidget>(box, "CArrows"), Qt::LeftButton);
    row = 2;  // Tab_Pointille[1]
    QTest::mouseClick(Get<QWidget>(box, "Canvas1"), Qt::LeftButton);
    Button(box, "PushButton1")->click();
  });
  EXPECT_EQ(Module1::g_Data_Cote->Cote_Fleche->Type, 3);
  // The pattern was {4, 2, 0, 3, 6, 1}. Its middle pair has a dash of 0 and is left out, which
  // leaves 4, 2 and 6, 1.
  EXPECT_EQ(Module1::g_Data_Cote->mPointille->valeurs.vec(), (std::vector<double>{4, 2, 6, 1}));
  // The first rows: no head (the lengths stay), continuous.
  Run([&](QDialog& box) {
    box.show();
    row = 0;
    QTest::mouseClick(Get<QWidget>(box, "CArrows"), Qt::LeftButton);
    QTest::mouseClick(Get<QWidget>(box, "Canvas1"), Qt::LeftButton);
    Button(box, "PushButton1")->click();
  });
  EXPECT_EQ(Module1::g_Data_Cote->Cote_Fleche->Type, 0);
  // The 9 came from the head picked in the first run. Choosing no head clears the type alone.
  EXPECT_EQ(Module1::g_Data_Cote->Cote_Fleche->Longueur1, 9);
  EXPECT_EQ(Module1::g_Data_Cote->mPointille->valeurs.Count(), 0);
  Module1::Tab_Pointille[1] = savedPattern;
}

// The dash preview, as lines recorded on the surface.
std::vector<std::pair<double, double>> DashLines(const std::vector<double>& values, double w) {
  // Only the x of each line's two ends is kept, values 0 and 2; the frame and other operations are
  // skipped because they are not DrawLine.
  TPointille p;
  p.valeurs.vec() = values;
  RecordingGraphics g;
  DialogPrefCotes::PaintDashes(g, p, w, 20);
  std::vector<std::pair<double, double>> out;
  for (const Graphics::Op& op : g.ops)
    if (op.kind == "DrawLine") out.push_back({op.values[0], op.values[2]});
  return out;
}

TEST_F(PrefCotesTest, TheDashPreviewEndsForEveryPattern) {
  const auto dashes = DashLines({3, 2}, 120);
  ASSERT_GE(dashes.size(), 4u);
  using P = std::pair<double, double>;
  // The line runs from 7 to 7 short of the width. With 3 on and 2 off, a dash starts every 5: 7 to
  // 10, 12 to 15, 17 to 20.
  EXPECT_EQ(dashes[0], P(7, 10));
  EXPECT_EQ(dashes[1], P(12, 15));
  EXPECT_EQ(dashes[2], P(17, 20));
  // The last dash starts at 112 and would end at 115; it is cut at 113, where the line ends.
  EXPECT_EQ(dashes.back().second, 113);
  // Patterns that cannot be walked are drawn continuous, and end.
  for (const std::vector<double>& v :
       std::vector<std::vector<double>>{{0.4, 0.4},
                                        {3},
                                        {3, 2, 5},
                                        {-3, 2},
                                        {0, 0},
                                        {std::numeric_limits<double>::infinity(), 1}}) {
    SCOPED_TRACE(v.size());
    // Steps that are too small, an odd count, a negative, zeros and an infinity all give the same
    // single line from 7 to 113.
    EXPECT_EQ(DashLines(v, 120), std::vector<P>{P(7, 113)});
  }
  // The menu pictures end too.
  CheckedArray<double> tiny;
  tiny.vec() = {0.4, 0.4};
  EXPECT_FALSE(DialogPrefCotes::DashIcon(tiny).isNull());
  // The same values pass at 4 and fail at 2, so whether a pattern can be walked depends on the
  // second argument as well as on the pattern.
  EXPECT_TRUE(DialogPrefCotes::Walkable(tiny, 4));
  EXPECT_FALSE(DialogPrefCotes::Walkable(tiny, 2));
}

TEST_F(PrefCotesTest, TheSketchFollowsTheTool) {
  struct Case {
    Tool::Id tool;
    std::vector<QString> kinds;
  } cases[] = {
      {Tool::DimensionSingle, {"DrawRectangle", "DrawLine", "DrawLine", "DrawLine"}},
      {Tool::DimensionRadius, {"DrawOval", "DrawLine", "DrawLine", "DrawLine", "DrawLine"}},
      {Tool::DimensionDiameter,
       {"DrawOval", "DrawLine", "DrawLine", "DrawLine", "DrawLine", "DrawLine"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Tool::Number(c.tool));
    for (double coef : {1.0, 1.5}) {
      RecordingGraphics g;
      DialogPrefCotes::PaintSketch(g, c.tool, coef);
      std::vector<QString> kinds;
      for (const Graphics::Op& op : g.ops) kinds.push_back(op.kind);
      // The order is part of the check, as the lines below find the shape and the strokes by their
      // index.
      EXPECT_EQ(kinds, c.kinds);
      ASSERT_FALSE(g.ops.empty());
      // The measured rectangle, or the circle's box.
      const double x = c.tool == Tool::DimensionSingle ? 18 : 20;
      // The shape is drawn first, so operation 0 is the one whose left edge scales: 18 becomes 27
      // at 1.5, and 20 becomes 30.
      EXPECT_DOUBLE_EQ(g.ops[0].values[0], x * coef);
    }
  }
  RecordingGraphics g;
  DialogPrefCotes::PaintSketch(g, Tool::DimensionDiameter, 1);
  // The diameter's stroke is a true diagonal, 56 across and 56 up. The next line is a short
  // vertical one, 8 long, at its lower left end.
  EXPECT_EQ(g.ops[1].values, (std::vector<double>{32, 117, 88, 61}));
  EXPECT_EQ(g.ops[2].values, (std::vector<double>{32, 112.5, 32, 120.5}));
}

}  // namespace

namespace {

// The pictures in each appearance: the ink is white in dark appearance and
// black in light, the dash preview's frame grey in both.
TEST_F(PrefCotesTest, ThePicturesTakeTheAppearancesInk) {
  // The flag is global and not among the values the fixture saves, so the test restores it itself.
  const bool saved = Module1::g_IsDarkMode;
  for (bool dark : {false, true}) {
    SCOPED_TRACE(dark);
    Module1::g_IsDarkMode = dark;
    const QColor ink = dark ? Module1::white : Module1::black;
    QImage sketch(164, 138, QImage::Format_ARGB32);
    // On a transparent image, alpha 0 at a pixel proves that nothing was painted there.
    sketch.fill(Qt::transparent);
    {
      // The inner block ends the painter before any pixel of the image is read.
      QPainter p(&sketch);
      Graphics g(&p, 164, 138);
      DialogPrefCotes::PaintSketch(g, Tool::DimensionSingle, 1);
    }
    // A witness line, away from where the lines meet.
    EXPECT_EQ(sketch.pixelColor(18, 40).rgb(), ink.rgb());
    EXPECT_EQ(sketch.pixelColor(80, 60).alpha(), 0);

    QImage dashes(120, 20, QImage::Format_ARGB32);
    dashes.fill(Qt::transparent);
    TPointille p;
    p.valeurs.vec() = {3, 2};
    {
      QPainter painter(&dashes);
      Graphics g(&painter, 120, 20);
      DialogPrefCotes::PaintDashes(g, p, 120, 20);
    }
    // With 3 on and 2 off from x = 7, the first dash covers 8 and the gap from 10 to 12 covers 11.
    // The line runs at half the height of 20.
    EXPECT_EQ(dashes.pixelColor(8, 10).rgb(), ink.rgb());
    EXPECT_EQ(dashes.pixelColor(11, 10).alpha(), 0);  // the first gap
    EXPECT_EQ(dashes.pixelColor(60, 0).rgb(), Module1::grey.rgb());
  }
  Module1::g_IsDarkMode = saved;
}

}  // namespace

namespace {

// The dash preview clears to the window's background, not to white, so it
// stays a line in a frame in dark appearance.
TEST_F(PrefCotesTest, TheDashPreviewShowsTheWindowsBackground) {
  const bool saved = Module1::g_IsDarkMode;
  Module1::g_IsDarkMode = true;
  // A colour that is neither black nor white, so a background cleared to a fixed colour cannot
  // pass for the window's.
  const QColor dark(40, 40, 40);
  Run([&](QDialog& box) {
    QPalette p = box.palette();
    p.setColor(QPalette::Window, dark);
    box.setPalette(p);
    box.show();
    QWidget* canvas = Get<QWidget>(box, "Canvas1");
    const QImage shot = box.grab().toImage();
    // Inside the frame, but left of x = 7 where the line starts and well above it, so only
    // background is expected here.
    const QPoint at = canvas->mapTo(&box, QPoint(3, 3));
    EXPECT_EQ(shot.pixelColor(at).rgb(), dark.rgb());
    const QPoint line = canvas->mapTo(&box, QPoint(60, canvas->height() / 2));
    // The white line, smoothed over the pixel rows it straddles.
    EXPECT_GT(shot.pixelColor(line).lightness(), 120);
    Button(box, "PushButton2")->click();
  });
  Module1::g_IsDarkMode = saved;
}

}  // namespace
