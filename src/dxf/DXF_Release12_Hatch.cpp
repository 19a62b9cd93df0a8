// A pattern HATCH as strokes: each definition line of the pattern repeated
// at its offset across the boundary, every repetition cut where it crosses
// the boundary's loops and kept between alternate crossings (the even-odd
// rule over the loops the hatch style counts: all, the outermost and their
// islands, or the outermost alone), then dashed from its base point.
// Curved edges are flattened to the tolerance first. The number of pattern
// lines, crossings and strokes is bounded whatever the file says.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "dxf/DXF_Release12.h"
#include "dxf/DXF_Release12_Pairs.h"

namespace DXF_Release12 {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Pattern lines closer than this are no pattern but a fill.
constexpr double kMinLineDistance = 1e-4;

bool Finite2(const P2& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool Close(const P2& a, const P2& b, double tol) {
  return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}

// Reads the HATCH's pairs in order.
class Cursor {
 public:
  explicit Cursor(const Pairs& p) : p_(p) {}
  bool More() const { return k_ < p_.Size(); }
  bool At(std::int64_t code) const { return More() && p_[k_].code == code; }
  // The next pair's value when it has that code; ok false otherwise.
  double Num(std::int64_t code) {
    if (!At(code)) {
      ok = false;
      return 0;
    }
    const double v = p_[k_++].Num();
    // Beyond this, squares and sums of coordinates overflow.
    if (!std::isfinite(v) || std::fabs(v) > 1e100) ok = false;
    return v;
  }
  std::int64_t Int(std::int64_t code) {
    if (!At(code)) {
      ok = false;
      return 0;
    }
    return p_[k_++].Int();
  }
  P2 Point(std::int64_t cx, std::int64_t cy) {
    const double x = Num(cx);
    return P2{x, Num(cy)};
  }
  // A count from the file, no more than the pairs left could hold.
  std::size_t Count(std::int64_t code, std::size_t pairsEach) {
    const std::int64_t n = Int(code);
    if (n < 0 || static_cast<std::size_t>(n) * pairsEach > p_.Size() - k_) {
      ok = false;
      return 0;
    }
    return static_cast<std::size_t>(n);
  }
  // A count of none or below at the next pair (writers give 0 or -1 for
  // "as many as follow"): taken, true.
  bool Open_Count(std::int64_t code) {
    if (!At(code) || p_[k_].Int() > 0) return false;
    ++k_;
    return true;
  }
  void Skip() { ++k_; }
  // Passes over pairs up to the next one with that code.
  bool Seek(std::int64_t code) {
    while (More() && p_[k_].code != code) ++k_;
    return More();
  }
  std::size_t Place() const { return k_; }
  void Go(std::size_t k) { k_ = k; }

  bool ok = true;

 private:
  const Pairs& p_;
  std::size_t k_ = 0;
};

// Points along an arc from a0 to a1 (radians, either direction), within
// the tolerance; the first point is left out.
void Arc_Points(P2 c, double rx, P2 major, double ratio, double a0, double a1, double tol,
                std::size_t cap, std::vector<P2>& out) {
  const double r = std::max(rx, rx * ratio);
  double step = 2 * kPi;
  if (r > tol) step = 2 * std::acos(1 - tol / r);
  const double span = std::fabs(a1 - a0);
  const std::size_t n =
      std::clamp<std::size_t>(static_cast<std::size_t>(std::ceil(span / std::max(step, 1e-6))), 1,
                              std::max<std::size_t>(cap, 1));
  const P2 minor{-major.y * ratio, major.x * ratio};
  for (std::size_t k = 1; k <= n; ++k) {
    const double a = a0 + (a1 - a0) * static_cast<double>(k) / static_cast<double>(n);
    out.push_back(P2{c.x + major.x * std::cos(a) + minor.x * std::sin(a),
                     c.y + major.y * std::cos(a) + minor.y * std::sin(a)});
  }
}

// The angles of an arc edge in degrees as the file gives them, counter-
// clockwise or not, as the radians it runs through.
void Edge_Angles(double s, double e, bool ccw, double& a0, double& a1) {
  if (!ccw) {
    s = 360.0 - s;
    e = 360.0 - e;
    std::swap(s, e);
  }
  double span = std::fmod(e - s, 360.0);
  if (span < 0) span += 360.0;
  if (span == 0 && e != s) span = 360.0;
  a0 = s * kPi / 180.0;
  a1 = (s + span) * kPi / 180.0;
  if (!ccw) std::swap(a0, a1);
}

// A bulge between two polyline vertices as points (the first left out).
void Bulge_Points(P2 a, P2 b, double bulge, double tol, std::size_t cap, std::vector<P2>& out) {
  const double chord = std::hypot(b.x - a.x, b.y - a.y);
  if (bulge == 0 || chord == 0) {
    out.push_back(b);
    return;
  }
  const double theta = 4 * std::atan(bulge);
  const double r = chord / (2 * std::sin(std::fabs(theta) / 2));
  const P2 mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
  const double d = r * std::cos(theta / 2);
  // The centre lies to the left of a->b for a positive bulge.
  const P2 n{-(b.y - a.y) / chord, (b.x - a.x) / chord};
  const double sgn = bulge > 0 ? 1 : -1;
  const P2 c{mid.x + n.x * d * sgn, mid.y + n.y * d * sgn};
  const double a0 = std::atan2(a.y - c.y, a.x - c.x);
  Arc_Points(c, r, P2{r, 0}, 1, a0, a0 + theta, tol, cap, out);
  out.back() = b;
}

// One edge's points (its start first).
struct Edge {
  std::vector<P2> pts;
};

bool Read_Edge(Cursor& c, const Limits& limits, Edge& e, Fault& fault) {
  const std::int64_t type = c.Int(72);
  // Curved edges finer than the tolerance: where a pattern line crosses
  // the boundary at a slant, its stroke's end moves by more than the
  // boundary does.
  const double tol = limits.tolerance * 0.1;
  const std::size_t cap = limits.maxVertices;
  switch (type) {
    case 1: {
      e.pts.push_back(c.Point(10, 20));
      e.pts.push_back(c.Point(11, 21));
      break;
    }
    case 2: {
      const P2 centre = c.Point(10, 20);
      const double r = c.Num(40);
      const double s = c.Num(50), en = c.Num(51);
      const bool ccw = c.Int(73) != 0;
      if (!c.ok || !(r > 0)) return c.ok;
      double a0, a1;
      Edge_Angles(s, en, ccw, a0, a1);
      e.pts.push_back(P2{centre.x + r * std::cos(a0), centre.y + r * std::sin(a0)});
      Arc_Points(centre, r, P2{r, 0}, 1, a0, a1, tol, cap, e.pts);
      break;
    }
    case 3: {
      const P2 centre = c.Point(10, 20);
      const P2 major = c.Point(11, 21);
      const double ratio = c.Num(40);
      const double s = c.Num(50), en = c.Num(51);
      const bool ccw = c.Int(73) != 0;
      const double len = std::hypot(major.x, major.y);
      if (!c.ok || !(len > 0)) return c.ok;
      double a0, a1;
      Edge_Angles(s, en, ccw, a0, a1);
      const P2 minor{-major.y * ratio, major.x * ratio};
      e.pts.push_back(P2{centre.x + major.x * std::cos(a0) + minor.x * std::sin(a0),
                         centre.y + major.y * std::cos(a0) + minor.y * std::sin(a0)});
      Arc_Points(centre, len, major, ratio, a0, a1, tol, cap, e.pts);
      break;
    }
    case 4: {
      SplineData s;
      s.degree = static_cast<int>(std::clamp<std::int64_t>(c.Int(94), -1, 1000));
      const bool rational = c.Int(73) != 0;
      c.Int(74);
      const std::size_t knots = c.Count(95, 1);
      const std::size_t control = c.Count(96, rational ? 3 : 2);
      if (!c.ok) return false;
      for (std::size_t k = 0; k < knots; ++k) s.knots.push_back(c.Num(40));
      for (std::size_t k = 0; k < control; ++k) {
        s.control.push_back(c.Point(10, 20));
        if (rational) s.weights.push_back(c.Num(42));
      }
      if (c.At(97)) {
        const std::size_t fit = c.Count(97, 2);
        for (std::size_t k = 0; k < fit && c.ok; ++k) s.fit.push_back(c.Point(11, 21));
        if (c.At(12)) {
          s.startTangent = c.Point(12, 22);
          s.hasStartTangent = true;
        }
        if (c.At(13)) {
          s.endTangent = c.Point(13, 23);
          s.hasEndTangent = true;
        }
      }
      if (!c.ok) return false;
      Fault f = Fault::None;
      Limits finer = limits;
      finer.tolerance = tol;
      finer.relative = 0;
      e.pts = Flatten_Spline(s, finer, f);
      if (f != Fault::None || e.pts.size() < 2) {
        fault = Fault::BadBoundary;
        return false;
      }
      break;
    }
    default: return false;
  }
  return c.ok;
}

// One boundary path as a closed loop; false when it is not one.
bool Read_Path(Cursor& c, const Limits& limits, std::vector<P2>& loop, Fault& fault) {
  const std::int64_t flags = c.Int(92);
  if (!c.ok) return false;
  if (flags & 2) {
    const bool bulges = c.Int(72) != 0;
    c.Int(73);
    // Without a count, the vertices that follow.
    const bool open = c.Open_Count(93);
    const std::size_t count = open ? 0 : c.Count(93, bulges ? 3 : 2);
    if (!c.ok) return false;
    std::vector<P2> v;
    std::vector<double> b;
    for (std::size_t k = 0; (open ? c.At(10) : k < count) && c.ok; ++k) {
      v.push_back(c.Point(10, 20));
      b.push_back(bulges && c.At(42) ? c.Num(42) : 0);
    }
    const std::size_t n = v.size();
    if (!c.ok || n < 2) return false;
    // A polyline path closes back to its first vertex.
    loop.push_back(v[0]);
    for (std::size_t k = 0; k < n; ++k) {
      const P2 next = v[(k + 1) % n];
      if (k + 1 == n && Close(v[k], v[0], 0)) break;
      Bulge_Points(v[k], next, b[k], limits.tolerance * 0.1, limits.maxVertices, loop);
    }
  } else {
    // Without a count, the edges that follow.
    const bool open = c.Open_Count(93);
    const std::size_t n = open ? 0 : c.Count(93, 2);
    if (!c.ok) return false;
    // Edges joined end to start (an edge given backwards is turned); a gap
    // wider than the tolerance leaves the path open.
    const double gap = std::max(limits.tolerance, 1e-9);
    for (std::size_t k = 0; open ? c.At(72) : k < n; ++k) {
      Edge e;
      if (!Read_Edge(c, limits, e, fault)) return false;
      if (e.pts.size() < 2) continue;
      if (loop.empty()) {
        loop = e.pts;
        continue;
      }
      if (Close(loop.back(), e.pts.back(), gap) && !Close(loop.back(), e.pts.front(), gap))
        std::reverse(e.pts.begin(), e.pts.end());
      else if (loop.size() == 2 && !Close(loop.back(), e.pts.front(), gap) &&
               (Close(loop.front(), e.pts.front(), gap) ||
                Close(loop.front(), e.pts.back(), gap))) {
        std::reverse(loop.begin(), loop.end());
        if (Close(loop.back(), e.pts.back(), gap)) std::reverse(e.pts.begin(), e.pts.end());
      }
      if (!Close(loop.back(), e.pts.front(), gap)) {
        fault = Fault::BadBoundary;
        return false;
      }
      loop.insert(loop.end(), e.pts.begin() + 1, e.pts.end());
      if (loop.size() > limits.maxVertices * 4) {
        fault = Fault::BadBoundary;
        return false;
      }
    }
    if (loop.size() < 2 || !Close(loop.back(), loop.front(), gap)) {
      fault = Fault::BadBoundary;
      return false;
    }
  }
  // The source objects of an associative hatch.
  if (c.At(97)) {
    const std::size_t refs = c.Count(97, 1);
    for (std::size_t k = 0; k < refs && c.At(330); ++k) c.Skip();
  }
  for (const P2& p : loop)
    if (!Finite2(p)) {
      fault = Fault::BadBoundary;
      return false;
    }
  return c.ok;
}

// Python's divmod for a positive divisor: the floor quotient and a
// remainder of the divisor's sign.
void Div_Mod(double a, double b, double& q, double& r) {
  r = std::fmod(a, b);
  double div = (a - r) / b;
  if (r != 0 && ((b < 0) != (r < 0))) {
    r += b;
    div -= 1.0;
  }
  if (div != 0) {
    q = std::floor(div);
    if (div - q > 0.5) q += 1.0;
  } else {
    q = std::copysign(0.0, a / b);
  }
  if (r == 0) r = std::copysign(0.0, b);
}

bool Same(const P2& a, const P2& b) {
  auto close = [](double x, double y) {
    return std::fabs(x - y) <= std::max(1e-9 * std::max(std::fabs(x), std::fabs(y)), 1e-12);
  };
  return close(a.x, b.x) && close(a.y, b.y);
}

// The dashes of one pattern line from start to end.
class Dasher {
 public:
  // work counts the repetitions walked, against workCap.
  Dasher(P2 origin, P2 dir, const std::vector<double>& pattern, std::size_t& work,
         std::size_t workCap)
      : o_(origin), d_(dir), pat_(pattern), work_(work), workCap_(workCap) {
    for (double e : pattern) {
      len_ += std::fabs(e);
      if (e >= 0) drawn_ = true;
    }
  }

  // False when the stroke bound was reached.
  bool Render(P2 s, P2 e, std::vector<Stroke>& out, std::size_t cap) {
    if (Same(s, e)) return true;
    if (len_ < 1e-9) return Emit(s, e, out, cap);
    // Gaps only: nothing to draw.
    if (!drawn_) return true;
    if (d_.x * (e.x - s.x) + d_.y * (e.y - s.y) < 0) std::swap(s, e);
    const double sd = d_.x * (s.x - o_.x) + d_.y * (s.y - o_.y);
    const double ed = d_.x * (e.x - o_.x) + d_.y * (e.y - o_.y);
    double si, so, ei, eo;
    Div_Mod(sd, len_, si, so);
    Div_Mod(ed, len_, ei, eo);
    // A line crossing more repetitions than strokes allowed is cut short.
    if (ei - si > static_cast<double>(cap)) ei = si + static_cast<double>(cap);
    if (si == ei) return Part(si, so, eo, out, cap);
    if (so > 0) {
      if (!Part(si, so, len_, out, cap)) return false;
      si += 1;
    }
    while (si < ei) {
      if (++work_ > workCap_ || !Full(si, out, cap)) return false;
      si += 1;
    }
    if (eo > 0) return Part(si, 0, eo, out, cap);
    return true;
  }

 private:
  P2 Along(P2 from, double t) const { return P2{from.x + d_.x * t, from.y + d_.y * t}; }
  P2 Origin(double index) const { return Along(o_, len_ * index); }

  static bool Emit(P2 a, P2 b, std::vector<Stroke>& out, std::size_t cap) {
    if (out.size() >= cap) return false;
    out.push_back(Stroke{a, b});
    return true;
  }
  bool Full(double index, std::vector<Stroke>& out, std::size_t cap) {
    P2 start = Origin(index);
    for (double dash : pat_) {
      if (dash == 0) {
        if (!Emit(start, start, out, cap)) return false;
      } else {
        const P2 end = Along(start, std::fabs(dash));
        if (dash > 0 && !Emit(start, end, out, cap)) return false;
        start = end;
      }
    }
    return true;
  }
  bool Part(double index, double so, double eo, std::vector<Stroke>& out, std::size_t cap) {
    const P2 origin = Origin(index);
    P2 start = Along(origin, so);
    double distance = 0;
    for (double dash : pat_) {
      distance += std::fabs(dash);
      if (distance < so) continue;
      if (dash == 0) {
        if (!Emit(start, start, out, cap)) return false;
      } else {
        const P2 end = Along(origin, std::min(distance, eo));
        if (dash > 0 && !Emit(start, end, out, cap)) return false;
        if (distance >= eo) return true;
        start = end;
      }
    }
    return true;
  }

  P2 o_, d_;
  const std::vector<double>& pat_;
  std::size_t& work_;
  std::size_t workCap_;
  double len_ = 0;
  bool drawn_ = false;
};

enum class Hit { Regular, Start, End };

struct Crossing {
  std::int64_t line;
  P2 p;
};

// An edge of the boundary, its ends' distances from the pattern's base
// line, and the numbers of the pattern lines it reaches: lo up to hi, hi
// left out.
struct SweptEdge {
  P2 a, b;
  double da, db;
  double lo, hi;
};

constexpr double kLinesAtOnce = 256;
constexpr double kMaxLineNumber = 4503599627370496.0;  // 2^52

int Side(double d) {
  if (std::fabs(d) < 1e-12) return 0;
  return d > 0 ? 1 : -1;
}

// Whether p lies inside the loop, by the even-odd rule.
bool Inside(const P2& p, const std::vector<P2>& loop) {
  bool in = false;
  for (std::size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
    const P2& a = loop[i];
    const P2& b = loop[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

struct Box {
  double x0, y0, x1, y1;
  bool Holds(const Box& o) const { return x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1; }
};

// The loops a hatch style fills by the even-odd rule: under style 1 those
// inside one other loop at most, under style 2 those inside none; every
// loop under any other style. A loop is inside another when the middle of
// its first side is. Points looked at are bounded: past the bound every
// loop counts.
const std::vector<std::vector<P2>>& Styled_Loops(const HatchData& h, std::size_t workCap,
                                                 std::vector<std::vector<P2>>& kept) {
  if (h.style != 1 && h.style != 2) return h.loops;
  const std::size_t most = h.style == 1 ? 1 : 0;
  const std::size_t n = h.loops.size();
  std::vector<Box> boxes(n);
  for (std::size_t k = 0; k < n; ++k) {
    Box b{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const P2& p : h.loops[k]) {
      b.x0 = std::min(b.x0, p.x);
      b.y0 = std::min(b.y0, p.y);
      b.x1 = std::max(b.x1, p.x);
      b.y1 = std::max(b.y1, p.y);
    }
    boxes[k] = b;
  }
  // The largest first: a loop's outer loops are found early.
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  auto area = [&](std::size_t k) {
    return (boxes[k].x1 - boxes[k].x0) * (boxes[k].y1 - boxes[k].y0);
  };
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return area(a) > area(b); });
  std::size_t work = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const std::vector<P2>& loop = h.loops[k];
    if (loop.size() < 2) continue;
    const P2 probe{(loop[0].x + loop[1].x) / 2, (loop[0].y + loop[1].y) / 2};
    std::size_t outer = 0;
    for (const std::size_t j : order) {
      if (j == k || outer > most || !boxes[j].Holds(boxes[k]) || h.loops[j].size() < 3) continue;
      work += h.loops[j].size();
      if (work > workCap) return h.loops;
      if (Inside(probe, h.loops[j])) ++outer;
    }
    if (outer <= most) kept.push_back(loop);
  }
  return kept;
}

}  // namespace

HatchData Read_Hatch(QByteArrayView entity, const Limits& limits, Fault& fault) {
  HatchData h;
  const Pairs pairs(entity);
  Cursor c(pairs);
  // The boundary starts after the solid-fill flag that follows the pattern
  // name.
  if (!c.Seek(2)) return h;
  c.Skip();
  if (c.At(70)) h.solid = c.Int(70) != 0;
  if (c.At(71)) c.Skip();
  if (!c.At(91)) {
    fault = Fault::BadBoundary;
    return h;
  }
  const std::size_t paths = c.Count(91, 2);
  for (std::size_t k = 0; k < paths && c.ok; ++k) {
    std::vector<P2> loop;
    if (!Read_Path(c, limits, loop, fault)) {
      if (fault == Fault::None) fault = Fault::BadBoundary;
      h.loops.clear();
      return h;
    }
    h.loops.push_back(std::move(loop));
  }
  if (!c.ok) {
    fault = Fault::BadBoundary;
    h.loops.clear();
    return h;
  }
  // The style after the paths; the pattern's definition lines, after the
  // count 78.
  const std::size_t afterPaths = c.Place();
  if (c.Seek(75)) h.style = c.Int(75);
  c.Go(afterPaths);
  if (!c.Seek(78)) return h;
  const std::size_t lines = c.Count(78, 5);
  for (std::size_t k = 0; k < lines && c.ok; ++k) {
    PatternLine l;
    l.angle = c.Num(53);
    l.base = c.Point(43, 44);
    l.offset = c.Point(45, 46);
    const std::size_t dashes = c.Count(79, 1);
    for (std::size_t j = 0; j < dashes && c.ok; ++j) l.dashes.push_back(c.Num(49));
    if (c.ok) h.pattern.push_back(std::move(l));
  }
  return h;
}

std::vector<Stroke> Hatch_Strokes(const HatchData& h, const Limits& limits, Fault& fault) {
  std::vector<Stroke> out;
  const std::size_t cap = limits.maxStrokes;
  // Crossings are bounded too: a dense pattern over a detailed boundary
  // makes many more of them than strokes.
  const std::size_t workCap = std::max<std::size_t>(cap, 1) * 64;
  std::size_t work = 0;
  std::vector<std::vector<P2>> styled;
  const std::vector<std::vector<P2>>& loops = Styled_Loops(h, workCap, styled);
  for (const PatternLine& pl : h.pattern) {
    const double rad = pl.angle * kPi / 180.0;
    P2 dir{std::cos(rad), std::sin(rad)};
    const double dl = std::hypot(dir.x, dir.y);
    dir = P2{dir.x / dl, dir.y / dl};
    const P2 o = pl.base;
    const P2 off = pl.offset;
    const double normal = (-off.x) * (dir.y - off.y) - (-off.y) * (dir.x - off.x);
    if (!(std::fabs(normal) >= kMinLineDistance) || !std::isfinite(normal)) continue;
    const P2 end{o.x + dir.x, o.y + dir.y};
    auto dist = [&](P2 p) { return (o.x - p.x) * (end.y - p.y) - (o.y - p.y) * (end.x - p.x); };
    // The boundary's edges with the range of pattern lines each crosses,
    // swept in order of those lines a few at a time, so that crossings are
    // only ever held for the lines at hand.
    std::vector<SweptEdge> edges;
    for (const std::vector<P2>& poly : loops) {
      std::size_t count = poly.size();
      if (count < 3) continue;
      if (Same(poly.front(), poly.back())) {
        --count;
        if (count < 3) continue;
      }
      P2 prev = poly[count - 1];
      double dprev = dist(prev);
      for (std::size_t i = 0; i < count; ++i) {
        const P2 pt = poly[i];
        const double dpt = dist(pt);
        const double f0 = dprev / normal, f1 = dpt / normal;
        edges.push_back(SweptEdge{prev, pt, dprev, dpt, std::ceil(std::min(f0, f1)),
                                  std::ceil(std::max(f0, f1))});
        prev = pt;
        dprev = dpt;
      }
    }
    std::sort(edges.begin(), edges.end(),
              [](const SweptEdge& a, const SweptEdge& b) { return a.lo < b.lo; });
    bool capped = false;
    std::vector<const SweptEdge*> active;
    std::vector<Crossing> hits;
    std::size_t next = 0;
    double k0 = edges.empty() ? 0 : edges.front().lo;
    // Pattern lines are counted in whole numbers: beyond 2^52 a step of one
    // is lost, and so many lines are past any bound anyway.
    for (const SweptEdge& e : edges)
      if (!(std::fabs(e.lo) < kMaxLineNumber && std::fabs(e.hi) < kMaxLineNumber)) capped = true;
    while (!capped && (next < edges.size() || !active.empty())) {
      if (active.empty() && next < edges.size()) k0 = std::max(k0, edges[next].lo);
      const double k1 = k0 + kLinesAtOnce;
      while (next < edges.size() && edges[next].lo < k1) active.push_back(&edges[next++]);
      active.erase(std::remove_if(active.begin(), active.end(),
                                  [&](const SweptEdge* e) { return e->hi <= k0; }),
                   active.end());
      hits.clear();
      for (const SweptEdge* e : active) {
        for (double num = std::max(e->lo, k0); num < std::min(e->hi, k1); num += 1) {
          if (++work > workCap) {
            capped = true;
            break;
          }
          const double ld = normal * num;
          const int sa = Side(e->da - ld), sb = Side(e->db - ld);
          P2 ip;
          if (sa == 0) {
            if (sb == 0) continue;  // along the line
            ip = e->a;
          } else if (sb == 0) {
            ip = e->b;
          } else if (sa != sb) {
            const double fac = std::fabs((e->da - ld) / (e->da - e->db));
            ip = P2{e->a.x + (e->b.x - e->a.x) * fac, e->a.y + (e->b.y - e->a.y) * fac};
          } else {
            continue;
          }
          hits.push_back(Crossing{static_cast<std::int64_t>(num), ip});
        }
        if (capped) break;
      }
      k0 = k1;
      if (capped) break;
      // Along each line, the crossings in order, inside between alternate
      // ones; touching pieces join.
      auto key = [](double v) { return std::round(v * 1e10) / 1e10; };
      std::sort(hits.begin(), hits.end(), [&](const Crossing& a, const Crossing& b) {
        if (a.line != b.line) return a.line < b.line;
        const double ax = key(a.p.x), bx = key(b.p.x);
        if (ax != bx) return ax < bx;
        return key(a.p.y) < key(b.p.y);
      });
      for (std::size_t i = 0; i < hits.size() && !capped;) {
        std::size_t j = i;
        while (j < hits.size() && hits[j].line == hits[i].line) ++j;
        const double ld = normal * static_cast<double>(hits[i].line);
        const double factor = ld / normal;
        Dasher dasher(P2{o.x + off.x * factor, o.y + off.y * factor}, dir, pl.dashes, work,
                      workCap);
        bool have = false;
        P2 s, e;
        for (std::size_t k = i; k + 1 < j; k += 2) {
          const P2 a = hits[k].p, b = hits[k + 1].p;
          if (!have) {
            s = a, e = b, have = true;
          } else if (Same(a, e)) {
            e = b;
          } else {
            if (!dasher.Render(s, e, out, cap)) capped = true;
            s = a, e = b;
          }
          if (capped) break;
        }
        if (have && !capped && !dasher.Render(s, e, out, cap)) capped = true;
        i = j;
      }
    }
    if (capped) {
      fault = Fault::StrokesCapped;
      return out;
    }
  }
  return out;
}

}  // namespace DXF_Release12
