// The drag of the selection: grabbed handles follow the pointer (the rubber
// band of a new object, or the reshaping of an existing one) and the other
// selected objects move with it, freely or along the nearest constraint
// angle.
#include <cmath>

#include "core/Module1.h"
#include "core/ToolRecord.h"
#include "document/DocumentHost.h"
#include "document/DrawingTool.h"
#include "document/ToolLinks.h"
#include "document/WDessin.h"
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_Spline.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"

namespace {

// The line tools' perpendicular and tangent ends, from the tools' layer.
void Perpendicular(WDessin& d, std::int64_t i, double x, double y) {
  if (ToolLinks::links.perpendicular) ToolLinks::links.perpendicular(d, i, x, y);
}
void Tangent(WDessin& d, std::int64_t i, double x, double y) {
  if (ToolLinks::links.tangent) ToolLinks::links.tangent(d, i, x, y);
}

// Below this a sine or cosine counts as zero: the constraint line is then
// horizontal or vertical, and dividing by its tangent would throw the
// selection far away.
constexpr double kAxisEpsilon = 1e-9;

// The constraint angle (radians) nearest to the direction theta (degrees):
// ties keep the lower index, and within one index the angle wins over its
// opposite. With no angle in the table the drag's own direction is kept, so
// a constrained drag moves freely.
double NearestConstraintAngle(double theta) {
  const CheckedArray<double>& table = Module1::Tab_ConstrainAngle;
  if (table.Count() == 0) return theta * 3.141592653589793 / 180;
  double best = 181;
  long bestIndex = -1;
  double offset = 0;
  for (long j = 0; j <= table.LastIndex(); ++j) {
    const double d1 = Geometrie::Delta_Angle(table[j], theta);
    if (best > d1) {
      best = d1;
      bestIndex = j;
      offset = 0;
    }
    const double d2 = Geometrie::Delta_Angle(table[j] + 180, theta);
    if (best > d2) {
      best = d2;
      bestIndex = j;
      offset = 180;
    }
  }
  return (table[bestIndex] + offset) * 3.141592653589793 / 180;
}

}  // namespace

