// Recognition of freehand strokes: a stroke that follows a circle becomes a
// circle or a circular arc; any other is cut into vertical, horizontal and
// inclined straight pieces, which make an axis-aligned rectangle or are
// joined into a cleaner polyline written back into the stroke.
#include <cmath>
#include <optional>
#include <vector>

#include "geometry/Geometrie.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_Rect.h"

namespace Geometrie {

namespace {

// Chords and slopes closer than this to vertical, horizontal or to each
// other are taken as such by the centre estimate.
constexpr double kChordTolerance = 0.00001;
// Piece lines whose slopes differ by no more than this are parallel: their
// crossing would lie far off the stroke, or nowhere.
constexpr double kParallelSlopes = 1e-9;
constexpr double kBand = 20;

struct Stroke {
  const std::vector<double>& x;
  const std::vector<double>& y;
  long U;  // last index
};

// --- Circle estimate ------------------------------------------------------------

struct Chord {
  double mx = 0, my = 0;
  double s = 0;  // slope, when not vertical
  double b = 0;  // intercept of the perpendicular bisector, when neither
  bool vertical = false;
  bool horizontal = false;
};

Chord MakeChord(double x1, double y1, double x2, double y2) {
  Chord c;
  c.mx = (x1 + x2) / 2;
  c.my = (y1 + y2) / 2;
  const double dx = x2 - x1;
  if (std::abs(dx) <= kChordTolerance) {
    c.vertical = true;
    return c;
  }
  c.s = (y2 - y1) / dx;
  if (std::abs(c.s) <= kChordTolerance) {
    c.horizontal = true;
    return c;
  }
  c.b = c.my + c.mx / c.s;
  return c;
}

// The crossing of the perpendicular bisectors of P1P2 and P2P3; none for
// nearly collinear points, two vertical chords or two horizontal chords.
std::optional<Point> TripleCentre(const Chord& c12, const Chord& c23) {
  double xc = 0;
  double yc = 0;
  if (!c12.vertical && !c23.vertical) {
    if (std::abs(c12.s - c23.s) <= kChordTolerance) return std::nullopt;
    if (c12.horizontal && c23.horizontal) return std::nullopt;  // parallel bisectors
    if (!c12.horizontal && !c23.horizontal) {
      xc = (c23.b - c12.b) / (1 / c23.s - 1 / c12.s);
      yc = -xc / c12.s + c12.b;
    } else if (c12.horizontal) {
      xc = c12.mx;
      yc = -xc / c23.s + c23.b;
    } else {
      xc = c23.mx;
      yc = -xc / c12.s + c12.b;
    }
  } else if (c12.vertical && c23.vertical) {
    return std::nullopt;
  } else if (c12.vertical) {
    yc = c12.my;
    xc = c23.horizontal ? c23.mx : (c23.b - yc) * c23.s;
  } else {
    yc = c23.my;
    xc = c12.horizontal ? c12.mx : (c12.b - yc) * c12.s;
  }
  if (!std::isfinite(xc) || !std::isfinite(yc)) return std::nullopt;
  Point p;
  p.X = xc;
  p.Y = yc;
  return p;
}

struct Circle {
  double xc = 0, yc = 0, R = 0;
};

// The circle the stroke follows, if it is circular.
std::optional<Circle> CircularFit(const Stroke& s) {
  const long N = s.U + 1;
  const long k = N / 3;
  double sumX = 0;
  double sumY = 0;
  long count = 0;
  for (long l = 0; l < k; ++l) {
    const long i1 = l, i2 = l + k, i3 = l + 2 * k;
    const Chord c12 = MakeChord(s.x[i1], s.y[i1], s.x[i2], s.y[i2]);
    const Chord c23 = MakeChord(s.x[i2], s.y[i2], s.x[i3], s.y[i3]);
    if (const std::optional<Point> c = TripleCentre(c12, c23)) {
      sumX += c->X;
      sumY += c->Y;
      ++count;
    }
  }
  // A straight stroke gives no centre.
  if (count == 0) return std::nullopt;
  Circle c;
  c.xc = sumX / count;
  c.yc = sumY / count;

  std::vector<double> dist(static_cast<std::size_t>(N));
  double sumR = 0;
  for (long i = 0; i < N; ++i) {
    dist[i] = Distance(c.xc, c.yc, s.x[i], s.y[i]);
    sumR += dist[i];
  }
  c.R = sumR / N;

  double inSum = 0, outSum = 0;
  long inCount = 0, outCount = 0;
  for (long i = 0; i < N; ++i) {
    const double d = dist[i] - c.R;
    if (d < 0) {
      inSum += d;
      ++inCount;
    } else {
      outSum += d;
      ++outCount;
    }
  }
  // With no point inside (or none outside) the mean radius the misses have
  // no mean, and the stroke counts as not circular.
  if (inCount == 0 || outCount == 0) return std::nullopt;
  if (!(c.R / 7 > std::abs(inSum / inCount) + outSum / outCount)) return std::nullopt;
  return c;
}

// --- Straight pieces ------------------------------------------------------------

struct Piece {
  long first = 0, last = 0;
  char kind = 'I';
  double slope = 0;
  double value = 0;
};

struct Fit {
  double mx = 0, my = 0;
  double slope = 0, intercept = 0;
  double spreadX = 0, spreadY = 0, spreadL = 0;
};

// The least-squares fit of the run a..e, with the spreads of its points.
Fit FitRun(const Stroke& s, long a, long e) {
  const double n = static_cast<double>(e - a + 1);
  Fit f;
  double sx = 0, sy = 0;
  for (long i = a; i <= e; ++i) {
    sx += s.x[i];
    sy += s.y[i];
  }
  f.mx = sx / n;
  f.my = sy / n;
  const double mx2 = f.mx * f.mx;
  double var = 0, cov = 0;
  for (long i = a; i <= e; ++i) {
    var += s.x[i] * s.x[i] - mx2;
    cov += (s.x[i] - f.mx) * (s.y[i] - f.my);
    f.spreadX = std::max(f.spreadX, std::abs(s.x[i] - f.mx));
    f.spreadY = std::max(f.spreadY, std::abs(s.y[i] - f.my));
  }
  var /= n;
  cov /= n;
  if (std::abs(var) > kChordTolerance) {
    f.slope = cov / var;
    f.intercept = f.my - f.slope * f.mx;
    const double norm = std::sqrt(f.slope * f.slope + 1);
    for (long i = a; i <= e; ++i)
      f.spreadL = std::max(f.spreadL, std::abs(f.slope * s.x[i] - s.y[i] + f.intercept) / norm);
  } else {
    f.spreadL = 50;  // no line can be fitted
  }
  return f;
}

// Whether the runs a..e, for growing e, are still straight: one of their
// spreads stays inside the band. The decisions are those of a full fit at
// every e, made cheaper:
// - the spreads about the means follow from running sums and extremes, as
//   |x - mx| is largest at the smallest or largest x;
// - a run wide in both directions needs its distance to the fitted line.
//   After one full fit, the distances to the line of a later fit are at
//   most those to the earlier line through the new means, plus the run's
//   diagonal times the change of slope; while that bound, with a wide
//   margin for rounding, stays inside the band the run is straight. The
//   change of slope is estimated from running moments, and only where they
//   estimate the fit's own slope well; anywhere near the band, or where the
//   estimate is poor, the full fit decides.
class RunGrower {
 public:
  RunGrower(const Stroke& s, long a) : s_(s), a_(a), x0_(s.x[a]), y0_(s.y[a]) {}

