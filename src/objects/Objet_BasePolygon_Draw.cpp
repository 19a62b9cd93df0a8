// Point-list objects on screen and on PDF pages: the kept point list, the
// outline with its colour fill, the clipped hatch or texture strokes kept
// as a cache, the dashed or solid stroke and the arrow heads.
#include <QtGui/QPainterPath>
#include <algorithm>
#include <cmath>
#include <memory>

#include "core/Module1.h"
#include "core/Module1_Colors.h"
#include "core/TArrow.h"
#include "geometry/Fill_Polygon.h"
#include "geometry/Fill_Rect.h"
#include "geometry/Geometrie.h"
#include "geometry/Geometrie_Arrows.h"
#include "objects/ArrowDrawing.h"
#include "objects/ObjectDocument.h"
#include "objects/Objet_BasePolygon.h"
#include "pdfprint/PdfDocument.h"
#include "pdfprint/PdfGraphicsPath.h"
#include "platform/Graphics.h"

namespace {

// Keeps into kept the points of X, Y that differ from their predecessor.
void KeepPolygonPointsInto(DoubleView X, DoubleView Y, std::vector<QPointF>& kept) {
  kept.clear();
  // A list read from a file or a snapshot may be empty, or its two halves
  // of different lengths: only the points both give are kept.
  const long last = std::min(X.LastIndex(), Y.LastIndex());
  if (last < 0) return;
  kept.reserve(static_cast<std::size_t>(last + 1));
  kept.emplace_back(X[0], Y[0]);
  // Each point is compared with its predecessor in the source, not with the
  // last one kept.
  for (long i = 0; i <= last - 1; ++i) {
    if (!Geometrie::Points_egal(X[i], Y[i], X[i + 1], Y[i + 1]))
      kept.emplace_back(X[i + 1], Y[i + 1]);
  }
}

// Outlines of more points than this hand their pixels to the surface.
constexpr long kOfferedFrom = 1 << 14;

// Outlines are painted one after another on the painting thread: this
// buffer serves them all instead of an allocation per object.
std::vector<QPointF>& PolygonPixelBuffer() {
  thread_local std::vector<QPointF> buffer;
  return buffer;
}

// A buffer that a long outline grew gives its room back after it: a
// boundary of millions of points is no reason to keep them between paints.
void KeepPolygonBufferSmall(std::vector<QPointF>& buffer) {
  constexpr std::size_t kKeptRoom = 1 << 14;
  if (buffer.capacity() > kKeptRoom) std::vector<QPointF>().swap(buffer);
}

// Fill, pattern strokes and stroke of an outline in the object's look; fill
// and stroke draw the outline.
template <class FillOutline, class StrokeOutline>
void PaintPolygonOutline(Graphics& g, const Objet_Dessin& look, std::int64_t dx, std::int64_t dy,
                         double zoom, bool zoomWidth, bool withStrokes, FillOutline fill,
                         StrokeOutline stroke) {
  double w = look.Ep_Trait;
  if (zoomWidth) w = w * zoom;
  if (w < 1) w = 1;
  if (look.isRempli) {
    g.SetColor(look.FillColorOn(g));
    fill();
  }
  if (withStrokes) look.Dessine_FillStrokes(g, dx, dy, zoom, zoomWidth);
  g.SetColor(look.LineColorOn(g));
  g.SetPenSize(w);
  if (look.isPointille) g.SetLineDash(look.Affecte_gLineDash(w / zoom));
  stroke();
  g.SetLineDash({});
}

// Fill, pattern strokes and stroke of an outline already in pixels.
void PaintPolygonPixels(Graphics& g, const Objet_Dessin& look, const std::vector<QPointF>& pixels,
                        std::int64_t dx, std::int64_t dy, double zoom, bool zoomWidth,
                        bool withStrokes) {
  PaintPolygonOutline(
      g, look, dx, dy, zoom, zoomWidth, withStrokes,
      [&] { g.FillPathPoints(pixels.data(), pixels.size()); },
      [&] { g.DrawPathPoints(pixels.data(), pixels.size()); });
}

}  // namespace

std::vector<QPointF> Objet_BasePolygon::KeptPoints(DoubleView X, DoubleView Y) {
  std::vector<QPointF> kept;
  KeepPolygonPointsInto(X, Y, kept);
  return kept;
}

