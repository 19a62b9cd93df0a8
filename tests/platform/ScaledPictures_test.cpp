// Pictures drawn stretched from a copy scaled once for their place: the
// pixels are those Qt draws each time, a copy is made once for each size
// and fraction of a pixel however often it is drawn, and the copies kept
// stay within their bound.
#include "platform/ScaledPictures.h"

#include <gtest/gtest.h>

#include <QtGui/QPainter>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/Graphics.h"
#include "platform/Picture.h"

namespace {

// A stand-in's look: grey, framed and crossed in red, 32 pixels square.
QImage ScaledStandIn() {
  QImage image(32, 32, QImage::Format_RGB32);
  image.fill(QColor(220, 220, 220));
  QPainter p(&image);
  p.setPen(QColor(160, 0, 0));
  p.drawRect(0, 0, 31, 31);
  p.drawLine(0, 0, 31, 31);
  p.drawLine(0, 31, 31, 0);
  return image;
}

// A bitmap with translucent pixels, in a format Qt converts to draw.
QImage ScaledTranslucent() {
  QImage image(48, 30, QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      image.setPixelColor(x, y, QColor(x * 5, 200 - y * 6, (x * y) % 255, 40 + (x + y) * 2));
  return image;
}

QImage ScaledPalette() {
  QImage image = ScaledStandIn().convertToFormat(QImage::Format_Indexed8);
  return image;
}

struct ScaledCase {
  const char* name;
  QImage image;
  bool alpha;  // drawn on a picture with alpha
  std::function<void(Graphics&)> before;
  QRectF target;
  bool keeps = true;  // drawn from a copy
};

QImage DrawScaledCase(const ScaledCase& c, bool kept, int times) {
  Picture picture(420, 320, c.alpha);
  Graphics& g = picture.graphics();
  g.SetColor(QColor(40, 90, 30));
  g.FillRectangle(50, 40, 200, 120);
  c.before(g);
  for (int k = 0; k < times; ++k) {
    const QRectF t = c.target.translated(k * 7, k * 3);
    if (kept)
      g.DrawKeptPicture(c.image, t.x(), t.y(), t.width(), t.height(), 0, 0, c.image.width(),
                        c.image.height());
    else
      g.DrawPicture(c.image, t.x(), t.y(), t.width(), t.height(), 0, 0, c.image.width(),
                    c.image.height());
  }
  return picture.image().copy();
}

// The pixels that differ, and by how much at most in a channel.
struct ScaledDifference {
  int pixels = 0;
  int most = 0;
};
ScaledDifference ScaledDiffering(const QImage& a, const QImage& b) {
  ScaledDifference d;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb u = a.pixel(x, y), v = b.pixel(x, y);
      if (u == v) continue;
      ++d.pixels;
      for (const int shift : {0, 8, 16, 24})
        d.most = std::max(d.most, std::abs(static_cast<int>((u >> shift) & 0xff) -
                                           static_cast<int>((v >> shift) & 0xff)));
    }
  return d;
}

class ScaledPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override { ScaledPictures::Clear(); }
  void TearDown() override {
    ScaledPictures::Bytes_Kept_At_Most = ScaledPictures::kMaxBytes;
    ScaledPictures::Clear();
  }
};

}  // namespace

