// The grid and the page breaks, drawn under the objects of the cached
// picture (or of an exported picture) at the zoom of that target.
#include <QtGui/QPainterPath>
#include <algorithm>
#include <cmath>

#include "core/Module1.h"
#include "core/Module1_Colors.h"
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
// once no further boundary can fall on the target (0 to extent).
bool NextBoundary(std::int64_t& j, std::int64_t n, double p, double a, double page, double zoom,
                  double extent) {
  if (!(page > 0 && zoom > 0) || !std::isfinite(p)) {
    ++j;
    return j <= n;
  }
  if (p > extent) return false;
  // The first boundary at the next pixel on (the one before, for rounding).
  const double target = std::max(p + 1, 0.0);
  const double next = std::ceil((target / zoom - a) / page) - 1;
  const std::int64_t jn = Numbers::ToInt64(next, n);
  j = std::max(j + 1, jn);
  return j <= n;
}

}  // namespace

void WDessin::Dessine_Grid(Graphics& g, double zoom) const {
  Guarded("WDessin:Dessine_Grid", [&] {
    const Data_Prefs& p = *w_Data_Prefs;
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
    // A spacing that is not a finite number of 30 pixels or more (zero
    // spacings, a corrupt setting) leaves the grid out.
    if (!(sx >= 30) || !(sy >= 30) || !std::isfinite(sx) || !std::isfinite(sy)) return;
    const std::int64_t d = (mx < 10 || my < 10) ? 0 : p.grid_Divisions;

    const QColor before = g.state().DrawingColor;
    g.SetColor(Module1::returnColor(p.grid_Color, p.grid_hexColor, 100));
    g.SetPenSize(static_cast<double>(hiDPI_scale));

    const double W = g.Width();
    const double H = g.Height();
    const std::int64_t nx = Count(W / sx) + 1;
    std::int64_t ny = Count(H / sy) + 1;
    const double ox = deltax * zoom;
    const double oox = zoom * dx_origine;
    const double oy = deltay * zoom;
    const double ooy = zoom * dy_origine;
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
      for (std::int64_t k = 2; k <= d; ++k) {
        const double xm = x + static_cast<double>(k - 1) * mx;
        if (xm > W) break;
        DashedLine(g, xm, 0, xm, H);
      }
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
        for (std::int64_t k = 2; k <= d; ++k) {
          const double ym = y + static_cast<double>(k - 1) * my;
          if (ym > H) break;
          DashedLine(g, 0, ym, W, ym);
        }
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
        for (std::int64_t k = 2; k <= d; ++k) {
          const double ym = y + static_cast<double>(k - 1) * my;
          if (ym - h > H) break;
          DashedLine(g, xs, ym, W, ym + h);
          DashedLine(g, xs, ym, W, ym - h);
        }
        g.SetLineDash({});
      }
    }

    g.SetPenSize(1);
    g.SetColor(before);
  });
}

void WDessin::Dessine_PageBreak(Graphics& g, double zoom) const {
  Guarded("WDessin:Dessine_PageBreak", [&] {
    const QColor before = g.state().DrawingColor;
    const double s = static_cast<double>(hiDPI_scale);
    g.SetPenSize(2 * s);
    g.SetColor(Module1::grey);
    const double L = static_cast<double>(Largeur_Dessin_initiale);
    const double Hd = static_cast<double>(Hauteur_Dessin_initiale);

    if (PageW == 0 || PageH == 0) {
      if (Largeur_Dessin_initiale != 0 && Hauteur_Dessin_initiale != 0)
        g.DrawRectangle(0, 0, L * s, Hd * s);
    } else {
      std::int64_t nc = Numbers::ToInt64(L / PageW);
      if (L - static_cast<double>(nc) * PageW < 1) nc = nc - 1;
      std::int64_t nr = Numbers::ToInt64(Hd / PageH);
      if (Hd - static_cast<double>(nr) * PageH < 1) nr = nr - 1;

      const double ax = deltax + static_cast<double>(Print_dx);
      const double ay = deltay + static_cast<double>(Print_dy);
      const double X0 = ax * zoom;
      const double Y0 = ay * zoom;
      const double lenV = static_cast<double>(Hauteur_Dessin) * s;
      const double lenH = static_cast<double>(Largeur_Dessin) * s;
      const double W = g.Width();
      const double H = g.Height();

      double last = -1;
      for (std::int64_t j = 0; j <= nc;) {
        const double x = static_cast<double>(
            Numbers::ToInt64((static_cast<double>(j) * PageW + deltax + Print_dx) * zoom));
        if (x >= 0 && x <= W && x != last) g.DrawLine(x, Y0, x, Y0 + lenV);
        last = x;
        if (!NextBoundary(j, nc, x, ax, PageW, zoom, W)) break;
      }
      const double xr = static_cast<double>(Numbers::ToInt64((Print_dx + deltax) * zoom + lenH));
      if (xr >= 0 && xr <= W) g.DrawLine(xr, Y0, xr, Y0 + lenV);

      last = -1;
      for (std::int64_t i = 0; i <= nr;) {
        const double y = static_cast<double>(
            Numbers::ToInt64((static_cast<double>(i) * PageH + deltay + Print_dy) * zoom));
        if (y >= 0 && y <= H && y != last) g.DrawLine(X0, y, X0 + lenH, y);
        last = y;
        if (!NextBoundary(i, nr, y, ay, PageH, zoom, H)) break;
      }
      const double yb = static_cast<double>(Numbers::ToInt64((Print_dy + deltay) * zoom + lenV));
      if (yb >= 0 && yb <= H) g.DrawLine(X0, yb, X0 + lenH, yb);
    }

    g.SetPenSize(1);
    g.SetColor(before);
  });
}
