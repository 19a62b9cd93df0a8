// Fills and strokes through many points held for a job drawn on another
// thread: the picture must come out pixel for pixel as drawn here, whatever
// follows them on the surface.
#include <gtest/gtest.h>

#include <QtCore/QThread>
#include <QtCore/QThreadPool>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/WorkThreads.h"
#include "support/AllocationLimit.h"
#include "support/TestSupport.h"

namespace {

constexpr std::size_t kAwayFromHere = 5000;

// A zigzag of count points through the surface and beyond its edges.
std::vector<QPointF> AwayZigzag(std::size_t count, double phase) {
  std::vector<QPointF> points;
  points.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / static_cast<double>(count);
    points.emplace_back(-30 + 300 * t + 4 * std::sin(i * 1.7 + phase),
                        100 + 130 * std::sin(t * 37 + phase) * std::cos(i * 0.31));
  }
  return points;
}

struct AwayCase {
  const char* name;
  std::function<void(Graphics&)> draw;
  // Whether a job draws the calls (else they are drawn here once what
  // follows them comes, or at the start).
  bool away;
};

// own: the job draws onto the picture's own pixels (Picture::StartAway),
// which the picture does not hold meanwhile, rather than a copy.
QImage PaintAwayCase(const AwayCase& c, std::size_t from, std::int64_t& jobs, bool own = false) {
  Picture picture(240, 200, false);
  picture.SetPixelGrid(true);
  Graphics& g = picture.graphics();
  g.SetAwayFrom(from);
  c.draw(g);
  if (g.AwayHeld()) {
    Graphics::AwayJob job = own ? picture.StartAway() : g.StartAway();
    if (own && job.Started())
      EXPECT_TRUE(picture.image().isNull());
    else
      EXPECT_FALSE(g.AwayHeld());
    if (!job.Done()) ++jobs;
    EXPECT_TRUE(TestSupport::WaitFor([&] { return job.Done(); }));
    QImage pixels = job.Pixels();
    if (!pixels.isNull()) picture.TakePixels(std::move(pixels));
  }
  return picture.image().copy();
}

}  // namespace

TEST(GraphicsAway, AJobGivesThePixelsOfTheCallsDrawnHere) {
  const std::vector<QPointF> zigzag = AwayZigzag(9000, 0.3);
  const std::vector<QPointF> open = AwayZigzag(7000, 1.1);
  const std::vector<QPointF> head{{120, 40}, {132, 52}, {116, 56}, {120, 40}};
  const auto outline = [&](Graphics& g, int fillAlpha) {
    g.SetColor(QColor(40, 160, 90, fillAlpha));
    g.FillPathPoints(zigzag.data(), zigzag.size());
    g.SetColor(QColor(200, 30, 30));
    g.SetPenSize(2.5);
    g.DrawPathPoints(zigzag.data(), zigzag.size(), true);
  };
  const std::vector<AwayCase> cases = {
      {"a translucent fill and its stroke, an arrow head after them",
       [&](Graphics& g) {
         outline(g, 120);
         g.FillPathPoints(head.data(), head.size(), true);
         g.DrawPathPoints(head.data(), head.size(), true);
       },
       true},
      {"an open outline, smoothed and not, dashed",
       [&](Graphics& g) {
         g.SetColor(QColor(20, 20, 180, 200));
         g.SetPenSize(1.5);
         g.SetLineDash({4, 3});
         g.DrawPathPoints(open.data(), open.size());
         g.SetLineDash({});
         g.state().AntiAlias = false;
         g.SetPenSize(1);
         g.DrawPathPoints(open.data(), open.size());
       },
       true},
      {"a short outline first, drawn here before them",
       [&](Graphics& g) {
         g.SetColor(QColor(90, 90, 200, 100));
         g.SetPenSize(3);
         g.DrawPathPoints(head.data(), head.size());
         outline(g, 255);
       },
       true},
      {"handles after them, squares, frames and discs over each other",
       [&](Graphics& g) {
         outline(g, 140);
         for (int k = 0; k < 40; ++k) {
           const double x = 20 + (k * 37) % 200, y = 15 + (k * 23) % 170;
           g.SetColor(QColor(255, 255, 255));
           g.FillHandleRect(x - 4, y - 4, 8, 8);
           g.SetColor(k % 3 == 0 ? QColor(200, 0, 0) : QColor(0, 0, 0));
           g.FillHandleRect(x - 3, y - 3, 6, 6);
           if (k % 5 == 0) g.DrawHandleFrame(x - 5.5, y - 5.5, 11, 11);
           if (k % 7 == 0) g.FillHandleDisc(x + 2, y + 2, 7, 7);
         }
       },
       true},
      {"a rectangle and a text after them, drawn after them here",
       [&](Graphics& g) {
         outline(g, 90);
         g.SetColor(QColor(250, 200, 0, 160));
         g.FillRectangle(100, 60, 80, 50);
         g.SetColor(QColor(0, 0, 0));
         g.DrawText("After", 110, 90);
       },
       false},
      {"a translucent line held back after them",
       [&](Graphics& g) {
         outline(g, 200);
         g.SetColor(QColor(0, 0, 255, 100));
         g.SetPenSize(4);
         g.DrawLine(0, 0, 240, 200);
       },
       false},
  };
  QThread* ranOn = nullptr;
  Graphics::Away_Starting = [&] { ranOn = QThread::currentThread(); };
  for (const AwayCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::int64_t none = 0, jobs = 0, ownJobs = 0;
    ranOn = nullptr;
    const QImage here = PaintAwayCase(c, 0, none);
    const QImage away = PaintAwayCase(c, kAwayFromHere, jobs);
    const QImage onItsOwn = PaintAwayCase(c, kAwayFromHere, ownJobs, true);
    EXPECT_EQ(none, 0);
    EXPECT_EQ(jobs, c.away ? 1 : 0);
    EXPECT_EQ(ownJobs, jobs);
    EXPECT_EQ(onItsOwn, away);
    if (c.away) {
      // On the program's own threads, never those Qt's fills borrow.
      EXPECT_TRUE(WorkThreads::Pool().contains(ranOn));
      EXPECT_FALSE(QThreadPool::globalInstance()->contains(ranOn));
    }
    ASSERT_EQ(here.size(), away.size());
    int differ = 0;
    for (int y = 0; y < here.height(); ++y)
      for (int x = 0; x < here.width(); ++x)
        if (here.pixel(x, y) != away.pixel(x, y) && ++differ <= 3)
          ADD_FAILURE() << "pixel " << x << ", " << y;
    EXPECT_EQ(differ, 0);
  }
  Graphics::Away_Starting = nullptr;
}

