// Solid HATCHes through whole imports: each usable boundary path a filled
// polygon, arcs flattened, a whole circle an oval, the option that reads
// hatches, pattern hatches passed over and counted, the block twin on the
// hatch's own layer, and damaged input; and the flattening on its own.
#include "dxf/DXF_Hatch.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

#include "dxf/DXF_Export.h"
#include "dxf/DXF_Module.h"
#include "dxf/DxfImportFixture.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "support/Building.h"

using namespace DXF_Module;

namespace {

// A HATCH's leading pairs, then its paths' text.
QByteArray Hatch(const QByteArray& paths, const QByteArray& pattern = "SOLID",
                 const QByteArray& layer = "0", int count = 1) {
  Dxf f;
  f.Pair(0, "HATCH").Pair(5, "2A").Pair(100, "AcDbEntity").Pair(8, layer);
  f.Pair(100, "AcDbHatch").Pair(10, "0").Pair(20, "0").Pair(30, "0");
  f.Pair(210, "0").Pair(220, "0").Pair(230, "1").Pair(2, pattern);
  f.Pair(70, "1").Pair(71, "0").Pair(91, QByteArray::number(count));
  return f.Text() + paths + "75\n1\n76\n1\n98\n0\n";
}

// An edge path of line edges through the points, back to the first.
QByteArray LinePath(const std::vector<std::pair<double, double>>& p) {
  Dxf f;
  f.Pair(92, "1").Pair(93, QByteArray::number(static_cast<int>(p.size())));
  for (std::size_t k = 0; k < p.size(); ++k) {
    const auto& b = p[(k + 1) % p.size()];
    f.Pair(72, "1").Pair(10, p[k].first).Pair(20, p[k].second).Pair(11, b.first).Pair(21, b.second);
  }
  f.Pair(97, "0");
  return f.Text();
}

// An edge path of one circular arc.
QByteArray ArcPath(double r, double a0, double a1, int ccw) {
  Dxf f;
  f.Pair(92, "1").Pair(93, "1").Pair(72, "2").Pair(10, "0").Pair(20, "0").Pair(40, r);
  f.Pair(50, a0).Pair(51, a1).Pair(73, QByteArray::number(ccw)).Pair(97, "0");
  return f.Text();
}

const QByteArray kLine = "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n";

// A path of n half circles of radius 1 along x from 0, below it, and the
// straight side back: bulged sides of a polyline path, or arc edges.
QByteArray HalfCircleRow(int n, bool asEdges) {
  Dxf f;
  if (!asEdges) {
    f.Pair(92, "2").Pair(72, "1").Pair(73, "1").Pair(93, QByteArray::number(n + 1));
    for (int k = 0; k <= n; ++k) {
      f.Pair(10, 2.0 * k).Pair(20, "0");
      if (k < n) f.Pair(42, "1");
    }
    return f.Pair(97, "0").Text();
  }
  f.Pair(92, "1").Pair(93, QByteArray::number(n + 1));
  for (int k = 0; k < n; ++k) {
    f.Pair(72, "2").Pair(10, 2.0 * k + 1).Pair(20, "0").Pair(40, "1");
    f.Pair(50, "180").Pair(51, "360").Pair(73, "1");
  }
  f.Pair(72, "1").Pair(10, 2.0 * n).Pair(20, "0").Pair(11, "0").Pair(21, "0");
  return f.Pair(97, "0").Text();
}

class DxfHatch : public DxfImport {};

}  // namespace

TEST_F(DxfHatch, FourLineEdgesAreOneFilledPolygonEachCornerTwice) {
  WDessin* d = Import(Hatch(LinePath({{0, 0}, {10, 0}, {10, 5}, {0, 5}}), "SOLID", "DASH") + kLine);
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->Dim_Liste, 2);
  const auto all = Objects(*d);
  const std::int64_t dash = LayerOf(*d, "DASH");
  const Objet_Dessin* p = all[0]->Num_Layer == dash ? all[0] : all[1];
  ASSERT_NE(dynamic_cast<const Objet_Polygon*>(p), nullptr);
  EXPECT_TRUE(p->isRempli);
  EXPECT_EQ(p->CFond, 3);
  EXPECT_EQ(p->CLine, 3);
  // The finishing keeps each corner once.
  EXPECT_EQ(p->LPointsX.Count(), 5);

  // As the reader makes it, each corner twice.
  BufferPairs in(Hatch(LinePath({{0, 0}, {10, 0}, {10, 5}, {0, 5}})).mid(8) + kLine);
  const std::int64_t before = d->Dim_Liste;
  Module1::FDessin = d;
  Fl_Read_Hatch = true;
  TestSupport::Building::Run(*d, [&] { Read_DXF_Hatch(*in); });
  ASSERT_EQ(d->Dim_Liste, before + 1);
  const Objet_Dessin& q = *d->Liste_Objet[d->Dim_Liste];
  const double xs[] = {0, 10, 10, 10, 10, 0, 0, 0}, ys[] = {0, 0, 0, -5, -5, -5, -5, 0};
  ASSERT_EQ(q.LPointsX.Count(), 8);
  for (long k = 0; k < 8; ++k) {
    EXPECT_EQ(q.LPointsX[k], xs[k]);
    EXPECT_EQ(q.LPointsY[k], ys[k]);
  }
  EXPECT_EQ(q.Max_y - q.Min_y, 5);
  EXPECT_FALSE(Crashed());
}

TEST_F(DxfHatch, WithHatchesNotReadNothingComesButTheNextEntity) {
  readHatches = false;
  WDessin* d = Import(Hatch(LinePath({{0, 0}, {10, 0}, {10, 5}})) + kLine);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Dim_Liste, 1);
  EXPECT_FALSE(Crashed());
}

TEST_F(DxfHatch, ArcEdgesAreFlattenedAndAWholeCircleIsAnOval) {
  const struct {
    double a0, a1;
    int ccw;
    long points;
  } cases[] = {{0, 90, 1, 15}, {0, 90, 0, 15}};
  for (const auto& c : cases) {
    WDessin* d = Import(Hatch(ArcPath(100, c.a0, c.a1, c.ccw)));
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->Dim_Liste, 1);
    EXPECT_EQ(d->Liste_Objet[1]->LPointsX.Count(), c.points);
    CloseDrawings();
  }
  // A whole turn, written as one (0 to 360) or as an edge that ends where
  // it starts (45 to 45, either sense), as other readers draw it.
  for (const auto& [a0, a1, ccw] : {std::tuple{0, 360, 1}, {45, 45, 1}, {45, 45, 0}}) {
    SCOPED_TRACE(testing::Message() << a0 << " to " << a1 << " " << ccw);
    WDessin* d = Import(Hatch(ArcPath(100, a0, a1, ccw)));
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->Dim_Liste, 1);
    const auto* oval = dynamic_cast<const Objet_Oval*>(d->Liste_Objet[1].get());
    ASSERT_NE(oval, nullptr);
    EXPECT_TRUE(oval->isRempli);
    EXPECT_NEAR((oval->Max_x - oval->Min_x) * Coef_Ech, 200, 1e-6);
    CloseDrawings();
  }
  EXPECT_FALSE(Crashed());
}

TEST(DxfHatchArc, ChordsFollowTheRadiusAndTheSweepCountsOneTurnAtMost) {
  const struct {
    double r, a0, a1;
    bool ccw;
    std::size_t points;
    double lastAngle;
  } cases[] = {
      {100, 0, 90, true, 15, M_PI / 2},
      {100, 0, 90, false, 15, -M_PI / 2},
      {100, 0, 360, true, 54, 2 * M_PI},
      {1000, 0, 90, true, 19, M_PI / 2},
      {0.3, 0, 90, true, 15, M_PI / 2},
      {0, 0, 90, true, 15, M_PI / 2},
      // 1e300 degrees is a whole number of turns: from or to 0, one turn.
      {100, 0, 1e300, true, 54, 2 * M_PI},
      {100, 1e300, 0, true, 54, 0},
  };
  for (const auto& c : cases) {
    HatchPath points;
    Flatten_Hatch_Arc(0, 0, c.r, c.a0, c.a1, c.ccw, 1, points);
    EXPECT_EQ(points.size(), c.points) << c.r << " " << c.a1;
    if (c.r > 0 && c.a0 == 0) {
      EXPECT_NEAR(points.back().first, c.r * std::cos(c.lastAngle), 1e-9 * c.r);
      EXPECT_NEAR(points.back().second, c.r * std::sin(c.lastAngle), 1e-9 * c.r);
    }
  }
  // The second point of a clockwise edge lies below the first.
  HatchPath cw;
  Flatten_Hatch_Arc(0, 0, 100, 0, 90, false, 1, cw);
  EXPECT_NEAR(cw[1].second, 100 * std::sin(-0.12), 1e-9);
}

