// The canvas press and its forwarders: classifying a press (contextual,
// double click, click-click, a creation in progress), snapping it, and
// handing it to the current tool; the drag, release and double press pass
// on to the tool cycle.
#include <cstdlib>

#include "core/CursorId.h"
#include "core/ToolId.h"
#include "document/DialogMove.h"
#include "document/DocumentEdit.h"
#include "document/DocumentHost.h"
#include "document/DrawingTool.h"
#include "document/ToolLinks.h"
#include "document/ToolSteps.h"
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_BasePolygon.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_Spline.h"
#include "platform/Keys.h"

using ToolSupport::OneOf;

bool WDessin::Canvas1_MouseDown(std::int64_t x, std::int64_t y, bool contextual) {
  return Guarded("WDessin:Canvas1MouseDown", false, [&]() -> bool {
    // A contextual press belongs to the contextual menu, unless it is the
    // second click of a click-click action.
    const CanvasPoint at = Pointer_At(x, y);
    if (MMouseDown == 0 && (at.control || contextual)) return false;

    arrowHold_ = false;
    // A lasso outline whose release never came goes before a new gesture.
    if (MMouseDown == 0 && lassoOutline_ != 0) Drop_Lasso_Outline();
    // So do parallels shown by a gesture that never ended.
    if (MMouseDown == 0) Clear_Preview_Paralleles();
    Fl_KeyOptionDown = at.option;
    XP = -1;
    YP = -1;
    XPre = x;
    YPre = y;

    if (Fl_PasteSpecial) {
      Fl_PasteSpecial = false;
      Liste_Paste_Special();
      return false;
    }

    // A double click is two presses close in time and in place: presses
    // far apart are two clicks, however quick.
    Last_Time = Module1::Time0;
    Module1::Time0 = Services::instance().Ticks();
    const std::int64_t near = Services::instance().DoubleClickDistance();
    Fl_DoubleClick = Module1::Time0 - Last_Time <= 30 && std::abs(x - lastPressX_) <= near &&
                     std::abs(y - lastPressY_) <= near;
    lastPressX_ = x;
    lastPressY_ = y;

    const Tool::Id tool = ToolSupport::Tool();
    const std::int64_t id = Module1::IDCursor;
    if ((OneOf(id, {Cursor::Cross, Cursor::Parallels, Cursor::CrossCentre, Cursor::CrossDiameter,
                    Cursor::CrossThreePoints}) &&
         tool != Tool::Text) ||
        id == Cursor::CutExtend)
      Fl_ClicClicLocal = Module1::fl_ClicClic;
    else
      Fl_ClicClicLocal = false;

    MMouseDown += 1;
    Module1::fl_MouseDown = true;

    // A multi-press creation takes its further presses itself.
    if (Active_Tool().TakesFurtherPresses(*this)) return true;

    if (view_->EditField1Visible()) Ferme_EditField1();
    if (view_->EditFieldNoStyledVisible()) Ferme_EditField_NoStyled();

    // The second press of a click-click action: its release finishes it.
    if (MMouseDown != 1) return true;

    Objet_Drag = 0;
    Pointer = at;
    fl_scale_selected = false;

    // Option or Command on a corner of the selection's frame scales it.
    if (tool == Tool::Arrow && at.option &&
        (NbSelected >= 2 ||
         (NbSelected == 1 && Liste_Objet[Liste_Selected[1]].as<Objet_BasePolygon>()))) {
      // The frame is the selection's bounds now, as the corner markers show.
      Calcul_RectSelect(true);
      const Ref<Objet_Dessin>& frame = Liste_Objet[0];
      if (frame->Clic_On_Poignees(Pointer.x - deltax, Pointer.y - deltay, sensitivity)) {
        // A turned frame reports its corner by number alone, which names no
        // point pair: only a corner given as two point indices is taken.
        const std::int64_t i = frame->x_modif;
        const std::int64_t j = frame->y_modif;
        if (i >= 0 && i <= frame->LPointsX.LastIndex() && j >= 0 &&
            j <= frame->LPointsY.LastIndex()) {
          Pointer.x = frame->LPointsX[i] + deltax;
          Pointer.y = frame->LPointsY[j] + deltay;
          XP = Pointer.x - deltax;
          YP = Pointer.y - deltay;
          fl_scale_selected = true;
          return true;
        }
        frame->isModif = false;
      }
    }

    if (Fl_DuplicCircular) {
      Find_Ancrage(x, y, true);
      view_->RefreshCanvas();
      if (!FlTrouvePoint) Attirance_Grille();
    } else if (Fl_SelectSpecial ||
               OneOf(id, {Cursor::Magnifier, Cursor::OpenHand, Cursor::Lasso})) {
      // No snapping: the zoom, hand and lasso tools and a select-special
      // pick take the raw pointer.
    } else if (OneOf(id, {Cursor::Select, Cursor::CutExtend, Cursor::Parallels, Cursor::Cutting})) {
      Find_Ancrage(x, y, true);
      Find_Objet(x, y, true);
      if (!FlTrouvePoint) Attirance_Grille();
    } else {
      Find_Ancrage(x, y, true);
      if (!FlTrouvePoint) Attirance_Grille();
      Hold_Perpendicular_From_Middle();
    }

    XMDown = Pointer.x - deltax;
    YMDown = Pointer.y - deltay;
    Module1::MDx = x;
    Module1::MDy = y;
    Affiche_MousePosition();

    if (Fl_DuplicCircular) {
      if (ToolLinks::links.duplicCircular)
        ToolLinks::links.duplicCircular(*this, Pointer.x - deltax, Pointer.y - deltay);
      return false;
    }

    if (Fl_SelectSpecial) {
      Objet_Drag = 0;
      XP = Pointer.x - deltax;
      YP = Pointer.y - deltay;
      const Ref<Objet_Dessin>& r = Liste_Objet[0];
      r->LPointsX[0] = XP;
      r->LPointsY[0] = YP;
      r->LPointsX[1] = XP;
      r->LPointsY[1] = YP;
      r->isModif = true;
      r->isSelected = false;
      r->x_modif = 1;
      r->y_modif = 1;
      return true;
    }

    First_Attirant = Last_Attirant;

    // The tools that pick or act have their press; the drawing tools go on to
    // the dimension steps and their creation step.
    if (const ToolSteps::Steps* steps = Active_Tool().Steps(); steps && steps->press)
      return steps->press(*this, at);

    if (!FlTrouvePoint) Attirance_Grille();

    if (Fl_CoteS) {
      Fini_CoteSimple(Pointer);
      XP = Pointer.x;
      YP = Pointer.y;
      MMouseDown = 0;
      Module1::fl_MouseDown = false;
      UpdateWPictAndRedraw();
      if (Fl_CoteM) return false;
      if (Fl_DoPeriodicSave) DoPeriodicSave();
      if (Module1::fl_SelectOneTime) ToolSupport::Palette().DoSelectTools(Tool::Arrow);
      return false;
    }
    if (Fl_CoteM) {
      if (Fl_DoubleClick || at.control) {
        End_CoteChain();
        if (Fl_DoPeriodicSave) DoPeriodicSave();
      } else {
        Continue_CoteLineaire(Pointer);
        XP = Pointer.x;
        YP = Pointer.y;
      }
      MMouseDown = 0;
      Module1::fl_MouseDown = false;
      UpdateWPictAndRedraw();
      if (!Fl_Create && Module1::fl_SelectOneTime)
        ToolSupport::Palette().DoSelectTools(Tool::Arrow);
      return false;
    }
    if (Fl_Cote_Angulaire) {
      Fini_Cote_Angulaire();
      XP = Pointer.x;
      YP = Pointer.y;
      if (Fl_DoPeriodicSave) DoPeriodicSave();
      MMouseDown = 0;
      Module1::fl_MouseDown = false;
      UpdateWPictAndRedraw();
      return false;
    }
    if (tool == Tool::Text) return ClicWithText();
    return ClicWithDraw(Pointer);
  });
}

