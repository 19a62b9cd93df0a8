#include "platform/WorkThreads.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSemaphore>
#include <QtCore/QThread>
#include <algorithm>
#include <memory>

namespace WorkThreads {

namespace {

bool& ThreadsKept() {
  static bool kept = false;
  return kept;
}

int QtThreadsAtStart() {
  static const int count = QThreadPool::globalInstance()->maxThreadCount();
  return count;
}

// Makes every thread the pool may run and keeps them for good: each task
// waits until every one has begun, so that no thread is handed a second
// one and each is made. A thread that cannot be made even now leaves its
// task queued: the wait is bounded, and the gate, shared with the tasks,
// lets that one through whenever it runs.
void KeepThreadsOf(QThreadPool& pool) {
  pool.setExpiryTimeout(-1);
  struct Gate {
    QSemaphore begun, go;
  };
  const auto gate = std::make_shared<Gate>();
  const int count = std::max(1, pool.maxThreadCount());
  for (int i = 0; i < count; ++i) {
    pool.start([gate] {
      gate->begun.release();
      gate->go.acquire();
    });
  }
  gate->begun.tryAcquire(count, 5000);
  gate->go.release(count);
}

}  // namespace

QThreadPool& Pool() {
  static QThreadPool pool;
  static const bool made = [] {
    pool.setObjectName(QStringLiteral("Tarnwick jobs"));
    pool.setMaxThreadCount(Threads_Default());
    // A job ends before the application goes, as one of Qt's pool does.
    qAddPostRoutine([] { Pool().waitForDone(); });
    return true;
  }();
  (void)made;
  return pool;
}

int Threads_Default() { return std::max(1, QThread::idealThreadCount()); }

void Set_Threads(int count) {
  // Read before the first change.
  const int qtAtStart = QtThreadsAtStart();
  Pool().setMaxThreadCount(count > 0 ? count : Threads_Default());
  QThreadPool::globalInstance()->setMaxThreadCount(count > 0 ? count : qtAtStart);
  // A thread let go while the count was lower is made again now.
  if (ThreadsKept()) Keep_Threads();
}

void Keep_Threads() {
  ThreadsKept() = true;
  if (QThreadPool* qt = QThreadPool::globalInstance()) KeepThreadsOf(*qt);
  KeepThreadsOf(Pool());
}

}  // namespace WorkThreads
