// Keys typed in a drawing window: the key handler with its Escape, which
// ends the shape under construction, and the timer that closes an
// arrow-key nudge: one undo snapshot for the whole nudge, once the arrow is
// let go.
#include <algorithm>
#include <cmath>

#include "core/ToolId.h"
#include "core/ToolRecord.h"
#include "core/Tools_Palette.h"
#include "document/DocumentEdit.h"
#include "document/DocumentHost.h"
#include "document/DrawingTool.h"
#include "document/WDessin_ToolSupport.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_Spline.h"
#include "objects/Undo_Data.h"
#include "platform/Numbers.h"

namespace {

// Ends a leader's shoulder at its shown end, as a click there does, and types
// the character into the text's editor that opens. False when no editor
// opened (the leader came to nothing).
bool TypedShoulderEnd(WDessin& d, const QString& typed) {
  if (d.Dim_Liste < 1) return false;
  const Objet_Dessin& shoulder = *d.Liste_Objet[d.Dim_Liste];
  if (shoulder.LPointsX.LastIndex() < 1 || shoulder.LPointsY.LastIndex() < 1) return false;
  const std::int64_t px =
      Numbers::ToInt64(std::round((shoulder.LPointsX[1] + d.display.deltax) * d.display.Coef_Zoom));
  const std::int64_t py =
      Numbers::ToInt64(std::round((shoulder.LPointsY[1] + d.display.deltay) * d.display.Coef_Zoom));
  d.Canvas1_MouseDown(px, py);
  d.Canvas1_MouseUp(px, py);
  DrawingView& v = d.view();
  if (!v.EditFieldNoStyledVisible()) return false;
  QString text = v.EditFieldNoStyledText();
  long start = 0;
  long length = 0;
  v.EditFieldNoStyledSelection(start, length);
  const long n = static_cast<long>(text.size());
  start = std::clamp(start, 0L, n);
  text.replace(start, std::clamp(length, 0L, n - start), typed);
  v.SetEditFieldNoStyledText(text);
  v.SetEditFieldNoStyledSelection(start + static_cast<long>(typed.size()), 0);
  d.EditField_NoStyled_TextChanged();
  return true;
}

}  // namespace

bool WDessin::Event_KeyDown(const QString& key) {
  // The handler redraws where it should; a key it stops at redraws nothing.
  return Guarded("WDessin:KeyDown", true, [&] {
    KeyPressed(key);
    return true;
  });
}

