// File > Save as > Other...: the drawing as a picture file.
#pragma once

#include "platform/RuntimeFailure.h"

class Picture;
class WDessin;

namespace PictureExport {

// File > Save as > Other...: the drawing as a picture file.
void DoSaveasOther(WDessin& d);
// The export's picture: the visible layers' objects at the window's zoom
// with a 5-unit margin, on white, nothing selected; null when too large.
// Leaves the offsets moved for the caller to put back.
Ref<Picture> SaveasOther_Picture(WDessin& d);

}  // namespace PictureExport
