// Pieces the drawing surface's files share: kept in one place so that
// every part draws, holds and measures alike.
#pragma once

#include <QtCore/QRectF>
#include <QtGui/QImage>
#include <algorithm>
#include <cstddef>

#include "platform/Graphics.h"

namespace GraphicsParts {

// The least rectangle holding count (one or more) points, of no width or
// height along a straight run.
inline QRectF BoundsOfPoints(const QPointF* points, std::size_t count) {
  double minx = points[0].x(), maxx = minx, miny = points[0].y(), maxy = miny;
  for (std::size_t i = 1; i < count; ++i) {
    minx = std::min(minx, points[i].x());
    maxx = std::max(maxx, points[i].x());
    miny = std::min(miny, points[i].y());
    maxy = std::max(maxy, points[i].y());
  }
  return QRectF(QPointF(minx, miny), QPointF(maxx, maxy));
}

// An opaque handle's box of pixels (within the image) set to its colour:
// the same value premultiplied or not.
inline void WriteHandleBox(QImage& image, const QRect& cut, QRgb value) {
  uchar* bits = image.bits();
  const qsizetype line = image.bytesPerLine();
  for (int row = cut.top(); row <= cut.bottom(); ++row)
    std::fill_n(reinterpret_cast<QRgb*>(bits + row * line) + cut.left(), cut.width(), value);
}

// What a held call draws through its points.
enum HeldKind : int {
  kHeldLine,      // a line through two points
  kHeldPolyline,  // a polyline
  kHeldPolygon,   // a polygon (filled: by the even-odd rule)
  kHeldPath,      // a path through them, closed or not
  kHeldRect,      // a rectangle: its corner and its size
  kHeldOval,      // an oval in such a box
  kHeldHandle,    // a handle's square written into the pixels: its device box
  kHeldDisc,      // a handle's disc blended into them: its device box
};

// Outlines of more points than this are painted with the part the surface
// shows (PathInView): thinned to a quarter of a device pixel, the fill cut
// to a box around the surface, the stroke drawn run by run of the segments
// that meet it. A drawing's outlines are a few hundred points at most; a
// boundary read from a file may be millions.
constexpr std::size_t kInViewFrom = 4096;
// Outlines of up to this many points are drawn without a path (an arc on
// screen takes a few dozen), and never weighed by what they cover.
constexpr std::size_t kDirectPoints = 128;

}  // namespace GraphicsParts
