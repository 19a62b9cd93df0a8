#include "app/AppToolsPaletteCalls.h"

#include "core/Attribut_Palette.h"
#include "core/Module1.h"
#include "document/DialOptionToolChanfrein.h"
#include "document/DialOptionToolConge.h"
#include "document/DialOptionToolCutLines.h"
#include "document/DialOptionToolScissor.h"
#include "document/DialogParallel.h"
#include "document/DialogVectorize.h"

namespace {

// A fresh dialog for each use: its opening shows the current settings, and
// the dialog writes them itself on OK.
template <class Dialog>
void ShowFresh() {
  Dialog dialog;
  dialog.ShowModal();
}

}  // namespace

void AppToolsPaletteCalls::Attribut_Palette_Expand() {
  if (Module1::mAttribut_Palette) Module1::mAttribut_Palette->Expand();
}

void AppToolsPaletteCalls::Attribut_Palette_Minimize() {
  if (Module1::mAttribut_Palette) Module1::mAttribut_Palette->Minimize();
}

Tools_Palette_Calls::VectorizeAnswer AppToolsPaletteCalls::DialogVectorize() {
  ::DialogVectorize dialog;
  dialog.ShowModal();
  return {dialog.isOK, dialog.CheckBox1};
}

void AppToolsPaletteCalls::DialOptionToolCutLines() { ShowFresh<::DialOptionToolCutLines>(); }
void AppToolsPaletteCalls::DialOptionToolChanfrein() { ShowFresh<::DialOptionToolChanfrein>(); }
void AppToolsPaletteCalls::DialOptionToolConge() { ShowFresh<::DialOptionToolConge>(); }
void AppToolsPaletteCalls::DialOptionToolScissor() { ShowFresh<::DialOptionToolScissor>(); }
void AppToolsPaletteCalls::DialogParallelTool() { ShowFresh<::DialogParallelTool>(); }
