// The display lost while the program runs (the desktop logged out of, a
// remote display dropped, the X server ended): Qt's platform plugin says so
// in a warning and ends the process at once (exit(1) for X11), with every
// window and palette still alive, so that nothing of the program's own end
// runs and static storage is torn down under live Qt objects. The watch
// hears that warning first, while everything still stands, and hands the
// end to the program.
#pragma once

#include <QtCore/QString>
#include <functional>

namespace DisplayLoss {

// From now on, end runs once, on the application's thread, when the
// platform says that its connection to the display broke; the platform
// ends the process when end returns, so end is to end it itself. Qt's
// messages go on to the handler that was installed before.
void Watch(std::function<void()> end);

// Whether a message of Qt's is its platform's word that the connection to
// the display broke (X11 or Wayland).
bool SaysTheConnectionBroke(const QString& message);

}  // namespace DisplayLoss
