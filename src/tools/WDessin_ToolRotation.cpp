// The rotation tool (tool 17). In three clicks: the first fixes the pivot
// and starts a reference line whose end follows the pointer; the second
// ends it (its direction is the zero of the angle) and adds an angle arc
// about the pivot whose end follows the pointer, with turned copies of the
// selection showing the result; the third puts the copies in the place of
// the selected objects, as one undo step. Armed by the rotate prompt ("All
// from the next click"), one press turns the whole selection by the typed
// angle about the pressed point, and the arrow comes back.
//
// The guides and the copies live in the drawing's rotation preview, drawn
// over the picture, never in the object list: whatever ends the
// interaction otherwise (Escape, another tool, closing, an undo snapshot)
// leaves the list as it was before the first click.
#include <cmath>
#include <vector>

#include "core/Attribut_Palette.h"
#include "core/ToolId.h"
#include "document/DocumentEdit.h"
#include "document/DocumentHost.h"
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie.h"
#include "objects/Module1_Duplicate.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Line.h"
#include "platform/Numbers.h"

namespace {

// The selection's box centre turned by s radians about (px, py), less the
// centre: moving every object by it, then turning it by s about the moved
// centre, turns the whole figure about the pivot.
struct Turn {
  double dx, dy, cx, cy, s;
};

Turn TurnAbout(WDessin& d, double px, double py, double s) {
  d.Calcul_RectSelect(true);
  const Objet_Dessin& box = *d.Liste_Objet[0];
  const double cx = (box.LPointsX[0] + box.LPointsX[1]) * 0.5;
  const double cy = (box.LPointsY[0] + box.LPointsY[1]) * 0.5;
  const double theta = Geometrie::Angle2Pt(px, py, cx, cy) + s;
  const double dist = Geometrie::Distance(px, py, cx, cy);
  return {px - cx + dist * std::cos(theta), py - cy + dist * std::sin(theta), cx, cy, s};
}

template <class Each>
void Apply(const Turn& t, Each each) {
  each([&](Objet_Dessin& o) { o.Deplace(t.dx, t.dy); });
  each([&](Objet_Dessin& o) { o.Rotate(t.cx + t.dx, t.cy + t.dy, t.s); });
}

// A guide is drawn as the factory would make it on the active layer: hair
// thin, unselected, opaque, at the drawing's scale, in the layer's own
// colour when the layer draws in one.
void Guide(const WDessin& d, Objet_Dessin& o, std::int64_t colour, const QString& hex) {
  const Layer& layer = *d.drawing.Tab_Layers[d.drawing.Actif_Layer];
  o.CLine = layer.Fl_Color ? layer.Couleur : colour;
  o.hexColorLine = layer.Fl_Color ? layer.hexCouleur : hex;
  o.TrLine = 100;
  o.Ep_Trait = 0.0001;
  o.Ech_Obj = d.file.w_Data_Prefs->echelle;
  o.Num_Layer = d.drawing.Actif_Layer;
  o.isSelected = false;
}

// The guide's numbers in the edit palette while it shows; the guide carries
// the drawing's scale, which the palette hands back.
void ShowNumbers(WDessin& d, Objet_Dessin& guide) {
  if (!DocumentHost::instance().IsMenuChecked("WindowsEdit")) return;
  const Data_Prefs& p = *d.file.w_Data_Prefs;
  d.file.w_Data_Prefs->echelle =
      guide.Affiche_Donnees(p.unite, Numbers::ToInt64(p.unite_Angle), p.nb_virgule,
                            d.display.dx_origine, d.display.dy_origine, p.fl_invert_Y_axis);
}

void EndPress(WDessin& d) {
  d.gesture.Fl_ToolRotation = Rotation::Off;
  d.gesture.MMouseDown = 0;
  d.gesture.Fl_Create = false;
  Module1::fl_MouseDown = false;
  d.gesture.Fl_KeyOptionDown = false;
}

// A reference line too short to give a direction, a missing arc or a third
// click that showed nothing: nothing turns, no step, the arrow and an empty
// selection. The press state goes first: the palette refuses to change the
// tool while a press is in progress.
bool Cancel(WDessin& d) {
  d.Drop_Rotation_Preview();
  EndPress(d);
  ToolSupport::Palette().DoSelectTools(Tool::Arrow);
  d.Deselect_All(false);
  return false;
}

// Whether the copies shown still answer the selection, object for object:
// a command between two moves could have changed either.
bool CopiesMatchSelection(const WDessin& d) {
  const std::vector<RotationPreview::Copy>& copies = d.gesture.Rotation_Preview.copies;
  std::size_t j = 0;
  for (std::int64_t k = 1; k <= d.NbSelected; ++k) {
    const std::int64_t i = d.Liste_Selected[k];
    if (!ToolSupport::ValidObject(d, i)) return false;
    const Objet_Dessin* o = d.Liste_Objet[i].get();
    if (o->isLocked) continue;
    if (j >= copies.size() || copies[j].index != i || copies[j].source != o) return false;
    ++j;
  }
  return j == copies.size();
}

}  // namespace

