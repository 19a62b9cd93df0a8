// What the drawing, its commands and its file code need of the application
// around them: the menu bar (the enabling pass, check marks, the Window,
// Views and layouts menus), the mouse cursor, the read-progress window, the
// special-selection dialog and the recent-files list. The default host only
// remembers what it is told, so a drawing works with no application; the
// application installs a host that reaches the real menus, cursor and
// windows, and tests may install their own. The option and prompt dialogs
// are shown through DialogHost (document/DialogHost.h), which finds a
// dialog's window by the type of its state.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/RuntimeFailure.h"

class QAction;
class QCursor;
class QFileInfo;
class QMenu;
class QMenuBar;
class QObject;
class QWidget;
class WDessin;

class DocumentHost {
 public:
  virtual ~DocumentHost();

  // The installed host; the default one until another is installed.
  static DocumentHost& instance();
  // Installs host (nullptr puts the default back) and returns the previous.
  static std::unique_ptr<DocumentHost> install(std::unique_ptr<DocumentHost> host);

  // --- Menus -------------------------------------------------------------------
  // Asks for the menus' enabling pass once control returns to the event loop.
  virtual void RefreshMenus();
  // Whether the described item of that name carries its check mark, and
  // whether its command is built.
  virtual bool IsMenuChecked(const QString& name);
  virtual bool IsMenuBuilt(const QString& name);
  // The key sequence of a shortcut written as the menu description writes
  // it ("Cmd+1").
  virtual QString KeySequenceText(const QString& shortcut);
  // A menu or submenu by name ("MenuWindows", "MenuViews",
  // "MenuLayersLayout"), and a described item by name; null when none.
  virtual QMenu* Menu(const QString& name);
  virtual QAction* MenuItem(const QString& name);
  // The menu bar a drawing window shows.
  virtual QMenuBar* BuildMenuBar(QWidget* parent);
  // The Window menu's entry of a drawing: added with its name after the
  // entries of the Nb_0penWindows drawings open before it; checked for the
  // front drawing and unchecked for the others; removed (true when there
  // was one); renamed; and the last entry renamed.
  virtual void AddWindowItem(WDessin& drawing, const QString& name);
  virtual void CheckWindowItem(const WDessin& front);
  virtual bool RemoveWindowItem(const WDessin& drawing);
  virtual void RenameWindowItem(const WDessin& drawing, const QString& name);
  virtual void RenameLastWindowItem(const QString& name);
  // The open drawings, each once.
  virtual std::vector<WDessin*> Open_Drawings();
  // A new drawing window, a plan or (plan false) a workbook, not yet shown;
  // nil when making it failed. Headless: a drawing without a window, held
  // in madeDrawings so that it lives until the host goes.
  virtual Ref<WDessin> New_Dessin(bool plan);
  // An entry for a stored view: tag "Display" shows it, "Delete" deletes it.
  virtual QAction* NewViewItem(const QString& name, const QString& tag, QObject* parent);
  // An entry of the Layer layouts menu for the layout at index tag; a
  // negative tag is the entry that stands for no layout.
  virtual QAction* NewLayoutItem(const QString& name, std::int64_t tag, QObject* parent);
  // A menu lists at most this many of a drawing's names (stored views,
  // layouts, layers): a file may hold a million, and a menu of them all
  // would take the screen and minutes to build. An item after them leads
  // to the rest.
  static constexpr int Menu_Names_Shown = 20;
  // That item: chosen, it runs chosen.
  virtual QAction* NewMoreItem(const QString& caption, std::function<void()> chosen,
                               QObject* parent);
  // Asks the user for one of names, in a list that shows those matching
  // what is typed, starting on the one at current (-1: none); the index
  // chosen, -1 when cancelled. Headless: chosenName, the titles kept.
  virtual std::int64_t ChooseName(const QString& title, const QStringList& names,
                                  std::int64_t current);

  // --- Cursor ------------------------------------------------------------------
  // Shows the cursor of a tool or pointer state by id (remembered in
  // Module1::cur_Cursor), and a standard cursor (wait, arrow, I-beam).
  virtual void Display_Cursor(std::int64_t id);
  virtual void SetApplicationCursor(const QCursor& cursor);

  // --- Windows and dialogs -------------------------------------------------------
  // The progress window of a file being read: its text, shown, restarted
  // at 0 of maximum, advanced by step, and filled.
  virtual void ReadProgressText(const QString& text);
  virtual void ShowReadProgress();
  virtual void ReadProgressStart(std::int64_t maximum);
  virtual void ReadProgressStep(std::int64_t step);
  virtual void ReadProgressFinish();
  // That window, whose stop keys stop the reading; none headless.
  virtual QWidget* ReadProgressWindow();
  // Closes the special-selection dialog kept open with its criteria.
  virtual void CloseSelectSpecial();
  // Records a file closed as the most recent one of File > Open Recent.
  virtual void RecordRecentFile(const QFileInfo& file);
  // Brings back the palettes whose Window-menu items are checked (a quit
  // that a drawing stopped).
  virtual void ShowCheckedPalettes();
  // Shows the one find and replace window, or brings it to the front as it
  // is.
  virtual void ShowFindReplace();

  std::vector<Ref<WDessin>> madeDrawings;

  // --- What the default host remembers ------------------------------------------
  std::int64_t menuRefreshes = 0;
  std::int64_t cursorId = -1;
  int cursorShape = -1;  // the Qt::CursorShape of the last standard cursor
  QString readProgressText;
  std::int64_t readProgressValue = 0;
  std::int64_t readProgressMaximum = 0;
  std::int64_t findReplaceShows = 0;
  std::int64_t chosenName = -1;
  QStringList nameChoices;

 protected:
  std::map<QString, QMenu*> menus_;
  std::map<const WDessin*, QAction*> windowItems_;
};

// The entry points the drawing's code calls, kept under their names; both
// go to the installed host.
namespace Module1 {
void Display_Cursor(std::int64_t id);
}  // namespace Module1

namespace Cursors {
void SetApplicationCursor(const QCursor& cursor);
}  // namespace Cursors
