// What an object reads of the drawing that holds it: the gesture in
// progress, the selection, the zoom and snap radius, the drawing's settings,
// and the two notices an object sends back (its bounds changed; the edge a
// perpendicular snap found). WDessin implements it; the objects never see
// the document itself.
#pragma once

#include <cstdint>

#include "core/ToolId.h"
#include "platform/RuntimeFailure.h"

class Data_Prefs;
class Objet_Dessin;
struct RegularPolygonOptions;

class ObjectDocument {
 public:
  virtual ~ObjectDocument() = default;

  // Fl_Create: an object is being drawn with a tool.
  virtual bool CreatingObject() const = 0;
  // Objet_Drag: the list index of the object being dragged, below 1 for none.
  virtual std::int64_t DraggedObject() const = 0;
  // NbSelected, and the object of selection entry k (Liste_Selected[k]).
  virtual std::int64_t SelectedCount() const = 0;
  virtual Ref<Objet_Dessin> SelectedObject(std::int64_t k) const = 0;
  // Coef_Zoom and AccrocheCarre (the squared snap radius in points).
  virtual double Zoom() const = 0;
  virtual double SnapRadius2() const = 0;
  // fl_AnnotatePDF: the drawing annotates a PDF page.
  virtual bool AnnotatesPdf() const = 0;
  // w_Data_Prefs; null when the drawing has none yet.
  virtual const Data_Prefs* Settings() const = 0;
  // The regular polygon tool's options, which shape its polygon's drag.
  virtual const RegularPolygonOptions& RegularPolygon() const = 0;
  // The press point of the gesture in progress, in drawing units.
  virtual double PressX() const = 0;
  virtual double PressY() const = 0;
  // The tool the drawing's gestures use (the palette's choice; the arrow
  // without a palette).
  virtual Tool::Id ToolAtWork() const = 0;

  // The object's bounds are about to change (see Objet_Dessin::Bounds_Changed).
  virtual void ObjectBoundsChanged(const Objet_Dessin& o) = 0;
  // Edge i of o is where the perpendicular snap landed, when o is the
  // object the snap was looking for (Ref_Perp); kept in Ref_Perp_Poly.
  virtual void RecordPerpendicularEdge(const Objet_Dessin& o, std::int64_t i) = 0;

  // The front drawing (Module1::Activ_FDessin) as objects see it; null when
  // no drawing is in front. The document layer sets it.
  static const ObjectDocument* NoFront() { return nullptr; }
  static inline const ObjectDocument* (*Front)() = NoFront;
};