void Objet_BasePolygon::Build_OutlineFillStrokes(Objet_Dessin& owner, double minx, double miny,
                                                 double maxx, double maxy,
                                                 const std::vector<QPointF>& outline) {
  if (!owner.mType_Hatch() && !owner.mType_Texture()) {
    owner.Set_mObj_Texture(nullptr);
    return;
  }
  Ref<Module1::TLineList> segments =
      owner.mType_Hatch() ? Module1::do_HachureRect(minx, miny, maxx, maxy, owner.mType_Hatch(),
                                                    owner.textureScale())
                          : Module1::do_TextureRect(minx, miny, maxx, maxy, owner.mType_Texture(),
                                                    owner.textureScale());
  // An outline not made yet (no point) has nothing inside it.
  if (segments && outline.empty()) segments->clear();
  if (segments && !outline.empty()) {
    CheckedArray<Point> points;
    for (const QPointF& p : outline) points.Append(Point(p.x(), p.y()));
    Module1::do_CutTextureWithPolygon(*segments, points, false, true, 0.0001);
  }
  owner.Keep_FillStrokes(segments.get());
}

void Objet_BasePolygon::Update_FillStrokes() {
  Build_OutlineFillStrokes(*this, Min_x, Min_y, Max_x, Max_y, KeptPoints(LPointsX, LPointsY));
}

bool Objet_BasePolygon::DrawPointOutline(Graphics& g, const Objet_Dessin& look,
                                         const std::vector<QPointF>& kept, std::int64_t dx,
                                         std::int64_t dy, double zoom, bool zoomWidth,
                                         bool withStrokes) {
  if (kept.size() < 2) return false;
  // The pattern strokes may draw outlines of their own: the pixels are
  // taken out of the shared buffer for the time of this one.
  std::vector<QPointF> pixels;
  pixels.swap(PolygonPixelBuffer());
  pixels.clear();
  pixels.reserve(kept.size());
  for (const QPointF& p : kept) pixels.push_back(Pixel(p.x(), p.y(), dx, dy, zoom));
  PaintPolygonPixels(g, look, pixels, dx, dy, zoom, zoomWidth, withStrokes);
  KeepPolygonBufferSmall(pixels);
  pixels.swap(PolygonPixelBuffer());
  return true;
}

void Objet_BasePolygon::DrawPathOutline(Graphics& g, const Objet_Dessin& look,
                                        const QPainterPath& path, std::int64_t dx, std::int64_t dy,
                                        double zoom, bool zoomWidth, bool withStrokes) {
  PaintPolygonOutline(
      g, look, dx, dy, zoom, zoomWidth, withStrokes, [&] { g.FillPath(path); },
      [&] { g.DrawPath(path); });
}

void Objet_BasePolygon::DrawEllipseOutline(Graphics& g, const Objet_Dessin& look, const QRectF& box,
                                           std::int64_t dx, std::int64_t dy, double zoom,
                                           bool zoomWidth, bool withStrokes) {
  PaintPolygonOutline(
      g, look, dx, dy, zoom, zoomWidth, withStrokes,
      [&] { g.FillOval(box.x(), box.y(), box.width(), box.height()); },
      [&] { g.DrawOval(box.x(), box.y(), box.width(), box.height()); });
}

bool Objet_BasePolygon::DrawOutline(Graphics& g, DoubleView X, DoubleView Y, std::int64_t dx,
                                    std::int64_t dy, double zoom, bool zoomWidth) const {
  // The pixels straight from the lists, the points equal to their
  // predecessor left out as the kept points leave them: an outline of
  // millions of points is held once more, not twice.
  const long last = std::min(X.LastIndex(), Y.LastIndex());
  // A long outline's pixels are offered to the surface, which keeps them
  // for a job drawing it away rather than a copy of them.
  const bool offered = last >= kOfferedFrom;
  auto own = offered ? std::make_shared<std::vector<QPointF>>() : nullptr;
  std::vector<QPointF> pixels;
  if (!offered) pixels.swap(PolygonPixelBuffer());
  std::vector<QPointF>& into = offered ? *own : pixels;
  into.clear();
  if (last >= 0) {
    // Offered ones with room for the point a closed stroke of them adds,
    // which the job drawing them then thins in place.
    into.reserve(static_cast<std::size_t>(last + 1) + (offered ? 1 : 0));
    into.push_back(Pixel(X[0], Y[0], dx, dy, zoom));
    // Geometrie::Points_egal's test, its tolerance read once.
    double tolerance = 0.01;
    if (const ObjectDocument* front = ObjectDocument::Front()) tolerance = 0.01 / front->Zoom();
    const double* x = X.data();
    const double* y = Y.data();
    for (long i = 0; i <= last - 1; ++i) {
      const double ex = x[i + 1] - x[i];
      const double ey = y[i + 1] - y[i];
      if (!(std::sqrt(ex * ex + ey * ey) < tolerance))
        into.push_back(Pixel(x[i + 1], y[i + 1], dx, dy, zoom));
    }
  }
  const bool drawn = into.size() >= 2;
  if (drawn) {
    if (offered) g.OfferPoints(own);
    PaintPolygonPixels(g, *this, into, dx, dy, zoom, zoomWidth, true);
    if (offered) g.OfferPoints(nullptr);
  }
  if (!offered) {
    KeepPolygonBufferSmall(pixels);
    pixels.swap(PolygonPixelBuffer());
  }
  if (!drawn) return false;
  if (!FlecheD && !FlecheF) return true;
  const double w = PenWidth(zoom, zoomWidth);
  const DrawColours c = ColoursOn(g);
  const long n = X.LastIndex();
  if (FlecheD) {
    const double angle = Geometrie::Angle_Object_Arrow(Self(), true);
    const QPointF p = Pixel(X[0], Y[0], dx, dy, zoom);
    ArrowDrawing::Draw_Arrow(*FlecheD, &g, p.x(), p.y(), w, angle, zoom, c.CLine, c.hexColorLine,
                             c.TrLine);
  }
  if (FlecheF) {
    const double angle = Geometrie::Angle_Object_Arrow(Self(), false);
    const QPointF p = Pixel(X[n], Y[n], dx, dy, zoom);
    ArrowDrawing::Draw_Arrow(*FlecheF, &g, p.x(), p.y(), w, angle, zoom, c.CLine, c.hexColorLine,
                             c.TrLine);
  }
  return true;
}

