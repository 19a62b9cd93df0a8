// The dialogs of the application's commands as the application shows them,
// installed at start-up in place of AppDialogs' cancelled answers.
#pragma once

#include <memory>

#include "app/AppDialogs.h"

class DialogPrefNewWindow;
class DialogSelectSpecial;

class AppDialogWindows : public AppDialogs {
 public:
  AppDialogWindows();
  ~AppDialogWindows() override;

  // A new prompt at each use, but the one kept for a pending pick.
  SelectSpecial ShowSelectSpecial() override;
  void CloseSelectSpecial() override;
  SelectSpecialCriteria SelectSpecialChoices() override;
  // A fresh font menu dialog each time; OK rebuilds Text > Font.
  void ShowDialogFont() override;
  // A fresh preferences window each time, kept (hidden) until ClosePrefNew;
  // a failure on the way reports and answers as cancelled.
  bool ShowPrefNew() override;
  void ClosePrefNew() override;
  // The window being shown, for tests; null outside the command.
  DialogPrefNewWindow* PrefNewWindow() const { return prefNew_.get(); }

 private:
  std::unique_ptr<DialogSelectSpecial> selectSpecial_;
  std::unique_ptr<DialogPrefNewWindow> prefNew_;
};
