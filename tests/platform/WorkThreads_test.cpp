#include "platform/WorkThreads.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSemaphore>
#include <memory>

namespace {

// The threads of Qt's pool the system has now, by the name Qt gives them.
int QtPoolThreadsMade() {
  int made = 0;
  const QString tasks = QStringLiteral("/proc/self/task");
  for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile comm(tasks + QLatin1Char('/') + task + QStringLiteral("/comm"));
    if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("Thread (pooled)")) ++made;
  }
  return made;
}

// Every thread of Qt's pool busy at once, as a paint's fills may keep them.
void BusyEveryQtThread() {
  QThreadPool* qt = QThreadPool::globalInstance();
  const int count = qt->maxThreadCount();
  struct Gate {
    QSemaphore begun, go, ended;
  };
  const auto gate = std::make_shared<Gate>();
  for (int i = 0; i < count; ++i) {
    qt->start([gate] {
      gate->begun.release();
      gate->go.acquire();
      gate->ended.release();
    });
  }
  gate->begun.acquire(count);
  gate->go.release(count);
  // Not the pool's waitForDone, which ends its threads.
  gate->ended.acquire(count);
}

TEST(WorkThreadsTest, QtsPoolKeepsItsThreadsAndMakesNoneLater) {
  // As the program's start does.
  WorkThreads::Keep_Qt_Threads();
  for (const int threads : {0, 1, 2, 8, 0}) {
    SCOPED_TRACE(threads);
    WorkThreads::Set_Threads(threads);
    QThreadPool* qt = QThreadPool::globalInstance();
    EXPECT_EQ(qt->expiryTimeout(), -1);
    const int made = QtPoolThreadsMade();
    EXPECT_GE(made, qt->maxThreadCount());
    BusyEveryQtThread();
    EXPECT_EQ(QtPoolThreadsMade(), made) << "a thread was made while the pool was busy";
  }
}

}  // namespace
