// The release step of the arc tools: the first release of the arc by centre
// turns its radius line into an arc whose sweep then follows the pointer;
// the next release (or the only one of the arcs by diameter and of
// ellipses) places the arc, with the parallels drawn with it, in the active
// layer as one undo step.
#include "core/Attribut_Palette.h"
#include "core/Module1.h"
#include "core/ToolId.h"
#include "document/DocumentEdit.h"
#include "document/DrawingTool.h"
#include "document/WDessin.h"
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie.h"
#include "platform/Keys.h"
#include "tools/ClickByClickTools.h"
#include "tools/ToolFinish.h"

void ClickByClick::DoToolArc(WDessin& d, Clicks& clicks) {
  Guarded("WDessin:DoToolArc", [&] {
    const Tool::Id T = ToolSupport::Tool();
    if (clicks.arc || T == Tool::ArcDiameter || T == Tool::ArcEllipse) {
      if (!ToolFinish::GestureLastPresent(d)) return;
      const Ref<Objet_Dessin> last = d.Liste_Objet[d.Dim_Liste];
      last->x_modif = 0;
      last->y_modif = 0;
      clicks.arc = false;
      d.Efface_Tab_Attir();
      d.gesture.MMouseDown = 0;
      d.gesture.Fl_Create = false;
      if (d.Preview_Paralleles_Holds()) ToolFinish::HandOverParallels(d, false);
      // An arc without size (a click with the diameter or ellipse tool, a
      // sweep never opened) is discarded by the release: an undo step for it
      // would hold an arc the drawing no longer has.
      if (d.NbSelected == 1 && d.Liste_Objet[d.Liste_Selected[1]]->Taille_Nulle()) return;
      ToolFinish::PlaceInActiveLayer(d);
      ToolFinish::ClosingSteps(d);
      return;
    }

    // Only the radius line this gesture drew is converted: a release that
    // started nothing (the three-point arc with no construction) leaves the
    // drawing's objects alone.
    if (!ToolFinish::IsGesturePolygon(d)) return;
    const Ref<Objet_Dessin> t = d.Liste_Objet[d.Dim_Liste];
    const double x0 = t->LPointsX[0];
    const double y0 = t->LPointsY[0];
    const double x1 = t->LPointsX[1];
    const double y1 = t->LPointsY[1];
    const double r = Geometrie::Distance(x0, y0, x1, y1);
    const double a = Geometrie::Angle2Pt(x0, y0, x1, y1);
    ToolFinish::DiscardLast(d);
    if (!(r > 0)) {
      d.Efface_Tab_Attir();
      d.gesture.MMouseDown = 0;
      clicks.arc = false;
      clicks.polygon = false;
      ToolSupport::Palette().DoSelectTools(Tool::Arrow);
      d.Update_Mouse_Cursor();
      return;
    }
    clicks.arc = true;
    Attribut_Palette& pal = Attribut_Palette::Current();
    ObjectStyle style = d.Style_FromAttributes();
    style.selected = true;
    DocumentEdit edit(d, DocumentEdit::Quiet);
    d.Add_Arc(x0, y0, r, r, a * 57.29577951308232, 0, style);
    const Ref<Objet_Dessin> arc = d.Liste_Objet[d.Dim_Liste];
    ToolFinish::PaletteStyle(*arc, pal);
    arc->x_modif = 2;
    arc->y_modif = 2;
    arc->isModif = true;
    if (Module1::fl_ClicClic) d.gesture.MMouseDown = 1;
    d.gesture.Objet_Drag = d.Dim_Liste;
    if (Keys::IsAlt_Option_Command_KeyDown() &&
        (Module1::g_para_DecalIn > 0 || Module1::g_para_DecalOut > 0))
      d.Active_Tool().Parallels().Fl_DoObjPara = true;
  });
}
