// The chamfer tool's options: the size is L1, the distance from the corner
// to each end of the chamfer (mode 1), or L2, the chamfer's length (mode 2).
#pragma once

#include "document/CornerToolOptions.h"

class DialOptionToolChanfrein : public CornerToolOptions {
 public:
  DialOptionToolChanfrein();
};
