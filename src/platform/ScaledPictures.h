// Pictures drawn stretched on a raster surface, scaled once for the place
// they take in its pixels and then copied from there: a drawing's picture
// objects are drawn at every redraw, often many of one bitmap (a stand-in),
// and Qt's smooth stretch of each costs many times the copy.
#pragma once

#include <QtCore/QRectF>
#include <QtGui/QImage>
#include <cstdint>

class QPainter;

namespace ScaledPictures {

// Draws the source rectangle of image into target on painter, as
// QPainter::drawImage draws it there with the painter's hints, from a copy
// scaled to the pixels it covers, made at the first such draw. False, with
// nothing drawn, where no copy serves (not a raster surface, a composition
// other than drawing over, a place past kMaxPixels): the caller draws it.
bool Draw(QPainter& painter, const QImage& image, const QRectF& target, const QRectF& source);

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
