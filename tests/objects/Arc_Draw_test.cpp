// The arc on a picture and on a PDF page, its handles, highlight band, end
// points and fill strokes.
#include <QtCore/QBuffer>
#include <QtCore/QRegularExpression>
#include <QtGui/QPainter>
#include <QtPdf/QPdfDocument>
#include <cmath>

#include "ArcTestSupport.h"
#include "core/THachure.h"
#include "core/TPointille.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_Texture.h"
#include "pdfprint/PdfDocument.h"
#include "pdfprint/PdfPageGraphics.h"
#include "pdfprint/Qpdf.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

using namespace ArcTest;

namespace {

// A white picture of 200 × 200 pixels with the arc drawn on it, without
// anti-aliasing so that the probes are certain.
QImage Draw(const Ref<Objet_Arc>& arc) {
  Picture pic(200, 200, false);
  Graphics& g = pic.graphics();
  g.state().AntiAlias = false;
  g.SetColor(Qt::white);
  g.FillRectangle(0, 0, 200, 200);
  arc->Dessine(&g, 0, 0, 1.0, true);
  return pic.image();
}

bool Dark(const QImage& im, int x, int y) { return qGray(im.pixel(x, y)) < 80; }

// A quarter circle of radius 60 about (100, 100), 3 wide, black, from
// (160, 100) down to (100, 160).
Ref<Objet_Arc> Quarter() {
  Ref<Objet_Arc> a = Arc(100, 100, 60, 60, 0, 90);
  a->Ep_Trait = 3;
  return a;
}

QByteArray PdfContent(const QByteArray& pdf) {
  QPDF q;
  q.processMemoryFile("arc", pdf.constData(), static_cast<size_t>(pdf.size()));
  QPDFPageObjectHelper page = QPDFPageDocumentHelper(q).getAllPages().at(0);
  Pl_Buffer buffer("content");
  page.pipeContents(&buffer);
  std::shared_ptr<Buffer> b = buffer.getBufferSharedPointer();
  return QByteArray(reinterpret_cast<const char*>(b->getBuffer()),
                    static_cast<qsizetype>(b->getSize()));
}

std::vector<double> PdfAlphas(const QByteArray& pdf, const char* key) {
  QPDF q;
  q.processMemoryFile("arc", pdf.constData(), static_cast<size_t>(pdf.size()));
  QPDFObjectHandle states = QPDFPageDocumentHelper(q)
                                .getAllPages()
                                .at(0)
                                .getObjectHandle()
                                .getKey("/Resources")
                                .getKey("/ExtGState");
  std::vector<double> out;
  if (!states.isDictionary()) return out;
  for (const std::string& name : states.getKeys()) {
    QPDFObjectHandle v = states.getKey(name).getKey(key);
    if (v.isNumber()) out.push_back(v.getNumericValue());
  }
  return out;
}

// How far each pixel of a picture drawn on white is from white, its largest
// channel difference, and that over the 3 × 3 pixels about it.
struct Ink {
  int size = 0;
  std::vector<int> ink;
  double total = 0;
  int at(int x, int y) const {
    return x < 0 || y < 0 || x >= size || y >= size ? 0 : ink[std::size_t(y * size + x)];
  }
  int blurred(int x, int y) const {
    int sum = 0;
    for (int j = -1; j <= 1; ++j)
      for (int i = -1; i <= 1; ++i) sum += at(x + i, y + j);
    return sum / 9;
  }
};

Ink InkOf(const QImage& im) {
  Ink out;
  out.size = im.width();
  for (int y = 0; y < im.height(); ++y) {
    for (int x = 0; x < im.width(); ++x) {
      const QRgb p = im.pixel(x, y);
      const int v = 255 - std::min({qRed(p), qGreen(p), qBlue(p)});
      out.ink.push_back(v);
      out.total += v;
    }
  }
  return out;
}

// Draws the arc as it was drawn through polygons: the closed sector in the
// fill colour edged one pixel wide in it, then the open outline with the
// arc's pen.
void DrawThroughPolygons(const Ref<Objet_Arc>& arc, Graphics& g, double zoom) {
  if (arc->isRempli) {
    const Ref<Objet_Polygon> sector = Geometrie::DoConvertArcToPolygon(arc);
    ASSERT_TRUE(sector);
    sector->Ep_Trait = 0;
    sector->CLine = arc->CFond;
    sector->hexColorLine = arc->hexColorBack;
    sector->TrLine = arc->TrFond;
    sector->Dessine(&g, 0, 0, zoom, true);
  }
  const bool filled = arc->isRempli;
  arc->isRempli = false;
  const Ref<Objet_Polygon> outline = Geometrie::DoConvertArcToPolygon(arc);
  arc->isRempli = filled;
  ASSERT_TRUE(outline);
  outline->Dessine(&g, 0, 0, zoom, true);
}

QImage RenderPdf(const QByteArray& pdf, int scale) {
  QByteArray copy = pdf;
  QBuffer device(&copy);
  device.open(QIODevice::ReadOnly);
  QPdfDocument doc;
  doc.load(&device);
  QImage page = doc.render(0, (doc.pagePointSize(0) * scale).toSize());
  QImage out(page.size(), QImage::Format_RGB32);
  out.fill(Qt::white);
  QPainter p(&out);
  p.drawImage(0, 0, page);
  return out;
}

}  // namespace

