// Action > Length/Area: the lengths, perimeters and areas of the selection
// written beside its objects.
#pragma once

#include <cstdint>

class WDessin;

namespace Dimension {

void DoLengthArea(WDessin& d);
// The most texts one measure writes: each is an object of its own, laid
// out as it is made, and hundreds of thousands of them are no reading
// anybody takes in. A measure that would write more is refused before it
// writes any. (A variable, so that a test need not make as many objects.)
inline std::int64_t Max_Measure_Texts = 250000;

}  // namespace Dimension
