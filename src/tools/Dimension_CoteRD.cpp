// The radius and diameter dimensions: the press picks a circle or circular
// arc and keeps its circle's square in the reserved rectangle; the release
// dimensions it at the pointer: along the leader inside the circle, or with
// a leader, an extension line, a shoulder and the value outside it.
#include <cmath>

#include "core/Data_Cote.h"
#include "core/Module1.h"
#include "core/ToolId.h"
#include "core/Tools_Palette.h"
#include "core/Translation.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_RRect.h"
#include "platform/Services.h"
#include "tools/DimensionSupport.h"

using Dimension::Segment;

namespace {

// The square of a circle or circular arc's whole circle; false for any
// other object and for a circle without size.
bool RadiusCircleSquare(const Ref<Objet_Dessin>& O, double& x0, double& y0, double& x1,
                        double& y1) {
  if (!O->is_Circle()) return false;
  if (O.as<Objet_Arc>()) {
    const double xc = O->LPointsX[0], yc = O->LPointsY[0], rx = O->LPointsX[1];
    x0 = xc - rx;
    y0 = yc - rx;
    x1 = xc + rx;
    y1 = yc + rx;
  } else if (O.as<Objet_Oval>()) {
    x0 = O->LPointsX[0];
    y0 = O->LPointsY[0];
    x1 = O->LPointsX[1];
    y1 = O->LPointsY[1];
  } else {
    return false;
  }
  return std::abs(x1 - x0) > 0;
}

// What the press at (x, y) dimensions when the picked object gives no
// circle: a circle or arc under the press (a rounded corner's edge may be
// the object the pointer found), else a rounded rectangle's quarter-circle
// corner there. The topmost first; false when nothing there has a radius.
// under tells whether any object lies under the press.
bool RadiusCircleUnder(WDessin& d, double x, double y, double& x0, double& y0, double& x1,
                       double& y1, bool& under) {
  const double t = d.snap.sensitivity;
  const std::vector<std::int64_t> near = d.Objects_Near(x, y, t);
  for (auto it = near.rbegin(); it != near.rend(); ++it) {
    if (*it < 1 || *it > d.Dim_Liste) continue;
    const Ref<Objet_Dessin>& o = d.Liste_Objet[*it];
    if (!ToolSupport::SelectableLayer(d, o->Num_Layer) || !o->Clic_On(x, y, t)) continue;
    under = true;
    if (RadiusCircleSquare(o, x0, y0, x1, y1)) return true;
  }
  for (auto it = near.rbegin(); it != near.rend(); ++it) {
    if (*it < 1 || *it > d.Dim_Liste) continue;
    const Ref<Objet_RRect> r = d.Liste_Objet[*it].as<Objet_RRect>();
    if (!r || !ToolSupport::SelectableLayer(d, r->Num_Layer)) continue;
    QPointF c;
    double radius = 0;
    if (!r->Corner_Circle_Near(x, y, t, c, radius)) continue;
    x0 = c.x() - radius;
    y0 = c.y() - radius;
    x1 = c.x() + radius;
    y1 = c.y() + radius;
    return true;
  }
  return false;
}

}  // namespace

