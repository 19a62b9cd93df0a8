// Translucent strokes and fills on a picture are held back and drawn in
// batches: the picture must come out pixel for pixel as drawn one by one,
// whatever comes between them.
#include <gtest/gtest.h>

#include <QtGui/QPainter>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Graphics.h"
#include "platform/Picture.h"

namespace {

struct HeldStrokesCase {
  const char* name;
  std::function<void(Graphics&)> draw;
  // Strokes expected to go through a batch.
  std::int64_t held;
};

QImage PaintHeldStrokesCase(const HeldStrokesCase& c, bool hold, std::int64_t& batched) {
  const bool before = Graphics::Batch_Translucent;
  Graphics::Batch_Translucent = hold;
  Picture picture(240, 200, false);
  picture.SetPixelGrid(true);
  const std::int64_t start = Graphics::Strokes_Batched();
  c.draw(picture.graphics());
  QImage image = picture.image().copy();
  batched = Graphics::Strokes_Batched() - start;
  Graphics::Batch_Translucent = before;
  return image;
}

// Long steep lines: the raster engine's span lists of a hundred spans and
// more, which it would hand to other threads.
void HeldStrokesSteepLines(Graphics& g, int count, int alpha) {
  g.SetColor(QColor(30, 60, 200, alpha));
  for (int i = 0; i < count; ++i) {
    const double x = 7.3 + (i * 37) % 220, y = 3.1 + (i * 13) % 40;
    g.DrawLine(x, y, x + (i % 7) * 3.3 - 10, y + 150);
  }
}

}  // namespace

