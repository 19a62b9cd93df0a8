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

template <class T>
Ref<Objet_Dessin> CopyMade(const Ref<Objet_Dessin>& s, ObjectSlabs* slabs) {
  return slabs ? Objet_Dessin::Make_In<T>(*slabs, s) : Objet_Dessin::Make<T>(s);
}

// The first kind in this order that the source is decides: a kind derived
// from another (a Bezier curve is also a polygon) comes before it.
Ref<Objet_Dessin> CopyOfKind(const Ref<Objet_Dessin>& s, ObjectSlabs* slabs) {
  if (s.as<Objet_ComposedLine>()) return CopyMade<Objet_ComposedLine>(s, slabs);
  if (s.as<Objet_Line>()) return CopyMade<Objet_Line>(s, slabs);
  if (s.as<Objet_Rect>()) return CopyMade<Objet_Rect>(s, slabs);
  if (s.as<Objet_RRect>()) return CopyMade<Objet_RRect>(s, slabs);
  if (s.as<Objet_Oval>()) return CopyMade<Objet_Oval>(s, slabs);
  if (s.as<Objet_String>()) return CopyMade<Objet_String>(s, slabs);
  if (s.as<Objet_Arc>()) return CopyMade<Objet_Arc>(s, slabs);
  if (s.as<Objet_Bezier>()) return CopyMade<Objet_Bezier>(s, slabs);
  if (s.as<Objet_Polygon>()) return CopyMade<Objet_Polygon>(s, slabs);
  if (s.as<Objet_Spline>()) return CopyMade<Objet_Spline>(s, slabs);
  if (s.as<Objet_Texture>()) return CopyMade<Objet_Texture>(s, slabs);
  if (s.as<Objet_Picture>()) return CopyMade<Objet_Picture>(s, slabs);
  // Not one of the drawing kinds: no copy, as for a missing object.
  throw NilObjectException();
}

}  // namespace

Ref<Objet_Dessin> duplicObject(const Ref<Objet_Dessin>& source, ObjectSlabs* slabs) {
  if (!source) throw NilObjectException();
  Ref<Objet_Dessin> copy = CopyOfKind(source, slabs);
  copy->isSelected = false;
  copy->isLocked = false;
  copy->isModif = false;
  // The derived geometry (turned corners, outlines, the spline's curve) is
  // not copied: it is computed again with the bounds.
  copy->Min_Max();
  return copy;
}

}  // namespace Module1
