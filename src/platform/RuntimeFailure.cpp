#include "platform/RuntimeFailure.h"

#include <QtCore/QDebug>
#include <QtCore/QString>
#include <cstdlib>
#include <utility>
#include <new>
#include <typeinfo>

#include <sys/mman.h>
#include <sys/resource.h>

namespace RuntimeFailure {

namespace {
int paintDepth = 0;
thread_local int memoryScopes = 0;

std::uint64_t shortfallsTold = 0;

// Enough for a message box and the strings around it.
constexpr std::size_t kReserveBytes = std::size_t{16} << 20;
void* reserve = nullptr;

struct PutBackAsk {
  PutBack putBack = nullptr;
  void* owner = nullptr;
  int depth = 0;
};
constexpr int kAsks = 16;
thread_local PutBackAsk asks[kAsks];

// Forgets the asks made at depth or deeper.
void DropAsks(int depth) {
  for (PutBackAsk& a : asks)
    if (a.owner && a.depth >= depth) a = PutBackAsk{};
}

CrashReporter& Reporter() {
  static CrashReporter reporter;
  return reporter;
}
}  // namespace

void SetCrashReporter(CrashReporter reporter) { Reporter() = std::move(reporter); }

bool IsMemoryShortfall(const std::exception_ptr& e) {
  if (!e) return false;
  try {
    std::rethrow_exception(e);
  } catch (const std::bad_alloc&) {
    return true;
  } catch (...) {
    return false;
  }
}

void HoldMemoryReserve() {
  // Its pages are never touched: it holds address space, which is what a
  // bound on the process's memory counts, not resident memory.
  if (!reserve) reserve = std::malloc(kReserveBytes);
}

void ReleaseMemoryReserve() {
  std::free(reserve);
  reserve = nullptr;
}

std::uint64_t Shortfalls_Told() { return shortfallsTold; }

bool AddressSpaceLeft(std::size_t bytes) {
  // With no bound on the address space a reservation this small is always
  // had, and the probe's unmapping would make every thread of the program
  // flush its address translations at each paint.
  rlimit bound{};
  if (::getrlimit(RLIMIT_AS, &bound) == 0 && bound.rlim_cur == RLIM_INFINITY) return true;
  void* block = ::mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (block == MAP_FAILED) return false;
  ::munmap(block, bytes);
  return true;
}

void Ask_Put_Back(PutBack putBack, void* owner) {
  Forget_Put_Back(owner);
  for (PutBackAsk& a : asks)
    if (!a.owner) {
      a = {putBack, owner, memoryScopes};
      return;
    }
}

void Forget_Put_Back(void* owner) {
  for (PutBackAsk& a : asks)
    if (a.owner == owner) a = PutBackAsk{};
}

void Settle_Put_Backs(bool run) {
  for (PutBackAsk& a : asks) {
    if (!a.owner || a.depth < memoryScopes) continue;
    const PutBackAsk ask = std::exchange(a, PutBackAsk{});
    if (run) ask.putBack(ask.owner);
  }
}

CommandBoundary::CommandBoundary() { ++memoryScopes; }
CommandBoundary::~CommandBoundary() { --memoryScopes; }

void Crash(std::exception_ptr exc, const std::string& origin) {
  if (IsMemoryShortfall(exc)) ++shortfallsTold;
  if (Reporter()) {
    Reporter()(exc, origin);
    return;
  }
  qWarning("Runtime failure in %s", origin.c_str());
}

bool IsRuntimeFailure(const std::exception_ptr& e) {
  if (!e) return false;
  try {
    std::rethrow_exception(e);
  } catch (const std::exception&) {
    // Our kinds derive from std::runtime_error; the standard library's own
    // failures (out_of_range, bad_cast, I/O failures) belong to the family.
    return true;
  } catch (...) {
    return false;
  }
}

void ReportCurrent(const char* origin) {
  std::exception_ptr e = std::current_exception();
  if (!IsRuntimeFailure(e)) std::rethrow_exception(e);
  const bool shortfall = IsMemoryShortfall(e);
  if (memoryScopes > 0 && shortfall) std::rethrow_exception(e);
  // The report needs a little memory of its own: the origin's string, the
  // words shown.
  if (shortfall) ReleaseMemoryReserve();
  // At the command's boundary: what it changed goes before the user is told.
  Settle_Put_Backs(shortfall);
  Crash(e, origin);
}

MemoryShortfallScope::MemoryShortfallScope() { ++memoryScopes; }
MemoryShortfallScope::~MemoryShortfallScope() {
  // The scope's maker took whatever shortfall went through it.
  DropAsks(memoryScopes);
  --memoryScopes;
}

MemoryShortfallPause::MemoryShortfallPause() : saved_(memoryScopes) { memoryScopes = 0; }
MemoryShortfallPause::~MemoryShortfallPause() { memoryScopes = saved_; }

bool InPaint() { return paintDepth > 0; }

PaintScope::PaintScope() { ++paintDepth; }
PaintScope::~PaintScope() { --paintDepth; }

}  // namespace RuntimeFailure
