// The frame shared by the option dialogs of the tools and commands: a small
// movable modal window of fixed size with an OK and a Cancel button, that
// fills itself when it is created, hides on either button and leaves its
// state for the opener to read. Each dialog keeps its state and rules as
// plain members of a subclass; ShowModal asks the dialog host for the
// dialog's window (an OptionWindow of src/dialogs/), which builds the window
// from them, takes the frame's opening steps in the dialog's order (its row
// of the frame's table, RowOf), runs it through the application's services
// and reads the controls back. One object serves one use: the opener creates it, shows
// it, reads it and lets it go, so that every use starts from the settings.
#pragma once

#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <vector>

class QDialog;

class OptionDialog {
 public:
  // The frame's steps on the window when it opens: scale the window and its
  // controls by the interface size, place it beside the tool palette,
  // exchange the buttons' left positions, raise the pop-up menus; Own marks
  // where the dialog's own filling of its controls comes among them.
  enum class Step { Scale, Place, ExchangeButtons, RaisePopups, Own };

  // A dialog's row of the frame's table: its opening steps in order, which
  // button confirms (the default button; the other is the cancel button,
  // pressed by Escape), whether the pointer entering the window shows the
  // standard arrow, and whether the title bar has a minimise button.
  struct Row {
    std::vector<Step> opening;
    bool pushButton2Confirms = false;
    bool arrowOnEnter = true;
    bool minimizeButton = true;
  };
  // The row of the dialog class named; a name the table does not know is a
  // failure (out of bounds).
  static const Row& RowOf(const QString& dialog);

  // What a dialog takes of the frame: its row (by its class name, the
  // window's object name), its size before scaling, and its two buttons.
  struct Frame {
    QString name;
    QSize size;
    QString caption1;  // PushButton1
    QRect bounds1;
    QString caption2;  // PushButton2
    QRect bounds2;
  };

  virtual ~OptionDialog() = default;
  OptionDialog(const OptionDialog&) = delete;
  OptionDialog& operator=(const OptionDialog&) = delete;

  QString Title;

  // Shows the window modally and returns once a button or Escape has hidden
  // it; closing it any other way counts as the cancelling button, and so
  // does a dialog with no window installed.
  void ShowModal();

  // The pointer entered the window: the application's cursor becomes the
  // standard arrow, for the dialogs that take it. Nothing is restored when
  // the pointer leaves.
  void Event_MouseEnter();

  virtual void PushButton1_Pressed() = 0;
  virtual void PushButton2_Pressed() = 0;
  // Whether the window's field of this object name takes a number: one
  // typed so that it could be meant otherwise keeps the window open at it
  // when the confirming button is pressed, told why, and no handler runs.
  virtual bool TakesNumber(const QString& field) const {
    (void)field;
    return false;
  }

  const Frame& frame() const { return frame_; }
  const Row& row() const { return row_; }

 protected:
  explicit OptionDialog(Frame frame);

  // A dialog that is its own window on the frame gives its controls here;
  // the dialogs of src/dialogs/ give them in their window class instead.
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
  // The window takes the hooks above of a dialog that gives them.
  friend class OptionWindow;
  Frame frame_;
  const Row& row_;
};
