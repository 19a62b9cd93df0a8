// Packed undo streams read back exactly the values written.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/UndoStreams.h"
#include "platform/Picture.h"
#include "support/AllocationLimit.h"

namespace {

struct UndoPackCase {
  const char* name;
  std::vector<std::int64_t> ints;
  std::vector<double> doubles;
  std::vector<bool> flags;
  std::vector<QString> texts;
  int pictures;  // how many, alternating a bitmap and no bitmap
};

std::vector<UndoPackCase> UndoPackCases() {
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  const double nan = std::bit_cast<double>(std::uint64_t{0x7FF8000000000123ull});
  return {
      {"nothing", {}, {}, {}, {}, 0},
      {"small integers", {0, 7, 206, 100, 1, 0}, {1, 50}, {true, false}, {QString()}, 0},
      {"negative integers, one byte", {-1, -128, 0, 127}, {}, {}, {}, 0},
      {"two bytes", {-1, 0, 65534}, {}, {}, {}, 0},
      {"four bytes", {16777215, 0, -5}, {}, {}, {}, 0},
      {"the whole range", {kMin, 0, kMax, -1}, {}, {}, {}, 0},
      {"one value", {kMin}, {}, {}, {}, 0},
      {"doubles bit for bit",
       {},
       {-0.0, 0.0, nan, -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::denorm_min(), 3928.51},
       {},
       {},
       0},
      {"null, empty and real texts",
       {3},
       {},
       {false, true, true},
       {QString(), QString(""), QStringLiteral("Lot 12"), QString(), QStringLiteral("Lot 12"),
        QString("")},
       1},
      {"pictures", {}, {}, {}, {}, 3},
  };
}

// Doubles that repeat, coded against a table: more repeated values than a
// code numbers (the rarest stay as written), values that differ only in
// their bits, and values seen once between them.
UndoPackCase RepeatedDoubles() {
  UndoPackCase c{"repeated doubles", {}, {}, {}, {}, 0};
  const double nan = std::bit_cast<double>(std::uint64_t{0x7FF8000000000123ull});
  const double otherNan = std::bit_cast<double>(std::uint64_t{0x7FF8000000000124ull});
  for (int i = 0; i < 3000; ++i) {
    switch (i % 6) {
      case 0: c.doubles.push_back(i % 12 ? 0.0 : -0.0); break;
      case 1: c.doubles.push_back(i % 4 == 1 ? nan : otherNan); break;
      case 2: c.doubles.push_back(1000.0 + i); break;  // seen once
      default: c.doubles.push_back(0.5 * (i % 400)); break;  // 300 values, 6 or 7 times each
    }
  }
  return c;
}

// More real texts than a one-byte code numbers.
UndoPackCase ManyTexts() {
  UndoPackCase c{"many texts", {}, {}, {}, {}, 0};
  for (int i = 0; i < 600; ++i) c.texts.push_back(i % 3 ? QString::number(i) : QString());
  return c;
}

TEST(UndoPackTest, EveryValueReadsBackAsWritten) {
  const Ref<Picture> bitmap = Ref<Picture>::make(2, 2);
  std::vector<UndoPackCase> cases = UndoPackCases();
  cases.push_back(ManyTexts());
  cases.push_back(RepeatedDoubles());
  for (const UndoPackCase& c : cases) {
    SCOPED_TRACE(c.name);
    UndoStreams plain;
    for (std::int64_t v : c.ints) plain.UD_TabInteger.Append(v);
    for (double v : c.doubles) plain.UD_TabDouble.Append(v);
    for (bool v : c.flags) plain.UD_TabBoolean.Append(v);
    for (const QString& v : c.texts) plain.UD_TabString.Append(v);
    for (int i = 0; i < c.pictures; ++i)
      plain.UD_TabPicture.Append(i % 2 ? Ref<Picture>() : bitmap);
    const UndoStreams original = plain;

    UndoStreams packed;
    packed.Pack_From(plain);
    ASSERT_TRUE(packed.Packed());
    EXPECT_TRUE(packed.UD_TabInteger.empty() && packed.UD_TabString.empty());
    EXPECT_LE(packed.Heap_Bytes().ints, static_cast<std::int64_t>(c.ints.size() * 8));

    // Read as a reader does, through a cursor pointed at the packed values.
    UndoStreams reader;
    reader.Read_From(&packed);
    for (std::int64_t v : c.ints) EXPECT_EQ(reader.ReadInteger(), v);
    for (double v : c.doubles)
      EXPECT_EQ(std::bit_cast<std::uint64_t>(reader.ReadDouble()), std::bit_cast<std::uint64_t>(v));
    for (bool v : c.flags) EXPECT_EQ(reader.ReadBoolean(), v);
    for (const QString& v : c.texts) {
      const QString t = reader.ReadString();
      EXPECT_EQ(t.isNull(), v.isNull());
      EXPECT_EQ(t, v);
    }
    for (int i = 0; i < c.pictures; ++i)
      EXPECT_EQ(reader.ReadPicture().get(), original.UD_TabPicture[i].get());
    // Every stream ends where the plain one did; a read past it throws and
    // leaves the cursor.
    EXPECT_THROW(reader.ReadInteger(), OutOfBoundsException);
    EXPECT_THROW(reader.ReadDouble(), OutOfBoundsException);
    EXPECT_THROW(reader.ReadBoolean(), OutOfBoundsException);
    EXPECT_THROW(reader.ReadString(), OutOfBoundsException);
    EXPECT_THROW(reader.ReadPicture(), OutOfBoundsException);
    EXPECT_EQ(reader.i_int, static_cast<std::int64_t>(c.ints.size()));
    EXPECT_EQ(reader.i_str, static_cast<std::int64_t>(c.texts.size()));
    EXPECT_THROW(packed.IntegerAt(-1), OutOfBoundsException);

    std::vector<std::int64_t> decoded(c.ints.size());
    packed.Copy_Integers(0, static_cast<std::int64_t>(c.ints.size()), decoded.data());
    EXPECT_EQ(decoded, c.ints);
    // Doubles by their place, one at a time and in ranges, bit for bit.
    const auto n = static_cast<std::int64_t>(c.doubles.size());
    for (std::int64_t i = 0; i < n; i += 7)
      EXPECT_EQ(std::bit_cast<std::uint64_t>(packed.DoubleAt(i)),
                std::bit_cast<std::uint64_t>(c.doubles[static_cast<std::size_t>(i)]));
    if (n > 3) {
      std::vector<double> range(static_cast<std::size_t>(n - 3));
      packed.Copy_Doubles(3, n - 3, range.data());
      for (std::int64_t i = 3; i < n; ++i)
        ASSERT_EQ(std::bit_cast<std::uint64_t>(range[static_cast<std::size_t>(i - 3)]),
                  std::bit_cast<std::uint64_t>(c.doubles[static_cast<std::size_t>(i)]));
    }
    EXPECT_THROW(packed.DoubleAt(n), OutOfBoundsException);
    EXPECT_LE(packed.Heap_Bytes().doubles, n * 8);

    // Unpacked, the streams are the plain ones again.
    UndoStreams back = packed;
    back.Unpack();
    EXPECT_FALSE(back.Packed());
    EXPECT_EQ(back.UD_TabInteger.vec(), original.UD_TabInteger.vec());
    ASSERT_EQ(back.UD_TabDouble.Count(), original.UD_TabDouble.Count());
    for (long i = 0; i < back.UD_TabDouble.Count(); ++i)
      EXPECT_EQ(std::bit_cast<std::uint64_t>(back.UD_TabDouble[i]),
                std::bit_cast<std::uint64_t>(original.UD_TabDouble[i]));
    ASSERT_EQ(back.UD_TabString.Count(), original.UD_TabString.Count());
    for (long i = 0; i < back.UD_TabString.Count(); ++i)
      EXPECT_EQ(back.UD_TabString[i].isNull(), original.UD_TabString[i].isNull()) << i;
    EXPECT_EQ(back.UD_TabString.vec(), original.UD_TabString.vec());
    // The packed copy it came from still reads.
    EXPECT_EQ(packed.StringCount(), static_cast<std::int64_t>(c.texts.size()));
  }
}

// Repeated doubles take less room coded; doubles that never repeat stay as
// written, so that their ranges still compare in place.
TEST(UndoPackTest, DoublesAreCodedOnlyWhereThatSavesRoom) {
  UndoStreams repeated, unique;
  for (int i = 0; i < 1000; ++i) {
    repeated.UD_TabDouble.Append(i % 2 ? 1.0 : 100.0 + i % 10);
    unique.UD_TabDouble.Append(1.0 / (i + 1));
  }
  UndoStreams a, b;
  a.Pack_From(repeated);
  b.Pack_From(unique);
  EXPECT_EQ(a.DoubleData(), nullptr);
  EXPECT_LT(a.Heap_Bytes().doubles, 1000 * 8 / 4);
  ASSERT_NE(b.DoubleData(), nullptr);
  EXPECT_EQ(b.Heap_Bytes().doubles, 1000 * 8);
  EXPECT_EQ(b.DoubleData()[999], 1.0 / 1000);
}

// A long run of doubles that no table codes (an outline of many points) is
// taken by its pack as the writer left it, not held twice while it packs;
// one with much room to spare is copied into its own size.
TEST(UndoPackTest, ALongRunOfDoublesIsTakenNotCopied) {
  constexpr std::size_t n = std::size_t{1} << 17;
  for (const std::size_t room : {n, 2 * n}) {
    SCOPED_TRACE(room);
    UndoStreams plain;
    plain.UD_TabDouble.reserve(room);
    for (std::size_t i = 0; i < n; ++i) plain.UD_TabDouble.Append(1.0 / static_cast<double>(i + 3));
    plain.UD_TabInteger.Append(static_cast<std::int64_t>(n));
    const double* const written = plain.UD_TabDouble.vec().data();
    UndoStreams packed;
    std::int64_t rise = 0;
    {
      const TestSupport::HeapPeak peak;
      packed.Pack_From(plain);
      rise = peak.Rise();
    }
    const bool taken = room == n;
    EXPECT_EQ(packed.DoubleData() == written, taken);
    if (taken) {
      EXPECT_LT(rise, static_cast<std::int64_t>(n * sizeof(double) / 4));
    }
    EXPECT_EQ(packed.Heap_Bytes().doubles, static_cast<std::int64_t>(n * sizeof(double)));
    ASSERT_EQ(packed.DoubleCount(), static_cast<std::int64_t>(n));
    for (std::size_t i = 0; i < n; i += 97)
      ASSERT_EQ(std::bit_cast<std::uint64_t>(packed.DoubleAt(static_cast<std::int64_t>(i))),
                std::bit_cast<std::uint64_t>(1.0 / static_cast<double>(i + 3)));
    EXPECT_EQ(packed.IntegerAt(0), static_cast<std::int64_t>(n));
    // A copy of the streams shares the pack and reads the same.
    const UndoStreams copy = packed;
    EXPECT_EQ(copy.DoubleData(), packed.DoubleData());
  }
}

}  // namespace
