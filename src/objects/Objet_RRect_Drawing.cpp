// The rounded rectangle on a screen surface and on a PDF page: fill, fill
// strokes and outline drawn through its outline polygon in its own look.
#include "geometry/Geometrie.h"
#include "objects/BoxOutline.h"
#include "objects/Objet_BasePolygon.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"

std::vector<QPointF> Objet_RRect::OutlinePoints() const {
  // Never given Min_Max: the outline takes the stored diameters as they are,
  // for this drawing only.
  return BoxOutline::Points(mPolygon, [&] { return Geometrie::DoConvertRRectToPolygon(Self()); });
}

void Objet_RRect::Update_FillStrokes() {
  if (!mPolygon) {
    mObj_Texture = nullptr;
    return;
  }
  const Objet_Polygon& p = *mPolygon;
  Objet_BasePolygon::Build_OutlineFillStrokes(
      *this, p.Min_x, p.Min_y, p.Max_x, p.Max_y,
      Objet_BasePolygon::KeptPoints(p.LPointsX, p.LPointsY));
}

void Objet_RRect::Dessine(Graphics* g, std::int64_t dx, std::int64_t dy, double z,
                          bool zoomWidth) const {
  if (g == nullptr) return;
  Guarded("Objet_RRect:Dessine", [&] {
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
