// Clipping fill segments to the closed sector of an arc.
#pragma once

#include "geometry/Fill_Rect.h"

class Objet_Dessin;

namespace Module1 {

// Cuts every segment of the list at the arc's curve and at its two radii.
// cutInside true removes what lies inside the sector, false keeps only what
// lies inside. A crossing counts when it lies on the segment within the
// tolerance and not within it of either end. The list is changed in place:
// segments are removed or shortened and split-off pieces appended at its
// end. The fourth argument has no effect.
void do_CutTextureWithArc(TLineList& segments, const Ref<Objet_Dessin>& arc, bool cutInside,
                          bool unused, double tolerance);

}  // namespace Module1