// The key's steps run in a fixed order; a step that stops ends the call
// without the redraw of the last one.
void WDessin::KeyPressed(const QString& key) {
  Guarded("WDessin:KeyPressed", [&] {
    // Palettes, fields and the text editors hand their keys here too: the
    // nudge of an arrow typed there closes with its undo step all the same.
    Arm_Key_Timer();
    const RulerReading rulers = Ruler_Reading();
    // A leader is dragged, then typed: a character typed while its shoulder
    // waits for the click ends the shoulder where it is shown, as that
    // click would, and is the text's first; it is no snap or tool letter.
    if (Active_Tool().BetweenClicks(*this) && Tool::Has(ToolSupport::Tool(), Tool::DrawsLeader) &&
        !view_->EditFieldNoStyledVisible() && key.size() == 1 && key.at(0).unicode() >= 32 &&
        key.at(0).unicode() != 127) {
      const Keys::Modifiers m = Services::instance().CurrentModifiers();
      if (!m.command && !m.control) {
        if (!TypedShoulderEnd(*this, key)) Services::instance().Beep();
        return;
      }
    }
    QString typed = key;
    int code = typed.isEmpty() ? 0 : typed.at(0).unicode();
    const Keys::Modifiers held = Services::instance().CurrentModifiers();

    // Snap letters first, never with Shift; the key goes on to its other
    // uses, so a letter may also choose a tool.
    if (!held.shift) Tools_Palette_Calls::instance().Attir_Palette_KeyPressed(typed);
    // Control keys are the desktop's; Command keys are the menus', but for
    // Command-"=" that zooms in as the Window menu's item does.
    if (held.control) return;
    if (held.command) {
      if (code == 61) DoZoomIn(2, true);
      return;
    }
    if (Services::instance().CurrentModifiers().shift) {
      Key_Shift(code, typed);
      // Shift uses the key up: the tool palette still hears of it, empty.
      typed.clear();
      code = 0;
    }
    if (code == 27) {
      if (view_->EditField1Visible()) {
        // Escape in the text editor keeps the typing, as Enter does, and
        // leaves the committed text selected under the arrow.
        Ferme_EditField1();
        if (!Tool::Has(ToolSupport::Tool(), Tool::Home))
          ToolSupport::Palette().DoSelectTools(Tool::Arrow);
        return;
      }
      Escape_Key();  // with its own redraw
      return;
    }
    // Return, and Enter (3), end what is being drawn as Escape does, the tool
    // kept.
    if ((code == 13 || code == 3) && Return_Key()) return;
    Key_Into_Length(typed);

    const bool free = !view_->EditField1Visible() && !Active_Tool().BetweenClicks(*this) &&
                      gesture.MMouseDown == 0;
    // Tab leaves the caret in the edit palette's empty first field (after
    // Option-Tab too), unless the command line is shown to take it.
    auto tabToPalette = [&] {
      return code == 9 && NbSelected >= 1 && !Module1::fl_MouseDown &&
             !DocumentHost::instance().IsMenuChecked("WindowsCommandLine") &&
             DocumentHost::instance().IsMenuChecked("WindowsEdit");
    };
    bool plainTab = false;
    if (free) {
      if (NbSelected > 0) {
        bool acted = true;
        if (code == 8 || code == 127) {
          // Unless a shape is being built from the selection.
          if (!ShapeUnderConstruction()) Liste_Clear(true);
        } else if (code == 9) {
          const bool option = Keys::IsAlt_Option_Command_KeyDown();
          Key_Tab(option);
          plainTab = !option;
        } else if (code >= 28 && code <= 31) {
          Key_Nudge(code);
        } else if (code < 49 || code > 57) {
          acted = false;
        }
        if (acted) {
          // A plain Tab's refresh is the one the focus move makes right
          // after, nothing coming between.
          if (NbSelected > 0) {
            if (!(plainTab && tabToPalette())) Key_Palette_Refresh();
          } else {
            Efface_EditPalette(true);
          }
        }
      } else if (code == 30 || code == 31) {
        if (Keys::IsAlt_Option_Command_KeyDown() && drawing.Fl_Plan)
          Key_Step_Layout(code);
        else
          Key_Step_Layer(code);
      }
      if (!Active_Tool().KeepsTool(*this) && !plainTab && Module1::mTools_Palette)
        Module1::mTools_Palette->KeyPressed(typed);
      gesture.Last_Time = gesture.code_KeyDown != 0 && Services::instance().IsKeyDown(
                                                           static_cast<int>(gesture.code_KeyDown))
                              ? Services::instance().Ticks()
                              : 0;
    }
    if (tabToPalette()) {
      Key_Palette_Refresh();
      Key_Focus_Edit_Palette();
    }

    // What a step changed it reported through its edit, so the cached
    // picture follows it: no rebuild of the whole picture per key, and the
    // rulers only when what they show moved. A plain Tab changes nothing on
    // the canvas but the view, whose move paints it.
    if (Ruler_Reading() != rulers) Redraw_Rulers();
    if (!plainTab) UpdateWPictAndRedraw();
    Update_Mouse_Cursor();
  });
}

