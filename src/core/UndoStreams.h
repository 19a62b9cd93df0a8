// The five typed, append-only streams of an undo snapshot, each with the
// read cursor of the next value to take. The style records (dash patterns,
// arrow heads) write and read their undo form here, below the objects;
// Undo_Data adds the snapshot's header and the object records, which it
// keeps in runs of streams of their own (segments) that reads can be
// pointed at.
#pragma once

#include <QtCore/QString>
#include <cstdint>

#include "platform/RuntimeFailure.h"

class Picture;

// One value of the boolean stream (a plain bool would make the stream a
// packed std::vector<bool>, which cannot hand out references).
struct UndoFlag {
  UndoFlag(bool v = false) : value(v) {}
  operator bool() const { return value; }
  bool value;
};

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
};
