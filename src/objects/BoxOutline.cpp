#include "objects/BoxOutline.h"

#include "geometry/Geometrie.h"
#include "objects/Objet_4Poignees.h"
#include "objects/Objet_Polygon.h"

namespace BoxOutline {

Hit ClicOn(Objet_4Poignees& box, const Ref<Objet_Polygon>& outline, double x, double y,
           double tolerance) {
  if (!box.Objet_Dessin::Clic_On(x, y, tolerance) || !outline) return Hit::Away;
  const bool filled = box.isRempli || box.FillStrokes();
  std::int64_t edge = 0;
  return Geometrie::Clic_On_Polygon(x, y, outline->LPointsX, outline->LPointsY, filled, tolerance,
                                    edge, true)
             ? Hit::Outline
             : Hit::Near;
}

bool OnCornerHandle(const Objet_4Poignees& box, double x, double y, double tolerance) {
  if (!box.isSelected) return false;
  for (long k = 0; k <= 3; ++k) {
    const double px = box.LocalPointsX[k], py = box.LocalPointsY[k];
    if (Geometrie::Test_PtInRect(x, y, px - tolerance, py - tolerance, px + tolerance,
                                 py + tolerance))
      return true;
  }
  return false;
}

bool InRect(Objet_4Poignees& box, const Ref<Objet_Polygon>& outline, const Ref<Objet_Dessin>& r) {
  if (box.Objet_Dessin::is_In_Rect(r)) return true;
  if (box.angle != 0 && outline) return outline->is_In_Rect(r);
  return false;
}

void Highlight(const Ref<Objet_Polygon>& outline, Graphics* g, std::int64_t dx, std::int64_t dy,
               double zoom, bool zoomWidth) {
  if (outline) outline->Highlight(g, dx, dy, zoom, zoomWidth);
}

std::vector<QPointF> Points(const Ref<Objet_Polygon>& outline,
                            const std::function<Ref<Objet_Polygon>()>& makeOne) {
  const Ref<Objet_Polygon> p = outline ? outline : makeOne();
  if (!p) return {};
  return Objet_BasePolygon::KeptPoints(p->LPointsX, p->LPointsY);
}

double EllipsePerimeter(double d1, double d2) {
  const double a = d1 * 0.5, b = d2 * 0.5;
  const double lambda = (a - b) / (a + b);
  const double q = lambda * lambda;
  return 3.141592653589793 * (a + b) *
         (1 + q / 4 + q * q / 64 + q * q * q / 256 + 25 * (q * q * q * q) / 16384);
}

}  // namespace BoxOutline
