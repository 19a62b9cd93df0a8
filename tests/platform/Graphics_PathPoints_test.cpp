// Outlines drawn from their points without a path must give the pixels
// (and the records) the path gives, and the pen kept between calls must
// follow every change of the state.
#include <gtest/gtest.h>

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "platform/Graphics.h"
#include "platform/PathInView.h"
#include "support/AllocationLimit.h"

namespace {

struct PathPointsCase {
  std::vector<QPointF> points;
  double width;
  std::vector<double> dash;
  Graphics::LineCap cap;
  double scale;  // the painter's zoom
  bool pixelGrid;
  bool closed = false;
};

QImage PaintPathPointsCase(const PathPointsCase& c, bool asPath, bool fill) {
  QImage image(120, 120, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.scale(c.scale, c.scale);
  Graphics g(&painter, 120, 120);
  g.SetPixelGrid(c.pixelGrid);
  g.SetColor(QColor(20, 40, 200, 180));
  g.SetPenSize(c.width);
  g.SetLineDash(c.dash);
  g.SetLineCap(c.cap);
  QPainterPath path;
  path.moveTo(c.points[0]);
  for (std::size_t i = 1; i < c.points.size(); ++i) path.lineTo(c.points[i]);
  if (c.closed) path.closeSubpath();
  if (fill) {
    if (asPath)
      g.FillPath(path);
    else
      g.FillPathPoints(c.points.data(), c.points.size(), c.closed);
  } else {
    if (asPath)
      g.DrawPath(path);
    else
      g.DrawPathPoints(c.points.data(), c.points.size(), c.closed);
  }
  return image;
}

}  // namespace

TEST(GraphicsPathPoints, SamePixelsAsThePath) {
  using Cap = Graphics::LineCap;
  const std::vector<QPointF> segment{{10.3, 12.7}, {97.1, 81.4}};
  const std::vector<QPointF> level{{10, 20}, {100, 20}};
  const std::vector<QPointF> open{{10, 10}, {90, 15}, {60, 90}, {20, 70}};
  const std::vector<QPointF> closed{{10.5, 10}, {90, 15.25}, {60, 90}, {10.5, 10}};
  const std::vector<QPointF> rect{
      {20.2, 30.6}, {80.2, 30.6}, {80.2, 70.6}, {20.2, 70.6}, {20.2, 30.6}};
  const std::vector<QPointF> square{{20, 30}, {80, 30}, {80, 70}, {20, 70}, {20, 30}};
  const std::vector<QPointF> crossing{{10, 10}, {100, 100}, {100, 10}, {10, 100}, {10, 10}};
  const std::vector<PathPointsCase> cases{
      {segment, 1, {}, Cap::Flat, 1, false},
      {segment, 1, {}, Cap::Flat, 1, true},
      {level, 1, {}, Cap::Flat, 1, true},
      {level, 3, {}, Cap::Square, 1, true},
      {segment, 2.5, {}, Cap::Flat, 1, false},
      {segment, 7, {}, Cap::Round, 1, false},
      {segment, 4, {}, Cap::Square, 1, false},
      {segment, 2, {6, 3}, Cap::Flat, 1, false},
      {segment, 1, {4, 2, 1}, Cap::Flat, 1, true},
      {segment, 3, {}, Cap::Flat, 0.5, false},
      {segment, 1, {}, Cap::Flat, 2.25, false},
      {open, 1, {}, Cap::Flat, 1, true},
      {open, 5, {}, Cap::Flat, 1, false},
      {open, 3, {5, 2}, Cap::Round, 1, false},
      {closed, 2, {}, Cap::Flat, 1, false},
      {closed, 1, {}, Cap::Flat, 1.5, false},
      {rect, 1, {}, Cap::Flat, 1, false},
      {rect, 4, {}, Cap::Flat, 1, false},
      {square, 1, {}, Cap::Flat, 1, true},
      {square, 1, {}, Cap::Flat, 0.2, true},
      {square, 3, {}, Cap::Round, 1, true},
      {rect, 2, {5, 5}, Cap::Flat, 1, false},
      {rect, 5, {}, Cap::Flat, 0.2, false},
      {open, 1, {}, Cap::Flat, 1, true, true},
      {open, 4, {}, Cap::Flat, 1, false, true},
      {open, 3, {4, 2}, Cap::Square, 0.5, false, true},
      {rect, 5, {}, Cap::Flat, 0.2, false},
      {segment, 5, {}, Cap::Flat, 0.2, false},
      {crossing, 1, {}, Cap::Flat, 1, false},
      {crossing, 6, {3, 3}, Cap::Square, 0.75, false},
      // Solid pens are drawn straight from the points: wide caps and joins,
      // a closed outline, a point, an outline back at its start.
      {segment, 5, {}, Cap::Square, 1, true},
      {open, 6, {}, Cap::Square, 1, false, true},
      {{{30, 30}, {30, 30}}, 4, {}, Cap::Round, 1, false},
      {{{30, 30}, {30, 30}}, 4, {}, Cap::Square, 1, true},
      {crossing, 5, {}, Cap::Round, 1.3, false},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    for (const bool fill : {false, true}) {
      EXPECT_TRUE(PaintPathPointsCase(cases[i], true, fill) ==
                  PaintPathPointsCase(cases[i], false, fill))
          << "case " << i << (fill ? " filled" : " stroked");
    }
  }
}

// Closed shapes come as outlines back at their start, drawn as the polygon
// of their other points when smoothed: small and large ones, at sub-pixel
// and pixel-centre corners, thin and wide pens, scaled painters, joins.
TEST(GraphicsPathPoints, AnOutlineBackAtItsStartGivesThePathsPixels) {
  using Cap = Graphics::LineCap;
  std::uint32_t seed = 12345;
  auto next = [&] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<double>((seed >> 8) & 0xffff) / 65536.0;
  };
  const double widths[] = {1, 0.5, 1.5, 2, 3, 6};
  const double scales[] = {1, 1, 0.2, 1.5};
  int differing = 0;
  for (int i = 0; i < 600; ++i) {
    const double side = i % 3 == 0 ? 3 : 40;
    std::vector<QPointF> points;
    for (int k = 0; k < 3 + i % 4; ++k) {
      QPointF p(10 + next() * side, 10 + next() * side);
      if (i % 4 == 0) p = QPointF(std::round(p.x()) + 0.5, std::round(p.y()) + 0.5);
      points.push_back(p);
    }
    points.push_back(points.front());
    const Cap cap = i % 5 == 0 ? Cap::Round : Cap::Flat;
    const PathPointsCase c{points, widths[i % 6], {}, cap, scales[i % 4], i % 2 == 0};
    if (PaintPathPointsCase(c, true, false) != PaintPathPointsCase(c, false, false)) {
      ++differing;
      ADD_FAILURE() << "outline " << i;
    }
  }
  EXPECT_EQ(differing, 0);
}

