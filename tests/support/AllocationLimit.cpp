#include "support/AllocationLimit.h"

#include <dlfcn.h>
#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <exception>
#include <limits>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TARNWICK_HEAP_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
#define TARNWICK_HEAP_SANITIZED 1
#endif
#endif

#if !defined(TARNWICK_HEAP_SANITIZED)
// The C library's allocator under the names it keeps beside the
// replaceable ones.
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
}
#endif

namespace {

thread_local std::size_t g_allocationLimit = std::numeric_limits<std::size_t>::max();
thread_local std::size_t g_allocationsRefused = 0;
thread_local std::size_t g_refusalsLeft = std::numeric_limits<std::size_t>::max();

// The bytes operator new holds now, and the most it held since the last
// look (HeapPeak), on every thread.
std::atomic<std::int64_t> g_heapLive{0};
std::atomic<std::int64_t> g_heapPeak{0};

// The failing allocation of this thread's FailingAllocation, if any.
struct Failing {
  std::size_t nth = 0;
  bool ownOnly = false;
  std::size_t made = 0;
  bool failed = false;
  std::size_t refusedUnwinding = 0;
};
thread_local Failing t_failingState;
thread_local Failing* t_failing = nullptr;

// A NoAllocation's: whether one lives on this thread, and its refusals.
thread_local bool t_noAllocation = false;
thread_local std::size_t t_noAllocationRefused = 0;

#if !defined(TARNWICK_HEAP_SANITIZED)
// Whether the C library's allocation asked for now is refused: only while
// a FailingAllocation's failure unwinds.
bool MallocFailsHere() {
  if (t_noAllocation) {
    ++t_noAllocationRefused;
    return true;
  }
  Failing* f = t_failing;
  if (!f || !f->failed || std::uncaught_exceptions() == 0) return false;
  ++f->refusedUnwinding;
  return true;
}
#endif

// Whether code at that address is a Qt library's.
bool InQtLibrary(const void* code) {
  Dl_info info{};
  if (!code || ::dladdr(code, &info) == 0 || !info.dli_fname) return false;
  const char* name = info.dli_fname;
  for (const char* s = name; *s; ++s)
    if (*s == '/') name = s + 1;
  return name[0] == 'l' && name[1] == 'i' && name[2] == 'b' && name[3] == 'Q' && name[4] == 't';
}

// Whether the allocation asked for now, from the code at caller, is refused
// by a FailingAllocation.
bool FailsHere(const void* caller) {
  if (t_noAllocation) {
    ++t_noAllocationRefused;
    return true;
  }
  Failing* f = t_failing;
  if (!f) return false;
  ++f->made;
  if (!f->failed) {
    if (f->made < f->nth || (f->ownOnly && InQtLibrary(caller))) return false;
    f->failed = true;
    return true;
  }
  if (std::uncaught_exceptions() == 0) return false;
  ++f->refusedUnwinding;
  return true;
}

void* Allocate(std::size_t n, const void* caller) {
  if (FailsHere(caller)) throw std::bad_alloc();
  if (n > g_allocationLimit && g_refusalsLeft > 0) {
    ++g_allocationsRefused;
    --g_refusalsLeft;
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(n == 0 ? 1 : n)) {
    const std::int64_t live = g_heapLive.fetch_add(static_cast<std::int64_t>(malloc_usable_size(p)),
                                                   std::memory_order_relaxed) +
                              static_cast<std::int64_t>(malloc_usable_size(p));
    std::int64_t peak = g_heapPeak.load(std::memory_order_relaxed);
    while (live > peak &&
           !g_heapPeak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
    return p;
  }
  throw std::bad_alloc();
}

void Release(void* p) noexcept {
  if (!p) return;
  g_heapLive.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
  std::free(p);
}

}  // namespace

// Every form that allocates with malloc or frees with free is replaced
// together: a nothrow new left to the runtime (the library's temporary
// buffers use it) would be freed here, which the sanitizers report as a
// mismatch.
#if !defined(TARNWICK_HEAP_SANITIZED)
extern "C" void* malloc(std::size_t n) {
  if (MallocFailsHere()) {
    errno = ENOMEM;
    return nullptr;
  }
  return __libc_malloc(n);
}
extern "C" void* calloc(std::size_t count, std::size_t n) {
  if (MallocFailsHere()) {
    errno = ENOMEM;
    return nullptr;
  }
  return __libc_calloc(count, n);
}
extern "C" void* realloc(void* p, std::size_t n) {
  if (n > 0 && MallocFailsHere()) {
    errno = ENOMEM;
    return nullptr;
  }
  return __libc_realloc(p, n);
}
#endif

void* operator new(std::size_t n) { return Allocate(n, __builtin_return_address(0)); }
void* operator new[](std::size_t n) { return Allocate(n, __builtin_return_address(0)); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return Allocate(n, __builtin_return_address(0));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t& tag) noexcept {
  return operator new(n, tag);
}
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }

namespace TestSupport {

ScopedAllocationLimit::ScopedAllocationLimit(std::size_t largest, std::size_t refusals)
    : saved_(g_allocationLimit), savedLeft_(g_refusalsLeft) {
  g_allocationLimit = largest;
  g_allocationsRefused = 0;
  g_refusalsLeft = refusals;
}

ScopedAllocationLimit::~ScopedAllocationLimit() {
  g_allocationLimit = saved_;
  g_refusalsLeft = savedLeft_;
}

std::size_t ScopedAllocationLimit::Refused() const { return g_allocationsRefused; }

FailingAllocation::FailingAllocation(std::size_t nth, bool ownOnly) {
  t_failingState = Failing{nth, ownOnly};
  t_failing = &t_failingState;
}

FailingAllocation::~FailingAllocation() { t_failing = nullptr; }

std::size_t FailingAllocation::Made() const { return t_failingState.made; }
bool FailingAllocation::Failed() const { return t_failingState.failed; }
std::size_t FailingAllocation::RefusedUnwinding() const { return t_failingState.refusedUnwinding; }

NoAllocation::NoAllocation() {
  t_noAllocation = true;
  t_noAllocationRefused = 0;
}

NoAllocation::~NoAllocation() { t_noAllocation = false; }

std::size_t NoAllocation::Refused() const { return t_noAllocationRefused; }

std::int64_t HeapLive() { return g_heapLive.load(std::memory_order_relaxed); }

HeapPeak::HeapPeak() : start_(HeapLive()) { g_heapPeak.store(start_, std::memory_order_relaxed); }

std::int64_t HeapPeak::Rise() const { return g_heapPeak.load(std::memory_order_relaxed) - start_; }

}  // namespace TestSupport
