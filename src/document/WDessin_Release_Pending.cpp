// Operations the drags and releases of the drawing tools reach that act
// only in part or not yet: each keeps the drawing sound (no object left
// outside the layer runs, no stale selection).
#include "document/DocumentEdit.h"
#include "document/WDessin.h"

// --- Dimensions -------------------------------------------------------------------------

void WDessin::DoToolCot_RD(std::int64_t, std::int64_t) {}

// --- Construction and transform tools ------------------------------------------------------

void WDessin::DoSymetrie() {}

// Until the constructions exist the line simply follows the pointer.
void WDessin::Ligne_Perpendiculaire(std::int64_t i, double x, double y) {
  const Ref<Objet_Dessin> line = Liste_Objet[i];
  line->LPointsX[1] = x;
  line->LPointsY[1] = y;
  line->Min_Max();
}
void WDessin::Ligne_Tangente(std::int64_t i, double x, double y) { Ligne_Perpendiculaire(i, x, y); }

// --- Scripts and parallels ------------------------------------------------------------------

void WDessin::Call_Scripter() {}
void WDessin::DoMouseDrag_Para(double, double) {}
