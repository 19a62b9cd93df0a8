// The rotation tool. In three clicks: the first fixes the pivot
// and starts a reference line whose end follows the pointer; the second
// ends it (its direction is the zero of the angle) and adds an angle arc
// about the pivot whose end follows the pointer, with turned copies of the
// selection showing the result; the third puts the copies in the place of
// the selected objects, as one undo step. Armed by the rotate prompt ("All
// from the next click"), one press turns the whole selection by the typed
// angle about the pressed point, and the arrow comes back.
//
// The guides and the copies live in the tool's preview, drawn over the
// picture, never in the object list: whatever ends the interaction
// otherwise (Escape, another tool, closing, an undo snapshot) leaves the
// list as it was before the first click.
#include "tools/RotationTools.h"

#include <cmath>
#include <vector>

#include "core/Attribut_Palette.h"
#include "core/ToolId.h"
#include "document/DocumentEdit.h"
#include "document/DocumentHost.h"
#include "document/DrawingTool.h"
#include "document/DrawingView.h"
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie.h"
#include "objects/Module1_Duplicate.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Line.h"
#include "platform/Numbers.h"
#include "tools/ToolFamilies.h"
#include "tools/ToolState.h"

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

void EndPress(WDessin& d, Rotation::Gesture& g) {
  g.step = Rotation::Off;
  d.gesture.MMouseDown = 0;
  d.gesture.Fl_Create = false;
  Module1::fl_MouseDown = false;
  d.gesture.Fl_KeyOptionDown = false;
}

