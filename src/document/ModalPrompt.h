// The frame the edit, transform and document-setup prompts share: a small
// movable window, modal to the whole application, with no close box, built
// when a command needs it and filled from the current settings, ended by its
// pair of push buttons, which set the prompt's answer and hide it; the
// command then reads the answer and the values from the prompt object.
// Each prompt keeps its answer and its values as plain members of a
// subclass; ShowModal asks the dialog host for the prompt's window (a
// PromptWindow of src/dialogs/), which builds it, runs the frame's opening
// steps in the prompt's own order and has the application's services run
// it, so that tests answer it like a user.
#pragma once

#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <functional>
#include <vector>

class QDialog;

class ModalPrompt {
 public:
  // The frame's opening steps: exchange the two buttons' left positions,
  // move the pop-up menus up, scale to the interface size, place beside the
  // tool palette, centre on the main screen, and the place of the prompt's
  // own steps among them.
  enum class Step { ExchangeButtons, AdaptPopups, Scale, PlaceNearTools, CentreOnScreen, Own };

  struct Frame {
    QString name;  // the window's object name
    QString title;
    QSize size;  // before scaling
    bool minimizeButton = true;
    std::vector<Step> opening;
    // The pair of push buttons: PushButton1 is the default button (Return),
    // PushButton2 the cancel button (Escape). No buttons when caption1 is
    // empty.
    QString caption1{};
    QRect bounds1{};
    QString caption2{};
    QRect bounds2{};
    // Whether the pointer entering the window shows the standard arrow.
    bool arrowOnEnter = true;
  };

  virtual ~ModalPrompt() = default;
  ModalPrompt(const ModalPrompt&) = delete;
  ModalPrompt& operator=(const ModalPrompt&) = delete;

  // Builds a new window from the prompt's values, opens it, shows it
  // modally and returns once a button hid it. Escape, or the window closed
  // any other way, counts as PushButton2; so does a prompt with no window
  // installed.
  void ShowModal();
  // Whether the window is up (from its building to the end of the modal call).
  bool Visible() const { return visible_; }

  // The pointer entered the window.
  void Event_MouseEnter();
  virtual void PushButton1_Pressed() = 0;
  virtual void PushButton2_Pressed() = 0;
  // Whether the window's field of this object name takes a number: one
  // typed so that it could be meant otherwise keeps the window open at it
  // when PushButton1 is pressed, told why, and no handler runs.
  virtual bool TakesNumber(const QString& field) const {
    (void)field;
    return false;
  }

  const Frame& frame() const { return frame_; }

 protected:
  explicit ModalPrompt(Frame frame);

  // A prompt of src/dialogs/ that is its own window on the frame gives its
  // controls here; the prompts below src/dialogs/ give them in their window
  // class instead.
  // Adds the prompt's controls to the window (the buttons are there) and
  // connects their handlers.
  virtual void CreateControls(QDialog&) {}
  // The prompt's own opening steps, at Step::Own.
  virtual void Event_Opening_Own(QDialog&) {}
  // The window became the active one; also once as it is first shown.
  virtual void Event_Activated(QDialog&) {}
  // Takes the controls' values into the prompt's members, before either
  // button's handler runs.
  virtual void ReadControls(const QDialog&) {}
  // The Escape key: false lets it end the window as its cancel button
  // would; true when the prompt has taken it (the window stays).
  virtual bool EscapeKey(QDialog&) { return false; }

 private:
  // The window takes the hooks above and sets whether it is up.
  friend class PromptWindow;
  Frame frame_;
  bool visible_ = false;
};

// A window of its own (a reading progress window) on the prompts' frame:
// the frame's window settings, then the window's own filling (between), then
// the frame's opening steps. Those steps are window code: Apply asks the
// dialog host for them; with none installed only the filling runs.
struct PromptFrameShaping {
  QDialog& window;
  const ModalPrompt::Frame& frame;
  std::function<void()> between;

  void Apply();
};
