// The five typed, append-only streams of an undo snapshot, each with the
// read cursor of the next value to take. The style records (dash patterns,
// arrow heads) write and read their undo form here, below the objects;
// Undo_Data adds the snapshot's header and the object records.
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
  std::int64_t ReadInteger();
  double ReadDouble();
  bool ReadBoolean();
  QString ReadString();
  Ref<Picture> ReadPicture();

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
};
