#include "platform/GuardedApplication.h"

#include <QtCore/QEvent>

#include "platform/Keys.h"
#include "platform/RuntimeFailure.h"

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {
  Keys::InstallTracker();
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  // An event handled inside a nested loop answers for itself.
  const RuntimeFailure::MemoryShortfallPause ownEvent;
  try {
    if (event->type() == QEvent::Paint) {
      RuntimeFailure::PaintScope painting;
      return QApplication::notify(receiver, event);
    }
    return QApplication::notify(receiver, event);
  } catch (const EndException&) {
    quit();
  } catch (...) {
    // Handlers guard their own bodies; what arrives here escaped them. The
    // report itself may fail (memory still short): nothing leaves here, so
    // the program and its drawings go on.
    const std::exception_ptr failure = std::current_exception();
    const bool shortfall = RuntimeFailure::IsMemoryShortfall(failure);
    if (shortfall) RuntimeFailure::ReleaseMemoryReserve();
    try {
      RuntimeFailure::Settle_Put_Backs(shortfall);
      const QString origin = QString::fromLatin1(receiver->metaObject()->className()) + ":" +
                             QString::number(int(event->type()));
      RuntimeFailure::Crash(failure, origin.toStdString());
    } catch (const EndException&) {
      quit();
    } catch (...) {
    }
  }
  return false;
}
