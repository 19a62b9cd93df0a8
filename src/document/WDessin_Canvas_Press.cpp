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
    snap.Fl_HoverShown = true;
    if (gesture.MMouseDown == 0 && (at.control || contextual)) return false;

    arrowHold_ = false;
    // A lasso outline whose release never came goes before a new gesture.
    if (gesture.MMouseDown == 0 && selectionPreview.lassoOutline_ != 0) Drop_Lasso_Outline();
    // So do parallels shown by a gesture that never ended.
    if (gesture.MMouseDown == 0) Clear_Preview_Paralleles();
    gesture.Fl_KeyOptionDown = at.option;
    // A further press of a shape built click by click keeps the gesture's
    // last point: reset, the next move would only take it up, and a click
    // after a single move would add no corner.
    if (!Active_Tool().TakesFurtherPresses(*this)) {
      gesture.XP = -1;
      gesture.YP = -1;
    }
    gesture.XPre = x;
    gesture.YPre = y;

    // A placement waiting for its click takes the press before any gesture.
    if (Awaits(PointWait::Placement)) {
      Point_Tool()->Press(*this, at);
      return false;
    }

    // A double click is two presses close in time and in place: presses
    // far apart are two clicks, however quick.
    gesture.Last_Time = Module1::Time0;
    Module1::Time0 = Services::instance().Ticks();
    const std::int64_t near = Services::instance().DoubleClickDistance();
    gesture.Fl_DoubleClick = Module1::Time0 - gesture.Last_Time <= 30 &&
                             std::abs(x - lastPressX_) <= near && std::abs(y - lastPressY_) <= near;
    lastPressX_ = x;
    lastPressY_ = y;

    const Tool::Id tool = ToolSupport::Tool();
    const std::int64_t id = Module1::IDCursor;
    if ((OneOf(id, {Cursor::Cross, Cursor::Parallels, Cursor::CrossCentre, Cursor::CrossDiameter,
                    Cursor::CrossThreePoints}) &&
         !Tool::Has(tool, Tool::NeverClickClick)) ||
        id == Cursor::CutExtend)
      gesture.Fl_ClicClicLocal = Module1::fl_ClicClic;
    else
      gesture.Fl_ClicClicLocal = false;

    gesture.MMouseDown += 1;
    Module1::fl_MouseDown = true;

    // A multi-press creation takes its further presses itself.
    if (Active_Tool().TakesFurtherPresses(*this)) return true;

    if (view_->EditField1Visible()) Ferme_EditField1();
    if (view_->EditFieldNoStyledVisible()) Ferme_EditField_NoStyled();

    // The second press of a click-click action: its release finishes it.
    if (gesture.MMouseDown != 1) return true;

    gesture.Objet_Drag = 0;
    gesture.Pointer = at;
    gesture.fl_scale_selected = false;

    // Option or Command on a corner of the selection's frame scales it.
    if (Tool::Has(tool, Tool::ScalesByFrameCorner) && at.option &&
        (NbSelected >= 2 ||
         (NbSelected == 1 && Liste_Objet[Liste_Selected[1]].as<Objet_BasePolygon>()))) {
      // The frame is the selection's bounds now, as the corner markers show.
      Calcul_RectSelect(true);
      const Ref<Objet_Dessin>& frame = Liste_Objet[0];
      if (frame->Clic_On_Poignees(gesture.Pointer.x - display.deltax,
                                  gesture.Pointer.y - display.deltay, snap.sensitivity)) {
        // A turned frame reports its corner by number alone, which names no
        // point pair: only a corner given as two point indices is taken.
        const std::int64_t i = frame->x_modif;
        const std::int64_t j = frame->y_modif;
        if (i >= 0 && i <= frame->LPointsX.LastIndex() && j >= 0 &&
            j <= frame->LPointsY.LastIndex()) {
          gesture.Pointer.x = frame->LPointsX[i] + display.deltax;
          gesture.Pointer.y = frame->LPointsY[j] + display.deltay;
          gesture.XP = gesture.Pointer.x - display.deltax;
          gesture.YP = gesture.Pointer.y - display.deltay;
          gesture.fl_scale_selected = true;
          return true;
        }
        frame->isModif = false;
      }
    }

    if (Awaits(PointWait::Point)) {
      Find_Ancrage(x, y, true);
      view_->RefreshCanvas();
      if (!snap.FlTrouvePoint) Attirance_Grille();
    } else if (Awaits(PointWait::Pick) ||
               OneOf(id, {Cursor::Magnifier, Cursor::OpenHand, Cursor::Lasso})) {
      // No snapping: the zoom, hand and lasso tools and a select-special
      // pick take the raw pointer.
    } else if (OneOf(id, {Cursor::Select, Cursor::CutExtend, Cursor::Parallels, Cursor::Cutting})) {
      Find_Ancrage(x, y, true);
      Find_Objet(x, y, true);
      if (!snap.FlTrouvePoint) Attirance_Grille();
    } else {
      Find_Ancrage(x, y, true);
      if (!snap.FlTrouvePoint) Attirance_Grille();
      Hold_Perpendicular_From_Middle();
    }

    gesture.XMDown = gesture.Pointer.x - display.deltax;
    gesture.YMDown = gesture.Pointer.y - display.deltay;
    Module1::MDx = x;
    Module1::MDy = y;
    Affiche_MousePosition();

    if (Awaits(PointWait::Point)) {
      Point_Tool()->Point(*this, gesture.Pointer.x - display.deltax,
                          gesture.Pointer.y - display.deltay);
      return false;
    }

    if (Awaits(PointWait::Pick)) {
      gesture.Objet_Drag = 0;
      gesture.XP = gesture.Pointer.x - display.deltax;
      gesture.YP = gesture.Pointer.y - display.deltay;
      const Ref<Objet_Dessin>& r = Liste_Objet[0];
      r->LPointsX[0] = gesture.XP;
      r->LPointsY[0] = gesture.YP;
      r->LPointsX[1] = gesture.XP;
      r->LPointsY[1] = gesture.YP;
      r->isModif = true;
      r->isSelected = false;
      r->x_modif = 1;
      r->y_modif = 1;
      return true;
    }

    snap.First_Attirant = snap.Last_Attirant;

    // The tools that pick or act have their press (a dimension's, which places
    // the dimension its base line started); the drawing tools go on to their
    // creation step.
    if (const ToolSteps::Steps* steps = Active_Tool().Steps(); steps && steps->press)
      return steps->press(*this, at);

    if (!snap.FlTrouvePoint) Attirance_Grille();
    return ClicWithDraw(gesture.Pointer);
  });
}

