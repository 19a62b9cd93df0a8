// Selecting by a click: the arrow tool's press, and the picking of a tool's
// operands under the click.
#include <cmath>

#include "document/DocumentEdit.h"
#include "document/WDessin_Select_Pass.h"
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_String.h"

bool WDessin::DoToolSelectWithArrow(double x, double y) {
  // The hold starts with the press; drags wait for it (see ArrowPressHeld).
  arrowHold_ = true;
  arrowHoldTicks_ = Services::instance().Ticks();
  arrowHoldX_ = static_cast<std::int64_t>(std::llround(x * display.Coef_Zoom));
  arrowHoldY_ = static_cast<std::int64_t>(std::llround(y * display.Coef_Zoom));

  // The arrow's search runs at (x, y); the pointer comes back after it.
  struct Restore {
    Geometrie::SnapPoint& pointer;
    Geometrie::SnapPoint saved;
    ~Restore() { pointer = saved; }
  } restore{gesture.Pointer, gesture.Pointer};
  gesture.Pointer.x = x;
  gesture.Pointer.y = y;
  const bool taken =
      ToolSupport::ShiftOrKey39Down() ? ClicWithArrowAndShift() : ClicWithArrowNoShift();
  // A press that started a marquee records what its drag steps need.
  if (Liste_Objet.LastIndex() >= 0 && Liste_Objet[0]->isModif) SelectionPass::BeginGesture(*this);
  return taken;
}

bool WDessin::ArrowPressHeld(std::int64_t x, std::int64_t y) {
  if (!arrowHold_) return false;
  const double moved =
      std::hypot(static_cast<double>(x - arrowHoldX_), static_cast<double>(y - arrowHoldY_));
  if (Services::instance().Ticks() < arrowHoldTicks_ + 30 && !(moved > 6)) return true;
  arrowHold_ = false;
  return false;
}

bool WDessin::ClicWithArrowNoShift() {
  return Guarded("WDessin:ClicWithArrowNoShift", false, [&]() -> bool {
    const double px = gesture.Pointer.x - display.deltax;
    const double py = gesture.Pointer.y - display.deltay;
    const double t = snap.sensitivity;
    const Ref<Objet_Dessin> frame = Liste_Objet[0];
    frame->isModif = false;

    if (ToolSupport::ValidObject(*this, snap.First_Attirant)) {
      const Ref<Objet_Dessin> o = Liste_Objet[snap.First_Attirant];
      if (o->Clic_On(px, py, t) && ToolSupport::SelectableLayer(*this, o->Num_Layer)) {
        if (!o->isSelected) {
          Deselect_All(true);
          Selectionne_Objet(snap.First_Attirant, true);
          gesture.Objet_Drag = snap.First_Attirant;
          return true;
        }
        o->Clic_On_Poignees(px, py, t);
        gesture.Objet_Drag = snap.First_Attirant;
        if (!(o.as<Objet_String>() && gesture.Fl_DoubleClick)) return true;
        // A double click on a text opens it for editing, alone in the selection.
        for (std::int64_t i = NbSelected; i >= 1; --i)
          Liste_Objet[Liste_Selected[i]]->isSelected = false;
        gesture.NumStringEdit = snap.First_Attirant;
        {
          DocumentEdit edit(*this, DocumentEdit::Quiet);
          edit.Resize_Selection(1);
          edit.Select_At(1, gesture.NumStringEdit);
        }
        o->isSelected = true;
        String_Selected();
        UpdateWPictAndRedraw();
        gesture.MMouseDown = 0;
        Module1::fl_MouseDown = false;
        EditString(px);
        return false;
      }
    }

    if (snap.First_Attirant > 0) {
      // The selected objects come first, in selection order, whatever their layer.
      for (std::int64_t i = 1; i <= NbSelected; ++i) {
        const Ref<Objet_Dessin>& s = Liste_Objet[Liste_Selected[i]];
        if (!s->Clic_On(px, py, t)) continue;
        s->Clic_On_Poignees(px, py, t);
        gesture.Objet_Drag = Liste_Selected[i];
        return true;
      }
      Deselect_All(true);
      for (std::int64_t n = Dim_Liste; n >= 1; --n) {
        const Ref<Objet_Dessin>& o = Liste_Objet[n];
        if (!ToolSupport::SelectableLayer(*this, o->Num_Layer) || !o->Clic_On(px, py, t)) continue;
        Selectionne_Objet(n, true);
        gesture.Objet_Drag = n;
        return true;
      }
    }

    // Nothing under the click: a marquee of zero size starts there, dashed
    // about every 10 pixels.
    ToolSupport::StartMarquee(*frame, px, py);
    ToolSupport::DashMarquee(*frame, display.Coef_Zoom);
    if (NbSelected > 0) Deselect_All(true);
    return true;
  });
}

Geometrie::SnapPoint WDessin::Do_Find_Object_Clicked(std::int64_t max) {
  gesture.XP = gesture.Pointer.x - display.deltax;
  gesture.YP = gesture.Pointer.y - display.deltay;
  for (std::int64_t n = NbSelected; n >= 1; --n) Liste_Objet[Liste_Selected[n]]->isSelected = false;
  DocumentEdit edit(*this, DocumentEdit::Quiet);
  edit.Assign_Selection(CheckedArray<std::int64_t>{0}, 0);
  if (ToolSupport::ValidObject(*this, snap.Last_Attirant)) {
    const Ref<Objet_Dessin>& o = Liste_Objet[snap.Last_Attirant];
    if (o->Clic_On(gesture.XP, gesture.YP, snap.sensitivity) &&
        ToolSupport::SelectableLayer(*this, o->Num_Layer)) {
      edit.Select_Append(snap.Last_Attirant);
    }
  }
  for (std::int64_t i = Dim_Liste; i >= 1 && NbSelected > 0 && NbSelected < max; --i) {
    const Ref<Objet_Dessin>& o = Liste_Objet[i];
    if (!ToolSupport::SelectableLayer(*this, o->Num_Layer)) continue;
    if (!o->Clic_On(gesture.XP, gesture.YP, snap.sensitivity) || i == Liste_Selected[1]) continue;
    edit.Select_Append(i);
  }
  return {gesture.XP, gesture.YP};
}