// A job given up before it begins draws nothing; one that fails tells so
// when its pixels are taken.
TEST(GraphicsAway, AJobGivenUpDrawsNothingAndAFailureIsTold) {
  const std::vector<QPointF> zigzag = AwayZigzag(6000, 0.7);
  std::atomic<bool> release{false};
  std::atomic<int> started{0};
  bool fail = false;
  // Whatever a check ends, every job ends before what its hold reads goes.
  struct Ending {
    std::atomic<bool>& release;
    ~Ending() {
      release = true;
      WorkThreads::Pool().waitForDone();
      Graphics::Away_Starting = nullptr;
    }
  } ending{release};
  Graphics::Away_Starting = [&] {
    ++started;
    while (!release.load()) QThread::msleep(1);
    if (fail) throw std::bad_alloc();
  };
  for (const bool failing : {false, true}) {
    SCOPED_TRACE(failing ? "failing" : "given up");
    fail = failing;
    release = false;
    const int before = started.load();
    Picture picture(240, 200, false);
    Graphics& g = picture.graphics();
    g.SetAwayFrom(kAwayFromHere);
    g.SetColor(QColor(0, 0, 0));
    g.FillPathPoints(zigzag.data(), zigzag.size());
    Graphics::AwayJob job = g.StartAway();
    ASSERT_TRUE(TestSupport::WaitFor([&] { return started.load() == before + 1; }));
    EXPECT_FALSE(job.Done());
    if (!failing) job.GiveUp();
    release = true;
    ASSERT_TRUE(TestSupport::WaitFor([&] { return job.Done(); }));
    if (failing) {
      EXPECT_THROW(job.Pixels(), std::bad_alloc);
    } else {
      const QImage pixels = job.Pixels();
      ASSERT_FALSE(pixels.isNull());
      // Nothing drawn on the copy: white as the picture began.
      int drawn = 0;
      for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) drawn += pixels.pixel(x, y) != 0xffffffffu;
      EXPECT_EQ(drawn, 0);
    }
  }
  Graphics::Away_Starting = nullptr;
}