TEST_F(ArcFixture, PictureShowsStrokeAndArrowHeads) {
  const QImage plain = Draw(Quarter());
  EXPECT_TRUE(Log().isEmpty()) << Log().toStdString();
  const double c = 100 + 60 * std::cos(3.141592653589793 / 4);
  EXPECT_TRUE(Dark(plain, int(c), int(c)));  // on the curve at 45 degrees
  EXPECT_FALSE(Dark(plain, 58, 58));         // the other side of the circle
  EXPECT_FALSE(Dark(plain, 100, 100));       // the centre: not filled
  EXPECT_FALSE(Dark(plain, 112, 164));       // where the end head goes

  Ref<Objet_Arc> a = Quarter();
  a->AArrow(Head(6, 15, 15, 20, true), false, true);  // filled triangle at the end
  a->AArrow(Head(2, 15, 15, 30), true, false);        // open arrow at the start
  const QImage headed = Draw(a);
  // The end head lies along the tangent into the arc, towards +x.
  EXPECT_TRUE(Dark(headed, 112, 164));
  EXPECT_TRUE(Dark(headed, 106, 162));
  EXPECT_FALSE(Dark(headed, 94, 164));
  // The start head's barbs run down from (160, 100) along the tangent (+y),
  // on both sides of the curve.
  EXPECT_TRUE(Dark(headed, 164, 106));
  EXPECT_TRUE(Dark(headed, 156, 106));
  EXPECT_FALSE(Dark(plain, 164, 106));
  EXPECT_FALSE(Dark(plain, 156, 106));
  EXPECT_TRUE(Dark(headed, int(c), int(c)));
}

TEST_F(ArcFixture, FilledArcIsASectorUnderItsOutline) {
  Ref<Objet_Arc> a = Quarter();
  a->isRempli = true;
  a->CFond = -1;
  a->hexColorBack = "&hFF0000";
  a->Min_Max();
  const QImage im = Draw(a);
  const QRgb inside = im.pixel(120, 120);
  EXPECT_EQ(qRed(inside), 255);
  EXPECT_EQ(qGreen(inside), 0);
  EXPECT_FALSE(Dark(im, 120, 120));
  // Outside the sector, on the other side of the start radius.
  EXPECT_EQ(im.pixel(120, 80), qRgb(255, 255, 255));
  // The curved edge is stroked in the line colour.
  const double c = 100 + 60 * std::cos(3.141592653589793 / 4);
  EXPECT_TRUE(Dark(im, int(c), int(c)));
}

