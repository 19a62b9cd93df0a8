// Clipping fill segments to a rectangle, turned as the rectangle is.
#pragma once

#include "geometry/Fill_Rect.h"

class Objet_Dessin;

namespace Module1 {

// Trims every segment of the list at the rectangle's outline (the box of its
// points 0 and 1 turned by its angle). cutInside removes what lies inside (a
// segment through the whole rectangle is split into its two outer pieces,
// the second appended at the end); otherwise only what lies inside is kept.
// cutOutside removes the segments whose line misses the rectangle. A
// crossing counts as on a segment within the tolerance. The list is changed
// in place.
void do_CutTextureWithRect(TLineList& segments, const Ref<Objet_Dessin>& rect, bool cutInside,
                           bool cutOutside, double tolerance);

}  // namespace Module1
