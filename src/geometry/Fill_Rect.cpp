/*
 * Lays the raw strokes of a hatch or a texture over an upright rectangle whose y grows from top to
 * bottom. A hatch is up to two families of parallel lines, each swept from a left corner by
 * sliding both stroke ends along the outline; a texture is a tile of segments copied cell by cell.
 * Both estimate the number of strokes before laying any, and exceeding the cap is a failure.
 */
#include "geometry/Fill_Rect.h"

#include <cmath>

#include "platform/Numbers.h"

namespace Module1 {

namespace {

// The edge a stroke end is sliding on. The first end may turn from Left onto Bottom or Top, the
// second from Top or Bottom onto Right.
enum class Edge { Left, Top, Bottom, Right };

// Appends the lines of one family: each move takes the first end, then the
// second end, one spacing further from the anchor corner along the outline.
void SweepFamily(TLineList& list, double x1, double y1, double x2, double y2, double angle,
                 double p, double q) {
  // Folds the angle into -90 to 90 degrees, since a line has no direction: 135 becomes -45.
  const double theta = std::atan(std::tan(angle / 57.29577951308232));
  const double s = std::sin(theta);
  const double c = std::cos(theta);
  const double as = std::abs(s);
  const std::int64_t D = Numbers::RoundToInt64(std::abs(theta) * 57.29577951308232);
  const bool rising = theta > 0;

  // Both ends start in the anchor corner, top left when rising and bottom left otherwise. No
  // stroke is laid there; the first one lies a full spacing away.
  double fx = x1, fy = rising ? y1 : y2;
  double sx = x1, sy = rising ? y1 : y2;
  Edge fe = Edge::Left;
  Edge se = rising ? Edge::Top : Edge::Bottom;
  if (D == 90) {
    fe = rising ? Edge::Bottom : Edge::Top;
    fy = rising ? y2 : y1;
  }
  // An angle that rounds to 0 degrees is drawn exactly level: both ends start at the same y and
  // take equal steps down the two sides.
  if (D == 0) {
    se = Edge::Right;
    sx = x2;
  }

  bool second = false;  // the next move uses the second spacing
  long made = 0;
  while (true) {
    // The spacings alternate, starting with p: with p = 4 and q = 1 the strokes lie 4, 5, 9 and 10
    // from the corner.
    const double t = (second && q > 0) ? q : p;
    second = !second;

    // First end.
    if (fe == Edge::Left) {
      if (rising) {
        const double yn = fy + t / c;
        if (yn < y2) {
          fy = yn;
        } else {
          if (D == 0) return;
          // The step goes round the corner: what the left edge used up is taken off the spacing
          // and the rest is laid along the bottom. With s = 0.6, c = 0.8, t = 2 and 1 left on the
          // edge, 0.8 is used and 1.2 / 0.6 puts the end at x1 + 2.
          const double xn = x1 + (t - (y2 - fy) * c) / s;
          if (xn > x2) return;
          fx = xn;
          fy = y2;
          fe = Edge::Bottom;
        }
      } else {
        const double yn = fy - t / c;
        if (yn > y1) {
          fy = yn;
        } else {
          if (D == 0) return;
          const double xn = x1 + (t - (fy - y1) * c) / as;
          if (xn > x2) return;
          fx = xn;
          fy = y1;
          fe = Edge::Top;
        }
      }
    } else {
      fx = fx + t / as;
      if (fx >= x2) return;
    }

    // Second end.
    if (se == Edge::Right) {
      if (rising) {
        sy = sy + t / c;
        if (sy >= y2) return;
      } else {
        sy = sy - t / c;
        if (sy <= y1) return;
      }
    } else {
      const double xn = sx + t / as;
      if (xn < x2) {
        sx = xn;
      } else {
        // At 90 degrees c is almost 0 and the division below would be meaningless; the sweep is
        // over anyway.
        if (D == 90) return;
        const double yn = rising ? y1 + (t - (x2 - sx) * s) / c : y2 - (t - (x2 - sx) * as) / c;
        if (rising ? yn > y2 : yn < y1) return;
        sx = x2;
        sy = yn;
        se = Edge::Right;
      }
    }

    if (++made > MaxSegments) throw OutOfBoundsException();
    list.Append(TLine(fx, fy, sx, sy));
  }
}

}  // namespace

Ref<TLineList> do_HachureRect(double x1, double y1, double x2, double y2,
                              const Ref<THachure>& hatch, double scale) {
  const Ref<TLineList> list = Ref<TLineList>::make();
  return do_HachureRect(*list, x1, y1, x2, y2, hatch, scale) ? list : Ref<TLineList>();
}

bool do_HachureRect(TLineList& into, double x1, double y1, double x2, double y2,
                    const Ref<THachure>& hatch, double scale) {
  into.clear();
  const bool made = Guarded("Module1:do_HachureRect", false, [&] {
    const THachure& h = *hatch;
    const double p1 = h.Space1 * scale;
    const double q1 = h.Space2 * scale;
    const double p2 = h.Space3 * scale;
    const double q2 = h.Space4 * scale;
    // Written as a negation so that a NaN spacing counts as off too. False here means no hatch at
    // all, unlike the true with an empty list for a reversed rectangle.
    if (!(p1 > 0) && !(p2 > 0)) return false;
    // Must come before the reversed-corner test, which a NaN would pass unnoticed.
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
      throw RuntimeException();
    // A rectangle given the wrong way round has no inside to hatch.
    if (x2 < x1 || y2 < y1) return true;
    // Each family has at most (width + height) / spacing lines.
    // A spacing far too small for the rectangle is a failure.
    auto tooMany = [&](double p, double q) {
      return p > 0 && !HatchWithinCap(HatchStrokeEstimate(x1, y1, x2, y2, p, q));
    };
    if (tooMany(p1, q1) || tooMany(p2, q2)) throw OutOfBoundsException();
    if (p1 > 0) SweepFamily(into, x1, y1, x2, y2, h.Angle1, p1, q1);
    if (p2 > 0) SweepFamily(into, x1, y1, x2, y2, h.Angle2, p2, q2);
    return true;
  });
  // Nothing of a failed sweep is left.
  if (!made) into.clear();
  return made;
}

Ref<TLineList> do_TextureRect(double x1, double y1, double x2, double y2,
                              const Ref<TTexture>& texture, double scale) {
  return Guarded("Module1:do_TextureRect", Ref<TLineList>(), [&] {
    const TTexture& tex = *texture;
    const Ref<TLineList> list = Ref<TLineList>::make();
    const double u = tex.PasdeduplicationX * scale;
    const double v = tex.PasdeduplicationY * scale;
    if (!(u > 0 && v > 0 && x2 - x1 > 0 && y2 - y1 > 0)) return list;
    const long last = tex.TabLines.LastIndex();
    if (last < 0) return list;
    const double fc = (x2 - x1) / u + 1;
    const double fr = (y2 - y1) / v + 1;
    // The same bound as the hatch sweep: a cell tiny against the rectangle
    // is a failure, not an endless fill.
    if (!(fc * fr * double(last + 1) <= double(MaxSegments))) throw OutOfBoundsException();
    // Both loops include their upper bound, which gives the overhang: a width of 80 with cells of
    // 40 makes nc = 3 and columns at 0, 40, 80 and 120 from x1.
    const std::int64_t nc = Numbers::ToInt64(fc);
    const std::int64_t nr = Numbers::ToInt64(fr);
    // Starts one cell early because the loop steps before it places.
    double ox = x1 - u;
    for (std::int64_t i = 0; i <= nc; ++i) {
      ox = ox + u;
      double oy = y1 - v;
      for (std::int64_t j = 0; j <= nr; ++j) {
        oy = oy + v;
        for (long k = 0; k <= last; ++k) {
          const TLine& L = tex.TabLines[k];
          list->Append(TLine(L.Pt1X * scale + ox, L.Pt1Y * scale + oy, L.Pt2X * scale + ox,
                             L.Pt2Y * scale + oy));
        }
      }
    }
    return list;
  });
}

}  // namespace Module1
