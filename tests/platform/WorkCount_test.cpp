#include "platform/WorkCount.h"

#include <gtest/gtest.h>

#include "platform/CompactArray.h"
#include "platform/RuntimeFailure.h"
#include "platform/SmallDoubleArray.h"
#include "support/TestSupport.h"

namespace {

template <class Array>
class WorkCountArrays : public testing::Test {};

using CountedArrays =
    testing::Types<CheckedArray<double>, SmallDoubleArray<2>, CompactArray<double>>;
TYPED_TEST_SUITE(WorkCountArrays, CountedArrays);

template <class Array>
Array WorkCountTen() {
  Array a;
  for (int i = 0; i < 10; ++i) a.Append(i);
  return a;
}

// An insertion or a removal counts the elements it shifts, wherever it is
// made; an index refused counts nothing. A pass that removes one element
// at a time from the front of a long list is what the tests of linear work
// must see: it counts the square of the list's length over two.
TYPED_TEST(WorkCountArrays, InsertionsAndRemovalsCountTheElementsTheyShift) {
  const struct {
    long at;
    std::int64_t inserting, removing;
  } cases[] = {{0, 10, 9}, {4, 6, 5}, {9, 1, 0}, {10, 0, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    TypeParam a = WorkCountTen<TypeParam>();
    EXPECT_EQ(TestSupport::WorkOf([&] { a.Insert(c.at, 99); }), c.inserting);
    TypeParam b = WorkCountTen<TypeParam>();
    if (c.removing < 0)
      EXPECT_EQ(TestSupport::WorkOf([&] { EXPECT_THROW(b.Remove(c.at), OutOfBoundsException); }),
                0);
    else
      EXPECT_EQ(TestSupport::WorkOf([&] { b.Remove(c.at); }), c.removing);
  }
  TypeParam a = WorkCountTen<TypeParam>();
  EXPECT_EQ(TestSupport::WorkOf([&] { EXPECT_THROW(a.Insert(11, 0), OutOfBoundsException); }), 0);

  TypeParam list;
  for (int i = 0; i < 1000; ++i) list.Append(i);
  EXPECT_EQ(TestSupport::WorkOf([&] {
              while (!list.empty()) list.Remove(0);
            }),
            999 * 1000 / 2);
}

}  // namespace
