#include "platform/WorkThreads.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSemaphore>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "support/AllocationLimit.h"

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

// Every thread of a pool busy at once, as a paint's fills may keep Qt's,
// each doing work once all have begun.
void BusyEveryThread(QThreadPool* qt, std::function<void()> work = {}) {
  const int count = qt->maxThreadCount();
  struct Gate {
    QSemaphore begun, go, ended;
  };
  const auto gate = std::make_shared<Gate>();
  for (int i = 0; i < count; ++i) {
    qt->start([gate, work] {
      gate->begun.release();
      gate->go.acquire();
      if (work) work();
      gate->ended.release();
    });
  }
  gate->begun.acquire(count);
  gate->go.release(count);
  // Not the pool's waitForDone, which ends its threads.
  gate->ended.acquire(count);
}

// The address space the process holds (what a bound on its memory counts).
qint64 AddressSpaceHeld() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmSize:")) return line.mid(7).trimmed().split(' ').value(0).toLongLong() << 10;
  return -1;
}

// The room the kept threads take grows with their number by little more
// than their stacks: an allocator arena reserved for each (64 MB of address
// space apiece) or a stack the size of the process's (8 MB) left a bound
// on the process's memory less room for a drawing the more processors the
// machine had.
TEST(WorkThreadsTest, TheRoomKeptThreadsTakeHardlyGrowsWithTheirCount) {
  if (TestSupport::kAddressSanitized) GTEST_SKIP() << "the sanitizer's allocator and stacks";
  struct Back {
    ~Back() { WorkThreads::Set_Threads(0); }
  } back;
  const auto held = [](int threads) {
    WorkThreads::Set_Threads(threads);
    // Every thread allocates, as a job does: the C library hands each
    // thread that first allocates an arena, unless they are capped. The
    // block lies below the size it maps on its own: taken from an arena.
    for (QThreadPool* pool : {QThreadPool::globalInstance(), &WorkThreads::Pool()})
      BusyEveryThread(pool, [] {
        void* block = std::malloc(32 << 10);
        static_cast<volatile char*>(block)[0] = 1;
        std::free(block);
      });
    return AddressSpaceHeld();
  };
  // From as many threads as the start made to more than the process ever
  // had: each new one is made, with a stack of its own and, uncapped, an
  // arena of its own.
  const int start = WorkThreads::Threads_Default();
  const qint64 few = held(start);
  const qint64 many = held(start + 16);
  ASSERT_GT(few, 0);
  // Thirty-two more threads: their stacks and at most one arena besides.
  constexpr qint64 kMB = 1 << 20;
  EXPECT_LT(many - few, 32 * 3 * kMB + 64 * kMB)
      << "from " << few / kMB << " MB to " << many / kMB << " MB";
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

namespace {

// Work shared between the pool and the caller: every piece done once, by
// the pool's threads too; with the pool's threads all held by other jobs,
// by the caller alone; a piece's failure passed on once the pieces begun
// are done, those not begun skipped.
TEST(WorkThreadsTest, SharedWorkDoesEveryPieceOnceAndPassesAFailureOn) {
  WorkThreads::Set_Threads(3);
  constexpr std::size_t kPieces = 64;
  std::vector<std::atomic<int>> done(kPieces);
  const std::uint64_t handed = WorkThreads::Jobs_Handed.load();
  WorkThreads::Share(kPieces, [&](std::size_t k) { done[k].fetch_add(1); });
  for (const std::atomic<int>& d : done) EXPECT_EQ(d.load(), 1);
  EXPECT_EQ(WorkThreads::Jobs_Handed.load(), handed + 2);
  EXPECT_EQ(WorkThreads::Share_Pieces(1000, 100), 3u);
  EXPECT_EQ(WorkThreads::Share_Pieces(250, 100), 2u);
  EXPECT_EQ(WorkThreads::Share_Pieces(50, 100), 1u);

  // Every thread of the pool held: the caller does it all.
  QSemaphore held, go;
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(WorkThreads::Try_Start([&] {
      held.release();
      go.acquire();
    }));
  held.acquire(3);
  std::atomic<int> count{0};
  WorkThreads::Share(kPieces, [&](std::size_t) { count.fetch_add(1); });
  EXPECT_EQ(count.load(), static_cast<int>(kPieces));
  // The caller alone, in order: the pieces after the one that fails are
  // skipped, and its failure comes out.
  std::atomic<int> after{0};
  EXPECT_THROW(WorkThreads::Share(kPieces,
                                  [&](std::size_t k) {
                                    if (k == 5) throw std::bad_alloc();
                                    if (k > 5) after.fetch_add(1);
                                  }),
               std::bad_alloc);
  EXPECT_EQ(after.load(), 0);
  go.release(3);
  WorkThreads::Pool().waitForDone();
  WorkThreads::Set_Threads(0);
}

}  // namespace
