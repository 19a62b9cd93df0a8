// The grid and the page breaks, drawn under the objects of the cached
// picture (or of an exported picture) at the zoom of that target.
#include <QtGui/QPainterPath>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Module1.h"
#include "core/Module1_Colors.h"
#include "document/CanvasRenderer.h"
#include "document/WDessin.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"

namespace {

// Grid dashes in pixels of the target; the surface counts dashes in pen
// widths.
void SetDashPixels(Graphics& g, double on, double off) {
  const double w = g.state().PenSize > 0 ? g.state().PenSize : 1;
  g.SetLineDash({on / w, off / w});
}

// A dashed line is a path of one segment, so that every line starts its
// dash pattern afresh.
void DashedLine(Graphics& g, double x1, double y1, double x2, double y2) {
  QPainterPath path;
  path.moveTo(x1, y1);
  path.lineTo(x2, y2);
  g.DrawPath(path);
}

void MajorLine(Graphics& g, bool dotted, double x1, double y1, double x2, double y2) {
  if (dotted) {
    SetDashPixels(g, 5, 20);
    DashedLine(g, x1, y1, x2, y2);
  } else {
    g.DrawLine(x1, y1, x2, y2);
  }
  g.SetLineDash({});
}

// The first line position of a family of spacing s, aligned on the user
// origin: scroll part o (at or below zero on the canvas), origin part oo.
double FirstLine(double o, double oo, double s) {
  return (std::floor(std::fabs(o) / s) + 1) * s + o - (std::floor(oo / s) + 1) * s + oo;
}

// Whole count of a non-negative finite quotient; 0 otherwise.
std::int64_t Count(double q) { return q > 0 ? Numbers::ToInt64(std::floor(q)) : 0; }

// The first i from 1 for which start - i × step is no longer beyond the far
// edge: the lines before it are outside the target.
std::int64_t FirstVisible(double start, double step, double edge) {
  const double i = std::ceil((start - edge) / step);
  return i > 1 ? Numbers::ToInt64(i) : 1;
}

// Steps j to the next page boundary worth drawing after the one just drawn
// at pixel p (boundary j at pixel (j × page + a) × zoom, truncated): the
// ones before the target are skipped, and so are those that land on the same
// pixel, so a tiny page size read from a file cannot stall the paint. False
// once no further boundary can fall on the target (lo to extent).
bool NextBoundary(std::int64_t& j, std::int64_t n, double p, double a, double page, double zoom,
                  double lo, double extent) {
  if (!(page > 0 && zoom > 0) || !std::isfinite(p)) {
    ++j;
    return j <= n;
  }
  if (p > extent) return false;
  // The first boundary at the next pixel on (the one before, for rounding).
  const double target = std::max(p + 1, lo);
  const double next = std::ceil((target / zoom - a) / page) - 1;
  const std::int64_t jn = Numbers::ToInt64(next, n);
  j = std::max(j + 1, jn);
  return j <= n;
}

// On an anchored target (the canvas's picture, whose content starts at the
// whole pixel o) every line is placed, and its dashes counted, from o, and
// runs a little beyond the target's edges: the target moved by whole pixels
// then shows what drawing it afresh shows.

// The dash offset (in pen widths) that starts the pattern of period pixels,
// for a line starting at pixel start, where it starts at pixel o.
double AnchoredDash(Graphics& g, double start, double o, double period) {
  const double w = g.state().PenSize > 0 ? g.state().PenSize : 1;
  double phase = std::fmod(start - o, period);
  if (phase < 0) phase += period;
  return phase / w;
}

// The first minor k (from 2) of a major at pixel p, spaced m, that is not
// before the target's near edge: a major far before it may have any number
// of divisions, which are skipped rather than stepped through. 0 when every
// minor of the major lies before the edge.
std::int64_t FirstMinor(double p, double m, std::int64_t d) {
  const double k = std::floor(-p / m);
  if (!(k > 2)) return 2;
  return k < static_cast<double>(d) ? Numbers::ToInt64(k) : 0;
}

// Calls f(k) for k = from .. to, stepping past no limit of the integers.
template <class F>
void EachMinor(std::int64_t from, std::int64_t to, F f) {
  if (from < 2 || from > to) return;
  for (std::int64_t k = from;; ++k) {
    if (!f(k) || k == to) return;
  }
}

// The minors k (2 to d) of a major at y, spaced m, whose position
// y + (k - 1) × m lies within lo..hi (a little more, for rounding); empty
// (from beyond to) when none does.
struct GridRun {
  std::int64_t from, to;
};
GridRun MinorRun(double y, double m, std::int64_t d, double lo, double hi) {
  auto index = [&](double v) -> std::int64_t {
    if (!(v >= 2)) return 2;
    return v < static_cast<double>(d) ? Numbers::ToInt64(v) : d;
  };
  const double a = std::floor((lo - y) / m);
  const double b = std::ceil((hi - y) / m) + 2;
  // The empty run is 2 to 1, whatever d is: nothing is added to d.
  if (!(b >= 2) || !(a <= static_cast<double>(d))) return {2, 1};
  return {index(a), index(b)};
}

// Calls f(position, major) for the lines of one direction that may show on
// 0..extent (reach pixels beyond it counted): majors at o + c + k × s,
// each followed by its minors every m (d - 1 of them; none when d < 2).
template <class F>
void EachAnchoredLine(double o, double c, double s, double m, std::int64_t d, double extent,
                      double reach, F f) {
  const double k0 = std::floor((-reach - o - c) / s) - 1;
  const double k1 = std::floor((extent + reach - o - c) / s);
  if (!std::isfinite(k0) || !std::isfinite(k1) || k1 - k0 > 1e6) return;
  for (double k = k0; k <= k1; ++k) {
    const double major = o + (c + k * s);
    if (major >= -reach && major <= extent + reach) f(major, true);
    if (d < 2) continue;
    // The minors before the near edge are skipped, not stepped through: a
    // major far outside the target may have any number of divisions.
    const double skip = std::floor((-reach - major) / m);
    const std::int64_t first =
        skip > 1 ? (skip < static_cast<double>(d) ? Numbers::ToInt64(skip) : d) : 1;
    for (std::int64_t i = first; i < d; ++i) {
      const double minor = o + (c + k * s + static_cast<double>(i) * m);
      if (minor > extent + reach) break;
      if (minor >= -reach) f(minor, false);
    }
  }
}

// The grid of a plain (not isometric) kind on an anchored target.
void AnchoredGrid(const WDessin& w, Graphics& g, double zoom, double sx, double sy, double mx,
                  double my, std::int64_t d) {
  const Data_Prefs& p = *w.file.w_Data_Prefs;
  const QPointF o = CanvasRenderer::Picture_Origin(w.display.deltax, w.display.deltay, zoom);
  const double W = g.Width();
  const double H = g.Height();
  const double reach = static_cast<double>(std::max<std::int64_t>(w.display.hiDPI_scale, 1)) + 1;
  auto line = [&](bool major, double x1, double y1, double x2, double y2, double start,
                  double origin) {
    if (major && !p.fl_Grid_dotted) {
      g.DrawLine(x1, y1, x2, y2);
      return;
    }
    const double on = major ? 5 : 2, off = major ? 20 : 10;
    SetDashPixels(g, on, off);
    g.state().DashOffset = AnchoredDash(g, start, origin, on + off);
    DashedLine(g, x1, y1, x2, y2);
    g.SetLineDash({});
    g.state().DashOffset = 0;
  };
  EachAnchoredLine(
      o.x(), zoom * w.display.dx_origine, sx, mx, d, W, reach,
      [&](double x, bool major) { line(major, x, -reach, x, H + reach, -reach, o.y()); });
  EachAnchoredLine(
      o.y(), zoom * w.display.dy_origine, sy, my, d, H, reach,
      [&](double y, bool major) { line(major, -reach, y, W + reach, y, -reach, o.x()); });
}

}  // namespace

