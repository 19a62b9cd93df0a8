// Pictures of the oldest documents, stored as a pixel string: width and
// height as signed 32-bit integers of unknown byte order, then three bytes
// (red, green, blue) per pixel, row by row from the top.
#pragma once

#include <QtCore/QByteArray>

#include "platform/RuntimeFailure.h"

class Picture;

namespace Module1 {

// The picture the pixel string holds, or nil: for fewer than 24 bytes, a
// size that is not positive, a size beyond kPixelStringMaxPixels or far
// beyond what the data covers, and when the user stops its decoding, which
// for a picture of kPixelStringLongPixels or more is long work of its own
// (platform/WorkStop.h). Rows the data does not cover in full stay white.
Ref<Picture> StringToPicture(const QByteArray& data);

// The largest picture a pixel string may give, in pixels.
inline constexpr double kPixelStringMaxPixels = 250000000.0;
// From how many pixels decoding one is shown going on, and can be stopped.
inline constexpr double kPixelStringLongPixels = 4194304.0;

}  // namespace Module1
