// Clipping fill segments to a point-list outline.
#include "geometry/Fill_Polygon.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <algorithm>

#include "app/Error_Crash.h"
#include "geometry/Geometrie.h"
#include "support/TestSupport.h"

namespace {

Module1::TLineList PolygonLines(std::initializer_list<TLine> lines) {
  return Module1::TLineList(lines);
}

CheckedArray<Point> Outline(std::initializer_list<double> xs, std::initializer_list<double> ys) {
  CheckedArray<Point> o;
  auto y = ys.begin();
  for (double x : xs) o.Append(Point(x, *y++));
  return o;
}

// A diamond about (50, 50): convex, no horizontal edge.
CheckedArray<Point> Diamond() { return Outline({50, 90, 50, 10, 50}, {10, 50, 90, 50, 10}); }

void ExpectPolygonSegment(const TLine& s, double x1, double y1, double x2, double y2,
                          double tol = 1e-6) {
  EXPECT_NEAR(s.Pt1X, x1, tol);
  EXPECT_NEAR(s.Pt1Y, y1, tol);
  EXPECT_NEAR(s.Pt2X, x2, tol);
  EXPECT_NEAR(s.Pt2Y, y2, tol);
}

double Length(const TLine& s) { return Geometrie::Distance(s.Pt1X, s.Pt1Y, s.Pt2X, s.Pt2Y); }

void KeepInside(Module1::TLineList& segments, const CheckedArray<Point>& outline) {
  Module1::do_CutTextureWithPolygon(segments, outline, false, true, 0.0001);
}

TEST(FillPolygon, WholeSegmentsStayOrGoByTheirMiddle) {
  Module1::TLineList none;
  KeepInside(none, Diamond());
  EXPECT_TRUE(none.empty());

  auto segments = PolygonLines({TLine(200, 0, 210, 0), TLine(45, 50, 55, 50), TLine(0, 0, 5, 5)});
  KeepInside(segments, Diamond());
  ASSERT_EQ(segments.Count(), 1);
  EXPECT_EQ(segments[0], TLine(45, 50, 55, 50));
  EXPECT_TRUE(Geometrie::Tab_EquaDroite.empty());
}

TEST(FillPolygon, ACrossedSegmentKeepsItsInsidePieceAndDirection) {
  auto segments = PolygonLines({TLine(100, 50.5, 0, 50.5)});
  KeepInside(segments, Diamond());
  ASSERT_EQ(segments.Count(), 1);
  ExpectPolygonSegment(segments[0], 89.5, 50.5, 10.5, 50.5);
}

TEST(FillPolygon, PiecesFollowTheWholeSegmentsInReverseOrder) {
  // A U-shaped outline crossed four times by the horizontal at y = 20.5.
  const auto u = Outline({0, 30, 30, 20, 20, 10, 10, 0, 0}, {0, 0, 30, 30, 10.5, 10.5, 30, 30, 0});
  auto segments = PolygonLines({TLine(-5, 20.5, 35, 20.5),    // 0: crossed four times
                                TLine(1, 5, 2, 5),            // 1: inside, whole
                                TLine(-5, 5.5, 35, 5.5),      // 2: crossed twice
                                TLine(100, 100, 101, 101)});  // 3: outside
  KeepInside(segments, u);
  ASSERT_EQ(segments.Count(), 4);
  EXPECT_EQ(segments[0], TLine(1, 5, 2, 5));
  // Pieces of segment 2 come first; the flat edges are tilted by 0.002.
  ExpectPolygonSegment(segments[1], 0, 5.5, 30, 5.5, 0.01);
  ExpectPolygonSegment(segments[2], 0, 20.5, 10, 20.5, 0.01);
  ExpectPolygonSegment(segments[3], 20, 20.5, 30, 20.5, 0.01);
}

TEST(FillPolygon, HorizontalEdgesAreTiltedBeforeCutting) {
  const auto square = Outline({0, 10, 10, 0, 0}, {0, 0, 10, 10, 0});
  auto bottom = PolygonLines({TLine(0, 0, 10, 0)});
  KeepInside(bottom, square);
  double kept = 0;
  for (const TLine& s : bottom) kept += Length(s);
  EXPECT_LT(kept, 1e-9);  // at most zero-length pieces at the corners
  auto top = PolygonLines({TLine(0, 10, 10, 10)});
  KeepInside(top, square);
  double longest = 0;
  for (const TLine& s : top) longest = std::max(longest, Length(s));
  EXPECT_NEAR(longest, 9.998, 1e-3);
  EXPECT_EQ(square[0].Y, 0);  // the caller's outline is not changed
}

TEST(FillPolygon, OpenOutlinesCloseAndSinglePointsHoldNothing) {
  const auto open = Outline({50, 90, 50, 10}, {10, 50, 90, 50});
  auto segments = PolygonLines({TLine(0, 30.5, 100, 30.5)});
  KeepInside(segments, open);
  ASSERT_EQ(segments.Count(), 1);
  ExpectPolygonSegment(segments[0], 29.5, 30.5, 70.5, 30.5);
  auto all = PolygonLines({TLine(0, 0, 1, 1), TLine(5, 5, 6, 6)});
  KeepInside(all, Outline({3}, {3}));
  EXPECT_TRUE(all.empty());
}

TEST(FillPolygon, VerticalSegmentsAndTheOtherSide) {
  // Through two vertices: each is met twice, and the zero-length pieces
  // between equal crossings go by the inside test of their single point.
  auto vertical = PolygonLines({TLine(50, 0, 50, 100)});
  KeepInside(vertical, Diamond());
  long real = 0;
  for (const TLine& s : vertical) {
    if (Length(s) < 1e-9) continue;
    ++real;
    ExpectPolygonSegment(s, 50, 10, 50, 90);
  }
  EXPECT_EQ(real, 1);
  auto outside = PolygonLines({TLine(45, 50, 55, 50), TLine(0, 50.5, 100, 50.5)});
  Module1::do_CutTextureWithPolygon(outside, Diamond(), true, false, 0.0001);
  ASSERT_EQ(outside.Count(), 2);  // the whole inside one goes; outside pieces stay
  ExpectPolygonSegment(outside[0], 0, 50.5, 10.5, 50.5);
  ExpectPolygonSegment(outside[1], 89.5, 50.5, 100, 50.5);
}

// An outline not made yet (no point) has nothing inside, as one of a single
// point: no failure is reported and the callers' flags keep nothing.
TEST(FillPolygon, AnOutlineWithoutPointsKeepsNothingInside) {
  QFile::remove(Error_Crash::LogPath());
  auto segments = PolygonLines({TLine(0, 0, 10, 10), TLine(5, 0, 5, 10)});
  KeepInside(segments, CheckedArray<Point>());
  EXPECT_TRUE(segments.empty());
  auto outside = PolygonLines({TLine(0, 0, 10, 10)});
  Module1::do_CutTextureWithPolygon(outside, CheckedArray<Point>(), true, false, 0.0001);
  EXPECT_EQ(outside.Count(), 1);
  auto single = PolygonLines({TLine(0, 0, 10, 10)});
  KeepInside(single, Outline({5}, {5}));
  EXPECT_TRUE(single.empty());
  EXPECT_FALSE(QFile::exists(Error_Crash::LogPath()));
}

}  // namespace

