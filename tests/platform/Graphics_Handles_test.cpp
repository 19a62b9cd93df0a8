// Selection handles lie on whole device pixels, written straight into a
// picture's pixels where they can be: the painter's way on any other device
// (a clip, a picture sharing its pixels, a device ratio) gives the same
// pixels, and what is recorded is what it was before.
#include <gtest/gtest.h>

#include <QtGui/QPainter>
#include <cstdlib>

#include "platform/Graphics.h"

namespace {

// A few handle squares, discs and frames at fractional places, some past
// the edges, some over each other, in opaque colours.
void DrawHandles(Graphics& g) {
  g.SetColor(Qt::white);
  g.FillHandleRect(10.3, 12.7, 7, 7);
  g.SetColor(Qt::black);
  g.FillHandleRect(11.3, 13.7, 5, 5);
  g.SetColor(QColor(255, 0, 0));
  g.FillHandleRect(14.5, 15.5, 7, 7);
  g.FillHandleRect(-3.2, 40.6, 7, 7);
  g.FillHandleRect(57.6, 57.6, 7, 7);
  g.SetColor(Qt::white);
  g.FillHandleDisc(30.4, 9.6, 9, 9);
  g.SetColor(Qt::black);
  g.FillHandleDisc(31.4, 10.6, 7, 7);
  g.SetColor(QColor(0, 128, 0));
  g.FillHandleDisc(58.2, -2.5, 9, 9);
  g.DrawHandleFrame(20.2, 35.8, 9, 9);
  g.FillHandleRect(23.2, 38.8, 3, 3);
}

// The image drawn by DrawHandles on a picture of 64 × 64 logical pixels at
// ratio k over white, moved by (dx, dy); clipped or sharing its pixels with
// a copy while drawn when asked (the painter's way).
QImage Drawn(double k, double dx, double dy, bool clipped, bool shared) {
  QImage image(static_cast<int>(64 * k), static_cast<int>(64 * k),
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  image.setDevicePixelRatio(k);
  {
    QPainter painter(&image);
    const QImage copy = shared ? image : QImage();
    Graphics g(&painter, 64, 64);
    g.SetPixelGrid(true);
    if (clipped) g.ClipToRect(-10, -10, 100, 100);
    g.Translate(dx, dy);
    DrawHandles(g);
  }
  return image.convertToFormat(QImage::Format_RGB32);
}

int Differing(const QImage& a, const QImage& b, int levels) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      if (std::abs(qRed(p) - qRed(q)) > levels || std::abs(qGreen(p) - qGreen(q)) > levels ||
          std::abs(qBlue(p) - qBlue(q)) > levels)
        ++n;
    }
  return n;
}

}  // namespace

TEST(GraphicsHandles, ThePicturesPixelsAreThePaintersOnEveryDevice) {
  struct Case {
    double ratio, dx, dy;
  };
  for (const Case c : {Case{1, 0, 0}, Case{1, 0.4, -0.3}, Case{2, 0.25, 0.5}}) {
    const QImage direct = Drawn(c.ratio, c.dx, c.dy, false, false);
    const QImage clipped = Drawn(c.ratio, c.dx, c.dy, true, false);
    const QImage shared = Drawn(c.ratio, c.dx, c.dy, false, true);
    ASSERT_EQ(direct.size(), clipped.size());
    // The squares to the level, the smoothed discs within the painter's
    // rounding of a blend.
    EXPECT_EQ(Differing(direct, clipped, 1), 0) << c.ratio << " " << c.dx;
    EXPECT_EQ(Differing(direct, shared, 1), 0) << c.ratio << " " << c.dx;
    QImage white(direct.size(), direct.format());
    white.fill(Qt::white);
    EXPECT_GT(Differing(direct, white, 0), 100) << "something was drawn";
  }
}

TEST(GraphicsHandles, SquaresAreCrispAndCoverTheirRoundedBox) {
  const QImage drawn = Drawn(1, 0, 0, false, false);
  // The black square of 5 at (11.3, 13.7) covers x 11..15, y 14..18 whole,
  // inside its white rim (10..16, 13..19).
  for (int y = 12; y <= 20; ++y)
    for (int x = 9; x <= 17; ++x) {
      const QRgb p = drawn.pixel(x, y);
      const bool inner = x >= 11 && x <= 15 && y >= 14 && y <= 18;
      const bool red = x >= 15 && y >= 16;  // the red square drawn after, from (15, 16)
      const bool rim = x >= 10 && x <= 16 && y >= 13 && y <= 19;
      const QRgb want = red ? qRgb(255, 0, 0) : inner ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
      EXPECT_EQ(p, want) << x << "," << y << (rim ? " rim" : "");
    }
  // The frame: its edge pixels green, the pixel inside it white.
  EXPECT_EQ(drawn.pixel(20, 36), qRgb(0, 128, 0));
  EXPECT_EQ(drawn.pixel(28, 44), qRgb(0, 128, 0));
  EXPECT_EQ(drawn.pixel(21, 37), qRgb(255, 255, 255));
}

TEST(GraphicsHandles, RecordedAsTheFillsAndStrokeTheyStandFor) {
  RecordingGraphics g;
  DrawHandles(g);
  ASSERT_EQ(g.ops.size(), 10u);
  EXPECT_EQ(g.ops[0].kind, "FillRectangle");
  EXPECT_EQ(g.ops[0].values, (std::vector<double>{10.3, 12.7, 7, 7}));
  EXPECT_EQ(g.ops[5].kind, "FillOval");
  EXPECT_EQ(g.ops[5].values, (std::vector<double>{30.4, 9.6, 9, 9}));
  EXPECT_EQ(g.ops[8].kind, "DrawRectangle");
  EXPECT_EQ(g.ops[8].values, (std::vector<double>{20.2, 35.8, 9, 9}));
  EXPECT_EQ(g.ops[8].state.DrawingColor, QColor(0, 128, 0));
}

// Printed and PDF pages (no pixel grid) keep the exact smoothed fills.
TEST(GraphicsHandles, OffTheScreenTheyAreThePlainFillsAndStroke) {
  const auto drawn = [](bool handles) {
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      Graphics g(&painter, 64, 64);
      g.SetColor(Qt::black);
      if (handles) {
        g.FillHandleRect(10.3, 12.7, 7, 7);
        g.FillHandleDisc(30.4, 9.6, 9, 9);
        g.DrawHandleFrame(20.2, 35.8, 9, 9);
      } else {
        g.FillRectangle(10.3, 12.7, 7, 7);
        g.FillOval(30.4, 9.6, 9, 9);
        g.DrawRectangle(20.2, 35.8, 9, 9);
      }
    }
    return image;
  };
  EXPECT_EQ(drawn(true), drawn(false));
}
