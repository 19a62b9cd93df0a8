// Trimming a line by an oval, a rectangle or a rounded rectangle (its full
// box). The carrier line's two crossings C1 and C2 with the outline come in
// no order along the line; a line drawn the other way may therefore come
// out reversed, its arrow heads following its ends.
#include "document/WDessin.h"
#include "geometry/Geometrie.h"
#include "tools/Cutting.h"
#include "tools/Trimming.h"

namespace Trimming {

namespace {

struct P {
  double x, y;
};

double Squared(const P& a, const P& b) {
  return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// The oval's and the box's rules; `rect` adds the box's two tests.
void TrimByBox(WDessin& d, std::int64_t i, const Ref<Objet_Dessin>& outline, const Flags& f,
               double tol, bool rect) {
  using namespace Geometrie;
  const Ref<Objet_Dessin> L = d.Liste_Objet[i];
  Objet_Dessin& line = *L;
  const P p0{line.LPointsX[0], line.LPointsY[0]};
  const P p1{line.LPointsX[1], line.LPointsY[1]};
  auto inside = [&](const P& p) {
    return rect ? Point_In_Rect(p.x, p.y, outline) : Point_In_Oval(p.x, p.y, outline);
  };
  const bool in0 = inside(p0), in1 = inside(p1);
  if (rect && in0 && in1) {
    if (f.deleteInside) {
      line.isSelected = true;
      return;
    }
    if (!f.prolongation) return;
  }
  const Crossing met = rect ? Intersection_Ligne_Rect(p0.x, p0.y, p1.x, p1.y, outline)
                            : Intersection_Ligne_Oval(p0.x, p0.y, p1.x, p1.y, outline);
  if (!met) {
    if (f.deleteOutside) line.isSelected = true;
    return;
  }
  const P c1{met.p1.X, met.p1.Y}, c2{met.p2.X, met.p2.Y};
  auto on = [&](const P& c) { return Point_In_Line(c.x, c.y, L, tol); };
  const bool on1 = on(c1), on2 = on(c2);
  auto set = [](Objet_Dessin& o, int e, const P& c) { SetEnd(o, e, c.x, c.y); };
  auto moveTo = [&](int e, const P& c) {
    set(line, e, c);
    line.Min_Max();
  };
  // C1 when it is on the line, else C2 untested.
  auto nearOne = [&] { return on1 ? c1 : c2; };
  auto chord = [&] {
    set(line, 0, c1);
    set(line, 1, c2);
    line.Min_Max();
  };

  if (f.deleteInside) {
    if (in0 && in1) {
      line.isSelected = true;
    } else if (in0) {
      moveTo(0, nearOne());
    } else if (in1) {
      moveTo(1, nearOne());
    } else if (on1 && on2) {
      // The line keeps its start up to the nearer crossing; the copy runs
      // from the farther one to the old end.
      const Ref<Objet_Dessin> piece = AppendPiece(d, i);
      moveTo(1, c2);
      if (on(c1)) {
        set(line, 1, c1);
        set(*piece, 0, c2);
      } else {
        set(*piece, 0, c1);
      }
      piece->Min_Max();
      line.Min_Max();
    } else if (f.prolongation) {
      // The end nearest the outline goes onto it; ties keep the earlier pair.
      const double dA = Squared(p0, c1), dB = Squared(p0, c2), dC = Squared(p1, c1),
                   dD = Squared(p1, c2);
      double m = dA;
      if (m > dB) m = dB;
      if (m > dC) m = dC;
      if (m > dD) m = dD;
      if (m == dA)
        moveTo(0, c1);
      else if (m == dB)
        moveTo(0, c2);
      else if (m == dC)
        moveTo(1, c1);
      else
        moveTo(1, c2);
    }
    return;
  }
  if ((on1 && on2) || f.prolongation) {
    chord();
  } else if (on1 || on2) {
    // A line that only touches the box with one end stays as it is.
    if (rect && Squared(p0, c1) * Squared(p0, c2) * Squared(p1, c1) * Squared(p1, c2) < 0.0001)
      return;
    moveTo(in0 ? 1 : 0, nearOne());
  } else if (!(in0 && in1)) {
    line.isSelected = true;
  }
}

}  // namespace

}  // namespace Trimming

void Cutting::CutLinesWithOval(WDessin& d, std::int64_t index, const Ref<Objet_Dessin>& outline,
                               bool deleteInside, bool deleteOutside, bool prolongation,
                               double tolerance) {
  Guarded("WDessin:CutLinesWithOval", [&] {
    Trimming::TrimByBox(d, index, outline, {deleteInside, deleteOutside, prolongation}, tolerance,
                        false);
  });
}

void Cutting::CutLinesWithRect(WDessin& d, std::int64_t index, const Ref<Objet_Dessin>& outline,
                               bool deleteInside, bool deleteOutside, bool prolongation,
                               double tolerance) {
  Guarded("WDessin:CutLinesWithRect", [&] {
    Trimming::TrimByBox(d, index, outline, {deleteInside, deleteOutside, prolongation}, tolerance,
                        true);
  });
}
