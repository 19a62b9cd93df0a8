// Select special: the objects that meet the criteria handed over by the
// dialog join the selection, from the whole drawing or from the rectangle
// dragged next, and groups only whole.
#include <cmath>
#include <memory>
#include <unordered_map>

#include "core/Edit_Palette.h"
#include "document/DocumentEdit.h"
#include "document/DocumentHost.h"
#include "document/DrawingTool.h"
#include "document/WDessin_ToolSupport.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Picture.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_Spline.h"
#include "objects/Objet_String.h"
#include "objects/Objet_Texture.h"

bool WDessin::OKSelectSpecial(std::int64_t index) {
  return Guarded("WDessin:OKSelectSpecial", false, [&]() -> bool {
    const SelectSpecialCriteria& c = gesture.SelectSpecial_Criteria;
    const double penSize = c.PenSizeAsOpened ? c.LPSize : Numbers::ValTyped(c.PenSize).value_or(0);
    const Ref<Objet_Dessin>& o = Liste_Objet[index];
    if (o->isGrouped) return c.Group;
    if (o.as<Objet_Picture>()) return false;

    bool kind = false;
    if (o.as<Objet_Line>())
      kind = c.Line;
    else if (o.as<Objet_Rect>())
      kind = c.Rect;
    else if (o.as<Objet_RRect>())
      kind = c.RRect;
    else if (o.as<Objet_Oval>())
      kind = c.Oval;
    else if (o.as<Objet_Polygon>())
      kind = c.Polygon;
    else if (o.as<Objet_String>())
      kind = c.Text;
    else if (o.as<Objet_Texture>())
      kind = c.Texture;
    else if (o.as<Objet_Arc>())
      kind = c.Arc;
    else if (o.as<Objet_Spline>())
      kind = c.Spline;
    if (!kind) return false;

    if (c.PenSizeOn && o->Ep_Trait != penSize) return false;
    if (c.PenColorOn && o->CLine != c.LColor) return false;
    if (c.DashOn && o->isPointille != c.Dashed) return false;
    if (c.ZeroLengthOn) {
      const double sum = o->LPointsX[0] + o->LPointsY[0] + o->LPointsX[1] + o->LPointsY[1];
      if (!o->Taille_Nulle() && !std::isnan(sum)) return false;
    }
    if (c.BackColorOn && !(o->isRempli && o->CFond == c.FColor)) return false;
    const Ref<Objet_String> text = o.as<Objet_String>();
    if (!text) return true;
    if (c.FontOn && text->mFont != c.Font) return false;
    if (c.SizeOn && o->Ep_Trait != static_cast<double>(c.LTextSize)) return false;
    return true;
  });
}

namespace {

// The criteria wait for the rectangle drawn next with the raw pointer: its
// press, drag and release go through the canvas, which picks at the
// release. Escape gives it up; another tool and undo leave it waiting.
class SelectSpecialPickTool : public DrawingTool {
 public:
  SelectSpecialPickTool() : DrawingTool(Tool::SelectSpecialPick) {}

  PointWait Waits() const override { return PointWait::Pick; }

  // Nothing is selected: the wait goes, and with it the prompt kept for
  // its criteria, so the next use opens a new one.
  void Finish(WDessin& d) override { Cancel(d); }
  void Cancel(WDessin& d) override {
    if (d.Point_Tool() != this) return;
    d.Await_Point(nullptr);
    DocumentHost::instance().CloseSelectSpecial();
    d.Update_Mouse_Cursor();
  }
};

}  // namespace

void WDessin::Await_SelectSpecial() { Await_Point(std::make_unique<SelectSpecialPickTool>()); }

void WDessin::DoSelectSpecial() {
  // Kept alive by the drawing until the next one waits: the release that
  // picks may still be running.
  if (Awaits(PointWait::Pick)) Await_Point(nullptr);
  Guarded("WDessin:DoSelectSpecial", [&] {
    const bool withMouse = gesture.SelectSpecial_Criteria.WithMouse;
    const Ref<Objet_Dessin> r = Liste_Objet[0];
    const long last = drawing.Tab_Layers.LastIndex();
    for (long k = 0; k <= last; ++k) {
      const Ref<Layer>& l = drawing.Tab_Layers[k];
      if (!(l->Fl_Actif || (l->Fl_Visible && drawing.Fl_AttirWALayers))) continue;
      for (std::int64_t n = l->first_object; n <= l->first_object + l->nombre_object - 1; ++n) {
        const Ref<Objet_Dessin>& o = Liste_Objet[n];
        // Bounds inside the rectangle is the whole test with the mouse.
        if (withMouse && !o->is_In_Rect(r)) continue;
        if (o->isSelected || !OKSelectSpecial(n)) continue;
        o->isSelected = true;
        DocumentEdit(*this, DocumentEdit::Quiet).Select_Append(n);
      }
    }

    // Whole groups only: a member whose group has an unselected object
    // anywhere in the drawing leaves. Groups are gathered once, so the check
    // costs one pass over the list however many members are selected.
    std::unordered_map<std::int64_t, bool> whole;
    for (std::int64_t p = 1; p <= NbSelected; ++p) {
      const Ref<Objet_Dessin>& o = Liste_Objet[Liste_Selected[p]];
      if (o->isGrouped) whole.emplace(o->LastGroupNumber(), true);
    }
    if (!whole.empty()) {
      for (std::int64_t j = 1; j <= Dim_Liste; ++j) {
        const Ref<Objet_Dessin>& o = Liste_Objet[j];
        if (!o->isGrouped || o->isSelected) continue;
        auto it = whole.find(o->LastGroupNumber());
        if (it != whole.end()) it->second = false;
      }
      for (std::int64_t n = NbSelected; n >= 1; --n) {
        const Ref<Objet_Dessin>& o = Liste_Objet[Liste_Selected[n]];
        if (!o->isGrouped || whole[o->LastGroupNumber()]) continue;
        o->isSelected = false;
        DocumentEdit(*this, DocumentEdit::Quiet).Select_Take(n);
      }
    }

    Update_Menus_Font();
    DocumentEdit(*this, DocumentEdit::NoUndo).Selection_Changed();
    DocumentHost::instance().CloseSelectSpecial();
    Show_Last_Selected();
    if (Module1::mEdit_Palette)
      Module1::mEdit_Palette->Update_NbSelected(gesture.Num_Displayed, NbSelected);
    Update_Mouse_Cursor();
  });
}