bool WDessin::PressHand() {
  XP = Pointer.x - deltax;
  YP = Pointer.y - deltay;
  Module1::Display_Cursor(Cursor::ClosedHand);
  if (Fl_KeyOptionDown) Deselect_All(true);
  return true;
}

void WDessin::Canvas1_MouseDrag(std::int64_t x, std::int64_t y) {
  Guarded("WDessin:Canvas1MouseDrag", [&] {
    if (ArrowPressHeld(x, y)) return;
    if (x == XPre && y == YPre) return;
    XPre = x;
    YPre = y;
    if (ToolSupport::Tool() == Tool::Arrow && !view_->MouseButtonDown()) return;
    if (!Fl_ClicClicLocal) DoMouseDrag(Pointer_At(x, y));
    if (w_Data_Prefs->fl_Rulers && !Is_WLibrary) {
      view_->RulerMousePosition(true, static_cast<int>(x), 0);
      view_->RulerMousePosition(false, 0, static_cast<int>(y));
    }
    view_->RefreshCanvas();
  });
}

void WDessin::Canvas1_MouseUp(std::int64_t x, std::int64_t y) {
  Guarded("WDessin:Canvas1MouseUp", [&] {
    arrowHold_ = false;
    fl_Draw_Zero = false;
    fl_Draw_NewHandle = true;
    FlDes_Ancrage = false;
    Fl_LiveSelection = false;
    Liste_PreviewSelected.clear();
    Liste_PreviewDeselected.clear();
    if (Fl_PopUpMenu) {
      Update_Mouse_Cursor();
      Fl_PopUpMenu = false;
      Efface_Tab_Attir();
      MMouseDown = 0;
    } else {
      DoMouseUp(Pointer_At(x, y));
    }
    // A release that did not end the lasso (the press was cut short)
    // still takes its outline away.
    if (lassoOutline_ != 0 && MMouseDown == 0) Drop_Lasso_Outline();
  });
}

void WDessin::Canvas1_DoublePressed(std::int64_t x, std::int64_t y) {
  Guarded("WDessin:Canvas1DoublePressed", [&] {
    Fl_DoubleClick = true;
    DoMouseUp(Pointer_At(x, y));
  });
}
