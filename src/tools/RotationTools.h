// The rotation tool's gesture as the drawing's active tool holds it: its
// step, moved on by each press, and what it shows while the angle is
// chosen. Another tool at work shows no rotation.
#pragma once

#include <cstdint>
#include <vector>

#include "objects/Objet_Dessin.h"

class WDessin;

namespace Rotation {

// Each press moves the step on by one.
enum Step : std::int64_t {
  Off = 0,
  Pivot = 1,          // the press that sets the pivot
  ZeroDirection = 2,  // the pivot's line follows the pointer
  AngleArc = 3,       // the zero direction set: the angle's arc starts
  Sweep = 4,          // the copies turn with the pointer
  Place = 5,          // the copies take the places of their objects
  Armed = 6,          // an angle typed in the rotation prompt waits for its pivot
  ArmedClick = 7,     // the pivot click of the armed rotation
};

// What the tool shows while its angle is chosen, kept out of the drawing
// until its third click: the reference line from the pivot, the angle arc
// once the zero direction is set, and the selection's copies as the last
// pointer move turned them, each with the list index and the object it was
// made from (which it replaces at the third click).
struct Preview {
  struct Copy {
    std::int64_t index = 0;
    const Objet_Dessin* source = nullptr;
    Ref<Objet_Dessin> copy;
  };
  Ref<Objet_Dessin> line;
  Ref<Objet_Dessin> arc;
  std::vector<Copy> copies;
  // A pointer move has shown the turn since the arc was added.
  bool shown = false;

  bool empty() const { return !line && !arc && copies.empty(); }
  void clear() {
    line = nullptr;
    arc = nullptr;
    copies.clear();
    shown = false;
  }
  template <class F>
  void ForEach(F&& f) const {
    if (line) f(*line);
    if (arc) f(*arc);
    for (const Copy& c : copies) f(*c.copy);
  }
};

struct Gesture {
  std::int64_t step = Off;
  Preview preview;
};

// The rotation of the drawing's active tool, or nullptr when another tool
// is at work.
Gesture* At_Work(WDessin& d);
// The same for reading: an idle rotation when another tool is at work.
const Gesture& Shown(const WDessin& d);

}  // namespace Rotation
