// The painter's own arithmetic for blending premultiplied pixels, for the
// few places that write pixels themselves rather than hand rows of a line
// or an edge to the painter (which would wake other threads for each).
#pragma once

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtGui/QImage>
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

// A premultiplied piece over a box of pixels (within it) of a
// premultiplied or opaque image, from the piece's pixel at `from` on.
inline void Over(QImage& image, const QRect& cut, const QImage& piece, QPoint from) {
  uchar* bits = image.bits();
  const qsizetype line = image.bytesPerLine();
  for (int row = cut.top(); row <= cut.bottom(); ++row) {
    QRgb* to = reinterpret_cast<QRgb*>(bits + row * line);
    const QRgb* src =
        reinterpret_cast<const QRgb*>(piece.constScanLine(row - cut.top() + from.y())) + from.x();
    for (int col = cut.left(); col <= cut.right(); ++col) {
      const QRgb s = src[col - cut.left()];
      const uint alpha = qAlpha(s);
      if (alpha == 255)
        to[col] = s;
      else if (alpha != 0)
        to[col] = s + ChannelsTimes(to[col], 255 - alpha);
    }
  }
}

}  // namespace PixelBlend
