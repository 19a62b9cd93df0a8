// The five typed, append-only streams of an undo snapshot, each with the
// read cursor of the next value to take. The style records (dash patterns,
// arrow heads) write and read their undo form here, below the objects;
// Undo_Data adds the snapshot's header and the object records, which it
// keeps in runs of streams of their own (segments) that reads can be
// pointed at.
#pragma once

#include <QtCore/QString>
#include <cstdint>
#include <memory>

#include "platform/RuntimeFailure.h"

class Picture;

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

  // The streams reads take their values from, and the change of them to
  // other streams (nullptr: these), which puts every cursor at the start.
  // The other streams must outlive the reading.
  const UndoStreams& Source() const { return source_ ? *source_ : *this; }
  void Read_From(const UndoStreams* source) {
    source_ = source;
    i_int = i_doub = i_bool = i_str = i_pict = 0;
  }

  // The values of these streams, whether plain or packed: the number in
  // each stream, and one value by its place (out of range throws
  // OutOfBoundsException).
  std::int64_t IntegerCount() const;
  std::int64_t DoubleCount() const;
  std::int64_t BooleanCount() const;
  std::int64_t StringCount() const;
  std::int64_t PictureCount() const;
  std::int64_t IntegerAt(std::int64_t i) const;
  double DoubleAt(std::int64_t i) const;
  bool BooleanAt(std::int64_t i) const;
  const QString& StringAt(std::int64_t i) const;
  const Ref<Picture>& PictureAt(std::int64_t i) const;
  // Ranges for comparing and hashing, which the caller has checked against
  // the counts: the doubles and the flags (one byte each, 0 or 1) in
  // place, and integers in place when plain (nullptr when packed; then
  // Copy_Integers decodes them).
  const double* DoubleData() const;
  const unsigned char* BooleanBytes() const;
  const std::int64_t* IntegerData() const;
  void Copy_Integers(std::int64_t from, std::int64_t n, std::int64_t* out) const;

  // Packed values: finished streams in less room, for streams that stay
  // long and never change again (undo segments). Pack_From takes from's
  // values (its texts and pictures moved out, its streams left to be
  // cleared) into these streams, which must be empty; they then read the
  // same values, doubles bit for bit, texts with their nullness, the very
  // same pictures, but their UD_Tab streams stay empty. Unpack puts packed
  // values back into the plain streams.
  void Pack_From(UndoStreams& from);
  void Unpack();
  bool Packed() const { return pack_ != nullptr; }
  UndoStreamBytes Heap_Bytes() const;

  // Streams (writers only Append) and their cursors.
  CheckedArray<std::int64_t> UD_TabInteger;
  CheckedArray<double> UD_TabDouble;
  CheckedArray<UndoFlag> UD_TabBoolean;
  CheckedArray<QString> UD_TabString;
  CheckedArray<Ref<Picture>> UD_TabPicture;
  std::int64_t i_int = 0;
  std::int64_t i_doub = 0;
  std::int64_t i_bool = 0;
  std::int64_t i_str = 0;
  std::int64_t i_pict = 0;

 private:
  const UndoStreams* source_ = nullptr;
  // Immutable once made, so copies of these streams share it.
  std::shared_ptr<const UndoPack> pack_;
};