TEST_F(ScaledPicturesTest, TheCopyGivesThePixelsQtDrawsEachTime) {
  const auto smooth = [](bool on) { return [on](Graphics& g) { g.state().AntiAlias = on; }; };
  const std::vector<ScaledCase> cases = {
      {"a stand-in stretched at fractions of a pixel", ScaledStandIn(), false, smooth(true),
       QRectF(10.3, 20.7, 295.2, 242.1)},
      {"the same, not smoothed", ScaledStandIn(), false, smooth(false),
       QRectF(10.3, 20.7, 295.2, 242.1)},
      {"smoothed edges after a smoothed stroke", ScaledStandIn(), false,
       [](Graphics& g) {
         g.state().AntiAlias = true;
         g.SetColor(Qt::blue);
         g.DrawLine(0, 0, 400, 300);
       },
       QRectF(33.77, 12.5, 120.4, 99.9)},
      {"shrunk", ScaledStandIn(), false, smooth(true), QRectF(5.5, 5.25, 13.3, 9.9)},
      {"translucent, over a picture with alpha", ScaledTranslucent(), true, smooth(true),
       QRectF(40.6, 30.2, 250.5, 180.3)},
      {"a palette's bitmap, at whole pixels", ScaledPalette(), false, smooth(true),
       QRectF(20, 30, 32, 32)},
      {"turned (drawn by Qt)", ScaledStandIn(), false,
       [](Graphics& g) {
         g.state().AntiAlias = true;
         g.Translate(200, 150);
         g.Rotate(0.4, 0, 0);
         g.Translate(-200, -150);
       },
       QRectF(100.2, 80.9, 180.5, 120.25), false},
      {"moved by the surface at fractions and clipped", ScaledStandIn(), false,
       [](Graphics& g) {
         g.state().AntiAlias = true;
         g.Translate(3.4, -2.6);
         g.ClipToRect(60, 50, 200, 150);
       },
       QRectF(10.3, 20.7, 295.2, 242.1)},
  };
  for (const ScaledCase& c : cases) {
    SCOPED_TRACE(c.name);
    QImage direct;
    {
      const ScaledPictures::Unkept unkept;
      direct = DrawScaledCase(c, false, 3);
    }
    // Drawn three times: made, then taken as it was kept.
    const std::int64_t made = ScaledPictures::Made();
    const QImage kept = DrawScaledCase(c, true, 3);
    // Where the sampling from the copy's place rounds the other way, a step
    // of one in a channel, in few pixels.
    const ScaledDifference d = ScaledDiffering(direct, kept);
    EXPECT_LE(d.most, 1);
    EXPECT_LE(d.pixels, direct.width() * direct.height() / 100);
    EXPECT_GE(ScaledPictures::Made() - made, c.keeps ? 1 : 0);
    EXPECT_LE(ScaledPictures::Made() - made, c.keeps ? 3 : 0);
  }
}

// One bitmap drawn many times at one size: one copy for each fraction of a
// pixel its places have, one more at another zoom, none for a bitmap
// already drawn pixel for pixel.
TEST_F(ScaledPicturesTest, ABitmapIsScaledOnceForEachSizeAndFraction) {
  const QImage stand = ScaledStandIn();
  Picture picture(600, 400, false);
  Graphics& g = picture.graphics();
  const auto drawMany = [&](double w, double h, const std::function<double(int)>& x,
                            double y = 10.5) {
    const std::int64_t before = ScaledPictures::Made();
    for (int i = 0; i < 200; ++i) g.DrawKeptPicture(stand, x(i), y, w, h, 0, 0, 32, 32);
    return ScaledPictures::Made() - before;
  };
  EXPECT_EQ(drawMany(59.5, 84.2, [](int) { return 20.25; }), 1);
  // At whole pixels apart: the same fractions.
  EXPECT_EQ(drawMany(59.5, 84.2, [](int i) { return 20.25 + (i % 9) * 31; }), 0);
  EXPECT_EQ(drawMany(59.5, 84.2, [](int i) { return 20.25 + (i % 3) * 0.25; }), 2);
  // Another zoom.
  EXPECT_EQ(drawMany(119, 168.4, [](int i) { return 20.25 + (i % 4) * 40; }), 1);
  // Pixel for pixel, Qt copies it as it is.
  EXPECT_EQ(drawMany(
                32, 32, [](int i) { return 5.0 + i; }, 10),
            0);
  // A surface that is not a raster (a recording, a PDF page) never keeps one.
  Graphics recording(nullptr, 600, 400);
  const std::int64_t before = ScaledPictures::Made();
  recording.DrawKeptPicture(stand, 3.5, 3.5, 80, 80, 0, 0, 32, 32);
  EXPECT_EQ(ScaledPictures::Made(), before);
}

TEST_F(ScaledPicturesTest, TheCopiesKeptStayWithinTheirBoundTheLeastRecentGoing) {
  ScaledPictures::Bytes_Kept_At_Most = std::int64_t{4} << 20;
  const QImage stand = ScaledStandIn();
  Picture picture(800, 600, false);
  Graphics& g = picture.graphics();
  // Each about 0.9 MB: twelve sizes, more than the bound keeps.
  const auto draw = [&](int k) { g.DrawKeptPicture(stand, 10, 10, 500 + k, 450, 0, 0, 32, 32); };
  for (int k = 0; k < 12; ++k) draw(k);
  EXPECT_LE(ScaledPictures::BytesKept(), ScaledPictures::Bytes_Kept_At_Most);
  EXPECT_GT(ScaledPictures::BytesKept(), 0);
  const std::int64_t made = ScaledPictures::Made();
  draw(11);
  EXPECT_EQ(ScaledPictures::Made(), made);
  draw(0);
  EXPECT_EQ(ScaledPictures::Made(), made + 1);
  // Past kMaxPixels a picture is drawn by Qt, clipped, and nothing kept.
  draw(10);
  const std::int64_t kept = ScaledPictures::BytesKept();
  g.DrawKeptPicture(stand, -3000, -3000, 6000, 6000, 0, 0, 32, 32);
  EXPECT_EQ(ScaledPictures::Made(), made + 1);
  EXPECT_EQ(ScaledPictures::BytesKept(), kept);
}

