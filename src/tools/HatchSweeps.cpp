// The window's hatch sweeps: one or two families of parallel lines laid
// over a box into the scratch stroke arrays (Module1::GTabx, GTaby), cut at
// the box, at an oval, or at the outline of one object of the drawing.
#include <cmath>

#include "core/Module1.h"
#include "document/WDessin.h"
#include "geometry/Fill_Rect.h"
#include "geometry/Geometrie.h"
#include "platform/Numbers.h"
#include "tools/Hatches.h"

namespace {

// Which sweep runs: the box sweep ends a family at the box's far corner and
// rounds the angle to whole degrees; the oval sweep truncates it, lets ends
// stop instead of ending, and cuts each line at the oval.
enum class WindowSweep { Box, Oval };

void AppendScratchStroke(double ax, double ay, double bx, double by) {
  Module1::GTabx.Append(ax);
  Module1::GTabx.Append(bx);
  Module1::GTaby.Append(ay);
  Module1::GTaby.Append(by);
}

// Refuses a family before it lays anything: values that are not numbers, or
// more strokes than the cap. Nothing of the family is appended then.
void CheckSweepFamily(double x1, double y1, double x2, double y2, double angle, double s,
                      double s2) {
  if (!std::isfinite(angle) || !std::isfinite(s)) throw RuntimeException();
  if (!Module1::HatchWithinCap(Module1::HatchStrokeEstimate(x1, y1, x2, y2, s, s2)))
    throw OutOfBoundsException();
}

// One family with angle theta and spacings s, s2 (s2 taking part when
// positive). The ends A and B walk the box's edges; every step joins them.
void WindowSweepFamily(WindowSweep kind, double x1, double y1, double x2, double y2, double theta,
                       double s, double s2, const Ref<Objet_Dessin>& oval) {
  const double t = std::atan(std::tan(theta));
  const std::int64_t D = kind == WindowSweep::Box
                             ? Numbers::RoundToInt64(std::abs(t * 57.29577951308232))
                             : Numbers::ToInt64(std::abs(t / 3.141592653589793 * 180));
  const bool horizontal = D == 0;
  const bool vertical = D == 90;
  const bool down = t > 0;  // from the top-left corner; else from the bottom-left
  const double c = std::cos(t);
  const double as = std::abs(std::sin(t));
  const double start = down ? y1 : y2;
  // A's second edge, horizontal (B's first is the start's).
  const double aEdgeY = down ? y2 : y1;

  double ax = x1, ay = start, bx = x1, by = start;
  bool aSecond = false, bSecond = false;
  if (vertical) {
    ay = aEdgeY;
    aSecond = true;
  }
  if (horizontal) {
    bx = x2;
    bSecond = true;
  }
  bool aStopped = false, bStopped = false;
  // Whether y lies strictly before the far end of a vertical edge.
  auto beforeFar = [&](double y) { return down ? y < y2 : y > y1; };

  bool useSecond = false;
  long made = 0;
  while (true) {
    const bool second = useSecond && s2 > 0;
    const double sigma = second ? s2 : s;
    if (s2 > 0) useSecond = !useSecond;
    const double h = sigma / c;
    const double w = sigma / as;
    const double oldAx = ax, oldAy = ay, oldBx = bx, oldBy = by;

    // Move A.
    if (!aStopped) {
      if (!aSecond) {
        const double ny = down ? ay + h : ay - h;
        if (beforeFar(ny)) {
          ay = ny;
        } else {
          if (horizontal) return;
          const double e = down ? y2 - ay : ay - y1;
          const double nx = x1 + (sigma - e * c) / as;
          if (kind == WindowSweep::Box && nx > x2) return;
          ax = nx;
          ay = aEdgeY;
          aSecond = true;
        }
      } else if (ax + w < x2) {
        ax = ax + w;
      } else if (kind == WindowSweep::Box) {
        return;
      } else {
        aStopped = true;
      }
    }

    // Move B.
    if (!bStopped) {
      if (!bSecond) {
        if (bx + w < x2) {
          bx = bx + w;
        } else {
          if (vertical) return;
          const double e = x2 - bx;
          const double ny = down ? y1 + (sigma - e * as) / c : y2 - (sigma - e * as) / c;
          if (kind == WindowSweep::Box && ny > y2) return;
          bx = x2;
          by = ny;
          bSecond = true;
        }
      } else {
        const double ny = down ? by + h : by - h;
        if (beforeFar(ny)) {
          by = ny;
        } else if (kind == WindowSweep::Box && !second) {
          return;
        } else {
          bStopped = true;
        }
      }
    }

    // Far from the origin a step can be too small to change a coordinate:
    // the same line again would follow for ever.
    if (ax == oldAx && ay == oldAy && bx == oldBx && by == oldBy) return;
    if (++made > Module1::MaxSegments) throw OutOfBoundsException();

    if (kind == WindowSweep::Box) {
      AppendScratchStroke(ax, ay, bx, by);
      continue;
    }
    if (const Geometrie::Crossing c = Geometrie::Intersection_Ligne_Oval(ax, ay, bx, by, oval))
      AppendScratchStroke(c.p1.X, c.p1.Y, c.p2.X, c.p2.Y);
    if (aStopped && bStopped) return;
  }
}

void WindowSweepBox(WDessin& d, WindowSweep kind, double x1, double y1, double x2, double y2,
                    double angle1, double space1, double space2, double angle2, double space3,
                    double space4, const Ref<Objet_Dessin>& oval) {
  // A spacing that is not a number passes here and skips its family below.
  if (space1 <= 0 && space3 <= 0) return;
  d.drawing.Nb_groupe += 1;
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
    throw RuntimeException();
  // Both families are checked before either lays a stroke.
  if (space1 > 0) CheckSweepFamily(x1, y1, x2, y2, angle1, space1, space2);
  if (space3 > 0) CheckSweepFamily(x1, y1, x2, y2, angle2, space3, space4);
  if (space1 > 0) WindowSweepFamily(kind, x1, y1, x2, y2, angle1, space1, space2, oval);
  if (space3 > 0) WindowSweepFamily(kind, x1, y1, x2, y2, angle2, space3, space4, oval);
}

}  // namespace

void Hatches::Hachure_Rect(WDessin& d, double x1, double y1, double x2, double y2, double angle1,
                           double space1, double space2, double angle2, double space3,
                           double space4) {
  Guarded("WDessin:Hachure_Rect", [&] {
    WindowSweepBox(d, WindowSweep::Box, x1, y1, x2, y2, angle1, space1, space2, angle2, space3,
                   space4, Ref<Objet_Dessin>());
  });
}

void Hatches::Hachure_Oval(WDessin& d, double x1, double y1, double x2, double y2, double angle1,
                           double space1, double space2, double angle2, double space3,
                           double space4, const Ref<Objet_Dessin>& oval) {
  Guarded("WDessin:Hachure_Oval", [&] {
    WindowSweepBox(d, WindowSweep::Oval, x1, y1, x2, y2, angle1, space1, space2, angle2, space3,
                   space4, oval);
  });
}
