// The angle unit the style dialogs show their angles in: the front drawing's
// own, else the application's default.
#pragma once

#include <cstdint>

namespace DialogAngleUnit {

// 1 radians, 2 degrees, 3 grades. Any other stored code has no factor,
// which would make every angle read back infinite: it counts as degrees.
std::int64_t Current();

}  // namespace DialogAngleUnit
