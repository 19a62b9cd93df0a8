// The search over a long outline's edges answers every question as the walk
// over every edge does (the point-in-polygon vote, the edge a hit test
// takes, the first end point and middle a snap takes), on outlines of grid
// points full of vertices the rays pass through, on a long row of half
// circles as a hatch's boundary, and far from the origin; and it reads a
// few edges where the walk reads them all.
#include "geometry/OutlineSearch.h"

#include <QtCore/QRunnable>
#include <QtCore/QSemaphore>
#include <cmath>
#include <random>

#include "GeometryTestSupport.h"
#include "platform/WorkThreads.h"
#include "support/AllocationLimit.h"

using namespace Geometrie;
using namespace GeoTest;

namespace {

class OutlineSearchTests : public GeometryTest {};

struct Outline {
  CheckedArray<double> X, Y;
};

// n points on a grid of step 1.25 within [lo, hi] cells, closed or left
// open: anywhere in it, or each a step or two from the one before.
Outline GridOutline(std::mt19937& rnd, int n, int lo, int hi, bool closed, bool walk) {
  Outline o;
  auto coord = [&] { return std::uniform_int_distribution<int>(lo, hi)(rnd) * 1.25; };
  for (int i = 0; i < n; ++i) {
    if (walk && i > 0) {
      auto step = [&](double from) {
        const int cell =
            static_cast<int>(from / 1.25) + std::uniform_int_distribution<int>(-2, 2)(rnd);
        return std::clamp(cell, lo, hi) * 1.25;
      };
      o.X.Append(step(o.X[i - 1]));
      o.Y.Append(step(o.Y[i - 1]));
      continue;
    }
    o.X.Append(coord());
    o.Y.Append(coord());
  }
  if (closed) {
    o.X.Append(o.X[0]);
    o.Y.Append(o.Y[0]);
  }
  return o;
}

// A row of n half circles of radius r above the x axis from (x0, y0), each
// of k chords, closed by the straight side back: a hatch's boundary of n
// bulged sides as the reader flattens it.
Outline HalfCircles(int n, int k, double r, double x0, double y0) {
  Outline o;
  for (int s = 0; s < n; ++s)
    for (int j = 0; j < k; ++j) {
      const double a = M_PI - M_PI * j / k;
      o.X.Append(x0 + 2 * r * s + r + r * std::cos(a));
      o.Y.Append(y0 - r * std::sin(a));
    }
  o.X.Append(x0 + 2 * r * n);
  o.Y.Append(y0);
  o.X.Append(x0);
  o.Y.Append(y0);
  return o;
}

bool WalkContains(double x, double y, const Outline& o) {
  Construc_TabEquaDroite(o.X, o.Y);
  return Point_In_Polygon(x, y, o.X, o.Y);
}

// Every question at (x, y) asked of the search and of the walk.
void ExpectSameAnswers(const Outline& o, const OutlineSearch& search, double x, double y,
                       const std::string& where) {
  ASSERT_EQ(search.Contains(x, y, o.X, o.Y), WalkContains(x, y, o)) << where;
  for (const double tol : {0.0, 0.3, 2.0}) {
    for (const bool filled : {false, true}) {
      std::int64_t walked = -1, searched = -1;
      const bool byWalk = Clic_On_Polygon(x, y, o.X, o.Y, filled, tol, walked, false);
      const bool bySearch = Clic_On_Polygon(x, y, o.X, o.Y, filled, tol, searched, false, &search);
      ASSERT_EQ(bySearch, byWalk) << where << " tol " << tol << " filled " << filled;
      ASSERT_EQ(searched, walked) << where << " tol " << tol;
    }
  }
}

}  // namespace

