// The point-list object model: copy construction, arrow heads, bounds, the
// clean-up of repeated points, kind codes and names, the attribute display.
#include "PointListTestSupport.h"
#include "core/THachure.h"
#include "objects/Objet_Line.h"
#include "support/TestSupport.h"

using namespace PolyTest;

namespace {

// Checks how point-list objects are built from one another, how they own arrow heads, keep their
// bounds, drop repeated points and fill the attribute palette. Copies go through Make with a
// source object; the tests then change one side and look at the other to see what is shared. The
// clean-up reads the window's current zoom, so its tests set Coef_Zoom before they call
// Test_Points. Its one-pass result is compared with a plain removal one by one, and its work is
// measured on growing lists.
class PolygonModel : public PointListTest {};

TEST_F(PolygonModel, NilSourceKeepsTheDefaults) {
  const auto p = Objet_Dessin::Make<Objet_Polygon>(nullptr);
  // A new polygon already holds two points at the origin, which is why other tests replace or
  // clear the lists before filling them.
  EXPECT_EQ(p->LPointsX, Arr({0, 0}));
  EXPECT_EQ(p->LPointsY, Arr({0, 0}));
  EXPECT_FALSE(p->FlecheD);
  EXPECT_FALSE(p->FlecheF);
  EXPECT_FALSE(p->fl_isRegular());
}

TEST_F(PolygonModel, ALineGivesItsTwoPointsOnly) {
  const auto line = Objet_Dessin::Make<Objet_Line>(nullptr);
  line->LPointsX = Arr({1, 5});
  line->LPointsY = Arr({2, 7});
  line->CLine = 3;
  const auto p = Objet_Dessin::Make<Objet_Polygon>(line);
  EXPECT_EQ(p->LPointsX, Arr({1, 5}));
  EXPECT_EQ(p->LPointsY, Arr({2, 7}));
  EXPECT_EQ(p->CLine, 3);
  EXPECT_FALSE(p->FlecheD);
}

TEST_F(PolygonModel, APolygonGivesAllPointsAndOwnArrowCopies) {
  const auto src = With<Objet_Polygon>({0, 1, 2, 3, 4}, {5, 6, 7, 8, 9});
  src->AArrow(Arrow(2, 10, 4, 1), true, false);
  const auto p = Objet_Dessin::Make<Objet_Polygon>(src);
  EXPECT_EQ(p->LPointsX, src->LPointsX);
  EXPECT_EQ(p->LPointsY, src->LPointsY);
  ASSERT_TRUE(p->FlecheD);
  EXPECT_NE(p->FlecheD.get(), src->FlecheD.get());
  EXPECT_EQ(p->FlecheD->Type, 2);
  EXPECT_EQ(p->FlecheD->Longueur1, 10);
  EXPECT_FALSE(p->FlecheF);
  // The source is changed after the copy was made; the copy keeping its 10 shows that the two
  // heads are separate objects.
  src->FlecheD->Longueur1 = 99;
  EXPECT_EQ(p->FlecheD->Longueur1, 10);
}

TEST_F(PolygonModel, CopiesFromCurvesTakeTheirStoredPoints) {
  const auto bezier = Bezier({0, 0, 30, 70, 100, 130}, {0, 0, 40, 40, 0, 0});
  // LPointsX of a Bezier curve holds points along the curve, not the control points in mPtsX, so
  // the polygon takes over the drawn shape.
  EXPECT_EQ(Objet_Dessin::Make<Objet_Polygon>(bezier)->LPointsX, bezier->LPointsX);
  const auto spline = With<Objet_Spline>({0, 10, 20}, {0, 10, 0});
  const auto fromSpline = Objet_Dessin::Make<Objet_Polygon>(spline);
  // For a spline the stored points are the ones it was given, so the polygon joins those three and
  // does not follow the curve.
  EXPECT_EQ(fromSpline->LPointsX, Arr({0, 10, 20}));
  const auto splineCopy = Objet_Dessin::Make<Objet_Spline>(spline);
  // The computed curve is not copied along: the new spline starts with an empty one.
  EXPECT_TRUE(splineCopy->LocalPointsX().empty());
}

TEST_F(PolygonModel, ArrowAssignment) {
  const auto p = With<Objet_Polygon>({0, 10}, {0, 0});
  p->AArrow(Arrow(1, 5, 5), true, true);
  ASSERT_TRUE(p->FlecheD && p->FlecheF);
  // The address is kept to tell an overwritten head from a newly made one.
  const TArrow* own = p->FlecheD.get();
  p->AArrow(Arrow(3, 8, 8), true, false);
  EXPECT_EQ(p->FlecheD.get(), own);  // reused and overwritten
  EXPECT_EQ(p->FlecheD->Type, 3);
  p->AArrow(Arrow(3, 8, 8), false, false);
  // With both flags off the call touches neither end, so the end head still has type 1 from the
  // first call.
  EXPECT_EQ(p->FlecheF->Type, 1);
  // Type 0 stands for no head and removes the one at each flagged end. A null arrow, below, is
  // accepted as well and leaves no head.
  p->AArrow(Arrow(0, 8, 8), true, true);
  EXPECT_FALSE(p->FlecheD);
  EXPECT_FALSE(p->FlecheF);
  p->AArrow(nullptr, true, false);
  EXPECT_FALSE(p->FlecheD);
}

TEST_F(PolygonModel, Bounds) {
  const auto p = With<Objet_Polygon>({3, -1, 4}, {1, 5, -9});
  EXPECT_EQ(p->Min_x, -1);
  EXPECT_EQ(p->Max_x, 4);
  EXPECT_EQ(p->Min_y, -9);
  EXPECT_EQ(p->Max_y, 5);
  // The lists are written directly from here on, so each change needs its own Min_Max call before
  // the bounds are read.
  p->LPointsX = Arr({2});
  p->LPointsY = Arr({3});
  p->Min_Max();
  EXPECT_EQ(p->Min_x, 2);
  EXPECT_EQ(p->Max_y, 3);
  p->LPointsX.clear();
  p->LPointsY.clear();
  p->Min_Max();
  // An empty list has no bounds to offer, so those of the single point (2, 3) remain.
  EXPECT_EQ(p->Min_x, 2);  // kept
}

TEST_F(PolygonModel, RepeatedPointsAreRemovedFromTheEnd) {
  struct Case {
    std::initializer_list<double> xs;
    double zoom;
    std::initializer_list<double> expected;
  };
  const Case cases[] = {
      {{1, 1, 1, 2}, 1, {1, 1, 2}},           // entries 0 and 1 are never compared
      {{0, 1, 1, 1, 2}, 1, {0, 1, 2}},        // a run shrinks to its first entry
      {{0, 1, 1.004}, 1, {0, 1}},             // within 0.01 at zoom 1
      {{0, 1, 1.004}, 4, {0, 1, 1.004}},      // 0.0025 at zoom 4
      {{0, 1, 1, 1, 2}, 0, {0, 1, 1, 1, 2}},  // a zoom of 0 merges nothing
  };
  for (const Case& c : cases) {
    // The merging tolerance is 0.01 divided by the zoom, so the zoom must be in place before
    // Test_Points runs.
    window->display.Coef_Zoom = c.zoom;
    auto p = Objet_Dessin::Make<Objet_Polygon>(nullptr);
    p->LPointsX = CheckedArray<double>(c.xs);
    // The array is built from its last index, not its size: one less than the number of x values
    // gives lists of equal length.
    p->LPointsY = CheckedArray<double>(static_cast<long>(c.xs.size()) - 1);
    p->Test_Points();
    EXPECT_EQ(p->LPointsX, CheckedArray<double>(c.expected)) << "zoom " << c.zoom;
    EXPECT_EQ(p->LPointsY.Count(), p->LPointsX.Count());
  }
}

// The points as taking them out one by one from the last down leaves them.
void RemovedOneByOne(std::vector<double>& xs, std::vector<double>& ys) {
  // Each point is compared with the one before it and the later one goes. For x = 0, 1, 1, 1, 2
  // the entries 3 and 2 are removed in turn, leaving 0, 1, 2. The loop ends at n = 2, so entries 0
  // and 1 are not compared, and the signed count lets an empty list skip the loop.
  for (long n = static_cast<long>(xs.size()) - 1; n >= 2; --n) {
    if (Geometrie::Points_egal(xs[n], ys[n], xs[n - 1], ys[n - 1])) {
      xs.erase(xs.begin() + n);
      ys.erase(ys.begin() + n);
    }
  }
}

TEST_F(PolygonModel, RepeatedPointsGoInOnePassAsOneByOne) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    std::vector<double> xs, ys;
  };
  const Case cases[] = {
      {"nothing", {}, {}},
      {"one point", {3}, {4}},
      {"three equal", {1, 1, 1}, {2, 2, 2}},
      {"runs", {0, 0, 1, 1, 1, 2, 2, 3, 3}, {5, 5, 5, 5, 5, 6, 6, 6, 6}},
      // The corners of a hatch path, each twice, and the closing point.
      {"corners twice", {0, 10, 10, 10, 10, 0, 0, 0}, {0, 0, 0, 5, 5, 5, 5, 0}},
      {"closed, closing point repeated", {0, 10, 10, 0, 0, 0}, {0, 0, 10, 10, 0, 0}},
      // Each step within the tolerance of the point before it, although the
      // run strays farther from its first point: all go but the first.
      {"creeping run", {0, 1, 1.006, 1.012, 1.018, 1.024, 2}, {0, 0, 0, 0, 0, 0, 0}},
      {"steps along y", {0, 0, 0, 0, 0}, {0, 1, 1.009, 1.0101, 1.0191}},
      {"not numbers", {0, 1, nan, nan, 2}, {0, 0, nan, nan, 0}},
      {"longer y list", {0, 1, 1, 2}, {0, 0, 0, 0, 7, 8}},
  };
  for (const double zoom : {1.0, 4.0, 0.5}) {
    window->display.Coef_Zoom = zoom;
    for (const Case& c : cases) {
      std::vector<double> xs = c.xs, ys = c.ys;
      // The expected lists are worked out under the same zoom as the call they are compared with,
      // since the tolerance depends on it.
      RemovedOneByOne(xs, ys);
      auto p = Objet_Dessin::Make<Objet_Polygon>(nullptr);
      p->LPointsX = c.xs;
      p->LPointsY = c.ys;
      p->Test_Points();
      const std::vector<double> gotX = p->LPointsX.vec(), gotY = p->LPointsY.vec();
      // Equal sizes are asserted first because the loops below index both lists with the same k.
      // Two NaNs count as a match there, as == would reject them.
      ASSERT_EQ(gotX.size(), xs.size()) << c.what << ", zoom " << zoom;
      ASSERT_EQ(gotY.size(), ys.size()) << c.what << ", zoom " << zoom;
      for (std::size_t k = 0; k < xs.size(); ++k)
        EXPECT_TRUE(gotX[k] == xs[k] || (std::isnan(gotX[k]) && std::isnan(xs[k])))
            << c.what << ", zoom " << zoom << ", x " << k;
      for (std::size_t k = 0; k < ys.size(); ++k)
        EXPECT_TRUE(gotY[k] == ys[k] || (std::isnan(gotY[k]) && std::isnan(ys[k])))
            << c.what << ", zoom " << zoom << ", y " << k;
    }
  }
  // A y list longer than the x list, as in the last case, is no error: its surplus values simply
  // stay at the end.
  EXPECT_FALSE(Reported("Objet_BasePolygon:Test_Points"));

  // A y list shorter than the x list is reported, and nothing is removed.
  auto broken = Objet_Dessin::Make<Objet_Polygon>(nullptr);
  broken->LPointsX = Arr({0, 1, 1, 1});
  broken->LPointsY = Arr({0, 0});
  broken->Test_Points();
  EXPECT_TRUE(Reported("Objet_BasePolygon:Test_Points"));
  EXPECT_EQ(broken->LPointsX, Arr({0, 1, 1, 1}));
}

