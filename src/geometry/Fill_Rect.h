// Hatch and texture fill segments over a rectangle: the raw strokes that the
// closed shapes then clip to their own outline.
#pragma once

#include <utility>
#include <vector>

#include "core/THachure.h"
#include "platform/RuntimeFailure.h"
#include "platform/WorkCount.h"

namespace Module1 {

// The fill segments handed between the generators and the clipping routines,
// indexed from 0. The clipping routines change such a list in place.
using TLineList = CheckedArray<TLine>;

// The entries a clipping routine drops as it walks a list down, marked and
// taken out in one pass at the end: removing each at once would shift the
// rest of the list every time, quadratic in the strokes. Pieces appended
// meanwhile are never marked and keep their order after the kept entries.
class SegmentRemovals {
 public:
  explicit SegmentRemovals(const TLineList& segments)
      : gone_(static_cast<std::size_t>(segments.Count()), 0) {}
  void Remove(long i) { gone_.at(static_cast<std::size_t>(i)) = 1; }
  void Apply(TLineList& segments) const {
    WorkCount::Add(segments.Count());
    TLineList kept;
    for (long i = 0; i < segments.Count(); ++i)
      if (static_cast<std::size_t>(i) >= gone_.size() || !gone_[static_cast<std::size_t>(i)])
        kept.Append(segments[i]);
    segments = std::move(kept);
  }

 private:
  std::vector<char> gone_;
};

// The most strokes one hatch family may lay, for an object's own fill and for
// the window's hatch command alike: a spacing far too small for the box, or a
// box at infinity, would otherwise run for minutes or exhaust memory.
constexpr long MaxSegments = 1000000;

// At most how many strokes a family with the spacings p and q lays over the
// box (x1, y1)-(x2, y2): the box's extent over the smaller positive spacing.
// 0 when the family is off (p not positive); not finite, or NaN, when the box
// is not finite. Known before any stroke is laid.
inline double HatchStrokeEstimate(double x1, double y1, double x2, double y2, double p, double q) {
  if (!(p > 0)) return 0;
  const double t = q > 0 && q < p ? q : p;
  return (x2 - x1 + (y2 - y1)) / t;
}

// Whether such a family stays within the cap (NaN and infinities do not).
inline bool HatchWithinCap(double estimate) { return estimate <= double(MaxSegments); }

// The lines of both hatch families across the rectangle (x1, y1)-(x2, y2),
// each from one edge to another; spacings are multiplied by scale. Nil when
// neither family has a positive first spacing, and after a failure.
Ref<TLineList> do_HachureRect(double x1, double y1, double x2, double y2,
                              const Ref<THachure>& hatch, double scale);
// The same lines into a list the caller keeps (its room is reused); false
// where the other gives nil.
bool do_HachureRect(TLineList& into, double x1, double y1, double x2, double y2,
                    const Ref<THachure>& hatch, double scale);

// The texture tile repeated over a grid of cells anchored at (x1, y1) that
// covers the rectangle and overhangs its right and bottom edges; segments
// are not clipped. Empty when a cell or the rectangle has no size; nil only
// after a failure.
Ref<TLineList> do_TextureRect(double x1, double y1, double x2, double y2,
                              const Ref<TTexture>& texture, double scale);

// Segment i, from (x1, y1) to (x2, y2), passes right through an outline,
// crossing it at c1 and c2: it keeps the piece before the crossing nearer
// its start, and the piece after the other crossing is appended.
void KeepOuterPieces(TLineList& segments, long i, double x1, double y1, double x2, double y2,
                     double c1x, double c1y, double c2x, double c2y, double tolerance);

}  // namespace Module1
