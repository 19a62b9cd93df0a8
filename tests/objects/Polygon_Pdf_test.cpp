// Point-list objects drawn into PDF pages: path mapping, the fill and line
// opacity states, hatch strokes, dashes, the spline's handles.
#include <QtCore/QBuffer>
#include <QtGui/QPainter>
#include <QtPdf/QPdfDocument>

#include "PointListTestSupport.h"
#include "core/THachure.h"
#include "objects/Objet_Texture.h"
#include "pdfprint/PdfDocument.h"
#include "pdfprint/PdfPageGraphics.h"
#include "platform/Graphics.h"

using namespace PolyTest;

namespace {

// Pixels per page point: a page of 100 by 100 points renders as 400 by 400 pixels. At multiplies
// by the same factor, so the tests give positions in page points.
constexpr int kScale = 4;

// The page rendered onto white at kScale pixels per point.
QImage Render(const QByteArray& bytes) {
  // QBuffer takes a pointer to a modifiable array, and the array must outlive the device reading
  // it.
  QByteArray copy = bytes;
  QBuffer device(&copy);
  device.open(QIODevice::ReadOnly);
  QPdfDocument doc;
  doc.load(&device);
  QImage image = doc.render(0, (doc.pagePointSize(0) * kScale).toSize());
  QImage out(image.size(), QImage::Format_RGB32);
  out.fill(Qt::white);
  QPainter p(&out);
  p.drawImage(0, 0, image);
  return out;
}

// Takes page points measured from the top left corner and truncates to a pixel, so (50, 50) reads
// pixel (200, 200).
QColor At(const QImage& im, double x, double y) {
  return im.pixelColor(static_cast<int>(x * kScale), static_cast<int>(y * kScale));
}

// Blue ink, allowing for the rendering's anti-aliasing of thin lines.
bool Blue(const QColor& c) { return c.blue() - c.red() > 60; }

void ExpectColour(const QColor& c, int r, int g, int b) {
  EXPECT_NEAR(c.red(), r, 6);
  EXPECT_NEAR(c.green(), g, 6);
  EXPECT_NEAR(c.blue(), b, 6);
}

class PolygonPdf : public PointListTest {
 protected:
  // Draws between AppendPage and CloseFile, and takes the bytes only once the file is closed.
  template <class Draw>
  QByteArray OnePage(Draw draw) {
    PdfDocument pdf;
    EXPECT_TRUE(pdf.CreateNewPDF());
    EXPECT_TRUE(pdf.AppendPage(100, 100));
    draw(pdf);
    EXPECT_TRUE(pdf.CloseFile());
    return pdf.GetBuffer();
  }
  // Five entries, the last repeating the first to close the outline. With a width of 2 at scale 1
  // the left edge inks x from 19 to 21, so a sample at x = 20 falls mid-stroke.
  static Ref<Objet_Polygon> Square() {
    auto p = With<Objet_Polygon>({20, 80, 80, 20, 20}, {20, 20, 80, 80, 20});
    p->CFond = -1;
    p->hexColorBack = "&hFF0000";
    p->CLine = -1;
    p->hexColorLine = "&h0000FF";
    p->Ep_Trait = 2;
    return p;
  }
};

TEST_F(PolygonPdf, PathMappingAndUnboundedWidth) {
  PdfDocument pdf;
  ASSERT_TRUE(pdf.CreateNewPDF());
  ASSERT_TRUE(pdf.AppendPage(100, 100));
  RecordingGraphics g;
  const auto p = With<Objet_Polygon>({0, 10, 10}, {0, 0, 10});
  p->Ep_Trait = 0.25;
  // The drawing goes to the recorder while the opacity state goes to the document, so both can be
  // checked apart.
  p->Dessine_inPDF(&g, &pdf, 5, -2, 2, true);
  ASSERT_FALSE(g.ops.empty());
  const Graphics::Op& stroke = g.ops.back();
  EXPECT_EQ(stroke.kind, "DrawPath");
  // Left, top, width and height. The shift is added before scaling: (0 + 5) * 2 = 10 and (0 - 2) *
  // 2 = -4, while the far corner (30, 16) gives 20 by 20.
  EXPECT_EQ(stroke.values, (std::vector<double>{10, -4, 20, 20}));
  EXPECT_EQ(stroke.state.PenSize, 0.5);  // no lower bound on a page
  EXPECT_EQ(pdf.GraphicsState().StrokeAlpha, 1.0);
}

TEST_F(PolygonPdf, FillAndOutlineWithTheirOwnOpacity) {
  const auto p = Square();
  p->isRempli = true;
  p->TrFond = 40;
  const QImage im = Render(OnePage([&](PdfDocument& pdf) {
    p->Dessine_inPDF(pdf.PageGraphics(), &pdf, 0, 0, 1, true);
    EXPECT_EQ(*pdf.GraphicsState().StrokeAlpha, 1.0);  // the line's state last
  }));
  // Green and blue keep 60 % of 255, which is 153. Filling twice would take them down to about 92.
  ExpectColour(At(im, 50, 50), 255, 153, 153);  // 40 % red on white, counted once
  ExpectColour(At(im, 20, 50), 0, 0, 255);
  ExpectColour(At(im, 90, 90), 255, 255, 255);
}

TEST_F(PolygonPdf, HatchStrokesAreSharedWithTheScreen) {
  const auto p = Square();
  auto h = Ref<THachure>::make();
  h->Space1 = 10;
  p->Set_mType_Hatch(h);
  p->Min_Max();  // the edit that makes the strokes
  const Ref<Objet_Texture> made = p->FillStrokes();
  const QImage im = Render(OnePage(
      [&](PdfDocument& pdf) { p->Dessine_inPDF(pdf.PageGraphics(), &pdf, 0, 0, 1, true); }));
  const Ref<Objet_Texture> strokes = p->FillStrokes();
  ASSERT_TRUE(strokes);
  // Drawing must reuse the strokes made by the edit, so the object itself is compared and not just
  // its contents.
  EXPECT_EQ(strokes.get(), made.get());
  EXPECT_EQ(p->baseX1(), 80);
  // Some hatch line crosses the middle column in blue.
  bool blue = false;
  // Starting and stopping 2 points inside the square keeps the blue outline out of the samples. A
  // step of 0.25 point is one pixel, so no row is skipped.
  for (double y = 22; y < 78; y += 0.25) blue = blue || Blue(At(im, 50, y));
  EXPECT_TRUE(blue);
  RecordingGraphics g;
  p->Dessine(&g, 0, 0, 1, true);
  EXPECT_EQ(p->FillStrokes().get(), strokes.get());
}

TEST_F(PolygonPdf, DashedOutline) {
  const auto p = Square();
  p->APointille(true, {6, 6});
  const QImage im = Render(OnePage(
      [&](PdfDocument& pdf) { p->Dessine_inPDF(pdf.PageGraphics(), &pdf, 0, 0, 1, true); }));
  int inked = 0, blank = 0;
  // The conditional yields one of the two counters itself, and the increment applies to it. Of the
  // 112 samples along the top edge, a solid line would leave none blank and a missing one none
  // inked.
  for (double x = 22; x < 78; x += 0.5) ++(Blue(At(im, x, 20)) ? inked : blank);
  EXPECT_GT(inked, 10);
  EXPECT_GT(blank, 10);
}

TEST_F(PolygonPdf, SplinesDrawTheirCurveAndHandles) {
  const auto s = With<Objet_Spline>({10, 50, 90}, {50, 10, 50});
  s->isSelected = true;
  PdfDocument pdf;
  ASSERT_TRUE(pdf.CreateNewPDF());
  ASSERT_TRUE(pdf.AppendPage(100, 100));
  RecordingGraphics g;
  s->Dessine_inPDF(&g, &pdf, 0, 0, 1, true);
  ASSERT_GT(g.ops.size(), 1u);
  EXPECT_EQ(g.ops.front().kind, "DrawPath");
  EXPECT_NE(g.ops.back().kind, "DrawPath");  // handles after the outline
  // Emptied so that the count below covers the polygon alone.
  g.ops.clear();
  const auto p = Square();
  p->isSelected = true;
  p->Dessine_inPDF(&g, &pdf, 0, 0, 1, true);
  EXPECT_EQ(g.ops.size(), 1u);  // a polygon shows no handles on a page
}

}  // namespace
