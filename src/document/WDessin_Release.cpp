// The release of the drawing tools: the press gate, the end of a one-gesture
// shape, the tool's release step (from its steps) and the release steps of
// the tools, the polygon clean-up, the tool's finish (the arrow's scaling,
// marquee and stretch), the line-input tools and the common tail.
#include <algorithm>
#include <cmath>

#include "core/Attribut_Palette.h"
#include "core/CursorId.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/ToolId.h"
#include "core/Tools_Palette.h"
#include "document/DocumentEdit.h"
#include "document/DocumentHost.h"
#include "document/DrawingTool.h"
#include "document/ToolSteps.h"
#include "document/WDessin.h"
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Bezier.h"
#include "objects/Objet_Polygon.h"
#include "objects/RepeatedPoints.h"
#include "objects/Undo_Data.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"

namespace {

// Removes the last object of the list, which is not part of any layer run.
void DropLastObject(WDessin& d) {
  DocumentEdit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Truncate(d.Dim_Liste - 1);
}

void ClearSelectionList(WDessin& d) {
  DocumentEdit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Clear_Selection();
}

// The rectangle just drawn sets the printable area. A rectangle under one
// unit wide or high (a click without a drag) would give a negative drawing
// size: it is refused with a beep and the page geometry stays.
void SetPrintArea(WDessin& d) {
  const Ref<Objet_Dessin> r = d.Liste_Objet[d.Dim_Liste];
  const double x0 = r->LPointsX[0];
  const double y0 = r->LPointsY[0];
  const double x1 = r->LPointsX[1];
  const double y1 = r->LPointsY[1];
  if (x1 - x0 < 1 || y1 - y0 < 1) {
    Services::instance().Beep();
  } else {
    d.display.Print_dx = std::max<std::int64_t>(0, Numbers::ToInt64(x0));
    d.display.Print_dy = std::max<std::int64_t>(0, Numbers::ToInt64(y0));
    d.display.Largeur_Dessin_initiale = Numbers::ToInt64(x1 - x0 - 1);
    d.display.Hauteur_Dessin_initiale = Numbers::ToInt64(y1 - y0 - 1);
    d.display.PageW = static_cast<double>(d.display.Largeur_Dessin_initiale + 1);
    d.display.PageH = static_cast<double>(d.display.Hauteur_Dessin_initiale + 1);
    d.display.nb_pages_H = 1;
    d.display.nb_pages_V = 1;
    // The user's page wins over the paper of the file the drawing was read
    // from: the DXF export prints it on the program's sheet again.
    d.file.File_Paper = {};
  }
  DropLastObject(d);
  d.display.fl_drawingPrintArea = false;
  ClearSelectionList(d);
  d.gesture.MMouseDown = 0;
  d.gesture.Fl_Create = false;
  Module1::fl_MouseDown = false;
  d.Liste_Objet[0]->isModif = false;
  d.gesture.Fl_ObjetModif = false;
  d.gesture.Objet_Drag = 0;
  d.gesture.Fl_KeyOptionDown = false;
  d.Everything_Changed();
  d.UpDate_Dim_Dessin();
  d.UpdateWPictAndRedraw();
  ToolSupport::Palette().DoSelectTools(Tool::Arrow);
}

}  // namespace

// The shape drawn in one gesture takes its place in the layers; the tool
// may hand back to the arrow.
void ToolSteps::EndShape(WDessin& w) {
  w.Update_Tab_Layers(!Module1::fl_SelectOneTime);
  if (w.No_action_en_cours() && w.gesture.Fl_DoPeriodicSave) w.DoPeriodicSave();
  if (Module1::fl_SelectOneTime) ToolSupport::Palette().DoSelectTools(Tool::Arrow);
}

void WDessin::DoMouseUp(const CanvasPoint& at) { End_Gesture(at.px, at.py); }

