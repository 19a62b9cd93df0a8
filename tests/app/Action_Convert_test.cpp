// Convert to polygon and Convert to spline chosen from the Action menu of a
// real drawing window, the number prompt typed into and confirmed with
// Return as a user does: the line keeps its place on the canvas.
#include <gtest/gtest.h>

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <array>
#include <vector>

#include "app/AppFixture.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_Spline.h"
#include "support/Building.h"
#include "support/TestSupport.h"
#include "ui/WDessinWindow.h"

namespace {

class ConvertAppTest : public DrawingAppFixture {
 protected:
  QColor PixelAt(int x, int y) const {
    window->canvas()->repaint();
    return window->canvas()->grab().toImage().pixelColor(x, y);
  }
};

TEST_F(ConvertAppTest, ALineCutIntoTypedSegmentsThenMadeASplineStaysWhereItWas) {
  TestSupport::Building(*doc)->Add_Line(100, 120, 400, 120,
                                        ObjectStyle{.width = 3, .lineColour = 7});
  doc->Hierarchise_Objets(1);
  doc->drawing.Array_UndoData.Append(doc->Enregistre_Undo(true));
  doc->Deselect_All(false);
  const QColor background = PixelAt(250, 160);
  const QColor drawn = PixelAt(250, 120);
  ASSERT_NE(drawn, background);
  doc->Selectionne_Objet(1, false);

  // The prompt opens with the window's last count selected; typing
  // replaces it and Return confirms, OK standing right of Cancel.
  QString title, shown;
  bool okOnTheRight = false;
  services->onModal = [&](QDialog& box) {
    title = box.windowTitle();
    auto* field = box.findChild<QLineEdit*>("EditField1");
    shown = field->text();
    okOnTheRight = box.findChild<QPushButton*>("PushButton1")->x() >
                   box.findChild<QPushButton*>("PushButton2")->x();
    box.show();
    QTest::keyClicks(field, "3");
    QTest::keyClick(field, Qt::Key_Return);
    (void)TestSupport::WaitFor([&] { return !box.isVisible(); });
  };
  Choose("ActionConverttopolygon");
  EXPECT_EQ(title, "Convert to polygon");
  EXPECT_EQ(shown, "2");
  EXPECT_TRUE(okOnTheRight);
  ASSERT_TRUE(doc->Liste_Objet[1].as<Objet_Polygon>());
  EXPECT_EQ(doc->Liste_Objet[1]->LPointsX.Count(), 4);
  EXPECT_EQ(doc->gesture.nbSeg, 3);
  EXPECT_EQ(doc->NbSelected, 1);

  services->onModal = nullptr;
  Choose("ActionConverttoSpline");
  ASSERT_TRUE(doc->Liste_Objet[1].as<Objet_Spline>());
  doc->Deselect_All(false);
  EXPECT_EQ(PixelAt(250, 120), drawn);
  EXPECT_EQ(PixelAt(250, 160), background);
  EXPECT_FALSE(Crashed());
}

}  // namespace

namespace {

// A plate's outline of four lines and two fillet arcs, all selected with
// Ctrl+A in the window, becomes one closed polygon through Action > Convert
// to polygon, still drawn where the pieces were.
TEST_F(ConvertAppTest, APlatesLinesAndFilletArcsBecomeOneClosedOutline) {
  TestSupport::Building(*doc)->Add_Arc(292, 108, 8, 8, 270, 90,
                                       ObjectStyle{.width = 3, .lineColour = 7});
  doc->Hierarchise_Objets(doc->Dim_Liste);
  TestSupport::Building(*doc)->Add_Arc(292, 152, 8, 8, 0, 90,
                                       ObjectStyle{.width = 3, .lineColour = 7});
  doc->Hierarchise_Objets(doc->Dim_Liste);
  for (const auto& [x1, y1, x2, y2] : std::vector<std::array<double, 4>>{{200, 100, 292, 100},
                                                                         {300, 108, 300, 152},
                                                                         {292, 160, 200, 160},
                                                                         {200, 160, 200, 100}}) {
    TestSupport::Building(*doc)->Add_Line(x1, y1, x2, y2, ObjectStyle{.width = 3, .lineColour = 7});
    doc->Hierarchise_Objets(doc->Dim_Liste);
  }
  doc->drawing.Array_UndoData.Append(doc->Enregistre_Undo(true));
  doc->Deselect_All(false);
  const QColor drawn = PixelAt(250, 100);
  window->activateWindow();
  QTest::keyClick(window->windowHandle(), Qt::Key_A, Qt::ControlModifier);
  ASSERT_EQ(doc->NbSelected, 6);
  services->onModal = [](QDialog& box) { box.reject(); };
  Choose("ActionConverttopolygon");
  services->onModal = nullptr;
  // No count is asked: no line is alone.
  EXPECT_EQ(services->modals.count("Convert to polygon"), 0);
  ASSERT_EQ(doc->Dim_Liste, 1);
  const Ref<Objet_Polygon> outline = doc->Liste_Objet[1].as<Objet_Polygon>();
  ASSERT_TRUE(outline);
  const long last = outline->LPointsX.LastIndex();
  EXPECT_EQ(outline->LPointsX[0], outline->LPointsX[last]);
  EXPECT_EQ(outline->LPointsY[0], outline->LPointsY[last]);
  doc->Deselect_All(false);
  EXPECT_EQ(PixelAt(250, 100), drawn);
  EXPECT_FALSE(Crashed());
}

}  // namespace
