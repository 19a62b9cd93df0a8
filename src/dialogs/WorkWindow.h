// The window that shows long work going on (a print, a picture being
// decoded, a PDF page drawn long): its title, what it is doing, a bar of
// the steps done, and a Cancel that asks the work to stop, as Escape does.
// Modal to the whole program for work that holds the event loop; the
// application's work host (app/AppWorkProgress) makes one per work.
#pragma once

#include <QtCore/QList>
#include <QtGui/QKeySequence>
#include <QtWidgets/QDialog>
#include <functional>

#include "platform/TextLabel.h"

class QAction;
class QKeyEvent;
class QProgressBar;
class QPushButton;
class WorkStop;

class WorkWindow : public QDialog {
 public:
  static constexpr int DesignWidth = 420;
  static constexpr int DesignHeight = 92;

  explicit WorkWindow(WorkStop& work);
  ~WorkWindow() override;

  // Takes the work's text and progress.
  void Follow();
  // The work has ended: the window, until it goes, refers to it no more.
  void Forget() noexcept { work_ = nullptr; }

  // The keys that ask for a command while a work holds the program: a
  // shortcut with Ctrl, Meta or Alt, Delete and Backspace, which clear
  // the selection on the canvas as Edit > Clear does, or an arrow, alone or
  // with Shift; empty for any other.
  static QKeySequence HeldKeys(const QKeyEvent& event);
  // What a lone arrow is called while it waits ("Left arrow"): the canvas's
  // own key, no menu item's; empty for other keys.
  static QString ArrowCaption(const QKeySequence& keys);
  // The menu item such keys run: first's windows' own first, then any
  // window's; null for none.
  static QAction* CommandItem(const QKeySequence& keys, const QList<QWidget*>& first = {});
  // An item's caption without its mnemonic and dots.
  static QString Caption(const QAction& item);

  // The command of keys pressed meanwhile waits for the work's end, told
  // here, with a beep unless it was beeped for when pressed: false when no
  // command has them.
  bool Hold(const QKeySequence& keys, bool beep = true);

  // The shortcuts of the commands pressed meanwhile, each once, in the
  // order first pressed: run at the work's end, as the window promised.
  const QList<QKeySequence>& Waiting() const { return waiting_; }
  // Told of each command the first time its shortcut is pressed, as it is
  // pressed: the host records what the command would act on then.
  std::function<void(const QKeySequence&)> Pressed;

  TextLabel Label1;
  QProgressBar* ProgressBar1;
  QPushButton* CancelButton;
  // Beside Cancel: why a command's shortcut pressed meanwhile did nothing.
  TextLabel Label2;

 protected:
  // Escape, or the window closed, asks the work to stop; the window stays
  // until the work ends.
  void reject() override;
  // A command's shortcut (Ctrl+S during a script's run) is not lost without
  // a word: the commands wait for the work's end (Waiting), and the window
  // says so.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  WorkStop* work_;
  QList<QKeySequence> waiting_;
};
