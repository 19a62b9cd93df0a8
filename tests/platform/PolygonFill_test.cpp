// A polygon filled by the program's own fill must give the pixels the
// painter's fill gives, by either rule, where the painter can fill it; and
// an outline of more points than the painter fills, which it refuses, is
// filled all the same.
#include "platform/PolygonFill.h"

#include <gtest/gtest.h>

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "platform/Graphics.h"
#include "platform/PathInView.h"
#include "platform/Picture.h"
#include "platform/WorkThreads.h"
#include "support/AllocationLimit.h"

namespace {

// n points scattered over the box (x, y, w, h), at fractions of a pixel.
std::vector<QPointF> FillScattered(std::size_t n, QRectF box, unsigned seed) {
  std::mt19937 rnd(seed);
  std::uniform_real_distribution<double> u(0, 1);
  std::vector<QPointF> points;
  points.reserve(n);
  for (std::size_t i = 0; i < n; ++i)
    points.emplace_back(box.x() + u(rnd) * box.width(), box.y() + u(rnd) * box.height());
  return points;
}

// A star of n spikes about (cx, cy): windings of every count at its middle.
std::vector<QPointF> FillStar(int spikes, int turns, double cx, double cy, double r) {
  std::vector<QPointF> points;
  for (int i = 0; i < spikes; ++i) {
    const double a = 6.283185307179586 * turns * i / spikes;
    const double radius = i % 2 ? r * 0.45 : r;
    points.emplace_back(cx + radius * std::cos(a), cy + radius * std::sin(a));
  }
  return points;
}

struct FillCase {
  const char* name;
  std::vector<QPointF> points;
  QColor colour;
  QImage::Format format = QImage::Format_ARGB32_Premultiplied;
  std::function<void(QPainter&)> setUp = [](QPainter&) {};
  double ratio = 1;
};

// The case painted over a background of stripes, by the painter or by the
// fill of our own.
QImage PaintFillCase(const FillCase& c, bool winding, bool ours) {
  QImage image(static_cast<int>(160 * c.ratio), static_cast<int>(120 * c.ratio), c.format);
  image.setDevicePixelRatio(c.ratio);
  image.fill(QColor(250, 250, 245));
  {
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    for (int x = 0; x < 160; x += 20) p.fillRect(QRectF(x, 0, 9, 120), QColor(30, 120, 200, 140));
    p.setRenderHint(QPainter::Antialiasing, true);
    c.setUp(p);
    if (ours) {
      PolygonFill::Fill(p, c.points.data(), c.points.size(), winding, c.colour, true);
    } else {
      p.setBrush(c.colour);
      p.drawPolygon(c.points.data(), static_cast<int>(c.points.size()),
                    winding ? Qt::WindingFill : Qt::OddEvenFill);
    }
  }
  return image;
}

std::int64_t FillPixelsDiffer(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.format() != b.format()) return -1;
  std::int64_t differ = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) differ += pa[x] != pb[x] ? 1 : 0;
  }
  return differ;
}

std::int64_t FillPixelsOf(const QImage& image, QRgb background) {
  std::int64_t n = 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto* p = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) n += p[x] != background ? 1 : 0;
  }
  return n;
}

}  // namespace

