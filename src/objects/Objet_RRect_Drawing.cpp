// The rounded rectangle on a screen surface and on a PDF page: the rounded
// box itself on screen, its outline polygon on a page, drawn in its own look
// with its fill strokes.
#include <QtGui/QPainterPath>
#include <QtGui/QTransform>
#include <cmath>

#include "geometry/Geometrie.h"
#include "objects/BoxOutline.h"
#include "objects/Objet_BasePolygon.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"

std::vector<QPointF> Objet_RRect::OutlinePoints() const {
  // Never given Min_Max: the outline takes the stored diameters as they are,
  // for this drawing only.
  return BoxOutline::Points(Outline(), [&] { return Geometrie::DoConvertRRectToPolygon(Self()); });
}

void Objet_RRect::Update_FillStrokes() {
  const Ref<Objet_Polygon> outline = Outline();
  if (!outline) {
    Set_mObj_Texture(nullptr);
    return;
  }
  const Objet_Polygon& p = *outline;
  Objet_BasePolygon::Build_OutlineFillStrokes(
      *this, p.Min_x, p.Min_y, p.Max_x, p.Max_y,
      Objet_BasePolygon::KeptPoints(p.LPointsX, p.LPointsY));
}

bool Objet_RRect::DrawRoundedBox(Graphics& g, std::int64_t dx, std::int64_t dy, double z,
                                 bool zoomWidth) const {
  if (LocalPointsX.Count() < 4 || LocalPointsY.Count() < 4) return false;
  const double w = LPointsX[1] - LPointsX[0], h = LPointsY[1] - LPointsY[0];
  const double d1 = OutlineDiam1(), d2 = OutlineDiam2();
  // Negative diameters give an outline that is no rounded box: the polygon
  // draws what it always drew.
  if (!(w > 0 && h > 0 && d1 >= 0 && d2 >= 0)) return false;
  // The corners as Min_Max turned them: the first, its neighbour along the
  // box's width and its neighbour along the height.
  const QPointF p0 = Pixel(LocalPointsX[0], LocalPointsY[0], dx, dy, z);
  const QPointF p1 = Pixel(LocalPointsX[1], LocalPointsY[1], dx, dy, z);
  const QPointF p3 = Pixel(LocalPointsX[3], LocalPointsY[3], dx, dy, z);
  const QPointF u = p1 - p0, v = p3 - p0;
  // A box flat on screen (or not a number) has no ellipse to draw: the
  // outline polygon draws what it always drew.
  if (!(std::hypot(u.x(), u.y()) > 1e-6 && std::hypot(v.x(), v.y()) > 1e-6)) return false;
  // The outline's own course in the box's frame (origin at the first
  // corner), from the end of the first corner's arc along the first side, so
  // that a dash pattern starts where it did on the polygon.
  const double rx = d1 * 0.5, ry = d2 * 0.5;
  QPainterPath local;
  local.moveTo(rx, 0);
  local.lineTo(w - rx, 0);
  local.arcTo(QRectF(w - d1, 0, d1, d2), 90, -90);
  local.lineTo(w, h - ry);
  local.arcTo(QRectF(w - d1, h - d2, d1, d2), 0, -90);
  local.lineTo(rx, h);
  local.arcTo(QRectF(0, h - d2, d1, d2), 270, -90);
  local.lineTo(0, ry);
  local.arcTo(QRectF(0, 0, d1, d2), 180, -90);
  local.closeSubpath();
  const QTransform box(u.x() / w, u.y() / w, v.x() / h, v.y() / h, p0.x(), p0.y());
  Objet_BasePolygon::DrawPathOutline(g, *this, box.map(local), dx, dy, z, zoomWidth, true);
  return true;
}

void Objet_RRect::Dessine(Graphics* g, std::int64_t dx, std::int64_t dy, double z,
                          bool zoomWidth) const {
  if (g == nullptr) return;
  Guarded("Objet_RRect:Dessine", [&] {
    if (!DrawRoundedBox(*g, dx, dy, z, zoomWidth))
      Objet_BasePolygon::DrawPointOutline(*g, *this, OutlinePoints(), dx, dy, z, zoomWidth, true);
    if (isSelected) Dessine_Poignees(g, dx, dy, z);
  });
}

void Objet_RRect::Dessine_inPDF(Graphics* g, PdfDocument* pdf, std::int64_t dx, std::int64_t dy,
                                double z, bool zoomWidth) const {
  if (g == nullptr || pdf == nullptr) return;
  Guarded("Objet_RRect:Dessine_inPDF", [&] {
    Objet_BasePolygon::DrawPointOutlinePdf(*g, *pdf, *this, OutlinePoints(), dx, dy, z, zoomWidth,
                                           true);
  });
}

float Objet_RRect::Draw_Overhang(double zoom, bool zoomWidth) const {
  return PenOverhang(zoom, zoomWidth);
}
