/*
 * Forwards the tool palette's requests to the palettes Module1 points to, and runs the tools'
 * option dialogs. The palette pointers are tested at each call, so a request for an absent palette
 * does nothing and a question about one answers false. Dialogs are built for a single call; two of
 * them hand their fields back as an answer, the rest return nothing. The class itself keeps no
 * state between calls.
 */
#include "app/AppToolsPaletteCalls.h"

#include "core/Attribut_Palette.h"
#include "core/Module1.h"
#include "core/ScriptTools.h"
#include "document/Attir_Palette.h"
#include "document/DialOptionToolChanfrein.h"
#include "document/DialOptionToolConge.h"
#include "document/DialOptionToolCutLines.h"
#include "document/DialOptionToolScissor.h"
#include "document/DialogConstrainAngles.h"
#include "document/DialogPTTA.h"
#include "document/DialogParallel.h"
#include "document/DialogPrefCotes.h"
#include "document/DialogRegularPolygon.h"
#include "document/DialogVectorize.h"
#include "document/Text_Palette.h"
#include "document/WDessin.h"
#include "palettes/Pal_Composed_LinesWindow.h"

namespace {

// A fresh dialog for each use: its opening shows the current settings, and
// the dialog writes them itself on OK.
template <class Dialog>
void ShowFresh() {
  // A local, gone on return: nothing is read from it after ShowModal, unlike the two dialogs below
  // that fill an answer.
  Dialog dialog;
  dialog.ShowModal();
}

}  // namespace

// The drawing comes by reference, so no null test is needed, and it is the caller's choice, not
// necessarily the front one.
void AppToolsPaletteCalls::WDessin_update_for_command(WDessin& drawing, const QString& command) {
  drawing.update_for_command(command);
}

void AppToolsPaletteCalls::Attribut_Palette_Expand() {
  if (Module1::mAttribut_Palette) Module1::mAttribut_Palette->Expand();
}

void AppToolsPaletteCalls::Attribut_Palette_Minimize() {
  if (Module1::mAttribut_Palette) Module1::mAttribut_Palette->Minimize();
}

void AppToolsPaletteCalls::Attir_Palette_KeyPressed(const QString& key) {
  if (Module1::mAttir_Palette) Module1::mAttir_Palette->KeyPressed(key);
}

bool AppToolsPaletteCalls::Text_Palette_Expanded() {
  // A missing palette counts as not expanded.
  return Module1::mText_Palette && Module1::mText_Palette->Expanded;
}

void AppToolsPaletteCalls::Text_Palette_ChangeTaille(bool expand) {
  if (Module1::mText_Palette) Module1::mText_Palette->ChangeTaille(expand);
}

void AppToolsPaletteCalls::Text_Palette_Affiche_Donnees(const QString& font, double size, bool bold,
                                                        bool italic, bool underline,
                                                        std::int64_t alignment) {
  if (Module1::mText_Palette)
    Module1::mText_Palette->Affiche_Donnees(font, size, bold, italic, underline, alignment);
}

// The method's name hides the dialog class's inside this scope; the leading :: reaches the type,
// here and in the ShowFresh calls.
Tools_Palette_Calls::VectorizeAnswer AppToolsPaletteCalls::DialogVectorize() {
  ::DialogVectorize dialog;
  dialog.ShowModal();
  // The check box is returned even when isOK is false, so the caller must look at isOK first.
  return {dialog.isOK, dialog.CheckBox1};
}

Tools_Palette_Calls::RegularPolygonAnswer AppToolsPaletteCalls::DialogRegularPolygon() {
  ::DialogRegularPolygon dialog;
  dialog.ShowModal();
  // Values are matched by position: a change to the order of RegularPolygonAnswer's members must
  // be followed here.
  return {dialog.fl_isOK,      dialog.EditField1, dialog.RadioButton2,
          dialog.RadioButton3, dialog.XValueText, dialog.lXType};
}

void AppToolsPaletteCalls::DialogPrefCotes() { ShowFresh<::DialogPrefCotes>(); }
void AppToolsPaletteCalls::DialOptionToolCutLines() { ShowFresh<::DialOptionToolCutLines>(); }
void AppToolsPaletteCalls::DialOptionToolChanfrein() { ShowFresh<::DialOptionToolChanfrein>(); }
void AppToolsPaletteCalls::DialOptionToolConge() { ShowFresh<::DialOptionToolConge>(); }
void AppToolsPaletteCalls::DialOptionToolScissor() { ShowFresh<::DialOptionToolScissor>(); }
void AppToolsPaletteCalls::DialogParallelTool() { ShowFresh<::DialogParallelTool>(); }
void AppToolsPaletteCalls::DialogConstrainAngles() { ShowFresh<::DialogConstrainAngles>(); }
void AppToolsPaletteCalls::DialogPTTA() { ShowFresh<::DialogPTTA>(); }

void AppToolsPaletteCalls::Pal_Composed_Lines() { Pal_Composed_LinesWindow::Show(); }

bool AppToolsPaletteCalls::ScriptTools_Visible() {
  return Module1::mScriptTools && Module1::mScriptTools->view().IsVisible();
}

void AppToolsPaletteCalls::ScriptTools_DrawUp_BScript() {
  // Tests only that the palette exists; whether it is on screen is ScriptTools_Visible's answer.
  if (Module1::mScriptTools) Module1::mScriptTools->DrawUp_BScript();
}