// A path of line edges gives each corner twice: four times the corners
// take four times the work, not the sixteen of shifting the rest of the
// list at every repeated point.
TEST_F(PolygonModel, RepeatedPointsGoInWorkLinearInThePoints) {
  // Returns the work Test_Points spends on a ring with each corner entered twice. The radius of
  // 1000 keeps different corners apart: with 10000 of them neighbours are about 0.63 from each
  // other, far above the 0.01 of zoom 1.
  auto work = [&](int corners) {
    std::vector<double> xs, ys;
    for (int k = 0; k < corners; ++k) {
      const double a = 2 * M_PI * k / corners;
      for (int twice = 0; twice < 2; ++twice) {
        xs.push_back(1000 * std::cos(a));
        ys.push_back(1000 * std::sin(a));
      }
    }
    auto p = Objet_Dessin::Make<Objet_Polygon>(nullptr);
    p->LPointsX = xs;
    p->LPointsY = ys;
    // The measured call holds nothing but Test_Points, so building the lists does not count as
    // work.
    const std::int64_t steps = TestSupport::WorkOf([&] { p->Test_Points(); });
    // Entries 0 and 1 are never compared: the first corner stays twice.
    EXPECT_EQ(p->LPointsX.Count(), corners + 1);
    return steps;
  };
  EXPECT_TRUE(TestSupport::WorkGrowsLinearly(10000, work));
}

