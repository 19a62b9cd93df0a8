#include "core/UndoStreams.h"

#include "platform/Picture.h"

// Each read takes the value first and moves the cursor only once it has it,
// so a read past the end leaves the cursor where it was.
std::int64_t UndoStreams::ReadInteger() {
  const std::int64_t value = Source().UD_TabInteger[static_cast<long>(i_int)];
  ++i_int;
  return value;
}

double UndoStreams::ReadDouble() {
  const double value = Source().UD_TabDouble[static_cast<long>(i_doub)];
  ++i_doub;
  return value;
}

bool UndoStreams::ReadBoolean() {
  const bool value = Source().UD_TabBoolean[static_cast<long>(i_bool)];
  ++i_bool;
  return value;
}

QString UndoStreams::ReadString() {
  QString value = Source().UD_TabString[static_cast<long>(i_str)];
  ++i_str;
  return value;
}

Ref<Picture> UndoStreams::ReadPicture() {
  Ref<Picture> value = Source().UD_TabPicture[static_cast<long>(i_pict)];
  ++i_pict;
  return value;
}
