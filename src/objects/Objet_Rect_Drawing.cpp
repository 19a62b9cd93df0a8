// The rectangle on a screen surface and on a PDF page: fill, fill strokes,
// outline, handles.
#include <QtGui/QPainterPath>

#include "core/Module1.h"
#include "core/Module1_Colors.h"
#include "objects/Objet_Rect.h"
#include "pdfprint/PdfDocument.h"
#include "pdfprint/PdfGraphicsPath.h"
#include "platform/Graphics.h"

namespace {

// The closed outline through corners 0 to 3 in pixels.
PdfGraphicsPath Outline(const Objet_Rect& r, std::int64_t dx, std::int64_t dy, double z) {
  PdfGraphicsPath path;
  for (long k = 0; k <= 3; ++k) {
    const QPointF p = Objet_Dessin::Pixel(r.LocalPointsX[k], r.LocalPointsY[k], dx, dy, z);
    if (k == 0)
      path.MoveToPoint(p.x(), p.y());
    else
      path.AddLineToPoint(p.x(), p.y());
  }
  path.closeSubpath();
  return path;
}

void SetOpacityState(PdfDocument& pdf, std::int64_t percent) {
  PdfExtGState state;
  state.StrokeAlpha = Module1::OpacityFraction(percent);
  state.FillAlpha = Module1::OpacityFraction(percent);
  pdf.SetExtGState(pdf.CreateExtGState(state));
}

// Corners 0 to 3 in pixels, for the same outline drawn in the surface's
// reused path.
void RectCornerPixels(const Objet_Rect& r, std::int64_t dx, std::int64_t dy, double z,
                      QPointF (&corners)[4]) {
  for (long k = 0; k <= 3; ++k)
    corners[k] = Objet_Dessin::Pixel(r.LocalPointsX[k], r.LocalPointsY[k], dx, dy, z);
}

}  // namespace

void Objet_Rect::Dessine(Graphics* g, std::int64_t dx, std::int64_t dy, double z,
                         bool zoomWidth) const {
  if (g == nullptr) return;
  Guarded("Objet_Rect:Dessine", [&] {
    const double w = PenWidth(z, zoomWidth);
    QPointF corners[4];
    RectCornerPixels(*this, dx, dy, z, corners);
    // Square to the screen and solid, the painter's rectangle draws the same
    // outline, from the same corner the same way round; a dash keeps the
    // path.
    const bool square = corners[0].y() == corners[1].y() && corners[1].x() == corners[2].x() &&
                        corners[2].y() == corners[3].y() && corners[3].x() == corners[0].x() &&
                        corners[0].x() < corners[1].x() && corners[0].y() < corners[3].y() &&
                        !isPointille;
    const QRectF box(corners[0], corners[2]);
    if (isRempli) {
      g->SetColor(FillColorOn(*g));
      if (square)
        g->FillRectangle(box.x(), box.y(), box.width(), box.height());
      else
        g->FillPathPoints(corners, 4, true);
    }
    Dessine_FillStrokes(*g, dx, dy, z, zoomWidth);
    g->SetColor(LineColorOn(*g));
    g->SetPenSize(w);
    if (isPointille) g->SetLineDash(Affecte_gLineDash(w / z));
    if (square)
      g->DrawRectangle(box.x(), box.y(), box.width(), box.height());
    else
      g->DrawPathPoints(corners, 4, true);
    g->SetLineDash({});
    if (isSelected) Dessine_Poignees(g, dx, dy, z);
  });
}

void Objet_Rect::Dessine_inPDF(Graphics* g, PdfDocument* pdf, std::int64_t dx, std::int64_t dy,
                               double z, bool zoomWidth) const {
  if (g == nullptr || pdf == nullptr) return;
  Guarded("Objet_Rect:Dessine_inPDF", [&] {
    const double w = zoomWidth ? Ep_Trait * z : Ep_Trait;
    const DrawColours c = ColoursOn(*g);
    const PdfGraphicsPath path = Outline(*this, dx, dy, z);
    if (isRempli) {
      SetOpacityState(*pdf, c.TrFond);
      g->SetColor(FillColorOn(*g));
      g->FillPath(path);
    }
    if (FillStrokes()) Dessine_FillStrokes_inPDF(*g, *pdf, dx, dy, z, zoomWidth);
    // The stroke set made its own state: the outline is the rectangle's.
    SetOpacityState(*pdf, c.TrLine);
    g->SetColor(LineColorOn(*g));
    g->SetPenSize(w);
    if (isPointille) g->SetLineDash(Affecte_gLineDash(w / z));
    g->DrawPath(path);
    g->SetLineDash({});
  });
}

void Objet_Rect::Dessine_PDF_File(PdfDocument* pdf, std::int64_t dx, std::int64_t dy) const {
  if (pdf == nullptr) return;
  Objet_Dessin::Dessine_PDF_File(pdf, dx, dy);
  const double ox = static_cast<double>(dx), oy = static_cast<double>(dy);
  pdf->MoveTo(LocalPointsX[0] + ox, LocalPointsY[0] + oy);
  for (long k : {1, 2, 3, 0}) pdf->LineTo(LocalPointsX[k] + ox, LocalPointsY[k] + oy);
  pdf->StrokePath();
}

float Objet_Rect::Draw_Overhang(double zoom, bool zoomWidth) const {
  return PenOverhang(zoom, zoomWidth);
}
