/*
 * Trims fill strokes at a rectangle that may be turned, and holds the splitting step for strokes
 * that pass right through a shape. Each stroke is sorted by which of its ends are inside and which
 * of its line's two crossings lie on it, then kept, shortened, split or marked for removal. Marked
 * strokes leave the list in one pass after the walk.
 */
#include "geometry/Fill_RectClip.h"

#include "geometry/Geometrie.h"

namespace Module1 {

void do_CutTextureWithRect(TLineList& segments, const Ref<Objet_Dessin>& rect, bool cutInside,
                           bool cutOutside, double tolerance) {
  Guarded("Module1:do_CutTextureWithRect", [&] {
    // Walking down lets an entry go without disturbing those still to visit;
    // pieces appended at the end are not visited.
    SegmentRemovals removals(segments);
    for (long i = segments.LastIndex(); i >= 0; --i) {
      TLine& s = segments[i];
      const double x1 = s.Pt1X, y1 = s.Pt1Y, x2 = s.Pt2X, y2 = s.Pt2Y;
      const bool in1 = Geometrie::Point_In_Rect(x1, y1, rect);
      const bool in2 = Geometrie::Point_In_Rect(x2, y2, rect);
      // The rectangle is convex, so a stroke with both ends inside is wholly inside and needs no
      // crossings.
      if (in1 && in2) {
        if (cutInside) removals.Remove(i);
        continue;
      }
      const Geometrie::Crossing met = Geometrie::Intersection_Ligne_Rect(x1, y1, x2, y2, rect);
      if (!met) {
        if (cutOutside) removals.Remove(i);
        continue;
      }
      const double c1x = met.p1.X, c1y = met.p1.Y;
      const double c2x = met.p2.X, c2y = met.p2.Y;
      const bool on1 = Geometrie::Point_In_Line(c1x, c1y, x1, y1, x2, y2, tolerance);
      const bool on2 = Geometrie::Point_In_Line(c2x, c2y, x1, y1, x2, y2, tolerance);
      if (cutInside) {
        // With one end inside, the crossing on the stroke replaces that end. For a box from 0 to
        // 10, a stroke from x = 5 to 15 has crossings at 0 and 10, and 10-15 is left.
        if (in1) {
          s.Pt1X = on1 ? c1x : c2x;
          s.Pt1Y = on1 ? c1y : c2y;
        } else if (in2) {
          s.Pt2X = on1 ? c1x : c2x;
          s.Pt2Y = on1 ? c1y : c2y;
        } else if (on1 && on2) {
          // Through the whole rectangle: keep the two outer pieces.
          KeepOuterPieces(segments, i, x1, y1, x2, y2, c1x, c1y, c2x, c2y, tolerance);
        }
        continue;
      }
      const double d11 = Geometrie::Distance(c1x, c1y, x1, y1);
      // Already the chord: the ends stay where they are.
      if ((d11 < tolerance && Geometrie::Distance(c2x, c2y, x2, y2) < tolerance) ||
          (d11 >= tolerance && Geometrie::Distance(c1x, c1y, x2, y2) < tolerance &&
           Geometrie::Distance(c2x, c2y, x1, y1) < tolerance))
        continue;
      // The stroke may come out running the other way, as c1 need not be the crossing nearer its
      // first end.
      if (on1 && on2) {
        s.Pt1X = c1x;
        s.Pt1Y = c1y;
        s.Pt2X = c2x;
        s.Pt2Y = c2y;
      } else if (!in1 && !in2) {
        removals.Remove(i);
      } else if (in1) {
        s.Pt2X = on1 ? c1x : c2x;
        s.Pt2Y = on1 ? c1y : c2y;
      } else {
        s.Pt1X = on1 ? c1x : c2x;
        s.Pt1Y = on1 ? c1y : c2y;
      }
    }
    removals.Apply(segments);
  });
}

void KeepOuterPieces(TLineList& segments, long i, double x1, double y1, double x2, double y2,
                     double c1x, double c1y, double c2x, double c2y, double tolerance) {
  // Both crossings must lie on the stroke. For a stroke from 0 to 10 with c1 at 7 and c2 at 3, c1
  // is not on 0-3, so entry i becomes 0-3 and 7-10 is appended.
  const bool c1First = Geometrie::Point_In_Line(c1x, c1y, x1, y1, c2x, c2y, tolerance);
  const double nearX = c1First ? c1x : c2x, nearY = c1First ? c1y : c2y;
  const double farX = c1First ? c2x : c1x, farY = c1First ? c2y : c1y;
  segments.Append(TLine(farX, farY, x2, y2));
  // Entry i is looked up afresh after the append, not through a reference taken before it.
  segments[i].Pt2X = nearX;
  segments[i].Pt2Y = nearY;
}

}  // namespace Module1
