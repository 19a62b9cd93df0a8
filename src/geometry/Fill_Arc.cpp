/*
 * Trims the segments of a texture against an arc, dropping the parts on one side of it. For each
 * segment it gathers the crossings that fall strictly between the ends, tests which ends lie
 * inside the arc, and picks the surviving pieces by the number of crossings. A segment is
 * shortened in place where one piece is left, further pieces are appended to the list, and
 * segments to drop are noted and taken out in one go after the loop.
 */
#include "geometry/Fill_Arc.h"

#include <utility>
#include <vector>

#include "geometry/Geometrie.h"
#include "objects/Objet_Dessin.h"

namespace Module1 {

namespace {

struct Pt {
  double x;
  double y;
};

}  // namespace

// With cutInside true the parts inside the arc go and those outside stay; with false, the reverse.
void do_CutTextureWithArc(TLineList& segments, const Ref<Objet_Dessin>& arc, bool cutInside,
                          bool /*unused*/, double tolerance) {
  Guarded("Module1:do_CutTextureWithArc", [&] {
    using namespace Geometrie;
    SegmentRemovals removals(segments);
    // The last index is read once and the loop runs downward, so pieces appended meanwhile are not
    // cut again, and deferring the removals keeps i valid.
    for (long i = segments.LastIndex(); i >= 0; --i) {
      // The segment's ends as they were when the visit began.
      const Pt a{segments[i].Pt1X, segments[i].Pt1Y};
      const Pt b{segments[i].Pt2X, segments[i].Pt2Y};
      Crossings found;
      Intersection_Ligne_Arc(a.x, a.y, b.x, b.y, arc, true, found);
      // Keep the candidates that lie on the segment, away from its ends.
      Crossings kept;
      for (int k = 0; k < found.count; ++k) {
        const double px = found.x[k], py = found.y[k];
        // A crossing at an end would leave a piece of no length, so it does not count; a segment
        // that only touches the arc with its end is handled as uncrossed.
        if (Point_In_Line(px, py, a.x, a.y, b.x, b.y, tolerance) &&
            !(Distance(px, py, a.x, a.y) < tolerance) && !(Distance(px, py, b.x, b.y) < tolerance))
          kept.Append(px, py);
      }
      const long n = kept.count;
      auto C = [&](long k) {
        if (k < 0 || k >= n) throw std::out_of_range("do_CutTextureWithArc");
        return Pt{kept.x[k], kept.y[k]};
      };
      const bool inA = Point_In_Arc(a.x, a.y, arc);
      const bool inB = n >= 1 ? Point_In_Arc(b.x, b.y, arc) : false;
      // By index: appending may move the list's elements.
      auto setFirst = [&](Pt p) {
        segments[i].Pt1X = p.x;
        segments[i].Pt1Y = p.y;
      };
      auto setSecond = [&](Pt p) {
        segments[i].Pt2X = p.x;
        segments[i].Pt2Y = p.y;
      };
      auto append = [&](Pt p, Pt q) { segments.Append(TLine(p.x, p.y, q.x, q.y)); };

      if (n == 0) {
        // Without a crossing the whole segment lies on one side, so its first end speaks for it.
        if (inA == cutInside) removals.Remove(i);
      } else if (n == 1) {
        const Pt c0 = C(0);
        if (inA) {
          cutInside ? setFirst(c0) : setSecond(c0);
        } else if (inB) {
          cutInside ? setSecond(c0) : setFirst(c0);
        } else if (cutInside) {
          setSecond(c0);
        } else {
          removals.Remove(i);
        }
      } else if (n == 2) {
        const Pt c0 = C(0), c1 = C(1);
        // True when both ends are on the side to drop, which leaves just the stretch between the
        // crossings. For a circle of radius 5 at the origin and a segment from (-10, 0) to (10,
        // 0), cutInside false keeps (-5, 0) to (5, 0).
        const bool straight = cutInside ? (inA && inB) : (!inA && !inB);
        if (straight) {
          setFirst(c0);
          setSecond(c1);
        } else {
          const double d0 = Distance(c0.x, c0.y, a.x, a.y);
          const double d1 = Distance(c1.x, c1.y, a.x, a.y);
          // The crossings come in no promised order along the segment, so N is the one nearer to
          // the first end and F the farther. With the same circle and cutInside true, the segment
          // is shortened to (-10, 0) to (-5, 0) and (5, 0) to (10, 0) is appended.
          const Pt N = d0 < d1 ? c0 : c1;
          const Pt F = d0 < d1 ? c1 : c0;
          if (inA == inB) {
            // Both ends on the kept side: the middle between the crossings goes.
            append(F, b);
            setSecond(N);
          } else if (inA) {
            cutInside ? setFirst(F) : setSecond(F);
          } else {
            cutInside ? setSecond(N) : setFirst(N);
          }
        }
      } else {
        // Three or four crossings, in order along the segment; equal
        // distances keep their list order.
        std::vector<double> dist(static_cast<std::size_t>(n));
        std::vector<long> index(static_cast<std::size_t>(n));
        for (long k = 0; k < n; ++k) {
          const Pt c = C(k);
          dist[static_cast<std::size_t>(k)] = Distance(a.x, a.y, c.x, c.y);
          index[static_cast<std::size_t>(k)] = k;
        }
        bool exchanged = true;
        while (exchanged) {
          exchanged = false;
          for (std::size_t k = 1; k < dist.size(); ++k) {
            // Strictly greater: exchanging equal distances too would keep the loop running
            // forever.
            if (dist[k - 1] > dist[k]) {
              std::swap(dist[k - 1], dist[k]);
              std::swap(index[k - 1], index[k]);
              exchanged = true;
            }
          }
        }
        auto Q = [&](std::size_t j) { return C(index[j]); };
        if (n == 3) {
          const Pt q0 = Q(0), q1 = Q(1), q2 = Q(2);
          // The sides alternate from crossing to crossing, so the side of the first end settles
          // which stretches stay.
          if (inA == cutInside) {
            setFirst(q2);
            append(q0, q1);
          } else {
            setSecond(q0);
            append(q1, q2);
          }
        } else {
          const Pt q0 = Q(0), q1 = Q(1), q2 = Q(2), q3 = Q(3);
          // The segment is replaced whole by appended pieces; a and b were copied at the start of
          // the visit.
          removals.Remove(i);
          if (cutInside) {
            append(a, q0);
            append(q1, q2);
            append(q3, b);
          } else {
            append(q0, q1);
            append(q2, q3);
          }
        }
      }
    }
    removals.Apply(segments);
  });
}

}  // namespace Module1
