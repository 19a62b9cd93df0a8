// The arc's hit tests, snapping and reshaping by the arc tools and handles.
#include <cmath>

#include "ArcTestSupport.h"
#include "objects/Objet_Polygon.h"
#include "support/DrawingTestAccess.h"

using namespace ArcTest;

TEST_F(ArcFixture, ClicOnRingSectorAndCentre) {
  Ref<Objet_Arc> a = Arc(0, 0, 10, 10, 0, 90);
  struct Case {
    double x, y;
    bool unfilled, filled;
  } cases[] = {
      {10.5, 0.3, true, true}, {5, 5, false, true},     {10, -0.5, false, false},
      {10, -0.1, true, true},  {0.5, -0.5, true, true}, {20, 20, false, false},
  };
  for (const Case& c : cases) {
    a->isRempli = false;
    EXPECT_EQ(a->Clic_On(c.x, c.y, 1), c.unfilled) << c.x << "," << c.y;
    a->isRempli = true;
    EXPECT_EQ(a->Clic_On(c.x, c.y, 1), c.filled) << c.x << "," << c.y;
  }
  // A centre far from the curve and outside the box still hits.
  Ref<Objet_Arc> far = Arc(0, 0, 100, 100, 30, 30);
  EXPECT_TRUE(far->Clic_On(0.5, 0.5, 1));
  // Radii 0: only the tolerance square about the centre.
  Ref<Objet_Arc> zero = Arc(5, 5, 0, 0, 0, 90);
  EXPECT_TRUE(zero->Clic_On(5.5, 5.5, 1));
  EXPECT_FALSE(zero->Clic_On(6.5, 5, 1));
}

