// The mirror axis: the selection mirrored about the axis just drawn.
#pragma once

#include <cstdint>

class WDessin;

namespace Symmetry {

void DoSymetrie(WDessin& d);

}  // namespace Symmetry
