// The fillet tool's options: the size is L1, the distance from the corner to
// each tangent point (mode 1), or R, the arc's radius (mode 2).
#pragma once

#include "document/CornerToolOptions.h"

class DialOptionToolConge : public CornerToolOptions {
 public:
  DialOptionToolConge();
};
