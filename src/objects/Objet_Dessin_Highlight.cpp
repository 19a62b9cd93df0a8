// The highlight band: a translucent offset outline around a polyline, with
// mitred joins and square ends, filled one quadrilateral per segment (the
// quadrilaterals held together and drawn in batches, the same pixels).
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "core/Module1_Colors.h"
#include "geometry/Geometrie.h"
#include "objects/ObjectDocument.h"
#include "objects/Objet_Dessin.h"
#include "platform/Graphics.h"

namespace {

struct HighlightSegment {
  QPointF a;
  QPointF b;
};

// Side k (1 or 2) of the segment from p to q, offset by t pixels.
HighlightSegment OffsetSegment(const QPointF& p, const QPointF& q, std::int64_t dx, std::int64_t dy,
                               double zoom, double t, int side) {
  const double angle = Geometrie::Angle2Pt(p.x(), p.y(), q.x(), q.y());
  QPointF off;
  if (std::abs(p.x() - q.x()) < 1e-4)
    off = QPointF(t * std::sin(angle), 0);
  else
    off = QPointF(t * std::sin(angle), -t * std::cos(angle));
  if (side == 2) off = -off;
  return {Objet_Dessin::Pixel(p.x(), p.y(), dx, dy, zoom) + off,
          Objet_Dessin::Pixel(q.x(), q.y(), dx, dy, zoom) + off};
}

// The join of two offset segments (incoming first); nothing when parallel
// without a shared end.
bool Join(const HighlightSegment& in, const HighlightSegment& out, QPointF& at) {
  const Geometrie::Crossing c = Geometrie::Intersection_Ligne_Ligne(
      in.a.x(), in.a.y(), in.b.x(), in.b.y(), out.a.x(), out.a.y(), out.b.x(), out.b.y());
  if (!c) return false;
  at = QPointF(c.p1.X, c.p1.Y);
  return true;
}

// Bands along more points than this are thinned and cut to the view.
constexpr std::size_t kHighlightAllFrom = 4096;
// A band of more pieces in view than this goes around the outline's
// bounds: a paint fills some hundred thousand pieces a second, and an
// outline of millions of scattered points would hold the window for as
// many seconds at every paint while the pointer is over it.
constexpr long kHighlightMostPieces = 1 << 16;

// Bands of this many pieces or more are drawn held together.
constexpr long kHighlightTogetherFrom = 64;

// A quarter of a pixel at the zoom, in drawing units: a long band's points
// nearer than this to the one kept before are left out.
double HighlightThinning(double zoom) { return zoom > 0 && std::isfinite(zoom) ? 0.25 / zoom : 0; }

// Whether the segment from p to q (drawing units) lies farther than
// `farther` pixels from the area on some side.
bool SegmentFarFrom(const QPointF& p, const QPointF& q, std::int64_t dx, std::int64_t dy,
                    double zoom, const QRectF& area, double farther) {
  const QPointF a = Objet_Dessin::Pixel(p.x(), p.y(), dx, dy, zoom);
  const QPointF b = Objet_Dessin::Pixel(q.x(), q.y(), dx, dy, zoom);
  return std::max(a.x(), b.x()) + farther < area.left() ||
         std::min(a.x(), b.x()) - farther > area.right() ||
         std::max(a.y(), b.y()) + farther < area.top() ||
         std::min(a.y(), b.y()) - farther > area.bottom();
}

// The points of a band handed one by one, in order, to a visitor
// f(index, point) that returns true to stop: a list of points, or the
// kept points of an object's coordinate lists, read where they lie.
struct PointsOfVector {
  const std::vector<QPointF>& pts;
  template <class F>
  void operator()(F&& f) const {
    for (std::size_t i = 0; i < pts.size(); ++i)
      if (f(i, pts[i])) return;
  }
};

// The points of X, Y each differing from its predecessor in the source as
// Geometrie::Points_egal tells them (a hundredth of a pixel at the front
// window's zoom), as Objet_BasePolygon::KeptPoints keeps them.
struct KeptPointsOfLists {
  const double* x;
  const double* y;
  long count;
  double tolerance;
  KeptPointsOfLists(DoubleView X, DoubleView Y)
      : x(X.data()), y(Y.data()), count(std::min(X.Count(), Y.Count())), tolerance(0.01) {
    if (const ObjectDocument* front = ObjectDocument::Front()) tolerance = 0.01 / front->Zoom();
  }
  template <class F>
  void operator()(F&& f) const {
    if (count < 1) return;
    std::size_t k = 0;
    if (f(k++, QPointF(x[0], y[0]))) return;
    for (long i = 0; i + 1 < count; ++i) {
      const double dx = x[i + 1] - x[i];
      const double dy = y[i + 1] - y[i];
      if (std::sqrt(dx * dx + dy * dy) < tolerance) continue;
      if (f(k++, QPointF(x[i + 1], y[i + 1]))) return;
    }
  }
};

template <class Each>
std::size_t CountOf(const Each& each) {
  std::size_t n = 0;
  each([&](std::size_t, const QPointF&) { return ++n, false; });
  return n;
}

// Into out, the n points (drawing units) each farther than a quarter of a
// pixel at the zoom from the one kept before, the first and last kept.
template <class Each>
void ThinHighlightPoints(std::size_t n, const Each& each, double zoom, std::vector<QPointF>& out) {
  const double within = HighlightThinning(zoom);
  out.clear();
  each([&](std::size_t i, const QPointF& p) {
    if (i == 0 || i + 1 == n) {
      out.push_back(p);
      return false;
    }
    const QPointF d = p - out.back();
    if (d.x() * d.x() + d.y() * d.y() > within * within) out.push_back(p);
    return false;
  });
}

// A band's count of points not yet known: CrowdedBand counts them.
constexpr std::size_t kCountUnknown = static_cast<std::size_t>(-1);

// Whether the band along the n points, thinned as ThinHighlightPoints thins
// them, has more than kHighlightMostPieces segments within farther pixels
// of the area: counted as the points are thinned, and ended at the first
// past the bound (an outline of millions of scattered points is not walked
// whole). With n unknown, the walk counts the points too and sets n when
// it reaches the last, whose segment counts as the n known would count it.
template <class Each>
bool CrowdedBand(std::size_t& n, const Each& each, double zoom, std::int64_t dx, std::int64_t dy,
                 const QRectF& area, double farther) {
  const double within = HighlightThinning(zoom);
  const bool known = n != kCountUnknown;
  long near = 0;
  const auto counts = [&](const QPointF& p, const QPointF& q) {
    return !SegmentFarFrom(p, q, dx, dy, zoom, area, farther) && ++near > kHighlightMostPieces;
  };
  QPointF last, seen;
  bool seenKept = true;
  std::size_t visited = 0;
  bool crowded = false;
  each([&](std::size_t i, const QPointF& p) {
    ++visited;
    if (i == 0) {
      last = p;
      return false;
    }
    if (known && i + 1 == n) return crowded = counts(last, p);
    seen = p;
    const QPointF d = p - last;
    seenKept = d.x() * d.x() + d.y() * d.y() > within * within;
    if (!seenKept) return false;
    if (counts(last, p)) return crowded = true;
    last = p;
    return false;
  });
  if (!known && !crowded) {
    n = visited;
    if (n >= 2 && !seenKept) crowded = counts(last, seen);
  }
  return crowded;
}

// The corners of the points' bounds, closed.
template <class Each>
std::vector<QPointF> BoundsRing(const Each& each) {
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  each([&](std::size_t i, const QPointF& p) {
    if (i == 0) {
      x0 = x1 = p.x();
      y0 = y1 = p.y();
    }
    x0 = std::min(x0, p.x());
    x1 = std::max(x1, p.x());
    y0 = std::min(y0, p.y());
    y1 = std::max(y1, p.y());
    return false;
  });
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
}

}  // namespace

