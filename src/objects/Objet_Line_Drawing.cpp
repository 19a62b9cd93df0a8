// The line on a screen surface and on a PDF page.
#include <cmath>

#include "core/Module1.h"
#include "core/Module1_Colors.h"
#include "geometry/Geometrie.h"
#include "objects/ArrowDrawing.h"
#include "objects/Module1_ToolDrawing.h"
#include "objects/Objet_Line.h"
#include "objects/OwnDrawing.h"
#include "pdfprint/PdfDocument.h"
#include "pdfprint/PdfGraphicsPath.h"
#include "platform/Graphics.h"

// Dessine and Dessine_inPDF ask this before taking an angle for the heads. Coinciding ends give
// false, and so does a NaN coordinate, since a comparison with NaN is false.
bool Objet_Line::HasLength() const {
  const double dx = LPointsX[1] - LPointsX[0];
  const double dy = LPointsY[1] - LPointsY[0];
  return std::sqrt(dx * dx + dy * dy) > 0;
}

// Paints in a fixed order: the segment, then the heads over its ends, then the handles of a
// selected line on top.
void Objet_Line::Dessine(Graphics* g, std::int64_t dx, std::int64_t dy, double z,
                         bool zoomWidth) const {
  if (g == nullptr) return;
  Guarded("Objet_Line:Dessine", [&] {
    const double w = PenWidth(z, zoomWidth);
    g->SetColor(LineColorOn(*g));
    g->SetPenSize(w);
    if (isPointille) g->SetLineDash(Affecte_gLineDash(w / z));
    // Both ends are converted once and used again for the heads, so each head sits exactly on the
    // end of the drawn segment.
    const QPointF p0 = Pixel(LPointsX[0], LPointsY[0], dx, dy, z);
    const QPointF p1 = Pixel(LPointsX[1], LPointsY[1], dx, dy, z);
    // The segment's path without building one: the same pixels, dashed or not.
    const QPointF segment[2] = {p0, p1};
    g->DrawPathPoints(segment, 2);
    // Arrow heads and handles are never dashed.
    g->SetLineDash({});
    // One head with a Type above 0 is enough to go on. The calls below test only for nil, so a
    // record of Type 0 at the other end is passed along as well.
    const bool anyHead = (FlecheD && FlecheD->Type > 0) || (FlecheF && FlecheF->Type > 0);
    if (anyHead && HasLength()) {
      const DrawColours c = ColoursOn(*g);
      // Measured on the drawing's own coordinates, so zoom and offset play no part. Each head gets
      // the direction from its own end towards the other: theta at the start, and half a turn more
      // at the end.
      const double theta = Geometrie::Angle2Pt(LPointsX[0], LPointsY[0], LPointsX[1], LPointsY[1]);
      if (FlecheD)
        ArrowDrawing::Draw_Arrow(*FlecheD, g, p0.x(), p0.y(), w, theta, z, c.CLine, c.hexColorLine,
                                 c.TrLine);
      if (FlecheF)
        ArrowDrawing::Draw_Arrow(*FlecheF, g, p1.x(), p1.y(), w, theta + 3.141592653589793, z,
                                 c.CLine, c.hexColorLine, c.TrLine);
    }
    if (isSelected) Dessine_Poignees(g, dx, dy, z);
  });
}

void Objet_Line::Dessine_Poignees(Graphics* g, std::int64_t dx, std::int64_t dy, double z) const {
  if (g == nullptr) return;
  Guarded("Objet_Line:Dessine_Poignees", [&] {
    if (!OwnDrawing::HandlesShown(*this)) return;
    const QColor colour = OwnDrawing::HandleColour(isLocked, isGrouped);
    const QPointF p0 = Pixel(LPointsX[0], LPointsY[0], dx, dy, z);
    Module1::drawHandle(*g, p0.x(), p0.y(), 0, z, colour);
    // A line of three pixels or less shows its start handle only.
    if ((Max_x - Min_x) * z > 3 || (Max_y - Min_y) * z > 3) {
      const QPointF p1 = Pixel(LPointsX[1], LPointsY[1], dx, dy, z);
      Module1::drawHandle(*g, p1.x(), p1.y(), 0, z, colour);
    }
  });
}

