#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QTransform>
#include <QtPdf/QPdfDocument>
#include <cmath>

#include "Box_TestSupport.h"
#include "core/THachure.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_Texture.h"
#include "pdfprint/PdfDocument.h"
#include "pdfprint/PdfPageGraphics.h"
#include "platform/Picture.h"

using namespace BoxTest;

namespace {

class BoxDrawing : public Fixture {};

bool IsRed(const QColor& c) { return c.red() > 200 && c.green() < 90 && c.blue() < 90; }

// A white anti-aliased picture of w by h pixels with what draw draws.
template <class Draw>
QImage PaintOnWhite(int w, int h, Draw draw) {
  QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  Graphics g(&painter, w, h);
  g.state().AntiAlias = true;
  draw(g);
  painter.end();
  return image;
}

// The pixels whose greys differ by more than tolerance.
int PixelsApart(const QImage& a, const QImage& b, int tolerance) {
  int differ = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > tolerance) ++differ;
  return differ;
}
bool IsWhite(const QColor& c) { return c.red() > 235 && c.green() > 235 && c.blue() > 235; }

// Whether (x, y) lies inside the box of b turned with it, by margin or more.
bool InsideTurned(const Objet_4Poignees& b, double x, double y, double margin) {
  const double cx = (b.LPointsX[0] + b.LPointsX[1]) / 2, cy = (b.LPointsY[0] + b.LPointsY[1]) / 2;
  const double a = -b.angle / 57.29577951308232;
  const double lx = (x - cx) * std::cos(a) - (y - cy) * std::sin(a);
  const double ly = (x - cx) * std::sin(a) + (y - cy) * std::cos(a);
  return std::abs(lx) < std::abs(b.LPointsX[1] - b.LPointsX[0]) / 2 - margin &&
         std::abs(ly) < std::abs(b.LPointsY[1] - b.LPointsY[0]) / 2 - margin;
}
bool OutsideTurned(const Objet_4Poignees& b, double x, double y, double margin) {
  const double cx = (b.LPointsX[0] + b.LPointsX[1]) / 2, cy = (b.LPointsY[0] + b.LPointsY[1]) / 2;
  const double a = -b.angle / 57.29577951308232;
  const double lx = (x - cx) * std::cos(a) - (y - cy) * std::sin(a);
  const double ly = (x - cx) * std::sin(a) + (y - cy) * std::cos(a);
  return std::abs(lx) > std::abs(b.LPointsX[1] - b.LPointsX[0]) / 2 + margin ||
         std::abs(ly) > std::abs(b.LPointsY[1] - b.LPointsY[0]) / 2 + margin;
}

// Red pixels of an image (scale pixels per drawing unit) inside and outside
// the shape, the outline band of margin units left out.
template <class Inside, class Outside>
std::pair<int, int> RedInsideOutside(const QImage& img, double scale, Inside in, Outside out) {
  int inside = 0, outside = 0;
  for (int py = 0; py < img.height(); ++py) {
    for (int px = 0; px < img.width(); ++px) {
      const double x = (px + 0.5) / scale, y = (py + 0.5) / scale;
      const bool red = IsRed(img.pixelColor(px, py));
      if (red && in(x, y)) ++inside;
      if (red && out(x, y)) ++outside;
    }
  }
  return {inside, outside};
}

Ref<Objet_Rect> HatchedTurnedRect() {
  auto r = Box<Objet_Rect>(50, 70, 150, 130, 30);
  r->CLine = 1;  // red outline and strokes
  r->Ep_Trait = 2;
  r->Affecte_Hatch(45, 8, 0, 0, 0, 0, 1);
  return r;
}

Ref<Objet_Oval> HatchedOval() {
  auto o = Box<Objet_Oval>(40, 40, 160, 160);
  o->CLine = 1;
  o->Ep_Trait = 2;
  o->Affecte_Hatch(0, 8, 0, 90, 8, 0, 1);
  return o;
}

bool InCircle(double x, double y, double margin) {
  return std::hypot(x - 100, y - 100) < 60 - margin;
}

