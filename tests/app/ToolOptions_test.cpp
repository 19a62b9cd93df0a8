// The regular-polygon, constrained-line and leader-text options in the real
// windows: each asked with a double click on its tool's button, answered by
// the scripted hand; what the next shape drawn with the tool takes of them,
// and that the drawing, its picture and its undo steps stay as they were.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <cmath>
#include <functional>

#include "app/AppFixture.h"
#include "core/Data_Prefs.h"
#include "core/Module1.h"
#include "core/TArrow.h"
#include "core/ToolId.h"
#include "core/Tools_Palette.h"
#include "document/CanvasRenderer.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_String.h"
#include "palettes/ToolsPaletteWindow.h"
#include "platform/PopupMenu.h"
#include "ui/WDessinWindow.h"

namespace {

class ToolOptionsApp : public ToolPaletteAppFixture {
 protected:
  void SetUp() override {
    ToolPaletteAppFixture::SetUp();
    if (HasFatalFailure()) return;
    Module1::fl_AttirExt = Module1::fl_AttirCentre = Module1::fl_AttirGrille = false;
    Module1::fl_AttirInters = Module1::fl_AttirPerp = Module1::fl_AttirTang = false;
  }
  void TearDown() override {
    PopupMenu::Chooser = nullptr;
    ToolPaletteAppFixture::TearDown();
  }

