#include "platform/LargeBlocks.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtCore/QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace LargeBlocks {

void GiveBackSoon() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  // The timer lives on the application's thread, whichever thread asks;
  // each ask starts its second again.
  QMetaObject::invokeMethod(
      app,
      [app] {
        static QTimer* timer = nullptr;
        if (!timer) {
          timer = new QTimer(app);
          timer->setSingleShot(true);
          QObject::connect(timer, &QTimer::destroyed, [] { timer = nullptr; });
          QObject::connect(timer, &QTimer::timeout, [] { GiveBackNow(); });
        }
        timer->start(1000);
      },
      Qt::QueuedConnection);
}

std::size_t GiveBackNow() {
#if defined(__GLIBC__)
  const std::size_t free = mallinfo2().fordblks;
  if (free >= kGivenBackFrom) malloc_trim(0);
  return free;
#else
  return 0;
#endif
}

}  // namespace LargeBlocks
