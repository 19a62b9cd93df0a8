#include "fileformat/Module1_PixelString.h"

#include <QtGui/QImage>
#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/Picture.h"
#include "platform/WorkStop.h"

namespace Module1 {

namespace {

std::int32_t PixelStringInt(const QByteArray& data, int at, bool bigEndian) {
  const auto b = [&](int i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(data[at + i]));
  };
  const std::uint32_t u = bigEndian ? (b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3))
                                    : (b(3) << 24 | b(2) << 16 | b(1) << 8 | b(0));
  std::int32_t v;
  std::memcpy(&v, &u, sizeof v);
  return v;
}

// Pixels between two steps of a long decoding, which may stop it.
constexpr long kPixelStringPollEvery = 4096;

// A header whose picture the data covers less than half of is not a picture
// of this form; up to this many pixels are allowed regardless, so that a
// short picture still shows the rows it has.
constexpr double kPixelStringFreePixels = 1048576.0;

}  // namespace

Ref<Picture> StringToPicture(const QByteArray& data) {
  return Guarded("Module1:PictureToString", Ref<Picture>(), [&]() -> Ref<Picture> {
    const qsizetype n = data.size();
    if (n < 24) return nullptr;
    const std::int32_t wLittle = PixelStringInt(data, 0, false);
    const std::int32_t hLittle = PixelStringInt(data, 4, false);
    const std::int32_t wBig = PixelStringInt(data, 0, true);
    const std::int32_t hBig = PixelStringInt(data, 4, true);
    bool big = false;
    if (wLittle < 0 || hLittle < 0) {
      big = true;
    } else if (wBig < 0 || hBig < 0) {
      big = false;
    } else {
      big = static_cast<double>(wLittle) * hLittle > static_cast<double>(wBig) * hBig;
    }
    const std::int32_t w = big ? wBig : wLittle;
    const std::int32_t h = big ? hBig : hLittle;
    if (w <= 0 || h <= 0) return nullptr;

    // The size comes from the file: refuse what no real picture of this form
    // would be before allocating for it.
    const double area = static_cast<double>(w) * h;
    const double covered = static_cast<double>(n - 8) / 3;
    if (area > kPixelStringMaxPixels || area > 2 * covered + kPixelStringFreePixels) return nullptr;

    QImage image(w, h, QImage::Format_RGB32);
    if (image.isNull()) return nullptr;
    image.fill(Qt::white);

    // Only rows the data covers in full, with two bytes to spare, are filled.
    const qsizetype rowBytes = 3 * static_cast<qsizetype>(w);
    const qsizetype rows = std::min<qsizetype>(h, std::max<qsizetype>(0, (n - 10) / rowBytes));
    const unsigned char* p = reinterpret_cast<const unsigned char*>(data.constData()) + 8;
    // A picture large enough to take a while is long work of its own,
    // shown and stopped as such.
    std::optional<WorkStop> stop;
    const double pixels = static_cast<double>(rows) * w;
    if (pixels >= kPixelStringLongPixels)
      stop.emplace(QString(), QStringLiteral("Reading a picture of %1 × %2 pixels…").arg(w).arg(h));
    long sincePoll = 0, polled = 0;
    const long polls = static_cast<long>(pixels / kPixelStringPollEvery);
    for (qsizetype y = 0; y < rows; ++y) {
      QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
      for (std::int32_t x = 0; x < w; ++x, p += 3) {
        line[x] = qRgb(p[0], p[1], p[2]);
        if (++sincePoll == kPixelStringPollEvery && stop) {
          sincePoll = 0;
          stop->SetProgress(++polled, polls);
          if (stop->Step()) return nullptr;
        }
      }
    }
    return Ref<Picture>::make(std::move(image));
  });
}

}  // namespace Module1
