// The crossings of a line being cut with the other objects of a drawing, and
// the rule that keeps the nearest one on each side of the click. The cutting
// tool makes the two cut registers (Cuts) with the click they are measured
// from; each kernel then offers the crossings of the line's segment with one
// object to Test_Intersection, into the registers it is given.
#pragma once

#include <cstdint>

#include "geometry/Crossings.h"
#include "platform/RuntimeFailure.h"

class Objet_Dessin;

namespace Geometrie {

// An empty register holds its sentinel in both coordinates; the first counts
// as set above -500000000, the second above -1000000000.
constexpr double kCut1Unset = -500000000;
constexpr double kCut2Unset = -1000000000;

// The two cut registers and the click they are measured from.
struct Cuts {
  double clickX = 0, clickY = 0;
  double x1_inter = kCut1Unset, y1_inter = kCut1Unset;
  double x2_inter = kCut2Unset, y2_inter = kCut2Unset;
  bool Set1() const { return x1_inter > kCut1Unset; }
  bool Set2() const { return x2_inter > kCut2Unset; }
};
// Empty registers measured from the click.
Cuts Reset_Cuts(double clickX, double clickY);

// Offers the crossing's first point, and with count 2 then its second, to
// the two registers: a candidate fills the first when it is empty; else,
// while the second is empty, fills it when its direction from the click
// differs from the first's by more than 0.1 radian, or replaces the first
// when it is strictly nearer; once both are set, it replaces the register whose
// direction differs from its own by less than 0.1 when strictly nearer.
// Directions are compared without reduction by whole turns; a candidate
// that is not a finite point is dropped.
void Test_Intersection(Cuts& cuts, const Crossing& c);

// The kernels: the line being cut first, the crossing object second. A
// candidate counts when it lies on the line's segment within 0.0001, and on
// the other object's straight piece within 0.0001 where it has one.
void DoToolDecoupe_Line_Line(Cuts& cuts, const Ref<Objet_Dessin>& line,
                             const Ref<Objet_Dessin>& other);
void DoToolDecoupe_Line_Rect(Cuts& cuts, const Ref<Objet_Dessin>& line,
                             const Ref<Objet_Dessin>& rect);
void DoToolDecoupe_Line_Oval(Cuts& cuts, const Ref<Objet_Dessin>& line,
                             const Ref<Objet_Dessin>& oval);
void DoToolDecoupe_Line_Arc(Cuts& cuts, const Ref<Objet_Dessin>& line,
                            const Ref<Objet_Dessin>& arc);
// Its sides and corner arcs, sought in the box's own frame when it is turned.
void DoToolDecoupe_Line_RRect(Cuts& cuts, const Ref<Objet_Dessin>& line,
                              const Ref<Objet_Dessin>& rrect);
// The edges between consecutive points; none closes the outline.
void DoToolDecoupe_Line_Polygon(Cuts& cuts, const Ref<Objet_Dessin>& line,
                                const Ref<Objet_Dessin>& polygon);
// The chords of the computed curve.
void DoToolDecoupe_Line_Spline(Cuts& cuts, const Ref<Objet_Dessin>& line,
                               const Ref<Objet_Dessin>& spline);

// The kernel of the other object's kind, tested in the order line, rectangle,
// arc, oval, rounded rectangle, polygon, spline (a kind takes its parent's);
// false for a kind that never cuts (texts, pictures, fill strokes).
bool DoToolDecoupe_Line_Object(Cuts& cuts, const Ref<Objet_Dessin>& line,
                               const Ref<Objet_Dessin>& other);

}  // namespace Geometrie