bool Objet_BasePolygon::DrawPointOutlinePdf(Graphics& g, PdfDocument& pdf, const Objet_Dessin& look,
                                            const std::vector<QPointF>& kept, std::int64_t dx,
                                            std::int64_t dy, double zoom, bool zoomWidth,
                                            bool withStrokes) {
  if (kept.size() < 2) return false;
  double w = look.Ep_Trait;
  if (zoomWidth) w = w * zoom;
  const DrawColours c = look.ColoursOn(g);

  PdfGraphicsPath path;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const QPointF p = Pixel(kept[i].x(), kept[i].y(), dx, dy, zoom);
    if (i == 0)
      path.MoveToPoint(p.x(), p.y());
    else
      path.AddLineToPoint(p.x(), p.y());
  }

  if (look.isRempli) {
    PdfExtGState fill;
    fill.StrokeAlpha = fill.FillAlpha = Module1::OpacityFraction(c.TrFond);
    pdf.SetExtGState(pdf.CreateExtGState(fill));
    g.SetColor(look.FillColorOn(g));
    g.FillPath(path);
  }
  PdfExtGState lineState;
  lineState.StrokeAlpha = lineState.FillAlpha = Module1::OpacityFraction(c.TrLine);
  const int lineHandle = pdf.CreateExtGState(lineState);
  pdf.SetExtGState(lineHandle);
  if (withStrokes && look.FillStrokes()) {
    look.Dessine_FillStrokes_inPDF(g, pdf, dx, dy, zoom, zoomWidth);
    // Back to the object's own line state for its outline.
    pdf.SetExtGState(lineHandle);
  }
  g.SetColor(look.LineColorOn(g));
  g.SetPenSize(w);
  if (look.isPointille) g.SetLineDash(look.Affecte_gLineDash(w / zoom));
  g.DrawPath(path);
  g.SetLineDash({});
  return true;
}

bool Objet_BasePolygon::DrawOutlinePdf(Graphics& g, PdfDocument& pdf, DoubleView X, DoubleView Y,
                                       std::int64_t dx, std::int64_t dy, double zoom,
                                       bool zoomWidth) const {
  if (!DrawPointOutlinePdf(g, pdf, *this, KeptPoints(X, Y), dx, dy, zoom, zoomWidth, true))
    return false;
  double w = Ep_Trait;
  if (zoomWidth) w = w * zoom;
  const DrawColours c = ColoursOn(g);
  const long n = X.LastIndex();
  if (FlecheD) {
    const double angle = Geometrie::Angle_Object_Arrow(Self(), true);
    const QPointF p = Pixel(X[0], Y[0], dx, dy, zoom);
    ArrowDrawing::Draw_Arrow_inPDF(*FlecheD, &g, &pdf, p.x(), p.y(), w, angle, zoom, c.CLine,
                                   c.hexColorLine, c.TrLine);
  }
  if (FlecheF) {
    const double angle = Geometrie::Angle_Object_Arrow(Self(), false);
    const QPointF p = Pixel(X[n], Y[n], dx, dy, zoom);
    ArrowDrawing::Draw_Arrow_inPDF(*FlecheF, &g, &pdf, p.x(), p.y(), w, angle, zoom, c.CLine,
                                   c.hexColorLine, c.TrLine);
  }
  return true;
}