void WDessin::End_Gesture(std::int64_t x, std::int64_t y) {
  Guarded("WDessin:DoMouseUp", [&] {
    Module1::fl_MouseDown = false;
    // The items that waited for the press follow its end.
    DocumentHost::instance().RefreshMenus();
    // Only an object this gesture created may be discarded by the tail for
    // having no size; an empty text clicked with the arrow stays.
    const bool createdByGesture = gesture.Fl_Create;
    if (NbSelected == -1) DocumentEdit(*this, DocumentEdit::Quiet).Set_Selected_Count(0);

    // The in-place text editor is open while a text is being edited.
    if (gesture.NumStringEdit > 0) {
      Efface_Tab_Attir();
      gesture.MMouseDown = 0;
      for (std::int64_t i = 1; i <= NbSelected; ++i)
        Liste_Objet[Liste_Selected[i]]->isModif = false;
      Liste_Objet[0]->isModif = false;
      gesture.Objet_Drag = 0;
      return;
    }

    if (gesture.Fl_ClicClicLocal ? gesture.MMouseDown < 2 : gesture.MMouseDown < 1) return;
    snap.Ref_Perp_Abs = 0;

    if (Active_Tool().BetweenClicks(*this)) {
      if (gesture.Fl_ClicClicLocal) {
        gesture.MMouseDown = 1;
      } else {
        Efface_Tab_Attir();
        gesture.MMouseDown = 0;
      }
    } else {
      Efface_Tab_Attir();
      gesture.MMouseDown = 0;
      gesture.Fl_Create = false;

      // End of a one-gesture shape.
      if (display.fl_drawingPrintArea) {
        SetPrintArea(*this);
        return;
      }
      if (Preview_Paralleles_Holds()) {
        Adopt_Preview_Paralleles();
        std::int64_t n = Liste_Selected[1];
        if (ToolSupport::ControlDown()) {
          {
            DocumentEdit edit(*this, DocumentEdit::Quiet);
            edit.Take_Object(n);
            Objects_Changed();
            edit.Select_Take(1);
          }
          n -= 1;
        }
        for (std::int64_t i = n + 1; i <= Dim_Liste; ++i) Selectionne_Objet(i, true);
        Active_Tool().Parallels().Fl_DoObjPara = false;
      }
      if (const ToolSteps::Steps* steps = Active_Tool().Steps(); steps && steps->shapeEnd)
        steps->shapeEnd(*this);
    }

    if (Awaits(PointWait::Pick)) {
      Liste_Objet[0]->Min_Max();
      Liste_Objet[0]->isModif = false;
      DoSelectSpecial();
      return;
    }

    if (Module1::IDCursor == Cursor::Magnifier)
      Module1::Display_Cursor(Cursor::Magnifier);
    else if (Module1::IDCursor == Cursor::OpenHand)
      Module1::Display_Cursor(Cursor::OpenHand);

    for (std::int64_t i = 1; i <= NbSelected; ++i) Liste_Objet[Liste_Selected[i]]->isModif = false;

    Release_ToolChain(x, y);
    Release_PolygonCleanUp();
    Release_Arrow(x, y);
    Release_Tail(createdByGesture);
  });
}

void WDessin::Release_ToolChain(std::int64_t, std::int64_t) {
  if (const ToolSteps::Steps* steps = Active_Tool().Steps(); steps && steps->release)
    steps->release(*this);
}

void WDessin::Release_PolygonCleanUp() {
  if (!(-1 < gesture.Objet_Drag && gesture.Objet_Drag <= Dim_Liste)) return;
  const Ref<Objet_Dessin> obj = Liste_Objet[gesture.Objet_Drag];
  if (obj.as<Objet_Polygon>().isNil() || Active_Tool().PolygonOpen(*this)) return;
  if (const Ref<Objet_Bezier> curve = obj.as<Objet_Bezier>()) {
    curve->Test_Points_Bezier();
    return;
  }
  // Every release on a polygon comes here: one pass, whatever its size.
  RepeatedPoints::Drop(obj->LPointsX, obj->LPointsY, 1, RepeatedPoints::Identical);
}

void WDessin::Release_Arrow(std::int64_t x, std::int64_t y) {
  const Ref<Objet_Dessin> zero = Liste_Objet[0];
  if (const ToolSteps::Steps* steps = Active_Tool().Steps(); steps && steps->finish)
    steps->finish(*this, x, y);
  gesture.Fl_ObjetModif = false;
  zero->isModif = false;
}

