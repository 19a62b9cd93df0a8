#include "platform/ScaledPictures.h"

#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QPolygonF>
#include <QtGui/QTransform>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <list>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/PixelBlend.h"

namespace {

// A copy is known by its bitmap, the hints it was drawn with and where the
// bitmap's pixels fall on the copy's own (the map from the source to the
// target and the surface, less the whole pixels of the copy's place), so
// that every picture of one bitmap at one size whose place on the surface
// has the same fractions of a pixel shares it.
struct ScaledKey {
  qint64 image = 0;
  int hints = 0;
  double values[10] = {};  // the map's six, then the source rectangle
  bool operator==(const ScaledKey& o) const {
    return image == o.image && hints == o.hints &&
           std::memcmp(values, o.values, sizeof values) == 0;
  }
};

struct ScaledKeyHash {
  std::size_t operator()(const ScaledKey& k) const {
    std::uint64_t h = static_cast<std::uint64_t>(k.image) * 0x9E3779B97F4A7C15ull ^
                      static_cast<std::uint64_t>(k.hints);
    for (const double v : k.values) {
      h ^= std::bit_cast<std::uint64_t>(v) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    }
    return static_cast<std::size_t>(h);
  }
};

// A piece of a copy, at its place in the copy. An opaque bitmap's copy is
// its opaque middle, copied as it is onto the surface, and the edges around
// it drawn over what lies there.
struct ScaledPiece {
  QImage pixels;
  QPoint at;
};

struct ScaledEntry {
  ScaledKey key;
  // The first an opaque middle when there are more than one.
  std::vector<ScaledPiece> pieces;
  std::int64_t bytes = 0;
};

// Past this many copies the oldest go too, whatever their size.
constexpr std::size_t kMaxScaledEntries = std::size_t{1} << 16;

struct ScaledStore {
  std::mutex mutex;
  std::list<ScaledEntry> recent;  // the last drawn first
  std::unordered_map<ScaledKey, std::list<ScaledEntry>::iterator, ScaledKeyHash> known;
  std::int64_t bytes = 0;
  std::atomic<std::int64_t> made{0};
};

std::atomic<int> g_unkept{0};

ScaledStore& Store() {
  static ScaledStore store;
  return store;
}

// Every pixel of the rectangle of a premultiplied picture is opaque.
bool OpaqueWithin(const QImage& image, const QRect& r) {
  for (int y = r.top(); y <= r.bottom(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = r.left(); x <= r.right(); ++x)
      if (qAlpha(row[x]) != 255) return false;
  }
  return true;
}

// The copy cut into its opaque middle (as a picture without alpha, which
// Qt copies rather than blends) and the four edges about it, where the
// bitmap is opaque, lies square on the pixels and covers the middle whole;
// else the copy as it is.
std::vector<ScaledPiece> Pieces(QImage copy, const QRect& middle, bool opaque) {
  std::vector<ScaledPiece> pieces;
  const QRect all = copy.rect();
  if (!opaque || middle.width() < 8 || middle.height() < 8 || !all.contains(middle) ||
      !OpaqueWithin(copy, middle)) {
    pieces.push_back({std::move(copy), QPoint(0, 0)});
    return pieces;
  }
  pieces.push_back({copy.copy(middle).convertToFormat(QImage::Format_RGB32), middle.topLeft()});
  const QRect edges[4] = {
      QRect(0, 0, all.width(), middle.top()),
      QRect(0, middle.bottom() + 1, all.width(), all.height() - middle.bottom() - 1),
      QRect(0, middle.top(), middle.left(), middle.height()),
      QRect(middle.right() + 1, middle.top(), all.width() - middle.right() - 1, middle.height())};
  for (const QRect& e : edges)
    if (!e.isEmpty()) pieces.push_back({copy.copy(e), e.topLeft()});
  return pieces;
}

// A premultiplied piece drawn over the pixels of a premultiplied (or
// opaque) image at a whole place, as the painter blends it there: the
// edges of a copy are a pixel or two wide and some hundreds long, and the
// painter would hand each such list of rows to other threads and wait.
// False where the painter is to draw it (a clip, an opacity, a transform
// or composition of its own, another format).
bool ScaledBlendOver(QPainter& painter, const QImage& piece, QPoint at) {
  QPaintDevice* device = painter.device();
  if (!device || device->devType() != QInternal::Image || painter.hasClipping() ||
      painter.opacity() != 1.0 || piece.format() != QImage::Format_ARGB32_Premultiplied)
    return false;
  auto& image = *static_cast<QImage*>(device);
  const QImage::Format f = image.format();
  if ((f != QImage::Format_ARGB32_Premultiplied && f != QImage::Format_RGB32) ||
      !image.isDetached() || image.devicePixelRatio() != 1)
    return false;
  const QRect cut = QRect(at, piece.size()).intersected(image.rect());
  if (cut.isEmpty()) return true;
  PixelBlend::Over(image, cut, piece, cut.topLeft() - at);
  return true;
}

}  // namespace

