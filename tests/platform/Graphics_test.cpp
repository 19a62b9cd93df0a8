#include "platform/Graphics.h"

#include <gtest/gtest.h>

#include <QtGui/QPainter>
#include <QtGui/QRawFont>

#include "platform/Picture.h"

TEST(Graphics, PaintsIntoAPicture) {
  Picture pic(40, 40, false);
  Graphics& g = pic.graphics();
  g.state().AntiAlias = false;
  g.SetColor(QColor(255, 0, 0));
  g.FillRectangle(10, 10, 10, 10);
  g.SetColor(QColor(0, 0, 255, 128));  // half transparent over white
  g.FillOval(0, 25, 10, 10);
  const QImage& img = pic.image();
  EXPECT_EQ(img.pixelColor(15, 15), QColor(255, 0, 0));
  EXPECT_EQ(img.pixelColor(5, 5), QColor(255, 255, 255));
  const QColor blend = img.pixelColor(5, 30);
  EXPECT_NEAR(blend.red(), 127, 2);
  EXPECT_EQ(blend.blue(), 255);
}

TEST(Graphics, ArcsRunClockwiseOnTheScreen) {
  Picture pic(100, 100, false);
  Graphics& g = pic.graphics();
  g.state().AntiAlias = false;
  g.SetPenSize(3);
  // A quarter from +x towards +y (down on the screen).
  g.DrawArc(10, 10, 80, 80, 0, 1.5707963267949);
  const QImage& img = pic.image();
  EXPECT_EQ(img.pixelColor(50 + 28, 50 + 28), QColor(Qt::black));  // lower right
  EXPECT_EQ(img.pixelColor(50 + 28, 50 - 28), QColor(Qt::white));  // upper right
}

TEST(Graphics, RecordsWhatWasDrawnWithThePen) {
  RecordingGraphics g;
  g.SetPenSize(2);
  g.SetLineDash({10, 6});
  g.DrawLine(0, 0, 5, 5);
  g.SetLineDash({});
  g.SaveState();
  g.SetColor(Qt::red);
  g.DrawText("A", 1, 2);
  g.RestoreState();
  ASSERT_EQ(g.ops.size(), 2u);
  EXPECT_EQ(g.ops[0].kind, "DrawLine");
  EXPECT_EQ(g.ops[0].values, (std::vector<double>{0, 0, 5, 5}));
  EXPECT_EQ(g.ops[0].state.LineDash, (std::vector<double>{10, 6}));
  EXPECT_EQ(g.ops[1].text, "A");
  EXPECT_EQ(g.ops[1].state.DrawingColor, QColor(Qt::red));
  EXPECT_EQ(g.state().DrawingColor, QColor(Qt::black));
}

TEST(Graphics, DashesCountInPenWidths) {
  // A dash of 5 at pen width 2 is 10 pixels long.
  Picture pic(60, 10, false);
  Graphics& g = pic.graphics();
  g.state().AntiAlias = false;
  g.SetPenSize(2);
  g.SetLineDash({5, 3});
  g.DrawLine(0, 5, 60, 5);
  const QImage& img = pic.image();
  EXPECT_EQ(img.pixelColor(4, 5), QColor(Qt::black));
  EXPECT_EQ(img.pixelColor(13, 5), QColor(Qt::white));
  EXPECT_EQ(img.pixelColor(20, 5), QColor(Qt::black));
}

// The surface keeps the pens it builds: whatever it kept, each stroke and
// each text is drawn with the pen of its own state, also past the hundreds
// of pens it keeps at once and after a dashed or invalid colour between.
TEST(Graphics, EachStrokeAndTextTakesThePenOfItsOwnState) {
  // Translucent strokes drawn at once, so that the painter shows their pen
  // (held back, they take the same pen to their batch).
  struct Restore {
    bool hold = Graphics::Batch_Translucent;
    ~Restore() { Graphics::Batch_Translucent = hold; }
  } restore;
  Graphics::Batch_Translucent = false;
  Picture pic(20, 20, false);
  Graphics& g = pic.graphics();
  const Graphics::LineCap caps[] = {Graphics::LineCap::Flat, Graphics::LineCap::Round,
                                    Graphics::LineCap::Square};
  const Graphics::LineJoin joins[] = {Graphics::LineJoin::Miter, Graphics::LineJoin::Round,
                                      Graphics::LineJoin::Bevel};
  const Qt::PenCapStyle qtCaps[] = {Qt::FlatCap, Qt::RoundCap, Qt::SquareCap};
  const Qt::PenJoinStyle qtJoins[] = {Qt::MiterJoin, Qt::RoundJoin, Qt::BevelJoin};
  for (int i = 0; i < 900; ++i) {
    // Colours that come back, some told apart by their opacity only.
    const QColor colour =
        i % 97 == 5 ? QColor() : QColor((i * 3) % 256, (i * 7) % 256, 40, i % 3 ? 255 : 128);
    const double width = 1 + (i % 4) * 0.5;
    g.SetColor(colour);
    g.SetPenSize(width);
    g.SetLineCap(caps[i % 3]);
    g.SetLineJoin(joins[(i / 3) % 3]);
    g.SetLineDash(i % 50 == 7 ? std::vector<double>{2, 1} : std::vector<double>{});
    g.DrawLine(1, 1, 10, 10);
    const QPen& pen = g.painter()->pen();
    EXPECT_EQ(pen.color(), colour) << i;
    EXPECT_EQ(pen.widthF(), width) << i;
    EXPECT_EQ(pen.capStyle(), qtCaps[i % 3]) << i;
    EXPECT_EQ(pen.joinStyle(), qtJoins[(i / 3) % 3]) << i;
    EXPECT_EQ(pen.style(), i % 50 == 7 ? Qt::CustomDashLine : Qt::SolidLine) << i;
    g.SetLineDash({});
    if (i % 5 == 0) {
      // A colour not valid writes black.
      const QColor text = i % 25 == 0 ? QColor() : colour;
      g.SetColor(text);
      g.DrawText("x", 2, 12);
      EXPECT_EQ(g.painter()->pen(), QPen(text.isValid() ? text : QColor(Qt::black))) << i;
    }
  }
}

