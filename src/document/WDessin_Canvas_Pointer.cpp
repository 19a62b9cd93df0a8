// The pointer moving over the canvas without the button: it feeds a
// creation that follows the pointer between presses, or hovers (snap
// search, grid), moves a pending paste-special outline, and keeps the
// rulers and the readout up to date. Entering and leaving the canvas and
// the window.
#include <QtGui/QCursor>
#include <cmath>

#include "core/CursorId.h"
#include "core/ToolId.h"
#include "core/ToolRecord.h"
#include "document/DialogMovePoints.h"
#include "document/DocumentHost.h"
#include "document/DrawingTool.h"
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie.h"
#include "platform/Keys.h"

using ToolSupport::OneOf;

CanvasPoint WDessin::Pointer_At(std::int64_t x, std::int64_t y) const {
  CanvasPoint p;
  p.x = static_cast<double>(x) / display.Coef_Zoom;
  p.y = static_cast<double>(y) / display.Coef_Zoom;
  p.px = x;
  p.py = y;
  p.option = Keys::IsAlt_Option_Command_KeyDown();
  p.control = ToolSupport::ControlDown();
  return p;
}

void WDessin::Canvas1_MouseMove(std::int64_t x, std::int64_t y) {
  Guarded("WDessin:Canvas1.MouseMove", [&] {
    snap.Fl_HoverShown = true;
    if (x == gesture.XPre && y == gesture.YPre) return;
    if (view_->CanvasWidth() - x < 18 || view_->CanvasHeight() - y < 18) view_->ShowScrollBars();
    gesture.XPre = x;
    gesture.YPre = y;
    const std::int64_t typeBefore = snap.type_Attirance;
    gesture.fl_Draw_NewHandle = false;

    if (Module1::Activ_FDessin != this) return;
    if (view_->EditField1Visible() && gesture.Fl_MouseInEditField1) return;
    if (Module1::fl_MouseDown) return;
    // Within a pixel of a point the last search took (an end point, a
    // middle): the pointer rests on it, nothing to redo. A position the grid
    // alone moved was never searched, so a pointer coming onto that grid node
    // is searched again: what lights up under it is what a press there takes.
    if (snap.FlTrouvePoint &&
        std::abs(gesture.Pointer.x * display.Coef_Zoom - static_cast<double>(x)) +
                std::abs(gesture.Pointer.y * display.Coef_Zoom - static_cast<double>(y)) <
            1)
      return;

    if (file.w_Data_Prefs->fl_Rulers && !file.Is_WLibrary) {
      view_->RulerMousePosition(true, static_cast<int>(x), 0);
      view_->RulerMousePosition(false, 0, static_cast<int>(y));
    }
    gesture.Pointer = Pointer_At(x, y);

    const Tool::Record& tool = Tool::Describe(ToolSupport::Tool());
    DrawingTool& active = Active_Tool();
    if ((gesture.Fl_ClicClicLocal && gesture.MMouseDown == 1) ||
        active.TakesFurtherPresses(*this) || active.FollowsPointer(*this)) {
      DoMouseDrag(Pointer_At(x, y));
      view_->RefreshCanvas();
      return;
    }

    snap.Fl_Perpendiculaire = false;
    snap.Fl_Tangente = false;

    const std::int64_t id = Module1::IDCursor;
    if (Awaits(PointWait::Point)) {
      Find_Ancrage(x, y, true);
      if (!snap.FlTrouvePoint) Attirance_Grille();
    } else if (!Awaits(PointWait::Pick) &&
               !OneOf(id, {Cursor::Magnifier, Cursor::OpenHand, Cursor::Lasso})) {
      const std::int64_t before = snap.Last_Attirant;
      if (tool.Has(Tool::SnapsThenPicks)) {
        // An anchor on an object its click cannot take: the press searches
        // again at the anchor as the click reaches, and so does the hover.
        // Where that finds nothing the press does nothing: the anchor is not
        // kept (its mark would say the press cuts there).
        const CheckedArray<double> keptX = snap.Tab_Attir_PointX;
        const CheckedArray<double> keptY = snap.Tab_Attir_PointY;
        const bool anchored = Find_Ancrage(x, y, true);
        if (!anchored || !ToolSupport::ClickReaches(*this, snap.Last_Attirant)) {
          Find_Objet(x, y, true);
          if (anchored && snap.Last_Attirant == 0) {
            snap.Tab_Attir_PointX = keptX;
            snap.Tab_Attir_PointY = keptY;
          }
        } else if (!ToolSupport::ClickReaches(*this, snap.Last_Attirant2)) {
          snap.Last_Attirant2 = 0;
        }
      } else if (OneOf(id, {Cursor::CutExtend, Cursor::Parallels, Cursor::Cutting}) ||
                 (id == Cursor::Select && !Awaits(PointWait::Placement))) {
        Find_Objet(x, y, true);
      } else {
        Find_Ancrage(x, y, true);
      }
      if (snap.Last_Attirant != before) view_->RefreshCanvas();
      if (!snap.FlTrouvePoint) Attirance_Grille();
    }

    // What waits beside the tool (the paste's rectangle) follows the pointer.
    if (DrawingTool* waiting = Point_Tool())
      waiting->TrackPointer(*this, gesture.Pointer.x - display.deltax,
                            gesture.Pointer.y - display.deltay);

    if (!tool.Has(Tool::QuietOnHover)) view_->RefreshCanvas();
    if (snap.type_Attirance != typeBefore) view_->RefreshCanvas();
    Affiche_MousePosition();
  });
}

void WDessin::Canvas1_MouseEnter() {
  Guarded("WDessin:Canvas1MouseEnter", [&] { Update_Mouse_Cursor(); });
}

void WDessin::Canvas1_MouseExit() {
  Guarded("WDessin:Canvas1MouseExit", [&] {
    // Something follows the pointer: keep its cursor and its picture.
    if (Module1::fl_MouseDown || (gesture.Fl_ClicClicLocal && gesture.MMouseDown == 1) ||
        Active_Tool().BetweenClicks(*this) || Active_Tool().KeepsTool(*this) ||
        Awaits(PointWait::Placement))
      return;
    Cursors::SetApplicationCursor(QCursor(Qt::ArrowCursor));
    Module1::cur_Cursor = Cursor::None;
    // What the hover marked under the pointer goes with it.
    snap.Fl_HoverShown = false;
    // Behind the move-points prompt the drawing waits for its answer.
    if (!DialogMovePoints::Instance().Visible()) UpdateWPictAndRedraw();
  });
}

void WDessin::Event_MouseEnter() {
  Guarded("WDessin:MouseEnter", [&] {
    if (!file.Fl_isActive) Active_Focus();
  });
}

void WDessin::Event_MouseMove(std::int64_t, std::int64_t) {
  Guarded("WDessin:MouseMove", [&] {
    if (!file.Fl_isActive) Active_Focus();
  });
}

void WDessin::Event_MouseExit() {
  Guarded("WDessin:MouseExit", [&] {
    if (file.w_Data_Prefs->fl_Rulers && !file.Is_WLibrary) {
      view_->RulerMousePosition(true, -1, 0);
      view_->RulerMousePosition(false, 0, -1);
    }
  });
}