namespace ScaledPictures {

bool Draw(QPainter& painter, const QImage& image, const QRectF& target, const QRectF& source) {
  return Draw(painter, image, target, source, nullptr, {});
}

bool Draw(QPainter& painter, const QImage& image, const QRectF& target, const QRectF& source,
          Middle* middle, const std::function<void(const QRect*)>& before) {
  if (g_unkept.load(std::memory_order_relaxed) > 0) return false;
  if (image.isNull() || !painter.isActive() || painter.viewTransformEnabled()) return false;
  if (!painter.device() || painter.device()->devicePixelRatio() != 1) return false;
  const QPaintEngine* engine = painter.paintEngine();
  if (!engine || engine->type() != QPaintEngine::Raster) return false;
  if (painter.compositionMode() != QPainter::CompositionMode_SourceOver) return false;
  if (source.isEmpty() || target.width() == 0 || target.height() == 0) return false;
  const QTransform world = painter.worldTransform();
  // The source's map onto the surface's pixels.
  const QTransform onTarget =
      QTransform::fromTranslate(-source.x(), -source.y()) *
      QTransform::fromScale(target.width() / source.width(), target.height() / source.height()) *
      QTransform::fromTranslate(target.x(), target.y());
  const QTransform map = onTarget * world;
  // A turned picture's smoothed edges would differ from Qt's by more than
  // a step: drawn by Qt as ever.
  if (map.type() > QTransform::TxScale) return false;
  // Already a copy of its pixels: Qt draws it so.
  const bool native = image.format() == QImage::Format_RGB32 ||
                      image.format() == QImage::Format_ARGB32_Premultiplied;
  if (native && map.type() <= QTransform::TxTranslate && map.dx() == std::floor(map.dx()) &&
      map.dy() == std::floor(map.dy()))
    return false;
  const QRectF box = world.map(QPolygonF(target)).boundingRect();
  if (!std::isfinite(box.left()) || !std::isfinite(box.top()) || !std::isfinite(box.right()) ||
      !std::isfinite(box.bottom()))
    return false;
  // With a pixel about it for the smoothed edges.
  const double left = std::floor(box.left()) - 1, top = std::floor(box.top()) - 1;
  const double width = std::ceil(box.right()) + 1 - left,
               height = std::ceil(box.bottom()) + 1 - top;
  if (!(width * height <= static_cast<double>(kMaxPixels)) || width < 1 || height < 1) return false;
  const QTransform onCopy = map * QTransform::fromTranslate(-left, -top);

  const QPainter::RenderHints hints =
      painter.renderHints() & (QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  ScaledKey key;
  key.image = image.cacheKey();
  key.hints = static_cast<int>(hints);
  const double values[10] = {onCopy.m11(),   onCopy.m12(),   onCopy.m21(), onCopy.m22(),
                             onCopy.dx(),    onCopy.dy(),    source.x(),   source.y(),
                             source.width(), source.height()};
  std::memcpy(key.values, values, sizeof values);

  ScaledStore& store = Store();
  std::lock_guard<std::mutex> lock(store.mutex);
  auto found = store.known.find(key);
  if (found != store.known.end()) {
    store.recent.splice(store.recent.begin(), store.recent, found->second);
  } else {
    QImage copy(static_cast<int>(width), static_cast<int>(height),
                QImage::Format_ARGB32_Premultiplied);
    if (copy.isNull()) return false;
    copy.fill(Qt::transparent);
    {
      // Drawn through the map the copy is known by, so that the copy is the
      // same whichever picture made it: the pixels the surface draws, but
      // for a step of one in a channel where the stretch's sampling, from
      // another place, rounds the other way.
      QPainter p(&copy);
      p.setRenderHints(hints);
      p.setWorldTransform(QTransform::fromTranslate(source.x(), source.y()) * onCopy);
      p.drawImage(QRectF(0, 0, source.width(), source.height()), image, source);
    }
    store.made.fetch_add(1, std::memory_order_relaxed);
    // The pixels wholly inside the bitmap's box, where it lies square.
    const bool square = onCopy.m11() > 0 && onCopy.m22() > 0;
    const QRectF inside = box.translated(-left, -top);
    const QRect middle(QPoint(static_cast<int>(std::ceil(inside.left())),
                              static_cast<int>(std::ceil(inside.top()))),
                       QPoint(static_cast<int>(std::floor(inside.right())) - 1,
                              static_cast<int>(std::floor(inside.bottom())) - 1));
    ScaledEntry entry;
    entry.key = key;
    entry.pieces = Pieces(std::move(copy), middle, square && !image.hasAlphaChannel());
    for (const ScaledPiece& piece : entry.pieces) entry.bytes += piece.pixels.sizeInBytes();
    store.bytes += entry.bytes;
    store.recent.push_front(std::move(entry));
    store.known.emplace(key, store.recent.begin());
    while (store.recent.size() > 1 &&
           (store.bytes > Bytes_Kept_At_Most || store.recent.size() > kMaxScaledEntries)) {
      store.bytes -= store.recent.back().bytes;
      store.known.erase(store.recent.back().key);
      store.recent.pop_back();
    }
  }
  const ScaledEntry& entry = store.recent.front();
  std::size_t first = 0;
  // A middle's place in whole device pixels (a place past them is drawn).
  if (middle && entry.pieces.size() > 1 && std::abs(left) < 1e9 && std::abs(top) < 1e9) {
    const ScaledPiece& m = entry.pieces.front();
    middle->pixels = m.pixels;
    middle->at = QPoint(static_cast<int>(left) + m.at.x(), static_cast<int>(top) + m.at.y());
    first = 1;
  }
  if (before) {
    const QRect place = first == 1 ? middle->Rect() : QRect();
    before(first == 1 ? &place : nullptr);
  }
  painter.setWorldTransform(QTransform());
  const bool inPixels = std::abs(left) < 1e9 && std::abs(top) < 1e9;
  for (std::size_t i = first; i < entry.pieces.size(); ++i) {
    const ScaledPiece& piece = entry.pieces[i];
    // An opaque bitmap's edges, beside its middle.
    if (i > 0 && inPixels &&
        ScaledBlendOver(painter, piece.pixels,
                        QPoint(static_cast<int>(left) + piece.at.x(),
                               static_cast<int>(top) + piece.at.y())))
      continue;
    painter.drawImage(QPointF(left + piece.at.x(), top + piece.at.y()), piece.pixels);
  }
  painter.setWorldTransform(world);
  return true;
}

Unkept::Unkept() { g_unkept.fetch_add(1); }
Unkept::~Unkept() { g_unkept.fetch_sub(1); }

std::int64_t Made() { return Store().made.load(std::memory_order_relaxed); }

void Clear() {
  ScaledStore& store = Store();
  std::lock_guard<std::mutex> lock(store.mutex);
  store.known.clear();
  store.recent.clear();
  store.bytes = 0;
}

std::int64_t BytesKept() {
  ScaledStore& store = Store();
  std::lock_guard<std::mutex> lock(store.mutex);
  return store.bytes;
}

}  // namespace ScaledPictures
