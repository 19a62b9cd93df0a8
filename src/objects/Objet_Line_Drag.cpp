// The drag of a line's end, free or held to the allowed directions.
#include <cmath>

#include "core/Module1.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Line.h"
#include "objects/OwnDrawing.h"
#include "platform/Services.h"

void Objet_Line::Modifie(double x, double y, const HandleDrag& drag) {
  if (isLocked) {
    Services::instance().Beep();
    return;
  }
  Guarded("Objet_Line:DoModifie", [&] {
    if (OwnDrawing::Fl_Create(*this) && drag.fromCentre) {
      // Drawn from its centre: the centre stays at the press point.
      const double cx = (LPointsX[0] + LPointsX[1]) / 2;
      const double cy = (LPointsY[0] + LPointsY[1]) / 2;
      const double ddx = x - cx, ddy = y - cy;
      LPointsX[1] = cx + ddx;
      LPointsY[1] = cy + ddy;
      LPointsX[0] = cx - ddx;
      LPointsY[0] = cy - ddy;
    } else {
      if (x_modif >= 0) LPointsX[x_modif] = x;
      if (y_modif >= 0) LPointsY[y_modif] = y;
    }
    Min_Max();
  });
}

namespace {

// The allowed direction nearest to a (degrees), in radians: the earliest
// entry wins a tie, and an entry's own angle wins over its opposite.
double NearestAllowedDirection(double a) {
  const CheckedArray<double>& table = Module1::Tab_ConstrainAngle;
  double best = 181.0;
  long index = -1;
  double added = 0;
  for (long i = 0; i <= table.LastIndex(); ++i) {
    const double d1 = Geometrie::Delta_Angle(table[i], a);
    if (d1 < best) {
      best = d1;
      index = i;
      added = 0;
    }
    const double d2 = Geometrie::Delta_Angle(table[i] + 180, a);
    if (d2 < best) {
      best = d2;
      index = i;
      added = 180;
    }
  }
  return (table[index] + added) * 3.141592653589793 / 180;
}

}  // namespace

void Objet_Line::Modifie_Contraint(double x, double y, const HandleDrag& drag) {
  if (isLocked) {
    Services::instance().Beep();
    return;
  }
  Guarded("Objet_Line:DoModifie_Contraint", [&] {
    const bool option = Services::instance().CurrentModifiers().option;
    // Without a direction to hold to, the end follows the pointer freely.
    if (x_modif != y_modif || (!option && Module1::Tab_ConstrainAngle.empty())) {
      if (x_modif >= 0) LPointsX[x_modif] = x;
      if (y_modif >= 0) LPointsY[y_modif] = y;
      Min_Max();
      return;
    }
    const long m = x_modif == 1 ? 1 : 0;
    const long k = 1 - m;
    const bool fromCentre = OwnDrawing::Fl_Create(*this) && drag.constrainedFromCentre;
    if (fromCentre) {
      LPointsX[k] = drag.Pivot_x;
      LPointsY[k] = drag.Pivot_y;
    }
    const double theta =
        option ? Geometrie::Angle2Pt(LPointsX[k], LPointsY[k], LPointsX[m], LPointsY[m])
               : NearestAllowedDirection(Geometrie::Angle2Pt(LPointsX[k], LPointsY[k], x, y) *
                                         57.29577951308232);
    const double ddx = x - LPointsX[k];
    const double ddy = y - LPointsY[k];
    // The end goes along the pointer's larger offset; the other coordinate
    // follows from the direction. Near the vertical (or horizontal) the
    // direction's tangent (or cotangent) would put it far away: there the
    // other coordinate stays that of the fixed end.
    const double s = std::sin(theta), c = std::cos(theta);
    if (std::abs(ddx) > std::abs(ddy)) {
      LPointsX[m] = LPointsX[k] + ddx;
      LPointsY[m] = std::abs(c) > 0.00001 ? LPointsY[k] + ddx * std::tan(theta) : LPointsY[k];
    } else {
      LPointsY[m] = LPointsY[k] + ddy;
      LPointsX[m] = std::abs(s) > 0.00001 ? LPointsX[k] + ddy / std::tan(theta) : LPointsX[k];
    }
    if (fromCentre) {
      LPointsX[k] = 2 * drag.Pivot_x - LPointsX[m];
      LPointsY[k] = 2 * drag.Pivot_y - LPointsY[m];
    }
    Min_Max();
  });
}
