// The dialogs of the application's commands as the application shows them,
// installed at start-up in place of AppDialogs' cancelled answers: the
// dialogs built so far open here (special selection and preferences are
// not built yet, so each keeps the base's answer).
#pragma once

#include "app/AppDialogs.h"

class AppDialogWindows : public AppDialogs {
 public:
  // A fresh font menu dialog each time; OK rebuilds Text > Font.
  void ShowDialogFont() override;
};
