// The dimension line of a linear, chained, radius or diameter dimension:
// its value text placed above, in or under the line (turned with it when
// the style asks), the stacked tolerance texts beside it, and the line
// itself, split around a text that sits in it, with the style's heads.
#include <cmath>

#include "core/Data_Cote.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "geometry/Geometrie.h"
#include "tools/DimensionSupport.h"

using Dimension::Segment;

void Dimension::DoLigneCote(WDessin& d, double px, double py, double ax, double ay, double bx,
                            double by, bool arrowAtStart, bool arrowAtEnd, const QString& prefix) {
  const Data_Cote& C = *d.file.w_Data_Cote;
  Dimension::LentArrows arrows(d);
  double coef = 0, factor = 0;
  Dimension::Factors(d, coef, factor);
  const QString suffix = Dimension::Return_Str_Unite(d);
  const double TS = static_cast<double>(C.Cote_TextSize);
  // A position outside the three the style knows is taken as above.
  const std::int64_t pos = C.Cote_Text_Pos >= 0 && C.Cote_Text_Pos <= 2 ? C.Cote_Text_Pos : 0;
  const bool turned = C.Cote_Flag_Tournetexte;

  // The ends of the dimension line, on P's side of AB.
  const double dist = Geometrie::Dist_Point_Line(px, py, ax, ay, bx, by);
  const double theta = Geometrie::Angle2Pt(ax, ay, bx, by);
  const double nx = std::sin(theta), ny = -std::cos(theta);
  double e1x = ax + dist * nx, e1y = ay + dist * ny;
  double e2x = bx + dist * nx, e2y = by + dist * ny;
  if (!(Geometrie::Dist_Point_Line(px, py, e1x, e1y, e2x, e2y) < dist)) {
    e1x = ax - dist * nx;
    e1y = ay - dist * ny;
    e2x = bx - dist * nx;
    e2y = by - dist * ny;
  }
  const bool vertical = std::abs(e2x - e1x) < 0.0001;
  const bool horizontal = !vertical && std::abs(e2y - e1y) < 0.0001;
  const double mx = (e1x + e2x) / 2, my = (e1y + e2y) / 2;

  const double value = Geometrie::Distance(ax, ay, bx, by) * coef;
  const QString text = prefix + Dimension::Do_Text_Cote(d, value, factor, suffix);
  const double lift = (!vertical && !horizontal ? 3 : 0) + (C.Cote_Tolerance == 2 ? TS * 0.5 : 0);

  // The readable angle: a turned text never reads towards the left.
  double phi = theta;
  if (1.5707963267949 < theta && theta < 4.7123889803847)
    phi = theta < 3.141592653589793 ? theta + 3.141592653589793 : theta - 3.141592653589793;
  const double s = std::sin(phi), c = std::cos(phi);

  // The text's width, measured on a text that leaves again at once.
  double W = 0;
  {
    const std::int64_t before = d.Dim_Liste;
    Dimension::AddText(d, text, 0, 0, 0, 0, false);
    const Objet_Dessin& measured = *d.Liste_Objet[d.Dim_Liste];
    W = measured.LPointsX[1] - measured.LPointsX[0];
    DocumentEdit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Truncate(before);
  }

  // The value text.
  const double R = 0.5 * std::sqrt(W * W + TS * TS);
  const double deg = phi * 57.29577951308232;
  double tx = mx, ty = my + TS / 2 - 3, alpha = 0;
  std::int64_t align = 1;
  if (vertical) {
    if (turned) {
      alpha = 270;
      if (pos == 0) tx = e1x - TS / 2 - 1, ty = my + TS / 2;
      if (pos == 1) tx = e1x;
      if (pos == 2) tx = e1x + 3 + TS / 2, ty = my + TS / 2;
    } else {
      if (pos == 0) tx = e1x - 3, ty = my + TS / 2, align = 2;
      if (pos == 1) tx = e1x;
      if (pos == 2) tx = e1x + 4, ty = my + TS / 2, align = 0;
    }
  } else if (horizontal) {
    if (pos == 0) ty = e1y - 3 - lift;
    if (pos == 1) ty = e1y - 1.5 + TS / 2;
    if (pos == 2) ty = e1y + TS + 1;
  } else if (turned) {
    alpha = deg;
    if (pos == 0) tx = mx + (4 + TS / 10) * s, ty = my - (4 + TS / 10) * c;
    if (pos == 2) tx = mx - (TS + 3) * s, ty = my + (TS + 3) * c;
  } else {
    if (pos == 0) tx = mx + (R - TS / 2 + 3) * s, ty = my - (R - TS / 2 + 3) * c;
    if (pos == 2) tx = mx - (TS / 2 + R) * s, ty = my + (TS / 2 + R) * c;
  }
  Dimension::AddText(d, text, tx, ty, align, alpha);

  // The gap the text leaves in the line.
  double gap = W + 6;
  if (vertical && alpha == 0) {
    const Objet_Dessin& added = *d.Liste_Objet[d.Dim_Liste];
    gap = added.LPointsY[1] - added.LPointsY[0] + 6;
  }

  if (C.Cote_Tolerance == 2) {
    const Objet_Dessin& valueText = *d.Liste_Objet[d.Dim_Liste];
    const double hw = (valueText.Max_x - valueText.Min_x) / 2;
    const double hh = (valueText.Max_y - valueText.Min_y) / 2;
    const double qx = mx + lift * s, qy = my - lift * c;
    for (int k = 0; k < 2; ++k) {
      Dimension::AddText(d, k == 0 ? C.Cote_Tolerance_String1 : C.Cote_Tolerance_String2, qx, qy, 1,
                         turned ? deg : 0);
      const Ref<Objet_Dessin> tolerance = d.Liste_Objet[d.Dim_Liste];
      const double r = (tolerance->Max_x - tolerance->Min_x) / 2 + 2 + hw;
      const double across = k == 0 ? -hh : hh;  // the first above, the second below
      if (turned)
        tolerance->Deplace(r * c - across * s, r * s + across * c);
      else
        tolerance->Deplace(r, across);
    }
  }

  if (pos == 1) {
    const double L = Geometrie::Distance(e1x, e1y, e2x, e2y);
    // Two points on one another leave no direction for the gap: none then.
    const double gx = L > 0 ? gap * (e2x - e1x) / L : 0;
    const double gy = L > 0 ? gap * (e2y - e1y) / L : 0;
    Dimension::AddLine(d, Segment{e1x, e1y, (e1x + e2x - gx) / 2, (e1y + e2y - gy) / 2},
                       arrowAtStart, false);
    Dimension::AddLine(d, Segment{(e1x + e2x + gx) / 2, (e1y + e2y + gy) / 2, e2x, e2y}, false,
                       arrowAtEnd);
  } else {
    Dimension::AddLine(d, Segment{e1x, e1y, e2x, e2y}, arrowAtStart, arrowAtEnd);
  }
  arrows.Restore();
}
