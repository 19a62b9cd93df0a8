/*
 * Checks the geometry of rectangles, ovals and rounded rectangles: corners and bounds, mirrors and
 * rotation, handles, snaps, hits, and measures. Min_Max is the step the rest leans on: it orders
 * the stored corners, folds the angle, and fills the turned corners, the bounds and the outline.
 * Objects from the Box helper have been through it, while those from Make have not, so a test that
 * uses Make or edits corners calls it before relying on derived points. Snap queries return a
 * result that moves the pointer when SnapPoint::Take accepts it, which is why the tests set the
 * pointer again between queries.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Box_TestSupport.h"
#include "objects/Objet_Polygon.h"

using namespace BoxTest;

namespace {

class BoxObject : public Fixture {};

TEST_F(BoxObject, CornersBoundsAndTheFoldedAngle) {
  // Even without width the turned corners are filled in order around the box, and a fifth point
  // repeats the first to close the shape.
  auto flat = Box<Objet_Rect>(5, 0, 5, 10);  // zero width
  EXPECT_NEAR(flat->LocalPointsX[0], 5, 1e-12);
  EXPECT_NEAR(flat->LocalPointsY[1], 0, 1e-12);
  EXPECT_NEAR(flat->LocalPointsY[2], 10, 1e-12);
  ASSERT_EQ(flat->LocalPointsX.Count(), 5);
  EXPECT_EQ(flat->LocalPointsX[4], flat->LocalPointsX[0]);

  auto reversed = Box<Objet_Rect>(10, 8, 2, 3);
  EXPECT_EQ(reversed->LPointsX[0], 2);
  EXPECT_EQ(reversed->LPointsY[0], 3);
  // x_modif and y_modif name the stored coordinates being dragged. Sorting swaps 2 with -4 and 20
  // with 8, so both indices must swap as well, or the drag would go on with the opposite corner.
  reversed->x_modif = 1;
  reversed->y_modif = 0;
  reversed->LPointsX[1] = -4;  // dragged across the other corner
  reversed->LPointsY[0] = 20;
  reversed->Min_Max();
  EXPECT_EQ(reversed->x_modif, 0);
  EXPECT_EQ(reversed->y_modif, 1);

  // Whole turns are removed only beyond a full one: 725 becomes 5, but exactly 360 or -360 is
  // kept.
  for (auto [in, out] : {std::pair{725.0, 5.0}, {-725.0, -5.0}, {360.0, 360.0}, {-360.0, -360.0}}) {
    EXPECT_EQ(Box<Objet_Rect>(0, 0, 1, 1, in)->angle, out);
  }
  // A quarter turn about (20, 10) exchanges the half sides 20 and 10, so x spans 10 to 30 and y
  // spans -10 to 30.
  auto turned = Box<Objet_Rect>(0, 0, 40, 20, 90);
  EXPECT_NEAR(turned->Min_x, 10, 1e-9);
  EXPECT_NEAR(turned->Max_y, 30, 1e-9);

  // A box turned by a huge angle (copies carried round many turns) keeps
  // its four corners apart, so it is drawn and hit where it lies.
  for (const double huge : {5.7e301, -3.6e20, 1e17 + 90}) {
    SCOPED_TRACE(huge);
    auto spun = Box<Objet_Rect>(0, 0, 40, 20, huge);
    const auto& X = spun->LocalPointsX;
    const auto& Y = spun->LocalPointsY;
    // The diagonal and one side are compared with the unturned lengths, which shows that the
    // corners still form the same rectangle. The bounds of a 40 by 20 box are at least 20 wide at
    // any angle, hence the limit of 19.
    EXPECT_NEAR(std::hypot(X[2] - X[0], Y[2] - Y[0]), std::hypot(40.0, 20.0), 1e-9);
    EXPECT_NEAR(std::hypot(X[1] - X[0], Y[1] - Y[0]), 40, 1e-9);
    EXPECT_GT(spun->Max_x - spun->Min_x, 19);
  }
}

TEST_F(BoxObject, MirrorsRotationAndTheLock) {
  auto box = Box<Objet_Rect>(0, 0, 10, 4);
  // Mirroring about x = 20 takes 0 to 40 and 10 to 30, so the smaller, 30, comes first. The angle
  // becomes 360 - 0, and the second mirror brings it to 360 - 360 = 0.
  box->MirrorH(20);
  EXPECT_EQ(box->angle, 360);
  EXPECT_EQ(box->LPointsX[0], 30);
  box->MirrorV(0);
  EXPECT_EQ(box->angle, 0);

  auto r = Box<Objet_Rect>(0, 0, 10, 4);
  // Rotate takes radians but the angle is stored in degrees. About the box's own centre the stored
  // corners stay and the angle alone changes.
  r->Rotate(5, 2, 1.5707963267948966);
  EXPECT_NEAR(r->LPointsX[0], 0, 1e-12);
  EXPECT_NEAR(r->LPointsY[1], 4, 1e-12);
  EXPECT_NEAR(r->angle, 90, 1e-12);
  auto outside = Box<Objet_Rect>(0, 0, 10, 4);
  // About another point the centre travels too: half a turn about the origin takes (5, 2) to (-5,
  // -2), so x spans -10 to 0 and y spans -4 to 0.
  outside->Rotate(0, 0, 3.141592653589793);
  EXPECT_NEAR(outside->LPointsX[0], -10, 1e-9);
  EXPECT_NEAR(outside->LPointsY[1], 0, 1e-9);

  // Each refused operation beeps once and leaves both corners and angle untouched.
  auto locked = Box<Objet_Rect>(0, 0, 10, 4, 30);
  locked->isLocked = true;
  locked->MirrorH(0);
  locked->Rotate(0, 0, 1);
  EXPECT_EQ(Scripted().beeps, 2);
  EXPECT_EQ(locked->angle, 30);
  EXPECT_EQ(locked->LPointsX[1], 10);
}

TEST_F(BoxObject, HandlesAndCornerSnapsGoInTheirFixedOrder) {
  Geometrie::SnapPoint pointer;
  auto flat = Box<Objet_Rect>(0, 0, 0, 1);
  EXPECT_TRUE(flat->Clic_On_Poignees(0, 0.5, 0.5));  // every handle within reach
  EXPECT_EQ(flat->x_modif, 0);
  EXPECT_EQ(flat->y_modif, 0);
  auto box = Box<Objet_Rect>(0, 0, 10, 4);
  // Reach is measured on each axis, not as a distance: (11, 5) is 1 away from (10, 4) both ways
  // and hits, though the straight distance is about 1.41.
  EXPECT_TRUE(box->Clic_On_Poignees(11, 5, 1));  // edge of the square, included
  EXPECT_EQ(box->x_modif, 1);
  EXPECT_EQ(box->y_modif, 1);
  auto turned = Box<Objet_Rect>(0, 0, 40, 20, 90);
  // A turned box puts the corner's number in x_modif and -1 in y_modif, unlike the separate x and
  // y indices of a level box.
  EXPECT_TRUE(turned->Clic_On_Poignees(10, 30, 1));  // corner 2
  EXPECT_EQ(turned->x_modif, 2);
  EXPECT_EQ(turned->y_modif, -1);

  // The first corner within reach, not the nearest: (X1, Y0) before (X1, Y1).
  auto thin = Box<Objet_Rect>(0, 0, 10, 1);
  pointer.x = 10;
  pointer.y = 0.9;
  const Geometrie::SnapResult snap = thin->Extremite_Near(pointer.x, pointer.y, 1);
  EXPECT_TRUE(pointer.Take(snap));
  EXPECT_EQ(pointer.y, 0);
  EXPECT_NEAR(snap.dist, 0.9, 1e-12);
  // The corner being dragged is left out of the search, so that it can't snap to itself; the same
  // pointer now finds (10, 1).
  thin->isModif = true;
  thin->x_modif = 1;
  thin->y_modif = 0;
  pointer.x = 10;
  pointer.y = 0.9;
  EXPECT_TRUE(pointer.Take(thin->Extremite_Near(pointer.x, pointer.y, 1)));
  EXPECT_EQ(pointer.y, 1);
}

TEST_F(BoxObject, Measures) {
  auto rect = Box<Objet_Rect>(0, 0, 20, 10, 30);
  EXPECT_DOUBLE_EQ(rect->Perimetre_Objet(1), 60);
  // The scale applies to both sides, so the area takes its square: 20 × 10 × 0.25 = 50.
  EXPECT_DOUBLE_EQ(rect->Surface_Objet(0.5), 50);
  EXPECT_DOUBLE_EQ(Box<Objet_Rect>(0, 0, 0, 10)->Perimetre_Objet(1), 20);

  EXPECT_NEAR(Box<Objet_Oval>(0, 0, 20, 10)->Perimetre_Objet(1), 48.44224, 5e-6);
  EXPECT_NEAR(Box<Objet_Oval>(0, 0, 10, 20)->Perimetre_Objet(1), 48.44224, 5e-6);
  // The half axes 10 and 5 give π × 10 × 5. The two perimeters above must agree because swapping
  // the axes gives the same ellipse.
  EXPECT_NEAR(Box<Objet_Oval>(0, 0, 20, 10)->Surface_Objet(1), 157.07963, 5e-6);
  EXPECT_NEAR(Box<Objet_Oval>(0, 0, 10, 10)->Perimetre_Objet(1), 31.41593, 5e-6);
  // An oval without width has no perimeter, whereas the flat rectangle above still counts its two
  // long sides.
  EXPECT_EQ(Box<Objet_Oval>(0, 0, 0, 10)->Perimetre_Objet(1), 0);

  auto rr = Box<Objet_RRect>(0, 0, 100, 50, 45);
  rr->Diam1 = 20;
  rr->Diam2 = 10;
  // The four corners together make one 20 by 10 ellipse: the straight parts, 2 × (80 + 40) = 240,
  // plus 48.44224. The area is 5000 - 20 × 10 + 157.07963.
  EXPECT_NEAR(rr->Perimetre_Objet(1), 288.44224, 5e-6);
  EXPECT_NEAR(rr->Surface_Objet(1), 4957.07963, 5e-6);
  rr->Diam2 = 0;
  EXPECT_DOUBLE_EQ(rr->Perimetre_Objet(1), 260);
  EXPECT_DOUBLE_EQ(rr->Surface_Objet(1), 5000);
}

TEST_F(BoxObject, RectangleHitAndSideMiddles) {
  Geometrie::SnapPoint pointer;
  auto r = Box<Objet_Rect>(0, 0, 20, 10);
  EXPECT_TRUE(r->Clic_On(0.5, 5, 1));
  EXPECT_FALSE(r->Clic_On(1, 5, 1));  // exactly the tolerance inside: strict
  // The centre is a target even when the box isn't filled: (10.5, 5.5) is about 0.71 from (10, 5).
  // The point (5, 5) is near neither an edge nor the centre, so it needs the fill.
  EXPECT_TRUE(r->Clic_On(10.5, 5.5, 1));
  EXPECT_FALSE(r->Clic_On(5, 5, 1));
  r->isRempli = true;
  EXPECT_TRUE(r->Clic_On(5, 5, 1));
  EXPECT_TRUE(Box<Objet_Rect>(0, 0, 1.5, 10)->Clic_On(0.75, 3, 1));  // narrower than 2 tolerances

  auto turned = Box<Objet_Rect>(0, 0, 20, 10, 30);
  EXPECT_TRUE(turned->Clic_On(10.9, 5, 1));  // the circle about the centre
  EXPECT_FALSE(turned->Clic_On(11.1, 5, 1));

  pointer.x = 21;
  pointer.y = 5;
  EXPECT_TRUE(pointer.Take(r->Middle_Near(pointer.x, pointer.y, 1)));
  EXPECT_NEAR(pointer.x, 20, 1e-12);
  pointer.x = 10;
  pointer.y = 5;
  EXPECT_TRUE(pointer.Take(
      r->Middle_Near(pointer.x, pointer.y, 25)));  // top (10, 0) before bottom (10, 10)
  EXPECT_NEAR(pointer.y, 0, 1e-12);
  EXPECT_EQ(r->Return_Name(), "Rectangle");
}

TEST_F(BoxObject, OvalOutlineHitSnapsAndSelection) {
  Geometrie::SnapPoint pointer;
  auto fresh = Objet_Dessin::Make<Objet_Oval>(nullptr);
  fresh->LPointsX[1] = 10;
  fresh->LPointsY[1] = 10;
  // The bounds are set by hand because calling Min_Max to fill them would build the outline as
  // well.
  fresh->Max_x = fresh->Max_y = 10;
  EXPECT_FALSE(fresh->Clic_On(0, 5, 1));  // no outline before Min_Max

  auto o = Box<Objet_Oval>(0, 0, 20, 10);
  ASSERT_TRUE(o->Outline());
  EXPECT_EQ(o->Outline()->LPointsX.Count(), 211);
  EXPECT_FALSE(o->Outline()->mType_Hatch());
  EXPECT_TRUE(o->Clic_On(0.2, 5, 0.5));
  EXPECT_TRUE(o->Clic_On(10.2, 5, 0.5));  // the centre
  EXPECT_FALSE(o->Clic_On(5, 5, 0.5));
  EXPECT_FALSE(o->Clic_On(0.3, 0.3, 0.5));  // a box corner, not selected
  o->isSelected = true;
  EXPECT_TRUE(o->Clic_On(0.3, 0.3, 0.5));
  o->isRempli = true;
  EXPECT_TRUE(o->Clic_On(5, 5, 0.5));

  pointer.x = 20;
  pointer.y = 0;
  EXPECT_TRUE(pointer.Take(
      o->Extremite_Near(pointer.x, pointer.y, 100)));  // top middle (10, 0) comes first
  EXPECT_EQ(pointer.x, 10);
  pointer.x = 0;
  pointer.y = 0;
  EXPECT_FALSE(
      pointer.Take(o->Extremite_Near(pointer.x, pointer.y, 1)));  // corners are not snap points

  EXPECT_FALSE(Box<Objet_Oval>(0, 0, 20, 10)->is_Circle());
  EXPECT_TRUE(Box<Objet_Oval>(0, 0, 20, 10, 45)->is_Circle());
  // Sides that differ by 0.0005 still count as equal, but a difference of 0.002 doesn't.
  EXPECT_TRUE(Box<Objet_Oval>(0, 0, 10, 10.0005)->is_Circle());
  EXPECT_FALSE(Box<Objet_Oval>(0, 0, 10, 10.002)->is_Circle());
  EXPECT_EQ(o->Return_Name(), "Oval");

  // A turned ellipse inside the marquee whose box corners stick out.
  auto marquee = Box<Objet_Rect>(-1, -6, 21, 16);
  EXPECT_TRUE(Box<Objet_Oval>(0, 0, 20, 10, 45)->is_In_Rect(marquee));
  // At 45 degrees the ellipse reaches about 7.9 from its centre (10, 5) on each axis, within the 9
  // allowed here, while the box corners reach about 10.6. The test must therefore use the ellipse
  // itself.
  auto tight = Box<Objet_Rect>(1, -4, 19, 14);
  EXPECT_TRUE(Box<Objet_Oval>(0, 0, 20, 10, 45)->is_In_Rect(tight));
  EXPECT_FALSE(Box<Objet_Oval>(0, 0, 20, 10)->is_In_Rect(Box<Objet_Rect>(1, 1, 19, 9)));
}

TEST_F(BoxObject, RoundedRectangleOutlineHandlesAndSnaps) {
  Geometrie::SnapPoint pointer;
  auto rr = Objet_Dessin::Make<Objet_RRect>(nullptr);
  rr->LPointsX[1] = 100;
  rr->LPointsY[1] = 50;
  // The diameter exceeds the width of 100. The outline limits it when it is built, so its left
  // edge stays at 0 while the stored value remains 120.
  rr->Diam1 = 120;
  rr->Diam2 = 10;
  rr->Min_Max();
  EXPECT_EQ(rr->Diam1, 120);  // stored unclamped
  ASSERT_TRUE(rr->Outline());
  EXPECT_EQ(rr->Outline()->LPointsX.Count(), 149);
  EXPECT_NEAR(rr->Outline()->Min_x, 0, 1e-9);

  rr->Diam1 = 20;
  rr->Min_Max();
  // The arc centres hit, selected or not.
  EXPECT_TRUE(rr->Clic_On(10, 5, 0.5));
  EXPECT_TRUE(rr->Clic_On(90, 45, 0.5));
  EXPECT_FALSE(rr->Clic_On(30, 25, 0.5));

  // The arc centre at half the diameters, (10, 5), is the handle for the rounding, and index 2 in
  // both fields marks it. A miss sets x_modif to -1, so no earlier grab lingers.
  EXPECT_TRUE(rr->Clic_On_Poignees(10.5, 5, 1));
  EXPECT_EQ(rr->x_modif, 2);
  EXPECT_EQ(rr->y_modif, 2);
  EXPECT_TRUE(rr->Clic_On_Poignees(0.5, 0.5, 1));  // a corner wins
  EXPECT_EQ(rr->x_modif, 0);
  EXPECT_FALSE(rr->Clic_On_Poignees(50, 25, 1));
  EXPECT_EQ(rr->x_modif, -1);

  pointer.x = 10;
  pointer.y = 5;
  EXPECT_TRUE(pointer.Take(rr->Extremite_Near(pointer.x, pointer.y, 1)));
  EXPECT_NEAR(pointer.x, 10, 1e-12);
  // While the rounding handle is dragged, its own arc centre is no longer offered as a snap point.
  rr->isModif = true;
  rr->x_modif = rr->y_modif = 2;
  EXPECT_FALSE(pointer.Take(rr->Extremite_Near(pointer.x, pointer.y, 1)));
  pointer.x = 50;
  pointer.y = 25;
  EXPECT_TRUE(pointer.Take(rr->Center_Near(pointer.x, pointer.y, 1)));
  pointer.x = 89;
  pointer.y = 45;
  EXPECT_TRUE(pointer.Take(rr->Center_Near(pointer.x, pointer.y, 1)));
  EXPECT_NEAR(pointer.x, 90, 1e-12);

  // Each diameter follows its own axis: 20 × 2 = 40 and 10 × 3 = 30.
  rr->Scale(2, 3, false, false);
  EXPECT_EQ(rr->Diam1, 40);
  EXPECT_EQ(rr->Diam2, 30);
  EXPECT_FALSE(rr->is_Circle());
  EXPECT_EQ(rr->Return_Name(), "Round rect");

  // A copy takes the diameters but has no outline of its own until Min_Max is run on it.
  auto copy = Objet_Dessin::Make<Objet_RRect>(rr);
  EXPECT_EQ(copy->Diam1, 40);
  EXPECT_FALSE(copy->Outline());
}

}  // namespace
