#include "platform/WorkThreads.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <algorithm>

namespace WorkThreads {

namespace {

int QtThreadsAtStart() {
  static const int count = QThreadPool::globalInstance()->maxThreadCount();
  return count;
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
}

}  // namespace WorkThreads
