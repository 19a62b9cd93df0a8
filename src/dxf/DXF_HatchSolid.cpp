// The boundary paths of a solid HATCH (arc edges and bulged sides
// flattened into chords), and the ENTITIES reader that makes each usable
// path a filled polygon of the drawing being imported (a path whose points
// all lie on one circle comes back a circle); and the joining of such a
// fill with the record after it that outlines the same boundary, the pair a
// filled shape is written as. The counts the file gives
// (paths, edges, vertices) only bound the loops: a code-0 pair or the end
// of the file ends every one of them.
#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "core/THachure.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "dxf/DXF_Hatch.h"
#include "dxf/DXF_Module.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Dessin.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_String.h"
#include "platform/WorkStop.h"

namespace DXF_Module {

namespace {

constexpr double kHatchTurn = 2 * M_PI;
// The solid hatches of a file may take a point of their outlines for each
// of these bytes the file spends on them, besides the import's allowance:
// what they hold and what a save writes of them stay a small multiple of
// what the file gave.
constexpr std::int64_t kHatchBytesPerPoint = 16;

// Reads the next pair; false when it is a code-0 pair (or the end), which
// ends the entity.
bool Next(PairReader& in) {
  in.Read();
  return in.LVariant1 != 0;
}

// Reads pairs up to the next one of code 93, which opens a path; false
// when the entity ends first.
bool To_Path(PairReader& in) {
  while (in.LVariant1 != 93)
    if (!Next(in)) return false;
  return true;
}

// Reads the values of the next count pairs, whatever their codes; false
// when the entity ends first.
bool Values(PairReader& in, double* values, int count) {
  for (int k = 0; k < count; ++k) {
    if (!Next(in)) return false;
    values[k] = in.Num();
  }
  return true;
}

// The angle between two points of an arc edge of that radius: chords
// about one drawing unit inside the circle at their middle, from 0.02 to
// 0.12 radians.
double Edge_Step(double radius, double scale) {
  const double c = 1 - 1 / (radius / scale);
  double h = c < -1 || c > 1 || !std::isfinite(c) ? 0.06 : std::acos(c);
  if (h > 0.06) h = 0.06;
  if (h < 0.01) h = 0.01;
  return 2 * h;
}

}  // namespace

void Flatten_Hatch_Arc(double cx, double cy, double radius, double a0Degrees, double a1Degrees,
                       bool ccw, double scale, HatchPath& points) {
  const HatchEdgeAngles e = Hatch_Edge_Angles(a0Degrees, a1Degrees);
  double a0 = e.a0, a1 = e.a1;
  double s = Edge_Step(radius, scale);
  const auto n = static_cast<long>(std::floor((a1 - a0) / s));
  if (!ccw) {
    s = -s;
    a0 = -a0;
    a1 = -a1;
  }
  auto at = [&](double a) {
    points.emplace_back(cx + radius * std::cos(a), cy + radius * std::sin(a));
  };
  at(a0);
  double a = a0;
  for (long k = 0; k < n; ++k) {
    a += s;
    at(a);
  }
  at(a1);
}

HatchEdgeAngles Hatch_Edge_Angles(double a0Degrees, double a1Degrees) {
  if (!std::isfinite(a0Degrees)) a0Degrees = 0;
  if (!std::isfinite(a1Degrees)) a1Degrees = a0Degrees;
  // Angles are angles: the edge runs from the start to the end the short
  // or long way as the turn between them says, never past a turn. The same
  // angle twice, or two a turn apart, is a whole turn, as other readers
  // draw such an edge: an edge that ends where it starts closes on itself.
  double sweep = std::fmod(a1Degrees - a0Degrees, 360.0);
  if (sweep < 0) sweep += 360;
  if (sweep == 0 || 360 - sweep <= 1e-9 * 360) sweep = 360;
  const double start = std::fmod(a0Degrees, 360.0);
  const double a0 = start / 180 * M_PI;
  return {a0, a0 + sweep / 180 * M_PI};
}

namespace {

// A boundary path as read, before it is flattened: its points in order, each
// with the bulge of the side that leaves it for the next point (0 for a
// straight side), and its arc edges, each with the number of points read
// before it, where its own points go.
struct PathPoint {
  double x, y, bulge;
};
struct PathArc {
  double cx, cy, radius, a0, a1;
  bool ccw;
  std::size_t at;
};
struct PathRead {
  std::vector<PathPoint> points;
  std::vector<PathArc> arcs;
};

// The circle a vertex's bulge bends the side from p to q into (the tangent
// of a quarter of its angle, counter-clockwise when above 0); none when the
// side has no length or the arc is no finite one: the side stays straight.
struct SideArc {
  double cx, cy, radius, from, angle;
};
std::optional<SideArc> Side_Arc(const PathPoint& p, const PathPoint& q) {
  const double bulge = p.bulge;
  const double dx = q.x - p.x, dy = q.y - p.y;
  const double length = std::hypot(dx, dy);
  if (!(length > 0) || !std::isfinite(length) || !std::isfinite(bulge) || bulge == 0)
    return std::nullopt;
  SideArc a;
  a.angle = 4 * std::atan(bulge);
  a.radius = length / (2 * std::abs(std::sin(a.angle / 2)));
  // The centre lies off the chord's middle along its left normal.
  const double off = (1 - bulge * bulge) / (4 * bulge);
  a.cx = (p.x + q.x) / 2 - dy * off;
  a.cy = (p.y + q.y) / 2 + dx * off;
  a.from = std::atan2(p.y - a.cy, p.x - a.cx);
  if (!std::isfinite(a.radius) || !std::isfinite(a.cx) || !std::isfinite(a.cy) ||
      !std::isfinite(a.from))
    return std::nullopt;
  return a;
}

// The chords a bulged side takes at equal angles: as few as keep every chord
// within the import's curve tolerance for the arc's radius, and no more than
// an arc edge of that radius takes, so that a small arc takes a few and a
// large one is as round as an edge.
long Side_Chords(const SideArc& a, double scale) {
  // A chord of angle 2 acos(1 - tol / r) strays tol from the arc at its
  // middle; within tol of a whole circle's width, one chord is the arc.
  const double tol = Curve_Tolerance(a.radius, scale);
  double step = std::abs(a.angle);
  if (tol < 2 * a.radius) step = std::min(step, 2 * std::acos(1 - tol / a.radius));
  step = std::max(step, Edge_Step(a.radius, scale));
  return std::max(1L, static_cast<long>(std::ceil(std::abs(a.angle) / step - 1e-9)));
}

// An arc edge's angles as the flattening takes them, in radians.
HatchEdgeAngles Edge_Angles(const PathArc& e) { return Hatch_Edge_Angles(e.a0, e.a1); }

// The points an arc edge's flattening gives it (Flatten_Hatch_Arc).
long Edge_Points(const PathArc& e, double scale) {
  const HatchEdgeAngles a = Edge_Angles(e);
  return static_cast<long>(std::floor(std::abs(a.a1 - a.a0) / Edge_Step(e.radius, scale))) + 2;
}

// The chords a curve of that radius (drawing units) and sweep takes when its
// chords may stray tol from it (drawing units), at least one.
long Chords_Within(double radius, double sweep, double tol) {
  if (!(radius > 0) || !std::isfinite(radius) || tol >= 2 * radius) return 1;
  const double step = 2 * std::acos(1 - tol / radius);
  if (!(step > 0)) return 1;
  const double n = std::ceil(std::abs(sweep) / step - 1e-9);
  return n >= 1 && n < 1e9 ? static_cast<long>(n) : 1;
}

// The fewest chords a curve of that sweep keeps, however far they may
// stray: one for each third of a turn, so that the fill keeps an inside
// wherever its curves bulge (a row of half circles on a line, a circle of
// one arc edge or of two bulged sides).
long Least_Chords(double sweep) {
  const double n = std::ceil(std::abs(sweep) / (kHatchTurn / 3) - 1e-9);
  return n >= 1 && n < 1e9 ? static_cast<long>(n) : 1;
}

// The least tolerance (0: the flattening's own) for which points(tol),
// which falls as the tolerance grows, is at most most, found to a few
// percent from a first guess the curves' spread gives; infinite when even
// the fewest chords take more.
template <class PointsAt>
double Least_Tolerance(const PointsAt& points, double spread, std::size_t most) {
  if (points(0) <= most) return 0;
  const double huge = std::numeric_limits<double>::infinity();
  if (points(huge) > most) return huge;
  // A first guess from the sagitta of short chords, then widened four
  // times a step until the curves keep within, and narrowed back by halves
  // of the span.
  const double room = static_cast<double>(std::max<std::size_t>(most, 1));
  double hi = spread > 0 && std::isfinite(spread) ? (spread / room) * (spread / room) : 1;
  if (!(hi > 0) || !std::isfinite(hi)) hi = 1;
  for (int k = 0; points(hi) > most; ++k) {
    if (k == 600) return huge;
    hi *= 4;
  }
  double lo = hi / 4;
  for (int k = 0; points(lo) <= most; ++k) {
    if (k == 600) return lo;
    hi = lo;
    lo /= 4;
  }
  for (int k = 0; k < 8; ++k) {
    const double mid = std::sqrt(lo * hi);
    (points(mid) <= most ? hi : lo) = mid;
  }
  return hi;
}

// A curve of the hatches' outlines: its radius (drawing units) and sweep,
// the chords the flattening gives it and the fewest it keeps, and how many
// such curves there are.
struct Curve {
  double radius, sweep;
  long fine, least;
  std::size_t count;
};

// The chords a curve takes: as the flattening gives them (tol 0), or as
// many as keep it within tol (drawing units), never more than the
// flattening gives nor fewer than Least_Chords.
long Curve_Chords(const Curve& c, double tol) {
  if (!(tol > 0)) return c.fine;
  return std::clamp(Chords_Within(c.radius, c.sweep, tol), c.least, c.fine);
}

// Curves and the points their outlines hold besides the curves' inner
// ones: how many points they take within a tolerance, how far they then
// stray, and the least tolerance that keeps them within a number of points.
class CurveSet {
 public:
  // The points when the curves stray tol at most.
  std::size_t Points(double tol) const {
    std::size_t n = points_;
    for (const Curve& c : curves_)
      n += c.count * static_cast<std::size_t>(Curve_Chords(c, tol) - 1);
    return n;
  }
  // How far the curves stray from their chords at most, when they may
  // stray tol (drawing units).
  double Stray(double tol) const {
    double most = 0;
    for (const Curve& c : curves_) {
      if (!(c.radius > 0) || !std::isfinite(c.radius) || c.count == 0) continue;
      const double half =
          std::min(c.sweep / static_cast<double>(Curve_Chords(c, tol)) / 2, M_PI / 2);
      most = std::max(most, c.radius * (1 - std::cos(half)));
    }
    return most;
  }
  // The least tolerance (0: the flattening's own) that keeps the curves
  // within most points, found to a few percent; infinite when even the
  // fewest chords take more.
  double Tolerance(std::size_t most) const {
    return Least_Tolerance([this](double tol) { return Points(tol); }, Spread(), most);
  }
  // The sum over the curves of sweep times the root of an eighth of the
  // radius, from which the sagitta of short chords (r θ² / 8) guesses the
  // tolerance that keeps them within a number of points.
  double Spread() const {
    double sum = 0;
    for (const Curve& c : curves_)
      if (c.radius > 0 && std::isfinite(c.radius))
        sum += static_cast<double>(c.count) * c.sweep * std::sqrt(c.radius / 8);
    return sum;
  }
  // The curves of another set, and its points, taken in; straight sides
  // add nothing but their points.
  void Take(const CurveSet& other) {
    points_ += other.points_;
    for (const Curve& c : other.curves_)
      if (c.fine > 1) curves_.push_back(c);
    if (curves_.size() >= 2 * merged_ + 65536) Merge();
  }
  // Equal curves counted once each, as many times as they come: a tiled
  // floor's tiles are one curve.
  void Merge() {
    std::sort(curves_.begin(), curves_.end(), [](const Curve& a, const Curve& b) {
      return std::tie(a.radius, a.sweep, a.fine) < std::tie(b.radius, b.sweep, b.fine);
    });
    std::size_t out = 0;
    for (std::size_t k = 0; k < curves_.size(); ++k) {
      if (out > 0 && curves_[out - 1].radius == curves_[k].radius &&
          curves_[out - 1].sweep == curves_[k].sweep && curves_[out - 1].fine == curves_[k].fine)
        curves_[out - 1].count += curves_[k].count;
      else
        curves_[out++] = curves_[k];
    }
    curves_.resize(out);
    merged_ = out;
  }