TEST(GraphicsHeldStrokes, ABatchGivesThePixelsOfStrokesDrawnOneByOne) {
  const std::vector<HeldStrokesCase> cases = {
      {"overlapping steep lines", [](Graphics& g) { HeldStrokesSteepLines(g, 40, 128); }, 40},
      {"outlines of every shape, smoothed and not, wide and dashed",
       [](Graphics& g) {
         g.SetColor(QColor(200, 20, 20, 90));
         const std::vector<QPointF> open{{10, 10}, {200, 30}, {120, 190}, {30, 140}};
         const std::vector<QPointF> back{{20, 20}, {180, 60}, {60, 170}, {20, 20}};
         const QPointF segment[2] = {{5.5, 190.2}, {230.7, 12.9}};
         for (bool smooth : {true, false}) {
           g.state().AntiAlias = smooth;
           for (double width : {1.0, 2.5, 7.0}) {
             g.SetPenSize(width);
             g.DrawPathPoints(segment, 2);
             g.DrawPathPoints(open.data(), open.size());
             g.DrawPathPoints(open.data(), open.size(), true);
             g.DrawPathPoints(back.data(), back.size());
             g.SetLineDash({3, 2});
             g.DrawPathPoints(open.data(), open.size());
             g.SetLineDash({});
           }
         }
       },
       30},
      {"opaque strokes, fills, texts and pictures between them",
       [](Graphics& g) {
         HeldStrokesSteepLines(g, 10, 100);
         g.SetColor(QColor(0, 150, 0));
         g.DrawLine(0, 100, 240, 110);
         HeldStrokesSteepLines(g, 10, 100);
         g.SetColor(QColor(250, 200, 0, 120));
         g.FillRectangle(40, 40, 120, 60);
         HeldStrokesSteepLines(g, 10, 100);
         g.SetColor(QColor(0, 0, 0, 160));
         g.DrawText("Held", 60, 80);
         HeldStrokesSteepLines(g, 10, 100);
         QImage tile(30, 30, QImage::Format_RGB32);
         tile.fill(QColor(90, 0, 90));
         g.DrawPicture(tile, 100, 60);
         HeldStrokesSteepLines(g, 10, 100);
         g.ClearRectangle(0, 0, 30, 30);
         HeldStrokesSteepLines(g, 10, 100);
       },
       // The opaque line joins the batch before it.
       62},
      {"fills and outlines of rectangles, ovals and polygons, smoothed and not",
       [](Graphics& g) {
         const std::vector<QPointF> star{{120, 5}, {150, 190}, {10, 70}, {230, 70}, {90, 190}};
         std::vector<QPointF> ring;
         for (int i = 0; i < 5000; ++i) {
           const double a = i * 6.283185307179586 / 5000;
           ring.emplace_back(120 + 100 * std::cos(a) + 2 * std::sin(i * 0.9),
                             100 + 90 * std::sin(a));
         }
         for (bool smooth : {true, false}) {
           g.state().AntiAlias = smooth;
           for (double width : {1.0, 2.5}) {
             g.SetPenSize(width);
             g.SetColor(QColor(250, 200, 0, 120));
             g.FillRectangle(40.3, 40.6, 120, 60.5);
             g.FillRectangle(200, 190, -150, -30);
             g.SetColor(QColor(0, 120, 200, 90));
             g.FillOval(20.5, 30, 150, 110.2);
             g.DrawOval(30, 35.5, 140, 100);
             g.SetColor(QColor(200, 0, 100, 70));
             g.FillPolygon(star);
             g.FillPathPoints(star.data(), star.size(), true);
             g.FillPathPoints(star.data(), star.size(), false);
             g.DrawRectangle(12.2, 18, 200.4, 160);
             g.SetColor(QColor(20, 160, 20, 60));
             g.FillPathPoints(ring.data(), ring.size());
           }
         }
       },
       36},
      {"moved, turned and clipped between them",
       [](Graphics& g) {
         HeldStrokesSteepLines(g, 8, 140);
         g.SaveState();
         g.Translate(13, -7);
         HeldStrokesSteepLines(g, 8, 140);
         g.Rotate(0.3, 120, 100);
         HeldStrokesSteepLines(g, 8, 140);
         g.RestoreState();
         HeldStrokesSteepLines(g, 8, 140);
         g.SaveState();
         g.ClipToRect(30, 30, 100, 100);
         HeldStrokesSteepLines(g, 8, 140);  // drawn at once: a clip
         g.RestoreState();
         HeldStrokesSteepLines(g, 8, 140);
       },
       40},
      {"the painter taken between them",
       [](Graphics& g) {
         HeldStrokesSteepLines(g, 20, 128);
         g.painter()->fillRect(QRectF(50, 50, 80, 80), QColor(255, 0, 0, 100));
         HeldStrokesSteepLines(g, 20, 128);
       },
       40},
      {"handles written into the pixels over them, as a selection's",
       [](Graphics& g) {
         HeldStrokesSteepLines(g, 20, 128);
         g.SetColor(QColor(0, 0, 0));
         for (int i = 0; i < 12; ++i) g.FillHandleRect(10 + i * 18, 60, 7, 7);
         HeldStrokesSteepLines(g, 20, 128);
         g.SetColor(QColor(0, 0, 255));
         for (int i = 0; i < 12; ++i) g.FillHandleDisc(10 + i * 18, 120, 7, 7);
         HeldStrokesSteepLines(g, 20, 128);
         g.SetColor(QColor(255, 255, 255));
         g.DrawHandleFrame(40, 20, 30, 30);
       },
       60},
      {"more strokes than a batch holds", [](Graphics& g) { HeldStrokesSteepLines(g, 9000, 12); },
       9000},
      {"opaque lines alone are drawn at once",
       [](Graphics& g) { HeldStrokesSteepLines(g, 40, 255); }, 0},
  };
  for (const HeldStrokesCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::int64_t heldOn = 0, heldOff = 0;
    const QImage held = PaintHeldStrokesCase(c, true, heldOn);
    const QImage direct = PaintHeldStrokesCase(c, false, heldOff);
    EXPECT_EQ(heldOn, c.held);
    EXPECT_EQ(heldOff, 0);
    EXPECT_TRUE(held == direct);
    // Something was drawn.
    QImage blank(held.size(), held.format());
    blank.fill(Qt::white);
    EXPECT_FALSE(held == blank);
  }
}

