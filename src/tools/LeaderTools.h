// The leader texts: a leader line or spline whose release opens the text at
// its end.
#pragma once

#include <cstdint>

class WDessin;

namespace Leaders {

// Operations of other tools that the drags and releases reach.
void DoToolTextWithLine(WDessin& d);

}  // namespace Leaders
