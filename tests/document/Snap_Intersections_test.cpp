// Snapping to the crossing of two objects on the canvas: with intersections
// on, the line tool's pointer is pulled onto the crossing under it and shows
// the crossing cursor.
#include <gtest/gtest.h>

#include <cmath>

#include "DrawingFixture.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Spline.h"
#include "support/Building.h"

namespace {

class SnapIntersections : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    d->display.Coef_Zoom = 1;
    d->display.deltax = 0;
    d->display.deltay = 0;
    d->snap.sensitivity = 3;
    d->snap.AccrocheCarre = 4;  // radius 2
    d->file.w_Data_Prefs->dim_handles = 8;
    Module1::fl_AttirExt = false;
    Module1::fl_AttirCentre = false;
    Module1::fl_AttirInters = true;
    Module1::fl_AttirGrille = false;
    Module1::fl_MouseDown = false;
    Module1::IDCursor = 256;
    tools.Set_Tool(Tool::FromNumber(2));  // the line tool
    d->Efface_Tab_Attir();
    d->gesture.Pointer.x = -100;
    d->gesture.Pointer.y = -100;
    d->gesture.XPre = -1;
    d->gesture.YPre = -1;
  }
  void TearDown() override {
    Module1::fl_AttirInters = false;
    DrawingTest::TearDown();
  }

  void Placed() { d->Hierarchise_Objets(d->Dim_Liste); }

  // Moves the pointer and expects the crossing snap with its cursor.
  void ExpectCrossingAt(std::int64_t x, std::int64_t y) {
    Module1::cur_Cursor = -1;
    d->Canvas1_MouseMove(x, y);
    EXPECT_TRUE(d->snap.FlTrouvePoint);
    EXPECT_EQ(d->snap.type_Attirance, 4);
    EXPECT_NE(d->snap.Last_Attirant2, 0);
    EXPECT_EQ(Module1::cur_Cursor, 402);
  }

  Ref<WDessin> d;
};

TEST_F(SnapIntersections, TwoLines) {
  TestSupport::Building(*d)->Add_Line(0, 0, 100, 100, ObjectStyle{.width = 1});
  Placed();
  TestSupport::Building(*d)->Add_Line(0, 100, 100, 0, ObjectStyle{.width = 1});
  Placed();
  ExpectCrossingAt(51, 49);
  EXPECT_DOUBLE_EQ(d->gesture.Pointer.x, 50);
  EXPECT_DOUBLE_EQ(d->gesture.Pointer.y, 50);

  // Intersections off: the pointer stays where it is.
  Module1::fl_AttirInters = false;
  d->Canvas1_MouseMove(52, 48);
  EXPECT_FALSE(d->snap.FlTrouvePoint);
  EXPECT_DOUBLE_EQ(d->gesture.Pointer.x, 52);
}

TEST_F(SnapIntersections, ALineAndACircle) {
  TestSupport::Building(*d)->Add_Line(0, 20, 200, 20, ObjectStyle{.width = 1});
  Placed();
  TestSupport::Building(*d)->Add_Oval(50, 0, 150, 100,
                                      ObjectStyle{.width = 1});  // centre (100, 50), radius 50
  Placed();
  ExpectCrossingAt(61, 21);
  EXPECT_NEAR(d->gesture.Pointer.x, 60, 1e-9);
  EXPECT_NEAR(d->gesture.Pointer.y, 20, 1e-9);
}

TEST_F(SnapIntersections, APolygonAndASpline) {
  TestSupport::Building(*d)->Add_Polygon(50, -50, ObjectStyle{.width = 1});
  d->Add_PointToPolygon(50, 100);
  Placed();
  TestSupport::Building(*d)->Add_Spline(0, 0, 100, 0, ObjectStyle{.width = 1});
  const Ref<Objet_Spline> spline = d->Liste_Objet[d->Dim_Liste].as<Objet_Spline>();
  ASSERT_TRUE(spline);
  spline->LPointsX = CheckedArray<double>{0, 50, 100};
  spline->LPointsY = CheckedArray<double>{0, 40, 0};
  spline->Min_Max();
  Placed();

  ExpectCrossingAt(51, 41);
  // On the polygon's edge, and on the segment of the curve that spans x = 50.
  EXPECT_EQ(d->gesture.Pointer.x, 50);
  const CheckedArray<double>& X = spline->LocalPointsX();
  const CheckedArray<double>& Y = spline->LocalPointsY();
  bool onCurve = false;
  for (long k = 0; k < X.LastIndex(); ++k) {
    if (X[k] <= 50 && 50 <= X[k + 1] && X[k] < X[k + 1]) {
      const double y = Y[k] + (Y[k + 1] - Y[k]) * (50 - X[k]) / (X[k + 1] - X[k]);
      onCurve = onCurve || std::abs(y - d->gesture.Pointer.y) < 1e-9;
    }
  }
  EXPECT_TRUE(onCurve);
  EXPECT_NEAR(d->gesture.Pointer.y, 40, 1);
}

}  // namespace
