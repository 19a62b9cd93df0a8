// The line held tangent to the circle, oval or arc it started on while its
// free end follows the pointer, or, when the free end is over a second
// circle and the line started on a circle, tangent to both circles.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "document/WDessin.h"
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie.h"
#include "geometry/Tang_Oval.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Oval.h"
#include "platform/Services.h"
#include "tools/ArcEnds.h"
#include "tools/ConstructionLines.h"

namespace {

struct Circle {
  double x, y, r;
};

// An arc stands for its whole circle; an oval for the circle of its box.
Circle CircleOf(const Ref<Objet_Dessin>& o) {
  if (o.as<Objet_Arc>()) return {o->LPointsX[0], o->LPointsY[0], o->LPointsX[1]};
  return {(o->LPointsX[0] + o->LPointsX[1]) * 0.5, (o->LPointsY[0] + o->LPointsY[1]) * 0.5,
          (o->Max_x - o->Min_x) * 0.5};
}

// A candidate common tangent: point 1 on the large circle, point 2 on the
// small one.
struct Candidate {
  Point onLarge, onSmall;
};

// Below this difference of radii the construction through the auxiliary
// circle of radius R - r can no longer tell the two sides of the large
// circle apart (its points lie within its own tolerance of the centre).
constexpr double kEqualRadii = 0.0001;

// The outer tangents of two circles of (nearly) equal radius, in closed form:
// the unit normals n with n.u = (R - r) / d give the tangent points CL + R n
// and CS + r n, in the order the construction would list them.
void OuterTangentsClosedForm(const Circle& L, const Circle& S, double d,
                             std::vector<Candidate>& out) {
  const double ux = (S.x - L.x) / d, uy = (S.y - L.y) / d;
  const double k = (L.r - S.r) / d;
  const double h = std::sqrt(std::max(0.0, 1 - k * k));
  Point n1(k * ux - h * uy, k * uy + h * ux);
  Point n2(k * ux + h * uy, k * uy - h * ux);
  const bool sameHeight = std::abs(L.y - (L.y + S.y) / 2) < 0.001;
  if (sameHeight ? n2.Y < n1.Y : n2.X < n1.X) std::swap(n1, n2);
  for (const Point& n : {n1, n2})
    out.push_back(
        {Point(L.x + L.r * n.X, L.y + L.r * n.Y), Point(S.x + S.r * n.X, S.y + S.r * n.Y)});
}

// The tangents common to two circles, outer pair then inner pair; false
// (with a beep) when there is no outer pair.
bool CommonTangents(const Circle& L, const Circle& S, std::vector<Candidate>& out) {
  const double mx = (L.x + S.x) / 2, my = (L.y + S.y) / 2;
  const double d = std::sqrt((L.x - S.x) * (L.x - S.x) + (L.y - S.y) * (L.y - S.y));
  // One centre for both: no tangent is common to them.
  if (!(d > 1e-9 * std::max(1.0, L.r))) return false;

  if (L.r - S.r < kEqualRadii) {
    OuterTangentsClosedForm(L, S, d, out);
  } else {
    const Geometrie::Crossings p =
        Geometrie::Intersection_Cercle_Cercle(L.x, L.y, L.r - S.r, mx, my, d / 2);
    if (p.count < 2) return false;
    for (int j = 0; j < 2; ++j) {
      const Geometrie::Crossing c =
          Geometrie::Intersection_Ligne_Oval(L.x, L.y, p.x[j], p.y[j], L.x, L.y, L.r, L.r, 0);
      if (!c) return false;
      const bool first = Geometrie::Point_In_Line(p.x[j], p.y[j], c.p1.X, c.p1.Y, L.x, L.y, 0.0001);
      const Point t = first ? Point(c.p1.X, c.p1.Y) : Point(c.p2.X, c.p2.Y);
      out.push_back({t, Point(S.x + (t.X - p.x[j]), S.y + (t.Y - p.y[j]))});
    }
  }

  // Overlapping circles have no inner pair; that is no failure.
  const Geometrie::Crossings q =
      Geometrie::Intersection_Cercle_Cercle(L.x, L.y, L.r + S.r, mx, my, d / 2);
  if (q.count < 2) return true;
  std::vector<Candidate> inner;
  for (int j = 0; j < 2; ++j) {
    const Geometrie::Crossing c =
        Geometrie::Intersection_Ligne_Oval(L.x, L.y, q.x[j], q.y[j], L.x, L.y, L.r, L.r, 0);
    if (!c) return true;
    const bool first = Geometrie::Point_In_Line(c.p1.X, c.p1.Y, q.x[j], q.y[j], L.x, L.y, 0.0001);
    const Point t = first ? Point(c.p1.X, c.p1.Y) : Point(c.p2.X, c.p2.Y);
    inner.push_back({t, Point(S.x + (t.X - q.x[j]), S.y + (t.Y - q.y[j]))});
  }
  out.insert(out.end(), inner.begin(), inner.end());
  return true;
}

bool FinitePoint(const Point& p) { return std::isfinite(p.X) && std::isfinite(p.Y); }

}  // namespace

bool ConstructionLines::Test_tangente_2_cercles(WDessin& d) {
  if (!(0 < d.snap.Last_Attirant && d.snap.Last_Attirant <= d.Dim_Liste)) return false;
  const Ref<Objet_Dessin> target = d.Liste_Objet[d.snap.Last_Attirant];
  if (!target.as<Objet_Arc>() && !target.as<Objet_Oval>()) return false;
  if (!target->is_Circle()) return false;
  return d.Liste_Objet[d.snap.Ref_Perp]->is_Circle();
}

