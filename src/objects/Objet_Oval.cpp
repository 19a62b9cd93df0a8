#include "objects/Objet_Oval.h"

#include "geometry/Geometrie.h"
#include "objects/Objet_Polygon.h"

void Objet_Oval::Min_Max() {
  Objet_4Poignees::Min_Max();
  mPolygon = Geometrie::DoConvertOvalToPolygon(Self(), 0, 6.2831853071796, 0.03);
  mPolygon->isSelected = false;
}