TEST(PolygonFill, SamePixelsAsThePaintersFillByEitherRule) {
  const QRectF inside(6.3, 4.7, 147.2, 109.9);
  const std::vector<FillCase> cases = {
      {"scattered points, opaque", FillScattered(300, inside, 1), QColor(180, 40, 60)},
      {"scattered points, translucent", FillScattered(2000, inside, 2), QColor(20, 160, 70, 130)},
      {"beyond every edge of the image", FillScattered(400, QRectF(-40, -30, 240, 180), 3),
       QColor(90, 20, 160, 200)},
      {"a star wound three times, on an image without alpha", FillStar(61, 3, 80.4, 60.2, 55),
       QColor(200, 120, 0), QImage::Format_RGB32},
      {"sides along pixel edges and through one point",
       {{10, 10}, {150, 10}, {150, 110}, {80, 60}, {10, 110}, {80, 60.5}, {10, 60}},
       QColor(0, 0, 0, 255)},
      {"moved by a fraction, turned and scaled", FillScattered(500, QRectF(0, 0, 90, 70), 4),
       QColor(60, 60, 220, 170), QImage::Format_ARGB32_Premultiplied,
       [](QPainter& p) {
         p.translate(30.37, -5.61);
         p.rotate(17);
         p.scale(1.3, 1.15);
       }},
      {"within a clip", FillScattered(800, inside, 5), QColor(10, 130, 130),
       QImage::Format_ARGB32_Premultiplied,
       [](QPainter& p) { p.setClipRect(QRect(25, 18, 90, 70)); }},
      {"a saw running far past both sides",
       [] {
         std::vector<QPointF> saw;
         for (int k = -4000; k <= 4000; ++k) saw.emplace_back(13.3 * k + 0.4, k % 2 ? 20.6 : 95.2);
         saw.emplace_back(53200.4, 110.5);
         saw.emplace_back(-53200.4, 110.5);
         return saw;
       }(),
       QColor(40, 90, 10, 220)},
      {"a steep saw of teeth wider than the image",
       [] {
         std::vector<QPointF> saw;
         for (int k = -40; k <= 40; ++k) saw.emplace_back(310.7 * k + 20.2, k % 2 ? 3.6 : 116.1);
         saw.emplace_back(12448.2, 118.5);
         saw.emplace_back(-12407.8, 118.5);
         return saw;
       }(),
       QColor(200, 30, 90, 160)},
      {"on a picture of twice as many pixels", FillStar(45, 2, 80, 60, 50), QColor(150, 20, 20, 90),
       QImage::Format_ARGB32_Premultiplied, [](QPainter&) {}, 2},
  };
  for (const FillCase& c : cases) {
    for (const bool winding : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (winding ? ", winding" : ", even-odd"));
      const QImage painter = PaintFillCase(c, winding, false);
      const QImage ours = PaintFillCase(c, winding, true);
      EXPECT_EQ(FillPixelsDiffer(painter, ours), 0);
      // Blended into the image's pixels where the painter lets it, as a
      // fill of millions of pixels is: the same pixels.
      const long inPlace = PolygonFill::Set_Blend_In_Place_From(0);
      EXPECT_EQ(FillPixelsDiffer(painter, PaintFillCase(c, winding, true)), 0);
      PolygonFill::Set_Blend_In_Place_From(inPlace);
      // The fill shows: the case is no blank.
      EXPECT_GT(FillPixelsDiffer(painter,
                                 PaintFillCase({c.name, {}, c.colour, c.format, c.setUp, c.ratio},
                                               winding, false)),
                100);
    }
  }
}

