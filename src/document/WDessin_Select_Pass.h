// The pass that the marquee and the lasso share, at the release and at each
// drag step: which objects the shape takes, by the group rules. It visits
// the objects the shape's bounds meet, from the drawing's index, and the
// others only through what the gesture recorded at its press (the objects
// selected then, the members of each group), so that a step costs what the
// shape covers, not what the drawing holds; the answer is the one a walk of
// every object of the reached layers gives.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "document/WDessin.h"
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie_ContainmentAid.h"

// What a marquee or lasso gesture records at its press. A step checks that
// the drawing still matches it and records it again otherwise.
struct SelectionGesture {
  std::int64_t dim = -1;
  std::int64_t last = -1;
  std::int64_t nbSelected = -1;
  std::int64_t groups = -1;
  // Positions of the objects whose flag was set, ascending.
  std::vector<std::int64_t> flagged;
  // Members of each group (grouped objects by their last group number),
  // positions ascending.
  std::unordered_map<std::int64_t, std::vector<std::int64_t>> members;
  // The lasso's containment polygons of the objects it has tested, each
  // kept while its object stays as it was.
  Geometrie::ContainmentPolygons polygons;
};

namespace SelectionPass {

// Records what a gesture starting now needs: called by the presses that
// start a marquee or a lasso, after they have settled the selection.
void BeginGesture(WDessin& d);
// Forgets it, once the gesture is over.
void EndGesture(WDessin& d);
// The containment polygons the gesture keeps (recording it first if needed).
Geometrie::ContainmentPolygons& KeptPolygons(WDessin& d);

// Flags as the pass leaves them: an object's own flag, turned over where
// `turned` says so. The scratch vector is sized to the list on construction
// and left clear when the flags go (only the entries they turned are
// cleared), so that a drag step on a large drawing does not clear a byte
// for every object.
class Flags {
 public:
  Flags(const WDessin& d, std::vector<char>& scratch);
  ~Flags();
  Flags(const Flags&) = delete;
  Flags& operator=(const Flags&) = delete;
  bool Selected(std::int64_t n) const {
    return d_.Liste_Objet[n]->isSelected != (turned_[static_cast<std::size_t>(n)] != 0);
  }
  void Set(std::int64_t n, bool v) { Mark(n, d_.Liste_Objet[n]->isSelected != v); }
  void Turn(std::int64_t n) { Mark(n, turned_[static_cast<std::size_t>(n)] == 0); }
  bool Turned(std::int64_t n) const { return turned_[static_cast<std::size_t>(n)] != 0; }

 private:
  void Mark(std::int64_t n, bool turned) {
    char& t = turned_[static_cast<std::size_t>(n)];
    if (turned && !t) written_.push_back(n);
    t = turned ? 1 : 0;
  }
  const WDessin& d_;
  std::vector<char>& turned_;
  std::vector<std::int64_t> written_;
};

struct Shape {
  // The shape's bounds (drawing units): an object whose hit bounds miss them
  // is never hit.
  double minx, miny, maxx, maxy;
  // The test of one object.
  std::function<bool(const Ref<Objet_Dessin>&)> hit;
  // Crossing rule: touching one member of a group takes its members.
  // Otherwise a group stays only when all its members reached are in.
  bool crossing = false;
  // A select-special pick is pending: objects failing it are not tested.
  bool criteria = false;
  // Whether the bounds hold every object the test can hit; when not, every
  // object is walked.
  bool indexable = true;
  // Walks every object of the reached layers, as the plain rules read.
  bool plainWalk = false;
};

// The bounds of what the inside test of a rectangle object (the marquee, or
// the lasso's bounds) can take: its corners as they stand and its box.
void BoundsOfRect(const Objet_Dessin& r, Shape& shape);

// The objects that end selected, in the order of the rebuilt list. With a
// watch, the first pass stops once the user has moved on.
std::vector<std::int64_t> Run(WDessin& d, const Shape& shape, Flags& flags,
                              ToolSupport::MovedOnWatch* movedOn);

}  // namespace SelectionPass