bool Dimension::InitToolCot_R_D(WDessin& d) {
  Dimension::State& ds = Dimension::Of(d);
  return Guarded("WDessin:InitToolCot_R_D", false, [&]() -> bool {
    d.Do_Find_Object_Clicked(1);
    const double px = d.gesture.XP, py = d.gesture.YP;
    // The square of the whole circle; a circle without size has none.
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool circle = false;
    if (d.NbSelected == 1) {
      const Ref<Objet_Dessin> O = d.Liste_Objet[d.Liste_Selected[1]];
      O->isSelected = false;
      circle = RadiusCircleSquare(O, x0, y0, x1, y1);
    }
    bool under = d.NbSelected == 1;
    if (under) DocumentEdit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Clear_Selection();
    if (!circle) circle = RadiusCircleUnder(d, px, py, x0, y0, x1, y1, under);
    // The end-point snap takes a press on a rounded corner's arc to its
    // box's corner, where no outline runs: what lies under the pointer
    // itself counts too.
    if (!circle && d.display.Coef_Zoom > 0) {
      const double rx =
          static_cast<double>(d.gesture.XPre) / d.display.Coef_Zoom - d.display.deltax;
      const double ry =
          static_cast<double>(d.gesture.YPre) / d.display.Coef_Zoom - d.display.deltay;
      if (rx != px || ry != py) circle = RadiusCircleUnder(d, rx, ry, x0, y0, x1, y1, under);
    }
    if (!circle && !under) {
      d.gesture.MMouseDown = 0;
      Module1::fl_MouseDown = false;
      if (!Module1::mTools_Palette) throw NilObjectException();
      Module1::mTools_Palette->DoSelectTools(Tool::Arrow);
      d.Update_Mouse_Cursor();
      return true;
    }
    if (!circle) {
      d.gesture.MMouseDown = 0;
      Module1::fl_MouseDown = false;
      Services::instance().ShowMessage(Translation::dc_only_with_a_circle());
      return false;
    }
    const Ref<Objet_Dessin>& box = d.Liste_Objet[0];
    box->LPointsX[0] = x0;
    box->LPointsY[0] = y0;
    box->LPointsX[1] = x1;
    box->LPointsY[1] = y1;
    box->isModif = false;
    box->Min_Max();
    d.gesture.Objet_Drag = 0;
    d.gesture.Fl_Create = true;
    ds.Fl_CoteRD = true;
    return true;
  });
}

void Dimension::DoToolCot_RD(WDessin& d, const Geometrie::SnapPoint& at) {
  Dimension::State& ds = Dimension::Of(d);
  Guarded("WDessin:DoToolCot_RD", [&] {
    DocumentEdit edit(d, DocumentEdit::NoUndo);
    ds.Fl_CoteRD = false;
    if (!Module1::mTools_Palette) throw NilObjectException();
    const bool diameter = Module1::mTools_Palette->Tool_Selected == Tool::DimensionDiameter;
    const Data_Cote& C = *d.file.w_Data_Cote;
    const double px = at.x - d.display.deltax, py = at.y - d.display.deltay;
    const std::int64_t nOld = d.Dim_Liste;
    Dimension::FiledOnFailure filed(d);
    Dimension::RadiusPoints rd;
    if (Dimension::RadiusOf(d, px, py, diameter, rd)) {
      const QString prefix = diameter ? C.Cote_AdText_D : C.Cote_AdText_R;
      if (Geometrie::Point_In_Oval(px, py, d.Liste_Objet[0])) {
        DoLigneCote(d, px, py, rd.sx, rd.sy, rd.nx, rd.ny, diameter, true, prefix);
      } else {
        Dimension::LentArrows arrows(d);
        double k = 0, f = 0;
        Dimension::Factors(d, k, f);
        const QString text =
            prefix + Dimension::Do_Text_Cote(d, Geometrie::Distance(rd.sx, rd.sy, rd.nx, rd.ny) * k,
                                             f, Dimension::Return_Str_Unite(d));
        const double L4 = static_cast<double>(C.Cote_L4);
        const double TS = static_cast<double>(C.Cote_TextSize);
        const bool left = C.Cote_Flag_RD_G;
        Dimension::AddLine(d, Segment{rd.sx, rd.sy, rd.nx, rd.ny}, diameter, true);
        Dimension::AddLine(d, Segment{rd.nx, rd.ny, px, py}, false, false);
        Dimension::AddLine(d, Segment{px, py, left ? px - L4 : px + L4, py}, false, false);
        Dimension::AddText(d, text, left ? px - L4 - 3 : px + L4 + 3, py + TS * 0.25, left ? 2 : 0,
                           0);
        arrows.Restore();
      }
    }
    Dimension::Finish(d, nOld, Dimension::Row::RadiusDiameter);
  });
}
