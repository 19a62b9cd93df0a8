// Whether a drawing object lies inside the outline of another: an arc's
// sector, an oval, a polygon or a spline's curve.
#include <algorithm>
#include <cmath>
#include <functional>

#include "geometry/Geometrie.h"
#include "geometry/Geometrie_ContainmentAid.h"
#include "geometry/Geometrie_CurveConversions.h"
#include "geometry/Geometrie_TextOutline.h"
#include "objects/Objet_4Poignees.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Picture.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_Spline.h"
#include "objects/Objet_String.h"
#include "objects/Objet_Texture.h"

namespace Geometrie {

namespace {

using PointTest = std::function<bool(double, double)>;

// The point of an arc in the polar direction of `degrees` seen from its centre.
Point ArcPointAt(const Objet_Dessin& arc, double degrees) {
  const double cx = arc.LPointsX[0], cy = arc.LPointsY[0];
  const double rx = arc.LPointsX[1], ry = arc.LPointsY[2];
  const double theta = degrees / 57.29577951308232;
  if (std::abs(rx - ry) < 0.00001)
    return Point(cx + rx * std::cos(theta), cy + rx * std::sin(theta));
  // On an ellipse the polar direction is first made the curve's parameter, so
  // the point lies on the arc itself.
  const double t = Angle_equi_ellipse(theta, rx, ry);
  return Point(cx + rx * std::cos(t), cy + ry * std::sin(t));
}

// The characteristic points of an object, tested one by one: an arc's centre,
// start, middle and end; a spline's computed curve; any other object's points.
bool CharacteristicPointsPass(const Obj& inner, const PointTest& test) {
  const Objet_Dessin& o = *inner;
  if (inner.as<Objet_Arc>()) {
    if (!test(o.LPointsX[0], o.LPointsY[0])) return false;
    const double start = o.LPointsY[1], sweep = o.LPointsX[2];
    for (double deg : {start, start + sweep / 2, start + sweep}) {
      const Point p = ArcPointAt(o, deg);
      if (!test(p.X, p.Y)) return false;
    }
    return true;
  }
  if (const Ref<Objet_Spline> s = inner.as<Objet_Spline>()) {
    const long n = s->LocalPointsX().LastIndex();
    for (long i = 0; i <= n; ++i)
      if (!test(s->LocalPointsX()[i], s->LocalPointsY()[i])) return false;
    return true;
  }
  const long n = o.LPointsX.LastIndex();
  for (long i = 0; i <= n; ++i)
    if (!test(o.LPointsX[i], o.LPointsY[i])) return false;
  return true;
}

}  // namespace

bool Objet_In_Arc(const Obj& inner, const Obj& outline) {
  return Guarded("Geometrie:Objet_In_Arc", false, [&] {
    return CharacteristicPointsPass(
        inner, [&](double x, double y) { return Point_In_Arc(x, y, outline); });
  });
}

bool Objet_In_Oval(const Obj& inner, const Obj& outline) {
  return Guarded("Geometrie:Objet_In_Oval", false, [&] {
    return CharacteristicPointsPass(
        inner, [&](double x, double y) { return Point_In_Oval(x, y, outline); });
  });
}

namespace {

// The outline a test runs against: its points, its prepared edges when
// there are some, and the cells over it when there are some.
struct OutlineOfTest {
  const Objet_Dessin& L;
  const PreparedOutline* prepared;
  const OutlineCells* cells;
};

// A point inside the outline L, by the cells when they tell, then by its
// prepared edges when there are some.
bool InOutline(double x, double y, const OutlineOfTest& t) {
  if (t.cells) {
    const int side = t.cells->SideOf(x, y);
    if (side != 0) return side > 0;
  }
  return t.prepared ? Point_In_Polygon(x, y, *t.prepared)
                    : Point_In_Polygon(x, y, t.L.LPointsX, t.L.LPointsY);
}

PointsBox BoxOfPoints(DoubleView PX, DoubleView PY) {
  PointsBox b;
  b.boxed = PX.LastIndex() >= 0;
  for (long i = 0; b.boxed && i <= PX.LastIndex(); ++i) {
    const double x = PX[i], y = PY[i];
    b.boxed = std::isfinite(x) && std::isfinite(y);
    b.minx = i == 0 ? x : std::min(b.minx, x);
    b.maxx = i == 0 ? x : std::max(b.maxx, x);
    b.miny = i == 0 ? y : std::min(b.miny, y);
    b.maxy = i == 0 ? y : std::max(b.maxy, y);
  }
  return b;
}

// Every point of P (PX, PY, its box given) inside L, then no vertex of L
// inside P. Leaves the edge table built from P (fromP set) when it got that
// far.
bool PolygonInPolygon(DoubleView PX, DoubleView PY, const PointsBox& box, const OutlineOfTest& t,
                      bool& fromP, const ContainmentPolygons::Kept* sorted = nullptr) {
  const auto& LX = t.L.LPointsX;
  const auto& LY = t.L.LPointsY;
  // Where the cells tell the side of P's whole box, only the points lying
  // on a vertex coordinate take the vote; and no vertex of L lies in a box
  // the cells call clear.
  OutlineCells::BoxSide cellSide;
  if (t.cells && box.boxed) cellSide = t.cells->SideOfBox(box.minx, box.miny, box.maxx, box.maxy);
  auto voted = [&](double x, double y) {
    return t.prepared ? Point_In_Polygon(x, y, *t.prepared) : Point_In_Polygon(x, y, LX, LY);
  };
  if (cellSide.side != 0) {
    // With no vertex coordinate within the box, every point takes the side.
    if (cellSide.xb == cellSide.xe && cellSide.yb == cellSide.ye) return cellSide.side > 0;
    // Nor when none of P's coordinates is one of those vertex coordinates.
    if (sorted) {
      bool meets = false;
      for (const double* v = cellSide.xb; v != cellSide.xe && !meets; ++v)
        meets = std::binary_search(sorted->xs.begin(), sorted->xs.end(), *v);
      for (const double* v = cellSide.yb; v != cellSide.ye && !meets; ++v)
        meets = std::binary_search(sorted->ys.begin(), sorted->ys.end(), *v);
      if (!meets) return cellSide.side > 0;
    }
    for (long i = 0; i <= PX.LastIndex(); ++i) {
      const double x = PX[i], y = PY[i];
      const bool in = cellSide.Exact(x, y) ? voted(x, y) : cellSide.side > 0;
      if (!in) return false;
    }
    return true;
  }
  for (long i = 0; i <= PX.LastIndex(); ++i)
    if (!InOutline(PX[i], PY[i], t)) return false;
  // A vertex of L strictly outside the box of P's vertices is outside P,
  // whatever the test would add up: of its four rays, the three that lead
  // away from the box meet no edge and vote outside. Only the vertices
  // within the box are tested, and P's edge table is built for the first.
  const bool boxed = box.boxed;
  const double minx = box.minx, miny = box.miny, maxx = box.maxx, maxy = box.maxy;
  for (long k = 0; k <= LX.LastIndex(); ++k) {
    if (boxed && (LX[k] < minx || LX[k] > maxx || LY[k] < miny || LY[k] > maxy)) continue;
    if (!fromP) {
      Construc_TabEquaDroite(PX, PY);
      fromP = true;
    }
    if (Point_In_Polygon(LX[k], LY[k], PX, PY)) return false;
  }
  return true;
}

// Whether a value is small enough that the crossing arithmetic of two
// strokes through it stays a number.
bool Moderate(double v) { return std::abs(v) < 1e100; }

// No stroke crosses an edge of L (edges k to k + 1, no closing edge). A
// crossing counts only within both strokes' boxes, so with `boxFirst` an
// edge whose box misses the stroke's is passed over, where the arithmetic
// cannot leave a value that is not a number.
bool StrokeCrossesOutline(double x1, double y1, double x2, double y2, const Objet_Dessin& L,
                          bool boxFirst = false) {
  const bool nv = std::abs(x1 - x2) > 0.00001;
  const double m = nv ? (y2 - y1) / (x2 - x1) : 0;
  const double b = nv ? y1 - m * x1 : x1;
  const auto& LX = L.LPointsX;
  const auto& LY = L.LPointsY;
  const long n = LX.LastIndex();
  const bool boxes = boxFirst && Moderate(x1) && Moderate(y1) && Moderate(x2) && Moderate(y2);
  const double sminx = std::min(x1, x2), smaxx = std::max(x1, x2);
  const double sminy = std::min(y1, y2), smaxy = std::max(y1, y2);
  for (long k = 0; k <= n - 1; ++k) {
    const double ax = LX[k], ay = LY[k], bx = LX[k + 1], by = LY[k + 1];
    if (boxes && Moderate(ax) && Moderate(ay) && Moderate(bx) && Moderate(by) &&
        (std::max(ax, bx) < sminx || std::min(ax, bx) > smaxx || std::max(ay, by) < sminy ||
         std::min(ay, by) > smaxy))
      continue;
    const Crossing c = Intersection2_Ligne_Ligne(x1, m, b, nv, ax, ay, bx, by);
    if (c && Point2_In_Line(c.p1.X, c.p1.Y, x1, y1, x2, y2) &&
        Point2_In_Line(c.p1.X, c.p1.Y, ax, ay, bx, by))
      return true;
  }
  return false;
}

// The kinds converted to a polygon for the containment test.
enum class ConvertedKind { None, Arc, Oval, RRect, Rect };

ConvertedKind ConvertedKindOf(const Obj& inner) {
  const Objet_Dessin* o = inner.get();
  if (dynamic_cast<const Objet_Arc*>(o)) return ConvertedKind::Arc;
  if (dynamic_cast<const Objet_Oval*>(o)) return ConvertedKind::Oval;
  if (dynamic_cast<const Objet_RRect*>(o)) return ConvertedKind::RRect;
  if (dynamic_cast<const Objet_Rect*>(o)) return ConvertedKind::Rect;
  return ConvertedKind::None;
}

// The polygon that stands for an arc, an oval or a box in the containment
// test.
Ref<Objet_Polygon> ContainmentPolygonOf(const Obj& inner, ConvertedKind kind) {
  switch (kind) {
    case ConvertedKind::Arc: return DoConvertArcToPolygon(inner);
    case ConvertedKind::Oval: return DoConvertOvalToPolygon(inner, 0, 6.2831853071796, 0.06);
    case ConvertedKind::RRect: return DoConvertRRectToPolygon(inner);
    case ConvertedKind::Rect: return DoConvertRectToPolygon(inner);
    case ConvertedKind::None: break;
  }
  return nullptr;
}

bool ObjetInPolygonBody(const Obj& inner, const Obj& outline, bool& fromP,
                        const PreparedOutline* prepared, const OutlineCells* cells,
                        ContainmentPolygons* kept) {
  const Objet_Dessin& L = *outline;
  const auto& LX = L.LPointsX;
  const auto& LY = L.LPointsY;
  if (!prepared) Construc_TabEquaDroite(LX, LY);
  const OutlineOfTest t{L, prepared, cells};

  const ConvertedKind kind = ConvertedKindOf(inner);
  if (kept && kind != ConvertedKind::None) {
    const ContainmentPolygons::Kept* k = kept->Of(inner, static_cast<int>(kind));
    if (!k || !k->polygon) return false;
    return PolygonInPolygon(k->polygon->LPointsX, k->polygon->LPointsY, k->box, t, fromP, k);
  }

  Ref<Objet_Polygon> P;
  if (kind != ConvertedKind::None) {
    P = ContainmentPolygonOf(inner, kind);
  } else if (const Ref<Objet_Polygon> poly = inner.as<Objet_Polygon>()) {
    P = poly;
  } else if (const Ref<Objet_String> text = inner.as<Objet_String>()) {
    P = DoConvertStringToPolygon(text);
  } else if (const Ref<Objet_Spline> spline = inner.as<Objet_Spline>()) {
    P = DoConvertSplineToPolygon(spline);
  } else if (inner.as<Objet_Picture>()) {
    const Objet_Dessin& o = *inner;
    const double X0 = o.LPointsX[0], Y0 = o.LPointsY[0], X1 = o.LPointsX[1], Y1 = o.LPointsY[1];
    const double corners[4][2] = {{X0, Y0}, {X1, Y1}, {X0, Y1}, {X1, Y0}};
    for (const auto& c : corners)
      if (!InOutline(c[0], c[1], t)) return false;
    for (long k = 0; k <= LX.LastIndex(); ++k)
      if (Point_In_Rect(LX[k], LY[k], inner)) return false;
    return true;
  } else if (inner.as<Objet_Line>()) {
    const Objet_Dessin& o = *inner;
    for (long i = 0; i <= o.LPointsX.LastIndex(); ++i)
      if (!InOutline(o.LPointsX[i], o.LPointsY[i], t)) return false;
    return !StrokeCrossesOutline(o.LPointsX[0], o.LPointsY[0], o.LPointsX[1], o.LPointsY[1], L,
                                 cells != nullptr);
  } else if (const Ref<Objet_Texture> tex = inner.as<Objet_Texture>()) {
    for (long i = 0; i <= tex->Tabx.LastIndex(); ++i)
      if (!InOutline(tex->Tabx[i], tex->Taby[i], t)) return false;
    for (long j = 0; j <= tex->Tabx.LastIndex(); j += 2)
      if (StrokeCrossesOutline(tex->Tabx[j], tex->Taby[j], tex->Tabx[j + 1], tex->Taby[j + 1], L,
                               cells != nullptr))
        return false;
    return true;
  } else {
    return true;
  }
  if (!P) return false;
  return PolygonInPolygon(P->LPointsX, P->LPointsY, BoxOfPoints(P->LPointsX, P->LPointsY), t,
                          fromP);
}

}  // namespace

bool Objet_In_Polygon(const Obj& inner, const Obj& outline) {
  bool fromP = false;
  const bool inside = Guarded("Geometrie:Objet_In_Polygon", false, [&] {
    return ObjetInPolygonBody(inner, outline, fromP, nullptr, nullptr, nullptr);
  });
  // Callers go on testing points against the outline: hand the table back
  // built for it, however the test ended.
  if (fromP) Construc_TabEquaDroite(outline->LPointsX, outline->LPointsY);
  return inside;
}

bool Objet_In_Polygon(const Obj& inner, const Obj& outline, const PreparedOutline& prepared) {
  bool fromP = false;
  return Guarded("Geometrie:Objet_In_Polygon", false, [&] {
    return ObjetInPolygonBody(inner, outline, fromP, &prepared, nullptr, nullptr);
  });
}

bool Objet_In_Polygon(const Obj& inner, const Obj& outline, const PreparedOutline& prepared,
                      const OutlineCells& cells, ContainmentPolygons* kept) {
  bool fromP = false;
  return Guarded("Geometrie:Objet_In_Polygon", false, [&] {
    return ObjetInPolygonBody(inner, outline, fromP, &prepared, &cells, kept);
  });
}

namespace {

// How far from every edge a clear cell keeps: beyond what rounding can move
// a crossing the vote computes, and beyond the 0.00001 within which the vote
// takes an edge for level or upright.
double ClearMargin(double scale) { return 0.001 + 1e-10 * scale * scale; }

// The vote takes an edge narrower than this across an axis for parallel to
// that axis (a little wider here, to stay on the safe side).
constexpr double kLevelWidth = 0.00002;

}  // namespace

long OutlineCells::CellX(double x) const {
  // Any rounding will do, as long as it never decreases with x: cells are
  // marked and looked up through this same function.
  const double k = std::floor((x - x0_) * perX_);
  return k < 0 ? -1 : k >= static_cast<double>(nx_) ? nx_ : static_cast<long>(k);
}

long OutlineCells::CellY(double y) const {
  const double k = std::floor((y - y0_) * perY_);
  return k < 0 ? -1 : k >= static_cast<double>(ny_) ? ny_ : static_cast<long>(k);
}

OutlineCells::OutlineCells(DoubleView X, DoubleView Y, const PreparedOutline& prepared) {
  const long n = X.LastIndex();
  if (n < 1 || Y.LastIndex() != n) return;
  double minx = X[0], maxx = X[0], miny = Y[0], maxy = Y[0], scale = 0;
  for (long i = 0; i <= n; ++i) {
    const double x = X[i], y = Y[i];
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    minx = std::min(minx, x);
    maxx = std::max(maxx, x);
    miny = std::min(miny, y);
    maxy = std::max(maxy, y);
    scale = std::max({scale, std::abs(x), std::abs(y)});
  }
  const double m = ClearMargin(scale);
  const double cell = std::max(maxx - minx, maxy - miny) / 64;
  if (!(cell > 8 * m) || !std::isfinite(cell)) return;
  x0_ = minx - 2 * m;
  y0_ = miny - 2 * m;
  cw_ = ch_ = cell;
  perX_ = perY_ = 1 / cell;
  nx_ = static_cast<long>((maxx - minx + 4 * m) / cell) + 1;
  ny_ = static_cast<long>((maxy - miny + 4 * m) / cell) + 1;
  constexpr signed char kOpen = 2;  // clear, side not known yet
  side_.assign(static_cast<std::size_t>(nx_ * ny_), kOpen);

  // Every cell a point within the margin (twice over, for the rounding of
  // the pieces) of an edge falls in is no clear cell. Cells are found by the
  // same rounding that finds a point's, so no such point escapes.
  auto clampX = [&](long i) { return std::clamp<long>(i, 0, nx_ - 1); };
  auto clampY = [&](long j) { return std::clamp<long>(j, 0, ny_ - 1); };
  auto mark = [&](double ax, double ay, double bx, double by) {
    const long i0 = clampX(CellX(std::min(ax, bx) - 2 * m));
    const long i1 = clampX(CellX(std::max(ax, bx) + 2 * m));
    const long j0 = clampY(CellY(std::min(ay, by) - 2 * m));
    const long j1 = clampY(CellY(std::max(ay, by) + 2 * m));
    for (long j = j0; j <= j1; ++j)
      for (long i = i0; i <= i1; ++i) side_[static_cast<std::size_t>(j * nx_ + i)] = 0;
  };
  auto edge = [&](double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    if (std::abs(dx) <= kLevelWidth && ax != bx)
      levelX_.emplace_back(std::min(ax, bx), std::max(ax, bx));
    if (std::abs(dy) < kLevelWidth && ay != by)
      levelY_.emplace_back(std::min(ay, by), std::max(ay, by));
    const long pieces = static_cast<long>(std::hypot(dx, dy) / (cell / 2)) + 1;
    for (long k = 0; k < pieces; ++k) {
      const double t0 = static_cast<double>(k) / static_cast<double>(pieces);
      const double t1 = static_cast<double>(k + 1) / static_cast<double>(pieces);
      mark(ax + dx * t0, ay + dy * t0, k + 1 == pieces ? bx : ax + dx * t1,
           k + 1 == pieces ? by : ay + dy * t1);
    }
  };
  for (long i = 1; i <= n; ++i) edge(X[i - 1], Y[i - 1], X[i], Y[i]);
  edge(X[n], Y[n], X[0], Y[0]);

  xs_.assign(X.begin(), X.end());
  ys_.assign(Y.begin(), Y.end());
  std::sort(xs_.begin(), xs_.end());
  std::sort(ys_.begin(), ys_.end());
  usable_ = true;

  // Clear cells side by side lie on one side: the segment between their
  // centres meets no edge. One vote, at a point of the component that the
  // cells can answer for, gives the side of the whole component.
  std::vector<long> stack, component;
  for (long start = 0; start < nx_ * ny_; ++start) {
    if (side_[static_cast<std::size_t>(start)] != kOpen) continue;
    component.clear();
    stack.assign(1, start);
    side_[static_cast<std::size_t>(start)] = 0;
    while (!stack.empty()) {
      const long c = stack.back();
      stack.pop_back();
      component.push_back(c);
      const long i = c % nx_, j = c / nx_;
      const long next[4][2] = {{i - 1, j}, {i + 1, j}, {i, j - 1}, {i, j + 1}};
      for (const auto& q : next) {
        if (q[0] < 0 || q[0] >= nx_ || q[1] < 0 || q[1] >= ny_) continue;
        const std::size_t at = static_cast<std::size_t>(q[1] * nx_ + q[0]);
        if (side_[at] != kOpen) continue;
        side_[at] = 0;
        stack.push_back(q[1] * nx_ + q[0]);
      }
    }
    signed char found = 0;
    for (long c : component) {
      const long i = c % nx_, j = c / nx_;
      for (double f : {0.5, 0.3, 0.7}) {
        const double x = x0_ + (static_cast<double>(i) + f) * cw_;
        const double y = y0_ + (static_cast<double>(j) + f) * ch_;
        if (CellX(x) != i || CellY(y) != j) continue;
        BoxSide probe;
        probe.xb = xs_.data() + (std::lower_bound(xs_.begin(), xs_.end(), x) - xs_.begin());
        probe.xe = xs_.data() + (std::upper_bound(xs_.begin(), xs_.end(), x) - xs_.begin());
        probe.yb = ys_.data() + (std::lower_bound(ys_.begin(), ys_.end(), y) - ys_.begin());
        probe.ye = ys_.data() + (std::upper_bound(ys_.begin(), ys_.end(), y) - ys_.begin());
        if (probe.Exact(x, y) || OnLevelSpan(x, x, levelX_) || OnLevelSpan(y, y, levelY_)) continue;
        found = Point_In_Polygon(x, y, prepared) ? 1 : -1;
        break;
      }
      if (found != 0) break;
    }
    for (long c : component) side_[static_cast<std::size_t>(c)] = found;
  }

  // Counts of inside and outside cells over every rectangle from the first
  // cell, so that a box's cells are judged at once.
  const std::size_t w = static_cast<std::size_t>(nx_ + 1);
  inside_.assign(w * static_cast<std::size_t>(ny_ + 1), 0);
  outside_.assign(inside_.size(), 0);
  for (long j = 0; j < ny_; ++j) {
    for (long i = 0; i < nx_; ++i) {
      const signed char sd = side_[static_cast<std::size_t>(j * nx_ + i)];
      const std::size_t at = static_cast<std::size_t>(j + 1) * w + static_cast<std::size_t>(i + 1);
      const std::size_t up = at - w, left = at - 1, corner = at - w - 1;
      inside_[at] = inside_[up] + inside_[left] - inside_[corner] + (sd > 0 ? 1 : 0);
      outside_[at] = outside_[up] + outside_[left] - outside_[corner] + (sd < 0 ? 1 : 0);
    }
  }
}

bool OutlineCells::OnLevelSpan(double lo, double hi,
                               const std::vector<std::pair<double, double>>& spans) {
  for (const auto& [a, b] : spans)
    if (!(hi < a || lo > b)) return true;
  return false;
}

OutlineCells::BoxSide OutlineCells::SideOfBox(double minx, double miny, double maxx,
                                              double maxy) const {
  BoxSide out;
  if (!usable_ || !(minx <= maxx) || !(miny <= maxy)) return out;
  const long i0 = CellX(minx), i1 = CellX(maxx), j0 = CellY(miny), j1 = CellY(maxy);
  if (i0 < 0 || j0 < 0 || i1 >= nx_ || j1 >= ny_) return out;
  const signed char side = side_[static_cast<std::size_t>(j0 * nx_ + i0)];
  if (side == 0) return out;
  const std::size_t w = static_cast<std::size_t>(nx_ + 1);
  auto count = [&](const std::vector<std::int32_t>& sums) {
    auto at = [&](long i, long j) {
      return sums[static_cast<std::size_t>(j) * w + static_cast<std::size_t>(i)];
    };
    return at(i1 + 1, j1 + 1) - at(i0, j1 + 1) - at(i1 + 1, j0) + at(i0, j0);
  };
  const long area = (i1 - i0 + 1) * (j1 - j0 + 1);
  if (count(side > 0 ? inside_ : outside_) != area) return out;
  if (OnLevelSpan(minx, maxx, levelX_) || OnLevelSpan(miny, maxy, levelY_)) return out;
  out.side = side;
  out.xb = xs_.data() + (std::lower_bound(xs_.begin(), xs_.end(), minx) - xs_.begin());
  out.xe = xs_.data() + (std::upper_bound(xs_.begin(), xs_.end(), maxx) - xs_.begin());
  out.yb = ys_.data() + (std::lower_bound(ys_.begin(), ys_.end(), miny) - ys_.begin());
  out.ye = ys_.data() + (std::upper_bound(ys_.begin(), ys_.end(), maxy) - ys_.begin());
  return out;
}

int OutlineCells::SideOf(double x, double y) const {
  const BoxSide b = SideOfBox(x, y, x, y);
  return b.side != 0 && !b.Exact(x, y) ? b.side : 0;
}

const ContainmentPolygons::Kept* ContainmentPolygons::Of(const Obj& inner, int kindNumber) {
  const Objet_Dessin& o = *inner;
  const auto kind = static_cast<ConvertedKind>(kindNumber);
  // Everything the conversions read of the object.
  key_.clear();
  key_.push_back(kindNumber);
  key_.push_back(static_cast<double>(o.LPointsX.Count()));
  key_.insert(key_.end(), o.LPointsX.begin(), o.LPointsX.end());
  key_.insert(key_.end(), o.LPointsY.begin(), o.LPointsY.end());
  key_.insert(key_.end(), {o.Min_x, o.Min_y, o.Max_x, o.Max_y});
  if (kind == ConvertedKind::Arc) {
    key_.push_back(o.isRempli || o.FillStrokes() ? 1 : 0);
  } else {
    key_.push_back(static_cast<const Objet_4Poignees&>(o).angle);
    if (kind == ConvertedKind::RRect) {
      const auto& rr = static_cast<const Objet_RRect&>(o);
      key_.insert(key_.end(), {rr.Diam1, rr.Diam2});
    }
  }

  auto same = [&](const std::vector<double>& key) {
    // Bit for bit: a coordinate that is not a number matches itself.
    return key.size() == key_.size() &&
           std::equal(key.begin(), key.end(), key_.begin(), [](double a, double b) {
             return a == b || (std::isnan(a) && std::isnan(b));
           });
  };
  auto fill = [&](Kept& k) {
    k.key = key_;
    k.polygon = ContainmentPolygonOf(inner, kind);
    k.box = k.polygon ? BoxOfPoints(k.polygon->LPointsX, k.polygon->LPointsY) : PointsBox();
    k.xs.clear();
    k.ys.clear();
    if (k.box.boxed) {
      k.xs.assign(k.polygon->LPointsX.begin(), k.polygon->LPointsX.end());
      k.ys.assign(k.polygon->LPointsY.begin(), k.polygon->LPointsY.end());
      std::sort(k.xs.begin(), k.xs.end());
      std::sort(k.ys.begin(), k.ys.end());
    }
  };
  auto at = kept_.find(&o);
  if (at != kept_.end()) {
    if (!same(at->second.key)) fill(at->second);
    return &at->second;
  }
  if (kept_.size() >= kMostKept) {
    fill(unkept_);
    return &unkept_;
  }
  Kept& k = kept_[&o];
  fill(k);
  return &k;
}

bool Objet_In_Spline(const Obj& inner, const Obj& outline) {
  return Guarded("Geometrie:Objet_In_Spline", false, [&] {
    const Ref<Objet_Spline> s = outline.cast<Objet_Spline>();
    Construc_TabEquaDroite(s->LocalPointsX(), s->LocalPointsY());
    return CharacteristicPointsPass(inner,
                                    [&](double x, double y) { return Point_In_Spline(x, y, s); });
  });
}

}  // namespace Geometrie
