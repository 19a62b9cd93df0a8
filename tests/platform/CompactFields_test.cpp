#include <gtest/gtest.h>

#include <QtCore/QString>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/CompactArray.h"
#include "platform/CompactString.h"

namespace {

// An empty text holds nothing and reads as a null QString; a non-empty one
// reads back as given, through copies, moves and reassignments.
TEST(CompactString, ReadsAsTheTextGivenAndHoldsNothingWhenEmpty) {
  CompactString s;
  EXPECT_TRUE(s.isEmpty());
  EXPECT_TRUE(s.str().isNull());
  for (const QString& text : {QString("&c1a2b3c"), QString(), QString(""), QString("x")}) {
    SCOPED_TRACE(text.toStdString());
    s = text;
    EXPECT_EQ(s.str(), text);
    EXPECT_EQ(s.isEmpty(), text.isEmpty());
    const QString& read = s;
    EXPECT_EQ(read, text);
    CompactString copy(s);
    EXPECT_TRUE(copy == s);
    copy = QString("other");
    EXPECT_EQ(s.str(), text);  // the copy has storage of its own
    copy = s;
    const CompactString& same = copy;
    copy = same;  // self-assignment keeps the text
    EXPECT_EQ(copy.str(), text);
    CompactString moved(std::move(copy));
    EXPECT_EQ(moved.str(), text);
  }
  s.clear();
  EXPECT_TRUE(s.isEmpty());
}

// The group levels' operations against a CheckedArray's, across the empty
// state in which nothing is held.
TEST(CompactArray, ChangesAsACheckedArrayDoes) {
  CompactArray<std::int64_t> a;
  CheckedArray<std::int64_t> want;
  EXPECT_TRUE(a.empty());
  EXPECT_EQ(a.LastIndex(), -1);
  EXPECT_THROW(a[0], OutOfBoundsException);
  EXPECT_THROW(a.Remove(0), OutOfBoundsException);
  EXPECT_THROW(a.Insert(1, 5), OutOfBoundsException);
  EXPECT_THROW(a.Redim(-2), OutOfBoundsException);

  a.Append(7), want.Append(7);
  a.Insert(0, 3), want.Insert(0, 3);
  a.Append(9), want.Append(9);
  EXPECT_EQ(a.get(), want);
  a[1] = 8, want[1] = 8;
  a.Remove(0), want.Remove(0);
  EXPECT_EQ(a.vec(), want.vec());
  a.Redim(3), want.Redim(3);
  EXPECT_EQ(a.vec(), (std::vector<std::int64_t>{8, 9, 0, 0}));
  EXPECT_THROW(a[4], OutOfBoundsException);

  CompactArray<std::int64_t> copy(a);
  copy.Append(1);
  EXPECT_EQ(a.Count(), 4);  // the copy has storage of its own
  copy = a;
  EXPECT_TRUE(copy == a);
  std::vector<std::int64_t> seen;
  for (std::int64_t g : copy) seen.push_back(g);
  for (std::int64_t& g : copy) g += 1;
  EXPECT_EQ(copy.vec(), (std::vector<std::int64_t>{9, 10, 1, 1}));
  copy = a;
  EXPECT_EQ(seen, a.vec());

  // Shortened in place, then emptied by its last removal, it grows again.
  copy.Redim(1);
  EXPECT_EQ(copy.vec(), (std::vector<std::int64_t>{8, 9}));
  copy.Remove(1);
  copy.Remove(0);
  EXPECT_TRUE(copy.empty());
  copy.Append(4);
  EXPECT_EQ(copy.vec(), (std::vector<std::int64_t>{4}));
  EXPECT_TRUE(copy == (CheckedArray<std::int64_t>{4}));

  a.Redim(-1);
  EXPECT_TRUE(a.empty());
  copy.clear();
  EXPECT_TRUE(copy == a);
  copy = want;
  EXPECT_EQ(copy.get(), want);
}

}  // namespace

namespace {

struct CompactRefTarget {
  int value = 0;
};

// A nil reference holds nothing and fails on use as a Ref does; a set one
// shares its target with the Ref it was given, through copies and moves.
TEST(CompactRef, SharesItsTargetAndFailsWhenNil) {
  CompactRef<CompactRefTarget> r;
  EXPECT_TRUE(r.isNil());
  EXPECT_FALSE(r);
  EXPECT_EQ(r.get(), nullptr);
  EXPECT_THROW(r->value = 1, NilObjectException);
  EXPECT_THROW(*r, NilObjectException);
  EXPECT_TRUE(r.ref().isNil());

  const Ref<CompactRefTarget> target = Ref<CompactRefTarget>::make();
  r = target;
  EXPECT_TRUE(r);
  EXPECT_EQ(r.get(), target.get());
  r->value = 5;
  EXPECT_EQ(target->value, 5);
  const Ref<CompactRefTarget>& read = r;
  EXPECT_EQ(read.get(), target.get());

  CompactRef<CompactRefTarget> copy(r);
  EXPECT_EQ(copy.get(), target.get());  // a copy shares, as a Ref's does
  const CompactRef<CompactRefTarget>& same = copy;
  copy = same;  // self-assignment keeps the target
  EXPECT_EQ(copy.get(), target.get());
  CompactRef<CompactRefTarget> moved(std::move(copy));
  EXPECT_EQ(moved.get(), target.get());
  moved = nullptr;
  EXPECT_TRUE(moved.isNil());
  r = Ref<CompactRefTarget>();
  EXPECT_TRUE(r.isNil());
  EXPECT_EQ(target->value, 5);  // dropping the reference leaves the target
}

}  // namespace
