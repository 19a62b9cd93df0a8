// The oval on a screen surface and on a PDF page: the ellipse on screen, its
// outline polygon on a page, draws the fill and the outline in the oval's
// look, then the oval draws its fill strokes over them, clipped to the exact
// ellipse.
#include <QtGui/QPainterPath>
#include <QtGui/QTransform>
#include <cmath>

#include "geometry/Geometrie.h"
#include "objects/BoxOutline.h"
#include "objects/Objet_BasePolygon.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"

std::vector<QPointF> Objet_Oval::OutlinePoints() const {
  // An oval never given Min_Max gets a coarser outline here, for this
  // drawing only.
  return BoxOutline::Points(Outline(), [&] {
    return Geometrie::DoConvertOvalToPolygon(Self(), 0, 6.2831853071796, 0.06);
  });
}

bool Objet_Oval::DrawEllipse(Graphics& g, std::int64_t dx, std::int64_t dy, double z,
                             bool zoomWidth) const {
  if (LocalPointsX.Count() < 4 || LocalPointsY.Count() < 4) return false;
  // The corners as Min_Max turned them: the first, its neighbour along the
  // box's width and its neighbour along the height.
  const QPointF p0 = Pixel(LocalPointsX[0], LocalPointsY[0], dx, dy, z);
  const QPointF p1 = Pixel(LocalPointsX[1], LocalPointsY[1], dx, dy, z);
  const QPointF p3 = Pixel(LocalPointsX[3], LocalPointsY[3], dx, dy, z);
  const QPointF u = p1 - p0, v = p3 - p0;
  // A box flat on screen (or not a number) has no ellipse to draw: the
  // outline polygon draws what it always drew.
  if (!(std::hypot(u.x(), u.y()) > 1e-6 && std::hypot(v.x(), v.y()) > 1e-6)) return false;
  // Square to the screen and solid, the painter's ellipse draws the same
  // curves; a dash keeps the path, whose course fixes where it starts.
  // The corners come from a cosine and a sine: an oval square to the
  // drawing has them level only to rounding.
  const double level = 1e-9 * (std::abs(u.x()) + std::abs(v.y()));
  if (std::abs(u.y()) <= level && std::abs(v.x()) <= level && !isPointille) {
    Objet_BasePolygon::DrawEllipseOutline(g, *this, QRectF(p0, p0 + u + v).normalized(), dx, dy, z,
                                          zoomWidth, false);
    return true;
  }
  QPainterPath unit;
  unit.addEllipse(QRectF(0, 0, 1, 1));
  const QTransform box(u.x(), u.y(), v.x(), v.y(), p0.x(), p0.y());
  Objet_BasePolygon::DrawPathOutline(g, *this, box.map(unit), dx, dy, z, zoomWidth, false);
  return true;
}

void Objet_Oval::Dessine(Graphics* g, std::int64_t dx, std::int64_t dy, double z,
                         bool zoomWidth) const {
  if (g == nullptr) return;
  Guarded("Objet_Oval:Dessine", [&] {
    if (!DrawEllipse(*g, dx, dy, z, zoomWidth))
      Objet_BasePolygon::DrawPointOutline(*g, *this, OutlinePoints(), dx, dy, z, zoomWidth, false);
    Dessine_FillStrokes(*g, dx, dy, z, zoomWidth);
    if (isSelected) Dessine_Poignees(g, dx, dy, z);
  });
}

void Objet_Oval::Dessine_inPDF(Graphics* g, PdfDocument* pdf, std::int64_t dx, std::int64_t dy,
                               double z, bool zoomWidth) const {
  if (g == nullptr || pdf == nullptr) return;
  Guarded("Objet_Oval:Dessine_inPDF", [&] {
    Objet_BasePolygon::DrawPointOutlinePdf(*g, *pdf, *this, OutlinePoints(), dx, dy, z, zoomWidth,
                                           false);
    Dessine_FillStrokes_inPDF(*g, *pdf, dx, dy, z, zoomWidth);
  });
}

float Objet_Oval::Draw_Overhang(double zoom, bool zoomWidth) const {
  return PenOverhang(zoom, zoomWidth);
}
