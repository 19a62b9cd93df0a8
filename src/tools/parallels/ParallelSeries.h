// The frame every kind of parallel copy shares: an inner series then an
// outer series of copies of one source, copy k of a series at k times its
// distance, each cloned from the source at the end of the list, moved to the
// active layer when the preference asks, shaped by the kind and finished
// (deselected, bounded). A copy whose shaping fails leaves the list; the
// copies finished before it stay.
#pragma once

#include <cstdint>
#include <functional>

#include "document/ParallelCounts.h"
#include "platform/RuntimeFailure.h"

class WDessin;
class Objet_Dessin;

namespace Parallels {

// The distance of the live drag's parallels for a pointer at distance d
// from the object: d itself (option 0), the set offset (1), or the offset's
// multiple nearest d and at least the offset (2).
double DragOffset(double d, std::int64_t option, double offset);

struct Copy {
  bool inner;  // the inner (left) series, else the outer (right) one
  std::int64_t k;
  double d;  // the series distance
  double e;  // d times k
};

// Whether copy k of the series is made at all (the kind's own test).
using Test = std::function<bool(const Objet_Dessin& source, const Copy&)>;
// Writes the copy's geometry from the source's.
using Shape = std::function<void(const Objet_Dessin& source, Objet_Dessin& copy, const Copy&)>;

// Runs both series of source (held by value: the list may grow under a
// reference into it), appending each copy at the end of the list
// (or of the preview while the drawing asks for it). finish asks for the
// copy's deselection and bounds after its shape. origin names the kind in
// a failure's report; a failure ends both series.
void Series(WDessin& d, const char* origin, Ref<Objet_Dessin> source, std::int64_t nbIn, double dIn,
            std::int64_t nbOut, double dOut, const Test& test, const Shape& shape,
            bool finish = true);

// The copies of an outline (a polygon, polyline or Bezier curve), whether
// or not it is in the list.
void Outline(WDessin& d, Ref<Objet_Dessin> source, std::int64_t nbIn, double dIn,
             std::int64_t nbOut, double dOut, bool finish);

}  // namespace Parallels
