// Point-list objects on screen and on PDF pages: the kept point list, the
// outline with its colour fill, the clipped hatch or texture strokes kept
// as a cache, the dashed or solid stroke and the arrow heads.
#include <QtGui/QPainterPath>

#include "core/Module1.h"
#include "geometry/Geometrie.h"
#include "geometry/Geometrie_Arrows.h"
#include "objects/Objet_BasePolygon.h"
#include "objects/Objet_Texture.h"
#include "objects/TArrow.h"
#include "pdfprint/PdfDocument.h"
#include "pdfprint/PdfGraphicsPath.h"
#include "platform/Graphics.h"
#include "tools/Fill_Polygon.h"
#include "tools/Fill_Rect.h"

std::vector<QPointF> Objet_BasePolygon::KeptPoints(const CheckedArray<double>& X,
                                                   const CheckedArray<double>& Y) {
  std::vector<QPointF> kept;
  kept.reserve(static_cast<std::size_t>(X.Count()));
  kept.emplace_back(X[0], Y[0]);
  // Each point is compared with its predecessor in the source, not with the
  // last one kept.
  for (long i = 0; i <= X.LastIndex() - 1; ++i) {
    if (!Geometrie::Points_egal(X[i], Y[i], X[i + 1], Y[i + 1]))
      kept.emplace_back(X[i + 1], Y[i + 1]);
  }
  return kept;
}

bool Objet_BasePolygon::UpdateFillStrokes(const std::vector<QPointF>& kept) {
  const bool valid = Min_x == baseX0 && Min_y == baseY0 && Max_x == baseX1 && Max_y == baseY1 &&
                     static_cast<bool>(mObj_Texture);
  if (valid) return true;
  Ref<Module1::TLineList> segments =
      mType_Hatch
          ? Module1::do_HachureRect(Min_x, Min_y, Max_x, Max_y, mType_Hatch, textureScale)
          : Module1::do_TextureRect(Min_x, Min_y, Max_x, Max_y, mType_Texture, textureScale);
  if (segments) {
    CheckedArray<Point> outline;
    for (const QPointF& p : kept) outline.Append(Point(p.x(), p.y()));
    Module1::do_CutTextureWithPolygon(*segments, outline, false, true, 0.0001);
  }
  Keep_FillStrokes(segments.get());
  return static_cast<bool>(mObj_Texture);
}

bool Objet_BasePolygon::DrawOutline(Graphics& g, const CheckedArray<double>& X,
                                    const CheckedArray<double>& Y, std::int64_t dx, std::int64_t dy,
                                    double zoom, bool zoomWidth) {
  const std::vector<QPointF> kept = KeptPoints(X, Y);
  if (kept.size() < 2) return false;
  double w = Ep_Trait;
  if (zoomWidth) w = w * zoom;
  if (w < 1) w = 1;

  QPainterPath path;
  path.moveTo(Pixel(kept[0].x(), kept[0].y(), dx, dy, zoom));
  for (std::size_t i = 1; i < kept.size(); ++i)
    path.lineTo(Pixel(kept[i].x(), kept[i].y(), dx, dy, zoom));

  if (isRempli) {
    g.SetColor(Module1::returnColor(CFond, hexColorBack, TrFond));
    g.FillPath(path);
  }
  const QColor line = Module1::returnColor(CLine, hexColorLine, TrLine);
  g.SetColor(line);
  if (mType_Hatch || mType_Texture) {
    if (UpdateFillStrokes(kept)) mObj_Texture->Dessine(&g, dx, dy, zoom, zoomWidth);
    // The strokes leave their own colour behind; the outline is the object's.
    g.SetColor(line);
  }
  g.SetPenSize(w);
  if (isPointille) g.SetLineDash(Affecte_gLineDash(w / zoom));
  g.DrawPath(path);
  g.SetLineDash({});

  const long n = X.LastIndex();
  if (FlecheD) {
    const double angle = Geometrie::Angle_Object_Arrow(Self(), true);
    const QPointF p = Pixel(X[0], Y[0], dx, dy, zoom);
    FlecheD->Draw_Arrow(&g, p.x(), p.y(), w, angle, zoom, CLine, hexColorLine, TrLine);
  }
  if (FlecheF) {
    const double angle = Geometrie::Angle_Object_Arrow(Self(), false);
    const QPointF p = Pixel(X[n], Y[n], dx, dy, zoom);
    FlecheF->Draw_Arrow(&g, p.x(), p.y(), w, angle, zoom, CLine, hexColorLine, TrLine);
  }
  return true;
}

bool Objet_BasePolygon::DrawOutlinePdf(Graphics& g, PdfDocument& pdf, const CheckedArray<double>& X,
                                       const CheckedArray<double>& Y, std::int64_t dx,
                                       std::int64_t dy, double zoom, bool zoomWidth) {
  const std::vector<QPointF> kept = KeptPoints(X, Y);
  if (kept.size() < 2) return false;
  double w = Ep_Trait;
  if (zoomWidth) w = w * zoom;

  PdfGraphicsPath path;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const QPointF p = Pixel(kept[i].x(), kept[i].y(), dx, dy, zoom);
    if (i == 0)
      path.MoveToPoint(p.x(), p.y());
    else
      path.AddLineToPoint(p.x(), p.y());
  }

  if (isRempli) {
    PdfExtGState fill;
    fill.StrokeAlpha = fill.FillAlpha = static_cast<double>(TrFond) / 100.0;
    pdf.SetExtGState(pdf.CreateExtGState(fill));
    g.SetColor(Module1::returnColor(CFond, hexColorBack, TrFond));
    g.FillPath(path);
  }
  PdfExtGState lineState;
  lineState.StrokeAlpha = lineState.FillAlpha = static_cast<double>(TrLine) / 100.0;
  const int lineHandle = pdf.CreateExtGState(lineState);
  pdf.SetExtGState(lineHandle);
  const QColor line = Module1::returnColor(CLine, hexColorLine, TrLine);
  g.SetColor(line);
  if (mType_Hatch || mType_Texture) {
    if (UpdateFillStrokes(kept)) {
      mObj_Texture->Dessine_inPDF(&g, &pdf, dx, dy, zoom, zoomWidth);
      // Back to the object's own line state and colour for its outline.
      pdf.SetExtGState(lineHandle);
      g.SetColor(line);
    }
  }
  g.SetPenSize(w);
  if (isPointille) g.SetLineDash(Affecte_gLineDash(w / zoom));
  g.DrawPath(path);
  g.SetLineDash({});

  const long n = X.LastIndex();
  if (FlecheD) {
    const double angle = Geometrie::Angle_Object_Arrow(Self(), true);
    const QPointF p = Pixel(X[0], Y[0], dx, dy, zoom);
    FlecheD->Draw_Arrow_inPDF(&g, &pdf, p.x(), p.y(), w, angle, zoom, CLine, hexColorLine, TrLine);
  }
  if (FlecheF) {
    const double angle = Geometrie::Angle_Object_Arrow(Self(), false);
    const QPointF p = Pixel(X[n], Y[n], dx, dy, zoom);
    FlecheF->Draw_Arrow_inPDF(&g, &pdf, p.x(), p.y(), w, angle, zoom, CLine, hexColorLine, TrLine);
  }
  return true;
}