TEST_F(ArcFixture, PdfPageHoldsDashedVectorPathsWithTransparency) {
  Ref<Objet_Arc> a = Quarter();
  a->isPointille = true;
  a->SPointille = Ref<TPointille>::make();
  a->SPointille->Affecte(std::vector<double>{6, 3});
  a->isRempli = true;
  a->CFond = -1;
  a->hexColorBack = "&h0000FF";
  a->TrFond = 50;
  a->AArrow(Head(6, 15, 15, 20, true), false, true);
  a->Min_Max();

  PdfDocument doc;
  ASSERT_TRUE(doc.CreateNewPDF());
  ASSERT_TRUE(doc.AppendPage(200, 200));
  a->Dessine_inPDF(doc.PageGraphics(), &doc, 0, 0, 1.0, true);
  ASSERT_TRUE(doc.CloseFile());
  const QByteArray pdf = doc.GetBuffer();

  const QByteArray content = PdfContent(pdf);
  // Vector paths, the dash array of the outline, and a half-transparent fill.
  EXPECT_TRUE(content.contains(" l\n") || content.contains(" l "));
  EXPECT_TRUE(QString::fromLatin1(content).contains(
      QRegularExpression(R"(\[\s*[0-9.]+\s+[0-9.]+\s*\]\s*[0-9.]+\s+d\b)")))
      << content.left(3000).data();
  const std::vector<double> fills = PdfAlphas(pdf, "/ca");
  EXPECT_NE(
      std::find_if(fills.begin(), fills.end(), [](double v) { return std::abs(v - 0.5) < 0.01; }),
      fills.end());

  const QImage page = RenderPdf(pdf, 2);
  // Half-transparent blue inside the sector, on white.
  const QRgb inside = page.pixel(2 * 120, 2 * 120);
  EXPECT_GT(qBlue(inside), 200);
  EXPECT_GT(qRed(inside), 100);
  EXPECT_LT(qRed(inside), 160);
  // The end head, filled in the line colour.
  EXPECT_TRUE(Dark(page, 2 * 112, 2 * 164));
  // The dashed outline has gaps: along the curve, dark and light both occur.
  int dark = 0, light = 0;
  for (int i = 5; i < 85; ++i) {
    const double t = i / 57.29577951308232;
    const QRgb p = page.pixel(int(2 * (100 + 61 * std::cos(t))), int(2 * (100 + 61 * std::sin(t))));
    (qGray(p) < 80 ? dark : light)++;
  }
  EXPECT_GT(dark, 10);
  EXPECT_GT(light, 10);
}