void Objet_Dessin::Highlight_Polygon(Graphics* g, const std::vector<QPointF>& given,
                                     std::int64_t dx, std::int64_t dy, double zoom, bool zoomWidth,
                                     double lineWidth) const {
  if (!g) throw NilObjectException();
  HighlightBand(*g, given.size(), PointsOfVector{given}, &given, dx, dy, zoom, zoomWidth,
                lineWidth);
}

void Objet_Dessin::Highlight_Points(Graphics* g, DoubleView X, DoubleView Y, std::int64_t dx,
                                    std::int64_t dy, double zoom, bool zoomWidth,
                                    double lineWidth) const {
  if (!g) throw NilObjectException();
  // The kept points read from the lists themselves: a band along millions
  // of points holds no copy of them. A long one is first told crowded or
  // not, which counts its points as it goes, rather than counted first:
  // each is a walk of millions of points at every paint while the pointer
  // is over the outline.
  const KeptPointsOfLists kept(X, Y);
  if (static_cast<std::size_t>(std::min(X.Count(), Y.Count())) > kHighlightAllFrom) {
    HighlightBand(*g, kCountUnknown, kept, nullptr, dx, dy, zoom, zoomWidth, lineWidth);
    return;
  }
  const std::size_t n = CountOf(kept);
  if (n < 2) return;
  if (n <= kHighlightAllFrom) {
    std::vector<QPointF> pts;
    pts.reserve(n);
    kept([&](std::size_t, const QPointF& p) { return pts.push_back(p), false; });
    HighlightBand(*g, n, PointsOfVector{pts}, &pts, dx, dy, zoom, zoomWidth, lineWidth);
    return;
  }
  HighlightBand(*g, n, kept, nullptr, dx, dy, zoom, zoomWidth, lineWidth);
}