void WDessin::Escape_Key() {
  const RulerReading rulers = Ruler_Reading();
  const Tool::Record& tool = Tool::Describe(ToolSupport::Tool());
  // A command waiting for its click (the circular duplication's centre, a
  // paste's placement, a selection's rectangle) is given up, and only that:
  // the selection it would have acted on stays. A pick whose rectangle is
  // being drawn ends at its release.
  if (Point_Tool() && !Module1::fl_MouseDown) {
    Point_Tool()->Cancel(*this);
    UpdateWPictAndRedraw();
    return;
  }
  bool toArrow = true;
  // Parallels on show, of a shape or of the parallels tool's drag, go:
  // nothing of them enters the drawing.
  Clear_Preview_Paralleles();
  if (tool.Has(Tool::PicksReference) && snap.Ref_Perp != 0) {
    snap.Ref_Perp = 0;
    Clear_Press_State();
  }
  // A tool that stops where it is (the rotation), even with the button
  // held: nothing turns, the selection stays.
  if (Active_Tool().Leave(*this)) Clear_Press_State();
  if (Module1::fl_MouseDown) {
    // With the button held the gesture goes on, and its release finishes
    // the shape as its own undo step. Only a marquee or a lasso is dropped:
    // its release then selects nothing.
    const bool selecting =
        (tool.Has(Tool::SelectsByMarquee) || tool.Has(Tool::SelectsByLasso)) &&
        (selectionPreview.Fl_LiveSelection || selectionPreview.lassoOutline_ != 0 ||
         (Liste_Objet[0]->isModif && !gesture.fl_scale_selected));
    if (selecting) {
      // Its frame and the handles of what it would take go from the canvas
      // now, not at the next press.
      Drop_Lasso_Outline();
      selectionPreview.Fl_LiveSelection = false;
      gesture.fl_Draw_Zero = false;
      Clear_Press_State();
    } else if (tool.Has(Tool::MovesSelection)) {
      // Objects or a handle being dragged keep their selection until the
      // release records the move.
      toArrow = false;
    }
  } else {
    toArrow = End_Construction();
  }

  if (toArrow) {
    if (!Tool::Has(ToolSupport::Tool(), Tool::Home))
      ToolSupport::Palette().DoSelectTools(Tool::Arrow);  // refused while a press is held
    else
      Deselect_All(true);
  }

  // What Escape ended or dropped went through edits: the cached picture
  // follows them.
  if (Ruler_Reading() != rulers) Redraw_Rulers();
  UpdateWPictAndRedraw();
  Update_Mouse_Cursor();
}

bool WDessin::End_Construction() {
  if (NbSelected >= 1) return Escape_Construction();
  if (Active_Tool().EndChain(*this)) return false;
  // A construction state that holds no selected object (a press whose
  // release never came, a chain whose first link waits) is left all the
  // same.
  if (ShapeUnderConstruction()) Active_Tool().Cancel(*this);
  return true;
}

bool WDessin::Return_Key() {
  // Only what Escape would end: with nothing being drawn Return is no
  // command of the canvas, and a held button's gesture ends at its release.
  if (Module1::fl_MouseDown || Point_Tool() || !ShapeUnderConstruction()) return false;
  const RulerReading rulers = Ruler_Reading();
  End_Construction();
  if (Ruler_Reading() != rulers) Redraw_Rulers();
  UpdateWPictAndRedraw();
  Update_Mouse_Cursor();
  return true;
}

bool WDessin::Escape_Construction() {
  const Tool::Id tool = ToolSupport::Tool();
  const bool building =
      ObjetsHierarchises() < Dim_Liste && Liste_Selected.LastIndex() >= 1 &&
      (Liste_Selected[1] == Dim_Liste || Active_Tool().Parallels().Fl_DoObjPara) &&
      Tool::IsPaletteTool(tool) && !Tool::Has(tool, Tool::Home);
  if (!building) {
    if (Tool::Has(tool, Tool::TypesText)) {
      if (view_->EditField1Visible()) Ferme_EditField1();
      if (view_->EditFieldNoStyledVisible()) Ferme_EditField_NoStyled();
      Clear_Press_State();
    } else if (Active_Tool().EndChain(*this)) {
      // A chained dimension ends by grouping its pieces; the tool and the
      // selection stay.
      return false;
    } else if (ShapeUnderConstruction()) {
      // A shape whose pieces are not where Escape looks for them (the
      // second click of a three-point circle or arc) is cancelled whole.
      Active_Tool().Cancel(*this);
    }
    return true;
  }

  Active_Tool().Finish(*this);
  return true;
}