// The edge runs counter-clockwise in its written angles from the start to
// the end, across 0 degrees or not, a clockwise one at the negated angles:
// every point lies within its sweep, from its start to its end.
TEST(DxfHatchArc, AnEdgeSweepsFromItsStartToItsEndAcrossZero) {
  const struct {
    double a0, a1;
    bool ccw;
    double sweep;  // degrees
  } cases[] = {
      {300, 30, true, 90},   {330, 60, false, 90}, {270, 0, true, 90},    {350, 10, true, 20},
      {10, 350, true, 340},  {0, 360, true, 360},  {30, 390, false, 360}, {-90, 270, true, 360},
      {90, -270, true, 360}, {-60, -30, true, 30}, {30, 30, true, 360},   {720, 45, true, 45},
      {45, 45, false, 360},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a0 << " to " << c.a1 << (c.ccw ? " ccw" : " cw"));
    HatchPath points;
    Flatten_Hatch_Arc(0, 0, 100, c.a0, c.a1, c.ccw, 1, points);
    const double sweep = c.sweep / 180 * M_PI;
    EXPECT_EQ(points.size(), static_cast<std::size_t>(std::floor(sweep / 0.12)) + 2);
    const double sign = c.ccw ? 1 : -1;
    const double start = sign * c.a0 / 180 * M_PI;
    const double end = start + sign * sweep;
    EXPECT_NEAR(points.front().first, 100 * std::cos(start), 1e-9);
    EXPECT_NEAR(points.front().second, 100 * std::sin(start), 1e-9);
    EXPECT_NEAR(points.back().first, 100 * std::cos(end), 1e-9);
    EXPECT_NEAR(points.back().second, 100 * std::sin(end), 1e-9);
    // Each point's turn from the start, in the edge's sense, within the
    // sweep, and each after the one before.
    double before = 0;
    for (std::size_t k = 1; k + 1 < points.size(); ++k) {
      double turn = sign * std::atan2(points[k].second, points[k].first) - sign * start;
      turn = std::fmod(turn + 4 * M_PI, 2 * M_PI);
      EXPECT_GT(turn, before) << k;
      EXPECT_LT(turn, sweep) << k;
      before = turn;
    }
  }
}

// A bulged side takes as many chords as its radius in drawing units needs,
// whatever the file's units: a half circle of 0.05 units a few, one of 0.5
// more, one of 5 more again, a large one as many as an arc edge of its
// radius and no chord farther from the curve than that edge's. Every point
// lies on the half circle.
TEST(DxfHatchArc, ABulgedSideTakesTheChordsItsSizeNeeds) {
  // The path (0, 0) bulged to (2r, 0), then straight back.
  auto points = [](double r, double scale) {
    Dxf f;
    f.Pair(92, "2").Pair(72, "1").Pair(73, "1").Pair(93, "2");
    f.Pair(10, "0").Pair(20, "0").Pair(42, "1").Pair(10, 2 * r).Pair(20, "0").Pair(97, "0");
    BufferPairs in(f.Text() + "0\nLINE\n");
    (*in).Read();
    HatchPath path;
    std::int64_t passedOver = 0;
    Read_Hatch_Paths(*in, scale, passedOver, [&](HatchPath&& p) { path = std::move(p); });
    return path;
  };
  // How far the chords of an arc edge of radius r stray from it.
  auto edgeStray = [](double r, double scale) {
    HatchPath edge;
    Flatten_Hatch_Arc(0, 0, r, 0, 180, true, scale, edge);
    return r * (1 - std::cos(std::acos(edge[1].first / r) / 2));
  };
  std::size_t fewer = 0;
  for (const double r : {0.05, 0.5, 5.0, 50.0, 500.0, 5000.0, 50000.0}) {
    for (const double scale : {1.0, 10.0}) {
      SCOPED_TRACE(testing::Message() << "radius " << r << " scale " << scale);
      const double R = r * scale;
      const HatchPath path = points(R, scale);
      ASSERT_GE(path.size(), 3u);
      EXPECT_EQ(path.front(), (std::pair<double, double>(0, 0)));
      EXPECT_EQ(path.back(), (std::pair<double, double>(2 * R, 0)));
      double stray = 0;
      for (std::size_t k = 0; k + 1 < path.size(); ++k) {
        const auto [x, y] = path[k];
        EXPECT_NEAR(std::hypot(x - R, y), R, 1e-9 * R);
        const double mx = (x + path[k + 1].first) / 2, my = (y + path[k + 1].second) / 2;
        stray = std::max(stray, R - std::hypot(mx - R, my));
      }
      EXPECT_LE(stray, std::max(Curve_Tolerance(R, scale), edgeStray(R, scale)) * (1 + 1e-9));
      if (r >= 50) {
        EXPECT_LE(stray, edgeStray(R, scale) * (1 + 1e-9));
      }
      if (scale == 1) {
        if (r <= 5) {
          EXPECT_GT(path.size(), fewer);
        } else {
          EXPECT_GE(path.size(), fewer);
        }
        fewer = path.size();
      } else {
        EXPECT_EQ(path.size(), points(r, 1).size());
      }
    }
  }
  EXPECT_LE(points(0.05, 1).size(), 6u);
  EXPECT_GE(points(50000, 1).size(), 150u);
}

// A path of many curves keeps within a point for each few bytes the file
// gives it, or the import's allowance for one hatch, however large its
// curves: a row of n half circles of radius 0.5 m at the Options dialog's
// defaults (1 417 drawing units, some 42 chords each when alone),
// as bulged sides and as arc edges. Every curve keeps at least one chord
// inside it, every point lies on its curve, and the curves stray from
// their chords by one tolerance, the same for all: the larger curve takes
// more chords. A few curves alone are flattened as finely as ever.
TEST(DxfHatchArc, APathOfManyCurvesKeepsWithinAFewPointsAnItem) {
  const double scale = 1 / Module1::rex;  // file units per drawing unit, metres at 1/1
  struct Read {
    HatchPath path;
    std::size_t items = 0, bytes = 0;
  };
  // n half circles along x, the last twice as large, back along a line.
  auto sides = [&](int n) {
    Dxf f;
    f.Pair(92, "2").Pair(72, "1").Pair(73, "1").Pair(93, QByteArray::number(n + 1));
    for (int k = 0; k <= n; ++k) {
      f.Pair(10, k < n ? k : n + 1.0).Pair(20, "0");
      if (k < n) f.Pair(42, "1");
    }
    return std::pair{f.Pair(97, "0").Text(), std::size_t(n) + 1};
  };
  auto edges = [&](int n) {
    Dxf f;
    f.Pair(92, "1").Pair(93, QByteArray::number(n + 1));
    for (int k = 0; k < n; ++k) {
      const double r = k + 1 < n ? 0.5 : 1;
      f.Pair(72, "2").Pair(10, k + r).Pair(20, "0").Pair(40, r);
      f.Pair(50, "180").Pair(51, "360").Pair(73, "1");
    }
    f.Pair(72, "1").Pair(10, n + 1.0).Pair(20, "0").Pair(11, "0").Pair(21, "0").Pair(97, "0");
    return std::pair{f.Text(), std::size_t(n) + 1};
  };
  auto read = [&](const std::pair<QByteArray, std::size_t>& text) {
    // The file's flattening chosen from its one hatch.
    QByteArray file = "0\nHATCH\n2\nSOLID\n" + text.first + "0\nLINE\n";
    QBuffer device(&file);
    device.open(QIODevice::ReadOnly);
    Choose_Hatch_Flattening(device, scale);
    BufferPairs in(text.first + "0\nLINE\n");
    (*in).Read();
    Read r;
    r.items = text.second;
    r.bytes = static_cast<std::size_t>(text.first.size());
    std::int64_t passedOver = 0;
    Read_Hatch_Paths(*in, scale, passedOver, [&](HatchPath&& p) { r.path = std::move(p); });
    return r;
  };
  // The points of the path on each half circle (centre at x, radius r),
  // and how far its chords stray from it.
  auto onCircle = [&](const HatchPath& path, double cx, double r, std::size_t& count,
                      double& stray) {
    count = 0;
    stray = 0;
    for (std::size_t k = 0; k + 1 < path.size(); ++k) {
      const auto [x, y] = path[k];
      const auto [x2, y2] = path[k + 1];
      const bool on = std::abs(std::hypot(x - cx, y) - r) <= 1e-9 &&
                      std::abs(std::hypot(x2 - cx, y2) - r) <= 1e-9;
      if (!on || (y == 0 && y2 == 0)) continue;
      ++count;
      stray = std::max(stray, r - std::hypot((x + x2) / 2 - cx, (y + y2) / 2));
    }
  };
  for (const bool asEdges : {false, true}) {
    SCOPED_TRACE(asEdges ? "arc edges" : "bulged sides");
    const int n = 20000;
    const Read r = read(asEdges ? edges(n) : sides(n));
    ASSERT_GT(r.path.size(), 2 * std::size_t(n));
    // A point for each 16 bytes of the path, or the allowance for one.
    EXPECT_LE(r.path.size(), std::max(r.bytes / 16 + 1, g_state.Hatch_Points_Besides));
    std::size_t small = 0, large = 0;
    double smallStray = 0, largeStray = 0;
    onCircle(r.path, 0.5, 0.5, small, smallStray);
    onCircle(r.path, n + 0.0, 1, large, largeStray);
    EXPECT_GE(small, 2u);
    EXPECT_GT(large, small);
    // One tolerance for all, within the few percent the search leaves.
    EXPECT_LE(largeStray, smallStray * 1.5);
    EXPECT_GE(largeStray, smallStray / 1.5);
    // Alone, such curves take their own chords.
    const Read few = read(asEdges ? edges(3) : sides(3));
    onCircle(few.path, 0.5, 0.5, small, smallStray);
    EXPECT_GE(small, 40u);
  }
}

