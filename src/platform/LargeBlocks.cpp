#include "platform/LargeBlocks.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace LargeBlocks {

bool MapApart() {
#if defined(__GLIBC__)
  // A bound set by hand stays where it is set. The heap's top is given
  // back past twice the bound, as the allocator's own pairing of the two
  // would have it.
  static const bool taken = mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMappedFrom)) == 1 &&
                            mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kMappedFrom)) == 1;
  return taken;
#else
  return false;
#endif
}

}  // namespace LargeBlocks