// An outline that runs far past the image's sides costs the pixels it
// crosses there: edges right of the image nothing, edges left of it one
// cell a row, whatever their length.
TEST(PolygonFill, EdgesBeyondTheSidesWalkNoCellsOutThere) {
  const auto cells = [](double tooth) {
    std::vector<QPointF> saw;
    for (int k = -200; k <= 200; ++k) saw.emplace_back(tooth * k + 80.3, k % 2 ? 10.5 : 100.25);
    saw.emplace_back(tooth * 200 + 80.3, 115.5);
    saw.emplace_back(-tooth * 200 + 80.3, 115.5);
    QImage image(160, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const std::int64_t before = PolygonFill::Cells_Walked();
    PolygonFill::Fill(p, saw.data(), saw.size(), false, Qt::black, true);
    return PolygonFill::Cells_Walked() - before;
  };
  // Teeth a thousand times as wide walk about as many cells: those in the
  // image and one a row for each edge left of it.
  const std::int64_t narrow = cells(400), wide = cells(400000);
  EXPECT_GT(narrow, 0);
  EXPECT_LT(wide, 2 * narrow);
}

// Unsmoothed, the pixels filled are those the smoothed fill covers at least
// half: white on black, the painter's smoothed fill gives each pixel's
// coverage.
TEST(PolygonFill, UnsmoothedItFillsThePixelsCoveredAtLeastHalf) {
  const std::vector<std::vector<QPointF>> outlines = {
      FillScattered(700, QRectF(4.2, 3.1, 150, 112), 9), FillStar(53, 4, 79.7, 60.3, 57)};
  for (const auto& points : outlines) {
    for (const bool winding : {false, true}) {
      const auto paint = [&](bool ours) {
        QImage image(160, 120, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        if (ours) {
          PolygonFill::Fill(p, points.data(), points.size(), winding, Qt::white, false);
        } else {
          p.setPen(Qt::NoPen);
          p.setBrush(Qt::white);
          p.drawPolygon(points.data(), static_cast<int>(points.size()),
                        winding ? Qt::WindingFill : Qt::OddEvenFill);
        }
        return image;
      };
      const QImage coverage = paint(false), ours = paint(true);
      std::int64_t wrong = 0, filled = 0;
      for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x) {
          const bool half = qRed(coverage.pixel(x, y)) >= 128;
          const QRgb mine = ours.pixel(x, y);
          filled += mine == qRgb(255, 255, 255) ? 1 : 0;
          wrong += (mine == (half ? qRgb(255, 255, 255) : qRgb(0, 0, 0))) ? 0 : 1;
        }
      EXPECT_EQ(wrong, 0) << (winding ? "winding" : "even-odd");
      EXPECT_GT(filled, 1000);
    }
  }
}

// The painter refuses a polygon of more than 65 535 points whose halves are
// as long (every edge across the outline) and prints "Polygon too complex
// for filling"; the surface fills it itself, whatever threads the pool has
// and whether it holds a translucent fill back, with the pixels the
// painter's fill of the same outline as a path gives (which it fills in
// full on so small a picture); a job given up stops it.
TEST(PolygonFill, AnOutlineOfMorePointsThanThePainterFillsIsFilled) {
  const std::vector<QPointF> cloud = FillScattered(70000, QRectF(3.5, 2.25, 52, 41), 7);
  // The surface fills the outline thinned to a quarter of a pixel.
  std::vector<QPointF> thin;
  PathInView::Thin(cloud.data(), cloud.size(), 0.25, thin);
  ASSERT_GT(thin.size(), PolygonFill::kPainterMostPoints);
  QPainterPath path;
  path.moveTo(thin[0]);
  for (std::size_t i = 1; i < thin.size(); ++i) path.lineTo(thin[i]);
  path.closeSubpath();
  path.setFillRule(Qt::OddEvenFill);
  for (const int alpha : {255, 120}) {
    const QColor colour(200, 60, 30, alpha);
    QImage expected(64, 48, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::white);
    {
      QPainter p(&expected);
      p.setRenderHint(QPainter::Antialiasing, true);
      p.setPen(Qt::NoPen);
      p.setBrush(colour);
      p.drawPath(path);
    }
    ASSERT_GT(FillPixelsOf(expected, qRgb(255, 255, 255)), 1000);
    for (const int threads : {1, 2, 8}) {
      SCOPED_TRACE(testing::Message() << "alpha " << alpha << ", " << threads << " threads");
      WorkThreads::Set_Threads(threads);
      Picture picture(64, 48, false);
      Graphics& g = picture.graphics();
      g.SetColor(colour);
      const std::int64_t rowsBefore = PolygonFill::Rows_Walked();
      {
        // Thinned as the fill takes the points: besides them, only the
        // fill's own (8 bytes a point), no thinned copy at 16.
        const TestSupport::HeapPeak rise;
        g.FillPathPoints(cloud.data(), cloud.size(), true);
        EXPECT_LT(rise.Rise(), static_cast<std::int64_t>(12 * cloud.size()));
      }
      EXPECT_EQ(g.LongFillsDrawn(), 1u);
      const QImage filled = picture.image().copy();
      EXPECT_EQ(
          FillPixelsDiffer(filled.convertToFormat(QImage::Format_ARGB32_Premultiplied), expected),
          0);
      // Each edge walked through the rows it crosses (its ends at 64ths
      // of a pixel), once.
      const auto row = [](double y) {
        return static_cast<std::int64_t>(std::floor(std::round(y * 64) / 64));
      };
      std::int64_t rows = 0;
      for (std::size_t i = 0; i < thin.size(); ++i) {
        const double a = thin[i].y(), b = thin[(i + 1) % thin.size()].y();
        rows += row(std::max(a, b)) - row(std::min(a, b)) + 1;
      }
      EXPECT_EQ(PolygonFill::Rows_Walked() - rowsBefore, rows);
    }
  }
  {
    // Past the picture's foot but near it, our own fill takes the outline
    // as it is, with no cut of it held besides: the pixels of the whole
    // outline's fill, as a picture that holds it all shows them.
    const std::vector<QPointF> tall = FillScattered(70000, QRectF(3.5, 2.25, 52, 90), 7);
    Picture picture(64, 48, false);
    Graphics& g = picture.graphics();
    g.SetColor(Qt::black);
    {
      const TestSupport::HeapPeak rise;
      g.FillPathPoints(tall.data(), tall.size(), true);
      EXPECT_LT(rise.Rise(), static_cast<std::int64_t>(12 * tall.size()));
    }
    EXPECT_EQ(g.LongFillsDrawn(), 1u);
    Picture whole(64, 96, false);
    whole.graphics().SetColor(Qt::black);
    whole.graphics().FillPathPoints(tall.data(), tall.size(), true);
    EXPECT_EQ(
        FillPixelsDiffer(
            picture.image().convertToFormat(QImage::Format_ARGB32_Premultiplied),
            whole.image().copy(0, 0, 64, 48).convertToFormat(QImage::Format_ARGB32_Premultiplied)),
        0);
    // Far past the picture, it is cut to it first: the cut holds the
    // points it keeps and the fill its own, with no thinned copy of them
    // all besides.
    const std::vector<QPointF> far = FillScattered(1500000, QRectF(3.5, 2.25, 52, 900), 7);
    Picture cut(64, 48, false);
    cut.graphics().SetColor(Qt::black);
    const TestSupport::HeapPeak rise;
    cut.graphics().FillPathPoints(far.data(), far.size(), true);
    EXPECT_EQ(cut.graphics().LongFillsDrawn(), 1u);
    EXPECT_LT(rise.Rise(), static_cast<std::int64_t>(32 * far.size()));
  }
  // A fill for a job given up draws nothing more once it is told.
  const std::atomic<bool> givenUp{true};
  QImage untouched(64, 48, QImage::Format_ARGB32_Premultiplied);
  untouched.fill(Qt::white);
  const std::int64_t rowsBefore = PolygonFill::Rows_Walked();
  {
    QPainter p(&untouched);
    PolygonFill::Fill(p, thin.data(), thin.size(), false, Qt::black, true, &givenUp);
  }
  EXPECT_EQ(PolygonFill::Rows_Walked(), rowsBefore);
  EXPECT_EQ(FillPixelsOf(untouched, qRgb(255, 255, 255)), 0);
  WorkThreads::Set_Threads(0);
}

// Past a million points each band reads the points given rather than a
// copy: the same pixels, thinned, moved by the transform and cut to the
// clip, with next to nothing held beside the points.
TEST(PolygonFill, AFillOfMillionsOfPointsReadsThemWithoutACopy) {
  const std::vector<QPointF> cloud =
      FillScattered((1u << 20) + 4099, QRectF(1.5, 2.25, 70, 50), 11);
  const auto paint = [&](std::size_t readFrom, std::int64_t* rise) {
    const std::size_t before = PolygonFill::Set_Read_By_Each_Band_From(readFrom);
    QImage image(96, 72, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
      QPainter p(&image);
      p.setRenderHint(QPainter::Antialiasing, true);
      p.translate(3.25, -1.5);
      p.scale(1.2, 1.1);
      p.setClipRect(QRectF(4, 3, 60, 48));
      const TestSupport::HeapPeak peak;
      PolygonFill::Fill(p, cloud.data(), cloud.size(), false, QColor(200, 60, 30, 170), true,
                        nullptr, 0.2);
      *rise = peak.Rise();
    }
    PolygonFill::Set_Read_By_Each_Band_From(before);
    return image;
  };
  for (const int threads : {1, 3}) {
    SCOPED_TRACE(testing::Message() << threads << " threads");
    WorkThreads::Set_Threads(threads);
    std::int64_t copiedRise = 0, readRise = 0;
    const QImage copied = paint(SIZE_MAX, &copiedRise);
    const QImage read = paint(1u << 20, &readRise);
    ASSERT_GT(FillPixelsOf(copied, qRgb(255, 255, 255)), 2000);
    EXPECT_EQ(FillPixelsDiffer(read, copied), 0);
    EXPECT_GT(copiedRise, static_cast<std::int64_t>(4 * cloud.size()));
    EXPECT_LT(readRise, static_cast<std::int64_t>(cloud.size() / 2));
  }
  WorkThreads::Set_Threads(0);
}

namespace {

// The cut as four whole passes of Sutherland and Hodgman's, each edge of
// the box in turn, as the fill's cut was first written.
std::vector<QPointF> CutByEveryEdge(std::vector<QPointF> a, const QRectF& box) {
  struct Edge {
    bool vertical, above;
    double value;
  };
  const Edge edges[4] = {{true, true, box.left()},
                         {true, false, box.right()},
                         {false, true, box.top()},
                         {false, false, box.bottom()}};
  for (const Edge& e : edges) {
    const auto inside = [&](const QPointF& p) {
      const double c = e.vertical ? p.x() : p.y();
      return e.above ? c >= e.value : c <= e.value;
    };
    const auto cross = [&](const QPointF& p, const QPointF& q) {
      if (e.vertical) {
        const double t = (e.value - p.x()) / (q.x() - p.x());
        return QPointF(e.value, p.y() + (q.y() - p.y()) * t);
      }
      const double t = (e.value - p.y()) / (q.y() - p.y());
      return QPointF(p.x() + (q.x() - p.x()) * t, e.value);
    };
    std::vector<QPointF> b;
    if (!a.empty()) {
      QPointF prev = a.back();
      for (const QPointF& cur : a) {
        if (inside(cur) != inside(prev)) b.push_back(cross(prev, cur));
        if (inside(cur)) b.push_back(cur);
        prev = cur;
      }
    }
    a.swap(b);
  }
  return a;
}

}  // namespace

// The cut of a long outline to the box, which leaves out the sides that
// cut nothing and holds two lists at most, whether it reads a list or the
// points thinned as it goes, gives the points the four whole passes give:
// wholly inside, past one side, past every side, wholly outside, and
// nothing at all.
TEST(PathInView, TheCutToTheBoxGivesWhatEveryEdgesPassGives) {
  const QRectF box(0, 0, 100, 80);
  struct Case {
    const char* what;
    QRectF over;
    std::size_t points;
  };
  const Case cases[] = {{"inside", QRectF(10, 10, 60, 50), 5000},
                        {"past the bottom", QRectF(10, 30, 60, 90), 5000},
                        {"past every side", QRectF(-40, -30, 180, 140), 5000},
                        {"outside", QRectF(200, 200, 50, 50), 500},
                        {"nothing", QRectF(), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<QPointF> cloud =
        c.points ? FillScattered(c.points, c.over, 3) : std::vector<QPointF>{};
    std::vector<QPointF> cut;
    PathInView::ClipPolygon(cloud, box, cut);
    EXPECT_EQ(cut, CutByEveryEdge(cloud, box));
    // The cut of the thinned points, read as the cut goes, is the cut of
    // the points Thin keeps.
    for (const double within : {0.0, 0.5, 3.0}) {
      std::vector<QPointF> thin, thinnedCut;
      PathInView::Thin(cloud.data(), cloud.size(), within, thin);
      PathInView::ClipThinned(cloud.data(), cloud.size(), within, box, thinnedCut);
      EXPECT_EQ(thinnedCut, CutByEveryEdge(thin, box)) << within;
      EXPECT_EQ(PathInView::ThinnedCount(cloud.data(), cloud.size(), within), thin.size());
    }
  }
}
