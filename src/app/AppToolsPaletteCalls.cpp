#include "app/AppToolsPaletteCalls.h"

#include "core/Attribut_Palette.h"
#include "core/Module1.h"
#include "document/DialogVectorize.h"

void AppToolsPaletteCalls::Attribut_Palette_Expand() {
  if (Module1::mAttribut_Palette) Module1::mAttribut_Palette->Expand();
}

void AppToolsPaletteCalls::Attribut_Palette_Minimize() {
  if (Module1::mAttribut_Palette) Module1::mAttribut_Palette->Minimize();
}

Tools_Palette_Calls::VectorizeAnswer AppToolsPaletteCalls::DialogVectorize() {
  // A fresh dialog for each use: its opening shows the current setting.
  ::DialogVectorize dialog;
  dialog.ShowModal();
  return {dialog.isOK, dialog.CheckBox1};
}
