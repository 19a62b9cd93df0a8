// A text far larger than the view paints what the view shows: of a text of
// thousands of lines, level or turned, and of one line of tens of thousands
// of characters, the characters handed to the surface are about those in
// view, and the pixels in view are those of the whole text painted at once;
// seen so small that its glyphs leave no mark, none is handed over.
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include "TextTestSupport.h"
#include "objects/Objet_String.h"
#include "platform/Graphics.h"

namespace {

class TextInView : public TextTest::RealFontTextFixture {
 protected:
  // The text painted twice at zoom 1 on a surface of w × h at the offsets
  // (the second painting draws from the kept layout, as every repaint does),
  // with how many characters the second one handed to the surface.
  static QImage Paint(const Objet_String& t, int w, int h, std::int64_t dx, std::int64_t dy,
                      std::int64_t* characters = nullptr, double zoom = 1) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int pass = 0; pass < 2; ++pass) {
      img.fill(Qt::white);
      QPainter painter(&img);
      RecordingGraphics g(&painter, w, h);
      t.Dessine(&g, dx, dy, zoom, true);
      painter.end();
      if (characters) {
        *characters = 0;
        for (const Graphics::Op& op : g.ops)
          if (op.kind == "DrawText") *characters += op.text.size();
      }
    }
    return img;
  }
};

// Words of nine letters, one a line in a narrow box.
QString Words(int count) {
  QString s;
  for (int k = 0; k < count; ++k) s += QString("word%1 ").arg(k % 100000, 5, 10, QChar('0'));
  return s;
}

}  // namespace

TEST_F(TextInView, ATextOfManyLinesPaintsTheLinesInView) {
  const struct {
    const char* name;
    QString text;
    double angle;
  } cases[] = {
      {"level lines", Words(3000), 0},
      {"turned lines", Words(3000), 30},
      {"one long level line", QString(20000, 'x'), 0},
      {"one long turned line", QString(20000, 'x'), 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Ref<Objet_String> t =
        TextTest::MakeRealText({.text = c.text, .width = 60, .size = 10, .angle = c.angle});
    const double w = t->Max_x - t->Min_x, h = t->Max_y - t->Min_y;
    ASSERT_GT(std::max(w, h), 10000);
    // A view of 300 × 200 on the middle of the text.
    std::int64_t drawn = 0;
    const auto dx = static_cast<std::int64_t>(150 - (t->Min_x + t->Max_x) / 2);
    const auto dy = static_cast<std::int64_t>(100 - (t->Min_y + t->Max_y) / 2);
    const QImage view = Paint(*t, 300, 200, dx, dy, &drawn);
    EXPECT_GT(drawn, 0);
    EXPECT_LT(drawn, c.text.size() / 10);
    // Something of the text shows there.
    bool ink = false;
    for (int y = 0; y < view.height() && !ink; ++y)
      for (int x = 0; x < view.width() && !ink; ++x) ink = qGray(view.pixel(x, y)) < 128;
    EXPECT_TRUE(ink);
  }
}

TEST_F(TextInView, WhatAViewShowsIsWhatTheWholeTextPaints) {
  // Small enough to paint whole on one picture: level, where a view moved
  // by whole pixels draws every glyph on the same pixels.
  const struct {
    const char* name;
    QString text;
    double size;
  } cases[] = {
      {"lines", Words(400), 10},
      {"one long line", QString(6000, 'x'), 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Ref<Objet_String> t =
        TextTest::MakeRealText({.text = c.text, .width = 60, .size = c.size, .x0 = 0, .y0 = 0});
    const int W = static_cast<int>(t->Max_x - t->Min_x) + 40;
    const int H = static_cast<int>(t->Max_y - t->Min_y) + 40;
    ASSERT_LT(static_cast<double>(W) * H, 4e6);
    const QImage whole = Paint(*t, W, H, 20, 20);
    const int vw = std::min(200, W), vh = std::min(150, H);
    for (const auto& [fx, fy] : {std::pair{0.33, 0.5}, {0.5, 0.33}, {0.0, 0.1}, {1.0, 1.0}}) {
      const QPoint at(static_cast<int>(fx * (W - vw)), static_cast<int>(fy * (H - vh)));
      SCOPED_TRACE(::testing::Message() << "view at " << at.x() << ", " << at.y());
      const QImage view = Paint(*t, vw, vh, 20 - at.x(), 20 - at.y());
      EXPECT_EQ(view, whole.copy(at.x(), at.y(), vw, vh));
    }
  }
}

TEST_F(TextInView, GlyphsTooSmallToLeaveAMarkAreNotDrawn) {
  const Ref<Objet_String> t = TextTest::MakeRealText(
      {.text = Words(400), .width = 60, .size = 10, .angle = 30, .x0 = 0, .y0 = 0});
  // Zoom 0.05: glyphs of half a pixel, drawn; 0.03: of 0.3, which the
  // painter leaves blank.
  for (const double zoom : {0.05, 0.03}) {
    SCOPED_TRACE(::testing::Message() << "zoom " << zoom);
    std::int64_t drawn = 0;
    const QImage shown = Paint(*t, 300, 300, 20, 20, &drawn, zoom);
    bool ink = false;
    for (int y = 0; y < shown.height() && !ink; ++y)
      for (int x = 0; x < shown.width() && !ink; ++x) ink = qGray(shown.pixel(x, y)) < 255;
    EXPECT_EQ(ink, zoom > 0.04);
    EXPECT_EQ(drawn > 0, zoom > 0.04);
  }
}