void WDessin::Finish_Construction() {
  const Tool::Id tool = ToolSupport::Tool();
  const Ref<Objet_Dessin>& last = Liste_Objet[Dim_Liste];
  if ((last.as<Objet_Polygon>() || last.as<Objet_Spline>()) &&
      !Tool::Has(tool, Tool::BuildsOverClicks))
    Finish_ClickByClick();
  else
    Cancel_Construction();
}

void WDessin::Finish_ClickByClick() {
  Module1::Time0 = gesture.Last_Time;
  const std::int64_t first = std::max(Liste_Selected[1], ObjetsHierarchises() + 1);
  for (std::int64_t i = first; i <= Dim_Liste; ++i) {
    auto& X = Liste_Objet[i]->LPointsX;
    auto& Y = Liste_Objet[i]->LPointsY;
    const long k = X.LastIndex();
    if (k >= 1 && Y.LastIndex() == k) {
      X[k] = X[k - 1];
      Y[k] = Y[k - 1];
      // The point that followed the pointer leaves the bounds too.
      Liste_Objet[i]->Min_Max();
    }
  }
  // The gesture's end, asked as a double click asks it, where the pointer
  // last was.
  gesture.MMouseDown = 2;
  gesture.Fl_DoubleClick = true;
  End_Gesture(gesture.Pointer.px, gesture.Pointer.py);
  if (Active_Tool().BetweenClicks(*this) || ObjetsHierarchises() < Dim_Liste) Cancel_Construction();
}

void WDessin::Take_Pending_Click() {
  if (gesture.MMouseDown != 1) return;
  gesture.MMouseDown = 2;
  End_Gesture(gesture.Pointer.px, gesture.Pointer.py);
}

void WDessin::Cancel_Construction() {
  Guarded("WDessin:Cancel_Construction", [&] {
    const std::int64_t layered = ObjetsHierarchises();
    for (std::int64_t i = 1; i <= NbSelected && i <= Liste_Selected.LastIndex(); ++i) {
      const std::int64_t n = Liste_Selected[i];
      if (n >= 1 && n <= layered && n <= Dim_Liste) Liste_Objet[n]->isSelected = false;
    }
    if (Dim_Liste > layered) {
      DocumentEdit(*this, DocumentEdit::Quiet).Resize_List(layered);
      Objects_Changed();
    }
    if (selectionPreview.lassoOutline_ > Dim_Liste) selectionPreview.lassoOutline_ = 0;
    DocumentEdit(*this, DocumentEdit::Quiet).Resize_Selection(0);
    Efface_Tab_Attir();
    if (tool_) tool_->Dropped(*this);
    Active_Tool().Parallels().Drop();
    gesture.Fl_ClicClicLocal = false;
    Clear_Press_State();
  });
}

// The press and its gesture flags, as Escape leaves them.
void WDessin::Clear_Press_State() {
  gesture.MMouseDown = 0;
  gesture.Fl_Create = false;
  Module1::fl_MouseDown = false;
  Liste_Objet[0]->isModif = false;
  gesture.Fl_ObjetModif = false;
  gesture.Objet_Drag = 0;
  gesture.Fl_KeyOptionDown = false;
}

void WDessin::TimerKeypressed_Action() {
  Guarded("WDessin:TimerKeypressed.Action", [&] {
    if (NbSelected > 0 && gesture.code_KeyDown > 122 && gesture.code_KeyDown < 127) {
      // The key tracker, not a poll of the keyboard: auto-repeat keeps it down.
      if (Services::instance().IsKeyDown(static_cast<int>(gesture.code_KeyDown))) return;
      // The nudge's moves end as one snapshot. Each was told as it was made
      // and drawn since: the picture and the selection's layer hold.
      DocumentEdit edit(*this, DocumentEdit::NoRepaint);
      edit.Moves_Told();
    }
    display.TimerKeypressed.RunMode = TimerState::Off;
    gesture.code_KeyDown = 0;
    view_->ControlsChanged();
  });
}
