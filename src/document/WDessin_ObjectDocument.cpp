// What the drawing's objects read of it, and the notices they send back.
#include "core/Module1.h"
#include "core/ToolRecord.h"
#include "document/WDessin.h"
#include "document/WDessin_ToolSupport.h"

bool WDessin::CreatingObject() const { return gesture.Fl_Create; }

std::int64_t WDessin::DraggedObject() const { return gesture.Objet_Drag; }

std::int64_t WDessin::SelectedCount() const { return NbSelected; }

Ref<Objet_Dessin> WDessin::SelectedObject(std::int64_t k) const {
  return Liste_Objet[static_cast<long>(Liste_Selected[k])];
}

double WDessin::Zoom() const { return display.Coef_Zoom; }

double WDessin::SnapRadius2() const { return snap.AccrocheCarre; }

bool WDessin::AnnotatesPdf() const { return pdf.fl_AnnotatePDF; }

const Data_Prefs* WDessin::Settings() const {
  return file.w_Data_Prefs ? file.w_Data_Prefs.get() : nullptr;
}

const RegularPolygonOptions& WDessin::RegularPolygon() const { return file.regularPolygon; }

double WDessin::PressX() const { return gesture.XMDown; }

double WDessin::PressY() const { return gesture.YMDown; }

Tool::Id WDessin::ToolAtWork() const { return ToolSupport::ToolOrArrow(); }

HandleDrag WDessin::Handle_Drag() const {
  HandleDrag drag = gesture.Drag_Points;
  drag.Follow(ToolAtWork());
  return drag;
}

void WDessin::ObjectBoundsChanged(const Objet_Dessin& o) {
  // The reserved rectangle (element 0: the marquee, the selection's bounds)
  // is not indexed: its moves during a drag must not make the index rebuild.
  if (Liste_Objet.LastIndex() >= 0 && Liste_Objet[0].get() == &o) return;
  Object_Reshaped(o);
}

void WDessin::RecordPerpendicularEdge(const Objet_Dessin& o, std::int64_t i) {
  if (snap.Ref_Perp < 1 || snap.Ref_Perp > Dim_Liste) return;
  if (Liste_Objet[static_cast<long>(snap.Ref_Perp)].get() != &o) return;
  snap.Ref_Perp_Poly = i;
}