// With no points to give beyond the file's share, a row of half circles on
// a line still fills: each keeps two chords, and the fill most of its
// area, whether its curves are bulged sides or arc edges.
TEST(DxfHatchArc, AtTheFewestChordsARowOfHalfCirclesKeepsItsInside) {
  const int n = 2000;
  for (const QByteArray& text : {HalfCircleRow(n, false), HalfCircleRow(n, true)}) {
    SCOPED_TRACE(text.left(12).toStdString());
    // No room for more: the file's flattening is at the fewest chords.
    g_state.Hatch_Flat = {.chosen = true,
                          .file = LFiledxf,
                          .scale = 1 / Module1::rex,
                          .tolerance = std::numeric_limits<double>::infinity(),
                          .left = 0};
    BufferPairs in(text + "0\nLINE\n");
    (*in).Read();
    HatchPath path;
    std::int64_t passedOver = 0;
    Read_Hatch_Paths(*in, 1 / Module1::rex, passedOver,
                     [&](HatchPath&& p) { path = std::move(p); });
    ASSERT_GE(path.size(), 3u);
    double area = 0;
    for (std::size_t k = 0; k < path.size(); ++k) {
      const auto& a = path[k];
      const auto& b = path[(k + 1) % path.size()];
      area += a.first * b.second - b.first * a.second;
    }
    EXPECT_GE(std::abs(area) / 2, 0.6 * n * M_PI / 2);
    // Two chords a curve; an arc edge has its ends of its own.
    EXPECT_LE(path.size(), 3 * std::size_t(n) + 8);
  }
}

// Hatches whose arc edges cross 0 degrees, as ezdxf writes them
// (tests/fixtures/dxf/ezdxf_hatch_arcs_across_zero.dxf, made by the script
// beside it): a circle's segment from 300 to 30 degrees closed by its chord,
// written counter-clockwise and clockwise, and a rounded box whose lower
// right corner runs from 270 to 0 degrees. Each fills its boundary: the
// segment's area, not a disc's, the box without a notch.
TEST_F(DxfHatch, ArcEdgesAcrossZeroFillTheirBoundaries) {
  Module1::FDessin = nullptr;
  ASSERT_TRUE(Module1::Do_OpenFile(
      QStringLiteral(TARNWICK_FIXTURES "/dxf/ezdxf_hatch_arcs_across_zero.dxf")));
  WDessin* d = Module1::FDessin;
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->Dim_Liste, 3);
  const auto area = [](const Objet_Dessin& o) {
    double twice = 0;
    const long n = o.LPointsX.Count();
    for (long k = 0; k < n; ++k)
      twice += o.LPointsX[k] * o.LPointsY[(k + 1) % n] - o.LPointsX[(k + 1) % n] * o.LPointsY[k];
    return std::abs(twice) / 2;
  };
  const double segment = 100 * (M_PI / 2 - 1) / 2;
  const double box = 200 - 4 * (4 - M_PI);
  const struct {
    double area, width, height;
  } expected[] = {{segment, 5, 5 + 10 * std::sin(M_PI / 3)},
                  {segment, 5, 5 + 10 * std::sin(M_PI / 3)},
                  {box, 20, 10}};
  for (std::size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const Objet_Dessin& o = *d->Liste_Objet[static_cast<std::int64_t>(k) + 1];
    ASSERT_NE(dynamic_cast<const Objet_Polygon*>(&o), nullptr);
    EXPECT_TRUE(o.isRempli);
    // The chords lie inside the curves: a little less than the area.
    EXPECT_LE(area(o), expected[k].area);
    EXPECT_GE(area(o), 0.99 * expected[k].area);
    const auto [x0, x1] = std::minmax_element(o.LPointsX.begin(), o.LPointsX.end());
    const auto [y0, y1] = std::minmax_element(o.LPointsY.begin(), o.LPointsY.end());
    EXPECT_NEAR(*x1 - *x0, expected[k].width, 0.02);
    EXPECT_NEAR(*y1 - *y0, expected[k].height, 0.02);
  }
  EXPECT_FALSE(Crashed());
}

TEST_F(DxfHatch, PathsAreEachTheirOwnAndAnEllipticEdgeSpoilsOnlyItsOwn) {
  Dxf ellipse;
  ellipse.Pair(92, "1").Pair(93, "2").Pair(72, "3").Pair(10, "0").Pair(20, "0").Pair(11, "5");
  ellipse.Pair(21, "0").Pair(40, "0.5").Pair(50, "0").Pair(51, "360").Pair(73, "1");
  ellipse.Pair(72, "1").Pair(10, "0").Pair(20, "0").Pair(11, "1").Pair(21, "1").Pair(97, "0");
  // An outer square with an island, then the spoilt path, then a triangle.
  WDessin* d = Import(Hatch(LinePath({{0, 0}, {100, 0}, {100, 100}, {0, 100}}) +
                                LinePath({{40, 40}, {60, 40}, {60, 60}, {40, 60}}) +
                                ellipse.Text() + LinePath({{200, 0}, {210, 0}, {210, 10}}),
                            "SOLID", "0", 4));
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->Dim_Liste, 3);
  EXPECT_EQ(X(d->Liste_Objet[2]->LPointsX[0]), 40);
  EXPECT_EQ(X(d->Liste_Objet[3]->LPointsX[0]), 200);
  EXPECT_FALSE(Crashed());
}

TEST_F(DxfHatch, PatternHatchesArePassedOverAndCounted) {
  WDessin* d = Import(Hatch(LinePath({{0, 0}, {10, 0}, {10, 5}}), "ANSI31") + kLine);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Dim_Liste, 1);
  // Counted apart, as waiting for the converter.
  EXPECT_EQ(g_state.Not_Read.count("HATCH"), 0u);
  EXPECT_EQ(g_state.Hatches_Not_Converted, 1);
  EXPECT_FALSE(Crashed());
}

TEST_F(DxfHatch, InABlockThePolygonsKeepTheHatchsLayerAndReachTheDrawing) {
  Dxf block;
  block.Pair(0, "BLOCK").Pair(8, "0").Pair(2, "B").Pair(70, "0").Pair(10, "0").Pair(20, "0");
  block.Raw(Hatch(LinePath({{0, 0}, {10, 0}, {10, 5}}), "SOLID", "DASH"));
  block.Pair(0, "ENDBLK");
  Dxf insert;
  insert.Pair(0, "INSERT").Pair(8, "0").Pair(2, "B").Pair(10, 100).Pair(20, 0);
  WDessin* d =
      Import(insert.Text() + "0\nLINE\n8\nDASH\n10\n0\n20\n0\n11\n1\n21\n1\n", block.Text());
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->Dim_Liste, 2);
  const Objet_Dessin& p =
      *d->Liste_Objet[dynamic_cast<const Objet_Polygon*>(d->Liste_Objet[1].get()) ? 1 : 2];
  EXPECT_TRUE(p.isRempli);
  EXPECT_EQ(p.LPointsX.Count(), 4);
  EXPECT_EQ(X(p.LPointsX[0]), 100);

  // The block form keeps the layer its header names.
  BufferPairs in(Hatch(LinePath({{0, 0}, {10, 0}, {10, 5}}), "SOLID", "DASH").mid(8) +
                 "0\nENDBLK\n");
  TabBlock.Append(Ref<DXF_Block>::make());
  Module1::FDessin = d;
  Fl_Read_Hatch = true;
  Read_DXF_Block_Hatch(*in, 0);
  ASSERT_EQ(TabBlock[0]->LObjet.Count(), 1);
  const Objet_Dessin& b = *TabBlock[0]->LObjet[0];
  EXPECT_EQ(b.Num_Layer, LayerOf(*d, "DASH"));
  EXPECT_NE(b.Num_Layer, LayerOf(*d, "0"));
  EXPECT_EQ(b.CLine, 256);
  EXPECT_EQ(b.LPointsX.Count(), 6);
  EXPECT_EQ(b.LPointsY[3], 5);
  TabBlock.clear();
  EXPECT_FALSE(Crashed());
}

