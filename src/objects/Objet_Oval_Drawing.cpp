// The oval on a screen surface and on a PDF page: its outline polygon draws
// the fill and the outline in the oval's look, then the oval draws its fill
// strokes over them, clipped to the exact ellipse.
#include "geometry/Geometrie.h"
#include "objects/BoxOutline.h"
#include "objects/Objet_BasePolygon.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"

std::vector<QPointF> Objet_Oval::OutlinePoints() const {
  // An oval never given Min_Max gets a coarser outline here, for this
  // drawing only.
  return BoxOutline::Points(mPolygon, [&] {
    return Geometrie::DoConvertOvalToPolygon(Self(), 0, 6.2831853071796, 0.06);
  });
}

void Objet_Oval::Dessine(Graphics* g, std::int64_t dx, std::int64_t dy, double z,
                         bool zoomWidth) const {
  if (g == nullptr) return;
  Guarded("Objet_Oval:Dessine", [&] {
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
