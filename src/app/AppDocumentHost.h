// The drawing's host in the running application: the one menu bar, the
// mouse cursor, the read-progress window, the special-selection dialog and
// the recent-files list.
#pragma once

#include "document/DocumentHost.h"

// Adds no data members: what it works on is the shared menu bar, the Module1 globals and the one
// progress window, so two hosts would act on the same things.
class AppDocumentHost : public DocumentHost {
 public:
  void RefreshMenus() override;
  bool IsMenuChecked(const QString& name) override;
  bool IsMenuBuilt(const QString& name) override;
  QString KeySequenceText(const QString& shortcut) override;
  QMenu* Menu(const QString& name) override;
  QAction* MenuItem(const QString& name) override;
  QMenuBar* BuildMenuBar(QWidget* parent) override;
  // Call it before the count of open drawings is raised for this one.
  void AddWindowItem(WDessin& drawing, const QString& name) override;
  void CheckWindowItem(const WDessin& front) override;
  // Returns true when an entry was found and deleted; lowering the count of open drawings is left
  // to the caller.
  bool RemoveWindowItem(const WDessin& drawing) override;
  void RenameWindowItem(const WDessin& drawing, const QString& name) override;
  void RenameLastWindowItem(const QString& name) override;
  // The pointers are plain ones, in menu order, and do not keep the drawings alive.
  std::vector<WDessin*> Open_Drawings() override;
  Ref<WDessin> New_Dessin(bool plan) override;
  QAction* NewViewItem(const QString& name, const QString& tag, QObject* parent) override;
  QAction* NewLayoutItem(const QString& name, std::int64_t tag, QObject* parent) override;
  QAction* NewMoreItem(const QString& caption, std::function<void()> chosen,
                       QObject* parent) override;
  std::int64_t ChooseName(const QString& title, const QStringList& names,
                          std::int64_t current) override;

  void Display_Cursor(std::int64_t id) override;
  void SetApplicationCursor(const QCursor& cursor) override;

  void ReadProgressText(const QString& text) override;
  void ShowReadProgress() override;
  // Call it before the first step: it sets the range and puts the bar back to zero.
  void ReadProgressStart(std::int64_t maximum) override;
  void ReadProgressStep(std::int64_t step) override;
  void ReadProgressFinish() override;
  // Returns nullptr when no progress window exists.
  QWidget* ReadProgressWindow() override;
  void CloseSelectSpecial() override;
  void RecordRecentFile(const QFileInfo& file) override;
  void ShowCheckedPalettes() override;
  void ShowFindReplace() override;
};