TEST_F(OutlineSearchTests, GridOutlinesAnswerAsTheWalkAtEveryGridPointAndBetween) {
  std::mt19937 rnd(11);
  for (int round = 0; round < 60; ++round) {
    const int n = std::uniform_int_distribution<int>(3, round < 40 ? 30 : 3000)(rnd);
    const Outline o = GridOutline(rnd, n, 0, 12, round % 4 != 0, n > 30);
    const OutlineSearch search(o.X, o.Y);
    ASSERT_TRUE(search.Usable()) << round << " n " << n;
    // On the grid (vertices, edges, rays along edges and through vertices)
    // and off it.
    for (int i = -1; i <= 13; ++i)
      for (int j = -1; j <= 13; ++j) {
        const double x = i * 1.25, y = j * 1.25;
        ExpectSameAnswers(o, search, x, y, "round " + std::to_string(round) + " grid");
        ExpectSameAnswers(o, search, x + 0.4, y, "round " + std::to_string(round) + " x+");
        ExpectSameAnswers(o, search, x, y - 0.7, "round " + std::to_string(round) + " y-");
      }
    for (int k = 0; k < 100; ++k) {
      const double x = std::uniform_real_distribution<double>(-2, 17)(rnd);
      const double y = std::uniform_real_distribution<double>(-2, 17)(rnd);
      ExpectSameAnswers(o, search, x, y, "round " + std::to_string(round) + " random");
    }
  }
}

TEST_F(OutlineSearchTests, AHatchsRowOfHalfCirclesAnswersAsTheWalkNearAndFarFromTheOrigin) {
  std::mt19937 rnd(5);
  struct Case {
    int sides, chords;
    double r, x0, y0;
  };
  for (const Case c : {Case{50, 3, 0.5, 0, 0}, Case{1000, 4, 708.66, 5, 5},
                       Case{1000, 5, 1417.3, 2.8e9, -1e6}, Case{400, 8, 1e-3, -7, 3}}) {
    const Outline o = HalfCircles(c.sides, c.chords, c.r, c.x0, c.y0);
    const OutlineSearch search(o.X, o.Y);
    ASSERT_TRUE(search.Usable());
    const std::string name = std::to_string(c.sides) + " sides at " + std::to_string(c.x0);
    // At the vertices, the middles of the edges, the tops and random points
    // over the row and about it.
    for (long i = 0; i < o.X.Count(); i += 11) {
      ExpectSameAnswers(o, search, o.X[i], o.Y[i], name + " vertex");
      if (i > 0)
        ExpectSameAnswers(o, search, (o.X[i - 1] + o.X[i]) / 2, (o.Y[i - 1] + o.Y[i]) / 2,
                          name + " middle");
      ExpectSameAnswers(o, search, o.X[i], c.y0 - c.r / 2, name + " across");
    }
    for (int k = 0; k < 300; ++k) {
      const double x =
          c.x0 + std::uniform_real_distribution<double>(-1, 2 * c.sides + 1)(rnd) * c.r;
      const double y = c.y0 + std::uniform_real_distribution<double>(-1.5, 0.5)(rnd) * c.r;
      ExpectSameAnswers(o, search, x, y, name + " random");
    }
  }
}

TEST_F(OutlineSearchTests, APointInsideALongRowReadsAFewEdgesWhereTheWalkReadsThemAll) {
  const Outline o = HalfCircles(20000, 4, 0.5, 0, 0);
  const long edges = o.X.LastIndex();
  const OutlineSearch search(o.X, o.Y);
  ASSERT_TRUE(search.Usable());
  // One told to stop (its job given up) is never usable.
  const std::atomic<bool> stop{true};
  EXPECT_FALSE(OutlineSearch(o.X, o.Y, &stop).Usable());
  // Inside a half circle in the middle of the row, and between two.
  for (const auto& [x, y, inside] : {std::tuple{10000.5, -0.25, true}, {10001.0, -0.05, false}}) {
    EXPECT_EQ(search.Contains(x, y, o.X, o.Y), inside);
    EXPECT_EQ(WalkContains(x, y, o), inside);
    EXPECT_GT(search.edgesRead, 0);
    EXPECT_LT(search.edgesRead, edges / 20) << x;
  }
}