void WDessin::Dessine_Grid(Graphics& g, double zoom, bool anchored) const {
  Guarded("WDessin:Dessine_Grid", [&] {
    const Data_Prefs& p = *file.w_Data_Prefs;
    const double iso = 0.5235987756;
    double sx = p.grid_X * zoom;
    double sy = p.grid_Y * zoom;
    if (p.fl_Grid_Isometric) {
      sx = sx * std::cos(iso);
      sy = sy * (2 * std::sin(iso));
    }
    const double div = static_cast<double>(p.grid_Divisions);
    const double mx = p.grid_Divisions >= 1 ? sx / div : 0;
    const double my = p.grid_Divisions >= 1 ? sy / div : 0;
    // A spacing that is not a number of 30 pixels or more (zero spacings, a
    // corrupt setting) leaves the grid out, and so does one so large that
    // the lines' sums would overflow: no two of its lines could show.
    constexpr double kHugeSpacing = 1e300;
    if (!(sx >= 30) || !(sy >= 30) || !(sx <= kHugeSpacing) || !(sy <= kHugeSpacing)) return;
    const std::int64_t d = (mx < 10 || my < 10) ? 0 : p.grid_Divisions;

    const QColor before = g.state().DrawingColor;
    g.SetColor(Module1::returnColor(p.grid_Color, p.grid_hexColor, 100));
    g.SetPenSize(static_cast<double>(display.hiDPI_scale));
    if (anchored && !p.fl_Grid_Isometric) {
      AnchoredGrid(*this, g, zoom, sx, sy, mx, my, d);
      g.SetPenSize(1);
      g.SetColor(before);
      return;
    }

    const double W = g.Width();
    const double H = g.Height();
    const std::int64_t nx = Count(W / sx) + 1;
    std::int64_t ny = Count(H / sy) + 1;
    const QPointF anchor = CanvasRenderer::Picture_Origin(display.deltax, display.deltay, zoom);
    const double ox = anchored ? anchor.x() : display.deltax * zoom;
    const double oox = zoom * display.dx_origine;
    const double oy = anchored ? anchor.y() : display.deltay * zoom;
    const double ooy = zoom * display.dy_origine;
    const double x0 = FirstLine(ox, oox, sx);
    double y0 = FirstLine(oy, ooy, sy);

    // Minor lines beyond the far edge are not visible: the loops stop
    // there, which bounds them whatever the number of divisions.
    if (d > 1 && x0 > mx) {
      SetDashPixels(g, 2, 10);
      for (std::int64_t i = FirstVisible(x0, mx, W); i <= Count(x0 / mx); ++i) {
        const double x = x0 - static_cast<double>(i) * mx;
        if (x > W) continue;
        DashedLine(g, x, 0, x, H);
      }
      g.SetLineDash({});
    }
    for (std::int64_t i = 0; i <= nx; ++i) {
      const double x = x0 + static_cast<double>(i) * sx;
      MajorLine(g, p.fl_Grid_dotted, x, 0, x, H);
      SetDashPixels(g, 2, 10);
      EachMinor(FirstMinor(x, mx, d), d, [&](std::int64_t k) {
        const double xm = x + static_cast<double>(k - 1) * mx;
        if (xm > W) return false;
        DashedLine(g, xm, 0, xm, H);
        return true;
      });
      g.SetLineDash({});
    }

    if (!p.fl_Grid_Isometric) {
      if (d > 1 && y0 > my) {
        SetDashPixels(g, 2, 10);
        for (std::int64_t i = FirstVisible(y0, my, H); i <= Count(y0 / my); ++i) {
          const double y = y0 - static_cast<double>(i) * my;
          if (y > H) continue;
          DashedLine(g, 0, y, W, y);
        }
        g.SetLineDash({});
      }
      for (std::int64_t j = 0; j <= ny; ++j) {
        const double y = y0 + static_cast<double>(j) * sy;
        MajorLine(g, p.fl_Grid_dotted, 0, y, W, y);
        SetDashPixels(g, 2, 10);
        EachMinor(FirstMinor(y, my, d), d, [&](std::int64_t k) {
          const double ym = y + static_cast<double>(k - 1) * my;
          if (ym > H) return false;
          DashedLine(g, 0, ym, W, ym);
          return true;
        });
        g.SetLineDash({});
      }
    } else {
      const double l = 2 * sx;
      const double xs = FirstLine(ox, oox, l) - l;
      const double h = (W - xs) * std::tan(iso);
      ny = Count((H + 2 * h) / sy) + 1;
      y0 = y0 - (std::floor(h / sy) + 1) * sy;
      for (std::int64_t j = 0; j <= ny; ++j) {
        const double y = y0 + static_cast<double>(j) * sy;
        MajorLine(g, p.fl_Grid_dotted, xs, y, W, y + h);
        MajorLine(g, p.fl_Grid_dotted, xs, y, W, y - h);
        SetDashPixels(g, 2, 10);
        // Only the minors whose rising line or falling line crosses the
        // target are drawn: two short runs of them, found by number rather
        // than stepped to, since spacings and divisions may be far larger
        // than the target.
        if (d > 1) {
          const double t = std::tan(iso);
          const double margin = my + 2;
          const GridRun rising = MinorRun(y, my, d, -h - margin, -h + H + t * W + margin);
          const GridRun falling = MinorRun(y, my, d, h - t * W - margin, h + H + margin);
          const GridRun& first = rising.from <= falling.from ? rising : falling;
          const GridRun& second = rising.from <= falling.from ? falling : rising;
          auto draw = [&](std::int64_t from, std::int64_t to) {
            EachMinor(from, to, [&](std::int64_t k) {
              const double ym = y + static_cast<double>(k - 1) * my;
              DashedLine(g, xs, ym, W, ym + h);
              DashedLine(g, xs, ym, W, ym - h);
              return true;
            });
          };
          draw(first.from, first.to);
          // The second run, past what the first drew (first.to is below
          // second.to, so one more cannot overflow).
          if (second.to > first.to) draw(std::max(second.from, first.to + 1), second.to);
        }
        g.SetLineDash({});
      }
    }

    g.SetPenSize(1);
    g.SetColor(before);
  });
}

