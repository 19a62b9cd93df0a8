#include "document/DialogHachure.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <cmath>
#include <functional>

#include "core/Data_Prefs.h"
#include "core/FactoryDefaults.h"
#include "core/Module1.h"
#include "core/THachure.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "support/ScriptedServices.h"

namespace {

constexpr double Pi = 3.141592653589793;

class HatchDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Module1::Reset_Globals();
    Module1::Init_Globals();
    FactoryDefaults::Init_Hatches();
    Module1::g_Data_Prefs->unite_Angle = 2;
    Module1::Epaisseur_Hachure = 1;
    Module1::fl_EditHT = false;
  }
  void TearDown() override { Module1::Reset_Globals(); }

  // Opens the dialog in the mode given, the user's hand acting on its
  // window; the dialog as it ended.
  DialogHachure Run(bool edit, const std::function<void(QDialog&)>& hand) {
    Module1::fl_EditHT = edit;
    ui->onModal = hand;
    DialogHachure d;
    d.ShowModal();
    ui->onModal = nullptr;
    return d;
  }

  static QLineEdit* Field(QDialog& box, const char* name) {
    return box.findChild<QLineEdit*>(name);
  }
  static QWidget* Swatch(QDialog& box, int i) {
    for (QWidget* w : box.findChildren<QWidget*>("CTab_H"))
      if (w->property("index").toInt() == i) return w;
    return nullptr;
  }
  // As the window system delivers it: a press, then the second press as
  // the double click.
  static void DoubleClick(QDialog& box, int i) {
    QTest::mouseClick(Swatch(box, i), Qt::LeftButton);
    QTest::mouseDClick(Swatch(box, i), Qt::LeftButton);
  }
  static void Press(QDialog& box, const char* button) {
    box.findChild<QPushButton*>(button)->click();
  }

  ScopedServices ui;
};

// Typed angles are read in the drawing's unit, turned into radians and
// folded into -pi/2..pi/2; the spacings are scaled on OK.
TEST_F(HatchDialogTest, OkTakesTheTypedValuesInRadiansAndScaled) {
  const DialogHachure d = Run(false, [](QDialog& box) {
    Field(box, "EditField1")->setText("120");
    Field(box, "TextField1")->setText("90");
    Field(box, "EditField2")->setText("5");
    Field(box, "EditField3")->setText("2");
    Field(box, "TextField2")->setText("7");
    Field(box, "TextField3")->setText("0");
    Field(box, "EditField4")->setText("0.5");
    Field(box, "TextField4")->setText("2");
    Press(box, "PushButton1");
  });
  ASSERT_TRUE(d.IsOK);
  EXPECT_NEAR(d.Angle1, -1.0471975511965976, 1e-15);
  EXPECT_EQ(d.Angle2, Pi / 2);
  EXPECT_EQ(d.Space1, 10);
  EXPECT_EQ(d.Space2, 4);
  EXPECT_EQ(d.Space3, 14);
  EXPECT_EQ(d.Space4, 0);
  EXPECT_EQ(Module1::Epaisseur_Hachure, 0.5);
  EXPECT_EQ(ui->modals, QStringList{"Hatches..."});
}

TEST_F(HatchDialogTest, AScaleOfNoPositiveNumberCountsAsOne) {
  for (const char* scale : {"0", "-3", "abc", ""}) {
    const DialogHachure d = Run(false, [scale](QDialog& box) {
      Field(box, "EditField2")->setText("10");
      Field(box, "TextField4")->setText(scale);
      Press(box, "PushButton1");
    });
    ASSERT_TRUE(d.IsOK) << scale;
    EXPECT_EQ(d.Space1, 10) << scale;
  }
}

// The press that starts a double click has already loaded the swatch; the
// scale is not applied.
TEST_F(HatchDialogTest, ADoubleClickTakesTheSwatchsSpacingsUnscaled) {
  const DialogHachure d = Run(false, [](QDialog& box) {
    Field(box, "TextField4")->setText("2");
    DoubleClick(box, 10);
  });
  ASSERT_TRUE(d.IsOK);
  EXPECT_EQ(d.Selected, 10);
  EXPECT_EQ(d.Angle1, 0);
  EXPECT_EQ(d.Angle2, Pi / 2);
  EXPECT_EQ(d.Space1, 15);
  EXPECT_EQ(d.Space2, 2);
  EXPECT_EQ(d.Space3, 30);
  EXPECT_EQ(d.Space4, 2);
}

// Cancel, Escape and any other close answer no; the width typed (which the
// preview paints with) does not reach the application.
TEST_F(HatchDialogTest, EveryOtherEndingIsACancelThatKeepsTheWidth) {
  const std::function<void(QDialog&)> endings[] = {
      [](QDialog& box) { Press(box, "PushButton3"); },
      [](QDialog& box) { QTest::keyClick(&box, Qt::Key_Escape); },
      [](QDialog& box) { box.close(); },
      [](QDialog&) {},
  };
  for (const auto& end : endings) {
    const DialogHachure d = Run(false, [&end](QDialog& box) {
      Field(box, "EditField4")->setText("7");
      end(box);
    });
    EXPECT_FALSE(d.IsOK);
    EXPECT_EQ(Module1::Epaisseur_Hachure, 1);
  }
  EXPECT_EQ(Module1::Tab_Hachure[0]->Angle1, 45);
}

