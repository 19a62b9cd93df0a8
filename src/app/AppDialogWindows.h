// The dialogs of the application's commands as the application shows them,
// installed at start-up in place of AppDialogs' cancelled answers: the
// dialogs built so far open here (the preferences are not built yet, so
// they keep the base's answer).
#pragma once

#include <memory>

#include "app/AppDialogs.h"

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

 private:
  std::unique_ptr<DialogSelectSpecial> selectSpecial_;
};