TEST_F(ArcFixture, HandlesShowByStateAndSize) {
  Module1::z_dim_handles = 6;
  Module1::z_dim_handles_2 = 3;
  auto handleOps = [](const RecordingGraphics& g, const QString& kind) {
    return std::count_if(g.ops.begin(), g.ops.end(), [&](const auto& o) { return o.kind == kind; });
  };
  Ref<Objet_Arc> a = Arc(0, 0, 50, 50, 0, 90);
  RecordingGraphics g;
  a->Dessine_Poignees(&g, 0, 0, 1);
  // Drawing handles selects nothing: the live marquee draws its candidates'.
  EXPECT_FALSE(a->isSelected);
  EXPECT_EQ(handleOps(g, "FillOval"), 2);  // the middle marker: rim and disc
  EXPECT_GE(handleOps(g, "FillRectangle") + handleOps(g, "FillPolygon"), 2);

  // A tiny arc on screen shows its start handle only.
  Ref<Objet_Arc> tiny = Arc(0, 0, 1, 1, 0, 90);
  RecordingGraphics t;
  tiny->Dessine_Poignees(&t, 0, 0, 2);  // a box of 2 × 2 pixels
  EXPECT_EQ(handleOps(t, "FillOval"), 0);
  RecordingGraphics u;
  tiny->Dessine_Poignees(&u, 0, 0, 4);
  EXPECT_EQ(handleOps(u, "FillOval"), 2);

  // Locked red, grouped grey, else black.
  Ref<Objet_Arc> l = Arc(0, 0, 50, 50, 0, 90);
  l->isLocked = true;
  l->isGrouped = true;
  RecordingGraphics lg;
  l->Dessine_Poignees(&lg, 0, 0, 1);
  EXPECT_EQ(lg.ops.back().state.DrawingColor, QColor(255, 0, 0));
  l->isLocked = false;
  RecordingGraphics gg;
  l->Dessine_Poignees(&gg, 0, 0, 1);
  EXPECT_EQ(gg.ops.back().state.DrawingColor, Module1::grey);

  // While an object is dragged nothing is drawn, but with the lasso.
  drawing->gesture.Objet_Drag = 3;
  Ref<Objet_Arc> d = Arc(0, 0, 50, 50, 0, 90);
  RecordingGraphics dg;
  d->Dessine_Poignees(&dg, 0, 0, 1);
  EXPECT_TRUE(dg.ops.empty());
  tools.Set_Tool(Tool::FromNumber(14));
  d->Dessine_Poignees(&dg, 0, 0, 1);
  EXPECT_FALSE(dg.ops.empty());
  EXPECT_FALSE(d->isSelected);
}

TEST_F(ArcFixture, HighlightBandAndEndPoints) {
  Ref<Objet_Arc> a = Arc(0, 0, 5, 5, 0, 90);
  const Ref<TLine> e = a->Extremite_Arc(10, 20, 2);
  EXPECT_NEAR(e->Pt1X, 30, 1e-12);
  EXPECT_NEAR(e->Pt1Y, 40, 1e-12);
  EXPECT_NEAR(e->Pt2X, 20, 1e-12);
  EXPECT_NEAR(e->Pt2Y, 50, 1e-12);
  const Ref<TLine> full = Arc(0, 0, 5, 5, 0, 360)->Extremite_Arc(0, 0, 1);
  EXPECT_NEAR(full->Pt1X, full->Pt2X, 1e-12);
  EXPECT_NEAR(full->Pt1Y, full->Pt2Y, 1e-12);

  RecordingGraphics g;
  a->Highlight(&g, 0, 0, 1, false);
  ASSERT_EQ(g.ops.size(), 1u);
  EXPECT_EQ(g.ops[0].kind, "FillPolygon");
  EXPECT_EQ(g.ops[0].state.DrawingColor.green(), 255);
  EXPECT_EQ(g.ops[0].state.DrawingColor.alpha(), 128);

  // A huge sweep stored without folding still gives a bounded band.
  Ref<Objet_Arc> h = Arc(0, 0, 5, 5, 0, 90);
  h->LPointsX[2] = 1e300;
  RecordingGraphics hg;
  h->Highlight(&hg, 0, 0, 1, false);
  ASSERT_EQ(hg.ops.size(), 1u);
  EXPECT_LE(hg.ops[0].values.size(), 4000u);
}

