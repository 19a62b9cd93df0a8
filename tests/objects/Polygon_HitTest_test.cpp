// Hit tests, vertex grabs and snap points of polygons, splines and Bezier
// curves.
#include "PointListTestSupport.h"
#include "objects/Objet_Texture.h"
#include "support/DrawingTestAccess.h"

using namespace PolyTest;

namespace {

// Checks what a click on a polygon, spline or Bezier curve hits, which vertex it grabs and which
// point a nearby pointer snaps to. Each test builds an object from coordinate lists and calls the
// hit, grab or snap method with a position and a tolerance. A snap comes back as a result that
// moves the pointer once SnapPoint::Take accepts it. A grab leaves its state on the object in
// isModif, x_modif and y_modif, and a later snap on the same object reads that state, so the tests
// clear or set it by hand in between.
class PolygonHitTest : public PointListTest {
 protected:
  // The hit test as the window calls it.
  static bool Hit(const Ref<Objet_Dessin>& o, double x, double y, double t) {
    return o->Clic_On(x, y, t);
  }
  // A closed outline of n vertices on a circle of radius 100 about (0, 0).
  static Ref<Objet_Polygon> Ring(long n) {
    // Make supplies two points at the origin, so both lists are emptied first. The first vertex is
    // not repeated at the end: the last index is n - 1.
    auto p = Objet_Dessin::Make<Objet_Polygon>(nullptr);
    p->LPointsX.clear();
    p->LPointsY.clear();
    for (long i = 0; i < n; ++i) {
      p->LPointsX.Append(100 * std::cos(6.283185307179586 * i / n));
      p->LPointsY.Append(100 * std::sin(6.283185307179586 * i / n));
    }
    // The points went straight into the lists, so the bounds have to be brought up to date here.
    p->Min_Max();
    return p;
  }
};

TEST_F(PolygonHitTest, InsideCountsOnlyForFilledOrHatchedOutlines) {
  const auto square = With<Objet_Polygon>({0, 100, 100, 0, 0}, {0, 0, 100, 100, 0});
  // (20, 30) is 20 away from the nearest edge and well away from the centroid (50, 50), so with a
  // tolerance of 2 just the interior can answer.
  EXPECT_FALSE(Hit(square, 20, 30, 2));
  square->isRempli = true;
  EXPECT_TRUE(Hit(square, 20, 30, 2));
  // The fill is taken off again so that the texture alone accounts for the next hit.
  square->isRempli = false;
  square->Set_mObj_Texture(Objet_Dessin::Make<Objet_Texture>(nullptr));
  EXPECT_TRUE(Hit(square, 20, 30, 2));
}

TEST_F(PolygonHitTest, TheCentroidIsHitOnShortListsOnly) {
  // The pointer is 0.5 from the centroid and about 100 from the outline, so a hit can come from
  // the centroid alone.
  EXPECT_TRUE(Hit(Ring(500), 0.5, 0, 1));  // last index 499
  EXPECT_FALSE(Hit(Ring(501), 0.5, 0, 1));
  const auto open = With<Objet_Polygon>({0, 100, 100, 0}, {0, 0, 100, 100});
  EXPECT_TRUE(Hit(open, 50, 50, 1));  // centroid of the outline closed back
  const auto spline = With<Objet_Spline>({0, 100, 100, 0, 0}, {0, 0, 100, 100, 0});
  EXPECT_FALSE(Hit(spline, 50, 50, 1));
  const auto bezier = Bezier({0, 0, 0, 100, 100, 100, 100, 100, 100, 0, 0, 0},
                             {0, 0, 0, 0, 0, 0, 100, 100, 100, 100, 100, 100});
  EXPECT_FALSE(Hit(bezier, 50, 50, 1));
}

TEST_F(PolygonHitTest, EdgesAreStrictHandlesAndSnapsInclusive) {
  Geometrie::SnapPoint pointer;
  const auto p = With<Objet_Polygon>({0, 100, 100}, {0, 0, 50});
  // A distance of exactly 2 misses at tolerance 2. The handle below is taken with both offsets
  // exactly 2, a distance of 2.83, so its tolerance is not a radius.
  EXPECT_FALSE(Hit(p, 50, 2, 2));
  EXPECT_TRUE(Hit(p, 50, 1.9, 2));
  EXPECT_TRUE(Hit(p, 102, 25, 2.01));  // a vertical edge: within its widened box
  EXPECT_TRUE(p->Clic_On_Poignees(102, 52, 2));
  EXPECT_EQ(p->x_modif, 2);
  // With isModif still set from the grab, vertex 2 would be left out of the snap below.
  p->isModif = false;
  pointer.x = 103;
  pointer.y = 54;
  // The tolerance of a snap is a squared distance: 3 * 3 + 4 * 4 = 25 is just accepted, while
  // snap.dist holds the plain distance 5.
  const Geometrie::SnapResult snap = p->Extremite_Near(pointer.x, pointer.y, 25);
  EXPECT_TRUE(pointer.Take(snap));
  EXPECT_EQ(pointer.x, 100);
  EXPECT_EQ(pointer.y, 50);
  EXPECT_EQ(snap.dist, 5);
}

TEST_F(PolygonHitTest, TheLowerIndexWinsNotTheNearer) {
  Geometrie::SnapPoint pointer;
  const auto p = With<Objet_Polygon>({0, 3, 50}, {0, 0, 0});
  // Vertex 0 is 2.5 away and vertex 1 only 0.5; both are within 3, and the first in the list is
  // taken.
  EXPECT_TRUE(p->Clic_On_Poignees(2.5, 0, 3));
  EXPECT_EQ(p->x_modif, 0);
  EXPECT_EQ(p->y_modif, 0);
  EXPECT_TRUE(p->isModif);
  EXPECT_EQ(edit.SegmentEdit, 0);
  p->isModif = false;
  pointer.x = 2.5;
  pointer.y = 0;
  EXPECT_TRUE(pointer.Take(p->Extremite_Near(pointer.x, pointer.y, 9)));
  EXPECT_EQ(pointer.x, 0);
  // A grab that finds nothing also resets the index to -1, so no vertex of an earlier grab
  // remains.
  EXPECT_FALSE(p->Clic_On_Poignees(20, 0, 3));
  EXPECT_FALSE(p->isModif);
  EXPECT_EQ(p->x_modif, -1);
}

TEST_F(PolygonHitTest, ACommandPressDuplicatesTheGrabbedVertex) {
  const auto p = With<Objet_Polygon>({0, 10, 20, 30, 40}, {0, 5, 0, 5, 0});
  ui->modifiers.command = true;
  Module1::fl_MouseDown = false;  // a hover or cursor query
  EXPECT_TRUE(p->Clic_On_Poignees(20, 0, 1));
  EXPECT_EQ(p->LPointsX.Count(), 5);
  Module1::fl_MouseDown = true;  // the press
  EXPECT_TRUE(p->Clic_On_Poignees(20, 0, 1));
  // The copy goes in beside the vertex and index 2 stays the grabbed one.
  EXPECT_EQ(p->LPointsX, Arr({0, 10, 20, 20, 30, 40}));
  EXPECT_EQ(p->LPointsY, Arr({0, 5, 0, 0, 5, 0}));
  EXPECT_EQ(p->x_modif, 2);
}

TEST_F(PolygonHitTest, ADraggedVertexNeverSnapsToItself) {
  Geometrie::SnapPoint pointer;
  const auto p = With<Objet_Polygon>({0, 10, 20, 30}, {0, 0, 0, 0});
  p->isModif = true;
  p->x_modif = p->y_modif = 3;
  pointer.x = 29;
  pointer.y = 0;
  // Vertex 3 at x = 30 is 1 away but is the one being dragged. The next, at x = 20, has a squared
  // distance of 81: too far for 4, near enough for 100.
  EXPECT_FALSE(pointer.Take(p->Extremite_Near(pointer.x, pointer.y, 4)));
  EXPECT_EQ(pointer.x, 29);
  EXPECT_TRUE(pointer.Take(p->Extremite_Near(pointer.x, pointer.y, 100)));
  EXPECT_EQ(pointer.x, 20);
}

TEST_F(PolygonHitTest, CentreAndMiddleSnaps) {
  Geometrie::SnapPoint pointer;
  const auto square = With<Objet_Polygon>({0, 10, 10, 0, 0}, {0, 0, 10, 10, 0});
  pointer.x = 6;
  pointer.y = 5;
  const Geometrie::SnapResult snap2 = square->Center_Near(pointer.x, pointer.y, 1);
  EXPECT_TRUE(pointer.Take(snap2));
  EXPECT_EQ(pointer.x, 5);
  EXPECT_EQ(snap2.dist, 1);
  EXPECT_FALSE(pointer.Take(Ring(101)->Center_Near(pointer.x, pointer.y, 1e9)));  // last index 100
  EXPECT_TRUE(pointer.Take(Ring(100)->Center_Near(pointer.x, pointer.y, 1e9)));
  pointer.x = 9;
  pointer.y = 4;
  EXPECT_TRUE(pointer.Take(square->Middle_Near(pointer.x, pointer.y, 2)));
  EXPECT_EQ(pointer.x, 10);
  EXPECT_EQ(pointer.y, 5);
  // The last snap moved the pointer to x = 10; back at 9, an unchanged x shows that neither curve
  // offers a middle.
  pointer.x = 9;
  EXPECT_FALSE(
      pointer.Take(With<Objet_Spline>({0, 10}, {0, 0})->Middle_Near(pointer.x, pointer.y, 1e9)));
  EXPECT_FALSE(pointer.Take(
      Bezier({0, 0, 5, 5, 10, 10}, {0, 0, 0, 0, 0, 0})->Middle_Near(pointer.x, pointer.y, 1e9)));
  EXPECT_EQ(pointer.x, 9);
}

TEST_F(PolygonHitTest, ASelectedBezierIsHitOnItsHandles) {
  Geometrie::SnapPoint pointer;
  const auto b = Bezier({-50, 0, 0, 100, 100, 100}, {0, 0, 200, 200, 0, 0});
  // The curve between the anchors rises to y = 150 at most, so its handle at y = 200 lies 50
  // outside.
  EXPECT_FALSE(Hit(b, 0, 200, 1));  // far outside the curve's bounds
  b->isSelected = true;
  EXPECT_TRUE(Hit(b, 0, 200, 1));
  EXPECT_FALSE(Hit(b, -50, 0, 1));  // control point 0 is never a handle
  pointer.x = 99;
  pointer.y = 1;
  EXPECT_TRUE(pointer.Take(b->Extremite_Near(pointer.x, pointer.y, 4)));  // the anchors only
  EXPECT_EQ(pointer.x, 100);
}

TEST_F(PolygonHitTest, AnEdgeOfThePerpendicularsReferenceIsRecorded) {
  const auto p = With<Objet_Polygon>({0, 100, 100}, {0, 0, 100});
  DrawingTestAccess::Liste_Objet(*window) = CheckedArray<Ref<Objet_Dessin>>{nullptr, nullptr, p};
  DrawingTestAccess::Dim_Liste(*window) = 2;
  // -7 is no index of an edge, so finding it again proves that nothing was written.
  window->snap.Ref_Perp_Poly = -7;
  window->snap.Ref_Perp = 0;
  EXPECT_TRUE(Hit(p, 100, 40, 1));
  EXPECT_EQ(window->snap.Ref_Perp_Poly, -7);
  window->snap.Ref_Perp = 2;
  EXPECT_TRUE(Hit(p, 100, 40, 1));
  // The edge from vertex 1 to vertex 2 is recorded under the index of its end. For the spline
  // below, the index counts the computed points of the curve.
  EXPECT_EQ(window->snap.Ref_Perp_Poly, 2);
  const auto s = With<Objet_Spline>({0, 100}, {0, 0});
  DrawingTestAccess::Liste_Objet(*window)[2] = s;
  EXPECT_TRUE(Hit(s, 99.9, 0, 1));
  EXPECT_EQ(window->snap.Ref_Perp_Poly, s->LocalPointsX().LastIndex());
}

TEST_F(PolygonHitTest, AFilledSplineIsHitInsideItsCurve) {
  const auto s = With<Objet_Spline>({0, 100, 100, 0, 0}, {0, 0, 100, 100, 0});
  EXPECT_FALSE(Hit(s, 50, 50, 1));
  s->isRempli = true;
  EXPECT_TRUE(Hit(s, 50, 50, 1));
  EXPECT_FALSE(Hit(s, 500, 50, 1));
}

}  // namespace
