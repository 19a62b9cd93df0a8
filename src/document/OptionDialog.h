// The frame shared by the option dialogs and the number prompt: a small
// modal window with an OK and a Cancel button that fills itself when it is
// created, hides on either button and leaves its state for the opener to
// read. Each dialog keeps its state and rules as plain members of a
// subclass; ShowModal builds the window from them, takes the frame's
// opening steps in the dialog's order, runs it through the application's
// services and reads the controls back. One object serves one use: the
// opener creates it, shows it, reads it and lets it go.
#pragma once

#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <vector>

class QDialog;

class OptionDialog {
 public:
  // The frame's steps on the window when it opens: scale by the interface
  // size, place beside the tool palette, exchange the buttons' left
  // positions, raise the pop-up menus.
  enum class Step { Scale, Place, ExchangeButtons, RaisePopups };

  // What a dialog takes of the frame.
  struct Frame {
    QString name;  // the window's object name
    QSize size;    // before scaling
    std::vector<Step> opening;
    QString caption1;  // PushButton1
    QRect bounds1;
    QString caption2;  // PushButton2
    QRect bounds2;
    // Which button confirms (the default button; the other is the cancel
    // button, pressed by Escape).
    bool pushButton2Confirms = false;
    // Whether the pointer entering the window shows the standard arrow.
    bool arrowOnEnter = true;
  };

  virtual ~OptionDialog() = default;
  OptionDialog(const OptionDialog&) = delete;
  OptionDialog& operator=(const OptionDialog&) = delete;

  QString Title;

  // Shows the window modally and returns once a button or Escape has hidden
  // it; closing it any other way counts as the cancelling button.
  void ShowModal();

  // The pointer entered the window: the application's cursor becomes the
  // standard arrow, for the dialogs that take it. Nothing is restored when
  // the pointer leaves.
  void Event_MouseEnter();

  virtual void PushButton1_Pressed() = 0;
  virtual void PushButton2_Pressed() = 0;

  const Frame& frame() const { return frame_; }

 protected:
  explicit OptionDialog(Frame frame);

  // Adds the dialog's own controls to the window, at their laid-out
  // places, showing the state.
  virtual void CreateControls(QDialog& window) = 0;
  // Reads the controls back into the state before either button's handler.
  virtual void ReadControls(const QDialog& window) = 0;

 private:
  Frame frame_;
};
