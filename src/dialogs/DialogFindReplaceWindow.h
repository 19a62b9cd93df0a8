// The find and replace window: one floating tool window at a time, which
// leaves the drawing windows usable. It mirrors a DialogFindReplace; its
// close box and Replace all end it, and the next find command makes a new
// one.
#pragma once

#include <QtWidgets/QWidget>

#include "document/DialogFindReplace.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class DialogFindReplaceWindow : public QWidget {
 public:
  DialogFindReplaceWindow();

  // The open window, else none.
  static DialogFindReplaceWindow* Current();
  // The open window brought to the front as it is, else a new one shown.
  static DialogFindReplaceWindow& Show();

  DialogFindReplace& state() { return state_; }

 protected:
  void enterEvent(QEnterEvent* event) override;
  // Escape closes the window, as its close box does.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Mirror();
  // Moves the window off the text the last search found, when it covers it.
  void KeepClearOfFound();

  DialogFindReplace state_;
  QPlainTextEdit* find_ = nullptr;
  QPlainTextEdit* replace_ = nullptr;
  QPushButton* findButton_ = nullptr;
  QPushButton* replaceAll_ = nullptr;
  QPushButton* replaceButton_ = nullptr;
  QRadioButton* scopes_[3] = {};
};
