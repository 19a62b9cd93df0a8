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
    assigned = assigned;  // NOLINT: self-assignment keeps the values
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

}  // namespace
