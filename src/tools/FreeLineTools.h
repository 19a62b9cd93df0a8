// The freehand strokes: the pencil's line and the lasso's outline, which
// become their object or their selection at the release.
#pragma once

#include <cstdint>

class WDessin;

namespace FreeLine {

void DoToolFreeLine(WDessin& d);

}  // namespace FreeLine
