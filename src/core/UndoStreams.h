// The five typed, append-only streams of an undo snapshot, each with the
// read cursor of the next value to take, and a sixth of what pictures keep
// beside them (a PDF the program holds, bytes left in the file read),
// shared as the pictures are, never copied. The style records (dash patterns,
// arrow heads) write and read their undo form here, below the objects;
// Undo_Data adds the snapshot's header and the object records, which it
// keeps in runs of streams of their own (segments) that reads can be
// pointed at.
#pragma once

#include <QtCore/QString>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/RuntimeFailure.h"

class HeldFile;
class Picture;
class StoredBytes;

// What a picture keeps of its content beside the streams: its PDF as the
// program holds it, or bytes left in the file it was read from. Shared by
// the snapshots as the pictures are, never copied.
struct UndoHeld {
  std::shared_ptr<const HeldFile> file;
  std::shared_ptr<StoredBytes> stored;
  bool operator==(const UndoHeld&) const = default;
};

// One value of the boolean stream (a plain bool would make the stream a
// packed std::vector<bool>, which cannot hand out references).
struct UndoFlag {
  UndoFlag(bool v = false) : value(v) {}
  operator bool() const { return value; }
  bool value;
};

// Heap bytes that streams take, stream by stream (texts: the QStrings and
// their codes, not the characters, which are shared with the objects), and
// the packed form's own record.
struct UndoStreamBytes {
  std::int64_t ints = 0, doubles = 0, booleans = 0, strings = 0, pictures = 0, other = 0;
  std::int64_t Total() const { return ints + doubles + booleans + strings + pictures + other; }
};

struct UndoPack;

class UndoStreams {
 public:
  // Reading: the value at the stream's cursor, then the cursor moves on. A
  // read past the end throws OutOfBoundsException and leaves the cursor.
  // Values come from Source(): these streams, or the ones Read_From named.
  std::int64_t ReadInteger();
  double ReadDouble();
  bool ReadBoolean();
  QString ReadString();
  Ref<Picture> ReadPicture();
  UndoHeld ReadHeld();

  // The streams reads take their values from, and the change of them to
  // other streams (nullptr: these), which puts every cursor at the start.
  // The other streams must outlive the reading.
  const UndoStreams& Source() const { return source_ ? *source_ : *this; }
  void Read_From(const UndoStreams* source) {
    source_ = source;
    i_int = i_doub = i_bool = i_str = i_pict = i_held = 0;
  }

  // The values of these streams, whether plain or packed: the number in
  // each stream, and one value by its place (out of range throws
  // OutOfBoundsException).
  std::int64_t IntegerCount() const;
  std::int64_t DoubleCount() const;
  std::int64_t BooleanCount() const;
  std::int64_t StringCount() const;
  std::int64_t PictureCount() const;
  std::int64_t HeldCount() const;
  std::int64_t IntegerAt(std::int64_t i) const;
  double DoubleAt(std::int64_t i) const;
  bool BooleanAt(std::int64_t i) const;
  const QString& StringAt(std::int64_t i) const;
  const Ref<Picture>& PictureAt(std::int64_t i) const;
  const UndoHeld& HeldAt(std::int64_t i) const;
  // Ranges for comparing and hashing, which the caller has checked against
  // the counts: the flags (one byte each, 0 or 1) in place, integers and
  // doubles in place when stored as written (nullptr when packed into
  // codes; then Copy_Integers and Copy_Doubles decode them).
  const double* DoubleData() const;
  const unsigned char* BooleanBytes() const;
  const std::int64_t* IntegerData() const;
  void Copy_Integers(std::int64_t from, std::int64_t n, std::int64_t* out) const;
  void Copy_Doubles(std::int64_t from, std::int64_t n, double* out) const;

  // Packed values: finished streams in less room, for streams that stay
  // long and never change again (undo segments). Pack_From takes from's
  // values (its texts and pictures moved out, and a long run of doubles
  // that no table codes, its streams left to be cleared) into these
  // streams, which must be empty; they then read the same values, doubles
  // bit for bit, texts with their nullness, the very same pictures, but
  // their UD_Tab streams stay empty. Unpack puts packed values back into
  // the plain streams.
  void Pack_From(UndoStreams& from);
  void Unpack();
  bool Packed() const { return pack_ != nullptr; }
  const UndoPack* Pack() const { return pack_.get(); }
  UndoStreamBytes Heap_Bytes() const;

