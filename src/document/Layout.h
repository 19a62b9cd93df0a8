// A named set of visible layers with its own active layer (a view of the
// drawing's layers). The layers dialog edits and applies them.
#pragma once

#include <QtCore/QString>
#include <cstdint>

#include "platform/RuntimeFailure.h"

class Layout {
 public:
  QString Name;
  // The layout's active layer; a number outside the layers is ignored when
  // the layout is applied.
  std::int64_t Activ_Layer = 0;
  // The layer numbers the layout shows.
  CheckedArray<std::int64_t> Tab_Num_Layers;
};
