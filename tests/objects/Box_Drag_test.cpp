#include <gtest/gtest.h>

#include <cmath>

#include "Box_TestSupport.h"
#include "objects/Objet_Polygon.h"

using namespace BoxTest;

namespace {

class BoxDrag : public Fixture {
 protected:
  template <class T = Objet_Rect>
  Ref<T> Grabbed(double x0, double y0, double x1, double y1, std::int64_t xi = 1,
                 std::int64_t yi = 1) {
    auto b = Box<T>(x0, y0, x1, y1);
    b->isModif = true;
    b->x_modif = xi;
    b->y_modif = yi;
    return b;
  }
  // A box just created at the press point by tool t.
  template <class T = Objet_Rect>
  Ref<T> Created(std::int64_t tool, double px, double py) {
    doc->gesture.Fl_Create = true;
    tools.Set_Tool(Tool::FromNumber(tool));
    drag = HandleDrag::For(Tool::FromNumber(tool), px, py, px, py);
    return Grabbed<T>(px, py, px, py);
  }
  // What the gesture hands the drags: the tool and press of Created.
  HandleDrag drag;
  static void ExpectBox(const Ref<Objet_4Poignees>& b, double x0, double y0, double x1, double y1) {
    EXPECT_NEAR(b->LPointsX[0], x0, 1e-9);
    EXPECT_NEAR(b->LPointsY[0], y0, 1e-9);
    EXPECT_NEAR(b->LPointsX[1], x1, 1e-9);
    EXPECT_NEAR(b->LPointsY[1], y1, 1e-9);
  }
};

TEST_F(BoxDrag, LockedBoxBeeps) {
  auto b = Grabbed(0, 0, 10, 5);
  b->isLocked = true;
  b->Modifie(12, 8, drag);
  b->Modifie_Contraint(12, 8, drag);
  EXPECT_EQ(Scripted().beeps, 2);
  ExpectBox(b, 0, 0, 10, 5);
}

TEST_F(BoxDrag, UnturnedCornerFreeAndSquared) {
  auto b = Grabbed(0, 0, 10, 5);
  b->Modifie(12, 8, drag);
  ExpectBox(b, 0, 0, 12, 8);
  b->Modifie(-4, -2, drag);
  ExpectBox(b, -4, -2, 0, 0);
  EXPECT_EQ(b->x_modif, 0);
  EXPECT_EQ(b->y_modif, 0);

  auto s = Grabbed(0, 0, 10, 5);
  s->Modifie_Contraint(12, 8, drag);
  ExpectBox(s, 0, 0, 8, 8);
  auto nearly = Grabbed(0, 0, 10, 5);
  nearly->Modifie_Contraint(8, 8.000005, drag);
  ExpectBox(nearly, 0, 0, 8, 8.000005);
}

TEST_F(BoxDrag, DrawingFromTheCentre) {
  auto free19 = Created(19, 10, 10);
  free19->Modifie(14, 13, drag);
  ExpectBox(free19, 6, 7, 14, 13);
  auto square19 = Created(19, 10, 10);
  square19->Modifie_Contraint(14, 13, drag);
  ExpectBox(square19, 7, 7, 13, 13);
  auto square21 = Created<Objet_RRect>(21, 10, 10);
  square21->Modifie_Contraint(14, 13, drag);
  ExpectBox(square21, 10, 10, 13, 13);
}

TEST_F(BoxDrag, CircleTools) {
  auto byDiameter = Created<Objet_Oval>(22, 0, 0);
  byDiameter->Modifie(6, 8, drag);
  ExpectBox(byDiameter, -2, -1, 8, 9);
  auto byRadius = Created<Objet_Oval>(23, 0, 0);
  byRadius->Modifie(3, 4, drag);
  ExpectBox(byRadius, -5, -5, 5, 5);
}

TEST_F(BoxDrag, CircleThroughThreePoints) {
  auto clicks = Objet_Dessin::Make<Objet_Polygon>(nullptr);
  SelectFirst(clicks);
  auto circle = Created<Objet_Oval>(24, 0, 0);
  const struct {
    const char* what;
    std::vector<double> xs, ys;
    double cx, cy, r;
  } cases[] = {
      {"horizontal first chord", {0, 4, 0}, {0, 0, 3}, 2, 1.5, 2.5},
      {"general", {0, 2, 4}, {0, 2, 0}, 2, 0, 2},
      {"vertical chord", {0, 0, 4}, {0, 4, 4}, 2, 2, std::sqrt(8.0)},
      // A chord whose slope is below the tolerance but not zero.
      {"nearly horizontal chord", {0, 4, 0}, {0, 0.000002, 3}, 2, 1.5, 2.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clicks->LPointsX = CheckedArray<double>(static_cast<long>(c.xs.size()) - 1);
    clicks->LPointsY = CheckedArray<double>(static_cast<long>(c.ys.size()) - 1);
    for (std::size_t i = 0; i < c.xs.size(); ++i) {
      clicks->LPointsX[static_cast<long>(i)] = c.xs[i];
      clicks->LPointsY[static_cast<long>(i)] = c.ys[i];
    }
    circle->Modifie(100, 100, drag);  // the pointer plays no part
    EXPECT_NEAR((circle->LPointsX[0] + circle->LPointsX[1]) / 2, c.cx, 1e-5);
    EXPECT_NEAR((circle->LPointsY[0] + circle->LPointsY[1]) / 2, c.cy, 1e-5);
    EXPECT_NEAR((circle->LPointsX[1] - circle->LPointsX[0]) / 2, c.r, 1e-5);
  }
  // Points on one line beep and keep the circle found before.
  const double before = circle->LPointsX[1];
  clicks->LPointsX = CheckedArray<double>{0, 1, 2};
  clicks->LPointsY = CheckedArray<double>{0, 1, 2};
  circle->Modifie(100, 100, drag);
  EXPECT_EQ(Scripted().beeps, 1);
  EXPECT_EQ(circle->LPointsX[1], before);
  clicks->LPointsX = CheckedArray<double>{3, 3, 3};
  clicks->LPointsY = CheckedArray<double>{0, 1, 5};
  circle->Modifie(100, 100, drag);
  EXPECT_EQ(Scripted().beeps, 2);
  EXPECT_EQ(circle->LPointsX[1], before);
}

TEST_F(BoxDrag, RoundedCornerHandleWithinZeroAndTheSides) {
  auto rr = Grabbed<Objet_RRect>(0, 0, 20, 10, 2, 2);
  rr->Modifie(3, 2, drag);
  EXPECT_NEAR(rr->Diam1, 6, 1e-9);
  EXPECT_NEAR(rr->Diam2, 4, 1e-9);
  rr->Modifie_Contraint(3, 2, drag);
  EXPECT_NEAR(rr->Diam1, 6, 1e-9);
  rr->Modifie(25, 2, drag);
  EXPECT_EQ(rr->Diam1, 20);
  rr->Modifie(-5, -3, drag);  // beyond the sides of corner 0
  EXPECT_EQ(rr->Diam1, 0);
  EXPECT_EQ(rr->Diam2, 0);
  ExpectBox(rr, 0, 0, 20, 10);
}

TEST_F(BoxDrag, TurnedCornerKeepsTheOppositeOneAndFollowsTurnOvers) {
  auto b = Box<Objet_Rect>(0, 0, 40, 20, 30);
  b->isModif = true;
  b->x_modif = 2;
  b->y_modif = -1;
  const double ox = b->LocalPointsX[0], oy = b->LocalPointsY[0];
  b->Modifie(b->LocalPointsX[2] + 3, b->LocalPointsY[2] + 1, drag);
  const double gx = b->LocalPointsX[2], gy = b->LocalPointsY[2];
  EXPECT_NEAR(b->LocalPointsX[0], ox, 1e-9);
  EXPECT_NEAR(b->LocalPointsY[0], oy, 1e-9);
  EXPECT_EQ(b->angle, 30);
  b->Modifie(gx, gy, drag);
  EXPECT_NEAR(b->LocalPointsX[2], gx, 1e-9);

  // Across the opposite corner along the box's own x: corner 2 becomes 3.
  const double a = 30 / 57.29577951308232;
  const double px = ox - 10 * std::cos(a) - 10 * std::sin(a);
  const double py = oy - 10 * std::sin(a) + 10 * std::cos(a);
  b->Modifie(px, py, drag);
  EXPECT_EQ(b->x_modif, 3);
  EXPECT_NEAR(b->LocalPointsX[3], px, 1e-9);
  EXPECT_NEAR(b->LocalPointsY[3], py, 1e-9);

  // The constrained drag of a turned corner makes a square.
  auto s = Box<Objet_Rect>(0, 0, 40, 20, 30);
  s->isModif = true;
  s->x_modif = 2;
  s->y_modif = -1;
  s->Modifie_Contraint(s->LocalPointsX[2], s->LocalPointsY[2], drag);
  EXPECT_NEAR(s->LPointsX[1] - s->LPointsX[0], s->LPointsY[1] - s->LPointsY[0], 1e-9);
  EXPECT_NEAR(s->LPointsX[1] - s->LPointsX[0], 20, 1e-9);
}

}  // namespace
