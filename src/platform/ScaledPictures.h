// Pictures drawn stretched on a raster surface, scaled once for the place
// they take in its pixels and then copied from there: a drawing's picture
// objects are drawn at every redraw, often many of one bitmap (a stand-in),
// and Qt's smooth stretch of each costs many times the copy.
#pragma once

#include <QtCore/QRectF>
#include <QtGui/QImage>
#include <cstdint>
#include <functional>

class QPainter;

namespace ScaledPictures {

// Draws the source rectangle of image into target on painter, as
// QPainter::drawImage draws it there with the painter's hints, from a copy
// scaled to the pixels it covers, made at the first such draw. False, with
// nothing drawn, where no copy serves (not a raster surface, a composition
// other than drawing over, a place past kMaxPixels): the caller draws it.
bool Draw(QPainter& painter, const QImage& image, const QRectF& target, const QRectF& source);

// The opaque middle of a copy, in the surface's device pixels, whose
// drawing was left to the caller: the same pixels are written whatever
// lay under them.
struct Middle {
  QImage pixels;
  QPoint at;
  QRect Rect() const { return QRect(at, pixels.size()); }
};
// The same, but where the copy has an opaque middle, that middle is put in
// middle rather than drawn (the edges about it are drawn, which never meet
// it): a caller that sees the next picture's middle cover it whole, with
// nothing drawn between, need not draw it at all. before is called once
// the copy is found and before any of its pixels is drawn, with its
// middle's place (null where it has none, or where Draw gives back false).
bool Draw(QPainter& painter, const QImage& image, const QRectF& target, const QRectF& source,
          Middle* middle, const std::function<void(const QRect*)>& before);

// How many scaled copies were made, for tests and benchmarks.
std::int64_t Made();
// Forgets every copy (tests; memory running out).
void Clear();
// The bytes the copies kept now take.
std::int64_t BytesKept();

// A copy covers at most this many device pixels; past it a picture is drawn
// by Qt each time (it is then larger than most screens, and drawn clipped).
inline constexpr std::int64_t kMaxPixels = std::int64_t{8} << 20;
// The copies kept take at most this many bytes; the least recently drawn
// go first. (Tests lower it.)
inline constexpr std::int64_t kMaxBytes = std::int64_t{192} << 20;
inline std::int64_t Bytes_Kept_At_Most = kMaxBytes;

// While one lives, no copy serves: every picture is drawn by Qt as it is
// (tests and benchmarks compare with it).
class Unkept {
 public:
  Unkept();
  ~Unkept();
  Unkept(const Unkept&) = delete;
  Unkept& operator=(const Unkept&) = delete;
};

}  // namespace ScaledPictures