TEST(GraphicsPathPoints, RecordedAsThePath) {
  const std::vector<QPointF> points{{10, 40}, {-5, 12.5}, {30, 7}};
  QPainterPath path;
  path.moveTo(points[0]);
  for (std::size_t i = 1; i < points.size(); ++i) path.lineTo(points[i]);
  RecordingGraphics byPath, byPoints;
  byPath.DrawPath(path);
  byPath.FillPath(path);
  byPoints.DrawPathPoints(points.data(), points.size());
  byPoints.FillPathPoints(points.data(), points.size());
  ASSERT_EQ(byPath.ops.size(), byPoints.ops.size());
  for (std::size_t i = 0; i < byPath.ops.size(); ++i) {
    EXPECT_EQ(byPath.ops[i].kind, byPoints.ops[i].kind);
    EXPECT_EQ(byPath.ops[i].values, byPoints.ops[i].values);
  }
}

TEST(GraphicsPenKept, FollowsEveryChangeOfTheState) {
  QImage image(60, 60, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  Graphics g(&painter, 60, 60);
  g.state().AntiAlias = false;
  g.SetPenSize(3);
  g.SetColor(QColor(255, 0, 0));
  g.DrawLine(0, 5, 60, 5);
  // Changed through the state itself, not a setter.
  g.state().DrawingColor = QColor(0, 0, 255);
  g.DrawLine(0, 15, 60, 15);
  g.SetPenSize(9);
  g.DrawLine(0, 30, 60, 30);
  g.SetLineDash({2, 2});
  g.DrawLine(0, 45, 60, 45);
  // A fill between strokes, then the same pen again.
  g.SetColor(QColor(0, 160, 0));
  g.FillRectangle(0, 52, 10, 4);
  g.SetLineDash({});
  g.SetPenSize(1);
  g.DrawLine(20, 54, 60, 54);
  painter.end();
  EXPECT_EQ(image.pixelColor(30, 5), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(30, 15), QColor(0, 0, 255));
  EXPECT_EQ(image.pixelColor(30, 26), QColor(0, 0, 255));  // 9 wide
  int dashed = 0;
  for (int x = 0; x < 60; ++x) dashed += image.pixelColor(x, 45) == QColor(0, 0, 255);
  EXPECT_GT(dashed, 10);
  EXPECT_LT(dashed, 50);
  EXPECT_EQ(image.pixelColor(5, 53), QColor(0, 160, 0));
  EXPECT_EQ(image.pixelColor(40, 54), QColor(0, 160, 0));
  EXPECT_EQ(image.pixelColor(40, 52), QColor(Qt::white));
}

// An outline of far more points than a surface can show is painted with
// those it shows: cut by the surface's box, its pixels are those of the
// whole outline's path, filled or stroked, solid or dashed, through a
// moved or turned painter; seen whole at a small size, it is thinned to a
// few points a pixel of its length.
TEST(GraphicsPathPoints, ALongOutlinePaintsWhatTheSurfaceShows) {
  // A wavy circle of 200 000 points, about 0.6 pixels apart.
  const int n = 200000;
  auto outline = [&](double r, double cx, double cy) {
    std::vector<QPointF> p;
    p.reserve(n + 1);
    for (int k = 0; k <= n; ++k) {
      const double a = 2 * M_PI * k / n;
      const double rr = r + 0.002 * r * std::sin(k * 0.01);
      p.emplace_back(cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    return p;
  };
  struct Case {
    const char* name;
    bool fill;
    double width;
    std::vector<double> dash;
    double turn;  // degrees of the painter's turn about the image's centre
  };
  const Case cases[] = {
      {"fill", true, 1, {}, 0},          {"thin stroke", false, 1, {}, 0},
      {"wide stroke", false, 5, {}, 0},  {"dashed stroke", false, 2, {6, 3}, 0},
      {"fill, turned", true, 1, {}, 25}, {"dashed, turned", false, 2, {5, 2}, 25},
  };
  const std::vector<QPointF> big = outline(20000, -19930, 80);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto paint = [&](bool whole, std::size_t* painted) {
      QImage image(160, 160, QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::white);
      QPainter painter(&image);
      painter.translate(80, 80);
      painter.rotate(c.turn);
      painter.translate(-80, -80);
      Graphics g(&painter, 160, 160);
      g.SetColor(QColor(20, 40, 200, 180));
      g.SetPenSize(c.width);
      g.SetLineDash(c.dash);
      if (whole) {
        QPainterPath path;
        path.moveTo(big[0]);
        for (std::size_t i = 1; i < big.size(); ++i) path.lineTo(big[i]);
        if (c.fill)
          g.FillPath(path);
        else
          g.DrawPath(path);
      } else if (c.fill) {
        g.FillPathPoints(big.data(), big.size());
      } else {
        g.DrawPathPoints(big.data(), big.size());
      }
      if (painted) *painted = g.PathPointsPainted();
      return image;
    };
    std::size_t painted = 0;
    const QImage shown = paint(false, &painted);
    EXPECT_LT(painted, 2000u);
    EXPECT_TRUE(shown == paint(true, nullptr));
  }
  // Seen whole in 100 pixels: a few points a pixel of its 314.
  for (const bool fill : {true, false}) {
    QImage image(120, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    Graphics g(&painter, 120, 120);
    const std::vector<QPointF> small = outline(50, 60, 60);
    if (fill)
      g.FillPathPoints(small.data(), small.size());
    else
      g.DrawPathPoints(small.data(), small.size());
    EXPECT_LT(g.PathPointsPainted(), 1600u) << (fill ? "filled" : "stroked");
    EXPECT_GT(g.PathPointsPainted(), 300u) << (fill ? "filled" : "stroked");
    int darkest = 255;
    for (int y = 8; y <= 12; ++y) darkest = std::min(darkest, qGray(image.pixel(60, y)));
    EXPECT_LT(fill ? qGray(image.pixel(60, 60)) : darkest, 200);
  }
}

// A long outline of points far apart (a cloud joined in order) running out
// of view is stroked from its own points, thinned as they are read, with
// no copy of them: weighed as an ordinary outline, the pixels of the
// thinned copy's runs in view, each its own path, as before; weighed by
// what its edges cover (costly), in pieces, the pixels of the thinned copy
// stroked in pieces; closed or open, solid or dashed, on the pixel grid.
TEST(GraphicsPathPoints, ACloudRunningOutOfViewIsStrokedWithoutACopy) {
  std::mt19937 rnd(5);
  std::uniform_real_distribution<double> u(0, 1);
  std::vector<QPointF> cloud;
  for (int i = 0; i < 30000; ++i) {
    cloud.emplace_back(-20 + u(rnd) * 110, 10 + u(rnd) * 130);
    // Now and then a point next to the last: thinning drops it.
    if (i % 97 == 0) cloud.push_back(cloud.back() + QPointF(0.05, 0.03));
  }
  struct Case {
    const char* name;
    bool closed;
    double width;
    std::vector<double> dash;
    bool grid;
  };
  const Case cases[] = {{"closed", true, 1, {}, true},
                        {"open", false, 1, {}, false},
                        {"dashed", true, 2, {4, 3}, false}};
  // Past half a million points in the program; here a smaller cloud.
  const struct AsGiven {
    std::size_t before = Graphics::Stroke_As_Given_From;
    ~AsGiven() { Graphics::Stroke_As_Given_From = before; }
  } asGiven;
  const struct Costly {
    double before = Graphics::Costly_Outline;
    ~Costly() { Graphics::Costly_Outline = before; }
  } costly;
  for (const bool weighed : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(weighed ? "costly, in pieces" : "as an ordinary outline");
      Graphics::Costly_Outline = weighed ? costly.before : std::numeric_limits<double>::infinity();
      Graphics::Stroke_As_Given_From = cloud.size() / 2;
      const std::int64_t pieces = Graphics::Stroke_Pieces();
      const auto surface = [&](QImage& image, QPainter& painter, Graphics& g) {
        image.fill(Qt::white);
        g.SetPixelGrid(c.grid);
        g.SetColor(QColor(20, 40, 200, 200));
        g.SetPenSize(c.width);
        g.SetLineDash(c.dash);
        (void)painter;
      };
      QImage shown(100, 80, QImage::Format_ARGB32_Premultiplied);
      std::int64_t rise = 0;
      {
        QPainter painter(&shown);
        Graphics g(&painter, 100, 80);
        surface(shown, painter, g);
        const TestSupport::HeapPeak peak;
        g.DrawPathPoints(cloud.data(), cloud.size(), c.closed);
        rise = peak.Rise();
      }
      EXPECT_EQ(Graphics::Stroke_Pieces() > pieces, weighed);
      // Costly, the thinned copy stroked in pieces; else the thinned copy,
      // closed back to its start, and a path for each of its runs that meet
      // the view widened by the pen.
      QImage expected(100, 80, QImage::Format_ARGB32_Premultiplied);
      {
        QPainter painter(&expected);
        Graphics g(&painter, 100, 80);
        surface(expected, painter, g);
        std::vector<QPointF> thin;
        PathInView::Thin(cloud.data(), cloud.size(), 0.25, thin);
        ASSERT_LT(thin.size(), cloud.size());
        if (weighed) {
          Graphics::Stroke_As_Given_From = std::numeric_limits<std::size_t>::max();
          g.DrawPathPoints(cloud.data(), cloud.size(), c.closed);
        } else {
          if (c.closed && thin.front() != thin.back()) thin.push_back(thin.front());
          const QPointF shift = c.grid && c.width == 1 ? QPointF(0.5, 0.5) : QPointF();
          const QRectF box = QRectF(0, 0, 100, 80)
                                 .adjusted(-(2 * c.width + 8), -(2 * c.width + 8), 2 * c.width + 8,
                                           2 * c.width + 8)
                                 .translated(-shift);
          int runs = 0;
          PathInView::VisibleRuns(thin, box, [&](std::size_t first, std::size_t n, double along) {
            ++runs;
            g.state().DashOffset = along / c.width;
            QPainterPath path;
            path.moveTo(thin[first] + shift);
            for (std::size_t i = first + 1; i < first + n; ++i) path.lineTo(thin[i] + shift);
            g.SetPixelGrid(false);
            g.DrawPath(path);
            g.SetPixelGrid(c.grid);
          });
          ASSERT_GT(runs, 100);
        }
      }
      EXPECT_TRUE(shown == expected);
      // A copy would take 16 bytes a point.
      EXPECT_LT(rise, static_cast<std::int64_t>(8 * cloud.size()));
    }
  }
}
