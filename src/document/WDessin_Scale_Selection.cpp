// The drag of a corner of element 0: scaling the selection about the side
// opposite the grabbed corner, or spanning the marquee or zoom rectangle.
#include <cmath>

#include "core/Module1.h"
#include "core/ToolId.h"
#include "core/ToolRecord.h"
#include "document/WDessin.h"
#include "document/WDessin_ToolSupport.h"

namespace {

// The factor that takes the grabbed side from its previous position to the
// pointer, the other side fixed. A divisor of zero (a selection without
// extent on that axis, or one flattened by an earlier step) leaves the axis
// unscaled rather than make a coordinate infinite.
double SideFactor(double numerator, double divisor) {
  if (divisor == 0) return 1;
  const double f = numerator / divisor;
  return std::isfinite(f) ? f : 1;
}

}  // namespace

void WDessin::DoMouseDrag_0(double x, double y) {
  Guarded("WDessin:DoMouseDrag_0", [&] {
    if (x == gesture.XP && y == gesture.YP) return;
    const Ref<Objet_Dessin> zero = Liste_Objet[0];

    if (!gesture.fl_scale_selected) {
      const Tool::Id T = ToolSupport::Tool();
      if (Tool::Has(T, Tool::DragsFrame)) {
        zero->Modifie(x, y, Handle_Drag());
        gesture.fl_Draw_Zero = true;
      }
      return;
    }

    const double X0 = zero->LPointsX[0];
    const double X1 = zero->LPointsX[1];
    const double Y0 = zero->LPointsY[0];
    const double Y1 = zero->LPointsY[1];

    double sx = 1;
    double sy = 1;
    if (zero->x_modif == 0)
      sx = SideFactor(X1 - x, X1 - gesture.XP);
    else if (zero->x_modif == 1)
      sx = SideFactor(x - X0, gesture.XP - X0);
    if (zero->y_modif == 0)
      sy = SideFactor(Y1 - y, Y1 - gesture.YP);
    else if (zero->y_modif == 1)
      sy = SideFactor(y - Y0, gesture.YP - Y0);

    if (ToolSupport::ShiftOrKey39Down()) {
      const double mean = (sx + sy) / 2;
      sx = mean;
      sy = mean;
    }

    double dx = 0;
    double dy = 0;
    if (zero->x_modif == 0)
      dx = X1 * (1 - sx);
    else if (zero->x_modif == 1)
      dx = X0 * (1 - sx);
    if (zero->y_modif == 0)
      dy = Y1 * (1 - sy);
    else if (zero->y_modif == 1)
      dy = Y0 * (1 - sy);

    for (std::int64_t i = 1; i <= NbSelected; ++i) {
      const Ref<Objet_Dessin> o = Liste_Objet[Liste_Selected[i]];
      // Scaling has no lock test of its own and the move would refuse a
      // locked object, leaving it scaled about the origin: it is left alone.
      if (o->isLocked) continue;
      o->Scale(sx, sy, Module1::fl_scale_Texts, Module1::fl_scale_Arrows);
      o->Deplace(dx, dy);
    }
  });
}
