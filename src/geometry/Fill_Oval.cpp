#include "geometry/Fill_Oval.h"

#include "geometry/Geometrie.h"
#include "objects/Objet_Line.h"

namespace Module1 {

void do_CutTextureWithOval(TLineList& segments, const Ref<Objet_Dessin>& oval, bool cutInside,
                           bool cutOutside, double tolerance) {
  Guarded("Module1:do_CutTextureWithOval", [&] {
    // A scratch line lets the object form of the on-segment test see each segment.
    const Ref<Objet_Line> scratch = Objet_Dessin::Make<Objet_Line>(nullptr);
    const Ref<Objet_Dessin> probe = scratch;
    // Walking down lets an entry go without disturbing those still to visit;
    // pieces appended at the end are not visited.
    SegmentRemovals removals(segments);
    for (long i = segments.LastIndex(); i >= 0; --i) {
      TLine& s = segments[i];
      const double x1 = s.Pt1X, y1 = s.Pt1Y, x2 = s.Pt2X, y2 = s.Pt2Y;
      scratch->LPointsX[0] = x1;
      scratch->LPointsY[0] = y1;
      scratch->LPointsX[1] = x2;
      scratch->LPointsY[1] = y2;
      const Geometrie::Crossing met = Geometrie::Intersection_Ligne_Oval(x1, y1, x2, y2, oval);
      if (!met) {
        if (cutOutside) removals.Remove(i);
        continue;
      }
      const double c1x = met.p1.X, c1y = met.p1.Y;
      const double c2x = met.p2.X, c2y = met.p2.Y;
      const bool in1 = Geometrie::Point_In_Oval(x1, y1, oval);
      const bool in2 = Geometrie::Point_In_Oval(x2, y2, oval);
      if (cutInside) {
        if (in1 && in2) {
          removals.Remove(i);
        } else if (in1 || in2) {
          // The crossing nearer the outside end is the one on the segment.
          const double qx = in1 ? x2 : x1, qy = in1 ? y2 : y1;
          const bool toFirst =
              Geometrie::Distance(qx, qy, c1x, c1y) < Geometrie::Distance(qx, qy, c2x, c2y);
          const double cx = toFirst ? c1x : c2x, cy = toFirst ? c1y : c2y;
          if (in1) {
            s.Pt1X = cx;
            s.Pt1Y = cy;
          } else {
            s.Pt2X = cx;
            s.Pt2Y = cy;
          }
        } else if (Geometrie::Point_In_Line(c1x, c1y, probe, tolerance) &&
                   Geometrie::Point_In_Line(c2x, c2y, probe, tolerance)) {
          // Through the whole ellipse: keep the two outer pieces.
          KeepOuterPieces(segments, i, x1, y1, x2, y2, c1x, c1y, c2x, c2y, tolerance);
        }
        continue;
      }
      if (in1 && in2) continue;
      const bool on1 = Geometrie::Point_In_Line(c1x, c1y, probe, tolerance);
      const bool on2 = Geometrie::Point_In_Line(c2x, c2y, probe, tolerance);
      if (on1 && on2) {
        s.Pt1X = c1x;
        s.Pt1Y = c1y;
        s.Pt2X = c2x;
        s.Pt2Y = c2y;
      } else if (!on1 && !on2) {
        removals.Remove(i);
      } else {
        const double cx = on1 ? c1x : c2x, cy = on1 ? c1y : c2y;
        if (in1) {
          s.Pt2X = cx;
          s.Pt2Y = cy;
        } else {
          s.Pt1X = cx;
          s.Pt1Y = cy;
        }
      }
    }
    removals.Apply(segments);
  });
}

}  // namespace Module1
