// Action > Length/Area: the lengths, perimeters and areas of the selection
// written beside its objects.
#pragma once

class WDessin;

namespace Dimension {

void DoLengthArea(WDessin& d);

}  // namespace Dimension