#include <QtCore/QTemporaryDir>
#include <QtGui/QPdfWriter>
#include <QtPdf/QPdfDocument>

TEST(Graphics, DrawsIntoAPdfPageTheSameWay) {
  QTemporaryDir dir;
  const QString path = dir.filePath("page.pdf");
  {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A6));
    writer.setResolution(72);
    QPainter painter(&writer);
    Graphics g(&painter, writer.width(), writer.height());
    g.SetColor(QColor(0, 128, 0));
    g.FillRectangle(0, 0, 100, 100);
  }
  QPdfDocument pdf;
  ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
  ASSERT_EQ(pdf.pageCount(), 1);
  const QImage page = pdf.render(0, QSize(200, 283));
  const QColor c = page.pixelColor(20, 20);
  EXPECT_NEAR(c.green(), 128, 3);
  EXPECT_LT(c.red(), 5);
  EXPECT_EQ(page.pixelColor(190, 270).alpha(), 0);  // outside the rectangle: untouched
}

// A text shaped once and drawn from its glyphs lands on the very pixels the
// painter's own text does: kerning pairs, ligatures, accents, several
// fonts, sizes from a pixel to large, fractional and negative pen
// positions, a moved painter, with and without smoothing; also shaped to
// follow a zoom (where plain, shaped at the check's size and placed here).
// Nothing the surfaces keep shaped stands in for the painter's own text.
TEST(Graphics, ShapedTextDrawsThePaintersOwnPixels) {
  struct Font {
    const char* name;
    double size;
    bool bold, italic;
  };
  const Font fonts[] = {{"Helvetica", 10 * 0.2 * 72 / 96, false, false},
                        {"Helvetica", 9, false, false},
                        {"DejaVu Serif", 13.7, true, false},
                        {"DejaVu Sans", 23, false, true},
                        {"Helvetica", 0.9, false, false}};
  const QString texts[] = {"Lot 12345",
                           "AVAV To Wa",
                           "office fi",
                           QString::fromUtf8("Ångström ÿ é"),
                           "  spaced  ",
                           "x",
                           QString::fromUtf8("Ωμέγα 12"),
                           QString::fromUtf8("Лот 7, № 3")};
  const QPointF pens[] = {
      {3, 20}, {10.3, 31.77}, {-7.51, 44.2}, {60.015625, 9.99}, {0.9921875, 60}};
  int shaped = 0, scalables = 0;
  for (const Font& f : fonts)
    for (const QString& text : texts)
      for (const QPointF& pen : pens)
        for (const QPointF& moved : {QPointF(0, 0), QPointF(-17, 5)})
          for (const bool smooth : {true, false}) {
            SCOPED_TRACE(::testing::Message()
                         << f.name << " " << f.size << " '" << text.toStdString() << "' at "
                         << pen.x() << "," << pen.y() << " moved " << moved.x()
                         << (smooth ? "" : " unsmoothed"));
            // 0: the painter's text, 1: shaped, 2: shaped to follow a zoom.
            auto paint = [&](int glyphs) {
              Graphics::DropSharedShapings();
              Picture pic(140, 70, false);
              Graphics& g = pic.graphics();
              g.state().AntiAlias = smooth;
              g.state().FontName = f.name;
              g.state().FontSize = f.size;
              g.state().Bold = f.bold;
              g.state().Italic = f.italic;
              g.SetColor(QColor(20, 40, 200));
              g.Translate(moved.x(), moved.y());
              QRawFont raw;
              std::vector<quint32> index;
              std::vector<std::int32_t> x64;
              if (glyphs) {
                bool scalable = false;
                if (!g.ShapeText(text, raw, index, x64, glyphs == 2 ? &scalable : nullptr))
                  ADD_FAILURE() << "not shaped";
                ++shaped;
                scalables += scalable ? 1 : 0;
                g.DrawShapedText(text, raw, index.data(), x64.data(), index.size(), pen.x(),
                                 pen.y());
              } else {
                g.DrawText(text, pen.x(), pen.y());
              }
              return pic.image().copy();
            };
            const QImage text0 = paint(0);
            EXPECT_EQ(paint(1), text0);
            EXPECT_EQ(paint(2), text0);
          }
  EXPECT_GT(shaped, 0);
  EXPECT_GT(scalables, 0);
  Graphics::DropSharedShapings();
}