// Clipping drops and splits strokes in one pass over the list: four times
// the strokes take four times the work, not the sixteen of shifting the
// list at every stroke dropped; the order of what is kept is the one the
// walk has always given (whole strokes, then the pieces).
TEST(FillPolygon, ClippingWorkIsLinearInTheStrokes) {
  const CheckedArray<Point> square = Outline({10, 90, 90, 10, 10}, {10, 10, 90, 90, 10});
  auto strokes = [](int n) {
    Module1::TLineList s;
    // Inside strokes stay whole, outside ones go, crossing ones split.
    for (int i = 0; i < n; ++i) {
      const double y = 100.0 * i / n;
      switch (i % 3) {
        case 0: s.Append(TLine(20, 50, 80, 50)); break;
        case 1: s.Append(TLine(200, y, 300, y)); break;
        default: s.Append(TLine(0, 10 + 0.5 * y + 1, 100, 10 + 0.5 * y + 1)); break;
      }
    }
    return s;
  };
  {
    Module1::TLineList s = strokes(6);
    KeepInside(s, square);
    ASSERT_EQ(s.Count(), 4);
    ExpectPolygonSegment(s[0], 20, 50, 80, 50);
    ExpectPolygonSegment(s[1], 20, 50, 80, 50);
    EXPECT_NEAR(s[2].Pt1Y, 10 + 0.5 * 500.0 / 6 + 1, 1e-9);  // the last stroke's piece first
  }
  auto work = [&](int n) {
    Module1::TLineList s = strokes(n);
    const std::int64_t steps = TestSupport::WorkOf([&] { KeepInside(s, square); });
    EXPECT_EQ(s.Count(), n / 3 * 2);
    return steps;
  };
  EXPECT_TRUE(TestSupport::WorkGrowsLinearly(30000, work));
}