void Objet_Line::Highlight(Graphics* g, std::int64_t dx, std::int64_t dy, double z,
                           bool zoomWidth) const {
  if (g == nullptr) return;
  Guarded("Objet_Line:Highlight", [&] {
    const double w = PenWidth(z, zoomWidth);
    // The band has to show on both sides of the line. A pen of 3 gives 7, a pen of 10 gives 20 and
    // a pen of 40 gives 60.
    const double band = w < 4 ? w + 4 : (w < 30 ? 2 * w : 1.5 * w);
    // Colour, width, dash and cap all change below; the restore at the end hands the surface back
    // as it came.
    g->SaveState();
    QColor colour = Module1::mColors[3];
    // An alpha of 128 out of 255, about half opaque, lets the line show through the band.
    colour.setAlpha(255 - 127);
    g->SetColor(colour);
    g->SetPenSize(band);
    // A dashed line is still highlighted as one unbroken band.
    g->SetLineDash({});
    g->SetLineCap(OwnDrawing::RoundPen(*this) ? Graphics::LineCap::Round : Graphics::LineCap::Flat);
    const QPointF segment[2] = {Pixel(LPointsX[0], LPointsY[0], dx, dy, z),
                                Pixel(LPointsX[1], LPointsY[1], dx, dy, z)};
    g->DrawPathPoints(segment, 2);
    g->RestoreState();
  });
}

void Objet_Line::Dessine_inPDF(Graphics* g, PdfDocument* pdf, std::int64_t dx, std::int64_t dy,
                               double z, bool zoomWidth) const {
  if (g == nullptr || pdf == nullptr) return;
  Guarded("Objet_Line:Dessine_inPDF", [&] {
    // No one-pixel minimum on a page.
    const double w = zoomWidth ? Ep_Trait * z : Ep_Trait;
    const DrawColours c = ColoursOn(*g);
    PdfExtGState state;
    // Stroke and fill get the same opacity, and the state is set before the first path, so it
    // holds for the segment and for what follows it.
    state.StrokeAlpha = Module1::OpacityFraction(c.TrLine);
    state.FillAlpha = Module1::OpacityFraction(c.TrLine);
    pdf->SetExtGState(pdf->CreateExtGState(state));
    g->SetColor(LineColorOn(*g));
    g->SetPenSize(w);
    // With zoomWidth, a line of width 3 at zoom 2 has w = 6, and w / z gives back 3 for the dash.
    // Without it w stays 3 and the dash is computed from 1.5.
    if (isPointille) g->SetLineDash(Affecte_gLineDash(w / z));
    const QPointF p0 = Pixel(LPointsX[0], LPointsY[0], dx, dy, z);
    const QPointF p1 = Pixel(LPointsX[1], LPointsY[1], dx, dy, z);
    PdfGraphicsPath path;
    path.MoveToPoint(p0.x(), p0.y());
    path.AddLineToPoint(p1.x(), p1.y());
    g->DrawPath(path);
    g->SetLineDash({});
    const bool anyHead = (FlecheD && FlecheD->Type > 0) || (FlecheF && FlecheF->Type > 0);
    if (HasLength() && anyHead) {
      const double theta = Geometrie::Angle2Pt(LPointsX[0], LPointsY[0], LPointsX[1], LPointsY[1]);
      if (FlecheD)
        ArrowDrawing::Draw_Arrow_inPDF(*FlecheD, g, pdf, p0.x(), p0.y(), w, theta, z, c.CLine,
                                       c.hexColorLine, c.TrLine);
      if (FlecheF)
        ArrowDrawing::Draw_Arrow_inPDF(*FlecheF, g, pdf, p1.x(), p1.y(), w,
                                       theta + 3.141592653589793, z, c.CLine, c.hexColorLine,
                                       c.TrLine);
    }
    if (isSelected) Dessine_Poignees(g, dx, dy, z);
  });
}

void Objet_Line::Dessine_PDF_File(PdfDocument* pdf, std::int64_t dx, std::int64_t dy) const {
  if (pdf == nullptr) return;
  Objet_Dessin::Dessine_PDF_File(pdf, dx, dy);
  // No zoom here: the points go out in drawing units, moved only by dx and dy.
  pdf->MoveTo(LPointsX[0] + static_cast<double>(dx), LPointsY[0] + static_cast<double>(dy));
  pdf->LineTo(LPointsX[1] + static_cast<double>(dx), LPointsY[1] + static_cast<double>(dy));
  pdf->StrokePath();
  // The next object starts solid.
  pdf->SetLineDashPattern(QString(), 0);
}

float Objet_Line::Draw_Overhang(double zoom, bool zoomWidth) const {
  // Arrow heads reach beyond the pen.
  return HeadsOverhang(FlecheD, FlecheF, zoom, zoomWidth);
}
