// The Qt application with the event-dispatch guard: no exception ever leaves
// an event handler or a slot into Qt. A runtime failure that no handler
// caught is reported with the receiver as its origin; the end-of-program
// exception quits the event loop.
#pragma once

#include <QtWidgets/QApplication>

class GuardedApplication : public QApplication {
 public:
  GuardedApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;
};
