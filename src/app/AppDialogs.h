// The dialogs that the application's commands show: special selection,
// preferences and the font choice. The default shows no window and answers
// as if cancelled; tests install stand-ins in its place.
#pragma once

#include <memory>

#include "document/SelectionCriteria.h"

class AppDialogs {
 public:
  // What the special-selection dialog answers.
  struct SelectSpecial {
    bool IsOk = false;
    bool WithMouse = false;      // "With mouse" rather than "All objects"
    bool DeselectBefore = true;  // "Deselect all before" rather than "Add to selection"
  };

  virtual ~AppDialogs() = default;

  static AppDialogs& instance();
  // Installs d (nullptr puts the default back) and returns the previous one.
  static std::unique_ptr<AppDialogs> install(std::unique_ptr<AppDialogs> d);

  // Shows the special-selection dialog modally; its instance stays open
  // (hidden) with the criteria until CloseSelectSpecial.
  virtual SelectSpecial ShowSelectSpecial() { return {}; }
  virtual void CloseSelectSpecial() {}
  // The criteria the special-selection dialog holds after its OK.
  virtual SelectSpecialCriteria SelectSpecialChoices() { return {}; }
  // Shows the preferences window modally; true when the user confirmed, the
  // window having written the settings and globals itself.
  virtual bool ShowPrefNew() { return false; }
  virtual void ClosePrefNew() {}
  // Shows the font choice modally; it closes itself.
  virtual void ShowDialogFont() {}
};