TEST(GraphicsHeldStrokes, OnlyAPictureHoldsStrokes) {
  // A surface over a painter of the caller's, whose image may be read while
  // the surface lives, draws every stroke at once.
  QImage image(100, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  Graphics g(&painter, 100, 100);
  const std::int64_t start = Graphics::Strokes_Batched();
  g.SetColor(QColor(0, 0, 0, 128));
  g.DrawLine(50, 0, 50, 100);
  EXPECT_EQ(Graphics::Strokes_Batched(), start);
  EXPECT_NE(image.pixel(50, 50), QColor(Qt::white).rgb());
}

// A selection's layer: translucent shapes, each followed by its handles
// (squares written into the pixels, discs blended into them), on a
// transparent picture and an opaque one. The handles are held in the
// shapes' batch, in order, rather than each ending a batch of its shape:
// the pixels are those drawn one by one, in a few batches. Ovals and
// rectangles (whose outlines are polygons: their corners are worked out by
// turns) alike.
TEST(GraphicsHeldStrokes, HandlesBehindHeldShapesShareTheirBatch) {
  constexpr int kShapes = 300;
  for (const bool rects : {false, true}) {
    for (const bool alpha : {true, false}) {
      SCOPED_TRACE(rects ? "rectangles" : "ovals");
      SCOPED_TRACE(alpha ? "transparent layer" : "opaque picture");
      std::int64_t batches = 0;
      const auto paint = [&](bool hold) {
        const bool before = Graphics::Batch_Translucent;
        Graphics::Batch_Translucent = hold;
        Picture picture(240, 200, alpha);
        picture.SetPixelGrid(true);
        Graphics& g = picture.graphics();
        const std::int64_t start = Graphics::Batches_Drawn();
        for (int i = 0; i < kShapes; ++i) {
          const double x = 5.3 + (i * 37) % 150, y = 4.7 + (i * 13) % 110;
          // A rectangle's corners as a box works them out, by turns about
          // its centre.
          const double t = std::atan(30.0 / 40.0);
          QPointF corners[4];
          for (int k = 0; k < 4; ++k) {
            const double phi[4] = {3.141592653589793 + t, -t, t, 3.141592653589793 - t};
            corners[k] = {x + 40 + 50 * std::cos(phi[k]), y + 30 + 50 * std::sin(phi[k])};
          }
          g.SetColor(QColor(200, 30, 30, 128));
          rects ? g.FillPathPoints(corners, 4, true) : g.FillOval(x, y, 80, 60);
          g.SetColor(QColor(0, 0, 0, 128));
          rects ? g.DrawPathPoints(corners, 4, true) : g.DrawOval(x, y, 80, 60);
          g.SetColor(QColor(0, 0, 0));
          for (const auto& [hx, hy] : {std::pair{x, y}, {x + 80, y}, {x + 80, y + 60}, {x, y + 60}})
            g.FillHandleRect(hx - 2, hy - 2, 5, 5);
          g.SetColor(QColor(0, 0, 255));
          g.FillHandleDisc(x + 37.4, y - 3, 7, 7);
        }
        QImage image = picture.image().copy();
        batches = Graphics::Batches_Drawn() - start;
        Graphics::Batch_Translucent = before;
        return image;
      };
      const QImage direct = paint(false);
      EXPECT_EQ(batches, 0);
      const QImage held = paint(true);
      EXPECT_TRUE(held == direct);
      // 300 shapes of two calls and five handles each: 2 100 entries, three
      // batches of 1 024 at most.
      EXPECT_LE(batches, 3);
      EXPECT_GE(batches, 1);
    }
  }
}

// Translucent fills among opaque outlines, as a drawing's filled shapes are
// drawn: where a fill is large enough for the engine to split among
// threads, the outlines behind it join its batch (a batch for many shapes,
// not one a fill); where the fills are small, the engine draws them itself
// and nothing is batched. The pixels are those drawn one by one either way.
TEST(GraphicsHeldStrokes, OutlinesBehindALargeFillJoinItsBatchAndSmallFillsStartNone) {
  constexpr int kShapes = 2000;
  struct Case {
    const char* name;
    double w, h;
    std::int64_t leastBatches, mostBatches;
  };
  // 2 000 fills and two outlines each: 6 000 calls, batches of 1 024 at
  // most.
  const Case cases[] = {{"large fills", 80, 60, 6, 6}, {"small fills", 12, 9, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::int64_t batches = 0, strokes = 0;
    const auto paint = [&](bool hold) {
      const bool before = Graphics::Batch_Translucent;
      Graphics::Batch_Translucent = hold;
      Picture picture(240, 200, false);
      picture.SetPixelGrid(true);
      Graphics& g = picture.graphics();
      const std::int64_t start = Graphics::Batches_Drawn(), batched = Graphics::Strokes_Batched();
      for (int i = 0; i < kShapes; ++i) {
        const double x = 3.3 + (i * 37) % 150, y = 2.6 + (i * 13) % 130;
        g.SetColor(QColor(0, 120, 200, 90));
        g.FillOval(x, y, c.w, c.h);
        g.SetColor(QColor(i % 200, 40, 40));
        g.SetPenSize(i % 3 == 0 ? 2 : 1);
        g.DrawOval(x, y, c.w, c.h);
        const QPointF tri[3] = {{x, y}, {x + c.w, y}, {x + c.w / 2, y + c.h}};
        g.DrawPathPoints(tri, 3, true);
      }
      QImage image = picture.image().copy();
      batches = Graphics::Batches_Drawn() - start;
      strokes = Graphics::Strokes_Batched() - batched;
      Graphics::Batch_Translucent = before;
      return image;
    };
    const QImage direct = paint(false);
    EXPECT_EQ(batches, 0);
    const QImage held = paint(true);
    EXPECT_TRUE(held == direct);
    EXPECT_GE(batches, c.leastBatches);
    EXPECT_LE(batches, c.mostBatches);
    // Every call went through a batch but the outlines that follow a full
    // batch before the next fill (two at most a batch).
    if (c.leastBatches > 0) {
      EXPECT_GE(strokes, kShapes * 3 - 2 * batches);
    } else {
      EXPECT_EQ(strokes, 0);
    }
  }
}
