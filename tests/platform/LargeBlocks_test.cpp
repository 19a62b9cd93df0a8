// Freed blocks the heap keeps for reuse go back to the system at a
// give-back: at once when asked now, and, asked from any thread, once the
// application's loop has rested a moment.
#include "platform/LargeBlocks.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "support/AllocationLimit.h"

namespace {

// The process's resident bytes.
std::int64_t Resident() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return -1;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? fields[1].toLongLong() * 4096 : -1;
}

// Leaves 64 MB of blocks of 2 MB freed in the heap (the allocator's bound
// for blocks mapped apart lifted past them by a larger one freed first, as
// an edit of a long outline lifts it), their pages touched; a block kept
// after each keeps them from joining one another and the heap's top, which
// goes back by itself. Gives the blocks kept, to be freed after the
// give-back.
std::vector<void*> LeaveFreedBlocks() {
  void* large = std::malloc(std::size_t{24} << 20);
  static_cast<volatile char*>(large)[0] = 1;
  std::free(large);
  constexpr std::size_t kBlock = std::size_t{2} << 20;
  std::vector<void*> freed, kept;
  for (int i = 0; i < 32; ++i) {
    for (std::vector<void*>* into : {&freed, &kept}) {
      void* b = std::malloc(kBlock);
      std::memset(b, 1, kBlock);
      into->push_back(b);
    }
  }
  for (void* b : freed) std::free(b);
  return kept;
}

void FreeAll(const std::vector<void*>& blocks) {
  for (void* b : blocks) std::free(b);
}

}  // namespace

TEST(LargeBlocks, TheFreedBlocksTheHeapKeepsGoBackAtAGiveBack) {
#if defined(__GLIBC__)
  if (TestSupport::kAddressSanitized) GTEST_SKIP() << "the sanitizer's allocator serves the blocks";
  {
    const std::vector<void*> kept = LeaveFreedBlocks();
    const std::int64_t before = Resident();
    EXPECT_GE(LargeBlocks::GiveBackNow(), LargeBlocks::kGivenBackFrom);
    EXPECT_LT(Resident(), before - (std::int64_t{48} << 20));
    FreeAll(kept);
  }
  {
    // Asked from another thread, it waits on the application's thread
    // for the loop's rest; made then, the pages go back.
    const std::vector<void*> kept = LeaveFreedBlocks();
    const std::int64_t before = Resident();
    std::thread([] { LargeBlocks::GiveBackSoon(); }).join();
    EXPECT_TRUE(LargeBlocks::GiveBackAsked());
    EXPECT_TRUE(LargeBlocks::GiveBackAskedNow());
    EXPECT_FALSE(LargeBlocks::GiveBackAsked());
    EXPECT_LT(Resident(), before - (std::int64_t{48} << 20));
    FreeAll(kept);
  }
#else
  GTEST_SKIP() << "another allocator";
#endif
}
