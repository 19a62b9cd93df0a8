// The line cap and join that a drawing's settings name by number.
#pragma once

#include <cstdint>

#include "platform/Graphics.h"

namespace Module1 {

// Cap setting 1 butt, 2 round, any other square; join setting 1 bevel,
// 2 miter, any other round.
Graphics::LineCap SetLineCap(std::int64_t index);
Graphics::LineJoin SetLineJoin(std::int64_t index);

}  // namespace Module1