bool WDessin::PressHand() {
  gesture.XP = gesture.Pointer.x - display.deltax;
  gesture.YP = gesture.Pointer.y - display.deltay;
  Module1::Display_Cursor(Cursor::ClosedHand);
  if (gesture.Fl_KeyOptionDown) Deselect_All(true);
  return true;
}

void WDessin::Canvas1_MouseDrag(std::int64_t x, std::int64_t y) {
  Guarded("WDessin:Canvas1MouseDrag", [&] {
    if (ArrowPressHeld(x, y)) return;
    if (x == gesture.XPre && y == gesture.YPre) return;
    gesture.XPre = x;
    gesture.YPre = y;
    if (Tool::Has(ToolSupport::Tool(), Tool::DragsOnlyWhileHeld) && !view_->MouseButtonDown())
      return;
    if (!gesture.Fl_ClicClicLocal) DoMouseDrag(Pointer_At(x, y));
    if (file.w_Data_Prefs->fl_Rulers && !file.Is_WLibrary) {
      view_->RulerMousePosition(true, static_cast<int>(x), 0);
      view_->RulerMousePosition(false, 0, static_cast<int>(y));
    }
    view_->RefreshCanvas();
  });
}

void WDessin::Canvas1_MouseUp(std::int64_t x, std::int64_t y) {
  Guarded("WDessin:Canvas1MouseUp", [&] {
    arrowHold_ = false;
    gesture.fl_Draw_Zero = false;
    gesture.fl_Draw_NewHandle = true;
    snap.FlDes_Ancrage = false;
    selectionPreview.Fl_LiveSelection = false;
    selectionPreview.Liste_PreviewSelected.clear();
    selectionPreview.Liste_PreviewDeselected.clear();
    if (gesture.Fl_PopUpMenu) {
      Update_Mouse_Cursor();
      gesture.Fl_PopUpMenu = false;
      Efface_Tab_Attir();
      gesture.MMouseDown = 0;
    } else {
      DoMouseUp(Pointer_At(x, y));
    }
    // A release that did not end the lasso (the press was cut short)
    // still takes its outline away.
    if (selectionPreview.lassoOutline_ != 0 && gesture.MMouseDown == 0) Drop_Lasso_Outline();
  });
}

void WDessin::Canvas1_DoublePressed(std::int64_t x, std::int64_t y) {
  Guarded("WDessin:Canvas1DoublePressed", [&] {
    gesture.Fl_DoubleClick = true;
    DoMouseUp(Pointer_At(x, y));
  });
}