  // Streams (writers only Append) and their cursors.
  CheckedArray<std::int64_t> UD_TabInteger;
  CheckedArray<double> UD_TabDouble;
  CheckedArray<UndoFlag> UD_TabBoolean;
  CheckedArray<QString> UD_TabString;
  CheckedArray<Ref<Picture>> UD_TabPicture;
  CheckedArray<UndoHeld> UD_TabHeld;
  std::int64_t i_int = 0;
  std::int64_t i_doub = 0;
  std::int64_t i_bool = 0;
  std::int64_t i_str = 0;
  std::int64_t i_pict = 0;
  std::int64_t i_held = 0;

 private:
  const UndoStreams* source_ = nullptr;
  // Immutable once made, so copies of these streams share it.
  std::shared_ptr<const UndoPack> pack_;
};

// The unsigned value of width (1, 2, 4 or 8) bytes at p, as packing stored
// it.
inline std::uint64_t UndoPackLoad(const unsigned char* p, int width) {
  // One byte is by far the most common width.
  if (width == 1) [[likely]]
    return *p;
  if (width == 2) {
    std::uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
  }
  if (width == 4) {
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
  }
  std::uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Packed streams. In a drawing's snapshot most integers are small (kind
// codes, colour indices, counts, layer numbers) and most texts are null
// colour strings, so integers are kept as offsets from the least of them in
// the narrowest width that holds every one, and texts as a code each: 0
// null, 1 empty, k + 2 the k-th other text kept. Flags and pictures are
// kept as written.
//
// Many doubles of a run repeat (widths, scales, the ends two shapes share,
// a row of objects on one line), so where that saves room they are kept as
// a byte each: k > 0 the k-th value of a table of the run's repeated
// values, 0 the next of the others, which are kept in order. A bit per
// double marks those others, with their count before each block of 64, so
// that any one double is found at once. Values are told apart by their bits
// (-0 is not 0; a NaN keeps its payload).
struct UndoPack {
  std::int64_t ints = 0, doubles = 0, booleans = 0, strings = 0;
  std::uint64_t intBase = 0;
  int intWidth = 1, codeWidth = 1;
  // Every array below lies in one block (storage): a big drawing's
  // snapshot makes and, with its history, frees thousands of packs, and
  // each block is one call to the allocator either way.
  //
  // Every double, or, when coded, only those the table does not hold.
  const double* doubleValues = nullptr;
  // Coded doubles (null when kept as written): the codes, the table, and
  // for each block of 64 doubles the bits of those kept in doubleValues and
  // how many of them came before the block.
  const unsigned char* doubleCodes = nullptr;
  const double* doubleTable = nullptr;
  const std::uint64_t* literalBits = nullptr;
  const std::uint32_t* literalsBefore = nullptr;
  std::int64_t literals = 0, tableSize = 0;
  // Integer offsets, then the flags, then the text codes.
  const unsigned char* bytes = nullptr;
  std::unique_ptr<std::uint64_t[]> storage;
  // The doubles of a run of millions that no table codes, taken as the
  // writer left them rather than copied into storage beside them.
  std::vector<double> ownDoubles;
  QString nullText;
  QString emptyText;  // the empty, non-null text the streams held
  std::vector<QString> texts;
  std::vector<Ref<Picture>> pictures;
  std::vector<UndoHeld> held;

  const unsigned char* Flags() const { return bytes + ints * intWidth; }
  const unsigned char* Codes() const { return Flags() + booleans; }
  // Offsets wrap in unsigned arithmetic, as they were made.
  std::int64_t Integer(std::int64_t i) const {
    return static_cast<std::int64_t>(intBase + UndoPackLoad(bytes + i * intWidth, intWidth));
  }
  double Double(std::int64_t i) const {
    if (!doubleCodes) return doubleValues[static_cast<std::size_t>(i)];
    const unsigned char code = doubleCodes[i];
    if (code != 0) return doubleTable[code - 1];
    const std::uint64_t below = literalBits[i >> 6] & ((std::uint64_t{1} << (i & 63)) - 1);
    return doubleValues[literalsBefore[i >> 6] + static_cast<std::uint32_t>(std::popcount(below))];
  }
  const QString& Text(std::int64_t i) const {
    const std::uint64_t code = UndoPackLoad(Codes() + i * codeWidth, codeWidth);
    if (code == 0) return nullText;
    if (code == 1) return emptyText;
    return texts[static_cast<std::size_t>(code - 2)];
  }
  static void Check(std::int64_t i, std::int64_t count) {
    if (i < 0 || i >= count) throw OutOfBoundsException();
  }
};

// Value reads sit on every record's path: inline.
inline std::int64_t UndoStreams::IntegerCount() const {
  return pack_ ? pack_->ints : UD_TabInteger.Count();
}
inline std::int64_t UndoStreams::DoubleCount() const {
  return pack_ ? pack_->doubles : UD_TabDouble.Count();
}
inline std::int64_t UndoStreams::BooleanCount() const {
  return pack_ ? pack_->booleans : UD_TabBoolean.Count();
}
inline std::int64_t UndoStreams::StringCount() const {
  return pack_ ? pack_->strings : UD_TabString.Count();
}
inline std::int64_t UndoStreams::PictureCount() const {
  return pack_ ? static_cast<std::int64_t>(pack_->pictures.size()) : UD_TabPicture.Count();
}

inline std::int64_t UndoStreams::HeldCount() const {
  return pack_ ? static_cast<std::int64_t>(pack_->held.size()) : UD_TabHeld.Count();
}

inline std::int64_t UndoStreams::IntegerAt(std::int64_t i) const {
  if (!pack_) return UD_TabInteger[static_cast<long>(i)];
  UndoPack::Check(i, pack_->ints);
  return pack_->Integer(i);
}

inline double UndoStreams::DoubleAt(std::int64_t i) const {
  if (!pack_) return UD_TabDouble[static_cast<long>(i)];
  UndoPack::Check(i, pack_->doubles);
  return pack_->Double(i);
}

inline bool UndoStreams::BooleanAt(std::int64_t i) const {
  if (!pack_) return UD_TabBoolean[static_cast<long>(i)];
  UndoPack::Check(i, pack_->booleans);
  return pack_->Flags()[i] != 0;
}

inline const QString& UndoStreams::StringAt(std::int64_t i) const {
  if (!pack_) return UD_TabString[static_cast<long>(i)];
  UndoPack::Check(i, pack_->strings);
  return pack_->Text(i);
}

inline const Ref<Picture>& UndoStreams::PictureAt(std::int64_t i) const {
  if (!pack_) return UD_TabPicture[static_cast<long>(i)];
  UndoPack::Check(i, static_cast<std::int64_t>(pack_->pictures.size()));
  return pack_->pictures[static_cast<std::size_t>(i)];
}

inline const UndoHeld& UndoStreams::HeldAt(std::int64_t i) const {
  if (!pack_) return UD_TabHeld[static_cast<long>(i)];
  UndoPack::Check(i, static_cast<std::int64_t>(pack_->held.size()));
  return pack_->held[static_cast<std::size_t>(i)];
}

inline const double* UndoStreams::DoubleData() const {
  if (!pack_) return UD_TabDouble.vec().data();
  return pack_->doubleCodes ? nullptr : pack_->doubleValues;
}

inline const unsigned char* UndoStreams::BooleanBytes() const {
  static_assert(sizeof(UndoFlag) == 1, "a flag is one byte, 0 or 1");
  return pack_ ? pack_->Flags() : reinterpret_cast<const unsigned char*>(UD_TabBoolean.vec().data());
}

inline const std::int64_t* UndoStreams::IntegerData() const {
  return pack_ ? nullptr : UD_TabInteger.vec().data();
}

// Each read takes the value first and moves the cursor only once it has it,
// so a read past the end leaves the cursor where it was. The three most
// frequent are inline: a snapshot's reading makes millions of them.
inline std::int64_t UndoStreams::ReadInteger() {
  const std::int64_t value = Source().IntegerAt(i_int);
  ++i_int;
  return value;
}

inline double UndoStreams::ReadDouble() {
  const double value = Source().DoubleAt(i_doub);
  ++i_doub;
  return value;
}

inline bool UndoStreams::ReadBoolean() {
  const bool value = Source().BooleanAt(i_bool);
  ++i_bool;
  return value;
}
