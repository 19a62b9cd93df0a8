// Operations the drags and releases of the drawing tools reach that act
// only in part or not yet: each keeps the drawing sound (no object left
// outside the layer runs, no stale selection).
#include "document/DocumentEdit.h"
#include "document/WDessin.h"

namespace {

// The tool's stroke, the last object, leaves the drawing and the selection.
void DropStroke(WDessin& d) {
  if (d.Dim_Liste < 1) return;
  DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
  edit.Truncate(d.Dim_Liste - 1);
  edit.Clear_Selection();
}

}  // namespace

// --- Dimensions -------------------------------------------------------------------------

void WDessin::DoToolCot_RD(std::int64_t, std::int64_t) {}

// --- Cutting and corner tools -------------------------------------------------------------

void WDessin::DoToolIntersection() {
  Guarded("WDessin:DoToolIntersection", [&] { DropStroke(*this); });
}
void WDessin::DoToolChanfrein() {
  Guarded("WDessin:DoToolChanfrein", [&] { DropStroke(*this); });
}
void WDessin::DoToolConge() {
  Guarded("WDessin:DoToolConge", [&] { DropStroke(*this); });
}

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