  // The tool's options asked on its palette button, answered by the hand.
  void Options(Tool::Id tool, std::function<void(QDialog&)> hand) {
    services->modals.clear();
    EXPECT_TRUE(AskOptions(tool, std::move(hand)));
    EXPECT_EQ(Module1::mTools_Palette->Tool_Selected, tool);
  }
  // The regular-polygon settings of the drawing.
  struct Polygon {
    std::int64_t sides, mode, type;
    double value;
    bool operator==(const Polygon&) const = default;
  };
  Polygon Settings() const {
    return {doc->file.regularPolygon.regPoly_nbSides, doc->file.regularPolygon.regPoly_modeDrawing,
            doc->file.regularPolygon.regPoly_XType, doc->file.regularPolygon.regPoly_XValue};
  }
  static QLineEdit* Field(QDialog& b, const char* n) { return b.findChild<QLineEdit*>(n); }
  static void Click(QDialog& b, const char* n) { b.findChild<QPushButton*>(n)->click(); }
};

// Millimetres at 1:1: two sides become three with one beep, the fixed
// value measures a side, 10 mm in drawing units; the drawing and its
// picture untouched; the triangle then drawn has that side.
TEST_F(ToolOptionsApp, RegularPolygonOkStoresIntoTheDrawingAndTheNextPolygonFollows) {
  doc->file.w_Data_Prefs->unite = 1000;
  doc->file.w_Data_Prefs->echelle = 1;
  window->canvas()->repaint();
  const CanvasRenderer& picture = window->canvas()->renderer();
  const std::int64_t rebuilds = picture.WPict_Rebuilds;
  const std::int64_t partials = picture.WPict_Partials;
  const long steps = doc->drawing.Array_UndoData.Count();
  const int beeps = services->beeps;
  Options(Tool::RegularPolygon, [](QDialog& box) {
    EXPECT_EQ(Field(box, "EditField1")->text(), "6");
    box.findChild<QRadioButton*>("RadioButton3")->click();
    QTest::mouseClick(box.findChild<QWidget*>("Canvas3"), Qt::LeftButton);
    Field(box, "EditField1")->setText("2");
    Field(box, "XValueText")->setText("10");
    Click(box, "PushButton1");
  });
  EXPECT_EQ(services->modals, QStringList{"Regular polygon"});
  EXPECT_EQ(Settings(), (Polygon{3, 2, 2, 28.346456692913385}));
  EXPECT_EQ(services->beeps, beeps + 1);
  QApplication::processEvents();
  EXPECT_EQ(doc->drawing.Array_UndoData.Count(), steps);
  EXPECT_EQ(picture.WPict_Rebuilds, rebuilds);
  EXPECT_EQ(picture.WPict_Partials, partials);

  Objet_Dessin& o = Drawn(Tool::RegularPolygon, QPoint(200, 200), QPoint(260, 230));
  ASSERT_GE(o.LPointsX.LastIndex(), 2);
  EXPECT_NEAR(std::hypot(o.LPointsX[1] - o.LPointsX[0], o.LPointsY[1] - o.LPointsY[0]),
              28.346456692913385, 1e-6);
  EXPECT_NEAR(std::hypot(o.LPointsX[2] - o.LPointsX[1], o.LPointsY[2] - o.LPointsY[1]),
              28.346456692913385, 1e-6);
  EXPECT_FALSE(Crashed());
}

// A fixed value that is no length (empty, not finite, not above 0) keeps the
// stored one with a beep; Cancel and a close store nothing.
TEST_F(ToolOptionsApp, RegularPolygonEntriesThatKeepTheStoredValues) {
  doc->file.w_Data_Prefs->unite = 1000;
  doc->file.w_Data_Prefs->echelle = 1;
  const Polygon stored{5, 2, 1, 50};
  const struct {
    const char* name;
    const char* sides;
    const char* x;
    const char* button;  // null: the window closed
    Polygon result;
    int beeps;
  } cases[] = {
      {"7.9 sides, emptied", "7.9", "", "PushButton1", {7, 2, 1, 50}, 1},
      {"an infinite value", "5", "1e999", "PushButton1", stored, 1},
      {"a negative value", "5", "-3", "PushButton1", stored, 1},
      {"an exponent", "5", "2.5e1", "PushButton1", {5, 2, 1, 70.86614173228347}, 0},
      {"Cancel", "9", "4", "PushButton2", stored, 0},
      {"closed", "9", "4", nullptr, stored, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    doc->file.regularPolygon.regPoly_nbSides = stored.sides;
    doc->file.regularPolygon.regPoly_modeDrawing = stored.mode;
    doc->file.regularPolygon.regPoly_XType = stored.type;
    doc->file.regularPolygon.regPoly_XValue = stored.value;
    const int beeps = services->beeps;
    Options(Tool::RegularPolygon, [&](QDialog& box) {
      Field(box, "EditField1")->setText(c.sides);
      Field(box, "XValueText")->setText(c.x);
      if (c.button)
        Click(box, c.button);
      else
        box.reject();
    });
    EXPECT_EQ(Settings(), c.result);
    EXPECT_EQ(services->beeps, beeps + c.beeps);
  }
}

// On a fresh drawing, no fixed value stored: ticking the fixed value with
// the field left empty beeps and keeps drawing by the drag, so the next drag
// still makes a polygon.
TEST_F(ToolOptionsApp, RegularPolygonFixedValueLeftEmptyStillDraws) {
  ASSERT_EQ(doc->file.regularPolygon.regPoly_XValue, 0);
  const int beeps = services->beeps;
  Options(Tool::RegularPolygon, [](QDialog& box) {
    box.findChild<QRadioButton*>("RadioButton3")->click();
    Field(box, "XValueText")->setText("");
    Click(box, "PushButton1");
  });
  EXPECT_EQ(services->beeps, beeps + 1);
  EXPECT_NE(doc->file.regularPolygon.regPoly_modeDrawing, 2);
  const std::int64_t count = doc->Dim_Liste;
  Objet_Dessin& o = Drawn(Tool::RegularPolygon, QPoint(200, 200), QPoint(260, 230));
  ASSERT_EQ(doc->Dim_Liste, count + 1);
  EXPECT_NE(dynamic_cast<Objet_Polygon*>(&o), nullptr);
  EXPECT_FALSE(Crashed());
}

// The drawing closed while the dialog was up keeps nothing of the answer,
// and nothing fails.
TEST_F(ToolOptionsApp, RegularPolygonAnswerForADrawingClosedMeanwhile) {
  App().Event_DocumentCreated();
  WDessin* second = Module1::FDessin;
  ASSERT_NE(second, doc);
  const Polygon before = Settings();
  Options(Tool::RegularPolygon, [&](QDialog& box) {
    Field(box, "EditField1")->setText("9");
    // The first drawing comes to the front: the answer belongs to the
    // second, which is not in front any more.
    Module1::Activ_FDessin = doc;
    Click(box, "PushButton1");
  });
  EXPECT_EQ(Settings(), before);
  EXPECT_EQ(second->file.regularPolygon.regPoly_nbSides, 6);
  EXPECT_FALSE(Crashed());
}

// The constrained line's angles set in degrees; the line then drawn snaps
// to 20 degrees. The application's command opens the same dialog.
TEST_F(ToolOptionsApp, ConstraintAnglesFromThePaletteAndTheCommand) {
  doc->file.w_Data_Prefs->unite_Angle = 2;
  Options(Tool::ConstrainedLine, [](QDialog& box) {
    const char* typed[9] = {"200", "-30", "180", "540", "179.5", "45", "45", "", ""};
    for (int i = 0; i < 9; ++i)
      box.findChild<QLineEdit*>(QStringLiteral("EditAngle%1").arg(i))->setText(typed[i]);
    Click(box, "PushButton1");
  });
  EXPECT_EQ(services->modals, QStringList{"Constraint angles..."});
  EXPECT_EQ(Module1::Tab_ConstrainAngle, (CheckedArray<double>{0, 20, 45, 150, 179.5}));

  // 22 degrees from the x axis, which points right, the y axis down.
  Objet_Dessin& o = Drawn(Tool::ConstrainedLine, QPoint(100, 200), QPoint(300, 281));
  ASSERT_NE(dynamic_cast<Objet_Line*>(&o), nullptr);
  const double a = std::atan2(o.LPointsY[1] - o.LPointsY[0], o.LPointsX[1] - o.LPointsX[0]);
  EXPECT_NEAR(a * 180 / 3.141592653589793, 20, 1e-6);

  services->modals.clear();
  QString shown;
  services->onModal = [&](QDialog& box) {
    shown = box.findChild<QLineEdit*>("EditAngle1")->text();
    box.findChild<QLineEdit*>("EditAngle1")->setText("30");
    Click(box, "PushButton1");
  };
  App().DoEditConstrainAngles();
  services->onModal = nullptr;
  EXPECT_EQ(services->modals, QStringList{"Constraint angles..."});
  EXPECT_EQ(shown, "20");
  EXPECT_EQ(Module1::Tab_ConstrainAngle, (CheckedArray<double>{0, 30, 45, 150, 179.5}));
  EXPECT_FALSE(Crashed());
}

// Tool 40's window says so; tool 16's options then give the next leader
// text its head and its size.
TEST_F(ToolOptionsApp, LeaderTextOptionsReachTheNextLeaderText) {
  Module1::mTools_Palette->DoSelectTools(Tool::TextWithSpline);
  Options(Tool::TextWithSpline, [](QDialog& box) { Click(box, "PushButton2"); });
  EXPECT_EQ(services->modals, QStringList{"Text with spline and line"});

  ASSERT_TRUE(Module1::Tab_Fleche[1]);
  const std::int64_t head = Module1::Tab_Fleche[1]->Type;
  PopupMenu::Chooser = [](QMenu& menu, const QPoint&) { return menu.actions().value(2); };
  Module1::mTools_Palette->DoSelectTools(Tool::TextWithLine);
  Options(Tool::TextWithLine, [](QDialog& box) {
    box.findChild<QComboBox*>("PopupMenu4")->setCurrentIndex(7);  // 36
    QTest::mouseClick(box.findChild<QWidget*>("CArrows"), Qt::LeftButton);
    Click(box, "PushButton1");
  });
  EXPECT_EQ(services->modals, QStringList{"Text with line"});
  EXPECT_EQ(Module1::PTTA_TextSize, 36);
  EXPECT_EQ(Module1::PTTA_Fleche->Type, head);

  const std::int64_t count = doc->Dim_Liste;
  Press(100, 100);
  for (int k = 1; k <= 5; ++k) Move(100 + 10 * k, 100 + 10 * k);
  Release(150, 150);
  for (int k = 1; k <= 5; ++k) Move(150 + 10 * k, 150);
  Press(200, 150);
  Release(200, 150);
  ASSERT_EQ(doc->Dim_Liste, count + 2);
  // The leader, an open polyline from its tip, and its text.
  const Objet_Polygon* leader = nullptr;
  const Objet_String* text = nullptr;
  for (std::int64_t i = count + 1; i <= doc->Dim_Liste; ++i) {
    if (auto* l = dynamic_cast<const Objet_Polygon*>(doc->Liste_Objet[i].get())) leader = l;
    if (auto* t = dynamic_cast<const Objet_String*>(doc->Liste_Objet[i].get())) text = t;
  }
  ASSERT_NE(leader, nullptr);
  ASSERT_NE(text, nullptr);
  ASSERT_TRUE(leader->FlecheD);
  EXPECT_EQ(leader->FlecheD->Type, head);
  EXPECT_EQ(text->Ep_Trait, 36);
  EXPECT_FALSE(Crashed());
}

// The factory "Helvetica" is no family of the font lists: the options show
// the family it is drawn with, and OK after changing only the size keeps the
// stored font; a row the user picks is stored.
TEST_F(ToolOptionsApp, LeaderTextOptionsKeepTheStoredFont) {
  ASSERT_EQ(Module1::PTTA_TextFont, "Helvetica");
  const qsizetype row = Module1::FontListRow("Helvetica");
  ASSERT_GE(row, 1) << "the test's fonts list a stand-in after the first row";
  Module1::mTools_Palette->DoSelectTools(Tool::TextWithLine);
  QString shown;
  Options(Tool::TextWithLine, [&](QDialog& box) {
    shown = box.findChild<QComboBox*>("PopupMenu3")->currentText();
    box.findChild<QComboBox*>("PopupMenu4")->setCurrentIndex(7);  // 36
    Click(box, "PushButton1");
  });
  EXPECT_EQ(shown, Module1::fontFNamesAvailable[row]);
  EXPECT_EQ(Module1::PTTA_TextSize, 36);
  EXPECT_EQ(Module1::PTTA_TextFont, "Helvetica");

  Options(Tool::TextWithLine, [&](QDialog& box) {
    box.findChild<QComboBox*>("PopupMenu3")->setCurrentIndex(0);
    Click(box, "PushButton1");
  });
  EXPECT_EQ(Module1::PTTA_TextFont, Module1::fontFNamesAvailable[0]);
  EXPECT_FALSE(Crashed());
}

}  // namespace
