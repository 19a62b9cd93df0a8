// A SPLINE as a polyline: the NURBS curve of its knots, control points and
// weights, or the cubic through its fit points (chord-length parameters,
// end tangents given or estimated from five points, as CAD programs build
// it), cut into straight segments until no point of the curve strays more
// than the tolerance from them. Whatever the file says, the work is
// bounded: counts are checked against what the entity holds and the
// vertices are capped.
#include <QtCore/QList>
#include <algorithm>
#include <atomic>
#include <cmath>

#include "dxf/DXF_Release12.h"
#include "dxf/DXF_Release12_Pairs.h"

namespace DXF_Release12 {

namespace {

constexpr int kMaxDegree = 25;

bool Finite(const P2& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// A valid NURBS curve, ready to be evaluated.
struct Nurbs {
  int p = 3;
  std::vector<double> u;
  std::vector<P2> c;
  std::vector<double> w;

  double Start() const { return u[static_cast<std::size_t>(p)]; }
  double End() const { return u[c.size()]; }

  // The span k with u[k] <= t < u[k+1], the last non-empty one at the end.
  std::size_t Span(double t) const {
    const std::size_t n = c.size() - 1;
    if (t >= u[n + 1]) {
      std::size_t k = n;
      while (k > static_cast<std::size_t>(p) && u[k] >= u[n + 1]) --k;
      return k;
    }
    const auto it = std::upper_bound(u.begin() + p, u.begin() + static_cast<long>(n) + 1, t);
    return static_cast<std::size_t>(it - u.begin()) - 1;
  }

  // The p + 1 basis functions of span k at t, non-zero there.
  void Basis(std::size_t k, double t, double* basis) const {
    double left[kMaxDegree + 1];
    double right[kMaxDegree + 1];
    basis[0] = 1;
    for (int j = 1; j <= p; ++j) {
      left[j] = t - u[k + 1 - static_cast<std::size_t>(j)];
      right[j] = u[k + static_cast<std::size_t>(j)] - t;
      double saved = 0;
      for (int r = 0; r < j; ++r) {
        const double den = right[r + 1] + left[j - r];
        const double tmp = den != 0 ? basis[r] / den : 0;
        basis[r] = saved + right[r + 1] * tmp;
        saved = left[j - r] * tmp;
      }
      basis[j] = saved;
    }
  }

  P2 At(double t) const {
    const std::size_t k = Span(t);
    double basis[kMaxDegree + 1];
    Basis(k, t, basis);
    double x = 0, y = 0, sw = 0;
    for (int j = 0; j <= p; ++j) {
      const std::size_t i = k - static_cast<std::size_t>(p) + static_cast<std::size_t>(j);
      const double bw = basis[j] * (w.empty() ? 1.0 : w[i]);
      x += bw * c[i].x;
      y += bw * c[i].y;
      sw += bw;
    }
    if (sw == 0) return c[k];
    return P2{x / sw, y / sw};
  }
};

// The basis functions of span k at t, all count of them (zero outside the
// span's degree + 1).
void Basis_Row(const Nurbs& n, double t, std::vector<double>& row, std::size_t& first) {
  const std::size_t k = n.Span(t);
  const int p = n.p;
  double basis[kMaxDegree + 1];
  n.Basis(k, t, basis);
  first = k - static_cast<std::size_t>(p);
  row.assign(basis, basis + p + 1);
}

// A banded linear system solved by elimination with partial pivoting; the
// collocation matrix of a spline has its entries near the diagonal.
class BandSystem {
 public:
  BandSystem(std::size_t n, std::size_t lower, std::size_t upper)
      : n_(n), l_(lower), w_(lower + upper + lower + 1), a_(n * w_, 0.0), x_(n), y_(n) {}

  // False when the entry lies outside the band.
  bool Set(std::size_t i, std::size_t j, double v) {
    if (j + l_ < i || j > i + (w_ - l_ - 1)) return v == 0;
    a_[i * w_ + (j + l_ - i)] = v;
    return true;
  }
  void Rhs(std::size_t i, P2 v) {
    x_[i] = v.x;
    y_[i] = v.y;
  }

  bool Solve(std::vector<P2>& out) {
    const std::size_t up = w_ - l_ - 1;
    for (std::size_t k = 0; k < n_; ++k) {
      std::size_t piv = k;
      double best = std::fabs(At(k, k));
      for (std::size_t i = k + 1; i < n_ && i <= k + l_; ++i)
        if (std::fabs(At(i, k)) > best) best = std::fabs(At(i, k)), piv = i;
      if (!(best > 1e-300)) return false;
      if (piv != k) {
        for (std::size_t j = (k >= l_ ? k - l_ : 0); j < n_ && j <= piv + up; ++j) {
          const double a = Get(k, j), b = Get(piv, j);
          if (!Put(k, j, b) || !Put(piv, j, a)) return false;
        }
        std::swap(x_[k], x_[piv]);
        std::swap(y_[k], y_[piv]);
      }
      const double d = At(k, k);
      for (std::size_t i = k + 1; i < n_ && i <= k + l_; ++i) {
        const double f = At(i, k) / d;
        if (f == 0) continue;
        for (std::size_t j = k; j < n_ && j <= k + up; ++j)
          if (!Put(i, j, Get(i, j) - f * Get(k, j))) return false;
        x_[i] -= f * x_[k];
        y_[i] -= f * y_[k];
      }
    }
    out.assign(n_, P2{});
    for (std::size_t k = n_; k-- > 0;) {
      double sx = x_[k], sy = y_[k];
      for (std::size_t j = k + 1; j < n_ && j <= k + up; ++j) {
        sx -= At(k, j) * out[j].x;
        sy -= At(k, j) * out[j].y;
      }
      out[k] = P2{sx / At(k, k), sy / At(k, k)};
      if (!Finite(out[k])) return false;
    }
    return true;
  }

 private:
  bool In(std::size_t i, std::size_t j) const { return j + l_ >= i && j <= i + (w_ - l_ - 1); }
  double At(std::size_t i, std::size_t j) const { return Get(i, j); }
  double Get(std::size_t i, std::size_t j) const {
    return In(i, j) ? a_[i * w_ + (j + l_ - i)] : 0.0;
  }
  bool Put(std::size_t i, std::size_t j, double v) {
    if (!In(i, j)) return v == 0;
    a_[i * w_ + (j + l_ - i)] = v;
    return true;
  }

  std::size_t n_, l_, w_;
  std::vector<double> a_;
  std::vector<double> x_, y_;
};

P2 Scaled(P2 v, double m) {
  const double len = std::hypot(v.x, v.y);
  if (!(len > 0)) return P2{};
  return P2{v.x / len * m, v.y / len * m};
}

double Cross(P2 a, P2 b) { return std::fabs(a.x * b.y - a.y * b.x); }

// The end tangents of five-point interpolation (Akima's): at each end a
// blend of the chords beside it, weighted by how the chords turn.
void Estimate_Tangents(const std::vector<P2>& f, P2& start, P2& end) {
  const std::size_t n = f.size();
  // q[1..n-1] are the chords; q[0], q[n], q[n+1] and q[-1] are extended.
  std::vector<P2> q(n + 3);
  for (std::size_t k = 0; k + 1 < n; ++k) q[k + 1] = P2{f[k + 1].x - f[k].x, f[k + 1].y - f[k].y};
  auto ext = [](P2 a, P2 b) { return P2{2.0 * a.x - b.x, 2.0 * a.y - b.y}; };
  q[0] = ext(q[1], q[2]);
  q[n] = ext(q[n - 1], q[n - 2]);
  q[n + 1] = ext(q[n], q[n - 1]);
  q[n + 2] = ext(q[0], q[1]);  // q[-1]
  auto at = [&](long i) {
    return q[static_cast<std::size_t>(i < 0 ? static_cast<long>(n) + 2 : i)];
  };
  auto tangent = [&](long k) {
    const double v1 = Cross(at(k - 1), at(k));
    const double v2 = Cross(at(k + 1), at(k + 2));
    const double a = v1 + v2 > 0 ? v1 / (v1 + v2) : 0.5;
    return P2{(1.0 - a) * at(k).x + a * at(k + 1).x, (1.0 - a) * at(k).y + a * at(k + 1).y};
  };
  start = tangent(0);
  end = tangent(static_cast<long>(n) - 1);
}

// The cubic through the fit points, with the end derivatives as two more
// conditions; false when the points give no curve.
bool From_Fit_Points(const SplineData& s, Nurbs& out) {
  std::vector<P2> f;
  for (const P2& p : s.fit)
    if (f.empty() || p.x != f.back().x || p.y != f.back().y) f.push_back(p);
  if (f.size() < 2) return false;
  const std::size_t n = f.size() - 1;
  std::vector<double> t(n + 1, 0.0);
  double total = 0;
  for (std::size_t k = 0; k < n; ++k) total += std::hypot(f[k + 1].x - f[k].x, f[k + 1].y - f[k].y);
  if (!(total > 0) || !std::isfinite(total)) return false;
  double acc = 0;
  for (std::size_t k = 0; k < n; ++k) {
    acc += std::hypot(f[k + 1].x - f[k].x, f[k + 1].y - f[k].y);
    t[k + 1] = acc / total;
  }
  t[n] = 1.0;
  P2 st, et;
  if (s.hasStartTangent && s.hasEndTangent && std::hypot(s.startTangent.x, s.startTangent.y) > 0 &&
      std::hypot(s.endTangent.x, s.endTangent.y) > 0) {
    st = s.startTangent;
    et = s.endTangent;
  } else if (f.size() >= 3) {
    Estimate_Tangents(f, st, et);
  } else {
    st = et = P2{f[1].x - f[0].x, f[1].y - f[0].y};
  }
  st = Scaled(st, total);
  et = Scaled(et, total);
  const int p = 3;
  out.p = p;
  out.u.assign(4, 0.0);
  for (std::size_t k = 1; k < n; ++k) out.u.push_back(t[k]);
  out.u.insert(out.u.end(), 4, 1.0);
  const std::size_t count = n + 3;
  out.c.assign(count, P2{});
  out.w.clear();
  BandSystem sys(count, 4, 4);
  std::vector<double> row;
  std::size_t first = 0;
  // Rows: the point at t0, the start derivative, the points at t1..tn-1,
  // the end derivative, the point at tn.
  std::size_t r = 0;
  auto point_row = [&](std::size_t k) {
    Basis_Row(out, t[k], row, first);
    for (std::size_t j = 0; j < row.size(); ++j)
      if (!sys.Set(r, first + j, row[j])) return false;
    sys.Rhs(r++, f[k]);
    return true;
  };
  if (!point_row(0)) return false;
  const double ds = out.u[static_cast<std::size_t>(p) + 1] / p;
  sys.Set(r, 0, -1.0);
  sys.Set(r, 1, 1.0);
  sys.Rhs(r++, P2{st.x * ds, st.y * ds});
  for (std::size_t k = 1; k < n; ++k)
    if (!point_row(k)) return false;
  const double de = (1.0 - out.u[out.u.size() - static_cast<std::size_t>(p) - 2]) / p;
  sys.Set(r, count - 2, -1.0);
  sys.Set(r, count - 1, 1.0);
  sys.Rhs(r++, P2{et.x * de, et.y * de});
  if (!point_row(n)) return false;
  return sys.Solve(out.c);
}

bool From_Control_Points(const SplineData& s, Nurbs& out) {
  const std::size_t count = s.control.size();
  if (s.degree < 1 || s.degree > kMaxDegree) return false;
  const auto p = static_cast<std::size_t>(s.degree);
  if (count < p + 1) return false;
  if (s.controlCount >= 0 && static_cast<std::size_t>(s.controlCount) != count) return false;
  if (s.knotCount >= 0 && static_cast<std::size_t>(s.knotCount) != s.knots.size()) return false;
  for (const P2& c : s.control)
    if (!Finite(c)) return false;
  out.p = s.degree;
  out.c = s.control;
  if (s.knots.empty()) {
    // Clamped and uniform, as a spline without knots is read.
    out.u.assign(p + 1, 0.0);
    for (std::size_t k = 1; k + p < count; ++k) out.u.push_back(static_cast<double>(k));
    out.u.insert(out.u.end(), p + 1, static_cast<double>(count - p));
  } else if ((s.flags & 2) != 0 && s.knots.size() == count + 1) {
    // A periodic spline given by one period of knots: its first degree
    // points wrap around, its knots repeat shifted by the period.
    for (std::size_t k = 0; k < s.knots.size(); ++k)
      if (!std::isfinite(s.knots[k]) || (k > 0 && s.knots[k] < s.knots[k - 1])) return false;
    const double period = s.knots[count] - s.knots[0];
    if (!(period > 0) || count < p) return false;
    for (std::size_t j = 0; j < p; ++j) out.u.push_back(s.knots[count - p + j] - period);
    out.u.insert(out.u.end(), s.knots.begin(), s.knots.end());
    for (std::size_t j = 1; j <= p; ++j) out.u.push_back(s.knots[j] + period);
    out.c.insert(out.c.end(), s.control.begin(), s.control.begin() + static_cast<long>(p));
  } else {
    if (s.knots.size() != count + p + 1) return false;
    for (std::size_t k = 0; k < s.knots.size(); ++k) {
      if (!std::isfinite(s.knots[k])) return false;
      if (k > 0 && s.knots[k] < s.knots[k - 1]) return false;
    }
    out.u = s.knots;
  }
  if (!(out.End() > out.Start())) return false;
  if (!s.weights.empty()) {
    if (s.weights.size() != count) return false;
    for (double w : s.weights)
      if (!(w > 0) || !std::isfinite(w)) return false;
    // All ones is the plain B-spline.
    if (std::any_of(s.weights.begin(), s.weights.end(), [](double w) { return w != 1.0; })) {
      out.w = s.weights;
      for (std::size_t j = 0; out.w.size() < out.c.size(); ++j) out.w.push_back(s.weights[j]);
    }
  }
  return true;
}

// A point in homogeneous form: the weighted point and its weight.
struct H3 {
  double x, y, w;
};

H3 Mix(const H3& a, const H3& b, double t) {
  return H3{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.w + (b.w - a.w) * t};
}
P2 Projected(const H3& h) { return P2{h.x / h.w, h.y / h.w}; }

// The Bezier points of knot span k: the blossom of the span's control
// points at its two ends, taken p - i and i times.
void Span_Bezier(const Nurbs& n, std::size_t k, H3* out) {
  const int p = n.p;
  const double a = n.u[k], b = n.u[k + 1];
  H3 d[kMaxDegree + 1];
  for (int i = 0; i <= p; ++i) {
    for (int j = 0; j <= p; ++j) {
      const std::size_t c = k - static_cast<std::size_t>(p) + static_cast<std::size_t>(j);
      const double w = n.w.empty() ? 1.0 : n.w[c];
      d[j] = H3{n.c[c].x * w, n.c[c].y * w, w};
    }
    for (int r = 1; r <= p; ++r) {
      const double t = r <= p - i ? a : b;
      for (int j = p; j >= r; --j) {
        const std::size_t idx = k - static_cast<std::size_t>(p) + static_cast<std::size_t>(j);
        const double den = n.u[idx + static_cast<std::size_t>(p + 1 - r)] - n.u[idx];
        const double alpha = den != 0 ? (t - n.u[idx]) / den : 0;
        d[j] = Mix(d[j - 1], d[j], alpha);
      }
    }
    out[i] = d[p];
  }
}

// One rational Bezier piece, split in halves until its control polygon
// (within which the curve lies, its weights being positive) is within the
// tolerance of its chord; appends the vertices after its start. False
// when the cap was passed.
bool Flatten_Bezier(const H3* q, int p, double tol, int depth, std::vector<P2>& out,
                    std::size_t cap) {
  const P2 a = Projected(q[0]);
  const P2 b = Projected(q[p]);
  bool flat = depth >= 40;
  if (!flat) {
    // Squared distances of the inner points from the chord, no root taken.
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    const double tol2 = tol * tol;
    flat = true;
    for (int i = 1; i < p && flat; ++i) {
      const P2 c = Projected(q[i]);
      double t = 0;
      if (len2 > 0) t = std::clamp(((c.x - a.x) * dx + (c.y - a.y) * dy) / len2, 0.0, 1.0);
      const double ex = a.x + dx * t - c.x, ey = a.y + dy * t - c.y;
      flat = ex * ex + ey * ey <= tol2;
    }
  }
  if (flat) {
    if (out.size() >= cap) return false;
    out.push_back(b);
    return true;
  }
  // de Casteljau at the middle.
  H3 left[kMaxDegree + 1], right[kMaxDegree + 1], t[kMaxDegree + 1];
  for (int i = 0; i <= p; ++i) t[i] = q[i];
  left[0] = t[0];
  right[p] = t[p];
  for (int r = 1; r <= p; ++r) {
    for (int i = 0; i <= p - r; ++i) t[i] = Mix(t[i], t[i + 1], 0.5);
    left[r] = t[0];
    right[p - r] = t[p - r];
  }
  return Flatten_Bezier(left, p, tol, depth + 1, out, cap) &&
         Flatten_Bezier(right, p, tol, depth + 1, out, cap);
}

bool Flatten(const Nurbs& n, double tol, std::size_t cap, std::vector<P2>& out) {
  out.clear();
  std::vector<std::size_t> spans;
  const std::size_t last = n.c.size();
  for (std::size_t k = static_cast<std::size_t>(n.p); k < last; ++k)
    if (n.u[k + 1] > n.u[k]) spans.push_back(k);
  if (spans.size() + 1 > cap) {
    // More spans than vertices allowed: evenly in the parameter.
    for (std::size_t k = 0; k < cap; ++k)
      out.push_back(n.At(n.Start() + (n.End() - n.Start()) * static_cast<double>(k) /
                                         static_cast<double>(cap - 1)));
    return true;
  }
  // Without weights a point of the piece is its ends' mix and its inner
  // points' mix, the inner ones weighing 1 - 2^(1 - p) at most: the curve
  // strays from the chord that share of its farthest inner point.
  const double reach = n.w.empty() && n.p >= 2 ? 1 - std::ldexp(1.0, 1 - n.p) : 1;
  H3 q[kMaxDegree + 1];
  for (std::size_t s = 0; s < spans.size(); ++s) {
    Span_Bezier(n, spans[s], q);
    if (s == 0) out.push_back(Projected(q[0]));
    if (!Flatten_Bezier(q, n.p, tol / reach, 0, out, cap)) return false;
  }
  return true;
}

// The tolerance for a spline: the limits' own, or the share of its size
// they ask for, the box of the points it is made from standing for the
// curve's.
double Tolerance_For(const SplineData& s, const Limits& limits) {
  const double least = limits.tolerance > 0 ? limits.tolerance : 0.01;
  if (!(limits.relative > 0)) return least;
  const std::vector<P2>& points = s.control.empty() ? s.fit : s.control;
  if (points.empty()) return least;
  double x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
  for (const P2& p : points) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  double tol = ((x1 - x0) + (y1 - y0)) / 4 * limits.relative;
  if (limits.largestTolerance > 0) tol = std::min(tol, limits.largestTolerance);
  return std::isfinite(tol) ? std::max(tol, least) : least;
}

}  // namespace

SplineData Read_Spline(QByteArrayView entity) { return Read_Spline(Pairs(entity)); }

SplineData Read_Spline(const Pairs& pairs) {
  SplineData s;
  for (std::size_t k = 0; k < pairs.Size(); ++k) {
    const Pair& pr = pairs[k];
    if (pr.code >= 10 && pr.code <= 74) Spline_Pair(s, pr.code, pr.Num());
  }
  return s;
}

void Spline_Pair(SplineData& s, std::int64_t code, double v) {
  // The spline's own pairs: 10/20 control points, 11/21 fit points, 12/22
  // and 13/23 the end tangents; a y belongs to the x before it. A whole
  // number is the value's, truncated, as any reader takes it.
  switch (code) {
    case 70: s.flags = static_cast<int>(Numbers::ToInt64(v)); break;
    case 71:
      s.degree = static_cast<int>(std::clamp<std::int64_t>(Numbers::ToInt64(v), -1, 1000));
      break;
    case 72: s.knotCount = Numbers::ToInt64(v); break;
    case 73: s.controlCount = Numbers::ToInt64(v); break;
    case 74: s.fitCount = Numbers::ToInt64(v); break;
    case 40: s.knots.push_back(v); break;
    case 41: s.weights.push_back(v); break;
    case 10: s.control.push_back(P2{v, 0}); break;
    case 20:
      if (!s.control.empty()) s.control.back().y = v;
      break;
    case 11: s.fit.push_back(P2{v, 0}); break;
    case 21:
      if (!s.fit.empty()) s.fit.back().y = v;
      break;
    case 12:
      s.hasStartTangent = true;
      s.startTangent.x = v;
      break;
    case 22: s.startTangent.y = v; break;
    case 13:
      s.hasEndTangent = true;
      s.endTangent.x = v;
      break;
    case 23: s.endTangent.y = v; break;
    default: return;
  }
  // Beyond this, squares and sums of coordinates overflow.
  if (!std::isfinite(v) || std::fabs(v) > 1e100) s.nonFinite = true;
}

namespace {
// Counted once a pass, whichever thread flattens.
std::atomic<std::int64_t> g_splines{0}, g_passes{0}, g_vertices{0};
}  // namespace

Flattening_Counts Flattening_Done() {
  return {g_splines.load(std::memory_order_relaxed), g_passes.load(std::memory_order_relaxed),
          g_vertices.load(std::memory_order_relaxed)};
}
void Clear_Flattening_Counts() {
  g_splines.store(0, std::memory_order_relaxed);
  g_passes.store(0, std::memory_order_relaxed);
  g_vertices.store(0, std::memory_order_relaxed);
}

std::vector<P2> Flatten_Spline(const SplineData& s, const Limits& limits, Fault& fault) {
  Nurbs n;
  bool ok = !s.nonFinite;
  if (ok) {
    if (!s.control.empty()) {
      ok = From_Control_Points(s, n);
    } else {
      if (s.fitCount >= 0 && static_cast<std::size_t>(s.fitCount) != s.fit.size()) ok = false;
      for (const P2& p : s.fit) ok = ok && Finite(p);
      ok = ok && From_Fit_Points(s, n);
    }
  }
  std::vector<P2> out;
  if (!ok) {
    fault = Fault::BadSpline;
    return out;
  }
  // Past the vertex cap, the same curve with a looser tolerance.
  const std::size_t cap = std::max<std::size_t>(limits.maxVertices, 2);
  double tol = Tolerance_For(s, limits);
  g_splines.fetch_add(1, std::memory_order_relaxed);
  for (int round = 0; round < 40; ++round, tol *= 4) {
    const bool whole = Flatten(n, tol, cap, out);
    g_passes.fetch_add(1, std::memory_order_relaxed);
    g_vertices.fetch_add(static_cast<std::int64_t>(out.size()), std::memory_order_relaxed);
    if (whole) break;
  }
  for (const P2& p : out)
    if (!Finite(p)) {
      fault = Fault::BadSpline;
      out.clear();
      break;
    }
  return out;
}

}  // namespace DXF_Release12