// Where the painter would place glyphs otherwise (a decorated font, a
// turned or scaled device), the text is not shaped, and a shaped text
// drawn turned is drawn as the painter's text.
TEST(Graphics, ShapedTextStaysThePaintersWhereItCannotFollow) {
  QRawFont raw;
  std::vector<quint32> index;
  std::vector<std::int32_t> x64;
  {
    Picture pic(80, 40, false);
    Graphics& g = pic.graphics();
    g.state().FontSize = 12;
    g.state().Underline = true;
    EXPECT_FALSE(g.ShapeText("under", raw, index, x64));
    g.state().Underline = false;
    EXPECT_TRUE(g.ShapeText("level", raw, index, x64));
    EXPECT_EQ(index.size(), 5u);
    EXPECT_EQ(x64.front(), 0);
  }
  QImage dense(80, 40, QImage::Format_ARGB32_Premultiplied);
  dense.setDevicePixelRatio(2);
  QPainter painter(&dense);
  Graphics g2(&painter, 40, 20);
  g2.state().FontSize = 12;
  EXPECT_FALSE(g2.ShapeText("dense", raw, index, x64));
  painter.end();

  auto turned = [&](bool glyphs) {
    Picture pic(80, 80, false);
    Graphics& g = pic.graphics();
    g.state().FontSize = 11;
    QRawFont f;
    std::vector<quint32> i;
    std::vector<std::int32_t> x;
    EXPECT_TRUE(g.ShapeText("turned", f, i, x));
    g.Rotate(0.4, 40, 40);
    if (glyphs)
      g.DrawShapedText("turned", f, i.data(), x.data(), i.size(), 20.3, 40.6);
    else
      g.DrawText("turned", 20.3, 40.6);
    return pic.image().copy();
  };
  EXPECT_EQ(turned(true), turned(false));

  RecordingGraphics rec;
  rec.DrawShapedText("kept", raw, nullptr, nullptr, 0, 1, 2);
  ASSERT_EQ(rec.ops.size(), 1u);
  EXPECT_EQ(rec.ops[0].kind, "DrawText");
  EXPECT_EQ(rec.ops[0].text, "kept");
}

// Each font family a surface is asked for counts once, however many texts
// are measured in it, at whatever size: what a text of a new family costs
// Qt (a match against the installed fonts, a fallback search for a family
// that is none of them) is paid once a family.
TEST(Graphics, EachFontFamilyAskedForCountsOnce) {
  Picture pic(40, 40, false);
  Graphics& g = pic.graphics();
  // Names of this run's own: the count is the process's.
  static int run = 0;
  ++run;
  const auto family = [](char c) { return QString("Family Counted %1 %2").arg(c).arg(run); };
  const std::int64_t before = Graphics::Families_Matched();
  for (int k = 0; k < 20; ++k) {
    g.state().FontName = family(k % 2 == 0 ? 'A' : 'B');
    g.state().FontSize = 8 + k;
    (void)g.TextWidth("width");
  }
  EXPECT_EQ(Graphics::Families_Matched() - before, 2);
  Graphics::Family_Asked(family('A'));
  Graphics::Family_Asked(family('C'));
  EXPECT_EQ(Graphics::Families_Matched() - before, 3);
}

// What a paint followed is what the canvas paints again at the next: the
// dots of a dotted line make one box, and marks far apart, more than the
// reach keeps apart, stay apart rather than taking in the canvas between.
TEST(Graphics, TheReachHoldsWhatWasDrawnAndLittleMore) {
  Picture pic(1000, 700, true);
  Graphics& g = pic.graphics();
  g.FollowReach();
  g.SetPenSize(1);
  std::vector<QRect> marks;
  for (double y = 0; y < 700; y += 6) {
    g.DrawLine(500, y, 500, y + 1);
    marks.emplace_back(500, static_cast<int>(y), 1, 2);
  }
  const QRegion dotted = g.Reach();
  EXPECT_LE(dotted.rectCount(), 2);
  // Marks at two far corners, and a few in between, past the boxes kept.
  for (int i = 0; i < 200; ++i) {
    const double x = i % 2 ? 10 + i % 7 : 960 - i % 5, y = i % 2 ? 20 + i % 3 : 650 + i % 4;
    g.DrawLine(x, y, x + 2, y);
    marks.emplace_back(static_cast<int>(x), static_cast<int>(y), 3, 1);
    if (i % 50 == 0) {
      g.FillRectangle(100 + 2 * i, 300, 4, 4);
      marks.emplace_back(100 + 2 * i, 300, 4, 4);
    }
  }
  const QRegion reach = g.Reach();
  for (const QRect& m : marks) EXPECT_TRUE(reach.contains(m)) << m.x() << "," << m.y();
  std::int64_t area = 0;
  for (const QRect& r : reach) area += std::int64_t{r.width()} * r.height();
  EXPECT_LT(area, 1000 * 700 / 10);
}
