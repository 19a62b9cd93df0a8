#include "app/AppToolsPaletteCalls.h"

#include "document/DialogVectorize.h"

Tools_Palette_Calls::VectorizeAnswer AppToolsPaletteCalls::DialogVectorize() {
  // A fresh dialog for each use: its opening shows the current setting.
  ::DialogVectorize dialog;
  dialog.ShowModal();
  return {dialog.isOK, dialog.CheckBox1};
}
