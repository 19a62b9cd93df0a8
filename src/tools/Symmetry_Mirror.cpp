// Action > "Symmetry with an axis": the selected objects mirrored in place
// about the axis just drawn (Firstx, Firsty to Lastx, Lasty). Circular arcs
// and boxes are moved and turned (a text is never reflected), an elliptic
// arc becomes the polygon of its outline, everything else is reflected
// point by point.
#include <cmath>

#include "core/Module1.h"
#include "core/ToolId.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "document/WDessin_ToolSupport.h"
#include "document/WDessin_ViewSupport.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Bezier.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_String.h"
#include "objects/Objet_Texture.h"
#include "platform/Numbers.h"
#include "tools/SymmetryTools.h"

namespace {

class Mirror {
 public:
  Mirror(double x1, double y1, double x2, double y2) : x1_(x1), y1_(y1), x2_(x2), y2_(y2) {}

  Point Image(double x, double y) const {
    const Point f = Geometrie::Point_Perpendiculaire(x, y, x1_, y1_, x2_, y2_);
    return Point(2 * f.X - x, 2 * f.Y - y);
  }

  template <class Coords>
  void Reflect(Coords& X, Coords& Y) const {
    for (long j = 0; j <= X.LastIndex(); ++j) {
      const Point p = Image(X[j], Y[j]);
      X[j] = p.X;
      Y[j] = p.Y;
    }
  }

  // The arc starts at the image of its old end and keeps its sweep.
  void CircularArc(Objet_Dessin& arc) const {
    const double cx = arc.LPointsX[0], cy = arc.LPointsY[0];
    const double r = arc.LPointsX[1];
    const double e = (arc.LPointsY[1] + arc.LPointsX[2]) / 57.29577951308232;
    const Point c = Image(cx, cy);
    arc.LPointsX[0] = c.X;
    arc.LPointsY[0] = c.Y;
    const Point end = Image(cx + r * std::cos(e), cy + r * std::sin(e));
    arc.LPointsY[1] = Geometrie::Angle2Pt(c.X, c.Y, end.X, end.Y) * 57.29577951308232;
  }

  // The box moved so that its centre goes to its image, then turned by
  // twice the axis direction less its angle, plus a half turn.
  void Box(Objet_4Poignees& box) const {
    const double cx = (box.LPointsX[0] + box.LPointsX[1]) * 0.5;
    const double cy = (box.LPointsY[0] + box.LPointsY[1]) * 0.5;
    const Point f = Geometrie::Point_Perpendiculaire(cx, cy, x1_, y1_, x2_, y2_);
    const double dx = 2 * (f.X - cx), dy = 2 * (f.Y - cy);
    for (long j = 0; j <= 1; ++j) {
      box.LPointsX[j] = box.LPointsX[j] + dx;
      box.LPointsY[j] = box.LPointsY[j] + dy;
    }
    const double t = Geometrie::Angle2Pt(x1_, y1_, x2_, y2_);
    box.angle = t * 57.29577951308232 * 2 - box.angle + 180;
  }

 private:
  double x1_, y1_, x2_, y2_;
};

}  // namespace

void Symmetry::DoSymetrie(WDessin& d) {
  if (d.NbSelected < 1) return;
  // Shown until the tool's pointer comes back, also after a failure.
  ViewSupport::WaitCursor wait;
  // Reported up front: whatever was mirrored when a failure stops the
  // command is the step the release records.
  DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
  edit.Selection_Touched();
  const bool finished = Guarded("WDessin:DoSymetrie", false, [&] {
    const Mirror mirror(d.gesture.Firstx, d.gesture.Firsty, d.snap.Lastx, d.snap.Lasty);
    for (std::int64_t i = 1; i <= d.NbSelected; ++i) {
      const std::int64_t k = d.Liste_Selected[i];
      Ref<Objet_Dessin> o = d.Liste_Objet[k];
      if (const Ref<Objet_Arc> arc = o.as<Objet_Arc>()) {
        if (std::abs(arc->LPointsX[1] - arc->LPointsY[2]) < 1e-5) {
          mirror.CircularArc(*arc);
          arc->Min_Max();
          continue;
        }
        // An elliptic arc would not stay axis-parallel: its outline
        // takes its place, and its lock with it.
        const Ref<Objet_Polygon> outline = Geometrie::DoConvertArcToPolygon(o);
        if (!outline) throw NilObjectException();
        outline->isLocked = arc->isLocked;
        edit.Replace(k, outline);
        o = outline;
      }
      if (o.as<Objet_Oval>() || o.as<Objet_String>() || o.as<Objet_Rect>() || o.as<Objet_RRect>()) {
        mirror.Box(*o.cast<Objet_4Poignees>());
      } else if (const Ref<Objet_Texture> strokes = o.as<Objet_Texture>()) {
        mirror.Reflect(strokes->Tabx, strokes->Taby);
      } else if (const Ref<Objet_Bezier> curve = o.as<Objet_Bezier>()) {
        mirror.Reflect(curve->mPtsX, curve->mPtsY);
        curve->CalculCubicBezier();
      } else {
        mirror.Reflect(o->LPointsX, o->LPointsY);
      }
      d.Liste_Objet[k]->Min_Max();
    }

    d.Expand_Attribut_and_Edit_Palette();
    const Ref<Objet_Dessin> last = d.Liste_Objet[d.Liste_Selected[d.NbSelected]];
    d.file.w_Data_Prefs->echelle = last->Affiche_Donnees(
        d.file.w_Data_Prefs->unite, Numbers::ToInt64(d.file.w_Data_Prefs->unite_Angle),
        d.file.w_Data_Prefs->nb_virgule, d.display.dx_origine, d.display.dy_origine,
        d.file.w_Data_Prefs->fl_invert_Y_axis);
    d.gesture.Num_Displayed = d.NbSelected;
    last->Affiche_Attributs();
    ToolSupport::Palette().Set_Tool(Tool::Arrow);
    Module1::IDCursor = 0;
    d.Update_Mouse_Cursor();
    return true;
  });
  if (!finished) {
    // Part of the selection is mirrored: the index and the picture start
    // over, and the tool's pointer comes back.
    edit.Changed();
    d.Objects_Changed();
    d.Update_Mouse_Cursor();
  }
}