void WDessin::DoMouseDrag_Objet(double x, double y) {
  Guarded("WDessin:DoMouseDrag_Objet", [&] {
    const Ref<Objet_Dessin> zero = Liste_Objet[0];
    if (!gesture.Fl_ObjetModif) {
      gesture.Orig_X = zero->LPointsX[0];
      gesture.Orig_Y = zero->LPointsY[0];
    }
    if (x == gesture.XP && y == gesture.YP) return;

    gesture.Fl_ObjetModif = true;
    const double theta =
        Geometrie::Angle2Pt(gesture.XMDown, gesture.YMDown, x, y) * 57.29577951308232;
    const double alpha = NearestConstraintAngle(theta);

    double Dx = x - gesture.XMDown;
    double Dy = y - gesture.YMDown;
    if (std::fabs(Dx) > std::fabs(Dy)) {
      if (std::fabs(std::cos(alpha)) < kAxisEpsilon)
        Dx = 0;
      else
        Dy = Dx * std::tan(alpha);
    } else if (alpha != 0) {
      if (std::fabs(std::sin(alpha)) < kAxisEpsilon)
        Dy = 0;
      else
        Dx = Dy / std::tan(alpha);
    }

    const Tool::Id T = ToolSupport::Tool();
    const bool shift = ToolSupport::ShiftOrKey39Down();
    const bool option = ToolSupport::OptionDown();
    using Tool::Shape;
    const Tool::Record& tool = Tool::Describe(T);
    const bool constrainedTool = tool.Has(Tool::DrawsConstrained);
    // The circle tools shape an oval they create themselves.
    const bool circleTool = Tool::IsCircle(tool.shape);
    const bool halfCircleTool = tool.shape == Shape::HalfCircle;
    bool constrained;
    if (shift)
      constrained = !constrainedTool;
    else
      constrained = option || constrainedTool;

    // Every translated object moves by the same increment as object 0, whose
    // first point ends at the origin plus the whole displacement.
    const double bu = gesture.Orig_X - zero->LPointsX[0];
    const double bt = gesture.Orig_Y - zero->LPointsY[0];
    const double moveX = shift ? bu + Dx : bu + x - gesture.XMDown;
    const double moveY = shift ? bt + Dy : bt + y - gesture.YMDown;
    // A handle of a grouped object reshapes that object alone: the rest of
    // its group stays where it is, as the edit palette changes the one
    // object it shows. The whole selection is scaled by its frame's corner.
    bool memberAlone = false;
    for (std::int64_t i = 1; i <= NbSelected && !memberAlone; ++i) {
      const Objet_Dessin& o = *Liste_Objet[Liste_Selected[i]];
      memberAlone = o.isModif && o.isGrouped;
    }
    if (!memberAlone) zero->Deplace(moveX, moveY);

    for (std::int64_t i = 1; i <= NbSelected; ++i) {
      const std::int64_t k = Liste_Selected[i];
      const Ref<Objet_Dessin> o = Liste_Objet[k];
      if (!o->isModif) {
        if (!tool.Has(Tool::LeavesSelectionInPlace) && !memberAlone) o->Deplace(moveX, moveY);
        continue;
      }
      const bool isLine = !o.as<Objet_Line>().isNil();
      if (snap.Fl_Perpendiculaire && tool.Has(Tool::SnapsPerpendicular)) {
        Perpendicular(*this, k, x, y);
      } else if (snap.Fl_Tangente && tool.Has(Tool::SnapsTangent)) {
        Tangent(*this, k, x, y);
      } else if (isLine && tool.Has(Tool::FollowsNormalFromStart) && snap.Ref_Perp_Abs > 0) {
        // The line keeps its start point and runs along the normal to the
        // reference through it.
        const double sx = o->LPointsX[0];
        const double sy = o->LPointsY[0];
        Perpendicular(*this, k, sx, sy);
        const double a1x = o->LPointsX[1] - o->LPointsX[0];
        const double a1y = o->LPointsY[1] - o->LPointsY[0];
        const double l1 = o->Longueur_Objet(1);
        Perpendicular(*this, k, x, y);
        const double a2x = o->LPointsX[1] - o->LPointsX[0];
        const double a2y = o->LPointsY[1] - o->LPointsY[0];
        const double l2 = o->Longueur_Objet(1);
        const Ref<Objet_Dessin> ref = Liste_Objet[snap.Ref_Perp];
        if (!ref.as<Objet_Oval>().isNil() || !ref.as<Objet_Arc>().isNil()) {
          if (l1 > 0) {
            o->LPointsX[0] = sx;
            o->LPointsY[0] = sy;
            o->LPointsX[1] = (a1x / l1) * (l2 - l1) + sx;
            o->LPointsY[1] = (a1y / l1) * (l2 - l1) + sy;
          }
        } else {
          o->LPointsX[0] = sx;
          o->LPointsY[0] = sy;
          o->LPointsX[1] = (sx + a2x) - a1x;
          o->LPointsY[1] = (sy + a2y) - a1y;
        }
        o->Min_Max();
      } else if (isLine || !o.as<Objet_Rect>().isNil() || !o.as<Objet_RRect>().isNil() ||
                 !o.as<Objet_Polygon>().isNil() ||
                 (!o.as<Objet_Oval>().isNil() && !(gesture.Fl_Create && circleTool)) ||
                 (!o.as<Objet_Arc>().isNil() && gesture.Fl_Create && halfCircleTool)) {
        if (constrained)
          o->Modifie_Contraint(x, y, Handle_Drag());
        else
          o->Modifie(x, y, Handle_Drag());
      } else {
        const Ref<Objet_Spline> spline = o.as<Objet_Spline>();
        if (gesture.Fl_Create && Active_Tool().BendsSplineFromStart(*this) && spline)
          spline->ModifieAttache(x, y);
        else
          o->Modifie(x, y, Handle_Drag());
      }
    }

    if (NbSelected > 0 && DocumentHost::instance().IsMenuChecked("WindowsEdit")) {
      const Ref<Objet_Dessin> last = Liste_Objet[Liste_Selected[NbSelected]];
      file.w_Data_Prefs->echelle = last->Affiche_Donnees(
          file.w_Data_Prefs->unite, Numbers::ToInt64(file.w_Data_Prefs->unite_Angle),
          file.w_Data_Prefs->nb_virgule, display.dx_origine, display.dy_origine,
          file.w_Data_Prefs->fl_invert_Y_axis);
      gesture.Num_Displayed = NbSelected;
    }
  });
}