// A long outline wholly in view, its points offered and left to the job, is
// stroked from them thinned where they lie: no thinned copy beside them,
// the pixels of the same calls drawn here. Points something else still
// holds, or that a call after the stroke reads, are thinned into a copy and
// left as they were.
TEST(GraphicsAway, AJobThinsTheOutlineLeftToItInPlace) {
  std::mt19937 rnd(7);
  std::uniform_real_distribution<double> u(0, 1);
  // A walk of steps about a pixel long, kept within the picture.
  std::vector<QPointF> cloud{{120, 100}};
  for (int i = 0; i < 50'000; ++i) {
    QPointF next = cloud.back() + QPointF(u(rnd) * 2 - 1, u(rnd) * 2 - 1);
    next.rx() = std::clamp(next.x(), 10.0, 230.0);
    next.ry() = std::clamp(next.y(), 10.0, 190.0);
    cloud.push_back(next);
    // Now and then a point next to the last: thinning drops it.
    if (i % 97 == 0) cloud.push_back(cloud.back() + QPointF(0.05, 0.03));
  }
  const auto copyBytes = static_cast<std::int64_t>(cloud.size() * sizeof(QPointF));
  struct Case {
    const char* name;
    bool held, strokedTwice;
  };
  for (const Case& c : {Case{"left to the job", false, false}, Case{"still held", true, false},
                        Case{"read by a stroke after it", false, true}}) {
    SCOPED_TRACE(c.name);
    const auto draw = [&](Graphics& g, const std::vector<QPointF>& points) {
      g.SetColor(QColor(20, 40, 200, 160));
      g.SetPenSize(1);
      for (int k = 0; k < (c.strokedTwice ? 2 : 1); ++k)
        g.DrawPathPoints(points.data(), points.size(), true);
    };
    Picture here(240, 200, false);
    here.SetPixelGrid(true);
    draw(here.graphics(), cloud);

    Picture picture(240, 200, false);
    picture.SetPixelGrid(true);
    Graphics& g = picture.graphics();
    g.SetAwayFrom(kAwayFromHere);
    auto offered = std::make_shared<std::vector<QPointF>>();
    offered->reserve(cloud.size() + 1);
    offered->assign(cloud.begin(), cloud.end());
    g.OfferPoints(offered);
    draw(g, *offered);
    g.OfferPoints(nullptr);
    std::shared_ptr<const std::vector<QPointF>> held = c.held ? offered : nullptr;
    offered.reset();
    ASSERT_TRUE(g.AwayHeld());
    std::int64_t rise = 0;
    {
      const TestSupport::HeapPeak peak;
      Graphics::AwayJob job = g.StartAway();
      ASSERT_TRUE(TestSupport::WaitFor([&] { return job.Done(); }));
      rise = peak.Rise();
      picture.TakePixels(job.Pixels());
    }
    EXPECT_EQ(picture.image(), here.image());
    if (held) {
      EXPECT_EQ(*held, cloud);
    }
    if (!c.held && !c.strokedTwice) {
      EXPECT_LT(rise, copyBytes / 4);
    }
  }
}

namespace {

// count points scattered at random over the rectangle: nearly every edge
// crosses much of it.
std::vector<QPointF> Scattered(std::size_t count, const QRectF& over, unsigned seed) {
  std::mt19937 rnd(seed);
  std::uniform_real_distribution<double> u(0, 1);
  std::vector<QPointF> points;
  points.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    points.emplace_back(over.left() + u(rnd) * over.width(), over.top() + u(rnd) * over.height());
  return points;
}

// A closed ring of count points about (cx, cy), its radius waving a little.
std::vector<QPointF> Ring(std::size_t count, double cx, double cy, double radius) {
  std::vector<QPointF> points;
  points.reserve(count + 1);
  for (std::size_t i = 0; i <= count; ++i) {
    const double a = 6.283185307179586 * static_cast<double>(i % count) / count;
    const double r = radius + 3 * std::sin(a * 40);
    points.emplace_back(cx + r * std::cos(a), cy + r * 0.8 * std::sin(a));
  }
  return points;
}

constexpr std::size_t kAwayFromPoints = std::size_t{1} << 18;

}  // namespace

