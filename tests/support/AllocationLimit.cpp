#include "support/AllocationLimit.h"

#include <cstdlib>
#include <limits>
#include <new>

namespace {

thread_local std::size_t g_allocationLimit = std::numeric_limits<std::size_t>::max();
thread_local std::size_t g_allocationsRefused = 0;

void* Allocate(std::size_t n) {
  if (n > g_allocationLimit) {
    ++g_allocationsRefused;
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace TestSupport {

ScopedAllocationLimit::ScopedAllocationLimit(std::size_t largest) : saved_(g_allocationLimit) {
  g_allocationLimit = largest;
  g_allocationsRefused = 0;
}

ScopedAllocationLimit::~ScopedAllocationLimit() { g_allocationLimit = saved_; }

std::size_t ScopedAllocationLimit::Refused() const { return g_allocationsRefused; }

}  // namespace TestSupport
