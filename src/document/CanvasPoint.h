#pragma once
// The pointer as the canvas takes it from one event: where it is in the
// window (pixels), the point in canvas units (the drawing point plus the
// view's shift) that the snaps then move, and the modifier keys held. Built
// in one place, WDessin::Pointer_At, and handed to the press, drag, release
// and hover steps.
#include <cstdint>

#include "geometry/Geometrie.h"

struct CanvasPoint : Geometrie::SnapPoint {
  std::int64_t px = 0;
  std::int64_t py = 0;
  bool option = false;   // Option (Alt) or Command held
  bool control = false;  // the contextual modifier held
};