TEST_F(ArcFixture, HandlesAndSnaps) {
  Geometrie::SnapPoint pointer;
  Ref<Objet_Arc> a = Arc(0, 0, 10, 10, 0, 90);
  struct Case {
    double x, y;
    bool hit;
    std::int64_t handle;
  } cases[] = {{10, 0.5, true, 1}, {0.4, 9.8, true, 2}, {7.07, 7.07, true, 3}, {5, 5, false, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(a->Clic_On_Poignees(c.x, c.y, 1), c.hit);
    EXPECT_EQ(a->isModif, c.hit);
    EXPECT_EQ(a->x_modif, c.handle);
    EXPECT_EQ(a->y_modif, -1);
  }

  // The centre snaps at exactly the snap distance.
  pointer.x = 3;
  pointer.y = 4;
  const Geometrie::SnapResult snap = a->Center_Near(pointer.x, pointer.y, 25);
  EXPECT_TRUE(pointer.Take(snap));
  EXPECT_EQ(pointer.x, 0);
  EXPECT_EQ(snap.dist, 5);
  pointer.x = 3;
  pointer.y = 4;
  EXPECT_FALSE(pointer.Take(a->Center_Near(pointer.x, pointer.y, 24.99)));
  EXPECT_EQ(pointer.x, 3);

  // While the start handle is dragged, only the end point snaps.
  a->Clic_On_Poignees(10, 0, 1);
  pointer.x = 10;
  pointer.y = 0.5;
  EXPECT_FALSE(pointer.Take(a->Extremite_Near(pointer.x, pointer.y, 1)));
  pointer.x = 0.5;
  pointer.y = 10;
  EXPECT_TRUE(pointer.Take(a->Extremite_Near(pointer.x, pointer.y, 1)));
  EXPECT_NEAR(pointer.x, 0, 1e-12);
  EXPECT_NEAR(pointer.y, 10, 1e-12);
}

TEST_F(ArcFixture, CreationByTheArcTools) {
  drawing->gesture.Fl_Create = true;
  // The first click at the origin.
  HandleDrag drag = HandleDrag::For(Tool::FromNumber(27));

  Ref<Objet_Arc> e = Arc(0, 0, 0, 0, 0, 0);
  e->Modifie(10, 5, drag);
  EXPECT_EQ(e->LPointsX[0], 0);
  EXPECT_EQ(e->LPointsY[0], 5);
  EXPECT_EQ(e->LPointsX[1], 10);
  EXPECT_EQ(e->LPointsY[2], 5);
  // The quarter runs from the first click to the pointer.
  const Ref<TLine> ends = e->Extremite_Arc(0, 0, 1);
  EXPECT_NEAR(ends->Pt1X, 0, 1e-9);
  EXPECT_NEAR(ends->Pt1Y, 0, 1e-9);
  EXPECT_NEAR(ends->Pt2X, 10, 1e-9);
  EXPECT_NEAR(ends->Pt2Y, 5, 1e-9);
  Ui().modifiers.option = true;
  e->Modifie(10, 5, drag);
  EXPECT_EQ(e->LPointsX[0], 10);
  EXPECT_EQ(e->LPointsY[0], 0);
  Ui().modifiers.option = false;
  e->Modifie(10, 0, drag);
  EXPECT_EQ(e->LPointsX[1], 0);
  EXPECT_EQ(e->LPointsY[2], 0);

  drag.Follow(Tool::FromNumber(26));
  Ref<Objet_Arc> d = Arc(0, 0, 0, 0, 0, 0);
  d->Modifie(10, 0, drag);
  EXPECT_EQ(d->LPointsX[0], 5);
  EXPECT_EQ(d->LPointsX[1], 5);
  EXPECT_EQ(d->LPointsY[2], 5);
  EXPECT_NEAR(d->LPointsY[1], 180, 1e-9);
  EXPECT_EQ(d->LPointsX[2], 180);
  Ui().modifiers.command = true;
  d->Modifie(10, 0, drag);
  EXPECT_EQ(d->LPointsX[2], -180);
  Ui().modifiers.command = false;

  drag.Follow(Tool::FromNumber(25));
  Ref<Objet_Polygon> clicks = Objet_Dessin::Make<Objet_Polygon>();
  clicks->LPointsX = CheckedArray<double>{10, 0, -10};
  clicks->LPointsY = CheckedArray<double>{0, 10, 0};
  DrawingTestAccess::Liste_Objet(*drawing) =
      CheckedArray<Ref<Objet_Dessin>>{Ref<Objet_Dessin>(), clicks};
  DrawingTestAccess::Liste_Selected(*drawing) = CheckedArray<std::int64_t>{0, 1};
  Ref<Objet_Arc> t = Arc(0, 0, 0, 0, 0, 0);
  t->Modifie(123, 456, drag);
  EXPECT_NEAR(t->LPointsX[0], 0, 1e-12);
  EXPECT_NEAR(t->LPointsY[0], 0, 1e-12);
  EXPECT_NEAR(t->LPointsX[1], 10, 1e-12);
  EXPECT_NEAR(t->LPointsX[2], 180, 1e-9);
  clicks->LPointsY[1] = -10;
  t->Modifie(0, 0, drag);
  EXPECT_NEAR(t->LPointsX[2], -180, 1e-9);
  EXPECT_EQ(Ui().beeps, 0);
  // Points in line: a beep and a radius of 0.
  clicks->LPointsX = CheckedArray<double>{0, 5, 10};
  clicks->LPointsY = CheckedArray<double>{0, 5, 10};
  t->Modifie(0, 0, drag);
  EXPECT_EQ(Ui().beeps, 1);
  EXPECT_EQ(t->LPointsX[1], 0);
  EXPECT_EQ(t->LPointsX[0], 0);
  // A chord almost horizontal is no special case: the circle passes
  // through all three points.
  clicks->LPointsX = CheckedArray<double>{0, 10, 20};
  clicks->LPointsY = CheckedArray<double>{0, 1e-7, 10};
  t->Modifie(0, 0, drag);
  const double r = t->LPointsX[1];
  EXPECT_NEAR(std::hypot(20 - t->LPointsX[0], 10 - t->LPointsY[0]), r, 1e-6 * r);
  EXPECT_EQ(Ui().beeps, 1);
}

TEST_F(ArcFixture, HandleDrags) {
  drawing->gesture.Fl_Create = false;
  Ref<Objet_Arc> a = Arc(0, 0, 10, 10, 0, 30);
  a->x_modif = 2;
  a->Modifie(std::cos(300 / 57.29577951308232) * 10, std::sin(300 / 57.29577951308232) * 10);
  EXPECT_NEAR(a->LPointsX[2], -60, 1e-9);

  Ref<Objet_Arc> b = Arc(0, 0, 10, 10, 0, 30);
  b->x_modif = 2;
  b->Modifie(std::cos(60 / 57.29577951308232) * 10, std::sin(60 / 57.29577951308232) * 10);
  EXPECT_NEAR(b->LPointsX[2], 60, 1e-9);
  EXPECT_EQ(b->Option1(), 1);
  b->Modifie(std::cos(300 / 57.29577951308232) * 10, std::sin(300 / 57.29577951308232) * 10);
  EXPECT_NEAR(b->LPointsX[2], 300, 1e-9);

  // The start handle moves the start, the end point stays.
  Ref<Objet_Arc> s = Arc(0, 0, 10, 10, 0, 90);
  s->x_modif = 1;
  s->Modifie(std::cos(30 / 57.29577951308232) * 10, std::sin(30 / 57.29577951308232) * 10);
  EXPECT_NEAR(s->LPointsY[1], 30, 1e-9);
  EXPECT_NEAR(s->LPointsY[1] + s->LPointsX[2], 90, 1e-9);

  // The middle handle: a circle takes the pointer's distance.
  Ref<Objet_Arc> c = Arc(0, 0, 10, 10, 0, 90);
  c->x_modif = 3;
  c->Modifie(9, 12);
  EXPECT_EQ(c->LPointsX[1], 15);
  EXPECT_EQ(c->LPointsY[2], 15);
  // An ellipse follows the handle's offsets.
  Ref<Objet_Arc> e = Arc(0, 0, 10, 5, 0, 90);
  const Ref<TLine> ends = e->Extremite_Arc(0, 0, 1);
  (void)ends;
  e->Clic_On_Poignees(-100, -100, 1);
  e->x_modif = 3;
  {
    const double t0 = 0, t1 = Geometrie::Angle_equi_ellipse(90 / 57.29577951308232, 10, 5);
    const double mx = 10 * std::cos((t0 + t1) / 2), my = 5 * std::sin((t0 + t1) / 2);
    e->Modifie(mx + 2, my + 1);
  }
  EXPECT_NEAR(e->LPointsX[1], 12, 1e-9);
  EXPECT_NEAR(e->LPointsY[2], 6, 1e-9);
  // Radii that would come out equal keep the arc an ellipse.
  Ref<Objet_Arc> q = Arc(0, 0, 10, 5, 0, 90);
  q->x_modif = 3;
  {
    const double t1 = Geometrie::Angle_equi_ellipse(90 / 57.29577951308232, 10, 5);
    const double mx = 10 * std::cos(t1 / 2), my = 5 * std::sin(t1 / 2);
    q->Modifie(mx, my + 5);
  }
  EXPECT_DOUBLE_EQ(q->LPointsY[2], q->LPointsX[1] + 2e-5);

  // A locked arc beeps and keeps its shape.
  Ref<Objet_Arc> l = Arc(0, 0, 10, 10, 0, 90);
  l->isLocked = true;
  l->x_modif = 3;
  l->Modifie(20, 20);
  l->Modifie_Contraint(20, 20);
  EXPECT_EQ(l->LPointsX[1], 10);
  EXPECT_EQ(Ui().beeps, 2);
}

TEST_F(ArcFixture, ConstrainedDrag) {
  drawing->gesture.Fl_Create = false;
  Module1::Tab_ConstrainAngle = CheckedArray<double>{0, 45, 90};
  Ref<Objet_Arc> a = Arc(0, 0, 10, 10, 0, 90);
  a->x_modif = 3;
  a->Modifie_Contraint(10, 1);
  EXPECT_NEAR(a->LPointsX[1], 10, 1e-9);
  a->Modifie_Contraint(10, 9);
  EXPECT_NEAR(a->LPointsX[1], std::sqrt(200.0), 1e-9);
  a->Modifie_Contraint(-10, 1);
  EXPECT_NEAR(a->LPointsX[1], 10, 1e-9);
  // Held to the opposite of 0 degrees with the larger offset vertical: a
  // finite point, not a division by tan(pi).
  Module1::Tab_ConstrainAngle = CheckedArray<double>{0};
  a->Modifie_Contraint(-1, 10);
  EXPECT_NEAR(a->LPointsX[1], 10, 1e-9);
  EXPECT_TRUE(std::isfinite(a->Max_x));
}
