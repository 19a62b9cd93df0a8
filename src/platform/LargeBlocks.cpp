#include "platform/LargeBlocks.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <atomic>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace LargeBlocks {

namespace {

std::atomic<bool> g_posted{false};
// The application's timer of the give-back asked for, once made.
QTimer* g_timer = nullptr;

// On the application's thread: the give-back a second from now.
void StartTimer(QCoreApplication* app) {
  if (!g_timer) {
    g_timer = new QTimer(app);
    g_timer->setSingleShot(true);
    QObject::connect(g_timer, &QTimer::destroyed, [] { g_timer = nullptr; });
    QObject::connect(g_timer, &QTimer::timeout, [] { GiveBackNow(); });
  }
  g_timer->start(1000);
}

}  // namespace

void GiveBackSoon() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  // Each ask starts the second again; asked from another thread, one call
  // at a time is on its way to the application's thread, however many
  // asks come before it is taken.
  if (QThread::currentThread() == app->thread()) {
    StartTimer(app);
    return;
  }
  if (g_posted.exchange(true)) return;
  QMetaObject::invokeMethod(
      app,
      [app] {
        g_posted.store(false);
        StartTimer(app);
      },
      Qt::QueuedConnection);
}

bool GiveBackAsked() { return g_posted.load() || (g_timer && g_timer->isActive()); }

bool GiveBackAskedNow() {
  QCoreApplication::sendPostedEvents(QCoreApplication::instance());
  if (!g_timer || !g_timer->isActive()) return false;
  g_timer->stop();
  GiveBackNow();
  return true;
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
