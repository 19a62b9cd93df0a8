// Selection upkeep that the window's commands share.
#include "core/Module1.h"
#include "document/WDessin.h"
#include "palettes/Edit_Palette.h"

void WDessin::Deselect_All(bool b) {
  if (NbSelected <= 0) return;
  for (std::int64_t i = 0; i <= Dim_Liste; ++i) Liste_Objet[i]->isSelected = false;
  NbSelected = 0;
  Liste_Selected = CheckedArray<std::int64_t>{0};
  WP_Coef_Zoom = -1;
  UpdateWPictAndRedraw();
  Efface_EditPalette(b);
  w_Data_Prefs->echelle = Tab_Layers[Actif_Layer]->Scale;
  if (Module1::mEdit_Palette)
    Module1::mEdit_Palette->EditField8.Text = QString::number(w_Data_Prefs->echelle);
}

void WDessin::Efface_Tab_Attir() {
  for (long i = 0; i <= Tab_Attir_PointX.LastIndex(); ++i) {
    Tab_Attir_PointX[i] = -1;
    Tab_Attir_PointY[i] = -1;
  }
}

void WDessin::Redraw_Selected() { view_->RefreshCanvas(); }
