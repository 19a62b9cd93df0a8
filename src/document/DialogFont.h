// The font menu dialog's state: which installed families the Text > Font
// menu and the text palette offer (Module1::fontFNamesAvailable, edited in
// place and kept sorted) and which of them is the default text font. Its
// window (DialogFontWindow) mirrors the two lists; OK rebuilds the menu
// and the palette's list, Cancel puts the list back as it was at opening.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <vector>

class DialogFont {
 public:
  struct Row {
    QString Name;
    bool Checked = false;
  };

  // The copy for Cancel.
  void Event_Opening();
  void buildListAllFonts();
  void buildListFontMenu();

  // The user set the box of a left-list row to ticked (or cleared); with
  // Option or Command held every family goes in or out at once.
  void Listbox_AllFonts_CellAction(long row, bool ticked);
  void Listbox_AllFonts_SelectionChanged(long row);
  // The box of a right-list row: ticking it makes that font the default;
  // clearing is refused.
  void Listbox_FontMenu_CellAction(long row, bool ticked);

  // OK: closes, then the Text > Font menu and the palette's list are
  // rebuilt from the edited list.
  void PushButton2_Pressed();
  // Cancel, and the title bar's close box: the list as it was at opening.
  void PushButton1_Pressed();

  std::vector<Row> AllFonts;  // Listbox_AllFonts
  std::vector<Row> FontMenu;  // Listbox_FontMenu
  QStringList local_fontFNamesAvailable;
  QString PreviewFont;  // the family Label4 is shown in; empty for the system's
  bool Closed = false;
  bool Accepted = false;
  // Rebuilds the Text > Font menu; set by the application.
  std::function<void()> RebuildFontMenu;
  // The lists changed: the window shows them again.
  std::function<void()> Changed;

 private:
  void SortAndRebuildMenuList();
  void Notify() {
    if (Changed) Changed();
  }
};
