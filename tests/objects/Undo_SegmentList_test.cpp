// A snapshot's list of segments, kept in blocks that lists share.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "objects/Undo_Data.h"

namespace {

std::vector<std::shared_ptr<const UndoSegment>> MadeSegments(std::size_t n) {
  std::vector<std::shared_ptr<const UndoSegment>> made;
  for (std::size_t k = 0; k < n; ++k) {
    auto s = std::make_shared<UndoSegment>();
    s->records = 1;
    s->hash = k;
    made.push_back(std::move(s));
  }
  return made;
}

// Whether list holds exactly segments in order, each with its hash, read by
// place in any order and walked.
bool ListHolds(const UndoSegmentList& list,
           const std::vector<std::shared_ptr<const UndoSegment>>& segments) {
  if (list.size() != segments.size()) return false;
  for (std::size_t k = segments.size(); k-- > 0;)
    if (list[k] != segments[k] || list.Hash(k) != segments[k]->hash) return false;
  std::size_t k = 0;
  for (const auto& segment : list)
    if (k >= segments.size() || segment != segments[k++]) return false;
  return k == segments.size();
}

}  // namespace

// A list copied shares its blocks; a place changed in the copy, or a
// segment appended to it while its last block was being filled, leaves the
// list it came from as it was, and the blocks the change did not reach stay
// shared.
TEST(UndoSegmentListTest, ACopyChangedOrAppendedToLeavesTheListItCameFromAsItWas) {
  const auto segments = MadeSegments(2 * UndoSegmentList::kBlock + 40);
  UndoSegmentList a;
  for (const auto& s : segments) a.Append(s, s->hash);
  ASSERT_EQ(a.Blocks().size(), 3u);
  ASSERT_TRUE(ListHolds(a, segments));

  UndoSegmentList b = a;
  const auto more = MadeSegments(2);
  b.Append(more[0], 7);
  b[5] = more[1];
  EXPECT_TRUE(ListHolds(a, segments));
  EXPECT_EQ(b.size(), segments.size() + 1);
  EXPECT_EQ(b[5], more[1]);
  EXPECT_EQ(b.back(), more[0]);
  EXPECT_EQ(b.Hash(b.size() - 1), 7u);
  EXPECT_NE(a.Blocks()[0], b.Blocks()[0]);
  EXPECT_EQ(a.Blocks()[1], b.Blocks()[1]);

  // A block appended whole is shared, and the next segment starts a block
  // of the list's own.
  UndoSegmentList c;
  c.Append(more[0], 1);
  c.Append_Block(a.Blocks()[1]);
  c.Append(more[1], 2);
  c.Close_Block();
  ASSERT_EQ(c.size(), UndoSegmentList::kBlock + 2);
  EXPECT_EQ(c.Blocks()[1], a.Blocks()[1]);
  EXPECT_EQ(c[1], segments[UndoSegmentList::kBlock]);
  EXPECT_EQ(c.back(), more[1]);
  EXPECT_TRUE(ListHolds(a, segments));
}
