#include "platform/WorkThreads.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSemaphore>
#include <QtCore/QThread>
#include <QtGui/QAccessible>
#include <QtGui/QGuiApplication>
#include <algorithm>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <malloc.h>

namespace WorkThreads {

namespace {

// The C library gives each thread that allocates an arena of its own, up to
// eight a processor, each reserving 64 MB of address space, and never lets
// one go: with both pools' threads kept for the program's life, a bound on
// the process's memory (ulimit -v) left a drawing less room the more
// processors the machine had (900 MB of arenas on six). Two serve the
// window's thread and the pools, whose jobs allocate little beside what
// they draw. Set before main, before any thread is made: the cap is read
// once the ninth arena is asked for.
[[maybe_unused]] const bool kWorkArenasCapped = mallopt(M_ARENA_MAX, 2) == 1;

// The pools' threads draw and read files; their stacks, reserved whole for
// each thread kept, are held to what the C library gives a thread where the
// process's own stack is unbounded, rather than that of the process (8 MB
// as a rule), so that more processors take little more room. The
// sanitizers' frames are several times larger: their builds keep the
// default.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr uint kWorkStackBytes = 0;
#else
constexpr uint kWorkStackBytes = 2u << 20;
#endif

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
// lets that one through whenever it runs. False when not every thread
// began.
bool KeepThreadsOf(QThreadPool& pool) {
  pool.setExpiryTimeout(-1);
  pool.setStackSize(kWorkStackBytes);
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
  const bool begun = gate->begun.tryAcquire(count, 5000);
  gate->go.release(count);
  return begun;
}

// Qt makes the accessibility bridge, and with it the D-Bus connection's
// thread, on their first use, inside the event loop's start; the loop then
// waits for that thread, for good where it cannot be made. They are made
// now, while there is room, once a thread of the size Qt makes was: false
// when none could be.
bool MakeQtsLateThreads() {
  try {
    std::thread([] {}).join();
  } catch (const std::exception&) {
    return false;
  }
  // The bridge's making asks the platform for it; a platform without one
  // (the tests' offscreen) makes nothing.
  static const bool asked = [] {
    if (QGuiApplication::instance()) static_cast<void>(QAccessible::isActive());
    return true;
  }();
  return asked;
}

}  // namespace

QThreadPool& Pool() {
  static QThreadPool pool;
  static const bool made = [] {
    pool.setObjectName(QStringLiteral("Tarnwick jobs"));
    pool.setMaxThreadCount(Threads_Default());
    pool.setStackSize(kWorkStackBytes);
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

void Share(std::size_t count, const std::function<void(std::size_t)>& piece) {
  if (count == 0) return;
  if (count == 1) {
    piece(0);
    return;
  }
  // Held by every helper: one the pool starts late finds no piece left
  // and touches nothing but this.
  struct Shared {
    const std::function<void(std::size_t)>* piece = nullptr;
    std::size_t count = 0;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex lock;
    std::condition_variable ended;
    std::size_t done = 0;
    std::vector<std::exception_ptr> failures;
    void Run() {
      for (;;) {
        const std::size_t k = next.fetch_add(1);
        if (k >= count) return;
        if (!failed.load(std::memory_order_relaxed)) {
          try {
            (*piece)(k);
          } catch (...) {
            failures[k] = std::current_exception();
            failed.store(true, std::memory_order_relaxed);
          }
        }
        std::lock_guard<std::mutex> hold(lock);
        if (++done == count) ended.notify_all();
      }
    }
  };
  auto shared = std::make_shared<Shared>();
  shared->piece = &piece;
  shared->count = count;
  shared->failures.resize(count);
  const int helpers =
      std::min<int>(std::max(1, Pool().maxThreadCount()), static_cast<int>(count)) - 1;
  for (int i = 0; i < helpers; ++i)
    if (!Try_Start([shared] { shared->Run(); })) break;
  shared->Run();
  {
    std::unique_lock<std::mutex> hold(shared->lock);
    shared->ended.wait(hold, [&] { return shared->done == count; });
  }
  for (const std::exception_ptr& e : shared->failures)
    if (e) std::rethrow_exception(e);
}

std::size_t Share_Pieces(std::int64_t items, std::int64_t least) {
  const auto threads = static_cast<std::int64_t>(std::max(1, Pool().maxThreadCount()));
  const std::int64_t most = least > 0 ? items / least : threads;
  return static_cast<std::size_t>(std::clamp<std::int64_t>(most, 1, threads));
}

bool Keep_Threads() {
  ThreadsKept() = true;
  if (!MakeQtsLateThreads()) return false;
  bool made = true;
  if (QThreadPool* qt = QThreadPool::globalInstance()) made = KeepThreadsOf(*qt);
  return KeepThreadsOf(Pool()) && made;
}

}  // namespace WorkThreads
