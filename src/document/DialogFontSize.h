// The one-number prompt shared by the size dialogs and the zoom pop-up: a
// field between two labels, OK and Cancel. The caller sets the title and
// labels, shows it modally and reads isOK and the field. Its state and rules
// are this plain object; a small window shows it.
#pragma once

#include <QtCore/QString>
#include <functional>

class DialogFontSize {
 public:
  QString Title;
  QString Label1;
  QString Label2;
  QString EditField1;
  // True: OK refuses values below 1; false: values of 0 or below.
  bool Fl_FontSize = false;
  bool isOK = false;

  // The number in the field as the user typed it, in the user's digits and
  // decimal separator as the edit palette's fields read them; 0 when the
  // text is no number.
  double Value() const;

  // OK: a refused value beeps and becomes "1"; then the prompt closes.
  void PushButton1_Pressed();
  void PushButton2_Pressed();

  // Shows the prompt modally; returns once OK or Cancel closed it.
  void ShowModal();
  // How the prompt is shown; empty: its own window. Tests put a scripted
  // user here, who sets the field and presses a button.
  static inline std::function<void(DialogFontSize&)> Presenter;
};