// Edit mode: Apply stores the typed values into the current entry (angles
// back in degrees, folded) and the dialog stays open.
TEST_F(HatchDialogTest, ApplyInEditModeStoresTheEntryAndStaysOpen) {
  bool stillOpen = false;
  const DialogHachure d = Run(true, [&](QDialog& box) {
    EXPECT_EQ(box.findChild<QPushButton*>("PushButton1")->text(), "Apply");
    EXPECT_EQ(box.findChild<QPushButton*>("PushButton3")->text(), "Close");
    EXPECT_TRUE(Field(box, "TextField4")->isHidden());
    EXPECT_TRUE(box.findChild<QLabel*>("Label12")->isHidden());
    QTest::mouseClick(Swatch(box, 3), Qt::LeftButton);
    Field(box, "EditField1")->setText("135");
    Field(box, "EditField2")->setText("12");
    Field(box, "TextField4")->setText("2");  // hidden, and never applied
    Press(box, "PushButton1");
    stillOpen = box.result() == 0 && Field(box, "EditField1")->text() == "135";
    Press(box, "PushButton3");
  });
  EXPECT_TRUE(stillOpen);
  EXPECT_FALSE(d.IsOK);
  const THachure& h = *Module1::Tab_Hachure[3];
  EXPECT_NEAR(h.Angle1, -45, 1e-12);
  EXPECT_EQ(h.Space1, 12);
  EXPECT_EQ(h.Space2, 0);
  EXPECT_NEAR(h.Angle2, -45, 1e-12);  // 135 in the set, shown folded
  EXPECT_EQ(Module1::Tab_Hachure[0]->Angle1, 45);
  // A double click in edit mode only selects.
  const DialogHachure e = Run(true, [](QDialog& box) { DoubleClick(box, 5); });
  EXPECT_FALSE(e.IsOK);
  EXPECT_EQ(e.Selected, 5);
}

// Each unit shows an entry's 45 degrees its own way; a code that names no
// unit is taken as degrees instead of giving undefined angles.
TEST_F(HatchDialogTest, AnglesShowAndReadInTheDrawingsUnit) {
  struct Case {
    double code;
    QString shown;
    QString unit;
  };
  const QString radians = Numbers::ShowLocal(45 * Pi / 180);
  for (const Case& c :
       {Case{1, radians, "radians"}, Case{2, "45.0", "degrees"}, Case{3, "50.0", "grades"},
        Case{0, "45.0", "degrees"}, Case{7.9, "45.0", "degrees"}, Case{NAN, "45.0", "degrees"}}) {
    Module1::g_Data_Prefs->unite_Angle = c.code;
    QString shown, unit;
    const DialogHachure d = Run(false, [&](QDialog& box) {
      shown = Field(box, "EditField1")->text();
      unit = box.findChild<QLabel*>("Label10")->text();
      Press(box, "PushButton1");
    });
    EXPECT_EQ(shown, c.shown) << c.code;
    EXPECT_TRUE(unit.startsWith(c.unit, Qt::CaseInsensitive)) << unit.toStdString();
    EXPECT_NEAR(d.Angle1, Pi / 4, 1e-15) << c.code;
  }
}

// Every use opens on entry 0 with the application's width, whatever was
// chosen the last time.
TEST_F(HatchDialogTest, EveryShowingStartsFromEntryZero) {
  Run(false, [](QDialog& box) {
    QTest::mouseClick(Swatch(box, 9), Qt::LeftButton);
    Press(box, "PushButton1");
  });
  Module1::Epaisseur_Hachure = 2.5;
  QString a, s, width;
  const DialogHachure d = Run(false, [&](QDialog& box) {
    a = Field(box, "EditField1")->text();
    s = Field(box, "EditField2")->text();
    width = Field(box, "EditField4")->text();
  });
  EXPECT_EQ(d.Selected, 0);
  EXPECT_EQ(a, "45.0");
  EXPECT_EQ(s, "10");
  EXPECT_EQ(width, Numbers::ShowLocal(2.5));
}