QImage RenderBoxPdf(const QByteArray& bytes, int size) {
  QByteArray data = bytes;
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QPdfDocument doc;
  doc.load(&buffer);
  // Rendered on white.
  QImage page(size, size, QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter painter(&page);
  painter.drawImage(0, 0, doc.render(0, QSize(size, size)));
  return page;
}

template <class Draw>
QByteArray OnePdfPage(Draw draw) {
  PdfDocument pdf;
  EXPECT_TRUE(pdf.CreateNewPDF());
  EXPECT_TRUE(pdf.AppendPage(200, 200));
  draw(pdf);
  EXPECT_TRUE(pdf.EndPage());
  EXPECT_TRUE(pdf.CloseFile());
  return pdf.GetBuffer();
}

TEST_F(BoxDrawing, TurnedHatchedRectangleStrokesStayInside) {
  auto r = HatchedTurnedRect();
  Picture pic(200, 200, false);
  pic.graphics().state().AntiAlias = false;
  r->Dessine(&pic.graphics(), 0, 0, 1, true);
  auto [inside, outside] = RedInsideOutside(
      pic.image(), 1, [&](double x, double y) { return InsideTurned(*r, x, y, 3); },
      [&](double x, double y) { return OutsideTurned(*r, x, y, 3); });
  EXPECT_GT(inside, 200);
  EXPECT_EQ(outside, 0);
  ASSERT_TRUE(r->FillStrokes());
  EXPECT_GE(r->FillStrokes()->Tabx.Count(), 4);

  const QByteArray bytes = OnePdfPage([&](PdfDocument& pdf) {
    HatchedTurnedRect()->Dessine_inPDF(pdf.PageGraphics(), &pdf, 0, 0, 1, true);
  });
  const QImage page = RenderBoxPdf(bytes, 400);
  auto [pin, pout] = RedInsideOutside(
      page, 2, [&](double x, double y) { return InsideTurned(*r, x, y, 3); },
      [&](double x, double y) { return OutsideTurned(*r, x, y, 3); });
  EXPECT_GT(pin, 400);
  EXPECT_EQ(pout, 0);
}

TEST_F(BoxDrawing, HatchedOvalStrokesStayInsideTheEllipse) {
  auto o = HatchedOval();
  Picture pic(200, 200, false);
  pic.graphics().state().AntiAlias = false;
  o->Dessine(&pic.graphics(), 0, 0, 1, true);
  auto in = [](double x, double y) { return InCircle(x, y, 3); };
  auto out = [](double x, double y) { return !InCircle(x, y, -3); };
  auto [inside, outside] = RedInsideOutside(pic.image(), 1, in, out);
  EXPECT_GT(inside, 500);
  EXPECT_EQ(outside, 0);
  EXPECT_TRUE(IsWhite(pic.image().pixelColor(45, 45)));  // box corner, off the ellipse

  const QByteArray bytes = OnePdfPage([&](PdfDocument& pdf) {
    HatchedOval()->Dessine_inPDF(pdf.PageGraphics(), &pdf, 0, 0, 1, true);
  });
  const QImage page = RenderBoxPdf(bytes, 400);
  auto [pin, pout] = RedInsideOutside(page, 2, in, out);
  EXPECT_GT(pin, 1000);
  EXPECT_EQ(pout, 0);
}

TEST_F(BoxDrawing, RectangleOrderFillStrokesDashedOutlineHandles) {
  auto r = Box<Objet_Rect>(0, 0, 40, 20);
  r->isRempli = true;
  r->CFond = 3;
  r->Ep_Trait = 1.5;
  r->APointille(true, {6, 3});
  r->Affecte_Hatch(45, 5, 0, 0, 0, 0, 0.25);
  r->isSelected = true;
  RecordingGraphics g;
  r->Dessine(&g, 0, 0, 2, true);
  ASSERT_GE(g.ops.size(), 4u);
  EXPECT_EQ(g.ops[0].kind, "FillPath");
  EXPECT_EQ(g.ops[0].state.DrawingColor, QColor(0, 255, 0));
  EXPECT_EQ(g.ops[1].state.PenSize, 1);  // strokes: 0.25 × 2, at least 1 pixel, solid
  EXPECT_TRUE(g.ops[1].state.LineDash.empty());
  EXPECT_EQ(g.ops[2].kind, "DrawPath");
  EXPECT_EQ(g.ops[2].state.PenSize, 3);
  EXPECT_EQ(g.ops[2].state.LineDash, (std::vector<double>{4, 2}));
  EXPECT_TRUE(g.ops[3].state.LineDash.empty());  // handles
  EXPECT_TRUE(g.state().LineDash.empty());
}

// The strokes are made by the edits (the hatch's assignment, Min_Max) and
// only drawn: in the rectangle's own line colour at each drawing.
TEST_F(BoxDrawing, FillStrokesFollowTheEditsAndTheLineColour) {
  auto r = Box<Objet_Rect>(0, 0, 100, 50);
  r->Affecte_Hatch(45, 10, 0, 0, 0, 0, 0.25);
  const Ref<Objet_Texture> first = r->FillStrokes();
  ASSERT_TRUE(first);
  RecordingGraphics g;
  r->Dessine(&g, 0, 0, 1, true);
  r->Dessine(&g, 0, 0, 1, true);
  EXPECT_EQ(r->FillStrokes().get(), first.get());

  // A colour change needs no new strokes: they draw in the new colour.
  r->CLine = 5;
  RecordingGraphics after;
  r->Dessine(&after, 0, 0, 1, true);
  ASSERT_FALSE(after.ops.empty());
  EXPECT_EQ(after.ops.back().state.DrawingColor, QColor(0, 0, 255));
  EXPECT_EQ(after.ops.front().state.DrawingColor, QColor(0, 0, 255));
  EXPECT_EQ(r->FillStrokes().get(), first.get());

  // Too small for two strokes: the old set goes with the new shape.
  r->LPointsX[1] = 6;
  r->LPointsY[1] = 6;
  r->Min_Max();
  EXPECT_FALSE(r->FillStrokes());
  EXPECT_EQ(r->baseX1(), 6);

  // A hatch without a family gives no list at all.
  auto none = Box<Objet_Rect>(0, 0, 100, 50);
  none->Set_mType_Hatch(Ref<THachure>::make());
  none->Min_Max();
  EXPECT_FALSE(none->FillStrokes());
}

TEST_F(BoxDrawing, OvalOutlineCarriesNoHatchAndTheStrokesComeLast) {
  auto o = Box<Objet_Oval>(0, 0, 60, 40);
  o->Affecte_Hatch(0, 5, 0, 0, 0, 0, 0.25);
  o->Min_Max();
  EXPECT_FALSE(o->Outline()->mType_Hatch());
  o->APointille(true, {4, 2});
  o->CLine = 5;
  RecordingGraphics g;
  o->Dessine(&g, 0, 0, 1, true);
  EXPECT_FALSE(o->Outline()->FillStrokes());
  ASSERT_TRUE(o->FillStrokes());
  ASSERT_GE(g.ops.size(), 2u);
  EXPECT_FALSE(g.ops.front().state.LineDash.empty());  // the outline, dashed, first
  EXPECT_EQ(g.ops.front().state.DrawingColor, QColor(0, 0, 255));
  EXPECT_TRUE(g.ops.back().state.LineDash.empty());  // then the strokes, solid
  // The outline is drawn in the oval's look; the outline polygon keeps its own.
  EXPECT_FALSE(o->Outline()->isPointille);

  // An oval never given Min_Max is drawn through a coarser outline made for
  // that drawing only.
  auto fresh = Objet_Dessin::Make<Objet_Oval>(nullptr);
  fresh->LPointsX[1] = 60;
  fresh->LPointsY[1] = 40;
  RecordingGraphics h;
  fresh->Dessine(&h, 0, 0, 1, true);
  EXPECT_FALSE(h.ops.empty());
  EXPECT_FALSE(fresh->Outline());
}

TEST_F(BoxDrawing, RoundedRectangleDrawsThroughItsOutline) {
  auto rr = Box<Objet_RRect>(0, 0, 100, 50);
  rr->Diam1 = 20;
  rr->Diam2 = 10;
  rr->Min_Max();
  rr->Affecte_Hatch(45, 5, 0, 0, 0, 0, 0.25);
  // The strokes are the rounded rectangle's, clipped to its outline, which
  // carries none of its own.
  const Ref<Objet_Texture> strokes = rr->FillStrokes();
  ASSERT_TRUE(strokes);
  EXPECT_FALSE(rr->Outline()->mType_Hatch());
  EXPECT_FALSE(rr->Outline()->FillStrokes());
  for (long k = 0; k <= strokes->Tabx.LastIndex(); ++k) {
    const double x = strokes->Tabx[k], y = strokes->Taby[k];
    // Nothing in the corner outside the rounding of corner 0.
    EXPECT_FALSE(x < 1 && y < 1) << x << ", " << y;
  }
  RecordingGraphics g;
  rr->Dessine(&g, 0, 0, 1, true);
  EXPECT_EQ(rr->FillStrokes().get(), strokes.get());
  rr->Affecte_Hatch(0, 0, 0, 0, 0, 0, 0.25);  // hatch removed
  EXPECT_FALSE(rr->FillStrokes());
}

// The ellipse drawn on screen matches its outline polygon drawn in its
// place but for anti-aliasing, turned or not: the fill inside, the outline
// through the polygon's points, white outside.
TEST_F(BoxDrawing, TheScreenEllipseMatchesItsOutlinePolygon) {
  struct Case {
    double angle, height;
  };
  // Thin ovals too: less than a pixel high on screen.
  for (const Case c : {Case{0, 80}, Case{30, 80}, Case{-75, 80}, Case{0, 0.4}, Case{30, 0.6}}) {
    const double angle = c.angle;
    const bool thin = c.height < 1;
    SCOPED_TRACE(testing::Message() << angle << " " << c.height);
    auto o = Box<Objet_Oval>(60, 100 - c.height / 2, 220, 100 + c.height / 2);
    o->angle = angle;
    o->isRempli = true;
    o->CFond = 4;
    o->CLine = 1;  // red
    o->Ep_Trait = 3;
    o->Min_Max();
    auto paint = [&](bool ellipse) {
      return PaintOnWhite(280, 200, [&](Graphics& g) {
        if (ellipse)
          o->Dessine(&g, 0, 0, 1, true);
        else
          Objet_BasePolygon::DrawPointOutline(
              g, *o, Objet_BasePolygon::KeptPoints(o->Outline()->LPointsX, o->Outline()->LPointsY),
              0, 0, 1, true, false);
      });
    };
    const QImage ellipse = paint(true), polygon = paint(false);
    EXPECT_LT(PixelsApart(ellipse, polygon, 96), 12);
    const QColor fill = polygon.pixelColor(140, 100);
    EXPECT_FALSE(IsWhite(fill));
    if (!thin) {
      EXPECT_EQ(ellipse.pixelColor(140, 100), fill);
    }
    const Ref<Objet_Polygon> outline = o->Outline();
    for (long i = 0; i < outline->LPointsX.Count(); i += 15) {
      const int x = static_cast<int>(std::floor(outline->LPointsX[i]));
      const int y = static_cast<int>(std::floor(outline->LPointsY[i]));
      EXPECT_TRUE(IsRed(ellipse.pixelColor(x, y))) << x << ", " << y;
      // The thin polygon's sharp turns at the ends miss a probe or two.
      if (!thin) {
        EXPECT_TRUE(IsRed(polygon.pixelColor(x, y))) << x << ", " << y;
      }
    }
    EXPECT_TRUE(IsWhite(ellipse.pixelColor(2, 2)));
  }
}

// An oval square to the drawing has corners level only to rounding (they
// come from a cosine and a sine): it is drawn with the painter's ellipse,
// the same pixels as the path of a unit circle mapped onto its corners.
TEST_F(BoxDrawing, TheLevelOvalMatchesThePathThroughItsCorners) {
  struct Case {
    double x, y, w, h, zoom, pen;
    bool filled;
  };
  for (const Case c : {Case{33.3, 41.7, 1.4, 1.4, 1, 1, false}, Case{10.1, 12.9, 7, 7, 1, 1, false},
                       Case{60.37, 20.11, 42.5, 17.2, 1, 3, true},
                       Case{120.3, 80.6, 250, 250, 0.2, 1, false},
                       Case{17.5, 9.25, 31, 44, 2.5, 1, true}}) {
    SCOPED_TRACE(testing::Message() << c.x << " " << c.w << "x" << c.h << " zoom " << c.zoom);
    auto o = Box<Objet_Oval>(c.x, c.y, c.x + c.w, c.y + c.h);
    o->isRempli = c.filled;
    o->CFond = 4;
    o->CLine = 1;
    o->Ep_Trait = c.pen;
    o->Min_Max();
    const QImage drawn = PaintOnWhite(200, 160, [&](Graphics& g) {
      g.SetPixelGrid(true);
      o->Dessine(&g, 0, 0, c.zoom, true);
    });
    const QImage path = PaintOnWhite(200, 160, [&](Graphics& g) {
      g.SetPixelGrid(true);
      const QPointF p0 = o->Pixel(o->LocalPointsX[0], o->LocalPointsY[0], 0, 0, c.zoom);
      const QPointF p1 = o->Pixel(o->LocalPointsX[1], o->LocalPointsY[1], 0, 0, c.zoom);
      const QPointF p3 = o->Pixel(o->LocalPointsX[3], o->LocalPointsY[3], 0, 0, c.zoom);
      const QPointF u = p1 - p0, v = p3 - p0;
      QPainterPath unit;
      unit.addEllipse(QRectF(0, 0, 1, 1));
      const QTransform box(u.x(), u.y(), v.x(), v.y(), p0.x(), p0.y());
      Objet_BasePolygon::DrawPathOutline(g, *o, box.map(unit), 0, 0, c.zoom, true, false);
    });
    EXPECT_EQ(PixelsApart(drawn, path, 0), 0);
  }
}

// A rectangle square to the screen is drawn with the painter's rectangle:
// the same pixels as the path through its corners, at any pen width and
// fractional zoom, filled or not.
TEST_F(BoxDrawing, TheScreenRectangleMatchesThePathThroughItsCorners) {
  struct Case {
    double width, zoom;
    bool filled;
  };
  for (const Case c :
       {Case{1, 1, true}, Case{3, 1, false}, Case{2, 0.37, true}, Case{0.5, 2.6, true}}) {
    SCOPED_TRACE(testing::Message() << c.width << " " << c.zoom << " " << c.filled);
    auto r = Box<Objet_Rect>(20.3, 30.6, 160.2, 120.9);
    r->isRempli = c.filled;
    r->CFond = 4;
    r->CLine = 1;
    r->Ep_Trait = c.width;
    r->Min_Max();
    auto paint = [&](bool primitive) {
      return PaintOnWhite(460, 340, [&](Graphics& g) {
        if (primitive)
          r->Dessine(&g, 0, 0, c.zoom, true);
        else
          Objet_BasePolygon::DrawPointOutline(
              g, *r,
              Objet_BasePolygon::KeptPoints(r->LocalPointsX.Checked(), r->LocalPointsY.Checked()),
              0, 0, c.zoom, true, false);
      });
    };
    const QImage rect = paint(true), path = paint(false);
    EXPECT_EQ(PixelsApart(rect, path, 8), 0);
  }
}

// The rounded box drawn on screen matches its outline polygon drawn in its
// place but for anti-aliasing: turned or not, diameters limited to the box,
// square corners, dashed and hatched; the fill inside, the outline through
// the polygon's points, white outside.
TEST_F(BoxDrawing, TheScreenRoundedBoxMatchesItsOutlinePolygon) {
  struct Case {
    double angle, diam1, diam2;
    bool dashed, hatched;
    double height = 80;
  };
  const Case cases[] = {{0, 40, 30, false, false},
                        {30, 60, 20, false, true},
                        {-75, 300, 50, false, false},
                        {12, 0, 0, false, false},
                        {45, 50, 40, true, false},
                        // less than a pixel high on screen
                        {0, 40, 30, false, false, 0.5},
                        {20, 10, 10, false, false, 0.7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.angle << " " << c.diam1 << " " << c.diam2 << " " << c.height);
    const bool thin = c.height < 1;
    auto rr = Box<Objet_RRect>(60, 100 - c.height / 2, 220, 100 + c.height / 2);
    rr->angle = c.angle;
    rr->Diam1 = c.diam1;
    rr->Diam2 = c.diam2;
    rr->isRempli = true;
    rr->CFond = 4;
    rr->CLine = 1;  // red
    rr->Ep_Trait = 3;
    if (c.dashed) rr->APointille(true, {6, 3});
    if (c.hatched) rr->Affecte_Hatch(45, 8, 0, 0, 0, 0, 0.25);
    rr->Min_Max();
    auto paint = [&](bool roundedBox) {
      return PaintOnWhite(280, 200, [&](Graphics& g) {
        if (roundedBox)
          rr->Dessine(&g, 0, 0, 1, true);
        else
          Objet_BasePolygon::DrawPointOutline(
              g, *rr,
              Objet_BasePolygon::KeptPoints(rr->Outline()->LPointsX, rr->Outline()->LPointsY), 0, 0,
              1, true, true);
      });
    };
    const QImage box = paint(true), polygon = paint(false);
    EXPECT_LT(PixelsApart(box, polygon, 96), 12);
    const QColor fill = polygon.pixelColor(140, 100);
    EXPECT_FALSE(IsWhite(fill));
    if (!c.hatched && !thin) {
      EXPECT_EQ(box.pixelColor(140, 100), fill);
    }
    if (!c.dashed && !thin) {
      const Ref<Objet_Polygon> outline = rr->Outline();
      for (long i = 0; i < outline->LPointsX.Count(); i += 7) {
        const int x = static_cast<int>(std::floor(outline->LPointsX[i]));
        const int y = static_cast<int>(std::floor(outline->LPointsY[i]));
        EXPECT_TRUE(IsRed(box.pixelColor(x, y))) << x << ", " << y;
        EXPECT_TRUE(IsRed(polygon.pixelColor(x, y))) << x << ", " << y;
      }
    }
    EXPECT_TRUE(IsWhite(box.pixelColor(2, 2)));
  }
}

}  // namespace
