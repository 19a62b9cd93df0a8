#include "objects/Objet_RRect.h"

#include <cmath>

#include "geometry/Geometrie.h"
#include "objects/Objet_Polygon.h"

Objet_RRect::Objet_RRect(const Ref<Objet_Dessin>& source) : Objet_4Poignees(source) {
  if (const Ref<Objet_RRect> r = source.as<Objet_RRect>()) {
    Diam1 = r->Diam1;
    Diam2 = r->Diam2;
  }
}

void Objet_RRect::Min_Max() {
  Objet_4Poignees::Min_Max();
  const double w = std::abs(LPointsX[1] - LPointsX[0]);
  const double h = std::abs(LPointsY[1] - LPointsY[0]);
  const double stored1 = Diam1, stored2 = Diam2;
  if (w < Diam1) Diam1 = w;
  if (h < Diam2) Diam2 = h;
  mPolygon = Geometrie::DoConvertRRectToPolygon(Self());
  Diam1 = stored1;
  Diam2 = stored2;
  mPolygon->isSelected = false;
}
