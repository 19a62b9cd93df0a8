// The frame every kind of parallel copy shares: an inner series then an
// outer series of copies of one source, copy k of a series at k times its
// distance, each cloned from the source at the end of the list, moved to the
// active layer when the preference asks, shaped by the kind and finished
// (deselected, bounded). A copy whose shaping fails leaves the list; the
// copies finished before it stay.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "document/ParallelCounts.h"
#include "platform/RuntimeFailure.h"

class WDessin;
class Objet_Dessin;
class WorkStop;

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

// Each copy asked for, inner series first.
template <class F>
void ForEachCopy(std::int64_t nbIn, double dIn, std::int64_t nbOut, double dOut, F&& f) {
  for (const bool inner : {true, false}) {
    const std::int64_t count = ClampCount(inner ? nbIn : nbOut);
    const double distance = FiniteDistance(inner ? dIn : dOut);
    for (std::int64_t k = 1; k <= count; ++k)
      f(Copy{inner, k, distance, distance * static_cast<double>(k)});
  }
}
// A copy of source as the series make it, not yet shaped; its memory from
// slabs when given.
Ref<Objet_Dessin> NewCopy(WDessin& d, const Ref<Objet_Dessin>& source, bool finish,
                          ObjectSlabs* slabs = nullptr);
// A shaped copy finished and put where the series put their copies.
void Deliver(WDessin& d, const Ref<Objet_Dessin>& copy, bool finish);

// The copies of an outline (a polygon, polyline or Bezier curve), whether
// or not it is in the list. All its copies are shaped in one walk of its
// edges, each edge's direction found once for them all. Its inner series
// lies on the side InsideSide finds, or on side when given (that of the
// outline a stand-in stands for).
void Outline(WDessin& d, Ref<Objet_Dessin> source, std::int64_t nbIn, double dIn,
             std::int64_t nbOut, double dOut, bool finish, const double* side = nullptr);
// 1 where the outline's inside lies left of its first edges, else -1: the
// point beside its first interior vertex tested against every edge.
double InsideSide(const Objet_Dessin& outline);

// The live drag shows the copies of an outline of more points than this
// through a stand-in of at most this many (ParallelsPreview::Whole).
inline std::int64_t Preview_Most = 4096;
// The stand-in of an outline for a view at zoom: its points a quarter of a
// device pixel apart at least, its ends kept, and past Preview_Most points
// every k-th of those; its line alone, opaque and solid.
Ref<Objet_Dessin> ThinnedOutline(const Ref<Objet_Dessin>& outline, double zoom);

// The copies of one command, held until it has made them all, and its long
// work: a long outline's edges are walked in pieces, a step of the work
// between two. While one is alive, the series put their copies here rather
// than into the list (a preview's copies still go to the preview).
class Making {
 public:
  Making();
  ~Making();
  Making(const Making&) = delete;
  Making& operator=(const Making&) = delete;

  // The command's work shown, of total edges of copies to walk.
  void Show(WorkStop& work, std::int64_t total);
  // did edges of copies more walked: a step of the work shown; false once
  // the user asked it to stop (never when nothing is shown).
  bool Step(std::int64_t did);
  bool Stopped() const { return stopped_; }

  std::vector<Ref<Objet_Dessin>> copies;

 private:
  WorkStop* work_ = nullptr;
  std::int64_t done_ = 0, total_ = 0;
  bool stopped_ = false;
  Making* outer_;
};
// The making of the command running; null when none.
Making* CurrentMaking();

// A command's long work: the points of its outlines times their copies
// from which it is shown going on, with its stop, and the edges of copies
// walked between two of its steps.
inline std::int64_t Shown_From = 2000000;
inline std::int64_t Edges_Per_Step = 16384;

}  // namespace Parallels
