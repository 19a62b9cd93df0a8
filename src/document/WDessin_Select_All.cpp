// Select all: every object of the layers selection reaches, and the Edit
// menu's command.
#include <QtGui/QCursor>

#include "app/MenuDescription.h"
#include "document/WDessin_ToolSupport.h"
#include "palettes/Edit_Palette.h"
#include "ui/Module1_Cursors.h"

void WDessin::Select_All() {
  Guarded("WDessin:Select_All", [&] {
    Cursors::SetApplicationCursor(QCursor(Qt::WaitCursor));
    Module1::cur_Cursor = -1;
    NbSelected = 0;
    Liste_Selected.Redim(0);
    for (std::int64_t k = 0; k <= Tab_Layers.LastIndex(); ++k) {
      const Ref<Layer>& l = Tab_Layers[k];
      const bool reached = ToolSupport::SelectableLayer(*this, k);
      for (std::int64_t j = l->first_object; j <= l->first_object + l->nombre_object - 1; ++j) {
        // Objects of layers selection no longer reaches leave the selection
        // too, so that no command acts on what the list does not hold.
        Liste_Objet[j]->isSelected = reached;
        if (!reached) continue;
        NbSelected += 1;
        Liste_Selected.Append(j);
      }
    }
    if (NbSelected > 0) {
      const Ref<Objet_Dessin> last = Liste_Objet[Liste_Selected[NbSelected]];
      view_->RefreshCanvas();
      Expand_Attribut_and_Edit_Palette();
      if (MenuBar::IsChecked("WindowsEdit")) {
        const Data_Prefs& p = *w_Data_Prefs;
        w_Data_Prefs->echelle =
            last->Affiche_Donnees(p.unite, static_cast<std::int64_t>(p.unite_Angle), p.nb_virgule,
                                  dx_origine, dy_origine, p.fl_invert_Y_axis);
        Num_Displayed = NbSelected;
      }
      last->Affiche_Attributs();
      String_Selected();
    }
    if (Module1::mEdit_Palette)
      Module1::mEdit_Palette->Update_NbSelected(Num_Displayed, NbSelected);
    MenuBar::Refresh();
    Update_Mouse_Cursor();
  });
}

bool WDessin::_EditSelectAll_Action() {
  Guarded("WDessin:EditSelectAll", [&] {
    Select_All();
    ToolSupport::Palette().DoSelectTools(0);
    Cursors::SetApplicationCursor(QCursor(Qt::ArrowCursor));
  });
  return true;
}