  bool StraightUpTo(long e) {
    while (next_ <= e) Take(next_++);
    const double n = static_cast<double>(e - a_ + 1);
    const double mx = sx_ / n;
    const double my = sy_ / n;
    const double spreadX = std::max(maxX_ - mx, mx - minX_);
    if (spreadX < kBand) return true;
    const double spreadY = std::max(maxY_ - my, my - minY_);
    if (spreadY < kBand) return true;
    if (haveLine_ && WithinBound(n, mx, my)) return true;
    return FullFit(e);
  }

 private:
  void Take(long i) {
    const double x = s_.x[i], y = s_.y[i];
    sx_ += x;
    sy_ += y;
    if (i == a_) {
      minX_ = maxX_ = x;
      minY_ = maxY_ = y;
    } else {
      minX_ = std::min(minX_, x);
      maxX_ = std::max(maxX_, x);
      minY_ = std::min(minY_, y);
      maxY_ = std::max(maxY_, y);
    }
    const double dx = x - x0_, dy = y - y0_;
    m1x_ += dx;
    m1y_ += dy;
    m2xx_ += dx * dx;
    m2xy_ += dx * dy;
    if (haveLine_) {
      const double q = s0_ * x - y;
      qMin_ = std::min(qMin_, q);
      qMax_ = std::max(qMax_, q);
    }
  }