TEST_F(ArcFixture, FillStrokesClippedToTheSector) {
  Ref<Objet_Arc> a = Arc(0, 0, 40, 40, 0, 90);
  a->CLine = 1;
  a->TrLine = 40;
  a->Ep_Trait = 3;
  a->isPointille = true;
  a->SPointille = Ref<TPointille>::make();
  a->SPointille->Affecte(std::vector<double>{4, 2});
  a->Affecte_Hatch(45, 5, 0, 0, 0, 0, 0.25);
  a->Calcul_Texture();
  EXPECT_FALSE(a->isRempli);
  EXPECT_EQ(a->Min_x, 0);  // the box takes in the centre
  ASSERT_TRUE(a->FillStrokes());
  const Objet_Texture& s = *a->FillStrokes();
  EXPECT_EQ(s.CLine, 1);
  EXPECT_EQ(s.TrLine, 40);
  EXPECT_EQ(s.Ep_Trait, 0.25);
  EXPECT_FALSE(s.isPointille);
  EXPECT_EQ(s.Tabx.Count() % 2, 0);
  for (long i = 0; i + 1 < s.Tabx.Count(); i += 2) {
    const double mx = (s.Tabx[i] + s.Tabx[i + 1]) / 2, my = (s.Taby[i] + s.Taby[i + 1]) / 2;
    EXPECT_TRUE(Geometrie::Point_In_Arc(mx, my, a)) << mx << "," << my;
  }
  EXPECT_EQ(a->baseX0(), a->Min_x);
  EXPECT_EQ(a->baseY0(), a->Min_y);
  EXPECT_EQ(a->baseX1(), a->Max_x);
  EXPECT_EQ(a->baseY1(), a->Max_y);

  // The arc shrinks below the spacing: the old strokes go.
  a->LPointsX[1] = 2;
  a->LPointsY[2] = 2;
  a->Min_Max();
  a->Calcul_Texture();
  EXPECT_FALSE(a->FillStrokes());
  EXPECT_EQ(a->baseX1(), a->Max_x);

  // All spacings 0: no strokes, no failure.
  Ref<Objet_Arc> z = Arc(0, 0, 40, 40, 0, 90);
  z->Affecte_Hatch(30, 0, 0, 60, 0, 0, 0.25);
  z->Calcul_Texture();
  EXPECT_FALSE(z->FillStrokes());
  EXPECT_TRUE(Log().isEmpty());

  // A hatch wins over a texture.
  Ref<Objet_Arc> both = Arc(0, 0, 40, 40, 0, 100);
  Ref<TTexture> tex = Ref<TTexture>::make();
  tex->PasdeduplicationX = 1;
  tex->PasdeduplicationY = 1;
  tex->TabLines.clear();
  tex->TabLines.Append(TLine(0, 0, 1, 1));
  both->Affecte_Texture(tex, 1, 0.25);
  both->Set_mType_Hatch(Ref<THachure>::make());
  both->mType_Hatch()->Affecte(0, 10, 0, 0, 0, 0);
  both->Calcul_Texture();
  ASSERT_TRUE(both->FillStrokes());
  for (long i = 0; i + 1 < both->FillStrokes()->Taby.Count(); i += 2)
    EXPECT_NEAR(both->FillStrokes()->Taby[i], both->FillStrokes()->Taby[i + 1], 1e-9);
}

