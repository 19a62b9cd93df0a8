// A block of a megabyte or more freed goes back to the system at once, even
// after larger blocks were freed: the allocator left to itself would then
// keep blocks below their size in its heap.
#include "platform/LargeBlocks.h"

#include <gtest/gtest.h>

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kGlibcAllocates = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool kGlibcAllocates = false;
#else
constexpr bool kGlibcAllocates = true;
#endif
#else
constexpr bool kGlibcAllocates = true;
#endif

}  // namespace

TEST(LargeBlocks, ABlockOfAMegabyteIsMappedApartAfterLargerOnesWereFreed) {
#if defined(__GLIBC__)
  if (!kGlibcAllocates) GTEST_SKIP() << "the sanitizer's allocator serves the blocks";
  // The start-up has set it already; again it changes nothing.
  ASSERT_TRUE(LargeBlocks::MapApart());
  const auto mapped = [] { return mallinfo2().hblkhd; };
  // A freed block of 24 MB would lift the allocator's own bound past the
  // blocks below.
  for (const std::size_t size : {std::size_t{24} << 20, std::size_t{6} << 20}) {
    void* large = std::malloc(size);
    ASSERT_NE(large, nullptr);
    static_cast<volatile char*>(large)[0] = 1;
    std::free(large);
  }
  const std::size_t before = mapped();
  for (const std::size_t size : {LargeBlocks::kMappedFrom, std::size_t{5} << 20}) {
    SCOPED_TRACE(size);
    void* block = std::malloc(size);
    ASSERT_NE(block, nullptr);
    EXPECT_GE(mapped(), before + size);
    std::free(block);
    EXPECT_EQ(mapped(), before);
  }
  // Below the bound, the heap serves it.
  void* small = std::malloc(LargeBlocks::kMappedFrom / 4);
  EXPECT_EQ(mapped(), before);
  std::free(small);
#else
  GTEST_SKIP() << "another allocator";
#endif
}