TEST_F(HatchDialogTest, TheWindowIsLaidOutAsDesigned) {
  Run(false, [](QDialog& box) {
    // 516 wide unless a unit name needs more.
    EXPECT_GE(box.width(), 516);
    EXPECT_LE(box.width(), 530);
    EXPECT_EQ(box.height(), 170);
    for (const char* name : {"Label10", "Label4", "Label6", "Label8"}) {
      const QLabel* unit = box.findChild<QLabel*>(name);
      EXPECT_LE(unit->x() + unit->fontMetrics().horizontalAdvance(unit->text()), box.width())
          << name;
      EXPECT_EQ(unit->x(), 477) << name;
    }
    EXPECT_EQ(box.findChild<QPushButton*>("PushButton1")->geometry(), QRect(395, 136, 70, 20));
    EXPECT_EQ(box.findChild<QPushButton*>("PushButton1")->text(), "OK");
    EXPECT_TRUE(box.findChild<QPushButton*>("PushButton1")->isDefault());
    EXPECT_EQ(box.findChild<QPushButton*>("PushButton3")->geometry(), QRect(312, 136, 70, 20));
    EXPECT_EQ(box.findChild<QPushButton*>("PushButton3")->text(), "Cancel");
    EXPECT_EQ(box.findChild<QWidget*>("Canvas1")->geometry(), QRect(139, 8, 114, 150));
    EXPECT_EQ(box.findChildren<QWidget*>("CTab_H").size(), 20);
    EXPECT_EQ(Swatch(box, 0)->geometry(), QRect(7, 8, 30, 30));
    EXPECT_EQ(Swatch(box, 3)->pos(), QPoint(97, 8));
    EXPECT_EQ(Swatch(box, 4)->pos(), QPoint(7, 38));
    EXPECT_EQ(Swatch(box, 19)->pos(), QPoint(97, 128));
    EXPECT_EQ(Swatch(box, 0)->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(box.findChild<QLabel*>("Label7")->text(), "Lines =");
    EXPECT_FALSE(Field(box, "TextField4")->isHidden());
    EXPECT_EQ(Field(box, "TextField4")->text(), "1");
    EXPECT_TRUE(box.findChild<QCheckBox*>("CheckBox1")->isHidden());
    EXPECT_FALSE(box.windowFlags() & Qt::WindowCloseButtonHint);
  });
}

// Every activation refills the angles and spacings from the current entry,
// discarding what was typed and not applied; width and scale stay.
TEST_F(HatchDialogTest, AReactivationDiscardsWhatWasTypedAndNotApplied) {
  QString angle, space, width, scale;
  const DialogHachure d = Run(false, [&](QDialog& box) {
    QTest::mouseClick(Swatch(box, 4), Qt::LeftButton);
    Field(box, "EditField1")->setText("33");
    Field(box, "EditField2")->setText("99");
    Field(box, "EditField4")->setText("3");
    Field(box, "TextField4")->setText("2");
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&box, &activate);
    angle = Field(box, "EditField1")->text();
    space = Field(box, "EditField2")->text();
    width = Field(box, "EditField4")->text();
    scale = Field(box, "TextField4")->text();
    Press(box, "PushButton1");
  });
  EXPECT_EQ(angle, "0.0");
  EXPECT_EQ(space, "10");
  EXPECT_EQ(width, "3");
  EXPECT_EQ(scale, "2");
  EXPECT_EQ(d.Space1, 20);
}

// At interface scale 2 the whole window doubles, swatches included.
TEST_F(HatchDialogTest, TheLayoutFollowsTheInterfaceScale) {
  Module1::coef_DimUI = 2;
  Run(false, [](QDialog& box) {
    // Twice 516 wide, unless a unit name needs more.
    EXPECT_GE(box.width(), 1032);
    EXPECT_LE(box.width(), 1060);
    EXPECT_EQ(box.height(), 340);
    const QLabel* unit = box.findChild<QLabel*>("Label10");
    EXPECT_LE(unit->x() + unit->fontMetrics().horizontalAdvance(unit->text()), box.width());
    EXPECT_EQ(Swatch(box, 0)->geometry(), QRect(14, 16, 60, 60));
    EXPECT_EQ(box.findChild<QPushButton*>("PushButton1")->pos(), QPoint(790, 272));
  });
}

// Swatches show the stored entry with a width of 1, the current one
// inverted; the preview shows the typed values, and nothing while the
// dialog fills its own fields.
TEST_F(HatchDialogTest, SwatchesShowTheSetAndThePreviewTheTypedValues) {
  DialogHachure d;
  Module1::Epaisseur_Hachure = 3;
  d.Event_Opening();
  d.Event_Activated();
  RecordingGraphics first(nullptr, 30, 30), other(nullptr, 30, 30);
  d.CTab_H_Paint(first, 0);
  d.CTab_H_Paint(other, 1);
  ASSERT_EQ(first.ops.size(), 1u);
  EXPECT_EQ(first.ops[0].kind, "DrawPicture");
  EXPECT_EQ(Module1::Epaisseur_Hachure, 3);

  RecordingGraphics preview(nullptr, 114, 150);
  d.Filling = true;
  d.Canvas1_Paint(preview);
  EXPECT_TRUE(preview.ops.empty());
  d.Filling = false;
  d.EditField4 = "9";
  d.Canvas1_Paint(preview);
  EXPECT_EQ(preview.ops.size(), 1u);
  EXPECT_EQ(Module1::Epaisseur_Hachure, 3);
}

}  // namespace
