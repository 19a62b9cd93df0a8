// Clipping fill segments to an oval: the ellipse inscribed in the oval's
// box, turned with it.
#pragma once

#include "geometry/Fill_Rect.h"

class Objet_Dessin;

namespace Module1 {

// Trims every segment of the list at the ellipse. cutInside removes what
// lies inside (a segment through the whole ellipse is split into its two
// outer pieces, the second appended at the end); otherwise only what lies
// inside is kept. cutOutside removes the segments whose line does not cross
// the ellipse. A crossing counts as on a segment within the tolerance. The
// list is changed in place.
void do_CutTextureWithOval(TLineList& segments, const Ref<Objet_Dessin>& oval, bool cutInside,
                           bool cutOutside, double tolerance);

}  // namespace Module1
