#include "GeometryTestSupport.h"

using namespace Geometrie;
using namespace GeoTest;

namespace {
class RectCrossing : public GeometryTest {
 protected:
  const Ref<Objet_Rect> marquee = Box<Objet_Rect>(0, 0, 10, 10);
};
}  // namespace

TEST_F(RectCrossing, Segments) {
  struct Case {
    double x1, y1, x2, y2;
    bool crosses;
  } cases[] = {
      {2, 2, 8, 8, false},        // wholly inside
      {5, 5, 15, 5, true},        // across one side
      {5, 5, 10.00005, 5, true},  // one end on a side within 0.0001
      {12, 0, 20, -5, false},     // outside, its extension crosses
      {-1, -1, 11, 11, true},     // through two corners
      {2, 0, 8, 0, false},        // along a side, clear of the corners
      {2, 0, 10, 0, true},        // along a side up to a corner
      {3, 10, 3, 10, true},       // zero length on the far side
      {3, 0.00005, 3, 0.00005, true},
      {0, 5, 0, 5, false},  // zero length on a vertical side
      {5, 5, 5, 5, false},  // zero length inside
  };
  for (const Case& c : cases)
    EXPECT_EQ(Test_Intersection_Ligne_Rect(Line(c.x1, c.y1, c.x2, c.y2), marquee), c.crosses)
        << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  // A turned rectangle is tested by its turned outline.
  const auto turned = Box<Objet_Rect>(0, 0, 10, 4, 90);  // x 3..7, y -3..7
  EXPECT_TRUE(Test_Intersection_Ligne_Rect(Line(5, 5, 5, 9), turned));
  EXPECT_FALSE(Test_Intersection_Ligne_Rect(Line(8, 1, 9, 3), turned));
}

TEST_F(RectCrossing, PointListsSplinesAndTextures) {
  EXPECT_FALSE(Test_Intersection_Polygon_Rect(Poly({}, {}), marquee));
  EXPECT_FALSE(Test_Intersection_Polygon_Rect(Poly({5}, {12}), marquee));
  EXPECT_TRUE(Test_Intersection_Polygon_Rect(Poly({5, 5}, {5, 12}), marquee));
  // Open: the only contact is across the gap back to the first point.
  const auto open = Poly({5, 20, 20, 5}, {-5, -5, 15, 15});
  EXPECT_FALSE(Test_Intersection_Polygon_Rect(open, marquee));
  EXPECT_TRUE(
      Test_Intersection_Polygon_Rect(Poly({5, 20, 20, 5, 5}, {-5, -5, 15, 15, -5}), marquee));
  EXPECT_FALSE(Test_Intersection_Spline_Rect(Spline({}, {}), marquee));
  EXPECT_TRUE(Test_Intersection_Spline_Rect(Spline({5, 5, 20}, {5, 12, 12}), marquee));
  EXPECT_FALSE(Test_Intersection_Texture_Rect(Texture({}, {}), marquee));
  // The gap between one stroke's end and the next stroke's start is not tested.
  EXPECT_FALSE(Test_Intersection_Texture_Rect(Texture({2, 3, 20, 21}, {5, 5, 5, 5}), marquee));
  EXPECT_TRUE(Test_Intersection_Texture_Rect(Texture({2, 3, 9, 21}, {5, 5, 5, 5}), marquee));
  // The walk stops at the first crossing piece.
  EXPECT_TRUE(Test_Intersection_Polygon_Rect(Poly({5, 5, 20}, {5, -5, -5}), marquee));
}

