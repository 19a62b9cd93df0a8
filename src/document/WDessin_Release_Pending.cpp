// Operations the drags and releases of the drawing tools reach that act
// only in part or not yet: each keeps the drawing sound (no object left
// outside the layer runs, no stale selection).
#include "document/WDessin.h"

namespace {

// The tool's stroke, the last object, leaves the drawing and the selection.
void DropStroke(WDessin& d) {
  if (d.Dim_Liste < 1) return;
  d.Dim_Liste -= 1;
  d.Liste_Objet.Redim(d.Dim_Liste);
  d.Objects_Changed();
  d.NbSelected = 0;
  d.Liste_Selected.Redim(0);
}

}  // namespace

// --- Leader text ------------------------------------------------------------------------

void WDessin::DoToolTextWithLine() {
  Guarded("WDessin:DoToolTextWithLine", [&] {
    // Without the leader text the leader stays a plain line in its layer.
    Fl_Create = false;
    if (NbSelected >= 1 && !Liste_Objet[Liste_Selected[NbSelected]]->Taille_Nulle())
      Update_Tab_Layers(true);
  });
}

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

void WDessin::DoMovePoints(double, double, bool) {}
bool WDessin::DialogMovePoints_Ask(QString&, QString&) { return false; }

// --- Scripts and parallels ------------------------------------------------------------------

void WDessin::Call_Scripter() {}
void WDessin::DoMouseDrag_Para(double, double) {}

// --- Selection ------------------------------------------------------------------------------

void WDessin::DoSelectSpecial() { Fl_SelectSpecial = false; }

// The objects wholly inside the rectangle, on the layers that take part in
// selection; the crossing mode and the group rules come with the selection
// subsystem.
void WDessin::Select_In_Rect(std::int64_t i, std::int64_t, std::int64_t) {
  Guarded("WDessin:Select_In_Rect", [&] {
    const Ref<Objet_Dessin> r = Liste_Objet[i];
    NbSelected = 0;
    Liste_Selected.Redim(0);
    for (const Ref<Layer>& layer : Tab_Layers) {
      if (!(layer->Fl_Actif || (layer->Fl_Visible && Fl_SelectWALayers))) continue;
      for (std::int64_t n = layer->first_object; n < layer->first_object + layer->nombre_object;
           ++n) {
        const Ref<Objet_Dessin> o = Liste_Objet[n];
        if (o->is_In_Rect(r)) o->isSelected = !o->isSelected;
        if (o->isSelected) {
          NbSelected += 1;
          Liste_Selected.Append(n);
        }
      }
    }
    WP_NbSelected = -1;
  });
}

void WDessin::Update_SelectedListe() {
  Guarded("WDessin:Update_SelectedListe", [&] {
    NbSelected = 0;
    Liste_Selected.Redim(0);
    for (std::int64_t n = 1; n <= Dim_Liste; ++n) {
      if (!Liste_Objet[n]->isSelected) continue;
      NbSelected += 1;
      Liste_Selected.Append(n);
    }
  });
}
