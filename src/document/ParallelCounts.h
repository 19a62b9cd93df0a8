// The limits every parallel copy and the parallels' settings share: how many
// copies a series makes at most, and the distance a copy takes.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Parallels {

// The most copies a series makes, whatever a setting or a caller asks.
inline constexpr std::int64_t kMaxCount = 1000;

// A count within 0 .. kMaxCount.
inline std::int64_t ClampCount(std::int64_t n) { return std::clamp<std::int64_t>(n, 0, kMaxCount); }
// A distance as the copies use it: a value that is no finite number is 0.
inline double FiniteDistance(double d) { return std::isfinite(d) ? d : 0.0; }

}  // namespace Parallels