TEST_F(OutlineSearchTests, APolygonsSnapsAndHitTestOverItsSearchAnswerAsTheWalkAndFollowItsPoints) {
  const Outline o = HalfCircles(1500, 4, 10, 0, 0);
  auto polygon = Ref<Objet_Polygon>::make();
  polygon->LPointsX = o.X;
  polygon->LPointsY = o.Y;
  polygon->isRempli = true;
  polygon->Min_Max();
  ASSERT_GT(polygon->LPointsX.Count(), OutlineSearch::kMinEdges);
  ASSERT_NE(polygon->Search(), nullptr);
  auto firstWithin = [&](double px, double py, double d2, bool middles) {
    const long from = middles ? 1 : 0;
    for (long i = from; i <= o.X.LastIndex(); ++i) {
      const double x = middles ? (o.X[i - 1] + o.X[i]) / 2 : o.X[i];
      const double y = middles ? (o.Y[i - 1] + o.Y[i]) / 2 : o.Y[i];
      if ((px - x) * (px - x) + (py - y) * (py - y) <= d2) return std::pair{true, Point(x, y)};
    }
    return std::pair{false, Point(0, 0)};
  };
  std::mt19937 rnd(3);
  for (int k = 0; k < 300; ++k) {
    const double x = std::uniform_real_distribution<double>(-20, 30020)(rnd);
    const double y = std::uniform_real_distribution<double>(-25, 10)(rnd);
    for (const double d2 : {0.0, 4.0, 400.0}) {
      for (const bool middles : {false, true}) {
        const auto [found, at] = firstWithin(x, y, d2, middles);
        const SnapResult r =
            middles ? polygon->Middle_Near(x, y, d2) : polygon->Extremite_Near(x, y, d2);
        ASSERT_EQ(static_cast<bool>(r), found) << x << ", " << y << " d2 " << d2;
        if (found) {
          EXPECT_EQ(r.x, at.X);
          EXPECT_EQ(r.y, at.Y);
        }
      }
    }
  }
  // A vertex moved inside the bounds: the search follows the points.
  const double x = o.X[1], y = o.Y[1] - 3;
  EXPECT_FALSE(static_cast<bool>(polygon->Extremite_Near(x, y, 0.01)));
  polygon->LPointsY[1] = y;
  polygon->Min_Max();
  EXPECT_TRUE(static_cast<bool>(polygon->Extremite_Near(x, y, 0.01)));
  EXPECT_TRUE(polygon->Clic_On(14010, -5, 0.5));
  EXPECT_FALSE(polygon->Clic_On(14010, 5, 0.5));
}

// Holds every thread of the program's pool until released, so that a job
// started meanwhile waits for it.
class PoolHeld {
 public:
  explicit PoolHeld(int threads) : threads_(threads) {
    for (int t = 0; t < threads_; ++t)
      WorkThreads::Pool().start(QRunnable::create([this] { go_.acquire(); }));
  }
  ~PoolHeld() { Release(); }
  void Release() {
    go_.release(threads_);
    threads_ = 0;
    WorkThreads::Pool().waitForDone();
  }

 private:
  QSemaphore go_;
  int threads_;
};

struct HitCase {
  double x, y;
  bool hit;
  // Answered by the inside vote, no vertex on its rays: the walk reads
  // every edge, the search a few.
  bool voted = false;
};

// Points of a row of 70 000 half circles of radius 0.5 (HalfCircles(70000,
// 4, 0.5, 0, 0)), vertices on the rays among them.
const HitCase kRowCases[] = {
    {35000.5, -0.25, true, true},  // inside a half circle in the middle of the row
    {35001.0, -0.05, false, true}, // between two, below the straight side
    {35001.0, 0.0, true},          // on the straight side
    {0.0, -0.5, false},            // level with the row's lowest vertices, left of it
    {69999.5, -0.5, true},         // the last half circle's lowest vertex
    {-3, 2, false},                // outside the bounds
};

Ref<Objet_Polygon> FilledPolygon(const Outline& o) {
  auto polygon = Ref<Objet_Polygon>::make();
  polygon->LPointsX = o.X;
  polygon->LPointsY = o.Y;
  polygon->isRempli = true;
  polygon->Min_Max();
  return polygon;
}