// On screen the arc is drawn as the oval's arc (and its sector as a pie),
// and matches the polygon it was drawn through before but for the
// polygon's chords: from below a pixel to thousands, circular and
// elliptic, short and long sweeps either way, pen widths, caps and zooms,
// on a picture that keeps strokes on the pixel grid as the canvas does.
TEST_F(ArcFixture, TheScreenArcMatchesItsPolygon) {
  using Cap = Graphics::LineCap;
  struct Case {
    double rx, ry, start, sweep, width, zoom;
    Cap cap;
    bool filled = false;
  };
  const Case cases[] = {
      {0.2, 0.2, 0, 90, 1, 1, Cap::Flat},  // steps below the point tolerance: nothing
      {0.6, 0.6, 30, 200, 0, 1, Cap::Round},
      {0.5, 0.4, 10, 300, 1, 3.7, Cap::Square},
      {0.9, 0.9, 0, 359, 1, 0.2, Cap::Square, true},
      {3, 3, 0, 359, 1, 1, Cap::Square},
      {6, 4, 45, -120, 3, 1, Cap::Round},
      {2, 2, 0, 90, 0, 3.7, Cap::Flat, true},
      {9, 9, 0, 2, 3, 1, Cap::Round},
      {40, 40, 20, 90, 1, 1, Cap::Flat, true},
      {60, 35, -30, 200, 3, 1, Cap::Square},
      {80, 80, 100, -250, 10, 1, Cap::Round},
      {150, 90, 60, 200, 1, 3.7, Cap::Flat, true},
      {400, 400, 10, 359, 3, 0.2, Cap::Round},
      {500, 300, 200, 5, 10, 0.2, Cap::Square, true},
      {1200, 1200, 45, 90, 0, 0.2, Cap::Square},
      {2000, 2000, 80, 20, 1, 1, Cap::Square},
      {3000, 1800, 250, 40, 3, 3.7, Cap::Round},
      {5000, 5000, 0, 359, 10, 1, Cap::Flat},
      {4000, 2500, -100, -60, 1, 3.7, Cap::Flat, true},
  };
  constexpr int kSize = 160;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rx << " x " << c.ry << " from " << c.start << " by "
                                    << c.sweep << ", pen " << c.width << ", zoom " << c.zoom);
    // The arc's middle at the picture's centre.
    double mid = (c.start + c.sweep / 2) / 57.29577951308232;
    if (c.rx != c.ry) mid = Geometrie::Angle_equi_ellipse(mid, c.rx, c.ry);
    const double cx = kSize / 2 / c.zoom - c.rx * std::cos(mid);
    const double cy = kSize / 2 / c.zoom - c.ry * std::sin(mid);
    Ref<Objet_Arc> arc = Arc(cx, cy, c.rx, c.ry, c.start, c.sweep);
    arc->Ep_Trait = c.width;
    arc->CLine = 1;  // red, partly transparent
    arc->TrLine = 80;
    arc->isRempli = c.filled;
    arc->CFond = 5;  // blue, half transparent
    arc->TrFond = 50;
    arc->Min_Max();
    auto paint = [&](bool polygon) {
      Picture pic(kSize, kSize, false);
      pic.SetPixelGrid(true);
      Graphics& g = pic.graphics();
      g.SetLineCap(c.cap);
      if (polygon)
        DrawThroughPolygons(arc, g, c.zoom);
      else
        arc->Dessine(&g, 0, 0, c.zoom, true);
      return pic.image().copy();
    };
    const QImage drawn = paint(false), polygon = paint(true);
    // The polygon's chords fall inside the curve by up to r (1 - cos(step /
    // 2)), its step 0.03 radians (finer on radii of thousands); an edge
    // moved by a fraction f of a pixel changes its pixels by up to f × 255.
    double step = 0.03;
    const double k = 1 - 2 / (c.rx + c.ry);
    if (-1 <= k && k <= 1) step = std::max(0.001, std::min(step, std::acos(k)));
    const double chordError = std::max(c.rx, c.ry) * c.zoom * (1 - std::cos(step / 2));
    const Ink a = InkOf(drawn), b = InkOf(polygon);
    int worst = 0, worstBlurred = 0;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        worst = std::max(worst, std::abs(a.at(x, y) - b.at(x, y)));
        worstBlurred = std::max(worstBlurred, std::abs(a.blurred(x, y) - b.blurred(x, y)));
      }
    }
    // Each pixel within a third of full ink plus the chords' error: a thin
    // pen's anti-aliasing depends on where the segments' ends fall, and the
    // polygon's hundred points on a circle of a pixel overlap. Over 3 × 3
    // pixels, where a line moved by f of a pixel changes by up to f × 85,
    // within 16 levels plus that; and the ink as a whole within 2 % and two
    // full pixels.
    EXPECT_LE(worst, 80 + 255 * chordError);
    EXPECT_LE(worstBlurred, 16 + 85 * chordError);
    EXPECT_LE(std::abs(a.total - b.total), 0.02 * b.total + 2 * 255);
  }
  EXPECT_TRUE(Log().isEmpty()) << Log().toStdString();
}
