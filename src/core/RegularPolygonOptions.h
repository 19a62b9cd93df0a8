// The regular polygon tool's options, a drawing's own: the options dialog
// writes them into the front drawing, the tool and the polygon's drag read
// them. They outlive the tool, which is made anew at each change of the
// palette's choice.
#pragma once

#include <cstdint>

struct RegularPolygonOptions {
  // The number of sides.
  std::int64_t regPoly_nbSides = 6;
  // 0: the drag goes from the centre to a vertex; 1: to the middle of a
  // side; 2: a fixed size, regPoly_XValue, the drag giving only the
  // direction.
  std::int64_t regPoly_modeDrawing = 0;
  // The fixed size in drawing units.
  double regPoly_XValue = 0;
  // What the fixed size measures: 0 the centre to a vertex, 1 the centre to
  // the middle of a side, 2 and above the length of a side.
  std::int64_t regPoly_XType = 0;

  bool operator==(const RegularPolygonOptions&) const = default;
};
