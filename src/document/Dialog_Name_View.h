// The stored-view name prompt: a proposed name the user may change; OK
// stores the front drawing's current view under the name typed, Cancel
// stores nothing. The command that shows it does not wait for it. Its state
// and rules are this plain object; its window, in src/dialogs/, shows it
// through the dialog host.
#pragma once

#include <QtCore/QString>
#include <functional>

class Dialog_Name_View {
 public:
  // The one prompt of the application.
  static Dialog_Name_View& Instance();

  QString TextField1;
  bool Visible = false;

  // Shows the prompt and returns at once.
  void Show();
  // OK: the front drawing stores its view under the field's text.
  void PushButton1_Pressed();
  void PushButton2_Pressed();

  // How the prompt is shown; empty: its own window. Tests put a scripted
  // user here.
  static inline std::function<void(Dialog_Name_View&)> Presenter;

 private:
  friend class Dialog_Name_ViewWindow;
  // Ends the shown window: hidden (false) or closed (true); empty while no
  // window shows the prompt.
  std::function<void(bool)> endWindow_;
};
