// How many tile segments laying a texture makes, counted in doubles so that
// a tile tiny beside its box gives a huge number, never an overflowed one,
// to compare with the cap every fill shares.
#pragma once

#include <cmath>

#include "geometry/Fill_Rect.h"

namespace Module1 {

// Segments of a tile of `lines` segments laid in columns and rows (each
// count a double, already truncated as the laying truncates it).
inline double TileSegments(double columns, double rows, double lines) {
  return columns * rows * lines;
}

// The segments Texture_Rect lays over a box w x h with scaled steps sx, sy:
// trunc(w / sx + 1) + 1 columns, trunc(h / sy + 1) + 1 rows. Zero when
// nothing is laid (a step, the width or the height not above 0).
inline double TextureRectSegments(double w, double h, double sx, double sy, double lines) {
  if (!(sx > 0) || !(sy > 0) || !(w > 0) || !(h > 0)) return 0;
  return TileSegments(std::trunc(w / sx + 1) + 1, std::trunc(h / sy + 1) + 1, lines);
}

// Whether a count stays within the fills' cap (NaN does not).
inline bool WithinSegmentCap(double segments) { return segments <= double(MaxSegments); }

}  // namespace Module1