 protected:
  void Add(double radius, double sweep, long fine) {
    curves_.push_back({radius, sweep, fine, std::min(fine, Least_Chords(sweep)), 1});
  }
  std::vector<Curve> curves_;
  std::size_t points_ = 0;
  std::size_t merged_ = 0;
};

// The curves of a hatch's paths, per path its sides first (a straight one
// a curve of one chord), then its arc edges.
class HatchChords : public CurveSet {
 public:
  HatchChords(const std::vector<PathRead>& paths, double scale) {
    for (const PathRead& path : paths) {
      first_.push_back(curves_.size());
      for (std::size_t k = 0; k + 1 < path.points.size(); ++k)
        if (const auto a = Side_Arc(path.points[k], path.points[k + 1]))
          Add(a->radius / scale, std::abs(a->angle), Side_Chords(*a, scale));
        else
          curves_.push_back({0, 0, 1, 1, 1});
      for (const PathArc& e : path.arcs) {
        const HatchEdgeAngles a = Edge_Angles(e);
        Add(e.radius / scale, std::abs(a.a1 - a.a0), Edge_Points(e, scale) - 1);
      }
      // The points of the path besides its curves' inner ones: its
      // vertices, and two an arc edge.
      points_ += path.points.size() + 2 * path.arcs.size();
    }
    first_.push_back(curves_.size());
  }
  // The chords of curve k of path p.
  long Chords(std::size_t p, std::size_t k, double tol) const {
    return Curve_Chords(curves_[first_[p] + k], tol);
  }
  // Whether the paths hold more than one curve.
  bool Several_Curves() const {
    return std::count_if(curves_.begin(), curves_.end(),
                         [](const Curve& c) { return c.radius > 0; }) > 1;
  }