TEST_F(RectCrossing, Texts) {
  const auto text = Box<Objet_String>(0, 0, 4, 2);
  EXPECT_TRUE(Test_Intersection_String_Rect(text, Box<Objet_Rect>(1, -1, 3, 1)));
  EXPECT_FALSE(Test_Intersection_String_Rect(text, Box<Objet_Rect>(1, 0.5, 3, 1.5)));  // inside
  EXPECT_FALSE(Test_Intersection_String_Rect(text, Box<Objet_Rect>(-1, -1, 5, 3)));    // around
  // Turned by 90 about the middle of its edge at Y1, (2, 2): x 2..4, y 0..4.
  auto turned = Box<Objet_String>(0, 0, 4, 2, 90);
  EXPECT_TRUE(Test_Intersection_String_Rect(turned, Box<Objet_Rect>(3.5, 3.5, 5, 5)));
  EXPECT_FALSE(Test_Intersection_String_Rect(turned, Box<Objet_Rect>(0.5, -0.5, 1.5, 0.5)));
  // Turned by 180: mirrored across y = 2; the unturned edge at y = 0 is gone.
  turned = Box<Objet_String>(0, 0, 4, 2, 180);
  EXPECT_FALSE(Test_Intersection_String_Rect(turned, Box<Objet_Rect>(-1, -1, 5, 1)));
  EXPECT_TRUE(Test_Intersection_String_Rect(turned, Box<Objet_Rect>(-1, 3, 5, 5)));
  // A tiny angle takes the turned branch and keeps the outline.
  turned = Box<Objet_String>(0, 0, 4, 2, 0.000000001);
  EXPECT_TRUE(Test_Intersection_String_Rect(turned, Box<Objet_Rect>(1, -1, 3, 1)));
}

TEST_F(RectCrossing, DispatchByKind) {
  struct Case {
    const char* what;
    Ref<Objet_Dessin> obj;
    bool crosses;
  };
  auto rr = Box<Objet_RRect>(5, 5, 15, 15);
  rr->Diam1 = rr->Diam2 = 4;
  auto turnedRR = Box<Objet_RRect>(20, 20, 30, 30);
  turnedRR->Diam1 = turnedRR->Diam2 = 40;
  turnedRR->angle = 30;
  turnedRR->Min_Max();
  const Case cases[] = {
      {"line", Line(5, 5, 15, 5), true},
      {"rect", Box<Objet_Rect>(5, 5, 15, 15), true},
      {"rect around", Box<Objet_Rect>(-5, -5, 15, 15), false},
      {"turned rect", Box<Objet_Rect>(9, 2, 13, 4, 1e-9), true},
      {"arc", Arc(10, 5, 3, 3, 90, 180), true},
      {"arc far", Arc(30, 5, 3, 3, 90, 180), false},
      {"oval", Box<Objet_Oval>(8, 3, 12, 7), true},
      {"turned oval", Box<Objet_Oval>(8, 3, 12, 7, 45), true},
      {"rrect", rr, true},
      {"turned rrect far", turnedRR, false},
      {"polygon", Poly({5, 15}, {5, 5}), true},
      {"bezier", Poly<Objet_Bezier>({5, 15}, {5, 5}), true},
      {"spline", Spline({5, 15}, {5, 5}), true},
      {"picture turned", Box<Objet_Picture>(8, 2, 12, 4, 45), true},
      {"texture", Texture({5, 15}, {5, 5}), true},
      {"text", Box<Objet_String>(8, 2, 12, 4), true},
      {"bare box", Ref<Objet_4Poignees>::make(), false},
      {"bare point list", Ref<Objet_BasePolygon>::make(), false},
  };
  for (const Case& c : cases) EXPECT_EQ(Objet_Cut_By(c.obj, marquee), c.crosses) << c.what;
  // Only a rectangle can be the marquee.
  for (const Case& c : cases)
    EXPECT_FALSE(Objet_Cut_By(c.obj, Box<Objet_Oval>(0, 0, 10, 10))) << c.what;
  EXPECT_FALSE(Objet_Cut_By(Line(5, 5, 15, 5), Poly({0, 10, 10, 0, 0}, {0, 0, 10, 10, 0})));
  // A turned oval without an outline yet is taken as not crossing.
  auto bare = Ref<Objet_Oval>::make();
  bare->angle = 30;
  EXPECT_FALSE(Objet_Cut_By(bare, marquee));
}
