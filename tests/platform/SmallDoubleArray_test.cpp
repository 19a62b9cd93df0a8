#include "platform/SmallDoubleArray.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

std::vector<double> Counting(long n) {
  std::vector<double> v;
  for (long i = 0; i < n; ++i) v.push_back(0.5 + static_cast<double>(i));
  return v;
}

SmallDoubleArray<2> Appended(long n) {
  SmallDoubleArray<2> a;
  for (double x : Counting(n)) a.Append(x);
  return a;
}

// Sizes on both sides of the inline room: values, copies and moves must not
// depend on where the values are kept.
TEST(SmallDoubleArray, KeepsItsValuesInsideAndBeyondItsInlineRoom) {
  for (long n : {0L, 1L, 2L, 3L, 9L}) {
    SCOPED_TRACE(n);
    SmallDoubleArray<2> a = Appended(n);
    EXPECT_EQ(a.Count(), n);
    EXPECT_EQ(a.LastIndex(), n - 1);
    EXPECT_EQ(a.vec(), Counting(n));

    SmallDoubleArray<2> copy(a);
    EXPECT_EQ(copy, a);
    copy.Append(99);
    EXPECT_EQ(a.vec(), Counting(n));  // the copy has storage of its own

    SmallDoubleArray<2> assigned = Appended(5);
    assigned = a;
    EXPECT_EQ(assigned.vec(), Counting(n));
    const SmallDoubleArray<2>& same = assigned;
    assigned = same;  // self-assignment keeps the values
    EXPECT_EQ(assigned.vec(), Counting(n));

    SmallDoubleArray<2> moved(std::move(a));
    EXPECT_EQ(moved.vec(), Counting(n));
    EXPECT_TRUE(a.empty());  // NOLINT: a moved-from array is empty and usable
    a.Append(1);
    EXPECT_EQ(a.vec(), (std::vector<double>{1}));

    SmallDoubleArray<2> target = Appended(4);
    target = std::move(moved);
    EXPECT_EQ(target.vec(), Counting(n));
  }
}

TEST(SmallDoubleArray, ChecksIndicesAndResizesWithZeros) {
  SmallDoubleArray<2> a{1, 2};
  EXPECT_THROW(a[2], OutOfBoundsException);
  EXPECT_THROW(a[-1], OutOfBoundsException);
  a.Redim(4);
  EXPECT_EQ(a.vec(), (std::vector<double>{1, 2, 0, 0, 0}));
  a.Redim(0);
  EXPECT_EQ(a.vec(), (std::vector<double>{1}));
  a.Redim(2);  // what was cut off comes back as zeros, not as the old values
  EXPECT_EQ(a.vec(), (std::vector<double>{1, 0, 0}));
  EXPECT_THROW(a.Redim(-2), OutOfBoundsException);
  a.Redim(-1);
  EXPECT_TRUE(a.empty());
  EXPECT_THROW(a[0], OutOfBoundsException);
  a = {7, 8, 9};
  EXPECT_EQ(a.vec(), (std::vector<double>{7, 8, 9}));
}

// Inserting and removing across the inline room, as a point list is edited
// (a vertex added, a vertex deleted), against the same edits on a vector.
TEST(SmallDoubleArray, InsertsAndRemovesAsAVectorDoes) {
  struct Edit {
    bool insert;
    long at;
  };
  const std::vector<std::vector<Edit>> runs = {
      {{true, 0}, {true, 1}, {true, 1}, {false, 0}, {false, 1}, {false, 0}},
      {{true, 2}, {true, 3}, {false, 3}, {false, 0}},
      {{true, 0}, {true, 0}, {true, 0}, {true, 5}, {false, 5}, {false, 2}},
  };
  for (std::size_t r = 0; r < runs.size(); ++r) {
    SCOPED_TRACE(r);
    SmallDoubleArray<2> a = Appended(2);
    std::vector<double> want = Counting(2);
    double next = 10;
    for (const Edit& e : runs[r]) {
      if (e.insert) {
        a.Insert(e.at, next);
        want.insert(want.begin() + e.at, next);
        next += 1;
      } else {
        a.Remove(e.at);
        want.erase(want.begin() + e.at);
      }
      ASSERT_EQ(a.vec(), want);
    }
  }
  SmallDoubleArray<2> a{1, 2};
  EXPECT_THROW(a.Insert(3, 0), OutOfBoundsException);
  EXPECT_THROW(a.Insert(-1, 0), OutOfBoundsException);
  EXPECT_THROW(a.Remove(2), OutOfBoundsException);
  EXPECT_EQ(a.vec(), (std::vector<double>{1, 2}));
}

// Taking values from a vector, a CheckedArray or a part of itself, and
// reading either kind of list through a view.
TEST(SmallDoubleArray, TakesValuesFromOtherListsAndIsReadThroughAView) {
  SmallDoubleArray<2> a;
  a = Counting(5);
  EXPECT_EQ(a.vec(), Counting(5));
  a.assign(a.begin() + 3, a.end());  // its own tail, as a cut keeps it
  EXPECT_EQ(a.vec(), (std::vector<double>{3.5, 4.5}));
  CheckedArray<double> c;
  c.vec() = Counting(4);
  a = c;
  EXPECT_TRUE(a == c);
  c[3] = -1;
  EXPECT_FALSE(a == c);

  const DoubleView fromSmall = a, fromChecked = c;
  EXPECT_EQ(fromSmall.Count(), 4);
  EXPECT_EQ(fromSmall[3], 3.5);
  EXPECT_EQ(fromChecked[3], -1);
  EXPECT_EQ(fromChecked.LastIndex(), 3);
  EXPECT_THROW(fromSmall[4], OutOfBoundsException);
  EXPECT_THROW(fromChecked[-1], OutOfBoundsException);
  EXPECT_TRUE(fromChecked.Checked() == c);
  const SmallDoubleArray<2> empty;
  EXPECT_TRUE(DoubleView(empty).empty());
}

}  // namespace
