// The rotation tool (tool 17). Armed by the rotate prompt ("All from the
// next click"), one press turns the whole selection by the typed angle
// about the pressed point, as one undo step, and the arrow comes back. The
// rotation drawn with the pointer in three clicks is not built: its press
// ends at once.
#include <cmath>

#include "core/ToolId.h"
#include "document/DocumentEdit.h"
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie.h"

namespace {

// The selection turned by s radians about (px, py) as one rigid figure:
// every object moved by the displacement of the selection box's centre
// turned about the pivot, then turned about that moved centre, which
// amounts to turning it about the pivot.
void TurnSelection(WDessin& d, double px, double py, double s) {
  d.Calcul_RectSelect(true);
  const Objet_Dessin& box = *d.Liste_Objet[0];
  const double cx = (box.LPointsX[0] + box.LPointsX[1]) * 0.5;
  const double cy = (box.LPointsY[0] + box.LPointsY[1]) * 0.5;
  const double theta = Geometrie::Angle2Pt(px, py, cx, cy) + s;
  const double dist = Geometrie::Distance(px, py, cx, cy);
  const double dx = px - cx + dist * std::cos(theta);
  const double dy = py - cy + dist * std::sin(theta);
  for (std::int64_t k = 1; k <= d.NbSelected; ++k)
    d.Liste_Objet[d.Liste_Selected[k]]->Deplace(dx, dy);
  for (std::int64_t k = 1; k <= d.NbSelected; ++k)
    d.Liste_Objet[d.Liste_Selected[k]]->Rotate(cx + dx, cy + dy, s);
}

}  // namespace

bool WDessin::DoToolRotation(double x, double y) {
  return Guarded("WDessin:DoToolRotation", false, [&] {
    if (Fl_ToolRotation <= 5) {
      // The rotation by clicks: nothing follows the press.
      Fl_ToolRotation = 0;
      Fl_Create = false;
      MMouseDown = 0;
      Module1::fl_MouseDown = false;
      return false;
    }
    // The click of the armed rotation: its angle about the press.
    const double a = angleRotation;
    Geometrie::CX1 = x;
    Geometrie::CY1 = y;
    DocumentEdit edit(*this);
    TurnSelection(*this, x, y, a);
    // The press ends here; the tool palette changes tools only then.
    Fl_ToolRotation = 0;
    MMouseDown = 0;
    Fl_Create = false;
    Module1::fl_MouseDown = false;
    Fl_KeyOptionDown = false;
    edit.Selection_Touched();
    ToolSupport::Palette().DoSelectTools(Tool::Arrow);
    return false;
  });
}
