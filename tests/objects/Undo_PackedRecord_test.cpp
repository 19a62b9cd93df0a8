// Records compared and hashed across plain and packed streams.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "objects/Undo_Data.h"
#include "platform/Picture.h"

namespace {

// One record's values, written into streams.
struct PackedRecordValues {
  std::vector<std::int64_t> ints{2, 7, 0, 1};
  // Minus zero equals zero under ==, so a change from one to the other shows whether records are
  // compared by the bits of a double or by its numeric value.
  std::vector<double> doubles{1.5, -0.0, 50};
  std::vector<bool> flags{true, false};
  // A null QString and an empty one are equal under ==, yet the test expects records holding one
  // or the other to differ.
  std::vector<QString> texts{QString(), QString(""), QStringLiteral("Lot 4")};
  std::vector<const Ref<Picture>*> pictures;

  // Appends to whatever each stream already holds, so successive calls lay records end to end; the
  // caller takes Written_End between calls to know where one stops.
  void WriteTo(UndoStreams& s) const {
    for (std::int64_t v : ints) s.UD_TabInteger.Append(v);
    for (double v : doubles) s.UD_TabDouble.Append(v);
    for (bool v : flags) s.UD_TabBoolean.Append(v);
    for (const QString& v : texts) s.UD_TabString.Append(v);
    for (const Ref<Picture>* p : pictures) s.UD_TabPicture.Append(*p);
  }
};

// Two records that differ in one value, and for some of them an integer that
// widens the packed integers of the whole run.
TEST(UndoPackedRecordTest, PlainAndPackedRecordsCompareAndHashAlike) {
  // Two pictures of the same size but separate objects; a record pointing to one must not match a
  // record pointing to the other.
  const Ref<Picture> one = Ref<Picture>::make(2, 2);
  const Ref<Picture> other = Ref<Picture>::make(2, 2);
  const std::vector<std::pair<const char*, std::function<void(PackedRecordValues&)>>> changes = {
      {"an integer", [](PackedRecordValues& r) { r.ints[1] = 8; }},
      {"a negative integer", [](PackedRecordValues& r) { r.ints[2] = -1; }},
      {"minus zero for zero", [](PackedRecordValues& r) { r.doubles[1] = 0.0; }},
      {"a flag", [](PackedRecordValues& r) { r.flags[1] = true; }},
      {"a null text for an empty one", [](PackedRecordValues& r) { r.texts[1] = QString(); }},
      {"a text's characters", [](PackedRecordValues& r) { r.texts[2] = "Lot 5"; }},
      {"another picture", [&](PackedRecordValues& r) { r.pictures.back() = &other; }},
  };
  // With a few doubles a run keeps them as written; with many that repeat
  // it codes them against a table.
  const std::vector<std::pair<const char*, std::function<void(PackedRecordValues&)>>> doubleChanges = {
      {"minus zero for zero", [](PackedRecordValues& r) { r.doubles[1] = 0.0; }},
      {"a repeated double", [](PackedRecordValues& r) { r.doubles[3] = 2.5; }},
      {"a double for a repeated one", [](PackedRecordValues& r) { r.doubles.back() = 1; }},
  };
  // The wide values need different widths: 0 fits a byte, 1000 needs two, and 2^40 exceeds 32
  // bits. Base and changed both carry the value, so it never accounts for a difference between
  // them.
  for (const bool manyDoubles : {false, true})
  for (const std::int64_t wide : {std::int64_t{0}, std::int64_t{1000}, std::int64_t{1} << 40}) {
    for (const auto& [name, change] : manyDoubles ? doubleChanges : changes) {
      SCOPED_TRACE(testing::Message() << name << ", wide " << wide << ", many " << manyDoubles);
      PackedRecordValues base;
      base.ints.push_back(wide);
      if (manyDoubles) {
        // Of the 40 values, 26 are 2.5 and the 14 at multiples of three run from 0 to 9.75. The
        // first lands at index 3 as 0, which "a repeated double" turns into 2.5.
        for (int k = 0; k < 40; ++k) base.doubles.push_back(k % 3 ? 2.5 : 0.25 * k);
        base.doubles.push_back(-0.0);
      }
      // Pushed before the copy below, because the picture change replaces the last entry and needs
      // one to be there.
      base.pictures.push_back(&one);
      PackedRecordValues changed = base;
      change(changed);
      // The plain streams hold base, changed, base again.
      Undo_Data plain;
      base.WriteTo(plain);
      const UndoRecordStart b1 = plain.Written_End();
      changed.WriteTo(plain);
      const UndoRecordStart c1 = plain.Written_End();
      base.WriteTo(plain);
      const UndoRecordStart end = plain.Written_End();
      // Packing is given a copy, since plain is still read below as the unpacked side.
      Undo_Data values = plain;
      UndoSegment packed;
      packed.Pack_From(values);
      ASSERT_TRUE(packed.Packed());
      ASSERT_EQ(Undo_Data::Ends(packed), end);
      // Null plain doubles show that the run was coded against the table, so both ways of storing
      // them are really exercised.
      ASSERT_EQ(packed.DoubleData() == nullptr, manyDoubles);

      // The default start is the beginning of the streams, so the records are b0 to b1, b1 to c1
      // and c1 to end.
      const UndoRecordStart b0{};
      // The casts give both pointers one type, which the braced list needs; the two loops then
      // cover all four pairings of plain and packed.
      for (const UndoStreams* x : {static_cast<const UndoStreams*>(&plain),
                                   static_cast<const UndoStreams*>(&packed)})
        for (const UndoStreams* y : {static_cast<const UndoStreams*>(&plain),
                                     static_cast<const UndoStreams*>(&packed)}) {
          // The first and third records hold equal values at different offsets, so position must
          // not count.
          EXPECT_TRUE(Undo_Data::Same_Record(*x, b0, b1, *y, c1, end));
          EXPECT_TRUE(Undo_Data::Same_Record(*x, b1, c1, *y, b1, c1));
          EXPECT_FALSE(Undo_Data::Same_Record(*x, b0, b1, *y, b1, c1));
          EXPECT_FALSE(Undo_Data::Same_Record(*x, b1, c1, *y, c1, end));
          // A range past the streams' end is no record.
          EXPECT_FALSE(Undo_Data::Same_Record(*x, c1, end, *y, c1, {end.ints + 1, end.doubles,
                                                                     end.booleans, end.strings,
                                                                     end.pictures}));
        }
      // Only equality across the two forms is checked; differing records are not required to hash
      // differently.
      for (const auto& [from, to] : {std::pair{b0, b1}, std::pair{b1, c1}, std::pair{c1, end}})
        EXPECT_EQ(Undo_Data::Record_Hash(plain, from, to), Undo_Data::Record_Hash(packed, from, to));
    }
  }
}

}  // namespace
