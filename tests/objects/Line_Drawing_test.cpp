/*
 * Draws lines through three surfaces and checks what comes out: a pixel image, a recorder that
 * keeps the state of each drawing operation, and a PDF document that is rendered back to pixels.
 * Widths and colours are read from recorded states where exact numbers matter, and from pixels
 * where the visible result matters. The tests share the fixture's document, tools and line
 * builder, and set line attributes before drawing because the drawing calls read them from the
 * object.
 */
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtGui/QPainter>
#include <QtPdf/QPdfDocument>

#include "Box_TestSupport.h"
#include "pdfprint/PdfDocument.h"
#include "pdfprint/PdfPageGraphics.h"
#include "platform/Picture.h"

using namespace BoxTest;

namespace {

class LineDrawing : public Fixture {};

// Dark pixels down column x of the image.
int DarkRun(const QImage& img, int x) {
  int n = 0;
  // The alpha test comes first because a fully transparent pixel also has grey 0 and would
  // otherwise count as dark.
  for (int y = 0; y < img.height(); ++y)
    if (qAlpha(img.pixel(x, y)) > 0 && qGray(img.pixel(x, y)) < 128) ++n;
  return n;
}

TEST_F(LineDrawing, StrokeWidthFollowsTheZoomWithOnePixelAtLeast) {
  const struct {
    double ep, z;
    bool follow;
    int pixels;
  } cases[] = {{0.25, 1, false, 1}, {0.3, 2, true, 1}, {3, 2, true, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pixels);
    Picture pic(100, 60);
    // Smoothing would spread the edge over partly covered pixels and make the count depend on the
    // grey threshold.
    pic.graphics().state().AntiAlias = false;
    auto l = Line(2, 10, 40, 10);
    l->Ep_Trait = c.ep;
    l->Dessine(&pic.graphics(), 0, 0, c.z, c.follow);
    EXPECT_EQ(DarkRun(pic.image(), 30), c.pixels);
  }
}

TEST_F(LineDrawing, HighlightBandWidthsAndTheSurfaceStateKept) {
  const struct {
    double w, band;
  } cases[] = {{1, 5}, {3.9, 7.9}, {4, 8}, {29, 58}, {30, 45}, {40, 60}};
  for (const auto& c : cases) {
    RecordingGraphics g;
    g.SetPenSize(2.5);
    auto l = Line(0, 0, 10, 0);
    l->Ep_Trait = c.w;
    l->Highlight(&g, 0, 0, 1, false);
    ASSERT_EQ(g.ops.size(), 1u);
    EXPECT_DOUBLE_EQ(g.ops[0].state.PenSize, c.band);
    EXPECT_EQ(g.ops[0].state.DrawingColor, QColor(0, 255, 0, 128));
    // The caller's pen width must survive the highlight, or whatever is drawn next would take the
    // band's width.
    EXPECT_EQ(g.state().PenSize, 2.5);
  }
}

TEST_F(LineDrawing, DashedSegmentSolidHeadsAndNoHeadOnAZeroLength) {
  auto l = Line(0, 0, 50, 0);
  l->APointille(true, {6, 3});
  auto head = Ref<TArrow>::make();
  head->Affecte(1, 5, 5, 30, true, 1, 0);
  l->AArrow(head, true, true);
  RecordingGraphics g;
  l->Dessine(&g, 0, 0, 1, true);
  // Operation 0 is the segment and carries the dash; the operations after it are the heads, which
  // must be solid.
  ASSERT_GE(g.ops.size(), 2u);
  EXPECT_FALSE(g.ops[0].state.LineDash.empty());
  for (std::size_t i = 1; i < g.ops.size(); ++i) EXPECT_TRUE(g.ops[i].state.LineDash.empty());

  RecordingGraphics none;
  auto dot = Line(3, 3, 3, 3);
  dot->AArrow(head, true, true);
  dot->Dessine(&none, 0, 0, 1, true);
  EXPECT_EQ(none.ops.size(), 1u);  // the (empty) path only
}

TEST_F(LineDrawing, HandlesByLengthColourAndDrag) {
  // (0, 0)-(3, 3) spans 3 pixels: the start handle only.
  Picture small(40, 40);
  small.graphics().state().AntiAlias = false;
  auto shortLine = Line(0, 0, 3, 3);
  shortLine->isSelected = true;
  shortLine->isLocked = true;
  shortLine->Dessine(&small.graphics(), 10, 10, 1, true);
  EXPECT_EQ(small.image().pixelColor(9, 11), QColor(255, 0, 0));
  // The end handle would cover this pixel. The diagonal is about 4.24 long, more than the 3.5 of
  // the next line, which does get its end handle, so the limit applies to the larger coordinate
  // difference and not to the true length.
  EXPECT_NE(small.image().pixelColor(14, 11), QColor(255, 0, 0));

  Picture two(40, 40);
  two.graphics().state().AntiAlias = false;
  auto longer = Line(0, 0, 3.5, 0);
  longer->isSelected = true;
  longer->isLocked = true;
  longer->Dessine(&two.graphics(), 10, 10, 1, true);
  EXPECT_EQ(two.image().pixelColor(14, 11), QColor(255, 0, 0));

  // While an object is dragged with the arrow tool no handle shows.
  doc->gesture.Objet_Drag = 2;
  RecordingGraphics g;
  longer->isSelected = false;
  longer->Dessine_Poignees(&g, 0, 0, 1);
  EXPECT_TRUE(g.ops.empty());
  EXPECT_FALSE(longer->isSelected);
  // The drag is still set here; changing the tool alone brings the handles back.
  tools.Set_Tool(Tool::FromNumber(14));
  longer->Dessine_Poignees(&g, 0, 0, 1);
  EXPECT_FALSE(g.ops.empty());
  // Drawing handles selects nothing.
  EXPECT_FALSE(longer->isSelected);
}

// Both alphas come from the line opacity, 40 / 100 = 0.4, and the fill opacity of 100 has no
// effect. The width stays 0.25 because the one-pixel minimum of the screen does not apply.
TEST_F(LineDrawing, PdfPageTakesTheLineOpacityAndTheUnclampedWidth) {
  PdfDocument pdf;
  ASSERT_TRUE(pdf.CreateNewPDF());
  ASSERT_TRUE(pdf.AppendPage(100, 100));
  auto l = Line(10, 50, 90, 50);
  l->Ep_Trait = 0.25;
  l->TrLine = 40;
  l->TrFond = 100;
  RecordingGraphics g;
  l->Dessine_inPDF(&g, &pdf, 0, 0, 1, true);
  ASSERT_TRUE(pdf.GraphicsState().StrokeAlpha);
  EXPECT_DOUBLE_EQ(*pdf.GraphicsState().StrokeAlpha, 0.4);
  EXPECT_DOUBLE_EQ(*pdf.GraphicsState().FillAlpha, 0.4);
  ASSERT_EQ(g.ops.size(), 1u);
  EXPECT_EQ(g.ops[0].state.PenSize, 0.25);

  // Drawn on the page itself, the stroke is there when rendered.
  auto thick = Line(10, 20, 90, 20);
  thick->Ep_Trait = 4;
  thick->Dessine_inPDF(pdf.PageGraphics(), &pdf, 0, 0, 1, true);
  // The offset of 60 moves this second stroke from y 20 to y 80, so the two drawing paths leave
  // separate marks on the page.
  thick->Dessine_PDF_File(&pdf, 0, 60);
  EXPECT_TRUE(pdf.GraphicsState().Dash.empty());
  ASSERT_TRUE(pdf.EndPage());
  ASSERT_TRUE(pdf.CloseFile());
  QByteArray bytes = pdf.GetBuffer();
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  // This local hides the fixture's doc. It is declared after the buffer and the bytes it reads, so
  // it is destroyed before them.
  QPdfDocument doc;
  doc.load(&buffer);
  ASSERT_EQ(doc.pageCount(), 1);
  // The page of 100 units is rendered at 200 pixels, so positions double: y 20 is row 40 and y 80
  // is row 160.
  QImage img(200, 200, QImage::Format_RGB32);
  img.fill(Qt::white);
  // Painting over white keeps transparent parts of the rendered page from being read as black.
  QPainter painter(&img);
  painter.drawImage(0, 0, doc.render(0, QSize(200, 200)));
  painter.end();
  EXPECT_LT(qGray(img.pixel(100, 40)), 200);   // the page-surface line at y 20
  EXPECT_LT(qGray(img.pixel(100, 160)), 200);  // the document-path line at y 80
  EXPECT_GT(qGray(img.pixel(100, 100)), 240);  // nothing between
}

}  // namespace
