// The release step of the arc tools: the first release of the arc by centre
// turns its radius line into an arc whose sweep then follows the pointer;
// the next release (or the only one of the arcs by diameter and of
// ellipses) places the arc, with the parallels drawn with it, in the active
// layer as one undo step.
#include "core/Attribut_Palette.h"
#include "core/Module1.h"
#include "core/ToolId.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie.h"
#include "platform/Keys.h"
#include "tools/ToolFinish.h"

void WDessin::DoToolArc() {
  Guarded("WDessin:DoToolArc", [&] {
    const Tool::Id T = ToolSupport::Tool();
    if (gesture.Fl_Arc || T == Tool::ArcDiameter || T == Tool::ArcEllipse) {
      if (!ToolFinish::GestureLastPresent(*this)) return;
      const Ref<Objet_Dessin> last = Liste_Objet[Dim_Liste];
      last->x_modif = 0;
      last->y_modif = 0;
      gesture.Fl_Arc = false;
      Efface_Tab_Attir();
      gesture.MMouseDown = 0;
      gesture.Fl_Create = false;
      if (Preview_Paralleles_Holds()) ToolFinish::HandOverParallels(*this, false);
      // An arc without size (a click with the diameter or ellipse tool, a
      // sweep never opened) is discarded by the release: an undo step for it
      // would hold an arc the drawing no longer has.
      if (NbSelected == 1 && Liste_Objet[Liste_Selected[1]]->Taille_Nulle()) return;
      ToolFinish::PlaceInActiveLayer(*this);
      ToolFinish::ClosingSteps(*this);
      return;
    }

    // Only the radius line this gesture drew is converted: a release that
    // started nothing (the three-point arc with no construction) leaves the
    // drawing's objects alone.
    if (!ToolFinish::IsGesturePolygon(*this)) return;
    const Ref<Objet_Dessin> t = Liste_Objet[Dim_Liste];
    const double x0 = t->LPointsX[0];
    const double y0 = t->LPointsY[0];
    const double x1 = t->LPointsX[1];
    const double y1 = t->LPointsY[1];
    const double d = Geometrie::Distance(x0, y0, x1, y1);
    const double a = Geometrie::Angle2Pt(x0, y0, x1, y1);
    ToolFinish::DiscardLast(*this);
    if (!(d > 0)) {
      Efface_Tab_Attir();
      gesture.MMouseDown = 0;
      gesture.Fl_Arc = false;
      gesture.Fl_Polygone = false;
      ToolSupport::Palette().DoSelectTools(Tool::Arrow);
      Update_Mouse_Cursor();
      return;
    }
    gesture.Fl_Arc = true;
    Attribut_Palette& pal = Attribut_Palette::Current();
    ObjectStyle style = Style_FromAttributes();
    style.selected = true;
    DocumentEdit edit(*this, DocumentEdit::Quiet);
    Add_Arc(x0, y0, d, d, a * 57.29577951308232, 0, style);
    const Ref<Objet_Dessin> arc = Liste_Objet[Dim_Liste];
    ToolFinish::PaletteStyle(*arc, pal);
    arc->x_modif = 2;
    arc->y_modif = 2;
    arc->isModif = true;
    if (Module1::fl_ClicClic) gesture.MMouseDown = 1;
    gesture.Objet_Drag = Dim_Liste;
    if (Keys::IsAlt_Option_Command_KeyDown() &&
        (Module1::g_para_DecalIn > 0 || Module1::g_para_DecalOut > 0))
      gesture.Fl_DoObjPara = true;
  });
}
