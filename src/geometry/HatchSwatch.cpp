#include "geometry/HatchSwatch.h"

#include <QtGui/QColor>
#include <cmath>

#include "core/Module1.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"

namespace Module1 {

namespace {

enum class SwatchEdge { Left, Top, Bottom, Right };

}  // namespace

// The rectangle sweep of the fills, in whole pixels: every step length loses
// its fraction when it is taken and every position is a whole number, so
// the lines of a family are only nearly parallel, as a swatch has them.
void DoHachure_Canvas(Graphics& g, int w, int h, double angle, double p, double q) {
  if (!(p > 0) || w < 0 || h < 0) return;
  const double theta = std::atan(std::tan(angle));
  if (!std::isfinite(theta)) return;
  const double s = std::sin(theta);
  const double c = std::cos(theta);
  const double as = std::abs(s);
  const double D = std::trunc(std::abs(theta / 3.141592653589793 * 180));
  const bool rising = theta > 0;
  const double x1 = 0, y1 = 0, x2 = w, y2 = h;

  double fx = x1, fy = rising ? y1 : y2;
  double sx = x1, sy = rising ? y1 : y2;
  SwatchEdge fe = SwatchEdge::Left;
  SwatchEdge se = rising ? SwatchEdge::Top : SwatchEdge::Bottom;
  if (D == 90) {
    fe = rising ? SwatchEdge::Bottom : SwatchEdge::Top;
    fy = rising ? y2 : y1;
  }
  if (D == 0) {
    se = SwatchEdge::Right;
    sx = x2;
  }

  // The whole pixels an end on edge e moves for spacing t.
  auto step = [&](SwatchEdge e, double t) {
    return std::trunc(e == SwatchEdge::Left || e == SwatchEdge::Right ? t / c : t / as);
  };
  // A spacing that truncates to no pixel for both ends would draw the same
  // line for ever.
  auto stuck = [&](double t) { return step(fe, t) == 0 && step(se, t) == 0; };

  bool second = false;  // the next move uses the second spacing
  while (true) {
    const bool usesSecond = second && q > 0;
    const double t = usesSecond ? q : p;
    second = !second;

    // First end.
    if (fe == SwatchEdge::Left) {
      const double yn = rising ? fy + step(fe, t) : fy - step(fe, t);
      if (rising ? yn < y2 : yn > y1) {
        fy = yn;
      } else {
        if (D == 0) return;
        const double xn =
            std::trunc(x1 + (t - (rising ? y2 - fy : fy - y1) * c) / (rising ? s : as));
        if (xn > x2) return;
        fx = xn;
        fy = rising ? y2 : y1;
        fe = rising ? SwatchEdge::Bottom : SwatchEdge::Top;
      }
    } else {
      fx = fx + step(fe, t);
      if (fx >= x2) return;
    }

    // Second end.
    if (se == SwatchEdge::Right) {
      sy = rising ? sy + step(se, t) : sy - step(se, t);
      if (rising ? sy >= y2 : sy <= y1) return;
    } else {
      const double xn = sx + step(se, t);
      if (xn < x2) {
        sx = xn;
      } else {
        if (D == 90) return;
        const double yn = rising ? std::trunc(y1 + (t - (x2 - sx) * s) / c)
                                 : std::trunc(y2 - (t - (x2 - sx) * as) / c);
        if (rising ? yn > y2 : yn < y1) return;
        sx = x2;
        sy = yn;
        se = SwatchEdge::Right;
      }
    }

    g.DrawLine(fx, fy, sx, sy);
    if (usesSecond ? stuck(q) || stuck(p) : stuck(p)) return;
  }
}

void Hachure_Swatch(Graphics& picture, double targetWidth, int w, int h, double angle1,
                    double space1, double space2, double angle2, double space3, double space4,
                    bool selected, double lineWidth) {
  const bool dark = Module1::g_IsDarkMode;
  bool ground = true;
  QColor back;
  QColor line;
  if (selected) {
    back = dark ? QColor(180, 180, 180) : Module1::black;
    line = dark ? QColor(29, 29, 29) : Module1::white;
  } else if (!dark) {
    ground = false;
    line = Module1::black;
  } else if (targetWidth > 50) {
    ground = false;
    line = Module1::white;
  } else {
    back = QColor(80, 80, 80);
    line = QColor(238, 238, 238);
  }
  if (ground) {
    picture.SetColor(back);
    picture.FillRectangle(0, 0, picture.Width(), picture.Height());
  }
  picture.SetColor(line);
  // A width that is no positive number draws the thinnest line.
  picture.SetPenSize(lineWidth > 0 && std::isfinite(lineWidth) ? 2 * lineWidth : 0);
  DoHachure_Canvas(picture, w, h, angle1, space1, space2);
  DoHachure_Canvas(picture, w, h, angle2, space3, space4);
  picture.SetPenSize(1);
  picture.DrawLine(0, 0, w, 0);
  picture.DrawLine(0, 0, 0, h);
  picture.DrawLine(0, h, w, h);
  picture.DrawLine(w, 0, w, h);
}

void Hachure_Canvas(Graphics& target, int w, int h, double angle1, double space1, double space2,
                    double angle2, double space3, double space4, bool selected, double lineWidth) {
  const int pw = Numbers::ToInt(2 * target.Width());
  const int ph = Numbers::ToInt(2 * target.Height());
  if (pw <= 0 || ph <= 0) return;
  Picture picture(pw, ph);
  Hachure_Swatch(picture.graphics(), target.Width(), w, h, angle1, space1, space2, angle2, space3,
                 space4, selected, lineWidth);
  target.DrawPicture(picture.image(), 0, 0, target.Width(), target.Height(), 0, 0, picture.Width(),
                     picture.Height());
}

void Hachure_Canvas(Graphics& target, int w, int h, double angle1, double space1, double space2,
                    double angle2, double space3, double space4, bool selected) {
  Hachure_Canvas(target, w, h, angle1, space1, space2, angle2, space3, space4, selected,
                 Module1::Epaisseur_Hachure);
}

}  // namespace Module1