  bool FullFit(long e) {
    const Fit f = FitRun(s_, a_, e);
    haveLine_ = false;
    if (!(f.spreadL < kBand)) return false;  // also when no line could be fitted
    haveLine_ = true;
    s0_ = f.slope;
    norm0_ = std::sqrt(s0_ * s0_ + 1);
    qMin_ = qMax_ = s0_ * s_.x[a_] - s_.y[a_];
    for (long i = a_ + 1; i <= e; ++i) {
      const double q = s0_ * s_.x[i] - s_.y[i];
      qMin_ = std::min(qMin_, q);
      qMax_ = std::max(qMax_, q);
    }
    return true;
  }

  bool WithinBound(double n, double mx, double my) const {
    const double eps = 2.220446049250313e-16;
    const double spanX = maxX_ - minX_, spanY = maxY_ - minY_;
    const double ax = std::max(std::abs(minX_), std::abs(maxX_));
    const double ay = std::max(std::abs(minY_), std::abs(maxY_));
    // The slope from the moments about the run's first point.
    const double cx = m1x_ / n, cy = m1y_ / n;
    const double var = m2xx_ / n - cx * cx;
    const double cov = m2xy_ / n - cx * cy;
    // The fit's own sums lose about n·eps of the squares' size: where that
    // is not far below the variance, or a line is barely fitted, no bound.
    const double scale = ax * ax + ay * ay + spanX * spanX + spanY * spanY;
    if (!(var > 1e-3) || n * eps * scale > 1e-9 * var) return false;
    const double slope = cov / var;
    const double slopeError = 1e-6 * (std::abs(slope) + 1);
    const double c0 = my - s0_ * mx;
    const double offLine = std::max(qMax_ + c0, -(qMin_ + c0)) / norm0_;
    const double diagonal = std::sqrt(spanX * spanX + spanY * spanY);
    const double bound = offLine + diagonal * (std::abs(slope - s0_) + slopeError);
    const double rounding = 1e-9 * ((std::abs(slope) + 1) * ax + ay + std::abs(c0) + 1);
    return std::isfinite(bound) && bound + rounding < kBand;
  }

