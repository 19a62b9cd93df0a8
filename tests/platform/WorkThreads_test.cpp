#include "platform/WorkThreads.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSemaphore>
#include <memory>

namespace {

// The threads of both pools the system has now, by the names Qt gives
// them: its own pool's, and one's of the pool's name.
int QtPoolThreadsMade() {
  const QByteArray ours = WorkThreads::Pool().objectName().toUtf8().left(15);
  int made = 0;
  const QString tasks = QStringLiteral("/proc/self/task");
  for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile comm(tasks + QLatin1Char('/') + task + QStringLiteral("/comm"));
    if (!comm.open(QIODevice::ReadOnly)) continue;
    const QByteArray name = comm.readAll().trimmed();
    if (name.startsWith("Thread (pooled)") || name == ours) ++made;
  }
  return made;
}

// Every thread of a pool busy at once, as a paint's fills may keep Qt's.
void BusyEveryThread(QThreadPool* qt) {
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

// Both pools, Qt's and the program's own, make their threads at the
// program's start and none while memory may be short: a thread made then
// that cannot allocate as it starts ends the program.
TEST(WorkThreadsTest, BothPoolsKeepTheirThreadsAndMakeNoneLater) {
  // Kept since the test program's start, as since the program's: neither
  // pool lets a thread expire.
  EXPECT_EQ(QThreadPool::globalInstance()->expiryTimeout(), -1);
  EXPECT_EQ(WorkThreads::Pool().expiryTimeout(), -1);
  for (const int threads : {0, 1, 2, 8, 0}) {
    SCOPED_TRACE(threads);
    WorkThreads::Set_Threads(threads);
    QThreadPool* qt = QThreadPool::globalInstance();
    QThreadPool* ours = &WorkThreads::Pool();
    EXPECT_EQ(qt->expiryTimeout(), -1);
    EXPECT_EQ(ours->expiryTimeout(), -1);
    const int made = QtPoolThreadsMade();
    EXPECT_GE(made, qt->maxThreadCount() + ours->maxThreadCount());
    for (QThreadPool* pool : {qt, ours, qt}) BusyEveryThread(pool);
    EXPECT_EQ(QtPoolThreadsMade(), made) << "a thread was made while a pool was busy";
  }
}

}  // namespace
