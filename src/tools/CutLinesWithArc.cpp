// Trimming a line by an arc's closed sector: its curve closed by the two
// radii. The crossings come from the curve first (those within the sweep),
// then the start radius, then the end radius; a rule that names a crossing
// the list does not hold leaves the line as it was.
#include "document/WDessin.h"
#include "geometry/Crossings.h"
#include "geometry/Geometrie.h"
#include "tools/Cutting.h"
#include "tools/Trimming.h"

namespace Trimming {

namespace {

void TrimByArc(WDessin& d, std::int64_t i, const Ref<Objet_Dessin>& arc, const Flags& f,
               double tol) {
  using namespace Geometrie;
  const Ref<Objet_Dessin> L = d.Liste_Objet[i];
  Objet_Dessin& line = *L;
  Crossings c;
  const std::int64_t last = Intersection_Ligne_Arc(
      line.LPointsX[0], line.LPointsY[0], line.LPointsX[1], line.LPointsY[1], arc, true, c);
  const std::int64_t count = std::min(last, c.LastIndex());
  if (count < 0) {
    if (f.deleteOutside) line.isSelected = true;
    return;
  }
  const bool in0 = Point_In_Arc(line.LPointsX[0], line.LPointsY[0], arc);
  const bool in1 = Point_In_Arc(line.LPointsX[1], line.LPointsY[1], arc);

  auto has = [&](std::int64_t k) { return k >= 0 && k <= count; };
  auto need = [&](std::int64_t k) {
    if (!has(k)) throw MissingCrossing{};
  };
  // A missing crossing lies on no line.
  auto on = [&](std::int64_t k, double t) { return has(k) && Point_In_Line(c.x[k], c.y[k], L, t); };
  auto set = [&](Objet_Dessin& o, int e, std::int64_t k) {
    need(k);
    SetEnd(o, e, c.x[k], c.y[k]);
  };
  auto move = [&](Objet_Dessin& o, int e, std::int64_t k) {
    set(o, e, k);
    o.Min_Max();
  };
  auto moveBoth = [&](Objet_Dessin& o, std::int64_t k0, std::int64_t k1) {
    need(k0);
    need(k1);
    set(o, 0, k0);
    set(o, 1, k1);
    o.Min_Max();
  };
  auto copy = [&] { return AppendPiece(d, i); };
  auto chord = [&] { moveBoth(line, 0, 1); };
  // The line keeps its part up to the nearer radius crossing, a copy the
  // part from the farther one to its old end.
  auto splitAtRadii = [&] {
    need(2);
    need(3);
    const Ref<Objet_Dessin> piece = copy();
    move(line, 1, 2);
    if (on(3, 0.0001)) {
      move(line, 1, 3);
      move(*piece, 0, 2);
    } else {
      move(*piece, 0, 3);
    }
  };

  UnlessMissing(d, i, [&] {
    if (f.deleteInside) {
      if (in0 && in1) {
        if (count < 2)
          line.isSelected = true;
        else if (on(2, tol) || on(3, tol))
          moveBoth(line, 2, 3);  // the part between the radii, outside, stays
        else
          line.isSelected = true;
        return;
      }
      std::int64_t at[4] = {0, 0, 0, 0};
      int m = 0;
      for (std::int64_t k = 0; k <= count; ++k)
        if (on(k, tol)) at[m++] = k;
      auto entry = [&](int j) { return j < m ? at[j] : 0; };
      if (in0 || in1) {
        const int e = in0 ? 0 : 1;
        if (m < 2) {
          move(line, e, entry(0));
          return;
        }
        if (on(2, tol) && on(3, tol)) moveBoth(*copy(), 2, 3);
        for (std::int64_t k : {0, 1})
          if (on(k, tol)) move(line, e, k);
        return;
      }
      if (m == 0) {
        if (!f.prolongation) return;
        // The end nearest a crossing goes onto it; ties keep the earlier pair.
        int bestEnd = 0;
        std::int64_t bestK = 0;
        double best = 1e10;
        for (int e = 0; e <= 1; ++e)
          for (std::int64_t k = 0; k <= count; ++k) {
            const double dx = line.LPointsX[e] - c.x[k], dy = line.LPointsY[e] - c.y[k];
            const double dd = dx * dx + dy * dy;
            if (dd < best) {
              best = dd;
              bestEnd = e;
              bestK = k;
            }
          }
        move(line, bestEnd, bestK);
        return;
      }
      const Ref<Objet_Dessin> piece = copy();
      move(line, 1, entry(1));
      if (on(entry(0), tol)) {
        move(line, 1, entry(0));
        move(*piece, 0, entry(1));
      } else {
        move(*piece, 0, entry(0));
      }
      if (count == 3 && m == 4) moveBoth(*copy(), 2, 3);
      return;
    }

    const double t = 0.0001;
    if (in0 && in1) {
      if (f.prolongation) {
        chord();
        if (count >= 2) splitAtRadii();
      } else if (count >= 2 && on(3, t)) {
        splitAtRadii();
      }
      return;
    }
    if (in0 || in1) {
      const int out = in0 ? 1 : 0;
      if (f.prolongation) {
        chord();
        if (count >= 2) splitAtRadii();
      } else if (count < 2) {
        for (std::int64_t k : {0, 1})
          if (on(k, t)) move(line, out, k);
      } else {
        // Three pixels at the window's zoom.
        const double px = 3 / d.display.Coef_Zoom;
        const bool on0 = on(0, px), on1 = on(1, px);
        if (on0 || on1) {
          const std::int64_t k = on0 ? 0 : 1;
          const bool alsoRadius = on(2, px);
          move(line, out, k);
          if (alsoRadius) splitAtRadii();
        } else {
          move(line, out, on(2, px) ? 2 : 3);
        }
      }
      return;
    }
    bool any = false;
    for (std::int64_t k = 0; k <= count && !any; ++k) any = on(k, t);
    if (!any) {
      line.isSelected = true;
    } else if (on(0, t) && on(1, t)) {
      chord();
      if (count == 3) splitAtRadii();
    } else {
      const std::int64_t k0 = on(0, t) ? 0 : 1;
      const std::int64_t k1 = on(3, t) ? 3 : 2;
      moveBoth(line, k0, k1);
    }
  });
}

}  // namespace

}  // namespace Trimming

void Cutting::CutLinesWithArc(WDessin& d, std::int64_t index, const Ref<Objet_Dessin>& outline,
                              bool deleteInside, bool deleteOutside, bool prolongation,
                              double tolerance) {
  Guarded("WDessin:CutLinesWithArc", [&] {
    Trimming::TrimByArc(d, index, outline, {deleteInside, deleteOutside, prolongation}, tolerance);
  });
}
