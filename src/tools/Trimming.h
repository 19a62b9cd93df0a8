// What the trimmers of "Cut lines with object..." share. A trimmer is given
// one line (an Objet_Line or a kind derived from it) by its index and the
// reference outline, and may only move the line's two ends (recomputing its
// bounds), append copies of it as pieces after the last object, and mark it
// for deletion by setting its isSelected; the command deletes the marked
// objects and files the pieces into their layers' runs once every line is
// done. The crossings a trimmer finds are copied out of the geometry
// module's result points at once and kept in its own variables.
#pragma once

#include <cstdint>

#include "geometry/Geometrie.h"
#include "platform/RuntimeFailure.h"
#include "platform/SmallDoubleArray.h"
#include "tools/CuttingSupport.h"

class Objet_Dessin;
class Objet_Spline;
class WDessin;

namespace Trimming {

// The command's three options, the same for every line of a run: which
// pieces go, and whether lines are extended to the outline.
struct Flags {
  bool deleteInside = true;
  bool deleteOutside = false;
  bool prolongation = false;
};

// The tolerance of the on-the-line tests of the oval, rectangle and arc
// trimmers, in drawing units.
constexpr double kTolerance = 0.001;

// Puts (x, y) into end e (0 or 1) of the object; its bounds are left to the
// caller's Min_Max.
inline void SetEnd(Objet_Dessin& o, int e, double x, double y) {
  o.LPointsX[e] = x;
  o.LPointsY[e] = y;
}

// Appends a full copy of the object at index i after the last object (its
// attributes, arrow heads, layer and mark; never locked) and answers it; a
// copy that could not be made is a failure.
inline Ref<Objet_Dessin> AppendPiece(WDessin& d, std::int64_t i) {
  return CuttingSupport::AppendClone(d, i);
}

// A rule named a crossing the outline did not give (a tangent line, one
// through a centre or along a radius).
struct MissingCrossing {};

// Runs one trimmer's rules on the line at index i; when they name a missing
// crossing, the line gets its ends back and the pieces appended meanwhile
// are dropped, so that the line stays as it was.
template <class F>
void UnlessMissing(WDessin& d, std::int64_t i, F&& rules);

// An outline given as points (a polygon's or Bezier curve's points, a
// spline's computed curve), closed by a straight edge from the last point to
// the first when they differ: its edges' equations and its inside test,
// prepared once for every line of a run.
class PointOutline {
 public:
  static PointOutline OfPolygon(const Ref<Objet_Dessin>& polygon);
  static PointOutline OfSpline(const Ref<Objet_Spline>& spline);

  const Geometrie::PreparedOutline& edges() const { return prepared_; }
  // Point_In_Polygon with the points, or Point_In_Spline with the spline.
  bool Inside(double x, double y) const;
  // Whether its points are numbers well inside the doubles' range.
  bool tame() const { return tame_; }
  bool spline() const { return bool(spline_); }

 private:
  PointOutline(DoubleView X, DoubleView Y, Ref<Objet_Spline> spline);
  Geometrie::PreparedOutline prepared_;
  Ref<Objet_Spline> spline_;
  bool tame_;
};

// The polygon and spline trimmer's work on the line at index i, without a
// handler of its own.
void TrimByPoints(WDessin& d, std::int64_t i, const PointOutline& outline, const Flags& f);
// The same under the polygon's or the spline's handler.
void TrimByPointsGuarded(WDessin& d, std::int64_t i, const PointOutline& outline, const Flags& f);

// Whether the line-cutting commands settle by boxes alone what cannot depend
// on crossings: "All lines" without prolongation the lines clear of the
// outline's box, "Cut" the pairs of lines whose boxes do not meet (left on
// but by the tests that compare both ways).
inline bool decideByBoxes = true;

// The line at index i: its ends and the list's count before its trim.
class LineKept {
 public:
  LineKept(WDessin& d, std::int64_t i);
  void Restore();

 private:
  WDessin& d_;
  std::int64_t i_, count_;
  double x0_, y0_, x1_, y1_;
};

template <class F>
void UnlessMissing(WDessin& d, std::int64_t i, F&& rules) {
  LineKept kept(d, i);
  try {
    rules();
  } catch (const MissingCrossing&) {
    kept.Restore();
  }
}

}  // namespace Trimming