void WDessin::Release_LineInput() {
  // The object the press made, wherever it is now: the last object of the
  // list may be another one. When it has gone, there is no input to hand on.
  // A release that no press of these tools began takes the last object.
  const Ref<Objet_Dessin> t =
      script.LineInputMarker ? script.LineInputMarker : Liste_Objet[Dim_Liste];
  script.LineInputMarker = Ref<Objet_Dessin>();
  std::int64_t at = 0;
  for (std::int64_t i = Dim_Liste; i >= 1 && at == 0; --i)
    if (Liste_Objet[i].get() == t.get()) at = i;
  if (at == 0) return;
  gesture.Firstx = t->LPointsX[0];
  gesture.Firsty = t->LPointsY[0];
  snap.Lastx = t->LPointsX[1];
  snap.Lasty = t->LPointsY[1];
  if (at == Dim_Liste) {
    DropLastObject(*this);
  } else {
    DocumentEdit edit(*this, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
    edit.Take_Object(at);
    edit.Objects_Changed();
  }
  if (const ToolSteps::Steps* steps = Active_Tool().Steps(); steps && steps->handOver)
    steps->handOver(*this);
}

void WDessin::Release_Tail(bool createdByGesture) {
  auto T = [] { return ToolSupport::Tool(); };

  if (!Active_Tool().BetweenClicks(*this)) gesture.Objet_Drag = 0;
  Update_Menus_Font();

  if (NbSelected == 0) {
    Efface_EditPalette(true);
  } else {
    const Ref<Objet_Dessin> last = Liste_Objet[Liste_Selected[NbSelected]];
    Expand_Attribut_and_Edit_Palette();
    file.w_Data_Prefs->echelle = last->Affiche_Donnees(
        file.w_Data_Prefs->unite, Numbers::ToInt64(file.w_Data_Prefs->unite_Angle),
        file.w_Data_Prefs->nb_virgule, display.dx_origine, display.dy_origine,
        file.w_Data_Prefs->fl_invert_Y_axis);
    last->Affiche_Attributs();
    gesture.Num_Displayed = NbSelected;
    if (Module1::mEdit_Palette)
      Module1::mEdit_Palette->Update_NbSelected(gesture.Num_Displayed, NbSelected);
  }

  // The axis and the script inputs leave the list at once: the selection
  // then holds no object this gesture made.
  const ToolSteps::Steps* steps = Active_Tool().Steps();
  const bool lineInput = steps && steps->handOver;
  if (lineInput) Release_LineInput();

  if (createdByGesture && !lineInput && NbSelected == 1 && !Tool::Has(T(), Tool::TypesText) &&
      !Active_Tool().KeepsEmptyShape(*this) && Liste_Objet[Liste_Selected[1]]->Taille_Nulle()) {
    if (ObjetsHierarchises() < Dim_Liste) {
      const std::int64_t i = Liste_Selected[1];
      DocumentEdit(*this, DocumentEdit::Quiet).Take_Object(i);
      Objects_Changed();
      ClearSelectionList(*this);
    } else {
      Delete_Objet(Liste_Selected[1], true);
    }
    gesture.MMouseDown = 0;
    if (tool_) tool_->Dropped(*this);
    Module1::fl_MouseDown = false;
    Efface_EditPalette(false);
    ToolSupport::Palette().DoSelectTools(Tool::Arrow);
    Update_Mouse_Cursor();
  }

  // The text palette shrinks when no text is selected, except with the
  // text tool; a selected text shows its attributes.
  if (String_Selected() == 0 && !Tool::Has(T(), Tool::UsesTextPalette) &&
      Tools_Palette_Calls::instance().Text_Palette_Expanded())
    Tools_Palette_Calls::instance().Text_Palette_ChangeTaille(false);

  if (!Tool::Has(T(), Tool::KeepsRelativeStart)) {
    gesture.Firstx = gesture.XP;
    gesture.Firsty = gesture.YP;
  }
  gesture.Fl_KeyOptionDown = false;
  UpdateWPictAndRedraw();

  Active_Tool().AfterRelease(*this);
}