TEST_F(PolygonModel, KindsAndNames) {
  EXPECT_EQ(Objet_Dessin::Make<Objet_Polygon>(nullptr)->Return_type(), 7);
  EXPECT_EQ(Objet_Dessin::Make<Objet_Spline>(nullptr)->Return_type(), 9);
  EXPECT_EQ(Objet_Dessin::Make<Objet_Bezier>(nullptr)->Return_type(), 14);
  EXPECT_EQ(Objet_Dessin::Make<Objet_Polygon>(nullptr)->Return_Name(), "Polygon");
  EXPECT_EQ(Objet_Dessin::Make<Objet_Spline>(nullptr)->Return_Name(), "Spline");
  EXPECT_EQ(Objet_Dessin::Make<Objet_Bezier>(nullptr)->Return_Name(), QString::fromUtf8("Bézier"));
}

TEST_F(PolygonModel, AttributesShowArrowsAndTheSharedFill) {
  // Opening the palette comes first, as the display writes into its ArrowBegin and ArrowEnd.
  attributes.Event_Opening();
  const auto p = With<Objet_Polygon>({0, 10, 10}, {0, 0, 10});
  p->AArrow(Arrow(2, 6, 3), false, true);
  p->Set_mType_Hatch(Ref<THachure>::make());
  // A leftover type from some earlier object, so that the reset to 0 can be seen.
  attributes.ArrowBegin->Type = 5;
  p->Affiche_Attributs();
  EXPECT_EQ(attributes.ArrowBegin->Type, 0);  // no start head: reset
  EXPECT_EQ(attributes.ArrowEnd->Type, 2);
  // The palette gets its own copy of the head, whereas the hatch below is the very object the
  // polygon uses.
  EXPECT_NE(attributes.ArrowEnd.get(), p->FlecheF.get());
  EXPECT_TRUE(attributes.fl_ObjectWithArrow);
  EXPECT_FALSE(attributes.CheckBox2.Value);
  EXPECT_EQ(attributes.mType_Hatch.get(), p->mType_Hatch().get());
  EXPECT_FALSE(Module1::fl_AfficheAttributs);
}

TEST_F(PolygonModel, AFailedAttributeDisplayStillClearsTheFlag) {
  const auto p = With<Objet_Polygon>({0, 10}, {0, 0});
  attributes.ArrowBegin = nullptr;  // the palette is not opened yet
  // The failure is caught inside the call and shows up as a report; the flag must be down
  // afterwards just as after a display that worked.
  p->Affiche_Attributs();
  EXPECT_TRUE(Reported("Objet_BasePolygon:Affiche_Attributs"));
  EXPECT_FALSE(Module1::fl_AfficheAttributs);
}

}  // namespace
