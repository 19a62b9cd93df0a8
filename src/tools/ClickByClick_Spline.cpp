// The release step of the spline tool: the first dragged segment becomes a
// spline, each later release adds a through-point, and a double click, a
// click on the first point or Control ends it: a spline of fewer than three
// points or of no size goes, any other joins the active layer as one undo
// step.
#include <cmath>

#include "core/Attribut_Palette.h"
#include "core/Module1.h"
#include "core/ToolId.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "document/WDessin_ToolSupport.h"
#include "tools/ClickByClickTools.h"
#include "tools/ToolFinish.h"

void ClickByClick::DoToolSpline(WDessin& d, Clicks& clicks) {
  Guarded("WDessin:DoToolSpline", [&] {
    if (!ToolFinish::GestureShapePresent(d)) return;
    if (!clicks.polygon) {
      clicks.arc = false;
      const Ref<Objet_Dessin> t = d.Liste_Objet[d.Liste_Selected[1]];
      const double x0 = t->LPointsX[0];
      const double y0 = t->LPointsY[0];
      const double x1 = t->LPointsX[1];
      const double y1 = t->LPointsY[1];
      {
        DocumentEdit edit(d, DocumentEdit::Quiet);
        edit.Resize_List(d.Liste_Selected[1] - 1);
        d.Objects_Changed();
        edit.Resize_Selection(0);
      }
      if (std::fabs(x1 - x0) < 1e-5 && std::fabs(y1 - y0) < 1e-5) {
        ToolSupport::Palette().DoSelectTools(Tool::Arrow);
        d.Update_Mouse_Cursor();
        return;
      }
      clicks.polygon = true;
      Attribut_Palette& pal = Attribut_Palette::Current();
      ObjectStyle style = d.Style_FromAttributes();
      style.selected = true;
      DocumentEdit edit(d, DocumentEdit::Quiet);
      d.Add_Spline(x0, y0, x1, y1, style);
      const Ref<Objet_Dessin> s = d.Liste_Objet[d.Dim_Liste];
      ToolFinish::PaletteStyle(*s, pal);
      s->x_modif = 2;
      s->y_modif = 2;
      s->isModif = true;
      ToolFinish::AddEditSegment(1);
      d.gesture.Objet_Drag = d.Dim_Liste;
      return;
    }

    const Ref<Objet_Dessin> s = d.Liste_Objet[d.Liste_Selected[1]];
    const long last = s->LPointsX.LastIndex();
    if (d.gesture.Fl_DoubleClick) clicks.polygon = false;
    if (last > 0 && s->LPointsX[last] == s->LPointsX[0] && s->LPointsY[last] == s->LPointsY[0])
      clicks.polygon = false;
    if (ToolSupport::ControlDown()) clicks.polygon = false;
    if (clicks.polygon) {
      ToolFinish::AddMovingPoint(*s);
      return;
    }
    d.Efface_Tab_Attir();
    d.gesture.MMouseDown = 0;
    d.gesture.Fl_Create = false;
    if (last < 2 || s->Taille_Nulle()) {
      ToolFinish::DiscardLast(d);
      ToolSupport::Palette().DoSelectTools(Tool::Arrow);
      d.Update_Mouse_Cursor();
      return;
    }
    ToolFinish::RemoveRepeatedPoints(*s);
    s->Min_Max();
    ToolFinish::PlaceInActiveLayer(d);
    ToolFinish::ClosingSteps(d);
  });
}
