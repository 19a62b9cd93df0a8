// The stretch: the points inside the marquee or lasso just released moved by
// the distances typed.
#pragma once

#include <cstdint>

class WDessin;

namespace Stretch {

// The stretch of the marquee just released, or of the lasso just closed:
// asks the move-points prompt and moves by the displacement typed, as one
// undo step; false, nothing moved, when the prompt was cancelled or a
// displacement has no finite value.
bool Stretch_Typed(WDessin& d, bool lasso);

}  // namespace Stretch
