// The painter's own arithmetic for blending premultiplied pixels, for the
// few places that write pixels themselves rather than hand rows of a line
// or an edge to the painter (which would wake other threads for each).
#pragma once

#include <QtGui/QRgb>

namespace PixelBlend {

// x × a / 255 for each of the four channels of x, rounded as the painter
// rounds them.
inline QRgb ChannelsTimes(QRgb x, uint a) {
  uint t = (x & 0xff00ff) * a;
  t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
  t &= 0xff00ff;
  x = ((x >> 8) & 0xff00ff) * a;
  x = (x + ((x >> 8) & 0xff00ff) + 0x800080);
  x &= 0xff00ff00;
  return x | t;
}

}  // namespace PixelBlend