  const Stroke& s_;
  long a_;
  long next_ = a_;
  double x0_, y0_;
  double sx_ = 0, sy_ = 0;
  double minX_ = 0, maxX_ = 0, minY_ = 0, maxY_ = 0;
  double m1x_ = 0, m1y_ = 0, m2xx_ = 0, m2xy_ = 0;
  // The line of the last full fit that found the run straight: its slope
  // and the extremes of s0·x - y over the run.
  bool haveLine_ = false;
  double s0_ = 0, norm0_ = 1;
  double qMin_ = 0, qMax_ = 0;
};

std::vector<Piece> StraightPieces(const Stroke& s) {
  std::vector<Piece> pieces;
  long a = 0;
  long e = 0;
  do {
    e = a + 1;
    RunGrower run(s, a);
    while (e <= s.U && run.StraightUpTo(e)) ++e;
    if (e - a > 1) {
      e -= 1;
      const Fit f = FitRun(s, a, e);
      Piece p;
      p.first = a;
      p.last = e;
      if (f.spreadX < kBand) {
        p.kind = 'V';
        p.value = f.mx;
      } else if (f.spreadY < kBand) {
        p.kind = 'H';
        p.value = f.my;
      } else {
        p.kind = 'I';
        p.slope = f.slope;
        p.value = f.intercept;
      }
      pieces.push_back(p);
    }
    a = e;
  } while (a <= s.U - 1 && e <= s.U);
  return pieces;
}

bool Parallel(const Piece& p, const Piece& q) {
  if (p.kind == 'V' || q.kind == 'V') return p.kind == q.kind;
  // "H" has slope 0.
  return std::abs(p.slope - q.slope) <= kParallelSlopes;
}

// The crossing of the lines of two pieces; none when they are parallel or
// the crossing is not a finite point.
std::optional<Point> PiecesCrossing(const Piece& p, const Piece& q) {
  if (Parallel(p, q)) return std::nullopt;
  double x = 0;
  double y = 0;
  if (p.kind == 'H' && q.kind == 'V') {
    x = q.value;
    y = p.value;
  } else if (p.kind == 'H') {  // "I"
    x = (p.value - q.value) / q.slope;
    y = p.value;
  } else if (p.kind == 'V' && q.kind == 'H') {
    x = p.value;
    y = q.value;
  } else if (p.kind == 'V') {  // "I"
    x = p.value;
    y = q.slope * p.value + q.value;
  } else if (q.kind == 'H') {
    x = (q.value - p.value) / p.slope;
    y = q.value;
  } else if (q.kind == 'V') {
    x = q.value;
    y = p.slope * q.value + p.value;
  } else {
    x = (q.value - p.value) / (p.slope - q.slope);
    y = q.slope * x + q.value;
  }
  if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
  Point c;
  c.X = x;
  c.Y = y;
  return c;
}

// The point of piece p's line that stands for the stroke's point (px, py).
Point OnPiece(const Piece& p, double px, double py) {
  Point r;
  if (p.kind == 'H') {
    r.X = px;
    r.Y = p.value;
  } else if (p.kind == 'V') {
    r.X = p.value;
    r.Y = py;
  } else {
    r = Point_Perpendiculaire(px, py, -200, p.slope * -200 + p.value, 200, p.slope * 200 + p.value);
  }
  return r;
}

bool AllFinite(const Stroke& s) {
  for (long i = 0; i <= s.U; ++i)
    if (!std::isfinite(s.x[i]) || !std::isfinite(s.y[i])) return false;
  return true;
}

}  // namespace

Obj Reco_Forme(const Obj& stroke, bool circlesOnly) {
  if (!stroke.as<Objet_Polygon>()) return stroke;
  const long U = stroke->LPointsX.LastIndex();
  if (U < 4) return stroke;
  if (circlesOnly && U < 16) return stroke;
  // A stroke with a missing y, or with points that are no numbers, is
  // nothing that can be recognised.
  if (stroke->LPointsY.LastIndex() < U) return stroke;
  const std::vector<double> xs = stroke->LPointsX.vec(), ys = stroke->LPointsY.vec();
  const Stroke s{xs, ys, U};
  if (!AllFinite(s)) return stroke;

  if (const std::optional<Circle> c = CircularFit(s)) {
    const double a0 = Angle2Pt(c->xc, c->yc, s.x[0], s.y[0]);
    double sweep = 0;
    double previous = a0;
    for (long i = 1; i <= U; ++i) {
      const double ai = Angle2Pt(c->xc, c->yc, s.x[i], s.y[i]);
      double d = ai - previous;
      if (std::abs(d) > 1.5707963267949) {
        // The step crossed angle 0.
        if (d > 0)
          d -= 6.2831853071796;
        else
          d += 6.2831853071796;
      }
      sweep += d;
      previous = ai;
    }
    if (std::abs(sweep) >= 6.0831853071796) {
      Ref<Objet_Oval> oval = Objet_Dessin::Make<Objet_Oval>(stroke);
      oval->LPointsX[0] = c->xc - c->R;
      oval->LPointsY[0] = c->yc - c->R;
      oval->LPointsX[1] = c->xc + c->R;
      oval->LPointsY[1] = c->yc + c->R;
      oval->isSelected = stroke->isSelected;
      oval->Min_Max();
      return oval;
    }
    const double bulge = c->R - c->R * std::cos(std::abs(sweep) / 2);
    if (bulge >= kBand && !circlesOnly) {
      Ref<Objet_Arc> arc = Objet_Dessin::Make<Objet_Arc>(stroke);
      arc->LPointsX.Redim(2);
      arc->LPointsY.Redim(2);
      arc->LPointsX[0] = c->xc;
      arc->LPointsY[0] = c->yc;
      arc->LPointsX[1] = c->R;
      arc->LPointsY[1] = 57.29577951308232 * a0;
      arc->LPointsX[2] = 57.29577951308232 * sweep;
      arc->LPointsY[2] = c->R;
      arc->isSelected = stroke->isSelected;
      arc->Min_Max();
      return arc;
    }
  }
  if (circlesOnly) return stroke;

  const std::vector<Piece> pieces = StraightPieces(s);
  if (pieces.empty()) return stroke;

  if (pieces.size() == 4) {
    bool chained = pieces[3].last == U;
    bool axisAligned = true;
    for (std::size_t j = 0; j < 4; ++j) {
      if (j > 0 && pieces[j].first != pieces[j - 1].last) chained = false;
      if (pieces[j].kind == 'I') axisAligned = false;
    }
    if (chained && axisAligned && Distance(s.x[0], s.y[0], s.x[U], s.y[U]) <= kBand) {
      Ref<Objet_Rect> rect = Objet_Dessin::Make<Objet_Rect>(stroke);
      if (pieces[0].kind == 'V') {
        rect->LPointsX[0] = pieces[0].value;
        rect->LPointsY[0] = pieces[1].value;
        rect->LPointsX[1] = pieces[2].value;
        rect->LPointsY[1] = pieces[3].value;
      } else {
        rect->LPointsX[0] = pieces[1].value;
        rect->LPointsY[0] = pieces[2].value;
        rect->LPointsX[1] = pieces[3].value;
        rect->LPointsY[1] = pieces[0].value;
      }
      rect->isSelected = stroke->isSelected;
      rect->Min_Max();
      return rect;
    }
  }

  std::vector<double> nx, ny;
  nx.reserve(pieces.size() + 1);
  ny.reserve(pieces.size() + 1);
  const Piece& head = pieces.front();
  const Point start = OnPiece(head, s.x[head.first], s.y[head.first]);
  nx.push_back(start.X);
  ny.push_back(start.Y);
  for (std::size_t m = 1; m < pieces.size(); ++m) {
    if (const std::optional<Point> c = PiecesCrossing(pieces[m - 1], pieces[m])) {
      nx.push_back(c->X);
      ny.push_back(c->Y);
    }
  }
  const Piece& tail = pieces.back();
  const Point end = OnPiece(tail, s.x[tail.last], s.y[tail.last]);
  nx.push_back(end.X);
  ny.push_back(end.Y);

  if (pieces.size() >= 3) {
    if (const std::optional<Point> c = PiecesCrossing(head, tail)) {
      const std::size_t L = nx.size() - 1;
      if (Point2_In_Line(c->X, c->Y, nx[0], ny[0], nx[1], ny[1]) &&
          Point2_In_Line(c->X, c->Y, nx[L - 1], ny[L - 1], nx[L], ny[L])) {
        nx[0] = nx[L] = c->X;
        ny[0] = ny[L] = c->Y;
      }
    }
  }

  stroke->LPointsX = nx;
  stroke->LPointsY = ny;
  stroke->Min_Max();
  return stroke;
}

}  // namespace Geometrie