TEST_F(DxfHatch, DamagedHatchesCostNothingButThemselves) {
  const struct {
    const char* what;
    QByteArray entity;
  } cases[] = {
      {"cut before its pattern", "0\nHATCH\n5\n2A\n8\n0\n"},
      {"counts of 1e9",
       "0\nHATCH\n8\n0\n2\nSOLID\n91\n1000000000\n92\n1\n93\n1000000000\n"
       "72\n1\n10\n0\n20\n0\n11\n1\n21\n1\n"},
      {"1e300 sweeps",
       "0\nHATCH\n8\n0\n2\nSOLID\n91\n1\n92\n1\n93\n1\n72\n2\n10\n0\n20\n0\n"
       "40\n1\n50\n0\n51\n1e300\n73\n1\n97\n0\n"},
      {"a radius of 1e300",
       "0\nHATCH\n8\n0\n2\nSOLID\n91\n1\n92\n1\n93\n1\n72\n2\n10\n0\n20\n0\n"
       "40\n1e300\n50\n0\n51\n90\n73\n1\n97\n0\n"},
      {"no path", "0\nHATCH\n8\n0\n2\nSOLID\n91\n0\n"},
      {"an edge cut by the entity's end",
       "0\nHATCH\n8\n0\n2\nSOLID\n91\n1\n92\n1\n93\n1\n72\n1\n10\n0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WDessin* d = Import(c.entity + kLine);
    ASSERT_NE(d, nullptr);
    ASSERT_GE(d->Dim_Liste, 1);
    EXPECT_NE(dynamic_cast<const Objet_Line*>(d->Liste_Objet[d->Dim_Liste].get()), nullptr);
    CloseDrawings();
  }
  EXPECT_FALSE(Crashed());
}

// Writers that do not count a path's edges or vertices give 0 or -1 in
// group 93: the items that follow are the path's, up to the first pair
// that is none, and the path after it is still found. In a block alike.
TEST_F(DxfHatch, AnItemCountOfNoneOrBelowTakesTheItemsThatFollow) {
  const QByteArray edges = LinePath({{0, 0}, {10, 0}, {10, 5}, {0, 5}});
  const QByteArray vertices =
      "92\n2\n72\n0\n73\n1\n93\n4\n10\n0\n20\n0\n10\n10\n20\n0\n"
      "10\n10\n20\n5\n10\n0\n20\n5\n97\n0\n";
  const QByteArray triangle = LinePath({{20, 0}, {26, 0}, {26, 5}});
  for (const QByteArray count : {"0", "-1"}) {
    for (const QByteArray& path : {edges, vertices}) {
      SCOPED_TRACE(count.toStdString() + (path == edges ? " edges" : " vertices"));
      QByteArray uncounted = path;
      uncounted.replace("93\n4\n", "93\n" + count + "\n");
      ASSERT_NE(uncounted, path);
      const QByteArray hatch = Hatch(uncounted + triangle, "SOLID", "0", 2);
      Dxf block;
      block.Pair(0, "BLOCK").Pair(8, "0").Pair(2, "B").Pair(70, "0").Pair(10, "0").Pair(20, "0");
      block.Raw(hatch).Pair(0, "ENDBLK");
      Dxf insert;
      insert.Pair(0, "INSERT").Pair(8, "0").Pair(2, "B").Pair(10, 100).Pair(20, 0);
      WDessin* d = Import(hatch + kLine + insert.Text(), block.Text());
      ASSERT_NE(d, nullptr);
      // The rectangle and the triangle, twice, and the line.
      ASSERT_EQ(d->Dim_Liste, 5);
      int rectangles = 0, triangles = 0;
      for (const Objet_Dessin* o : Objects(*d)) {
        if (!o->isRempli) continue;
        const double w = o->Max_x - o->Min_x, h = o->Max_y - o->Min_y;
        EXPECT_EQ(h, 5);
        rectangles += w == 10;
        triangles += w == 6;
      }
      EXPECT_EQ(rectangles, 2);
      EXPECT_EQ(triangles, 2);
      CloseDrawings();
    }
  }
  EXPECT_FALSE(Crashed());
}

namespace {

QByteArray LWPolyline(std::initializer_list<std::pair<double, double>> points,
                      const QByteArray& layer = "0") {
  Dxf f;
  f.Pair(0, "LWPOLYLINE").Pair(8, layer).Pair(62, "2").Pair(70, "1");
  for (const auto& [x, y] : points) f.Pair(10, x).Pair(20, y);
  return f.Text();
}

}  // namespace

// A filled shape is written as its hatch and then its own outline: read
// back, the two are that outline filled; anything else stays as it is.
TEST_F(DxfHatch, AFillAndTheOutlineAfterItOfTheSameBoundaryAreOneShape) {
  const QByteArray square = Hatch(LinePath({{0, 0}, {10, 0}, {10, 5}, {0, 5}}));
  const QByteArray circle = Hatch(ArcPath(100, 0, 360, 1));
  const QByteArray roundOutline = "0\nCIRCLE\n8\n0\n62\n2\n10\n0\n20\n0\n40\n100\n";
  // A quarter of a circle of 100 sampled, and its centre: a filled arc.
  Dxf sector;
  sector.Pair(92, "1").Pair(93, "54");
  std::vector<std::pair<double, double>> pie{{0, 0}};
  for (int k = 0; k <= 52; ++k) {
    const double t = M_PI / 2 * k / 52;
    pie.emplace_back(100 * std::cos(t), 100 * std::sin(t));
  }
  for (std::size_t k = 0; k < pie.size(); ++k) {
    const auto& b = pie[(k + 1) % pie.size()];
    sector.Pair(72, "1").Pair(10, pie[k].first).Pair(20, pie[k].second);
    sector.Pair(11, b.first).Pair(21, b.second);
  }
  sector.Pair(97, "0");
  const QByteArray quarter = Hatch(sector.Text());
  // Slivers of a sector as another program writes them: a line from the
  // centre, the arc edge (no point inside so short an arc), a line back;
  // then the ARC. One from 0 to half a degree, one across angle 0, where
  // the arc reaches farther out than its chord.
  auto sliver = [](double from, double to) {
    const double a = from * M_PI / 180, b = to * M_PI / 180;
    Dxf f;
    f.Pair(92, "1").Pair(93, "3");
    f.Pair(72, "1").Pair(10, "0").Pair(20, "0");
    f.Pair(11, 100 * std::cos(a)).Pair(21, 100 * std::sin(a));
    f.Pair(72, "2").Pair(10, "0").Pair(20, "0").Pair(40, "100").Pair(50, from).Pair(51, to);
    f.Pair(73, "1");
    f.Pair(72, "1").Pair(10, 100 * std::cos(b)).Pair(20, 100 * std::sin(b));
    f.Pair(11, "0").Pair(21, "0").Pair(97, "0");
    return Hatch(f.Text());
  };
  auto arcOf = [](double from, double to) {
    return "0\nARC\n8\n0\n62\n2\n10\n0\n20\n0\n40\n100\n50\n" +
           QByteArray::number(from < 0 ? from + 360 : from, 'g', 17) + "\n51\n" +
           QByteArray::number(to, 'g', 17) + "\n";
  };
  // An ellipse of semi-axes a along x and b along y, sampled.
  auto sampled = [](double a, double b) {
    Dxf f;
    f.Pair(92, "1").Pair(93, "60");
    for (int k = 0; k < 60; ++k) {
      const double t = 2 * M_PI * k / 60, u = 2 * M_PI * (k + 1) / 60;
      f.Pair(72, "1").Pair(10, a * std::cos(t)).Pair(20, b * std::sin(t));
      f.Pair(11, a * std::cos(u)).Pair(21, b * std::sin(u));
    }
    return Hatch(f.Pair(97, "0").Text());
  };
  auto ellipse = [](double mx, double my) {
    Dxf f;
    f.Pair(0, "ELLIPSE").Pair(8, "0").Pair(62, "2").Pair(10, "0").Pair(20, "0");
    return f.Pair(11, mx).Pair(21, my).Pair(40, "0.5").Text();
  };
  auto arc = [](int to) {
    return "0\nARC\n8\n0\n62\n2\n10\n0\n20\n0\n40\n100\n50\n0\n51\n" + QByteArray::number(to) +
           "\n";
  };
  // A quarter of that ellipse of 100 by 50 and its centre, sampled at the
  // points' own angles: a filled elliptic arc; and pieces of the ellipse.
  Dxf ellipticSector;
  ellipticSector.Pair(92, "1").Pair(93, "42");
  std::vector<std::pair<double, double>> slice{{0, 0}};
  for (int k = 0; k <= 40; ++k) {
    const double t = M_PI / 2 * k / 40;
    slice.emplace_back(100 * std::cos(t), 50 * std::sin(t));
  }
  for (std::size_t k = 0; k < slice.size(); ++k) {
    const auto& b = slice[(k + 1) % slice.size()];
    ellipticSector.Pair(72, "1").Pair(10, slice[k].first).Pair(20, slice[k].second);
    ellipticSector.Pair(11, b.first).Pair(21, b.second);
  }
  const QByteArray ellipticQuarter = Hatch(ellipticSector.Pair(97, "0").Text());
  auto piece = [&](double mx, double my, double to) {
    return ellipse(mx, my) + "41\n0\n42\n" + QByteArray::number(to, 'g', 17) + "\n";
  };
  const struct {
    const char* what;
    QByteArray entities;
    std::int64_t objects;
  } cases[] = {
      {"the same square", square + LWPolyline({{0, 0}, {10, 0}, {10, 5}, {0, 5}}), 1},
      {"from another corner, the other way round",
       square + LWPolyline({{10, 5}, {10, 0}, {0, 0}, {0, 5}, {10, 5}}), 1},
      {"the same circle", circle + roundOutline, 1},
      {"a taller outline", square + LWPolyline({{0, 0}, {10, 0}, {10, 6}, {0, 6}}), 2},
      {"a corner fewer", square + LWPolyline({{0, 0}, {10, 0}, {10, 5}}), 2},
      {"another layer", square + LWPolyline({{0, 0}, {10, 0}, {10, 5}, {0, 5}}, "DASH"), 2},
      {"a line between", square + kLine + LWPolyline({{0, 0}, {10, 0}, {10, 5}, {0, 5}}), 3},
      {"a circle after a square", square + roundOutline, 2},
      {"a square after a circle",
       circle + LWPolyline({{-100, -100}, {100, -100}, {100, 100}, {-100, 100}}), 2},
      {"a smaller circle", circle + "0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n99\n", 2},
      {"the arc of the sector", quarter + arc(90), 1},
      {"a longer arc", quarter + arc(180), 2},
      {"a sliver of a sector and its arc", sliver(0, 0.5) + arcOf(0, 0.5), 1},
      {"a sliver across angle 0 and its arc", sliver(-0.5, 0.5) + arcOf(-0.5, 0.5), 1},
      {"a sliver of a sector and a longer arc", sliver(0, 0.5) + arcOf(0, 1), 2},
      {"the same ellipse", sampled(100, 50) + ellipse(100, 0), 1},
      {"the same ellipse, upright", sampled(50, 100) + ellipse(0, 100), 1},
      {"a flatter ellipse", sampled(100, 40) + ellipse(100, 0), 2},
      {"the ellipse turned", sampled(100, 50) + ellipse(0, 100), 2},
      {"the piece of the elliptic sector", ellipticQuarter + piece(100, 0, M_PI / 2), 1},
      {"a longer piece", ellipticQuarter + piece(100, 0, M_PI), 2},
      {"a piece turned", ellipticQuarter + piece(70.710678118654755, 70.710678118654755, M_PI / 2),
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WDessin* d = Import(c.entities);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Dim_Liste, c.objects);
    if (c.objects == 1) {
      const Objet_Dessin& o = *d->Liste_Objet[1];
      EXPECT_TRUE(o.isRempli);
      // The hatch's fill colour (its layer's), the outline's line colour.
      EXPECT_EQ(o.CFond, 7);
      EXPECT_EQ(o.CLine, Couleur_PCToMac(2));
    }
    CloseDrawings();
  }
  EXPECT_FALSE(Crashed());
}

namespace {

// Points on the ellipse of semi-axes a and b about the origin, from
// parameter t0 to t1 (degrees) in n steps, each rounded to digits
// decimals when digits is 0 or more.
std::vector<std::pair<double, double>> OnCurve(double a, double b, double t0, double t1, int n,
                                               int digits = -1) {
  std::vector<std::pair<double, double>> p;
  const double k = std::pow(10.0, digits);
  auto round = [&](double v) { return digits < 0 ? v : std::round(v * k) / k; };
  for (int i = 0; i <= n; ++i) {
    const double t = (t0 + (t1 - t0) * i / n) * M_PI / 180;
    p.emplace_back(round(a * std::cos(t)), round(b * std::sin(t)));
  }
  return p;
}

}  // namespace

// Boundaries of other programs: a circle comes in as a circle only when
// every point of its boundary lies on one closely; a sector, a wedge, a
// circle with a dent or an oval keeps its polygon, and the sector and the
// ARC after it are one filled arc.
TEST_F(DxfHatch, ABoundaryIsACircleOnlyWhereItFollowsOneClosely) {
  // A sector of 300 degrees, as its path and then its ARC: a line from the
  // centre, the arc edge, a line back. Its radius of 20 000 drawing units
  // flattens it finely, so that most of its points lie on the curve.
  Dxf sector;
  sector.Pair(92, "1").Pair(93, "3");
  sector.Pair(72, "1").Pair(10, "0").Pair(20, "0").Pair(11, "20000").Pair(21, "0");
  sector.Pair(72, "2").Pair(10, "0").Pair(20, "0").Pair(40, "20000").Pair(50, "0").Pair(51, "300");
  sector.Pair(73, "1");
  sector.Pair(72, "1").Pair(10, 20000 * std::cos(300 * M_PI / 180));
  sector.Pair(20, 20000 * std::sin(300 * M_PI / 180)).Pair(11, "0").Pair(21, "0").Pair(97, "0");
  const QByteArray arc = "0\nARC\n8\n0\n10\n0\n20\n0\n40\n20000\n50\n0\n51\n300\n";
  // A wedge of an ellipse of 20 by 10, its apex at the origin: 64 sides
  // along the curve from -60 to 60 degrees and two back to the apex.
  auto wedge = OnCurve(20, 10, -60, 60, 64);
  wedge.insert(wedge.begin(), {0, 0});
  // A circle of radius 20 cut into n sides, one corner pulled in by a
  // fiftieth of the radius when dented, and an oval.
  auto sides = [](int n, int digits = -1, bool dented = false) {
    auto p = OnCurve(20, 20, 0, 360, n, digits);
    p.pop_back();
    if (dented) p[n / 2].first *= 0.98;
    return LinePath(p);
  };
  auto oval = OnCurve(20, 19, 0, 360, 72);
  oval.pop_back();
  const struct {
    const char* what;
    QByteArray entities;
    std::int64_t kind;
    long corners;  // of a polygon, each kept once and the first again at the end
  } cases[] = {
      {"the sector and its ARC", Hatch(sector.Text()) + arc, 8, 0},
      {"the wedge", Hatch(LinePath(wedge)), 7, 66},
      {"a circle of 72 sides", Hatch(sides(72)), 3, 0},
      {"a circle of 72 sides to four decimals", Hatch(sides(72, 4)), 3, 0},
      {"a circle of 72 sides with a dent", Hatch(sides(72, -1, true)), 7, 72},
      {"an oval of 20 by 19", Hatch(LinePath(oval)), 7, 72},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    [&] {
      WDessin* d = Import(c.entities);
      ASSERT_NE(d, nullptr);
      ASSERT_EQ(d->Dim_Liste, 1);
      const Objet_Dessin& o = *d->Liste_Objet[1];
      ASSERT_EQ(o.Return_type(), c.kind);
      EXPECT_TRUE(o.isRempli);
      if (c.kind == 7) {
        EXPECT_EQ(o.LPointsX.Count(), c.corners + 1);
      } else if (c.kind == 8) {
        EXPECT_NEAR(o.LPointsX[1], 20000, 1e-9);
        EXPECT_NEAR(std::abs(o.LPointsX[2]), 300, 1e-9);
      } else {
        EXPECT_NEAR(o.LPointsX[1] - o.LPointsX[0], 40, 0.01);
      }
    }();
    CloseDrawings();
  }
  EXPECT_FALSE(Crashed());
}

// A solid hatch's path with an elliptic-arc or spline edge gives no fill,
// and the end message tells how many such paths were left out, once for
// each copy of a block that holds one; its other paths give theirs.
TEST_F(DxfHatch, PathsWithAnEllipticOrSplineEdgeAreToldInTheEndMessage) {
  // A junction dot: one whole elliptic edge.
  Dxf dot;
  dot.Pair(92, "0").Pair(93, "1").Pair(72, "3").Pair(10, "5").Pair(20, "5").Pair(11, "0.9");
  dot.Pair(21, "0").Pair(40, "0.94").Pair(50, "0").Pair(51, "360").Pair(73, "1").Pair(97, "0");
  // A cubic spline edge and a line closing it.
  Dxf curve;
  curve.Pair(92, "1").Pair(93, "2").Pair(72, "4").Pair(94, "3").Pair(73, "0").Pair(74, "0");
  curve.Pair(95, "8").Pair(96, "4");
  for (const char* k : {"0", "0", "0", "0", "1", "1", "1", "1"}) curve.Pair(40, k);
  for (const auto& [x, y] : {std::pair{0, 0}, {10, 20}, {20, 20}, {30, 0}})
    curve.Pair(10, x).Pair(20, y);
  curve.Pair(72, "1").Pair(10, "30").Pair(20, "0").Pair(11, "0").Pair(21, "0").Pair(97, "0");
  const QByteArray square = LinePath({{0, 0}, {10, 0}, {10, 5}, {0, 5}});
  Dxf block;
  block.Pair(0, "BLOCK").Pair(8, "0").Pair(2, "B").Pair(70, "0").Pair(10, "0").Pair(20, "0");
  block.Raw(Hatch(square + dot.Text(), "SOLID", "0", 2)).Pair(0, "ENDBLK");
  const QByteArray twice =
      "0\nINSERT\n8\n0\n2\nB\n10\n100\n20\n0\n"
      "0\nINSERT\n8\n0\n2\nB\n10\n200\n20\n0\n";
  const struct {
    const char* what;
    QByteArray entities, blocks;
    std::int64_t objects, left;
  } cases[] = {
      {"a junction dot", Hatch(dot.Text()), {}, 0, 1},
      {"a spline edge and a line", Hatch(curve.Text()), {}, 0, 1},
      {"both beside a square",
       Hatch(dot.Text() + square + curve.Text(), "SOLID", "0", 3),
       {},
       1,
       2},
      {"in a block inserted twice", twice, block.Text(), 2, 2},
      {"a square alone", Hatch(square), {}, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    services->messages.clear();
    WDessin* d = Import(c.entities + kLine, c.blocks);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Dim_Liste, c.objects + 1);
    const QString message = services->messages.join("\r");
    if (c.left > 0) {
      EXPECT_TRUE(message.contains(
          QString("Solid HATCH boundary paths with an elliptic-arc or spline edge, left out: %1")
              .arg(c.left)))
          << message.toStdString();
    } else {
      EXPECT_FALSE(message.contains("elliptic-arc")) << message.toStdString();
    }
    CloseDrawings();
  }
  EXPECT_FALSE(Crashed());
}

// A polyline path whose vertices carry bulges keeps its round sides: a
// filled stadium of 20 by 10, its two half circles given counter-clockwise
// (the last on the side that closes the path) or clockwise, comes in as
// that stadium, each half circle flattened as an arc edge is.
TEST_F(DxfHatch, ABulgedSideOfAPolylinePathStaysRound) {
  auto path = [](std::initializer_list<std::tuple<double, double, double>> vertices) {
    Dxf f;
    f.Pair(92, "2").Pair(72, "1").Pair(73, "1");
    f.Pair(93, QByteArray::number(static_cast<int>(vertices.size())));
    for (const auto& [x, y, bulge] : vertices) {
      f.Pair(10, x).Pair(20, y);
      if (bulge != 0) f.Pair(42, bulge);
    }
    return f.Pair(97, "0").Text();
  };
  const struct {
    const char* what;
    QByteArray path;
  } cases[] = {
      {"counter-clockwise", path({{0, 0, 0}, {20, 0, 1}, {20, 10, 0}, {0, 10, 1}})},
      {"clockwise", path({{0, 0, -1}, {0, 10, 0}, {20, 10, -1}, {20, 0, 0}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    [&] {
      WDessin* d = Import(Hatch(c.path));
      ASSERT_NE(d, nullptr);
      ASSERT_EQ(d->Dim_Liste, 1);
      const Objet_Dessin& o = *d->Liste_Objet[1];
      ASSERT_EQ(o.Return_type(), 7);
      EXPECT_TRUE(o.isRempli);
      EXPECT_GT(o.LPointsX.Count(), 40);
      double x0 = 1e9, x1 = -1e9;
      for (long k = 0; k < o.LPointsX.Count(); ++k) {
        const double x = X(o.LPointsX[k]), y = -Y(o.LPointsY[k]);
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        // On a straight side or on one of the half circles.
        const bool side =
            (std::abs(y) < 1e-9 || std::abs(y - 10) < 1e-9) && x >= -1e-9 && x <= 20 + 1e-9;
        const bool round = std::abs(std::hypot(x, y - 5) - 5) < 1e-9 ||
                           std::abs(std::hypot(x - 20, y - 5) - 5) < 1e-9;
        EXPECT_TRUE(side || round) << x << " " << y;
      }
      // As far out as the chords of 0.12 radians reach.
      EXPECT_NEAR(x0, -5, 5 * (1 - std::cos(0.12)));
      EXPECT_NEAR(x1, 25, 5 * (1 - std::cos(0.12)));
    }();
    CloseDrawings();
  }
  EXPECT_FALSE(Crashed());
}

// A rounded box's fill, a polyline path of quarter turns, and the same
// box's closed outline after it are that one rounded box, filled, from any
// vertex and either way round; an outline of another box, or on another
// layer, is no outline of it and comes as its arcs and sides.
TEST_F(DxfHatch, ARoundedBoxsFillAndItsOutlineAfterItAreOneFilledBox) {
  using Vertices = std::vector<std::array<double, 3>>;
  const double q = std::tan(M_PI / 8);
  // 40 by 20, corners of radius 5, clockwise from the top side; and the
  // same counter-clockwise.
  const Vertices clockwise{{5, 20, 0}, {35, 20, -q}, {40, 15, 0}, {40, 5, -q},
                           {35, 0, 0}, {5, 0, -q},   {0, 5, 0},   {0, 15, -q}};
  const Vertices anticlockwise{{5, 20, q}, {0, 15, 0}, {0, 5, q},   {5, 0, 0},
                               {35, 0, q}, {40, 5, 0}, {40, 15, q}, {35, 20, 0}};
  Vertices later = clockwise;
  std::rotate(later.begin(), later.begin() + 3, later.end());
  Vertices wider = clockwise;
  for (auto& v : wider)
    if (v[0] > 20) v[0] += 1;
  auto path = [](const Vertices& v) {
    Dxf f;
    f.Pair(92, "3").Pair(72, "1").Pair(73, "1").Pair(
        93, QByteArray::number(static_cast<int>(v.size())));
    for (const auto& [x, y, bulge] : v) f.Pair(10, x).Pair(20, y).Pair(42, bulge);
    return f.Pair(97, "0").Text();
  };
  auto outline = [](const Vertices& v, const QByteArray& layer) {
    Dxf f;
    f.Pair(0, "LWPOLYLINE")
        .Pair(8, layer)
        .Pair(62, "2")
        .Pair(90, QByteArray::number(static_cast<int>(v.size())));
    f.Pair(70, "1");
    for (const auto& [x, y, bulge] : v) {
      f.Pair(10, x).Pair(20, y);
      if (bulge != 0) f.Pair(42, bulge);
    }
    return f.Text();
  };
  const struct {
    const char* what;
    Vertices fill, outline;
    QByteArray layer;
    bool one;
  } cases[] = {
      {"as written", clockwise, clockwise, "0", true},
      {"from another vertex", clockwise, later, "0", true},
      {"the other way round", anticlockwise, anticlockwise, "0", true},
      {"a wider box", clockwise, wider, "0", false},
      {"on another layer", clockwise, clockwise, "DASH", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    [&] {
      WDessin* d = Import(Hatch(path(c.fill)) + outline(c.outline, c.layer));
      ASSERT_NE(d, nullptr);
      if (!c.one) {
        // The fill, and the outline as its own unfilled rounded box.
        ASSERT_EQ(d->Dim_Liste, 2);
        int filled = 0, boxes = 0;
        for (const Objet_Dessin* o : Objects(*d)) {
          filled += o->isRempli;
          if (dynamic_cast<const Objet_RRect*>(o)) {
            ++boxes;
            EXPECT_FALSE(o->isRempli);
          }
        }
        EXPECT_EQ(filled, 1);
        EXPECT_EQ(boxes, 1);
        return;
      }
      ASSERT_EQ(d->Dim_Liste, 1);
      const auto* box = dynamic_cast<const Objet_RRect*>(d->Liste_Objet[1].get());
      ASSERT_NE(box, nullptr);
      EXPECT_TRUE(box->isRempli);
      EXPECT_EQ(box->CLine, 2);
      EXPECT_EQ(box->angle, 0);
      EXPECT_NEAR(X(std::min(box->LPointsX[0], box->LPointsX[1])), 0, 1e-9);
      EXPECT_NEAR(X(std::max(box->LPointsX[0], box->LPointsX[1])), 40, 1e-9);
      EXPECT_NEAR(-Y(std::max(box->LPointsY[0], box->LPointsY[1])), 0, 1e-9);
      EXPECT_NEAR(-Y(std::min(box->LPointsY[0], box->LPointsY[1])), 20, 1e-9);
      EXPECT_NEAR(box->Diam1, 10, 1e-9);
      EXPECT_NEAR(box->Diam2, 10, 1e-9);
    }();
    CloseDrawings();
  }
  EXPECT_FALSE(Crashed());
}

namespace {

// The points of an outline in file units (Y up), before the finishing
// moved it.
std::vector<std::pair<double, double>> FilePoints(const Objet_Dessin& o) {
  std::vector<std::pair<double, double>> out;
  for (long k = 0; k < o.LPointsX.Count(); ++k)
    out.emplace_back((o.LPointsX[k] + XoDXF) * Coef_Ech, -(o.LPointsY[k] + YoDXF) * Coef_Ech);
  return out;
}

bool ToldFewerChords(const QStringList& messages) {
  return messages.join("|").contains("fewer chords");
}

}  // namespace

// A hatch of a drawing's size keeps every chord its curves take: two
// hundred half circles of a metre in a row, as bulged sides and as arc
// edges (a file of a few kilobytes), opened at the Options dialog's
// defaults (2 835 drawing units a metre), lie within a millimetre of their
// arcs, and nothing is told of them.
TEST_F(DxfHatch, HalfCirclesOfAMetreComeWithinAMillimetreOfTheirArcs) {
  AtDialogDefaults();
  const int n = 200;
  for (const QByteArray& path : {HalfCircleRow(n, false), HalfCircleRow(n, true)}) {
    SCOPED_TRACE(path.left(12).toStdString());
    [&] {
      WDessin* d = Import(Hatch(path));
      ASSERT_NE(d, nullptr);
      ASSERT_EQ(d->Dim_Liste, 1);
      const auto p = FilePoints(*d->Liste_Objet[1]);
      std::size_t chords = 0;
      double farthest = 0;
      for (std::size_t k = 0; k + 1 < p.size(); ++k) {
        const double mx = (p[k].first + p[k + 1].first) / 2,
                     my = (p[k].second + p[k + 1].second) / 2;
        const double cx = 2 * std::floor(mx / 2) + 1;
        auto on = [&](const std::pair<double, double>& q) {
          return std::abs(std::hypot(q.first - cx, q.second) - 1) < 1e-6;
        };
        if (!on(p[k]) || !on(p[k + 1]) || (p[k].second == 0 && p[k + 1].second == 0)) continue;
        ++chords;
        farthest = std::max(farthest, 1 - std::hypot(mx - cx, my));
      }
      EXPECT_GE(chords, std::size_t(n) * 40);
      EXPECT_LE(farthest, 0.001);
      EXPECT_FALSE(ToldFewerChords(services->messages))
          << services->messages.join("|").toStdString();
    }();
    CloseDrawings();
  }
  EXPECT_FALSE(Crashed());
}

// Many small round paths hold and write a small multiple of what the file
// spends on them: a hatch of 3 000 paths, each a triangle of sides bulged
// into half circles of about a metre, and 3 000 hatches of one such path,
// at the Options dialog's defaults, with the import's points beyond the
// file's share lowered to a few thousand. Every path still comes in as a
// fill of its own, and the end message tells how far the curves stray from
// their chords, at most, which the paths keep to.
TEST_F(DxfHatch, ManySmallRoundPathsHoldAndWriteASmallMultipleOfTheirFile) {
  const TestSupport::ScopedLocale english("en_US");  // counts with their thousands
  AtDialogDefaults();
  g_state.Max_Hatch_Points = 8000;
  const int n = 3000;
  // A triangle near (x, y) turning counter-clockwise, each side bulged
  // outward, written with the digits a writer gives.
  auto round = [](int k) {
    const double x = (k % 60) * 4.000123456789, y = (k / 60) * 4.000987654321;
    Dxf f;
    f.Pair(92, "2").Pair(72, "1").Pair(73, "1").Pair(93, "3");
    f.Pair(10, x).Pair(20, y).Pair(42, "1");
    f.Pair(10, x + 1.7320508075688772).Pair(20, y).Pair(42, "1");
    f.Pair(10, x + 0.8660254037844386).Pair(20, y + 1.5).Pair(42, "1");
    return f.Pair(97, "0").Text();
  };
  QByteArray one;
  for (int k = 0; k < n; ++k) one += round(k);
  QByteArray many;
  for (int k = 0; k < n; ++k) many += Hatch(round(k));
  const struct {
    const char* what;
    QByteArray entities;
    int hatches;
  } cases[] = {{"one hatch", Hatch(one, "SOLID", "0", n), 1}, {"a hatch each", many, n}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    [&] {
      services->messages.clear();
      WDessin* d = Import(c.entities);
      ASSERT_NE(d, nullptr);
      const double read =
          static_cast<double>(QFileInfo(dir.filePath(QString("poly%1.dxf").arg(files))).size());
      ASSERT_EQ(d->Dim_Liste, n);
      double held = 0;
      for (std::int64_t i = 1; i <= d->Dim_Liste; ++i)
        held += 16.0 * static_cast<double>(d->Liste_Objet[i]->LPointsX.Count());
      const double written = static_cast<double>(DXF_Write_Text(*d).size());
      // Sixteen bytes of the file a point, and the import's allowance.
      EXPECT_LE(held, read + 16 * 8000);
      EXPECT_LE(written, 12 * read);
      EXPECT_TRUE(ToldFewerChords(services->messages))
          << services->messages.join("|").toStdString();
      // Every chord on one of its path's half circles, none farther from
      // it than told, which is a small share of the drawing.
      const double away = g_state.Hatch_Coarse_Away * Coef_Ech;
      EXPECT_GT(away, 0);
      EXPECT_LT(away, 0.3);
      for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) {
        const auto p = FilePoints(*d->Liste_Objet[i]);
        ASSERT_GE(p.size(), 4u);
        const std::pair<double, double> corners[] = {
            p[0],
            {p[0].first + 1.7320508075688772, p[0].second},
            {p[0].first + 0.8660254037844386, p[0].second + 1.5}};
        std::size_t chords = 0;
        for (std::size_t k = 0; k + 1 < p.size(); ++k) {
          for (int side = 0; side < 3; ++side) {
            const auto& a = corners[side];
            const auto& b = corners[(side + 1) % 3];
            const double cx = (a.first + b.first) / 2, cy = (a.second + b.second) / 2;
            const double r = std::hypot(b.first - a.first, b.second - a.second) / 2;
            auto on = [&](const std::pair<double, double>& q) {
              return std::abs(std::hypot(q.first - cx, q.second - cy) - r) < 1e-6;
            };
            if (!on(p[k]) || !on(p[k + 1])) continue;
            ++chords;
            const double mx = (p[k].first + p[k + 1].first) / 2;
            const double my = (p[k].second + p[k + 1].second) / 2;
            EXPECT_LE(r - std::hypot(mx - cx, my - cy), away * (1 + 1e-6));
            break;
          }
        }
        EXPECT_EQ(chords, p.size() - 1);
      }
      // Told in the drawing's unit, as two figures: the file's metres.
      const QRegularExpression told(
          "Solid HATCH whose curves are drawn with fewer chords for the room the file's size "
          "gives: ([0-9,]+) \\(at most ([0-9.]+) (m|cm|mm) from the curves\\)");
      const QRegularExpressionMatch m = told.match(services->messages.join("|"));
      ASSERT_TRUE(m.hasMatch()) << services->messages.join("|").toStdString();
      EXPECT_EQ(m.captured(1).remove(',').toInt(), c.hatches);
      const double metres = m.captured(3) == "m" ? 1 : m.captured(3) == "cm" ? 0.01 : 0.001;
      EXPECT_NEAR(m.captured(2).toDouble() * metres, away, away * 0.05);
    }();
    CloseDrawings();
  }
  EXPECT_FALSE(Crashed());
}

namespace {

// A tiled floor of n half discs of radius 0.5 (metres at the Options
// dialog's defaults), each a hatch of its arc edge and its diameter, with
// the three decimals a writer gives.
QByteArray HalfDiscFloor(int n) {
  QByteArray text;
  for (int k = 0; k < n; ++k) {
    const double x = (k % 200) * 1.0, y = (k / 200) * 0.6;
    auto v = [](double d) { return QByteArray::number(d, 'f', 3); };
    Dxf f;
    f.Pair(92, "1").Pair(93, "2").Pair(72, "2").Pair(10, v(x)).Pair(20, v(y)).Pair(40, "0.5");
    f.Pair(50, "0").Pair(51, "180").Pair(73, "1");
    f.Pair(72, "1").Pair(10, v(x - 0.5)).Pair(20, v(y)).Pair(11, v(x + 0.5)).Pair(21, v(y));
    text += Hatch(f.Pair(97, "0").Text());
  }
  return text;
}

// The chords of each half disc of the floor on its arc (file units, before
// the finishing moved it), and how far they stray from it at most.
struct DiscChords {
  std::size_t chords = 0;
  double stray = 0;
};
DiscChords Chords_Of_Disc(const Objet_Dessin& o) {
  const auto p = FilePoints(o);
  // The centre: the middle of the diameter, the lowest points.
  double cx = 0, cy = std::numeric_limits<double>::infinity();
  for (const auto& [x, y] : p) cy = std::min(cy, y);
  double lo = std::numeric_limits<double>::infinity(), hi = -lo;
  for (const auto& [x, y] : p)
    if (std::abs(y - cy) < 1e-9) {
      lo = std::min(lo, x);
      hi = std::max(hi, x);
    }
  cx = (lo + hi) / 2;
  DiscChords d;
  for (std::size_t k = 0; k + 1 < p.size(); ++k) {
    const auto on = [&](const std::pair<double, double>& q) {
      return std::abs(std::hypot(q.first - cx, q.second - cy) - 0.5) < 1e-6;
    };
    if (!on(p[k]) || !on(p[k + 1]) || (p[k].second == cy && p[k + 1].second == cy)) continue;
    ++d.chords;
    const double mx = (p[k].first + p[k + 1].first) / 2, my = (p[k].second + p[k + 1].second) / 2;
    d.stray = std::max(d.stray, 0.5 - std::hypot(mx - cx, my - cy));
  }
  return d;
}

}  // namespace

// Every hatch of a file is drawn alike, wherever it lies in the file: a
// floor of 30 000 half discs (some 5 MB) keeps the chords each half circle
// takes alone (42) in every tile, and nothing is told. With no allowance
// beyond a point for each 16 bytes the file's hatches spend, the same
// floor is drawn with one coarser tolerance for all of them, told once in
// the drawing's unit, of its one curve.
TEST_F(DxfHatch, EveryHatchOfAFileIsDrawnAlike) {
  const TestSupport::ScopedLocale english("en_US");  // counts with their thousands
  AtDialogDefaults();
  const int n = 30000;
  const QByteArray floor = HalfDiscFloor(n);
  for (const bool allowance : {true, false}) {
    SCOPED_TRACE(allowance ? "with the allowance" : "without");
    [&] {
      services->messages.clear();
      if (!allowance) g_state.Max_Hatch_Points = 0;
      WDessin* d = Import(floor);
      ASSERT_NE(d, nullptr);
      ASSERT_EQ(d->Dim_Liste, n);
      const DiscChords first = Chords_Of_Disc(*d->Liste_Objet[1]);
      double stray = 0;
      for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) {
        const DiscChords c = Chords_Of_Disc(*d->Liste_Objet[i]);
        ASSERT_EQ(c.chords, first.chords) << i;
        stray = std::max(stray, c.stray);
      }
      if (allowance) {
        EXPECT_EQ(first.chords, 42u);
        EXPECT_FALSE(ToldFewerChords(services->messages))
            << services->messages.join("|").toStdString();
        return;
      }
      EXPECT_LT(first.chords, 42u);
      EXPECT_GE(first.chords, 2u);
      EXPECT_EQ(Told("fewer chords"), 1) << services->messages.join("|").toStdString();
      const QRegularExpression told(
          "Solid HATCH whose curve is drawn with fewer chords for the room the file's size "
          "gives: 30,000 \\(at most ([0-9.]+) (m|cm|mm) from the curve\\)");
      const QRegularExpressionMatch m = told.match(services->messages.join("|"));
      ASSERT_TRUE(m.hasMatch()) << services->messages.join("|").toStdString();
      const double metres = m.captured(2) == "m" ? 1 : m.captured(2) == "cm" ? 0.01 : 0.001;
      EXPECT_NEAR(m.captured(1).toDouble() * metres, stray, stray * 0.05);
    }();
    CloseDrawings();
  }
  EXPECT_FALSE(Crashed());
}

// A hatch past its own share is the one drawn coarser, whatever lies
// beside it and wherever it lies in the file: a half disc of 0.5 m keeps
// the chords it takes alone next to a row of 20 000 half circles, before it
// or after it, and the row, the one hatch told, keeps within its share.
TEST_F(DxfHatch, AHatchPastItsShareIsTheOneDrawnCoarser) {
  const TestSupport::ScopedLocale english("en_US");  // counts with their thousands
  AtDialogDefaults();
  const QByteArray disc = HalfDiscFloor(1);
  const QByteArray row = Hatch(HalfCircleRow(20000, true));
  std::size_t alone = 0;
  {
    WDessin* d = Import(disc);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->Dim_Liste, 1);
    alone = Chords_Of_Disc(*d->Liste_Objet[1]).chords;
    CloseDrawings();
  }
  EXPECT_GE(alone, 40u);
  for (const bool discFirst : {true, false}) {
    SCOPED_TRACE(discFirst ? "disc first" : "row first");
    [&] {
      services->messages.clear();
      WDessin* d = Import(discFirst ? disc + row : row + disc);
      ASSERT_NE(d, nullptr);
      ASSERT_EQ(d->Dim_Liste, 2);
      const Objet_Dessin& half = *d->Liste_Objet[discFirst ? 1 : 2];
      const Objet_Dessin& many = *d->Liste_Objet[discFirst ? 2 : 1];
      EXPECT_EQ(Chords_Of_Disc(half).chords, alone);
      // The row within a point for each 16 of its bytes, at two chords a
      // half circle at least.
      EXPECT_LE(static_cast<std::size_t>(many.LPointsX.Count()),
                static_cast<std::size_t>(row.size()) / 16 + 1);
      EXPECT_GE(many.LPointsX.Count(), 2 * 20000);
      const QRegularExpression told(
          "Solid HATCH whose curves are drawn with fewer chords for the room the file's size "
          "gives: 1 \\(at most ([0-9.]+) (m|cm|mm) from the curves\\)");
      EXPECT_TRUE(told.match(services->messages.join("|")).hasMatch())
          << services->messages.join("|").toStdString();
      EXPECT_EQ(Told("fewer chords"), 1);
    }();
    CloseDrawings();
  }
  EXPECT_FALSE(Crashed());
}

// Every hatch of one whole circle comes in as a circle, wherever the circle
// lies: at the origin its points lie on it to the last digits too.
TEST_F(DxfHatch, EveryOneCircleHatchIsACircle) {
  AtDialogDefaults();
  const struct {
    double x, y, r;
  } circles[] = {{0, 0, 1},       {10, 0, 1},   {0, 10, 0.5},
                 {-3.5, 2.25, 2}, {0, 0, 0.25}, {1e3, -1e3, 3}};
  QByteArray entities;
  for (const auto& c : circles) {
    Dxf f;
    f.Pair(92, "1").Pair(93, "1").Pair(72, "2").Pair(10, c.x).Pair(20, c.y).Pair(40, c.r);
    f.Pair(50, "0").Pair(51, "360").Pair(73, "1").Pair(97, "0");
    entities += Hatch(f.Text());
  }
  WDessin* d = Import(entities);
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->Dim_Liste, static_cast<std::int64_t>(std::size(circles)));
  for (std::size_t k = 0; k < std::size(circles); ++k) {
    const auto* oval = dynamic_cast<const Objet_Oval*>(d->Liste_Objet[k + 1].get());
    ASSERT_NE(oval, nullptr) << k;
    EXPECT_TRUE(oval->isRempli);
    EXPECT_NEAR((oval->Max_x - oval->Min_x) * Coef_Ech, 2 * circles[k].r, 1e-6 * circles[k].r);
    EXPECT_NEAR((oval->Min_x + oval->Max_x) / 2 + XoDXF, circles[k].x / Coef_Ech,
                1e-6 * circles[k].r / Coef_Ech);
  }
  EXPECT_FALSE(Crashed());
}

// A circle of radius 1e300 lies outside every drawing: as the one path of
// its hatch or beside an ordinary one, with the points a hatch of the
// import may take or with none beyond its share of the file, the hatch is
// told as out of range, never dropped without a word.
TEST_F(DxfHatch, AHatchOfAHugeCircleIsToldOutOfRange) {
  for (const bool allowance : {true, false}) {
    if (!allowance) g_state.Max_Hatch_Points = 0;
    for (const QByteArray& paths :
         {ArcPath(1e300, 0, 360, 1),
          LinePath({{0, 0}, {10, 0}, {10, 5}}) + ArcPath(1e300, 0, 360, 1)}) {
      SCOPED_TRACE(testing::Message() << (allowance ? "allowance" : "share alone") << ", paths "
                                      << paths.count("92\n"));
      services->messages.clear();
      WDessin* d =
          Import(Hatch(paths, "SOLID", "0", static_cast<int>(paths.count("92\n"))) + kLine);
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->Dim_Liste, paths.count("92\n"));
      EXPECT_TRUE(services->messages.join("|").contains(
          "Entities whose coordinates are out of range:\r    HATCH: 1"))
          << services->messages.join("|").toStdString();
      CloseDrawings();
    }
  }
  EXPECT_FALSE(Crashed());
}

