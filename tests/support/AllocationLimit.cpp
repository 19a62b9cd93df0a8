#include "support/AllocationLimit.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

namespace {

thread_local std::size_t g_allocationLimit = std::numeric_limits<std::size_t>::max();
thread_local std::size_t g_allocationsRefused = 0;
thread_local std::size_t g_refusalsLeft = std::numeric_limits<std::size_t>::max();

// The bytes operator new holds now, and the most it held since the last
// look (HeapPeak), on every thread.
std::atomic<std::int64_t> g_heapLive{0};
std::atomic<std::int64_t> g_heapPeak{0};

void* Allocate(std::size_t n) {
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
void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return Allocate(n);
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

std::int64_t HeapLive() { return g_heapLive.load(std::memory_order_relaxed); }

HeapPeak::HeapPeak() : start_(HeapLive()) { g_heapPeak.store(start_, std::memory_order_relaxed); }

std::int64_t HeapPeak::Rise() const { return g_heapPeak.load(std::memory_order_relaxed) - start_; }

}  // namespace TestSupport
