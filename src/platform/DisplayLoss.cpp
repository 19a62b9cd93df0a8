#include "platform/DisplayLoss.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <cstdio>

namespace DisplayLoss {

namespace {

struct WatchState {
  std::function<void()> end;
  QtMessageHandler before = nullptr;
  bool ending = false;
};

WatchState& State() {
  static WatchState s;
  return s;
}

void Heard(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  WatchState& s = State();
  if (s.before)
    s.before(type, context, message);
  else
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
  // Heard on another thread, the connection's loss is said again on the
  // application's, where the program can end.
  const QCoreApplication* app = QCoreApplication::instance();
  if (type != QtWarningMsg || s.ending || !s.end || !app ||
      QThread::currentThread() != app->thread() || !SaysTheConnectionBroke(message))
    return;
  s.ending = true;
  s.end();
}

}  // namespace

void Watch(std::function<void()> end) {
  WatchState& s = State();
  const bool installed = static_cast<bool>(s.end);
  s.end = std::move(end);
  if (!installed) s.before = qInstallMessageHandler(Heard);
}

bool SaysTheConnectionBroke(const QString& message) {
  // X11: "... (error N). Did the X11 server die?", or ": reason (code N)"
  // from Xlib's handler; Wayland: "... Did the Wayland compositor die?", or
  // another error of its connection.
  return message.startsWith(QLatin1String("The X11 connection broke")) ||
         message.startsWith(QLatin1String("The Wayland connection broke")) ||
         message.startsWith(QLatin1String("The Wayland connection experienced a fatal error"));
}

}  // namespace DisplayLoss