// A record's true colour (420) comes in as that colour: the table's entry
// of that value (the one its number gives first), else the colour itself;
// a layer's too, which its entities without a colour of their own take.
TEST_F(DxfHatch, TrueColoursComeInAsThemselves) {
  Dxf f;
  f.Section("TABLES")
      .Table("LAYER")
      .Layer("0", 7)
      .Raw("0\nLAYER\n2\nTC\n70\n0\n62\n3\n420\n1193046\n6\nCONTINUOUS\n")
      .EndTable()
      .EndSection();
  f.Section("ENTITIES")
      .Raw(Hatch(LinePath({{0, 0}, {10, 0}, {10, 5}, {0, 5}}))
               .replace("8\n0\n", "8\n0\n62\n8\n420\n12303291\n"))
      .Line("TC", 0, 10, 10, 10)
      .Line("0", 0, 20, 10, 20, {{62, "5"}, {420, "255"}})
      .Line("0", 0, 30, 10, 30, {{420, "16777215"}})
      .Line("0", 0, 40, 10, 40, {{62, "1"}, {420, "1089600"}})
      .Line("0", 0, 50, 10, 50, {{62, "1"}})
      .EndSection();
  const QString path = dir.filePath("true.dxf");
  WriteTestFile(path, f.Done());
  Module1::FDessin = nullptr;
  ASSERT_TRUE(Module1::Do_OpenFile(path));
  WDessin* d = Module1::FDessin;
  ASSERT_NE(d, nullptr);
  const std::int64_t tc = LayerOf(*d, "TC");
  ASSERT_GE(tc, 0);
  EXPECT_EQ(d->drawing.Tab_Layers[tc]->Couleur, -1);
  EXPECT_EQ(d->drawing.Tab_Layers[tc]->hexCouleur, "&h123456");
  const struct {
    const char* what;
    std::int64_t colour;
    QString hex;
  } expected[] = {{"a line of a layer's own colour", -1, "&h123456"},
                  {"a #BBBBBB fill, 8 beside it", 253, {}},
                  {"the blue of its number", 5, {}},
                  {"white without a number", 0, {}},
                  {"a colour the table lacks", -1, "&h10A040"},
                  {"a number alone", 1, {}}};
  const std::vector<const Objet_Dessin*> objects = Objects(*d);
  ASSERT_EQ(objects.size(), std::size(expected));
  for (std::size_t k = 0; k < objects.size(); ++k) {
    SCOPED_TRACE(expected[k].what);
    EXPECT_EQ(objects[k]->CLine, expected[k].colour);
    EXPECT_EQ(objects[k]->hexColorLine, expected[k].hex);
  }
  // Layer TC comes first, as the table's last record.
  EXPECT_TRUE(objects[1]->isRempli);
  EXPECT_EQ(objects[1]->CFond, 253);
  EXPECT_EQ(objects[1]->hexColorBack, "");
}