// An outline longer than a search is quickly made (a hatch's boundary of
// a million sides) has its search made by a job on the program's pool:
// until it is ready its hit test walks every edge, and then it reads a few,
// the answers the same. A change to the points gives the job up, as does
// the polygon's end: the search it made is neither used nor kept. With one
// thread in the pool and with two.
TEST_F(OutlineSearchTests, ALongOutlinesSearchIsMadeAwayAndUsedOnceReadyAChangeGivesItUp) {
  const Outline o = HalfCircles(70000, 4, 0.5, 0, 0);
  const long edges = o.X.LastIndex();
  ASSERT_GT(edges, OutlineSearch::kMostEdges);
  ASSERT_LE(edges, OutlineSearch::kMostAway);
  auto hits = [&](Objet_Polygon& p, const HitCase& c, bool searched) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << (searched ? " searched" : " walked"));
    const std::int64_t read = Polygon_Edges_Read;
    EXPECT_EQ(p.Clic_On(c.x, c.y, 0.01), c.hit);
    if (!c.voted) return;
    if (searched)
      EXPECT_LT(Polygon_Edges_Read - read, edges / 20);
    else
      EXPECT_GE(Polygon_Edges_Read - read, edges);
  };
  for (const int threads : {1, 2}) {
    SCOPED_TRACE(testing::Message() << threads << " threads");
    WorkThreads::Set_Threads(threads);
    const std::int64_t heapBefore = TestSupport::HeapLive();
    {
      Ref<Objet_Polygon> polygon = FilledPolygon(o);
      const std::int64_t heapUnsearched = TestSupport::HeapLive();
      {
        PoolHeld held(threads);
        for (const HitCase& c : kRowCases) hits(*polygon, c, false);
        EXPECT_EQ(polygon->Search(), nullptr);
      }
      ASSERT_NE(polygon->Search(), nullptr);
      for (const HitCase& c : kRowCases) hits(*polygon, c, true);

      // The straight side moved down below the half circles' lowest points,
      // the bounds as they were, and moved again while the job for the
      // first move waits: that job is given up, and no other starts before
      // it ends.
      const long last = polygon->LPointsX.LastIndex();
      {
        PoolHeld held(threads);
        polygon->LPointsY[last - 1] = polygon->LPointsY[last] = -0.5;
        polygon->Min_Max();
        hits(*polygon, {35001.0, -0.05, true, true}, false);
        polygon->LPointsY[last - 1] = polygon->LPointsY[last] = -0.4;
        polygon->Min_Max();
        hits(*polygon, {35001.0, -0.05, true, true}, false);
        hits(*polygon, {35001.0, -0.45, false, true}, false);
      }
      // Nothing the given-up job made is held.
      EXPECT_LT(TestSupport::HeapLive() - heapUnsearched, 4096);
      EXPECT_EQ(polygon->Search(), nullptr);
      WorkThreads::Pool().waitForDone();
      hits(*polygon, {35001.0, -0.05, true, true}, true);
      hits(*polygon, {35001.0, -0.45, false, true}, true);

      // The polygon goes while its job waits.
      polygon->Min_Max();
      PoolHeld held(threads);
      hits(*polygon, {35001.0, -0.05, true, true}, false);
      polygon = nullptr;
    }
    WorkThreads::Pool().waitForDone();
    EXPECT_LT(TestSupport::HeapLive() - heapBefore, 4096);
  }
  WorkThreads::Set_Threads(0);
}

// Longer still (a native polygon of ten million points), an outline has no
// search at all: its hover and click start no job and make no table of its
// edges, hold nothing once answered, and answer as the walk over the table
// does, vertices on the rays included.
TEST_F(OutlineSearchTests, AnOutlineTooLongToSearchIsWalkedHoldingNothing) {
  const Outline row = HalfCircles(70000, 4, 0.5, 0, 0);
  std::mt19937 rnd(5);
  for (int k = 0; k < 40; ++k) {
    const double x = std::uniform_int_distribution<int>(-2, 140002)(rnd) * 0.25;
    const double y = std::uniform_int_distribution<int>(-4, 1)(rnd) * 0.125;
    ASSERT_EQ(Point_In_Polygon_Walked(x, y, row.X, row.Y), WalkContains(x, y, row))
        << x << ", " << y;
  }

  const Outline o = HalfCircles(1100000, 4, 0.5, -1030000, 0);
  Ref<Objet_Polygon> polygon = FilledPolygon(o);
  ASSERT_GT(polygon->LPointsX.Count(), OutlineSearch::kMostAway);
  const long edges = o.X.LastIndex();
  for (const HitCase& c : kRowCases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    const std::int64_t heap = TestSupport::HeapLive();
    const std::int64_t read = Polygon_Edges_Read;
    // The same row, with more half circles to its left.
    EXPECT_EQ(polygon->Clic_On(c.x, c.y, 0.01), c.hit);
    EXPECT_LT(TestSupport::HeapLive() - heap, 4096);
    EXPECT_LE(Polygon_Edges_Read - read, 5 * edges);
    EXPECT_EQ(polygon->Search(), nullptr);
  }
  WorkThreads::Pool().waitForDone();
  EXPECT_EQ(polygon->Search(), nullptr);
}