// Many records of one opaque picture at one place (a missing picture's
// stand-in each): the middle of each but the last is written over whole by
// the next one's, so it is not drawn at all, while whatever comes between
// them (a stroke, a fill, a picture elsewhere or partly over it, a clip)
// has the middle before it drawn first. The pixels are those of every
// picture drawn, on a picture with alpha and without.
TEST_F(ScaledPicturesTest, APictureWrittenOverWholeByTheNextIsNotDrawn) {
  const QImage stand = ScaledStandIn();
  struct Case {
    const char* name;
    std::function<void(Graphics&, int)> between;  // after the k-th picture
    std::int64_t covered;                          // of 40 pictures
  };
  const Case cases[] = {
      {"nothing between them", [](Graphics&, int) {}, 39},
      {"a stroke after every tenth",
       [](Graphics& g, int k) {
         if (k % 10 != 9) return;
         g.SetColor(QColor(0, 0, 200));
         g.DrawLine(0, 0, 400, 300);
       },
       36},
      {"a translucent fill after every tenth",
       [](Graphics& g, int k) {
         if (k % 10 != 9) return;
         g.SetColor(QColor(200, 0, 0, 100));
         g.FillRectangle(30, 30, 300, 200);
       },
       36},
      {"the same picture a pixel aside after every tenth",
       [&](Graphics& g, int k) {
         if (k % 10 != 9) return;
         g.DrawKeptPicture(stand, 21.4, 17.3, 300.5, 220.25, 0, 0, 32, 32);
       },
       36},
      {"a clip set and given back after every fifth",
       [](Graphics& g, int k) {
         if (k % 5 != 4) return;
         g.SaveState();
         g.ClipToRect(60, 60, 100, 100);
         g.RestoreState();
       },
       39},
  };
  for (const bool alpha : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(alpha ? "alpha" : "opaque");
      std::int64_t covered = 0;
      const auto paint = [&](bool skip) {
        const bool before = Graphics::Skip_Covered_Pictures;
        Graphics::Skip_Covered_Pictures = skip;
        Picture picture(420, 320, alpha);
        Graphics& g = picture.graphics();
        g.SetColor(QColor(40, 90, 30));
        g.FillRectangle(50, 40, 200, 120);
        const std::int64_t start = Graphics::Pictures_Covered();
        for (int k = 0; k < 40; ++k) {
          g.DrawKeptPicture(stand, 20.4, 16.3, 300.5, 220.25, 0, 0, 32, 32);
          c.between(g, k);
        }
        QImage image = picture.image().copy();
        covered = Graphics::Pictures_Covered() - start;
        Graphics::Skip_Covered_Pictures = before;
        return image;
      };
      const QImage all = paint(false);
      EXPECT_EQ(covered, 0);
      const QImage skipped = paint(true);
      EXPECT_EQ(covered, c.covered);
      EXPECT_TRUE(skipped == all);
    }
  }
}

// An opaque bitmap's copy is its middle and the smoothed edges about it;
// the edges are blended into the picture's pixels without the painter
// (which would hand each edge's hundreds of rows to other threads), with
// the painter's own pixels: a painter clipped to the whole picture, which
// blends them itself, gives the same.
TEST_F(ScaledPicturesTest, TheEdgesBlendedHereAreThePaintersPixels) {
  const QImage stand = ScaledStandIn();
  const QRectF targets[] = {{20.4, 16.3, 300.5, 220.25}, {-10.7, 5.5, 200.2, 330.9},
                            {100.25, 80.75, 33.3, 17.1}};
  for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
    for (const QRectF& t : targets) {
      const auto paint = [&](bool clipped) {
        QImage image(320, 240, format);
        image.fill(QColor(30, 120, 60, 140));
        QPainter p(&image);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::Antialiasing);
        if (clipped) p.setClipRect(image.rect());
        EXPECT_TRUE(ScaledPictures::Draw(p, stand, t, QRectF(0, 0, 32, 32)));
        p.end();
        return image;
      };
      const QImage painter = paint(true);
      const QImage here = paint(false);
      EXPECT_TRUE(here == painter) << t.x() << " " << t.y() << " " << format;
    }
  }
}