 private:
  std::vector<std::size_t> first_;
};

// The path's points, its curves flattened as chords gives them (path p of
// the hatch).
HatchPath Flatten_Path(const PathRead& path, const HatchChords& chords, std::size_t p, double tol,
                       double scale) {
  HatchPath points;
  const std::size_t sides = path.points.size() > 0 ? path.points.size() - 1 : 0;
  std::size_t arc = 0;
  auto arcsBefore = [&](std::size_t at) {
    for (; arc < path.arcs.size() && path.arcs[arc].at <= at; ++arc) {
      const PathArc& e = path.arcs[arc];
      const long n = chords.Chords(p, sides + arc, tol);
      if (n + 1 >= Edge_Points(e, scale)) {
        Flatten_Hatch_Arc(e.cx, e.cy, e.radius, e.a0, e.a1, e.ccw, scale, points);
        continue;
      }
      // Fewer chords than the flattening's, at equal angles.
      HatchEdgeAngles a = Edge_Angles(e);
      if (!e.ccw) a = {-a.a0, -a.a1};
      for (long k = 0; k <= n; ++k) {
        const double t =
            k == n ? a.a1 : a.a0 + (a.a1 - a.a0) * static_cast<double>(k) / static_cast<double>(n);
        points.emplace_back(e.cx + e.radius * std::cos(t), e.cy + e.radius * std::sin(t));
      }
    }
  };
  for (std::size_t k = 0; k < path.points.size(); ++k) {
    arcsBefore(k);
    const PathPoint& pt = path.points[k];
    points.emplace_back(pt.x, pt.y);
    if (k + 1 >= path.points.size()) continue;
    const auto a = Side_Arc(pt, path.points[k + 1]);
    if (!a) continue;
    // The points inside the side, at equal angles; its ends are the points
    // themselves.
    const long n = chords.Chords(p, k, tol);
    for (long j = 1; j < n; ++j) {
      const double t = a->from + a->angle * static_cast<double>(j) / static_cast<double>(n);
      points.emplace_back(a->cx + a->radius * std::cos(t), a->cy + a->radius * std::sin(t));
    }
  }
  arcsBefore(path.points.size());
  return points;
}

// Reads the boundary paths into paths, the usable ones, counting those an
// elliptic-arc or spline edge spoils.
void Read_Paths(PairReader& in, std::int64_t& passedOver, std::vector<PathRead>& paths) {
  // Up to the first path, with the number of paths.
  std::int64_t count = 0;
  for (;;) {
    if (!Next(in)) return;
    if (in.LVariant1 == 91) count = in.Int();
    if (in.LVariant1 == 93) break;
    if (in.AtEnd()) return;
  }
  do {
    // One path: its items, edges or vertices. A count of none or below
    // (writers give 0 or -1) counts nothing: the items are those that
    // follow, as long as edges (72) or vertices (10) come.
    const std::int64_t items = in.Int();
    const bool counted = items > 0;
    // The pair after the items is current already.
    bool after = false;
    PathRead path;
    bool usable = true;
    bool ended = false;
    // A polyline path's first vertex, whether the last item was a vertex,
    // and the bulge of the side that leaves it.
    std::size_t first = 0;
    bool vertices = false;
    bool afterVertex = false;
    double bulge = 0;
    for (std::int64_t item = 0; !counted || item < items; ++item) {
      if (!Next(in)) {
        ended = true;
        break;
      }
      // A vertex's bulge is no item of its own.
      while (in.LVariant1 == 42) {
        if (afterVertex) bulge = in.Num();
        if (!Next(in)) {
          ended = true;
          break;
        }
      }
      if (ended) break;
      if (!counted && in.LVariant1 != 72 && in.LVariant1 != 10) {
        after = true;
        break;
      }
      if (in.LVariant1 == 72) {
        double v[6];
        const std::int64_t kind = in.Int();
        afterVertex = false;
        if (kind == 1) {
          if (!Values(in, v, 4)) {
            ended = true;
            break;
          }
          path.points.push_back({v[0], v[1], 0});
          path.points.push_back({v[2], v[3], 0});
        } else if (kind == 2) {
          if (!Values(in, v, 6)) {
            ended = true;
            break;
          }
          path.arcs.push_back({v[0], v[1], v[2], v[3], v[4], v[5] > 0, path.points.size()});
        } else if (kind == 3 || kind == 4) {
          usable = false;
        }
      } else if (in.LVariant1 == 10) {
        const double x = in.Num();
        double y = 0;
        if (!Values(in, &y, 1)) {
          ended = true;
          break;
        }
        // The bulge bends the side from the vertex before to this one.
        if (afterVertex) path.points.back().bulge = bulge;
        if (!vertices) first = path.points.size();
        vertices = true;
        afterVertex = true;
        bulge = 0;
        path.points.push_back({x, y, 0});
      }
      if (in.AtEnd()) {
        ended = true;
        break;
      }
    }
    // The pair after the path's items, past the last vertex's bulge, which
    // bends the side back to the first vertex.
    bool more = false;
    if (!ended) {
      more = after || Next(in);
      if (more && in.LVariant1 == 42 && afterVertex) {
        bulge = in.Num();
        more = Next(in);
      }
      if (afterVertex && bulge != 0 && path.points.size() - first >= 2 &&
          (path.points.back().x != path.points[first].x ||
           path.points.back().y != path.points[first].y)) {
        path.points.back().bulge = bulge;
        path.points.push_back({path.points[first].x, path.points[first].y, 0});
      }
    }
    if (usable)
      paths.push_back(std::move(path));
    else
      ++passedOver;
    if (!more) return;
    // Then the next path, when one is left to find.
    --count;
    if (count <= 0) return;
    if (!To_Path(in)) return;
  } while (!in.AtEnd());
}

}  // namespace

namespace {

// The points one hatch may take whatever the others do: one for each few
// bytes its paths spend, or the import's allowance for one hatch when that
// is more.
std::size_t Hatch_Share(std::int64_t spent) {
  return std::max(static_cast<std::size_t>(std::max<std::int64_t>(0, spent) / kHatchBytesPerPoint),
                  g_state.Hatch_Points_Besides);
}

bool Solid_Pattern(QByteArrayView pattern) {
  const QByteArrayView name = pattern.trimmed();
  return name.size() == 5 && qstrnicmp(name.data(), 5, "SOLID", 5) == 0;
}

// The flattening of the file being read chosen, when it was not for that
// file and scale: from its own solid hatches, or, should the file not open
// again, from none.
void Choose_For_File(double scale) {
  const State::Hatch_Flattening& f = g_state.Hatch_Flat;
  if (f.chosen && f.file == LFiledxf && f.scale == scale) return;
  QFile file(LFiledxf);
  if (file.open(QIODevice::ReadOnly)) {
    Choose_Hatch_Flattening(file, scale);
  } else {
    QByteArray none;
    QBuffer empty(&none);
    empty.open(QIODevice::ReadOnly);
    Choose_Hatch_Flattening(empty, scale);
  }
}

}  // namespace

void Choose_Hatch_Flattening(QIODevice& device, double scale) {
  State& st = g_state;
  // The curves of the hatches within their own shares, all together, and
  // those of each hatch past its share, with the tolerance that keeps it
  // within: only that hatch is drawn coarser for its size.
  CurveSet within;
  struct PastShare {
    CurveSet curves;
    double own;
  };
  std::vector<PastShare> past;
  std::int64_t bytes = 0;
  {
    PairReader in(device, st.Max_Line_Bytes);
    // The reading's stop serves this pass too: stopped, the reading ends
    // at its next look.
    in.SetWatcher(
        [&](double) {
          if (WorkStop* work = WorkStop::Current(); work && work->Step()) in.RequestStop();
        },
        st.Watch_Interval_Ms);
    std::vector<PathRead> paths;
    std::int64_t passedOver = 0;
    in.Read();
    while (!in.Finished()) {
      if (in.LVariant1 != 0 || !in.Is("HATCH")) {
        in.Read();
        continue;
      }
      // Its leading pairs, up to its pattern name or the next entity.
      do in.Read();
      while (in.LVariant1 != 0 && in.LVariant1 != 2 && !in.AtEnd());
      if (in.LVariant1 != 2 || !Solid_Pattern(in.LVariant2)) continue;
      const std::int64_t from = in.Bytes_Read();
      Read_Paths(in, passedOver, paths);
      const std::int64_t spent = in.Bytes_Read() - from;
      bytes += spent;
      if (!paths.empty()) {
        const HatchChords chords(paths, scale);
        const std::size_t own = Hatch_Share(spent);
        if (chords.Points(0) <= own) {
          within.Take(chords);
        } else {
          past.push_back({CurveSet(), chords.Tolerance(own)});
          past.back().curves.Take(chords);
          past.back().curves.Merge();
        }
      }
      paths.clear();
    }
  }
  within.Merge();
  // What the files read before in this import took beyond their bytes'
  // share is no longer to give.
  const std::size_t earlier = static_cast<std::size_t>(
      std::max<std::int64_t>(0, st.Hatch_Bytes_Taken) / kHatchBytesPerPoint);
  const std::size_t spentBeyond =
      st.Hatch_Points_Taken > earlier ? st.Hatch_Points_Taken - earlier : 0;
  const std::size_t most =
      (st.Max_Hatch_Points > spentBeyond ? st.Max_Hatch_Points - spentBeyond : 0) +
      static_cast<std::size_t>(std::max<std::int64_t>(0, bytes) / kHatchBytesPerPoint);
  // Where all of them, each at its own tolerance, still take more than
  // that, the least tolerance for every hatch that keeps them within.
  double spread = within.Spread();
  for (const PastShare& h : past) spread += h.curves.Spread();
  const auto points = [&](double tol) {
    std::size_t n = within.Points(tol);
    for (const PastShare& h : past) n += h.curves.Points(std::max(h.own, tol));
    return n;
  };
  st.Hatch_Flat = {.chosen = true,
                   .file = LFiledxf,
                   .scale = scale,
                   .tolerance = Least_Tolerance(points, spread, most),
                   .left = most};
}

void Read_Hatch_Paths(PairReader& in, double scale, std::int64_t& passedOver,
                      std::vector<Point3D>* sides, const std::function<void(HatchPath&&)>& take) {
  const std::int64_t from = in.Bytes_Read();
  std::vector<PathRead> paths;
  Read_Paths(in, passedOver, paths);
  if (sides) {
    sides->clear();
    if (paths.size() == 1 && paths[0].arcs.empty() &&
        std::any_of(paths[0].points.begin(), paths[0].points.end(),
                    [](const PathPoint& p) { return p.bulge != 0; }))
      for (const PathPoint& p : paths[0].points) sides->push_back({p.x, p.y, p.bulge});
  }
  if (paths.empty()) return;
  Choose_For_File(scale);
  State& st = g_state;
  const HatchChords chords(paths, scale);
  double tol = st.Hatch_Flat.tolerance;
  std::size_t points = chords.Points(tol);
  // More than the file was found to need (it changed since): this hatch
  // keeps to its share and to what is left.
  const std::int64_t spent = in.Bytes_Read() - from;
  const std::size_t most = std::min(Hatch_Share(spent), st.Hatch_Flat.left);
  if (points > most) {
    tol = std::max(tol, chords.Tolerance(most));
    points = chords.Points(tol);
  }
  st.Hatch_Flat.left -= std::min(st.Hatch_Flat.left, points);
  st.Hatch_Points_Taken += points;
  st.Hatch_Bytes_Taken += std::max<std::int64_t>(0, spent);
  if (tol > 0 && points < chords.Points(0)) {
    st.Hatches_Coarse += 1;
    st.Hatch_Coarse_Away = std::max(st.Hatch_Coarse_Away, chords.Stray(tol));
    if (chords.Several_Curves()) st.Hatch_Coarse_Curves = true;
  }
  for (std::size_t p = 0; p < paths.size(); ++p) {
    HatchPath flat = Flatten_Path(paths[p], chords, p, tol, scale);
    PathRead().points.swap(paths[p].points);
    if (flat.size() >= 3) take(std::move(flat));
  }
}

namespace {

// How far a point of a boundary read from a file may lie from the circle
// it is taken for, as a share of the radius: a 200th. A circle's points,
// flattened here or written by another program, lie on it to the file's
// precision (six significant digits keep a circle whose radius is a
// thousandth of its distance from the origin); a sector's centre or a
// wedge's far end lies a large share of the radius inside, and an oval
// whose axes differ by a hundredth or more has points farther off.
constexpr double kCircleTolerance = 0.005;

// The circle a closed outline of 17 points or more follows to the last
// digits, all round: the recognition takes it for none, finding no point
// inside the mean radius of its points. Null when it follows none.
Ref<Objet_Dessin> Exact_Circle(const Ref<Objet_Dessin>& polygon) {
  const long n = std::min(polygon->LPointsX.LastIndex(), polygon->LPointsY.LastIndex()) + 1;
  if (n < 17) return Ref<Objet_Dessin>();
  const auto x = [&](long k) { return polygon->LPointsX[k]; };
  const auto y = [&](long k) { return polygon->LPointsY[k]; };
  // The centre of the circle through three points a third apart.
  const long b = n / 3, c = 2 * n / 3;
  const double bx = x(b) - x(0), by = y(b) - y(0), cx = x(c) - x(0), cy = y(c) - y(0);
  const double d = 2 * (bx * cy - by * cx);
  if (!(std::abs(d) > 0)) return Ref<Objet_Dessin>();
  const double ux = x(0) + (cy * (bx * bx + by * by) - by * (cx * cx + cy * cy)) / d;
  const double uy = y(0) + (bx * (cx * cx + cy * cy) - cx * (bx * bx + by * by)) / d;
  const double r = std::hypot(x(0) - ux, y(0) - uy);
  if (!(r > 0) || !std::isfinite(r)) return Ref<Objet_Dessin>();
  std::vector<double> angles;
  angles.reserve(static_cast<std::size_t>(n));
  for (long k = 0; k < n; ++k) {
    if (!(std::abs(std::hypot(x(k) - ux, y(k) - uy) - r) <= 1e-9 * r)) return Ref<Objet_Dessin>();
    angles.push_back(std::atan2(y(k) - uy, x(k) - ux));
  }
  // All round, as the recognition asks: no gap wider than a 30th of a turn.
  std::sort(angles.begin(), angles.end());
  double gap = angles.front() + 2 * M_PI - angles.back();
  for (std::size_t k = 1; k < angles.size(); ++k) gap = std::max(gap, angles[k] - angles[k - 1]);
  if (!(gap <= 2 * M_PI - 6.0831853071796)) return Ref<Objet_Dessin>();
  Ref<Objet_Oval> oval = Objet_Dessin::Make<Objet_Oval>(polygon);
  oval->LPointsX[0] = ux - r;
  oval->LPointsY[0] = uy - r;
  oval->LPointsX[1] = ux + r;
  oval->LPointsY[1] = uy + r;
  oval->isSelected = polygon->isSelected;
  oval->Min_Max();
  return oval;
}

}  // namespace

Ref<Objet_Dessin> Boundary_Circle(const Ref<Objet_Dessin>& polygon) {
  Ref<Objet_Dessin> shape = Geometrie::Reco_Forme(polygon, true);
  if (!shape || shape.get() == polygon.get() || !shape.as<Objet_Oval>())
    shape = Exact_Circle(polygon);
  if (!shape) return polygon;
  const double cx = (shape->LPointsX[0] + shape->LPointsX[1]) / 2;
  const double cy = (shape->LPointsY[0] + shape->LPointsY[1]) / 2;
  const double r = std::abs(shape->LPointsX[1] - shape->LPointsX[0]) / 2;
  const double tol = kCircleTolerance * r;
  if (!(r > 0) || !std::isfinite(tol)) return polygon;
  const long n = std::min(polygon->LPointsX.LastIndex(), polygon->LPointsY.LastIndex());
  for (long i = 0; i <= n; ++i)
    if (!(std::abs(std::hypot(polygon->LPointsX[i] - cx, polygon->LPointsY[i] - cy) - r) <= tol))
      return polygon;
  return shape;
}

void Read_DXF_HatchSolid(PairReader& in, const HatchHeader& h) {
  Guarded("DXF_Module:Read_DXF_HatchSolid", [&] {
    WDessin& d = Drawing();
    // What an ellipse read before this hatch left is no outline of it.
    g_state.Sampled_Ellipse.set = false;
    g_state.Solid_Hatch_Path = Ref<Objet_Dessin>();
    g_state.Solid_Hatch_Box = Ref<Objet_Dessin>();
    // The white the export gives a fill, so that other programs print it
    // white, is this program's white.
    const bool white = h.common.True_Colour() == Paper_White;
    const std::int64_t colour = white ? 0 : h.common.Colour(&d);
    const QString hex = white ? QString() : h.common.Hex(&d);
    const double xSign = h.mirrored ? -1 : 1;
    const std::int64_t before = d.Dim_Liste;
    std::int64_t passedOver = 0;
    std::vector<Point3D> sides;
    Read_Hatch_Paths(in, Coef_Ech, passedOver, &sides, [&](HatchPath&& path) {
      // The points in drawing units, in place.
      for (auto& [x, y] : path) {
        x = xSign * x / Coef_Ech;
        y = -y / Coef_Ech;
        if (!Coordinate_Kept(x) || !Coordinate_Kept(y)) {
          Count_Out_Of_Range("HATCH");
          return;
        }
      }
      if (!Room_For_Object()) return;
      const std::int64_t at = d.Dim_Liste;
      d.Add_Polygon(path[0].first, path[0].second,
                    ObjectStyle{.width = h.common.Width(),
                                .lineColour = colour,
                                .lineHex = hex,
                                .fillColour = colour,
                                .fillHex = hex,
                                .filled = true});
      if (d.Dim_Liste != at + 1) return;
      const Ref<Objet_Dessin> polygon = d.Liste_Objet[d.Dim_Liste];
      const long last = static_cast<long>(path.size()) - 1;
      polygon->LPointsX.Redim(last);
      polygon->LPointsY.Redim(last);
      for (long k = 0; k <= last; ++k) {
        polygon->LPointsX[k] = path[static_cast<std::size_t>(k)].first;
        polygon->LPointsY[k] = path[static_cast<std::size_t>(k)].second;
      }
      HatchPath().swap(path);
      polygon->Min_Max();
      polygon->Num_Layer = h.common.Layer();
      const Ref<Objet_Dessin> shape = Boundary_Circle(polygon);
      if (shape && shape.get() != polygon.get()) {
        shape->Num_Layer = polygon->Num_Layer;
        DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
        edit.Replace(d.Dim_Liste, shape);
        g_state.Solid_Hatch_Path = polygon;
      }
    });
    g_state.Solid_Paths_Passed_Over += passedOver;
    Count_Read("HATCH", d.Dim_Liste - before);
    if (d.Dim_Liste != before + 1) return;
    g_state.Solid_Hatch_Object = d.Dim_Liste;
    // A path that is a rounded box's outline: the box, for the outline
    // written after it.
    if (!sides.empty()) {
      Place_Vertices(sides, h.mirrored, Coef_Ech, -1);
      if (const Ref<Objet_RRect> box = Rounded_Box_Of(sides)) g_state.Solid_Hatch_Box = box;
    }
  });
}

namespace {

// A closed outline's corners, each once: repeats in a row and the point
// that closes it dropped.
std::vector<QPointF> Corners(const Objet_Dessin& o, double eps) {
  std::vector<QPointF> c;
  const long n = std::min(o.LPointsX.LastIndex(), o.LPointsY.LastIndex());
  c.reserve(static_cast<std::size_t>(std::max(0L, n + 1)));
  auto same = [eps](const QPointF& a, const QPointF& b) {
    return std::abs(a.x() - b.x()) <= eps && std::abs(a.y() - b.y()) <= eps;
  };
  for (long i = 0; i <= n; ++i) {
    const QPointF p(o.LPointsX[i], o.LPointsY[i]);
    if (c.empty() || !same(c.back(), p)) c.push_back(p);
  }
  while (c.size() > 1 && same(c.front(), c.back())) c.pop_back();
  return c;
}

// The same corners in the same turn, from any of them, either way round.
// A fill whose corners have merged into two, or one, is the same as an
// outline of those: the export writes such a fill as a hatch there and
// back and its outline after it.
bool Same_Corners(const std::vector<QPointF>& a, const std::vector<QPointF>& b, double eps) {
  const std::size_t n = a.size();
  if (n < 1 || b.size() != n) return false;
  auto same = [eps](const QPointF& p, const QPointF& q) {
    return std::abs(p.x() - q.x()) <= eps && std::abs(p.y() - q.y()) <= eps;
  };
  for (std::size_t k = 0; k < n; ++k) {
    if (!same(a[0], b[k])) continue;
    bool forward = true, backward = true;
    for (std::size_t i = 1; i < n && (forward || backward); ++i) {
      forward = forward && same(a[i], b[(k + i) % n]);
      backward = backward && same(a[i], b[(k + n - i) % n]);
    }
    if (forward || backward) return true;
  }
  return false;
}

// Whether the corners lie on the ellipse's curve (semi-axes rx, ry along x
// and y once turned by turn about its centre) and go all round it.
bool Around_Ellipse(const std::vector<QPointF>& c, double cx, double cy, double rx, double ry,
                    double turn) {
  if (c.size() < 8 || !(rx > 0) || !(ry > 0)) return false;
  const double cs = std::cos(turn), sn = std::sin(turn);
  std::vector<double> angles;
  angles.reserve(c.size());
  for (const QPointF& p : c) {
    const double dx = p.x() - cx, dy = p.y() - cy;
    const double u = (dx * cs - dy * sn) / rx, v = (dx * sn + dy * cs) / ry;
    if (!(std::abs(std::hypot(u, v) - 1) <= 1e-5)) return false;
    angles.push_back(std::atan2(v, u));
  }
  std::sort(angles.begin(), angles.end());
  // Chords of a tenth of a turn at most: the curve, not a piece of it.
  double gap = angles.front() + 2 * M_PI - angles.back();
  for (std::size_t k = 1; k < angles.size(); ++k) gap = std::max(gap, angles[k] - angles[k - 1]);
  return gap <= 0.2 * M_PI;
}

// Whether the corners lie on the arc's curve (circular or elliptic) or at
// its centre, take in the arc's two ends, and reach as far as the arc and
// its centre do: the fill of that arc's sector. A sliver's three corners
// (its ends and the centre) are one too.
bool Sector_Of(const std::vector<QPointF>& c, const Objet_Arc& arc, double size) {
  const double cx = arc.LPointsX[0], cy = arc.LPointsY[0];
  const double rx = arc.LPointsX[1], ry = arc.LPointsY[2];
  if (c.size() < 3 || !(rx > 0) || !(ry > 0)) return false;
  double x0 = cx, y0 = cy, x1 = cx, y1 = cy;
  // The angles of the corners on the curve, as the curve's parameter.
  std::vector<double> angles;
  angles.reserve(c.size());
  for (const QPointF& p : c) {
    const double u = (p.x() - cx) / rx, v = (p.y() - cy) / ry;
    const double d = std::hypot(u, v);
    if (!(std::abs(d - 1) <= 1e-6 || d <= 1e-9)) return false;
    if (d > 1e-9) angles.push_back(std::atan2(v, u));
    x0 = std::min(x0, p.x());
    y0 = std::min(y0, p.y());
    x1 = std::max(x1, p.x());
    y1 = std::max(y1, p.y());
  }
  // Both outlines are sampled: their reach differs by the sampling, at
  // most by how far the curve strays from the widest chord between two
  // corners (the widest gap round the circle being the part the sector
  // leaves out), which a short arc's one chord makes the whole of it.
  std::sort(angles.begin(), angles.end());
  double widest = 0, chord = 0;
  for (std::size_t k = 0; k < angles.size(); ++k) {
    const double gap =
        k + 1 < angles.size() ? angles[k + 1] - angles[k] : angles.front() + 2 * M_PI - angles[k];
    chord = std::max(chord, std::min(widest, gap));
    widest = std::max(widest, gap);
  }
  const double tol = size * 1e-3 + std::max(rx, ry) * (1 - std::cos(chord / 2));
  const Ref<TLine> ends = arc.Extremite_Arc(0, 0, 1);
  auto corner = [&](double x, double y) {
    return std::any_of(c.begin(), c.end(), [&](const QPointF& p) {
      return std::hypot(p.x() - x, p.y() - y) <= size * 1e-3;
    });
  };
  if (!ends || !corner(ends->Pt1X, ends->Pt1Y) || !corner(ends->Pt2X, ends->Pt2Y)) return false;
  return std::abs(x0 - std::min(cx, arc.Min_x)) <= tol &&
         std::abs(y0 - std::min(cy, arc.Min_y)) <= tol &&
         std::abs(x1 - std::max(cx, arc.Max_x)) <= tol &&
         std::abs(y1 - std::max(cy, arc.Max_y)) <= tol;
}

// The sides of an unturned text's box its background gives, when the
// hatch is that box: a box as wide as the text or wider (a text made
// shorter keeps its box), whose top and bottom are the text's and whose
// side or middle the text is placed by is the text's. Nothing otherwise.
std::optional<std::pair<double, double>> Background_Sides(const Objet_Dessin& fill,
                                                          const Objet_String& text, double eps) {
  if (text.angle != 0 || text.LPointsX.Count() < 2 || text.LPointsY.Count() < 2)
    return std::nullopt;
  const std::vector<QPointF> c = Corners(fill, eps);
  if (c.size() != 4) return std::nullopt;
  double left = c[0].x(), right = left, top = c[0].y(), bottom = top;
  for (const QPointF& p : c) {
    left = std::min(left, p.x());
    right = std::max(right, p.x());
    top = std::min(top, p.y());
    bottom = std::max(bottom, p.y());
  }
  const std::vector<QPointF> box = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  if (!Same_Corners(c, box, eps)) return std::nullopt;
  const double x0 = text.LPointsX[0], x1 = text.LPointsX[1];
  const auto near = [eps](double a, double b) { return std::abs(a - b) <= eps; };
  if (!near(top, text.LPointsY[0]) || !near(bottom, text.LPointsY[1])) return std::nullopt;
  if (left > x0 + eps || right < x1 - eps) return std::nullopt;
  const bool placed = text.Option2 == 1   ? near(left + right, x0 + x1)
                      : text.Option2 == 2 ? near(right, x1)
                                          : near(left, x0);
  if (!placed) return std::nullopt;
  return std::make_pair(left, right);
}

}  // namespace

bool Same_Boundary(const Objet_Dessin& fill, const Objet_Dessin& outline,
                   const Objet_Dessin* path) {
  const double size = std::max({1.0, outline.Max_x - outline.Min_x, outline.Max_y - outline.Min_y});
  const double eps = size * 1e-9;
  const auto* fillOval = dynamic_cast<const Objet_Oval*>(&fill);
  // The points the hatch's path gave: the fill's own, or those of the path
  // of the circle taken for it, which an outline that is no circle may
  // follow.
  const Objet_Dessin* points = dynamic_cast<const Objet_Polygon*>(&fill) ? &fill : nullptr;
  if (fillOval && path && dynamic_cast<const Objet_Polygon*>(path)) points = path;
  if (const auto* arc = dynamic_cast<const Objet_Arc*>(&outline))
    return points && Sector_Of(Corners(*points, eps), *arc, size);
  if (const auto* oval = dynamic_cast<const Objet_Oval*>(&outline)) {
    if (oval->angle != 0) return false;
    if (fillOval) {
      if (fillOval->angle != 0) return false;
      return std::abs(fill.Min_x - outline.Min_x) <= size * 1e-6 &&
             std::abs(fill.Max_x - outline.Max_x) <= size * 1e-6 &&
             std::abs(fill.Min_y - outline.Min_y) <= size * 1e-6 &&
             std::abs(fill.Max_y - outline.Max_y) <= size * 1e-6;
    }
    return points &&
           Around_Ellipse(Corners(*points, eps), (oval->LPointsX[0] + oval->LPointsX[1]) / 2,
                          (oval->LPointsY[0] + oval->LPointsY[1]) / 2,
                          std::abs(oval->LPointsX[1] - oval->LPointsX[0]) / 2,
                          std::abs(oval->LPointsY[1] - oval->LPointsY[0]) / 2, 0);
  }
  // A text's background: the hatch is its box, turned as the text is.
  if (const auto* text = dynamic_cast<const Objet_String*>(&outline)) {
    // Its four corners, the first repeated at the end.
    if (!points || text->LocalPointsX.Count() < 4 || text->LocalPointsY.Count() < 4) return false;
    std::vector<QPointF> box;
    for (long i = 0; i < 4; ++i) box.emplace_back(text->LocalPointsX[i], text->LocalPointsY[i]);
    // Both are the file's numbers read back: equal but for their rounding.
    return Same_Corners(Corners(*points, eps), box, size * 1e-6) ||
           Background_Sides(*points, *text, size * 1e-6).has_value();
  }
  // A rounded box the hatch's path was the outline of.
  if (const auto* box = dynamic_cast<const Objet_RRect*>(&outline)) {
    const auto* own = dynamic_cast<const Objet_RRect*>(g_state.Solid_Hatch_Box.get());
    return points && own && Same_Rounded_Box(*box, *own);
  }
  if (!dynamic_cast<const Objet_Polygon*>(&outline) || !points) return false;
  const std::vector<QPointF> corners = Corners(*points, eps);
  // An ellipse's outline and its hatch are sampled each its own way.
  const State::Ellipse_Curve& e = g_state.Sampled_Ellipse;
  if (e.set) return Around_Ellipse(corners, e.cx, e.cy, e.a, e.b, e.turn);
  // A polygon's hatch, written with each corner twice, can read back as a
  // circle: the outline is then the polygon the path gave.
  return Same_Corners(corners, Corners(outline, eps), eps);
}

void Join_Fill_Outline(std::int64_t hatch) {
  Guarded("DXF_Module:Join_Fill_Outline", [&] {
    WDessin& d = Drawing();
    const Ref<Objet_Dessin> path = std::exchange(g_state.Solid_Hatch_Path, Ref<Objet_Dessin>());
    // Its box goes with this join, whatever it finds.
    struct Forget {
      ~Forget() { g_state.Solid_Hatch_Box = Ref<Objet_Dessin>(); }
    } forget;
    if (hatch < 1 || hatch + 1 != d.Dim_Liste) return;
    const Ref<Objet_Dessin> fill = d.Liste_Objet[hatch];
    const Ref<Objet_Dessin> outline = d.Liste_Objet[d.Dim_Liste];
    if (!fill->isRempli || outline->isRempli || fill->Num_Layer != outline->Num_Layer) return;
    const bool same = Same_Boundary(*fill, *outline, path.get());
    g_state.Sampled_Ellipse.set = false;
    if (!same) return;
    // A text's box is its background's: as wide as it was written.
    if (const Ref<Objet_String> text = outline.as<Objet_String>()) {
      const double size = std::max({1.0, text->Max_x - text->Min_x, text->Max_y - text->Min_y});
      if (const auto sides = Background_Sides(*fill, *text, size * 1e-6)) {
        text->LPointsX[0] = sides->first;
        text->LPointsX[1] = sides->second;
        text->Min_Max();
      }
    }
    // The outline keeps its own kind, line and dashes, and takes the fill.
    outline->isRempli = true;
    outline->CFond = fill->CFond;
    outline->hexColorBack = fill->hexColorBack;
    outline->TrFond = fill->TrFond;
    DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
    edit.Remove(hatch);
  });
}

}  // namespace DXF_Module
