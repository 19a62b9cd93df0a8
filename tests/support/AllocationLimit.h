// Memory running out where the code under test allocates: while a
// ScopedAllocationLimit lives, an allocation through operator new on its
// thread larger than the limit fails with std::bad_alloc, as it does when
// the address space is spent. The test program that names it gets the
// replaced operator new; what Qt allocates with malloc is not limited.
#pragma once

#include <cstddef>
#include <cstdint>

namespace TestSupport {

// Whether AddressSanitizer serves the heap: its shadow memory takes more
// address space than any bound, and its allocator is not the C library's.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitized = true;
#else
inline constexpr bool kAddressSanitized = false;
#endif
#else
inline constexpr bool kAddressSanitized = false;
#endif

// With a count of refusals, only that many allocations fail, the later ones
// served: memory runs short once, as when a large request fails and what
// the failed work held is given back.
class ScopedAllocationLimit {
 public:
  explicit ScopedAllocationLimit(std::size_t largest, std::size_t refusals = SIZE_MAX);
  ~ScopedAllocationLimit();
  ScopedAllocationLimit(const ScopedAllocationLimit&) = delete;
  ScopedAllocationLimit& operator=(const ScopedAllocationLimit&) = delete;
  // How many allocations were refused since the limit was set.
  std::size_t Refused() const;

 private:
  std::size_t saved_;
  std::size_t savedLeft_;
};

// Memory short from one allocation on: the nth allocation made on this
// thread while the object lives fails, and so does every one made while
// that failure unwinds the stack (a destructor's, a clean-up's), as the
// address space is still spent there; once the failure is caught they are
// served again, the failed request and what the unwound work held given
// back. The nth is operator new's (Qt's containers take a failed malloc
// for granted, which no program can meet); while the failure unwinds, the C
// library's malloc, calloc and realloc fail too, outside the sanitizers'
// builds, whose allocator is their own.
//
// Qt's libraries are not built to unwind a failure of their own: a widget
// whose making fails inside Qt is left in its parent's children, freed, and
// the parent's end then crashes, whatever the program does. With ownOnly,
// the allocation that fails is the nth or the first after it that the
// program's own code asks for (the standard library's and Qt's inline code
// in it included); those Qt's libraries ask for themselves are served.
class FailingAllocation {
 public:
  explicit FailingAllocation(std::size_t nth, bool ownOnly = false);
  ~FailingAllocation();
  FailingAllocation(const FailingAllocation&) = delete;
  FailingAllocation& operator=(const FailingAllocation&) = delete;
  // The allocations asked for since the object was made, and whether the
  // nth was among them.
  std::size_t Made() const;
  bool Failed() const;
  // The allocations refused while the failure unwound.
  std::size_t RefusedUnwinding() const;
};

// No memory at all on this thread while it lives, for code that must need
// none (the crash log's write): operator new fails, and outside the
// sanitizers' builds so do malloc, calloc and realloc. Qt's containers
// crash rather than throw on a failed malloc: use it in a child process.
class NoAllocation {
 public:
  NoAllocation();
  ~NoAllocation();
  NoAllocation(const NoAllocation&) = delete;
  NoAllocation& operator=(const NoAllocation&) = delete;
  // The allocations refused since it was made.
  std::size_t Refused() const;
};

// The bytes operator new holds now, on every thread (what Qt allocates with
// malloc is not counted).
std::int64_t HeapLive();
// The most the heap held above what it held when the object was made.
class HeapPeak {
 public:
  HeapPeak();
  std::int64_t Rise() const;

 private:
  std::int64_t start_;
};

}  // namespace TestSupport
