// The constraint angles as the user types them: the rule that turns typed
// values into the table the constrained lines snap to, shared by every
// window that edits the table.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/RuntimeFailure.h"

namespace Module1 {

// The angle unit a code stands for: 1 radians, 2 degrees, 3 grades; any
// other code has no factor and is taken as degrees.
std::int64_t Known_Angle_Unit(double angleUnit);
// The constraint angles from values typed in an angle unit (taken as
// Known_Angle_Unit takes it): each in degrees, brought into [0, 180) by
// whole half turns, a value that is not finite counting as 0; ascending,
// each angle once.
CheckedArray<double> Constrain_Angles(const std::vector<double>& typed, double angleUnit);

}  // namespace Module1
