// The font menu dialog's rules.
#include "document/DialogFont.h"

#include <algorithm>

#include "core/Module1.h"
#include "document/Text_Palette.h"
#include "document/WDessin.h"
#include "platform/Keys.h"
#include "platform/Services.h"

void DialogFont::Event_Opening() {
  // The copy has to come before any tick, because the handlers edit Module1::fontFNamesAvailable
  // in place and Cancel restores the list from this copy.
  local_fontFNamesAvailable = Module1::fontFNamesAvailable;
  buildListAllFonts();
  buildListFontMenu();
}

void DialogFont::buildListAllFonts() {
  AllFonts.clear();
  for (const QString& family : Module1::fontFamilyNames)
    AllFonts.push_back({family, Module1::isThisFontChecked(family)});
  Notify();
}

// Rows stand in the order of Module1::fontFNamesAvailable, so row i here is entry i there, which
// Listbox_FontMenu_CellAction relies on. When the default font is not in that list, no row is
// ticked.
void DialogFont::buildListFontMenu() {
  FontMenu.clear();
  const QString& chosen = Module1::g_Data_Prefs->s_DFName;
  for (const QString& name : Module1::fontFNamesAvailable)
    FontMenu.push_back({name, name == chosen});
  Notify();
}

void DialogFont::SortAndRebuildMenuList() {
  // QString compares by character code, so capitals sort before small letters: "Beta" comes before
  // "alpha".
  std::sort(Module1::fontFNamesAvailable.begin(), Module1::fontFNamesAvailable.end());
  buildListFontMenu();
}

void DialogFont::Listbox_AllFonts_CellAction(long row, bool ticked) {
  if (row < 0 || row >= static_cast<long>(AllFonts.size())) return;
  QStringList& list = Module1::fontFNamesAvailable;
  // With the key held the row serves only for the range check: the list becomes empty or a copy of
  // all families, and both views are rebuilt because any box on the left may change.
  if (Keys::IsAlt_Option_Command_KeyDown()) {
    list.clear();
    if (ticked) list = Module1::fontFamilyNames;
    buildListAllFonts();
    SortAndRebuildMenuList();
    return;
  }
  Row& r = AllFonts[static_cast<std::size_t>(row)];
  r.Checked = ticked;
  if (ticked) {
    list.append(r.Name);
    PreviewFont = r.Name;
  } else {
    // Going backwards keeps the indexes still to be visited valid after a removal, and takes out
    // repeated entries too.
    for (qsizetype i = list.size() - 1; i >= 0; --i)
      if (list[i] == r.Name) list.removeAt(i);
  }
  SortAndRebuildMenuList();
}

void DialogFont::Listbox_AllFonts_SelectionChanged(long row) {
  if (row < 0 || row >= static_cast<long>(AllFonts.size())) return;
  PreviewFont = AllFonts[static_cast<std::size_t>(row)].Name;
  Notify();
}

void DialogFont::Listbox_FontMenu_CellAction(long row, bool ticked) {
  if (row < 0 || row >= static_cast<long>(FontMenu.size())) return;
  if (!ticked) {
    // The default font is replaced, never switched off.
    Services::instance().Beep();
    // The tick is set again and the window told, so that it can show the box ticked after the
    // user's click.
    FontMenu[static_cast<std::size_t>(row)].Checked = true;
    Notify();
    return;
  }
  for (std::size_t i = 0; i < FontMenu.size(); ++i)
    FontMenu[i].Checked = static_cast<long>(i) == row;
  const QString& name = Module1::fontFNamesAvailable[row];
  if (WDessin* front = Module1::Activ_FDessin) front->file.w_Data_Prefs->s_DFName = name;
  Module1::g_Data_Prefs->s_DFName = name;
  Notify();
}

void DialogFont::PushButton2_Pressed() {
  Closed = true;
  Accepted = true;
  if (RebuildFontMenu) RebuildFontMenu();
  if (Module1::mText_Palette) Module1::mText_Palette->build_PopupMenuFont();
}

void DialogFont::PushButton1_Pressed() {
  Module1::fontFNamesAvailable = local_fontFNamesAvailable;
  Closed = true;
  Accepted = false;
}
