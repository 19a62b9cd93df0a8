// The window of an option dialog: built from the dialog's frame and row
// when the dialog is shown, filled by the dialog's window class (its
// controls, its own opening work, reading the controls back), run modally
// through the application's services, ended by the two buttons, whose
// handlers are the dialog's. The frame's own window serves a dialog that
// gives its controls itself.
#pragma once

#include "document/DialogHost.h"
#include "document/OptionDialog.h"

class QDialog;
class QWidget;

class OptionWindow {
 public:
  explicit OptionWindow(OptionDialog& dialog);
  virtual ~OptionWindow() = default;
  OptionWindow(const OptionWindow&) = delete;
  OptionWindow& operator=(const OptionWindow&) = delete;

  // Shows the window modally and returns once a button or Escape has hidden
  // it; closing it any other way counts as the cancelling button.
  void Run();

  // A control that keeps the system's font size instead of the frame's 11
  // points.
  static void KeepSystemFontSize(QWidget* control);
  // Whether the window's check box or radio button of that name is on.
  static bool IsChecked(const QDialog& window, const char* name);

  // Shows dialogs of type State in windows of type Window, built on the
  // dialog.
  template <class Window, class State>
  static void Install() {
    DialogHost::Install<State>([](State& state) {
      Window window(state);
      window.Run();
    });
  }

 protected:
  // Adds the dialog's own controls to the window, at their laid-out
  // places (window coordinates, also inside a group box), showing the state.
  virtual void CreateControls(QDialog& window);
  // The dialog's own opening work at its n-th Own step (counted from 0).
  virtual void Opening_Own(QDialog& window, int n);
  // Reads the controls back into the state before either button's handler.
  virtual void ReadControls(const QDialog& window);
  // The window became the active one (each time it does).
  virtual void Window_Activated(QDialog& window);

 private:
  // Builds the window in box, shows it and runs it to its end.
  void Show(QDialog& box);

  OptionDialog& dialog_;
};
