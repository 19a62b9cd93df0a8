// Objects made many together in slabs: each freed on its own, from any
// thread and in any order, and a slab given back once its maker has left
// it and its last object is gone; memory running out fails the one object
// asked for, those made before staying whole.
#include "platform/ObjectSlabs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "support/AllocationLimit.h"

namespace {

struct Piece {
  explicit Piece(int v) : value(v) {}
  int value;
  double padding[20] = {};
};

std::shared_ptr<Piece> MadeIn(ObjectSlabs& slabs, int v) {
  const ObjectSlabs::Using use(slabs);
  return std::allocate_shared<Piece>(SlabAllocator<Piece>(), v);
}

TEST(ObjectSlabsTest, SlabsGoBackOnceTheirMakerLeftAndTheirLastObjectIsFreedFromAnyThread) {
  const std::int64_t before = ObjectSlabs::Slabs_Held();
  std::vector<std::shared_ptr<Piece>> made;
  {
    ObjectSlabs slabs(4096);
    for (int i = 0; i < 2000; ++i) made.push_back(MadeIn(slabs, i));
    EXPECT_GT(slabs.Slabs_Made(), 50);
    EXPECT_EQ(ObjectSlabs::Slabs_Held() - before, slabs.Slabs_Made());
    // Every object whole, aligned, and none overlapping another.
    std::vector<const Piece*> at;
    for (int i = 0; i < 2000; ++i) {
      ASSERT_EQ(made[static_cast<std::size_t>(i)]->value, i);
      at.push_back(made[static_cast<std::size_t>(i)].get());
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(at.back()) % alignof(Piece), 0u);
    }
    std::sort(at.begin(), at.end());
    for (std::size_t k = 1; k < at.size(); ++k)
      EXPECT_GE(reinterpret_cast<const char*>(at[k]) - reinterpret_cast<const char*>(at[k - 1]),
                static_cast<std::ptrdiff_t>(sizeof(Piece)));
    // Those of the slab being filled freed while its maker still fills
    // it: the slab stays for the next.
    for (int i = 1999; i >= 1990; --i) made[static_cast<std::size_t>(i)].reset();
    made.push_back(MadeIn(slabs, 7));
    EXPECT_EQ(made.back()->value, 7);
  }
  // Freed in a scattered order by two threads.
  std::shuffle(made.begin(), made.end(), std::mt19937(3));
  const std::size_t half = made.size() / 2;
  std::thread other([&] {
    for (std::size_t k = 0; k < half; ++k) made[k].reset();
  });
  for (std::size_t k = half; k < made.size(); ++k) made[k].reset();
  other.join();
  EXPECT_EQ(ObjectSlabs::Slabs_Held(), before);
}

TEST(ObjectSlabsTest, AnObjectLargerThanASlabHasOneOfItsOwnAndNoneIsMadeWithoutSlabs) {
  EXPECT_THROW(std::allocate_shared<Piece>(SlabAllocator<Piece>(), 1), std::bad_alloc);
  const std::int64_t before = ObjectSlabs::Slabs_Held();
  {
    ObjectSlabs slabs(256);
    std::shared_ptr<Piece> a = MadeIn(slabs, 1), b = MadeIn(slabs, 2);
    EXPECT_EQ(slabs.Slabs_Made(), 2);
    EXPECT_EQ(a->value + b->value, 3);
  }
  EXPECT_EQ(ObjectSlabs::Slabs_Held(), before);
}

TEST(ObjectSlabsTest, MemoryRunningOutFailsTheObjectAskedForAndKeepsThoseMade) {
  if (TestSupport::kAddressSanitized) GTEST_SKIP() << "the sanitizer's allocator is its own";
  const std::int64_t before = ObjectSlabs::Slabs_Held();
  std::vector<std::shared_ptr<Piece>> made;
  {
    ObjectSlabs slabs(8192);
    while (slabs.Slabs_Made() < 2) made.push_back(MadeIn(slabs, static_cast<int>(made.size())));
    const std::size_t count = made.size();
    {
      TestSupport::ScopedAllocationLimit limit(4096);
      bool failed = false;
      for (int i = 0; i < 1000 && !failed; ++i) {
        try {
          made.push_back(MadeIn(slabs, -1));
        } catch (const std::bad_alloc&) {
          failed = true;
        }
      }
      EXPECT_TRUE(failed);
    }
    for (std::size_t k = 0; k < count; ++k) EXPECT_EQ(made[k]->value, static_cast<int>(k));
    made.push_back(MadeIn(slabs, 5));
    EXPECT_EQ(made.back()->value, 5);
  }
  made.clear();
  EXPECT_EQ(ObjectSlabs::Slabs_Held(), before);
}

}  // namespace
