// Which activations of a modal dialog show it anew: its first showing and
// each return from another application, where an activation handler fills
// its fields again. A return from a message the dialog showed from its own
// buttons' handlers (a number refused, a value out of range) is none: the
// fields keep what was typed beside the value told.
#pragma once

#include <QtCore/QEvent>

class DialogActivations {
 public:
  // While one lives, the dialog's own handlers run: a deactivation then
  // goes to a message of theirs.
  class Own {
   public:
    explicit Own(DialogActivations& a) : a_(a) { ++a_.own_; }
    ~Own() { --a_.own_; }
    Own(const Own&) = delete;
    Own& operator=(const Own&) = delete;

   private:
    DialogActivations& a_;
  };

  // For the dialog's event filter: true when the event is an activation to
  // hand to the activation handler.
  bool Showing(const QEvent& e) {
    if (e.type() == QEvent::WindowDeactivate && own_ > 0) returning_ = true;
    if (e.type() != QEvent::WindowActivate) return false;
    const bool back = returning_ || own_ > 0;
    returning_ = false;
    return !back;
  }

 private:
  int own_ = 0;
  bool returning_ = false;
};