void ConstructionLines::Ligne_Tangente(WDessin& d, std::int64_t i, double x, double y) {
  Guarded("WDessin:Ligne_Tangente", [&] {
    if (d.snap.Last_Attirant == d.snap.Ref_Perp) return;
    // A reference that no longer names a curve of the list other than the
    // line (the list changed under the gesture) leaves the line as it is.
    if (i == d.snap.Ref_Perp || !ToolSupport::ValidObject(d, d.snap.Ref_Perp)) return;
    const Ref<Objet_Dessin> ref = d.Liste_Objet[d.snap.Ref_Perp];
    const Ref<Objet_Arc> arc = ref.as<Objet_Arc>();
    if (!arc && !ref.as<Objet_Oval>()) return;
    const Ref<Objet_Dessin> line = d.Liste_Objet[i];

    if (Test_tangente_2_cercles(d) && !d.snap.FlDes_Ancrage) {
      // Tangent to both circles: the common tangent nearest the line as it is.
      const Circle refCircle = CircleOf(ref);
      const Circle target = CircleOf(d.Liste_Objet[d.snap.Last_Attirant]);
      const bool refIsLarge = refCircle.r > target.r;
      const Circle& L = refIsLarge ? refCircle : target;
      const Circle& S = refIsLarge ? target : refCircle;
      std::vector<Candidate> candidates;
      candidates.reserve(4);
      if (!CommonTangents(L, S, candidates) || candidates.empty()) {
        Services::instance().Beep();
        return;
      }
      const double a0x = line->LPointsX[0], a0y = line->LPointsY[0];
      const double a1x = line->LPointsX[1], a1y = line->LPointsY[1];
      double best = 1000000;
      std::size_t chosen = 0;
      for (std::size_t k = 0; k < candidates.size(); ++k) {
        const Point& eRef = refIsLarge ? candidates[k].onLarge : candidates[k].onSmall;
        const Point& eTgt = refIsLarge ? candidates[k].onSmall : candidates[k].onLarge;
        const double score = Geometrie::Distance(a0x, a0y, eRef.X, eRef.Y) +
                             Geometrie::Distance(a1x, a1y, eTgt.X, eTgt.Y);
        if (score < best) {
          best = score;
          chosen = k;
        }
      }
      const Point& eRef = refIsLarge ? candidates[chosen].onLarge : candidates[chosen].onSmall;
      const Point& eTgt = refIsLarge ? candidates[chosen].onSmall : candidates[chosen].onLarge;
      if (!FinitePoint(eRef) || !FinitePoint(eTgt)) {
        Services::instance().Beep();
        return;
      }
      line->LPointsX[0] = eRef.X;
      line->LPointsY[0] = eRef.Y;
      line->LPointsX[1] = eTgt.X;
      line->LPointsY[1] = eTgt.Y;
      line->Min_Max();
      return;
    }

    // Tangent from the pointer, the search starting from the tangent point
    // found last.
    Tang_Oval::TO_Resolution(d.snap.Tang_Frame, x, y, d.snap.Tang_Frame.solx,
                             d.snap.Tang_Frame.soly, d.snap.Tang_Frame.Tolerance());
    const double sx = d.snap.Tang_Frame.solx, sy = d.snap.Tang_Frame.soly;
    line->LPointsX[0] = sx;
    line->LPointsY[0] = sy;
    line->LPointsX[1] = x;
    line->LPointsY[1] = y;
    if (arc) {
      const ArcEnds ends(*arc);
      if (!ends.Within(sx, sy)) {
        // Beyond the sweep: along the tangent at the nearer end. The solver
        // keeps its own point for the next step.
        double a;
        const Point t = ends.Nearer(x, y, a);
        const double cx = ends.xc, cy = ends.yc;
        if (ends.circle) {
          // The pointer projected onto the tangent at the end.
          Point f;
          if (std::abs(t.X - cx) <= 1e-5) {
            f = Point(t.X, y);
          } else {
            const double m = (cy - t.Y) / (cx - t.X);
            const double q = t.Y - m * t.X;
            if (std::abs(m) <= 1e-5) {
              f = Point(x, t.Y);
            } else {
              const double m2 = -1 / m;
              const double q2 = y - m2 * x;
              f.X = (q2 - q) / (m - m2);
              f.Y = m * f.X + q;
            }
          }
          line->LPointsX[0] = t.X;
          line->LPointsY[0] = t.Y;
          line->LPointsX[1] = x - (f.X - t.X);
          line->LPointsY[1] = y - (f.Y - t.Y);
        } else {
          // At the pointer's distance from the end, along the tangent there.
          const double psi = ends.FocalMean(t) + 1.5707963267949;
          const double l = Geometrie::Distance(t.X, t.Y, x, y);
          const Point q1(t.X + l * std::cos(psi), t.Y + l * std::sin(psi));
          const Point q2(t.X - l * std::cos(psi), t.Y - l * std::sin(psi));
          const Point e =
              Geometrie::Distance(x, y, q2.X, q2.Y) > Geometrie::Distance(x, y, q1.X, q1.Y) ? q1
                                                                                            : q2;
          line->LPointsX[1] = e.X;
          line->LPointsY[1] = e.Y;
          line->LPointsX[0] = t.X;
          line->LPointsY[0] = t.Y;
        }
      }
    }
    line->Min_Max();
  });
}
