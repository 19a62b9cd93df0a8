// The tool palette's state: the current tool number. Tools 0 to 39 are the
// palette's (0 the arrow), 41 the composed-line tool; negative numbers are
// states set from elsewhere (-1001 the symmetry axis, -1000 and -2000 the
// line and rectangle inputs a script button asks for). The window that
// mirrors it comes later; Module1::mTools_Palette holds the one instance.
#pragma once

#include <cstdint>

class Tools_Palette {
 public:
  // Makes tool the current tool; refused with a beep while the front
  // drawing has an action in progress or there is no front drawing.
  void DoSelectTools(std::int64_t tool);

  std::int64_t Tool_Selected = 0;
  // The tool current before the last choice.
  std::int64_t Before = 0;
};