void WDessin::Drop_Rotation_Preview() {
  const bool shown = !gesture.Rotation_Preview.empty();
  gesture.Rotation_Preview.clear();
  gesture.Fl_ToolRotation = Rotation::Off;
  if (shown) view_->RefreshCanvas();
}

bool WDessin::DoToolRotation(double x, double y) {
  return Guarded("WDessin:DoToolRotation", false, [&]() -> bool {
    RotationPreview& preview = gesture.Rotation_Preview;
    switch (gesture.Fl_ToolRotation) {
      case Rotation::Pivot: {
        // The pivot: a reference line of no length, grabbed at its end.
        preview.clear();
        gesture.Undo_Dim_Liste = Dim_Liste;
        const Attribut_Palette& pal = Attribut_Palette::Current();
        const Ref<Objet_Line> line = Objet_Dessin::Make<Objet_Line>();
        Guide(*this, *line, pal.LColor, pal.hexColorLine);
        line->LPointsX[0] = line->LPointsX[1] = x;
        line->LPointsY[0] = line->LPointsY[1] = y;
        line->Min_Max();
        gesture.Drag_Points.Pivot_x = x;
        gesture.Drag_Points.Pivot_y = y;
        line->x_modif = 1;
        line->y_modif = 1;
        line->isModif = true;
        preview.line = line;
        gesture.Fl_ToolRotation = Rotation::ZeroDirection;
        view_->RefreshCanvas();
        return true;
      }
      case Rotation::ZeroDirection: {
        if (!preview.line) return Cancel(*this);
        gesture.Fl_ObjetModif = true;
        if (ToolSupport::ShiftOrKey39Down())
          preview.line->Modifie_Contraint(x, y, Handle_Drag());
        else
          preview.line->Modifie(x, y, Handle_Drag());
        ShowNumbers(*this, *preview.line);
        view_->RefreshCanvas();
        return true;
      }
      case Rotation::AngleArc: {
        // The zero direction is set: the angle arc, of no sweep yet.
        if (!preview.line) return Cancel(*this);
        Objet_Dessin& line = *preview.line;
        line.x_modif = -1;
        line.y_modif = -1;
        line.isModif = false;
        const double L = line.Longueur_Objet(1.0);
        if (L <= 0.01) return Cancel(*this);
        const double X0 = line.LPointsX[0], Y0 = line.LPointsY[0];
        const double a =
            Geometrie::Angle2Pt(X0, Y0, line.LPointsX[1], line.LPointsY[1]) * 57.29577951308232;
        const Ref<Objet_Arc> arc = Objet_Dessin::Make<Objet_Arc>();
        Guide(*this, *arc, 7, QString());
        arc->CFond = 0;
        arc->hexColorBack.clear();
        arc->TrFond = 100;
        arc->isRempli = false;
        arc->LPointsX.Redim(2);
        arc->LPointsY.Redim(2);
        arc->LPointsX[0] = X0;
        arc->LPointsY[0] = Y0;
        arc->LPointsX[1] = L;
        arc->LPointsY[1] = a;
        arc->LPointsX[2] = 0;
        arc->LPointsY[2] = L;
        arc->Min_Max();
        gesture.Drag_Points.Pivot_x = x;
        gesture.Drag_Points.Pivot_y = y;
        arc->x_modif = 2;
        arc->y_modif = 2;
        arc->isModif = true;
        preview.arc = arc;
        preview.shown = false;
        gesture.Fl_ToolRotation = Rotation::Sweep;
        view_->RefreshCanvas();
        return true;
      }
      case Rotation::Sweep: {
        if (!preview.arc) return Cancel(*this);
        gesture.Fl_ObjetModif = true;
        Objet_Dessin& arc = *preview.arc;
        if (ToolSupport::ShiftOrKey39Down()) {
          // The constrained sweep is measured from the pivot.
          gesture.Drag_Points.Pivot_x = arc.LPointsX[0];
          gesture.Drag_Points.Pivot_y = arc.LPointsY[0];
          arc.Modifie_Contraint(x, y, Handle_Drag());
        } else {
          arc.Modifie(x, y, Handle_Drag());
        }
        ShowNumbers(*this, arc);
        // Copies of the selection as it is now, turned by the sweep; a
        // locked object stays where it is and gets none.
        preview.copies.clear();
        preview.copies.reserve(static_cast<std::size_t>(NbSelected));
        for (std::int64_t k = 1; k <= NbSelected; ++k) {
          const std::int64_t i = Liste_Selected[k];
          const Ref<Objet_Dessin>& source = Liste_Objet[i];
          if (source->isLocked) continue;
          Ref<Objet_Dessin> copy = Module1::duplicObject(source);
          copy->isSelected = false;
          preview.copies.push_back({i, source.get(), copy});
        }
        const Turn t =
            TurnAbout(*this, arc.LPointsX[0], arc.LPointsY[0], arc.LPointsX[2] / 57.29577951308232);
        Apply(t, [&](auto&& f) {
          for (RotationPreview::Copy& c : preview.copies) f(*c.copy);
        });
        preview.shown = true;
        view_->RefreshCanvas();
        return true;
      }
      case Rotation::Place: {
        // The third click: the copies the last move showed take the places
        // of the objects they were made from.
        if (!preview.arc || !preview.shown || !CopiesMatchSelection(*this)) return Cancel(*this);
        {
          DocumentEdit edit(*this);
          for (std::int64_t k = 1; k <= NbSelected; ++k)
            if (Liste_Objet[Liste_Selected[k]]->isLocked) Services::instance().Beep();
          for (RotationPreview::Copy& c : preview.copies) {
            c.copy->isSelected = true;
            edit.Replace(c.index, c.copy);
          }
          Drop_Rotation_Preview();
          EndPress(*this);
        }  // one step, the picture told of the replaced objects
        if (Module1::fl_SelectOneTime) ToolSupport::Palette().DoSelectTools(Tool::Arrow);
        return false;
      }
      default: break;
    }
    if (gesture.Fl_ToolRotation <= Rotation::Off) return false;

    // The click of the armed rotation: its angle about the press.
    const double a = gesture.angleRotation;
    gesture.Drag_Points.Pivot_x = x;
    gesture.Drag_Points.Pivot_y = y;
    DocumentEdit edit(*this);
    const Turn t = TurnAbout(*this, x, y, a);
    Apply(t, [&](auto&& f) {
      for (std::int64_t k = 1; k <= NbSelected; ++k) f(*Liste_Objet[Liste_Selected[k]]);
    });
    // The press ends here; the tool palette changes tools only then.
    EndPress(*this);
    edit.Selection_Touched();
    ToolSupport::Palette().DoSelectTools(Tool::Arrow);
    return false;
  });
}