// The white the export gives a fill or a line, which other programs print
// white (an exact white they print black), is the table's white when a fill
// or a line has it, with or beside any number (what another program's save
// writes back); 255 alone is what it always was.
TEST_F(DxfHatch, AFillOfThePrintedWhiteComesInWhite) {
  const auto fill = [](const QByteArray& groups) {
    return Hatch(LinePath({{0, 0}, {10, 0}, {10, 5}, {0, 5}})).replace("8\n0\n", "8\n0\n" + groups);
  };
  Dxf f;
  f.Section("ENTITIES")
      .Raw(fill("62\n255\n420\n16711422\n"))
      .Raw(fill("420\n16711422\n"))
      .Raw(fill("62\n255\n"))
      .Raw(fill("62\n255\n420\n16777215\n"))
      .Line("0", 0, 30, 10, 30, {{62, "255"}, {420, "16711422"}})
      .EndSection();
  const QString path = dir.filePath("white.dxf");
  WriteTestFile(path, f.Done());
  Module1::FDessin = nullptr;
  ASSERT_TRUE(Module1::Do_OpenFile(path));
  WDessin* d = Module1::FDessin;
  ASSERT_NE(d, nullptr);
  const std::vector<const Objet_Dessin*> objects = Objects(*d);
  ASSERT_EQ(objects.size(), 5U);
  const struct {
    std::int64_t colour;
    QString hex;
  } fills[] = {{0, {}}, {0, {}}, {253, {}}, {0, {}}};
  for (std::size_t k = 0; k < std::size(fills); ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(objects[k]->isRempli);
    EXPECT_EQ(objects[k]->CFond, fills[k].colour);
    EXPECT_EQ(objects[k]->hexColorBack, fills[k].hex);
  }
  EXPECT_EQ(objects[4]->CLine, 0);
  EXPECT_EQ(objects[4]->hexColorLine, "");
}
