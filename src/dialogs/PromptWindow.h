// The window of a modal prompt: built from the prompt's frame when the
// prompt is shown, filled by the prompt's window class (its controls, its
// own opening steps, reading the controls back), run modally through the
// application's services, ended by the pair of push buttons, whose handlers
// are the prompt's. The frame's own window serves a prompt of src/dialogs/
// that gives its controls itself. The window settings and the opening steps also serve
// the reading progress window, which is shown without waiting.
#pragma once

#include <functional>

#include "document/DialogHost.h"
#include "document/ModalPrompt.h"

class QDialog;

class PromptWindow {
 public:
  // The window settings: title, name, title-bar buttons, design size, the
  // system font eleven pixels high for every control not given another.
  static void Layout(QDialog& window, const ModalPrompt::Frame& frame);
  // The opening steps in the frame's order, own at Step::Own; then every
  // label's and choice's text is shown whole, and the window keeps its size.
  static void Opening(QDialog& window, const ModalPrompt::Frame& frame,
                      const std::function<void()>& own);

  explicit PromptWindow(ModalPrompt& prompt);
  virtual ~PromptWindow() = default;
  PromptWindow(const PromptWindow&) = delete;
  PromptWindow& operator=(const PromptWindow&) = delete;

  // Builds a new window from the prompt's values, opens it, shows it
  // modally and returns once a button hid it. Escape, or the window closed
  // any other way, counts as PushButton2.
  void Run();

  // Shows prompts of type State in windows of type Window, built on the
  // prompt.
  template <class Window, class State>
  static void Install();

 protected:
  // Adds the prompt's controls to the window (the buttons are there) and
  // connects their handlers.
  virtual void CreateControls(QDialog& window) { prompt_.CreateControls(window); }
  // The prompt's own opening steps, at Step::Own.
  virtual void Event_Opening_Own(QDialog& window) { prompt_.Event_Opening_Own(window); }
  // The window became the active one; also once as it is first shown.
  virtual void Event_Activated(QDialog& window) { prompt_.Event_Activated(window); }
  // Takes the controls' values into the prompt's members, before either
  // button's handler runs.
  virtual void ReadControls(const QDialog& window) { prompt_.ReadControls(window); }
  // The Escape key: false lets it end the window as its cancel button
  // would; true when the prompt has taken it (the window stays).
  virtual bool EscapeKey(QDialog& window) { return prompt_.EscapeKey(window); }

 private:
  // Builds the window in window, shows it and runs it to its end.
  void Show(QDialog& window);

  ModalPrompt& prompt_;
};

template <class Window, class State>
void PromptWindow::Install() {
  DialogHost::Install<State>([](State& state) {
    Window window(state);
    window.Run();
  });
}
