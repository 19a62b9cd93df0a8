#include "objects/Module1_Duplicate.h"

#include "objects/Objet_Arc.h"
#include "objects/Objet_Bezier.h"
#include "objects/Objet_ComposedLine.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Picture.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_Spline.h"
#include "objects/Objet_String.h"
#include "objects/Objet_Texture.h"

namespace Module1 {

namespace {

// The first kind in this order that the source is decides: a kind derived
// from another (a Bezier curve is also a polygon) comes before it.
Ref<Objet_Dessin> CopyOfKind(const Ref<Objet_Dessin>& s) {
  if (s.as<Objet_ComposedLine>()) return Objet_Dessin::Make<Objet_ComposedLine>(s);
  if (s.as<Objet_Line>()) return Objet_Dessin::Make<Objet_Line>(s);
  if (s.as<Objet_Rect>()) return Objet_Dessin::Make<Objet_Rect>(s);
  if (s.as<Objet_RRect>()) return Objet_Dessin::Make<Objet_RRect>(s);
  if (s.as<Objet_Oval>()) return Objet_Dessin::Make<Objet_Oval>(s);
  if (s.as<Objet_String>()) return Objet_Dessin::Make<Objet_String>(s);
  if (s.as<Objet_Arc>()) return Objet_Dessin::Make<Objet_Arc>(s);
  if (s.as<Objet_Bezier>()) return Objet_Dessin::Make<Objet_Bezier>(s);
  if (s.as<Objet_Polygon>()) return Objet_Dessin::Make<Objet_Polygon>(s);
  if (s.as<Objet_Spline>()) return Objet_Dessin::Make<Objet_Spline>(s);
  if (s.as<Objet_Texture>()) return Objet_Dessin::Make<Objet_Texture>(s);
  if (s.as<Objet_Picture>()) return Objet_Dessin::Make<Objet_Picture>(s);
  // Not one of the drawing kinds: no copy, as for a missing object.
  throw NilObjectException();
}

}  // namespace

Ref<Objet_Dessin> duplicObject(const Ref<Objet_Dessin>& source) {
  if (!source) throw NilObjectException();
  Ref<Objet_Dessin> copy = CopyOfKind(source);
  copy->isSelected = false;
  copy->isLocked = false;
  copy->isModif = false;
  // The derived geometry (turned corners, outlines, the spline's curve) is
  // not copied: it is computed again with the bounds.
  copy->Min_Max();
  return copy;
}

}  // namespace Module1