template <class Each>
void Objet_Dessin::HighlightBand(Graphics& surface, std::size_t count, const Each& each,
                                 const std::vector<QPointF>* given, std::int64_t dx,
                                 std::int64_t dy, double zoom, bool zoomWidth,
                                 double lineWidth) const {
  // A band along thousands of points is drawn along those a quarter of a
  // pixel apart, and only where it meets what the surface shows.
  const bool longBand = count > kHighlightAllFrom;
  double w = zoomWidth ? lineWidth * zoom : lineWidth;
  if (!(w >= 1)) w = 1;
  double B;
  if (w < 4)
    B = w + 4;
  else if (w < 30)
    B = 2 * w;
  else
    B = 1.5 * w;
  const double t = B / 2;
  const QRectF area = surface.VisibleArea().adjusted(-2, -2, 2, 2);
  // Of a long band, the pieces of segments far from the view (beyond what a
  // mitre of some 8 degrees reaches) are not worked out: where the band
  // comes back into view it starts again from the join there.
  const double farther = 16 * t + 2;
  const bool counted = count != kCountUnknown;
  if (longBand && CrowdedBand(count, each, zoom, dx, dy, area, farther)) {
    Highlight_Polygon(&surface, BoundsRing(each), dx, dy, zoom, zoomWidth, lineWidth);
    return;
  }
  if (!counted) {
    // Counted by the walk: a band of few kept points is drawn along them
    // all, as one counted first is.
    if (count < 2) return;
    if (count <= kHighlightAllFrom) {
      std::vector<QPointF> pts;
      pts.reserve(count);
      each([&](std::size_t, const QPointF& p) { return pts.push_back(p), false; });
      HighlightBand(surface, count, PointsOfVector{pts}, &pts, dx, dy, zoom, zoomWidth, lineWidth);
      return;
    }
  }
  std::vector<QPointF> thinned;
  if (longBand || !given) ThinHighlightPoints(count, each, zoom, thinned);
  const std::vector<QPointF>& pts = longBand || !given ? thinned : *given;
  surface.SetColor(Module1::mColors[3]);
  QColor band = surface.state().DrawingColor;
  band.setAlpha(255 - 127);  // transparency 127 of 255
  surface.SetColor(band);

  const long N = static_cast<long>(pts.size()) - 1;
  if (N < 1) throw OutOfBoundsException();
  auto at = [&](long i) -> const QPointF& { return pts.at(static_cast<std::size_t>(i)); };
  auto side = [&](long i, int k) { return OffsetSegment(at(i), at(i + 1), dx, dy, zoom, t, k); };

  QPointF start1, start2, end1, end2;
  if (at(0).x() == at(N).x() && at(0).y() == at(N).y()) {
    for (int k = 1; k <= 2; ++k) {
      const HighlightSegment last = side(N - 1, k);
      const HighlightSegment first = side(0, k);
      QPointF j;
      QPointF& s = k == 1 ? start1 : start2;
      QPointF& e = k == 1 ? end1 : end2;
      if (Join(last, first, j)) {
        s = e = j;
      } else {
        s = first.a;
        e = last.b;
      }
    }
  } else {
    const double l = Geometrie::Angle2Pt(at(0).x(), at(0).y(), at(1).x(), at(1).y());
    const QPointF p0 = Pixel(at(0).x(), at(0).y(), dx, dy, zoom);
    const QPointF u = (Pixel(at(1).x(), at(1).y(), dx, dy, zoom) - p0) /
                      (Geometrie::Distance(at(0).x(), at(0).y(), at(1).x(), at(1).y()) * zoom);
    const QPointF nl(std::sin(l), -std::cos(l));
    start1 = p0 - t * u + t * nl;
    start2 = p0 - t * u - t * nl;
    const double m = Geometrie::Angle2Pt(at(N - 1).x(), at(N - 1).y(), at(N).x(), at(N).y());
    const QPointF pN = Pixel(at(N).x(), at(N).y(), dx, dy, zoom);
    const QPointF v =
        (pN - Pixel(at(N - 1).x(), at(N - 1).y(), dx, dy, zoom)) /
        (Geometrie::Distance(at(N - 1).x(), at(N - 1).y(), at(N).x(), at(N).y()) * zoom);
    const QPointF nm(std::sin(m), -std::cos(m));
    end1 = pN + t * v + t * nm;
    end2 = pN + t * v - t * nm;
  }

  auto quad = [&](const QPointF& a, const QPointF& b, const QPointF& c, const QPointF& d) {
    if (longBand) {
      const double x0 = std::min({a.x(), b.x(), c.x(), d.x()});
      const double x1 = std::max({a.x(), b.x(), c.x(), d.x()});
      const double y0 = std::min({a.y(), b.y(), c.y(), d.y()});
      const double y1 = std::max({a.y(), b.y(), c.y(), d.y()});
      if (x1 < area.left() || x0 > area.right() || y1 < area.top() || y0 > area.bottom()) return;
    }
    surface.FillPolygon({a, b, c, d});
  };
  auto far = [&](long i) {
    return longBand && SegmentFarFrom(at(i), at(i + 1), dx, dy, zoom, area, farther);
  };
  // The band's two edges at vertex i, the segments before and after it.
  auto joinAt = [&](long i, QPointF& j1, QPointF& j2) {
    const HighlightSegment in1 = side(i - 1, 1), out1 = side(i, 1);
    const HighlightSegment in2 = side(i - 1, 2), out2 = side(i, 2);
    if (!Join(in1, out1, j1)) j1 = in1.b;
    if (!Join(in2, out2, j2)) j2 = in2.b;
  };
  // The pieces of a band along many points go to the painter together: on
  // the window's canvas each large one would otherwise be handed to Qt's
  // threads and waited for. A few are cheaper drawn one by one than handed
  // over once.
  std::optional<Graphics::HeldTogether> together;
  if (N >= kHighlightTogetherFrom) together.emplace(surface);
  QPointF cur1 = start1, cur2 = start2;
  bool current = true;
  for (long i = 1; i <= N - 1; ++i) {
    if (far(i - 1)) {
      current = false;
      continue;
    }
    if (!current) joinAt(i - 1, cur1, cur2);
    current = true;
    QPointF j1, j2;
    joinAt(i, j1, j2);
    quad(cur1, j1, j2, cur2);
    cur1 = j1;
    cur2 = j2;
  }
  if (!far(N - 1)) {
    if (!current && N >= 2) joinAt(N - 1, cur1, cur2);
    quad(cur1, end1, end2, cur2);
  }
}
