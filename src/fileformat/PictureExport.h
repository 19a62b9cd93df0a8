// File > Save as > Other...: the drawing as a picture file.
#pragma once

#include <cstdint>

#include "platform/RuntimeFailure.h"

class Picture;
class WDessin;
class WorkStop;

namespace PictureExport {

// File > Save as > Other...: the drawing as a picture file.
void DoSaveasOther(WDessin& d);
// The export's picture: the visible layers' objects at the window's zoom
// with a 5-unit margin, on white, nothing selected; null when too large,
// or when work, given, was stopped. Leaves the offsets moved for the
// caller to put back. With work, drawn as that long work, in steps.
Ref<Picture> SaveasOther_Picture(WDessin& d, WorkStop* work = nullptr);
// The most pixels a side of the picture may have.
inline constexpr double kLargestSide = 16384;
// A picture of so many pixels or more is saved as long work whatever the
// drawing holds: its encoding alone takes about half a second.
inline std::int64_t Written_Away_From = std::int64_t{1} << 22;

}  // namespace PictureExport