// Whether the copies shown still answer the selection, object for object:
// a command between two moves could have changed either.
bool CopiesMatchSelection(const WDessin& d, const Rotation::Preview& preview) {
  const std::vector<Rotation::Preview::Copy>& copies = preview.copies;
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

class RotationTool final : public DrawingTool {
 public:
  using DrawingTool::DrawingTool;

  Rotation::Gesture gesture;

  const ToolSteps::Steps* Steps() const override;
  // Between its clicks the hover is its drag step. Before the first (or
  // the click of an armed rotation) the hover searches as its press does,
  // so that what lights is what the press takes.
  bool FollowsPointer(const WDessin&) const override {
    return gesture.step >= Rotation::Pivot && gesture.step <= Rotation::Place;
  }

  bool Leave(WDessin& d) override {
    const bool working = gesture.step != Rotation::Off;
    Drop_Rotation_Preview(d);
    return working;
  }

  // A change recorded in the middle of a rotation drawn by clicks ends it:
  // the copies it shows were made from what the change may replace.
  void DrawingChanged(WDessin& d) override {
    if (gesture.step >= Rotation::Pivot && gesture.step <= Rotation::Place)
      Drop_Rotation_Preview(d);
  }

  void Cancel(WDessin& d) override {
    Leave(d);
    DrawingTool::Cancel(d);
  }

  void ForEachPreview(const WDessin& d,
                      const std::function<void(const Objet_Dessin&)>& f) const override {
    DrawingTool::ForEachPreview(d, f);
    // The guides and the turned copies.
    gesture.preview.ForEach(f);
  }

  void Drop_Rotation_Preview(WDessin& d) {
    const bool shown = !gesture.preview.empty();
    gesture.preview.clear();
    gesture.step = Rotation::Off;
    if (shown) d.view().RefreshCanvas();
  }

  bool PressRotate(WDessin& d, const CanvasPoint& at) {
    if (d.NbSelected == 0 || ToolSupport::ShiftOrKey39Down()) {
      Drop_Rotation_Preview(d);
      return d.DoToolSelectWithArrow(at.x, at.y);
    }
    gesture.step += 1;
    return DoToolRotation(d, d.gesture.XMDown, d.gesture.YMDown);
  }

  bool DoToolRotation(WDessin& d, double x, double y);

 private:
  // A reference line too short to give a direction, a missing arc or a
  // third click that showed nothing: nothing turns, no step, the arrow and
  // an empty selection. The press state goes first: the palette refuses to
  // change the tool while a press is in progress.
  bool GiveUp(WDessin& d) {
    Drop_Rotation_Preview(d);
    EndPress(d, gesture);
    ToolSupport::Palette().DoSelectTools(Tool::Arrow);
    d.Deselect_All(false);
    return false;
  }
};

// The rotation tool of d, whose steps below run only while it is at work.
RotationTool* Of(WDessin& d) { return dynamic_cast<RotationTool*>(&d.Active_Tool()); }

bool RotationTool::DoToolRotation(WDessin& d, double x, double y) {
  return Guarded("WDessin:DoToolRotation", false, [&]() -> bool {
    Rotation::Preview& preview = gesture.preview;
    switch (gesture.step) {
      case Rotation::Pivot: {
        // The pivot: a reference line of no length, grabbed at its end.
        preview.clear();
        const Attribut_Palette& pal = Attribut_Palette::Current();
        const Ref<Objet_Line> line = Objet_Dessin::Make<Objet_Line>();
        Guide(d, *line, pal.LColor, pal.hexColorLine);
        line->LPointsX[0] = line->LPointsX[1] = x;
        line->LPointsY[0] = line->LPointsY[1] = y;
        line->Min_Max();
        d.gesture.Drag_Points.Pivot_x = x;
        d.gesture.Drag_Points.Pivot_y = y;
        line->x_modif = 1;
        line->y_modif = 1;
        line->isModif = true;
        preview.line = line;
        gesture.step = Rotation::ZeroDirection;
        d.view().RefreshCanvas();
        return true;
      }
      case Rotation::ZeroDirection: {
        if (!preview.line) return GiveUp(d);
        d.gesture.Fl_ObjetModif = true;
        if (ToolSupport::ShiftOrKey39Down())
          preview.line->Modifie_Contraint(x, y, d.Handle_Drag());
        else
          preview.line->Modifie(x, y, d.Handle_Drag());
        ShowNumbers(d, *preview.line);
        d.view().RefreshCanvas();
        return true;
      }
      case Rotation::AngleArc: {
        // The zero direction is set: the angle arc, of no sweep yet.
        if (!preview.line) return GiveUp(d);
        Objet_Dessin& line = *preview.line;
        line.x_modif = -1;
        line.y_modif = -1;
        line.isModif = false;
        const double L = line.Longueur_Objet(1.0);
        if (L <= 0.01) return GiveUp(d);
        const double X0 = line.LPointsX[0], Y0 = line.LPointsY[0];
        const double a =
            Geometrie::Angle2Pt(X0, Y0, line.LPointsX[1], line.LPointsY[1]) * 57.29577951308232;
        const Ref<Objet_Arc> arc = Objet_Dessin::Make<Objet_Arc>();
        Guide(d, *arc, 7, QString());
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
        d.gesture.Drag_Points.Pivot_x = x;
        d.gesture.Drag_Points.Pivot_y = y;
        arc->x_modif = 2;
        arc->y_modif = 2;
        arc->isModif = true;
        preview.arc = arc;
        preview.shown = false;
        gesture.step = Rotation::Sweep;
        d.view().RefreshCanvas();
        return true;
      }
      case Rotation::Sweep: {
        if (!preview.arc) return GiveUp(d);
        d.gesture.Fl_ObjetModif = true;
        Objet_Dessin& arc = *preview.arc;
        if (ToolSupport::ShiftOrKey39Down()) {
          // The constrained sweep is measured from the pivot.
          d.gesture.Drag_Points.Pivot_x = arc.LPointsX[0];
          d.gesture.Drag_Points.Pivot_y = arc.LPointsY[0];
          arc.Modifie_Contraint(x, y, d.Handle_Drag());
        } else {
          arc.Modifie(x, y, d.Handle_Drag());
        }
        ShowNumbers(d, arc);
        // Copies of the selection as it is now, turned by the sweep; a
        // locked object stays where it is and gets none.
        preview.copies.clear();
        preview.copies.reserve(static_cast<std::size_t>(d.NbSelected));
        for (std::int64_t k = 1; k <= d.NbSelected; ++k) {
          const std::int64_t i = d.Liste_Selected[k];
          const Ref<Objet_Dessin>& source = d.Liste_Objet[i];
          if (source->isLocked) continue;
          Ref<Objet_Dessin> copy = Module1::duplicObject(source);
          copy->isSelected = false;
          preview.copies.push_back({i, source.get(), copy});
        }
        const Turn t =
            TurnAbout(d, arc.LPointsX[0], arc.LPointsY[0], arc.LPointsX[2] / 57.29577951308232);
        Apply(t, [&](auto&& f) {
          for (Rotation::Preview::Copy& c : preview.copies) f(*c.copy);
        });
        preview.shown = true;
        d.view().RefreshCanvas();
        return true;
      }
      case Rotation::Place: {
        // The third click: the copies the last move showed take the places
        // of the objects they were made from.
        if (!preview.arc || !preview.shown || !CopiesMatchSelection(d, preview)) return GiveUp(d);
        {
          DocumentEdit edit(d);
          for (std::int64_t k = 1; k <= d.NbSelected; ++k)
            if (d.Liste_Objet[d.Liste_Selected[k]]->isLocked) Services::instance().Beep();
          for (Rotation::Preview::Copy& c : preview.copies) {
            c.copy->isSelected = true;
            edit.Replace(c.index, c.copy);
          }
          Drop_Rotation_Preview(d);
          EndPress(d, gesture);
        }  // one step, the picture told of the replaced objects
        if (Module1::fl_SelectOneTime) ToolSupport::Palette().DoSelectTools(Tool::Arrow);
        return false;
      }
      default: break;
    }
    if (gesture.step <= Rotation::Off) return false;

    // The click of the armed rotation: its angle about the press.
    const double a = d.gesture.angleRotation;
    d.gesture.Drag_Points.Pivot_x = x;
    d.gesture.Drag_Points.Pivot_y = y;
    DocumentEdit edit(d);
    const Turn t = TurnAbout(d, x, y, a);
    Apply(t, [&](auto&& f) {
      for (std::int64_t k = 1; k <= d.NbSelected; ++k) f(*d.Liste_Objet[d.Liste_Selected[k]]);
    });
    // The press ends here; the tool palette changes tools only then.
    EndPress(d, gesture);
    edit.Selection_Touched();
    ToolSupport::Palette().DoSelectTools(Tool::Arrow);
    return false;
  });
}

bool PressRotate(WDessin& d, const CanvasPoint& at) {
  RotationTool* tool = Of(d);
  return tool && tool->PressRotate(d, at);
}

// The rotation keeps the pointer itself, and only when it moved.
ToolSteps::Then DragRotation(WDessin& d, const ToolSteps::DragAt& at) {
  RotationTool* tool = Of(d);
  if (!tool) return ToolSteps::Then::Done;
  const std::int64_t step = tool->gesture.step;
  if (step >= Rotation::Pivot && step <= Rotation::Place &&
      (at.x != d.gesture.XP || at.y != d.gesture.YP)) {
    tool->DoToolRotation(d, at.x, at.y);
    d.gesture.XP = at.x;
    d.gesture.YP = at.y;
  }
  return ToolSteps::Then::Done;
}

void ReleaseRotate(WDessin& d) {
  Rotation::Gesture* g = Rotation::At_Work(d);
  if (g && !Module1::fl_ClicClic && g->step == Rotation::ZeroDirection)
    g->step = Rotation::AngleArc;
}

const ToolSteps::Steps kRotationSteps = {.tool = Tool::Rotate,
                                         .press = PressRotate,
                                         .seek = ToolSteps::SeekObject,
                                         .drag = DragRotation,
                                         .release = ReleaseRotate};

const ToolSteps::Steps* RotationTool::Steps() const { return &kRotationSteps; }

std::unique_ptr<DrawingTool> MakeRotation(Tool::Id id) {
  return std::make_unique<RotationTool>(id);
}

}  // namespace

namespace Rotation {

Gesture* At_Work(WDessin& d) { return ToolState::At_Work(d, &RotationTool::gesture); }

const Gesture& Shown(const WDessin& d) { return ToolState::Shown(d, &RotationTool::gesture); }

}  // namespace Rotation

namespace ToolFamilies {

void Register_Rotation() { DrawingTool::Register(Tool::Rotate, MakeRotation); }

}  // namespace ToolFamilies
