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
  arrowHoldX_ = static_cast<std::int64_t>(std::llround(x * Coef_Zoom));
  arrowHoldY_ = static_cast<std::int64_t>(std::llround(y * Coef_Zoom));

  const double savedX = Geometrie::M_x;
  const double savedY = Geometrie::M_y;
  Geometrie::M_x = x;
  Geometrie::M_y = y;
  struct Restore {
    double x, y;
    ~Restore() {
      Geometrie::M_x = x;
      Geometrie::M_y = y;
    }
  } restore{savedX, savedY};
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
    const double px = Geometrie::M_x - deltax;
    const double py = Geometrie::M_y - deltay;
    const double t = sensitivity;
    const Ref<Objet_Dessin> frame = Liste_Objet[0];
    frame->isModif = false;

    if (ToolSupport::ValidObject(*this, First_Attirant)) {
      const Ref<Objet_Dessin> o = Liste_Objet[First_Attirant];
      if (o->Clic_On(px, py, t) && ToolSupport::SelectableLayer(*this, o->Num_Layer)) {
        if (!o->isSelected) {
          Deselect_All(true);
          Selectionne_Objet(First_Attirant, true);
          Objet_Drag = First_Attirant;
          return true;
        }
        o->Clic_On_Poignees(px, py, t);
        Objet_Drag = First_Attirant;
        if (!(o.as<Objet_String>() && Fl_DoubleClick)) return true;
        // A double click on a text opens it for editing, alone in the selection.
        for (std::int64_t i = NbSelected; i >= 1; --i)
          Liste_Objet[Liste_Selected[i]]->isSelected = false;
        NumStringEdit = First_Attirant;
        {
          DocumentEdit edit(*this, DocumentEdit::Quiet);
          edit.Resize_Selection(1);
          edit.Select_At(1, NumStringEdit);
        }
        o->isSelected = true;
        String_Selected();
        UpdateWPictAndRedraw();
        MMouseDown = 0;
        Module1::fl_MouseDown = false;
        EditString(px);
        return false;
      }
    }

    if (First_Attirant > 0) {
      // The selected objects come first, in selection order, whatever their layer.
      for (std::int64_t i = 1; i <= NbSelected; ++i) {
        const Ref<Objet_Dessin>& s = Liste_Objet[Liste_Selected[i]];
        if (!s->Clic_On(px, py, t)) continue;
        s->Clic_On_Poignees(px, py, t);
        Objet_Drag = Liste_Selected[i];
        return true;
      }
      Deselect_All(true);
      for (std::int64_t n = Dim_Liste; n >= 1; --n) {
        const Ref<Objet_Dessin>& o = Liste_Objet[n];
        if (!ToolSupport::SelectableLayer(*this, o->Num_Layer) || !o->Clic_On(px, py, t)) continue;
        Selectionne_Objet(n, true);
        Objet_Drag = n;
        return true;
      }
    }

    // Nothing under the click: a marquee of zero size starts there, dashed
    // about every 10 pixels.
    ToolSupport::StartMarquee(*frame, px, py);
    ToolSupport::DashMarquee(*frame, Coef_Zoom);
    if (NbSelected > 0) Deselect_All(true);
    return true;
  });
}

void WDessin::Do_Find_Object_Clicked(std::int64_t max) {
  Module1::XP = Geometrie::M_x - deltax;
  Module1::YP = Geometrie::M_y - deltay;
  for (std::int64_t n = NbSelected; n >= 1; --n) Liste_Objet[Liste_Selected[n]]->isSelected = false;
  DocumentEdit edit(*this, DocumentEdit::Quiet);
  edit.Assign_Selection(CheckedArray<std::int64_t>{0}, 0);
  if (ToolSupport::ValidObject(*this, Last_Attirant)) {
    const Ref<Objet_Dessin>& o = Liste_Objet[Last_Attirant];
    if (o->Clic_On(Module1::XP, Module1::YP, sensitivity) &&
        ToolSupport::SelectableLayer(*this, o->Num_Layer)) {
      edit.Select_Append(Last_Attirant);
    }
  }
  for (std::int64_t i = Dim_Liste; i >= 1 && NbSelected > 0 && NbSelected < max; --i) {
    const Ref<Objet_Dessin>& o = Liste_Objet[i];
    if (!ToolSupport::SelectableLayer(*this, o->Num_Layer)) continue;
    if (!o->Clic_On(Module1::XP, Module1::YP, sensitivity) || i == Liste_Selected[1]) continue;
    edit.Select_Append(i);
  }
}