// What an outline of thousands of points costs is what it covers in view,
// not its count: scattered points, whose edges cross the picture, are
// stroked in pieces and filled in bands of rows by our own fill, and held
// for a job where the surface holds calls away (far fewer points than the
// count that sends an outline away), the pixels those drawn here give. An
// ordinary ring of as many points is one stroke, drawn where it is met;
// so is a scattered outline mostly out of view.
TEST(GraphicsAway, AnOutlineIsWeighedByWhatItCoversInView) {
  const std::vector<QPointF> cloud = Scattered(6000, QRectF(0, 0, 240, 200), 3);
  const std::vector<QPointF> aside = Scattered(6000, QRectF(5000, 0, 240, 200), 4);
  const std::vector<QPointF> ring = Ring(6000, 120, 100, 70);
  // Past the hundred points an outline is drawn directly from, fewer than
  // 4 096 weigh too where the pen is wider than a pixel or they are filled.
  const std::vector<QPointF> few = Scattered(1500, QRectF(0, 0, 240, 200), 6);
  const std::vector<QPointF> fewer = Scattered(4000, QRectF(0, -40, 240, 280), 7);
  struct Case {
    const char* name;
    std::function<void(Graphics&)> draw;
    bool costly;
    // Whether its fill is costly too.
    bool fills = false;
  };
  const std::vector<Case> cases = {
      {"a scattered outline, smoothed",
       [&](Graphics& g) {
         g.SetColor(QColor(200, 30, 30));
         g.SetPenSize(1);
         g.DrawPathPoints(cloud.data(), cloud.size(), true);
       },
       true},
      {"scattered, filled translucent, stroked wide and dashed",
       [&](Graphics& g) {
         g.SetColor(QColor(40, 160, 90, 120));
         g.FillPathPoints(cloud.data(), cloud.size(), true);
         g.SetColor(QColor(20, 20, 180));
         g.SetPenSize(2.5);
         g.SetLineDash({6, 3});
         g.DrawPathPoints(cloud.data(), cloud.size(), true);
         g.SetLineDash({});
       },
       true, true},
      {"scattered, unsmoothed, reaching past the picture",
       [&](Graphics& g) {
         g.state().AntiAlias = false;
         g.SetColor(QColor(0, 0, 0));
         g.Translate(-100, -60);
         g.DrawPathPoints(cloud.data(), cloud.size());
       },
       true},
      {"a wavy ring of as many points, filled and stroked",
       [&](Graphics& g) {
         g.SetColor(QColor(40, 160, 90));
         g.FillPathPoints(ring.data(), ring.size(), true);
         g.SetColor(QColor(0, 0, 0));
         g.SetPenSize(3);
         g.DrawPathPoints(ring.data(), ring.size(), true);
       },
       false},
      {"a scattered outline out of view",
       [&](Graphics& g) {
         g.SetPenSize(2);
         g.DrawPathPoints(aside.data(), aside.size(), true);
       },
       false},
      {"1 500 scattered points at a pen of 3, dashed",
       [&](Graphics& g) {
         g.SetColor(QColor(20, 20, 180));
         g.SetPenSize(3);
         g.SetLineDash({4, 2});
         g.DrawPathPoints(few.data(), few.size(), true);
         g.SetLineDash({});
       },
       true},
      {"4 000 scattered points filled, stroked at a pen of 2",
       [&](Graphics& g) {
         g.SetColor(QColor(40, 160, 90));
         g.FillPathPoints(fewer.data(), fewer.size(), true);
         g.SetColor(QColor(0, 0, 0));
         g.SetPenSize(2);
         g.DrawPathPoints(fewer.data(), fewer.size(), true);
       },
       true, true},
      {"1 500 scattered points at a pen of a pixel",
       [&](Graphics& g) {
         g.SetPenSize(1);
         g.DrawPathPoints(few.data(), few.size(), true);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int64_t before = Graphics::Stroke_Pieces();
    Picture here(240, 200, false);
    here.SetPixelGrid(true);
    c.draw(here.graphics());
    const std::int64_t pieces = Graphics::Stroke_Pieces() - before;
    EXPECT_EQ(pieces > 1, c.costly);
    EXPECT_EQ(here.graphics().LongFillsDrawn(), c.fills ? 1u : 0u);

    Picture picture(240, 200, false);
    picture.SetPixelGrid(true);
    Graphics& g = picture.graphics();
    g.SetAwayFrom(kAwayFromPoints);
    c.draw(g);
    EXPECT_EQ(g.AwayHeld(), c.costly);
    if (g.AwayHeld()) {
      Graphics::AwayJob job = g.StartAway();
      ASSERT_TRUE(TestSupport::WaitFor([&] { return job.Done(); }));
      picture.TakePixels(job.Pixels());
    }
    EXPECT_EQ(Graphics::Stroke_Pieces() - before, 2 * pieces);
    EXPECT_TRUE(picture.image() == here.image());
  }
}

// An outline of 4 096 points or fewer is weighed only where it could cost:
// past 128 points, a stroke at a pen wider than a pixel or a fill, and past
// what a bound with no pass lets through. Where weighed on a surface that
// holds calls away, it is weighed once, not again to be drawn.
TEST(GraphicsAway, AnOutlineOfFewPointsIsWeighedOnlyWhereItCouldCost) {
  const std::vector<QPointF> cloud = Scattered(1500, QRectF(0, 0, 240, 200), 8);
  std::vector<QPointF> arc;
  for (int k = 0; k <= 100; ++k)
    arc.emplace_back(120 + 90 * std::cos(k * 0.0314), 100 + 90 * std::sin(k * 0.0314));
  const std::vector<QPointF> small = Ring(1500, 120, 100, 12);
  const QPointF box[] = {{10, 10}, {230, 10}, {230, 190}, {10, 190}};
  struct Case {
    const char* name;
    std::function<void(Graphics&)> draw;
    std::int64_t weighed;
  };
  const std::vector<Case> cases = {
      {"a rectangle at a pen of 30, filled",
       [&](Graphics& g) {
         g.FillPathPoints(box, 4, true);
         g.SetPenSize(30);
         g.DrawPathPoints(box, 4, true);
       },
       0},
      {"an arc of a hundred points at a pen of 6",
       [&](Graphics& g) {
         g.SetPenSize(6);
         g.DrawPathPoints(arc.data(), arc.size());
       },
       0},
      {"1 500 scattered points at a pen of a pixel",
       [&](Graphics& g) {
         g.SetPenSize(1);
         g.DrawPathPoints(cloud.data(), cloud.size(), true);
       },
       0},
      {"1 500 scattered points at a pen of 3",
       [&](Graphics& g) {
         g.SetPenSize(3);
         g.DrawPathPoints(cloud.data(), cloud.size(), true);
       },
       1},
      {"a small ring of 1 500 points at a pen of 3, filled",
       [&](Graphics& g) {
         g.FillPathPoints(small.data(), small.size(), true);
         g.SetPenSize(3);
         g.DrawPathPoints(small.data(), small.size(), true);
       },
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool away : {false, true}) {
      Picture picture(240, 200, false);
      Graphics& g = picture.graphics();
      if (away) g.SetAwayFrom(kAwayFromPoints);
      const std::int64_t before = Graphics::Outlines_Weighed();
      c.draw(g);
      EXPECT_EQ(Graphics::Outlines_Weighed() - before, c.weighed) << away;
      if (g.AwayHeld()) {
        Graphics::AwayJob job = g.StartAway();
        ASSERT_TRUE(TestSupport::WaitFor([&] { return job.Done(); }));
      }
    }
  }
}

// A costly stroke drawn by a job given up ends after the piece it draws:
// a rebuild given up does not hold a thread for the rest of the outline.
TEST(GraphicsAway, ACostlyStrokeGivenUpEndsAfterThePieceDrawn) {
  const std::vector<QPointF> cloud = Scattered(6000, QRectF(0, 0, 240, 200), 5);
  std::atomic<bool> ready{false};
  std::atomic<int> drawn{0};
  Graphics::AwayJob job;
  struct Ending {
    std::atomic<bool>& ready;
    ~Ending() {
      ready = true;
      WorkThreads::Pool().waitForDone();
      Graphics::Away_Starting = nullptr;
      Graphics::Stroke_Piece_Drawn = nullptr;
    }
  } ending{ready};
  Graphics::Away_Starting = [&] {
    while (!ready.load()) QThread::msleep(1);
  };
  Graphics::Stroke_Piece_Drawn = [&] {
    if (++drawn == 3) job.GiveUp();
  };
  Picture picture(240, 200, false);
  Graphics& g = picture.graphics();
  g.SetAwayFrom(kAwayFromPoints);
  g.SetColor(QColor(0, 0, 0));
  g.SetPenSize(2);
  g.DrawPathPoints(cloud.data(), cloud.size(), true);
  ASSERT_TRUE(g.AwayHeld());
  job = g.StartAway();
  ready = true;
  ASSERT_TRUE(TestSupport::WaitFor([&] { return job.Done(); }));
  EXPECT_EQ(drawn.load(), 3);
  // Drawn whole, it takes many more.
  Graphics::Stroke_Piece_Drawn = nullptr;
  const std::int64_t before = Graphics::Stroke_Pieces();
  Picture here(240, 200, false);
  here.graphics().SetPenSize(2);
  here.graphics().DrawPathPoints(cloud.data(), cloud.size(), true);
  EXPECT_GT(Graphics::Stroke_Pieces() - before, 10);
}