void WDessin::Dessine_PageBreak(Graphics& g, double zoom, bool anchored) const {
  Guarded("WDessin:Dessine_PageBreak", [&] {
    const QColor before = g.state().DrawingColor;
    const double s = static_cast<double>(display.hiDPI_scale);
    g.SetPenSize(2 * s);
    g.SetColor(Module1::grey);
    const double L = static_cast<double>(display.Largeur_Dessin_initiale);
    const double Hd = static_cast<double>(display.Hauteur_Dessin_initiale);

    if (display.PageW == 0 || display.PageH == 0) {
      if (display.Largeur_Dessin_initiale != 0 && display.Hauteur_Dessin_initiale != 0)
        g.DrawRectangle(0, 0, L * s, Hd * s);
    } else {
      std::int64_t nc = Numbers::ToInt64(L / display.PageW);
      if (L - static_cast<double>(nc) * display.PageW < 1) nc = nc - 1;
      std::int64_t nr = Numbers::ToInt64(Hd / display.PageH);
      if (Hd - static_cast<double>(nr) * display.PageH < 1) nr = nr - 1;

      // Anchored, the boundaries fall at whole pixels from the content's
      // start rather than from the offsets.
      const QPointF o = CanvasRenderer::Picture_Origin(display.deltax, display.deltay, zoom);
      const double ox = anchored ? o.x() : 0, oy = anchored ? o.y() : 0;
      const double ddx = anchored ? 0 : display.deltax, ddy = anchored ? 0 : display.deltay;
      const double ax = ddx + static_cast<double>(display.Print_dx) + ox / zoom;
      const double ay = ddy + static_cast<double>(display.Print_dy) + oy / zoom;
      const double X0 = (ddx + static_cast<double>(display.Print_dx)) * zoom + ox;
      const double Y0 = (ddy + static_cast<double>(display.Print_dy)) * zoom + oy;
      const double lenV = static_cast<double>(display.Hauteur_Dessin) * s;
      const double lenH = static_cast<double>(display.Largeur_Dessin) * s;
      const double W = g.Width();
      const double H = g.Height();
      // Anchored, a line just beyond an edge that its width brings onto the
      // target is drawn too.
      const double lo = anchored ? -(s + 1) : 0;
      const double xhi = W - lo, yhi = H - lo;

      double last = -std::numeric_limits<double>::infinity();
      for (std::int64_t j = 0; j <= nc;) {
        const double x =
            static_cast<double>(Numbers::ToInt64(
                (static_cast<double>(j) * display.PageW + ddx + display.Print_dx) * zoom)) +
            ox;
        if (x >= lo && x <= xhi && x != last) g.DrawLine(x, Y0, x, Y0 + lenV);
        last = x;
        if (!NextBoundary(j, nc, x, ax, display.PageW, zoom, lo, xhi)) break;
      }
      const double xr =
          static_cast<double>(Numbers::ToInt64((display.Print_dx + ddx) * zoom + lenH)) + ox;
      if (xr >= lo && xr <= xhi) g.DrawLine(xr, Y0, xr, Y0 + lenV);

      last = -std::numeric_limits<double>::infinity();
      for (std::int64_t i = 0; i <= nr;) {
        const double y =
            static_cast<double>(Numbers::ToInt64(
                (static_cast<double>(i) * display.PageH + ddy + display.Print_dy) * zoom)) +
            oy;
        if (y >= lo && y <= yhi && y != last) g.DrawLine(X0, y, X0 + lenH, y);
        last = y;
        if (!NextBoundary(i, nr, y, ay, display.PageH, zoom, lo, yhi)) break;
      }
      const double yb =
          static_cast<double>(Numbers::ToInt64((display.Print_dy + ddy) * zoom + lenV)) + oy;
      if (yb >= lo && yb <= yhi) g.DrawLine(X0, yb, X0 + lenH, yb);
    }

    g.SetPenSize(1);
    g.SetColor(before);
  });
}
