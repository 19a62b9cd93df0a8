// Memory running out where the code under test allocates: while a
// ScopedAllocationLimit lives, an allocation through operator new on its
// thread larger than the limit fails with std::bad_alloc, as it does when
// the address space is spent. The test program that names it gets the
// replaced operator new; what Qt allocates with malloc is not limited.
#pragma once

#include <cstddef>

namespace TestSupport {

class ScopedAllocationLimit {
 public:
  explicit ScopedAllocationLimit(std::size_t largest);
  ~ScopedAllocationLimit();
  ScopedAllocationLimit(const ScopedAllocationLimit&) = delete;
  ScopedAllocationLimit& operator=(const ScopedAllocationLimit&) = delete;
  // How many allocations were refused since the limit was set.
  std::size_t Refused() const;

 private:
  std::size_t saved_;
};

}  // namespace TestSupport
