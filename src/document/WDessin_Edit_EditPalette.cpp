// Return or Enter in the edit palette: its typed values onto the displayed
// object and the selected objects of the same kind, its scale onto the
// drawing.
#include "core/CursorId.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/TypedReading.h"
#include "document/DocumentEdit.h"
#include "document/DrawingTool.h"
#include "document/WDessin.h"
#include "objects/Objet_Bezier.h"
#include "objects/Undo_Data.h"
#include "platform/Numbers.h"
#include "platform/Services.h"

void WDessin::Lit_Donnees_EditPalette() {
  Guarded("WDessin:Lit_Donnees_EditPalette", [&] {
    // The displayed object must be one of the selection: 0 would be the
    // list's reserved element, and a position past the end names nothing.
    if (gesture.Num_Displayed < 1 || gesture.Num_Displayed > NbSelected) return;
    Edit_Palette& palette = Edit_Palette::Current();
    Module1::cur_Cursor = Cursor::None;
    Data_Prefs& prefs = *file.w_Data_Prefs;
    // A scale that is empty, 0, below 0 or not a number keeps the drawing's;
    // one that could be meant otherwise ("1,500") beeps, as a refused
    // expression does.
    if (palette.Fl_Echelle_Change && !Numbers::FromTyped(palette.EditField8.Text))
      TypedReading::Tell({palette.EditField8.Text});
    prefs.echelle = palette.Echelle_Lue(prefs.echelle);
    double coef = 0;
    double factor = 0;
    Module1::Calcul_Coef_Ech_LUnite(coef, factor, prefs.unite, prefs.echelle, true);
    const Ref<Objet_Dessin> shown = Liste_Objet[Liste_Selected[gesture.Num_Displayed]];
    bool refused = false;
    if (palette.Donnees_True()) {
      // The displayed object alone for a curve, else every selected object
      // of its kind.
      const bool curve = static_cast<bool>(shown.as<Objet_Bezier>());
      const QString kind = curve ? QString() : Return_Type_Objet(shown);
      auto each = [&](auto&& f) {
        if (curve) return f(*shown);
        for (std::int64_t i = 1; i <= NbSelected; ++i) {
          const Ref<Objet_Dessin> o = Liste_Objet[Liste_Selected[i]];
          if (Return_Type_Objet(o) == kind && !f(*o)) return false;
        }
        return true;
      };
      // Each typed text is evaluated once for both passes and all objects.
      const Module1::Typed_Values_Memo memo;
      // Values that would carry one of them beyond the largest coordinate,
      // or a number that could be meant otherwise ("1,500"), are refused
      // before any of them changes: a beep, the fields emptied to show the
      // objects' own values again, no undo step.
      bool readable = true;
      for (const PaletteField* f : {&palette.EditField1, &palette.EditField2, &palette.EditField3,
                                    &palette.EditField4, &palette.EditField5, &palette.EditField6,
                                    &palette.EditField7, &palette.EditField9, &palette.EditField10})
        if (readable && !Numbers::FromTyped(f->Text)) {
          readable = false;
          // Told with its rule: a beep alone is nothing on a muted desktop.
          Services::instance().ShowMessage(TypedReading::Message({f->Text}));
        }
      const bool inReach =
          readable && each([&](const Objet_Dessin& o) {
            return o.Typed_Within_Reach(coef, factor, display.dx_origine, display.dy_origine,
                                        prefs.fl_invert_Y_axis, prefs.unite);
          });
      if (!inReach) {
        Services::instance().Beep();
        refused = true;
      } else {
        each([&](Objet_Dessin& o) {
          o.Lit_Data_EditPalet(coef, factor, display.dx_origine, display.dy_origine,
                               prefs.fl_invert_Y_axis, prefs.unite);
          o.Min_Max();
          o.Mark_StrokeBase();
          return true;
        });
        // A press in progress records the step at its release.
        DocumentEdit edit(*this,
                          (gesture.MMouseDown == 0 ? DocumentEdit::Default : DocumentEdit::NoUndo) |
                              DocumentEdit::NoRepaint);
        // Only selected objects changed, in place, their bounds told to the
        // index: the cached picture follows the step, and the palette shows
        // the values as the object took them when the edit closes.
        edit.Selection_Touched();
      }
    } else if (palette.Fl_Echelle_Change) {
      for (std::int64_t i = 1; i <= NbSelected; ++i)
        Liste_Objet[Liste_Selected[i]]->Ech_Obj = prefs.echelle;
    }
    palette.Fl_Echelle_Change = false;
    for (PaletteField* f : {&palette.EditField1, &palette.EditField2, &palette.EditField3,
                            &palette.EditField4, &palette.EditField5, &palette.EditField6,
                            &palette.EditField7, &palette.EditField9, &palette.EditField10})
      f->Text.clear();
    // The window's fields empty too: what was applied is not shown as typed.
    palette.Refresh();
    Update_Mouse_Cursor();
    // A click-click drawing waiting for its second click ends with the
    // object as the typed values left it.
    if (gesture.MMouseDown == 1 && !refused) Active_Tool().Typed(*this);
  });
}
