// Recognition of freehand strokes as lines, rectangles, ovals and arcs.
#include "geometry/Geometrie.h"

namespace Geometrie {

// Until the shapes are recognised, a stroke stands for itself.
Obj Reco_Forme(const Obj& stroke, bool) { return stroke; }

}  // namespace Geometrie
