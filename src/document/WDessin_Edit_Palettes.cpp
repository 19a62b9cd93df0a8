// Palette upkeep around the selection: clearing the palettes when the
// selection is dropped, opening them up when objects become selected.
#include <cmath>

#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/PaletteWindow.h"
#include "core/ToolId.h"
#include "core/ToolRecord.h"
#include "core/Tools_Palette.h"
#include "document/DocumentHost.h"
#include "document/WDessin.h"
#include "objects/Objet_String.h"
#include "platform/Numbers.h"

void WDessin::Efface_EditPalette(bool b) {
  Guarded("WDessin:Efface_EditPalette", [&] {
    // Windows closing right after a quit request leave the palettes alone.
    if (PaletteWindow::ClosingForQuit()) return;
    if (Module1::mEdit_Palette) Module1::mEdit_Palette->Efface_Donnees(b);
    gesture.Num_Displayed = 0;
    if (view_->EditField1Visible()) Ferme_EditField1();
    if (view_->EditFieldNoStyledVisible()) Ferme_EditField_NoStyled();
    Tools_Palette_Calls& calls = Tools_Palette_Calls::instance();
    calls.Attribut_Palette_Minimize();
    const Tool::Id tool =
        Module1::mTools_Palette ? Module1::mTools_Palette->Tool_Selected : Tool::Arrow;
    if (String_Selected() == 0 && !Tool::Has(tool, Tool::UsesTextPalette) &&
        calls.Text_Palette_Expanded())
      calls.Text_Palette_ChangeTaille(false);
  });
}

void WDessin::Expand_Attribut_and_Edit_Palette() {
  // The attribute palette exists with its controls once start-up made it.
  if (!Module1::mAttribut_Palette) return;
  Tools_Palette_Calls::instance().Attribut_Palette_Expand();
  if (Module1::mEdit_Palette) Module1::mEdit_Palette->Expand();
}

void WDessin::Show_Last_Selected() {
  if (NbSelected <= 0) return;
  Expand_Attribut_and_Edit_Palette();
  const Ref<Objet_Dessin> last = Liste_Objet[Liste_Selected[NbSelected]];
  if (DocumentHost::instance().IsMenuChecked("WindowsEdit")) {
    const Data_Prefs& p = *file.w_Data_Prefs;
    file.w_Data_Prefs->echelle =
        last->Affiche_Donnees(p.unite, Numbers::ToInt64(p.unite_Angle), p.nb_virgule,
                              display.dx_origine, display.dy_origine, p.fl_invert_Y_axis);
    gesture.Num_Displayed = NbSelected;
  }
  last->Affiche_Attributs();
  String_Selected();
}

void WDessin::Show_Displayed_Again() {
  if (PaletteWindow::ClosingForQuit()) return;
  // The palette shows the front drawing's objects only.
  if (Module1::Activ_FDessin != this) return;
  if (gesture.Num_Displayed < 1 || NbSelected < 1) return;
  if (!DocumentHost::instance().IsMenuChecked("WindowsEdit")) return;
  // A command that left fewer objects selected shows the last of them.
  if (gesture.Num_Displayed > NbSelected) gesture.Num_Displayed = NbSelected;
  const std::int64_t index = Liste_Selected[gesture.Num_Displayed];
  if (index < 1 || index > Dim_Liste) return;
  Show_Displayed_Numbers(index);
}

double WDessin::Shown_Object_Scale() const {
  if (Module1::Activ_FDessin != this || gesture.Num_Displayed < 1 ||
      gesture.Num_Displayed > NbSelected || !DocumentHost::instance().IsMenuChecked("WindowsEdit"))
    return 0;
  const std::int64_t index = Liste_Selected[gesture.Num_Displayed];
  if (index < 1 || index > Dim_Liste) return 0;
  const double own = Liste_Objet[index]->Ech_Obj;
  return std::isfinite(own) && own > 0 ? own : 0;
}

double WDessin::Selection_Typed_Scale() const {
  const double own = NbSelected > 0 ? Shown_Object_Scale() : 0;
  return own > 0 ? own : file.w_Data_Prefs->echelle;
}

void WDessin::Show_Scale_Field(const QString& text) {
  Edit_Palette* palette = Module1::mEdit_Palette;
  if (!palette) return;
  const double own = Shown_Object_Scale();
  // As the object's own display writes it.
  palette->EditField8.Text = own > 0 ? Numbers::ShowLocal(own) : text;
  palette->Refresh();
}

void WDessin::Show_Displayed_Numbers(std::int64_t index) {
  const Data_Prefs& p = *file.w_Data_Prefs;
  const double scale = Liste_Objet[index]->Affiche_Donnees(p.unite, Numbers::ToInt64(p.unite_Angle),
                                                           p.nb_virgule, display.dx_origine,
                                                           display.dy_origine, p.fl_invert_Y_axis);
  // An object without a scale of its own (0) or a broken one leaves the
  // drawing's scale: the rulers and every typed length divide by it.
  if (std::isfinite(scale) && scale > 0) file.w_Data_Prefs->echelle = scale;
  if (Module1::mEdit_Palette)
    Module1::mEdit_Palette->Update_NbSelected(gesture.Num_Displayed, NbSelected);
}

void WDessin::Affiche_Attributs_String(std::int64_t i) {
  Guarded("WDessin:Affiche_Attributs_String", [&] {
    if (i < 1 || i > Dim_Liste) return;
    const Ref<Objet_String> text = Liste_Objet[i].as<Objet_String>();
    if (!text) return;
    Tools_Palette_Calls& calls = Tools_Palette_Calls::instance();
    if (!calls.Text_Palette_Expanded()) calls.Text_Palette_ChangeTaille(true);
    if (!DocumentHost::instance().IsMenuChecked("WindowsText")) return;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    if (EditField1_Shows(i)) {
      // Open in the styled editor, the text is what its selection shows.
      std::int64_t alignment = 0;
      const TextStyle shown = EditField1_Style(alignment);
      calls.Text_Palette_Affiche_Donnees(shown.FontName, shown.Size, shown.Bold, shown.Italic,
                                         shown.Underline, alignment);
      return;
    }
    Objet_String::StyleOfOption1(text->Option1, bold, italic, underline);
    calls.Text_Palette_Affiche_Donnees(text->mFont, text->Ep_Trait, bold, italic, underline,
                                       text->Option2);
  });
}
