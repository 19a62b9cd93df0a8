// Pieces shared by the view commands: the wait cursors they show while they
// work, and the guard that lets the scroll bars repaint again however a
// batch of bar changes ends.
#pragma once

#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <optional>

#include "core/CursorId.h"
#include "core/Module1.h"
#include "document/DocumentHost.h"
#include "document/WDessin.h"

namespace ViewSupport {

// Shows the wait cursor and forgets the cursor shown, so that the command's
// last cursor update sets the tool's cursor again. When nothing has set a
// cursor by the end (a window that is not the active one), the cursor shown
// before comes back rather than the wait cursor staying for good.
class WaitCursor {
 public:
  WaitCursor() {
    if (const QCursor* c = QGuiApplication::overrideCursor()) before_ = *c;
    Cursors::SetApplicationCursor(QCursor(Qt::WaitCursor));
    Module1::cur_Cursor = Cursor::None;
  }
  // A command's failure may unwind through it while no memory can be had:
  // a cursor it cannot set then is set by the window's next request.
  ~WaitCursor() {
    if (Module1::cur_Cursor != Cursor::None) return;
    try {
      if (before_)
        Cursors::SetApplicationCursor(*before_);
      else
        QGuiApplication::restoreOverrideCursor();
    } catch (...) {
      Module1::cur_Cursor = -1;
    }
  }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  std::optional<QCursor> before_;
};

// Shows the wait cursor while a command works on many objects and gives the
// window the cursor that suits its state on every way out, a failure
// included.
class WaitThenWindowCursor {
 public:
  explicit WaitThenWindowCursor(WDessin& d) : d_(d) {
    DocumentHost::instance().SetApplicationCursor(QCursor(Qt::WaitCursor));
    // The window's next cursor request sets a cursor again.
    Module1::cur_Cursor = -1;
  }
  ~WaitThenWindowCursor() {
    try {
      d_.Update_Mouse_Cursor();
    } catch (...) {
      Module1::cur_Cursor = -1;  // the next request sets one again
    }
  }
  WaitThenWindowCursor(const WaitThenWindowCursor&) = delete;
  WaitThenWindowCursor& operator=(const WaitThenWindowCursor&) = delete;

 private:
  WDessin& d_;
};

// Sets the flag true when it goes out of scope.
class DrawAgain {
 public:
  explicit DrawAgain(bool& flag) : flag_(flag) {}
  ~DrawAgain() { flag_ = true; }
  DrawAgain(const DrawAgain&) = delete;
  DrawAgain& operator=(const DrawAgain&) = delete;

 private:
  bool& flag_;
};

}  // namespace ViewSupport
