// The attribute palette's line width chosen from its menu: the last row asks
// for a width of the user's own in the size dialog, which the palette's
// window side runs.
#include "core/Attribut_Palette.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "document/DialogFontSize.h"
#include "document/WDessin.h"
#include "platform/Numbers.h"

void Attribut_Palette::PopupMenu1_SelectionChanged() {
  if (!Fl_EditPopupMenu) return;
  Guarded("Attribut_Palette:PopupMenu1.change", [&] {
    const long r = PopupMenu1.ListIndex;
    if (r < 0) return;
    if (r == 9) {
      DialogFontSize dialog;
      dialog.Fl_FontSize = false;
      dialog.Label1 = Translation::dc_Size();
      if (Module1::Tab_LSize[9] > 0) dialog.EditField1 = Numbers::ShowLocal(Module1::Tab_LSize[9]);
      dialog.ShowModal();
      // The rows below change without it being the user's choice.
      Fl_EditPopupMenu = false;
      if (!dialog.isOK) {
        SelectRowOfLSize();
        Fl_EditPopupMenu = true;
        return;
      }
      Module1::Tab_LSize[9] = dialog.Value();
      PopupMenu1.Rows.resize(9);
      PopupMenu1.Rows.push_back(Numbers::ShowLocal(Module1::Tab_LSize[9]) + "...");
      PopupMenu1.ListIndex = 9;
      Fl_EditPopupMenu = true;
    }
    LSize = Module1::Tab_LSize[PopupMenu1.ListIndex];
    if (WDessin* front = Module1::Activ_FDessin) front->EpaisseurTrait_Change(LSize, true);
  });
}
