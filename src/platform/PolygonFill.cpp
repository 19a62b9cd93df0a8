#include "platform/PolygonFill.h"

#include <QtCore/QRect>
#include <QtGui/QImage>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QRgba64>
#include <QtGui/QTransform>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/PathInView.h"
#include "platform/WorkThreads.h"

namespace PolygonFill {

namespace {

// Positions in 256ths of a device pixel; the points come in 64ths, as the
// raster engine rounds them.
using FillPos = std::int64_t;
constexpr FillPos kFillOnePixel = 256;

struct FillFixedPoint {
  std::int32_t x, y;  // 64ths of a device pixel
};

// A quotient rounded down and its remainder, in [0, d) for d > 0.
inline void FillFloorDivMod(FillPos p, FillPos d, FillPos& q, FillPos& r) {
  q = p / d;
  r = p % d;
  if (r < 0) {
    --q;
    r += d;
  }
}

// What the edges leave in one pixel: the signed height they cross it by
// (cover) and twice the area on their left within it (area), both in
// 256ths.
struct FillCell {
  std::int64_t area = 0;
  std::int64_t cover = 0;
};

// The start of a walk across the cells of one axis, an edge leaving its
// first cell from fraction frac of it and running by along on that axis
// and across on the other: the first crossing's dividend, the side of a
// cell it enters by, its direction; along made positive.
struct FillWalk {
  FillPos p, first;
  long incr;
};
inline FillWalk FillWalkStart(FillPos frac, FillPos& along, FillPos across) {
  if (along > 0) return {(kFillOnePixel - frac) * across, kFillOnePixel, 1};
  along = -along;
  return {frac * across, 0, -1};
}

inline void FillFloorDivMod32(std::int32_t p, std::int32_t d, FillPos& q, FillPos& r) {
  std::int32_t qq = p / d, rr = p % d;
  if (rr < 0) {
    --qq;
    rr += d;
  }
  q = qq;
  r = rr;
}

std::atomic<std::int64_t> g_fillRowsWalked{0};
std::atomic<std::int64_t> g_fillCellsWalked{0};

// The polygon's pixels over the columns [left, right) of rows [top, bottom)
// of the device (a band of the region the fill draws), and a column before
// them that gathers what lies left of the region. Each edge is walked row
// by row and, within a row, cell by cell, its crossings of the pixels'
// sides found by exact integer division as the raster engine finds them, so
// that each cell holds what the engine's would.
class FillBand {
 public:
  FillBand(long left, long right, long top, long bottom)
      : left_(left),
        right_(right),
        top_(top),
        bottom_(bottom),
        stride_(right - left + 1),
        cells_(static_cast<std::size_t>(stride_ * (bottom - top))) {}

  // The edge from (x1, y1) to (x2, y2), in 256ths of a pixel.
  void Edge(FillPos x1, FillPos y1, FillPos x2, FillPos y2) {
    const long ey1 = static_cast<long>(y1 >> 8), ey2 = static_cast<long>(y2 >> 8);
    if ((ey1 >= bottom_ && ey2 >= bottom_) || (ey1 < top_ && ey2 < top_)) return;
    // Wholly right of the band, it leaves nothing in it (an outline that
    // runs far past the window's side).
    if (std::min(x1, x2) >= FillPos{right_} * kFillOnePixel) return;
    const FillPos fy1 = y1 & (kFillOnePixel - 1), fy2 = y2 & (kFillOnePixel - 1);
    if (ey1 == ey2) {
      rows_ += 1;
      Row(ey1, x1, fy1, x2, fy2);
      return;
    }
    const FillPos dx = x2 - x1;
    FillPos dy = y2 - y1;
    const auto [p, first, incr] = FillWalkStart(fy1, dy, dx);
    // Row j of the n + 1 the edge passes (ey1 + incr * j) runs from
    // crossing j to crossing j + 1; crossing k (1..n) lies at
    // x1 + floor((p + (k - 1) * 256 * dx) / dy). Only the rows in the band
    // are walked, from the first one's crossing found at once.
    const long n = (ey2 - ey1) * incr;
    long jLo, jHi;
    if (incr > 0) {
      jLo = std::max(0L, top_ - ey1);
      jHi = std::min(n, bottom_ - 1 - ey1);
    } else {
      jLo = std::max(0L, ey1 - (bottom_ - 1));
      jHi = std::min(n, ey1 - top_);
    }
    if (jLo > jHi) return;
    rows_ += jHi - jLo + 1;
    const FillPos step = kFillOnePixel * dx;
    FillPos lift, rem;
    FillFloorDivMod(step, dy, lift, rem);
    // The crossing that starts row jLo (for jLo > 0), and its remainder.
    const long k = std::max(jLo, 1L);
    FillPos at, mod;
    if (k < (1L << 20) && step < (FillPos{1} << 40) && step > -(FillPos{1} << 40)) {
      FillFloorDivMod(p + static_cast<FillPos>(k - 1) * step, dy, at, mod);
    } else {
      // Exact however far the rows run (the walk adds up to the same).
      const __int128 num = static_cast<__int128>(p) + static_cast<__int128>(k - 1) * step;
      __int128 q = num / dy, r = num % dy;
      if (r < 0) {
        --q;
        r += dy;
      }
      at = static_cast<FillPos>(q);
      mod = static_cast<FillPos>(r);
    }
    FillPos x = x1 + at;
    for (long j = jLo; j <= jHi; ++j) {
      const long ey = ey1 + incr * j;
      const FillPos fromX = j == 0 ? x1 : x;
      const FillPos fromY = j == 0 ? fy1 : kFillOnePixel - first;
      if (j == n) {
        Row(ey, fromX, fromY, x2, fy2);
        break;
      }
      // The crossing that ends this row.
      FillPos next = x;
      if (j > 0) {
        FillPos delta = lift;
        mod += rem;
        if (mod >= dy) {
          mod -= dy;
          ++delta;
        }
        next = x + delta;
      }
      Row(ey, fromX, fromY, next, first);
      x = next;
    }
  }

  // The band's rows as premultiplied pixels of colour into the pixels at
  // bits (line bytes apart, the band's top row at row outTop and its left
  // column at outLeft): written over pixels cleared, or (over) blended over
  // what they hold as the raster engine blends a brush's spans, each
  // channel rounded as its blend rounds it.
  void Sweep(bool winding, bool smooth, std::uint32_t colour, uchar* bits, qsizetype line,
             long outLeft, long outTop, bool over) const {
    const std::uint32_t alpha = colour >> 24;
    for (long row = 0; row < bottom_ - top_; ++row) {
      const FillCell* cell = &cells_[static_cast<std::size_t>(row * stride_)];
      auto* px =
          reinterpret_cast<std::uint32_t*>(bits + (top_ + row - outTop) * line) + (left_ - outLeft);
      std::int64_t cover = cell[0].cover;
      for (long c = 0; c < stride_ - 1; ++c) {
        const FillCell& here = cell[c + 1];
        cover += here.cover;
        const std::int64_t area = cover * (kFillOnePixel * 2) - here.area;
        int coverage = static_cast<int>(area >> 9);
        if (coverage < 0) coverage = -coverage;
        if (!winding) {
          coverage &= 511;
          if (coverage > 256)
            coverage = 512 - coverage;
          else if (coverage == 256)
            coverage = 255;
        } else if (coverage >= 256) {
          coverage = 255;
        }
        if (!smooth) coverage = coverage >= 128 ? 255 : 0;
        if (coverage == 0) continue;
        const std::uint32_t source =
            coverage == 255 && alpha == 255 ? colour : ByteMul(colour, coverage);
        if (!over || source >= 0xff000000u)
          px[c] = source;
        else
          px[c] = source + ByteMul(px[c], static_cast<int>(255 - (source >> 24)));
      }
    }
  }

  std::int64_t Rows() const { return rows_; }
  std::int64_t Cells() const { return cellsWalked_; }

 private:
  // The colour scaled by a coverage, each channel rounded as the raster
  // engine's blend rounds it: (c·a + (c·a >> 8) + 128) >> 8, the four
  // channels at once in lanes of 16 bits.
  static std::uint32_t ByteMul(std::uint32_t x, int a) {
    constexpr std::uint64_t kLanes = 0x00ff00ff00ff00ffULL;
    std::uint64_t t =
        ((std::uint64_t{x} | (std::uint64_t{x} << 24)) & kLanes) * static_cast<std::uint64_t>(a);
    t = (t + ((t >> 8) & kLanes) + 0x0080008000800080ULL) >> 8;
    t &= kLanes;
    return static_cast<std::uint32_t>(t) | static_cast<std::uint32_t>(t >> 24);
  }

  // Into the row's cell of column ex (those left of the band in the one
  // before it; those right of it leave nothing to draw).
  void Add(FillCell* row, long ex, FillPos area, FillPos cover) const {
    if (ex >= right_) return;
    long column = ex - left_;
    if (column < 0) column = -1;
    FillCell& cell = row[column + 1];
    cell.area += area;
    cell.cover += cover;
  }

  // The part of an edge within row ey, from (x1, y1) to (x2, y2), the
  // heights within the row (0..256).
  void Row(long ey, FillPos x1, FillPos y1, FillPos x2, FillPos y2) {
    if (y1 == y2) return;
    FillCell* row = &cells_[static_cast<std::size_t>((ey - top_) * stride_)];
    // Wholly left of the band, it leaves only its height in the column
    // before it, whose area nothing reads.
    if (std::max(x1, x2) < FillPos{left_} * kFillOnePixel) {
      row[0].cover += y2 - y1;
      ++cellsWalked_;
      return;
    }
    long ex1 = static_cast<long>(x1 >> 8);
    const long ex2 = static_cast<long>(x2 >> 8);
    FillPos fx1 = x1 & (kFillOnePixel - 1);
    const FillPos fx2 = x2 & (kFillOnePixel - 1);
    if (ex1 != ex2) {
      FillPos dx = x2 - x1;
      const FillPos dy = y2 - y1;
      const auto [p, first, incr] = FillWalkStart(fx1, dx, dy);
      // Within a row the dividends are at most 256 * 256: the divisions
      // are of 32 bits where the width allows, several times quicker.
      FillPos delta, mod, lift = 0, rem = 0;
      const bool more = ex1 + incr != ex2;
      if (dx <= INT32_MAX) {
        const auto d = static_cast<std::int32_t>(dx);
        FillFloorDivMod32(static_cast<std::int32_t>(p), d, delta, mod);
        if (more) FillFloorDivMod32(static_cast<std::int32_t>(kFillOnePixel * dy), d, lift, rem);
      } else {
        FillFloorDivMod(p, dx, delta, mod);
        if (more) FillFloorDivMod(kFillOnePixel * dy, dx, lift, rem);
      }
      Add(row, ex1, (fx1 + first) * delta, delta);
      y1 += delta;
      ex1 += incr;
      // Going right past the band, the cells from its side on leave
      // nothing in it: the walk ends there.
      const long end = incr > 0 && ex2 > right_ ? std::max(right_, ex1) : ex2;
      if (more && ex1 != end) {
        do {
          delta = lift;
          mod += rem;
          if (mod >= dx) {
            mod -= dx;
            ++delta;
          }
          Add(row, ex1, kFillOnePixel * delta, delta);
          y1 += delta;
          ex1 += incr;
        } while (ex1 != end);
      }
      if (end != ex2) {
        cellsWalked_ += end - static_cast<long>(x1 >> 8) + 1;
        return;
      }
      fx1 = kFillOnePixel - first;
    }
    Add(row, ex2, (fx1 + fx2) * (y2 - y1), y2 - y1);
    cellsWalked_ += std::abs(ex2 - static_cast<long>(x1 >> 8)) + 1;
  }

  long left_, right_, top_, bottom_, stride_;
  std::vector<FillCell> cells_;
  std::int64_t rows_ = 0;
  std::int64_t cellsWalked_ = 0;
};

// A coordinate in 64ths of a device pixel, as the raster engine rounds it,
// kept within the range it draws in.
std::int32_t FillToFixed(double v) {
  constexpr double kLimit = (1 << 23) - 1;
  if (!(v > -kLimit)) v = std::isnan(v) ? 0 : -kLimit;
  if (v > kLimit) v = kLimit;
  return static_cast<std::int32_t>(qRound(v * 64));
}

// The work of one fill shared with the pool's threads: bands claimed one
// by one, so that a thread that comes late (or never) leaves nothing
// undone and the caller waits only for bands begun.
struct FillWork {
  // The points as the engine places them; left empty for a polygon of
  // millions of points, which each band reads from the caller's points
  // instead (the fill waits for every band begun, so they outlive it):
  // a job drawing such an outline away holds its points once, not one and
  // a half times.
  std::vector<FillFixedPoint> points;
  const QPointF* given = nullptr;
  std::size_t givenCount = 0;
  double thinWithin = 0;
  QTransform transform;
  bool moved = false;
  long left = 0, right = 0, top = 0, bottom = 0, bandRows = 1;
  int bands = 0;
  bool winding = false, smooth = true;
  std::uint32_t colour = 0;
  // Where the bands' pixels go: the region's own image, cleared, or the
  // device's pixels themselves (over), blended there.
  uchar* bits = nullptr;
  qsizetype line = 0;
  long outLeft = 0, outTop = 0;
  bool over = false;
  std::atomic<int> next{0};
  std::mutex lock;
  std::condition_variable ended;
  int done = 0;
  std::exception_ptr failure;
  std::int64_t rows = 0, cells = 0;
  const std::atomic<bool>* stop = nullptr;
  std::atomic<bool> stopped{false};

  // Each of the caller's points (those thinning keeps) where the engine
  // places it: mapped by the device transform, rounded to 64ths.
  template <class Put>
  void ForEachGiven(Put&& put) const {
    const auto one = [&](const QPointF& at) {
      const QPointF p = moved ? transform.map(at) : at;
      put(FillFixedPoint{FillToFixed(p.x()), FillToFixed(p.y())});
    };
    if (thinWithin > 0)
      PathInView::ForEachKept(given, givenCount, thinWithin, one);
    else
      for (std::size_t i = 0; i < givenCount; ++i) one(given[i]);
  }

  void Run() {
    for (;;) {
      const int b = next.fetch_add(1);
      if (b >= bands) return;
      std::int64_t walked = 0, cellsWalked = 0;
      std::exception_ptr failed;
      if (stop && stop->load(std::memory_order_relaxed)) stopped.store(true);
      if (!stopped.load()) {
        try {
          const long top0 = top + b * bandRows;
          const long bottom0 = std::min(bottom, top0 + bandRows);
          FillBand band(left, right, top0, bottom0);
          const long bandTop = top0 * 64, bandBottom = bottom0 * 64;
          const auto edge = [&](const FillFixedPoint& a, const FillFixedPoint& z) {
            // An edge wholly above or below the band leaves nothing in it.
            if ((a.y < bandTop && z.y < bandTop) || (a.y >= bandBottom && z.y >= bandBottom))
              return;
            band.Edge(FillPos{a.x} * 4, FillPos{a.y} * 4, FillPos{z.x} * 4, FillPos{z.y} * 4);
          };
          if (!points.empty()) {
            const std::size_t n = points.size();
            for (std::size_t i = 0; i < n; ++i) edge(points[i], points[i + 1 < n ? i + 1 : 0]);
          } else {
            // The same edges in the same order, the last closing on the first.
            FillFixedPoint first{}, previous{};
            bool any = false;
            ForEachGiven([&](const FillFixedPoint& p) {
              if (any)
                edge(previous, p);
              else
                first = p;
              any = true;
              previous = p;
            });
            if (any) edge(previous, first);
          }
          band.Sweep(winding, smooth, colour, bits, line, outLeft, outTop, over);
          walked = band.Rows();
          cellsWalked = band.Cells();
        } catch (...) {
          failed = std::current_exception();
        }
      }
      std::lock_guard<std::mutex> hold(lock);
      rows += walked;
      cells += cellsWalked;
      if (failed && !failure) failure = failed;
      if (++done == bands) ended.notify_all();
    }
  }
};

// From this many points on, each band reads the caller's points again
// rather than a copy of them all: 8 MB of copy, where the reading costs each
// band a few milliseconds beside the edges it walks.
std::atomic<std::size_t> g_readByEachBandFrom{std::size_t{1} << 20};

// Rows of a band: about 4 MB of cells each, and enough bands for the
// pool's threads to share.
long FillBandRows(long width, long height, int threads) {
  const long byMemory =
      std::max(1L, (4L << 20) / (static_cast<long>(sizeof(FillCell)) * (width + 1)));
  const long byThreads = std::max(8L, (height + 3L * threads - 1) / (3L * threads));
  return std::max(1L, std::min(byMemory, byThreads));
}

// Regions of this many pixels or more (16 MB of their own) blend in place.
std::atomic<long> g_fillInPlaceFrom{1L << 22};

// Whether the bands may blend straight into the device's pixels: a
// painter that draws there as they stand (no clip, opacity or other
// composition), on pixels of 32 bits whose blend of a premultiplied
// colour over them is the one Sweep makes. Elsewhere they fill an image
// of their own that the painter then draws.
bool FillBlendsInPlace(const QPainter& painter, const QImage& device) {
  const QImage::Format f = device.format();
  return (f == QImage::Format_ARGB32_Premultiplied || f == QImage::Format_RGB32) &&
         !painter.hasClipping() && painter.opacity() == 1.0 &&
         painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

}  // namespace

bool Fills(const QPainter& painter) {
  const QPaintEngine* engine = painter.paintEngine();
  const QPaintDevice* device = painter.device();
  return painter.isActive() && engine && engine->type() == QPaintEngine::Raster && device &&
         device->devType() == QInternal::Image &&
         painter.deviceTransform().type() < QTransform::TxProject;
}

void Fill(QPainter& painter, const QPointF* points, std::size_t count, bool winding,
          const QColor& colour, bool smooth, const std::atomic<bool>* stop, double thinWithin) {
  const std::size_t kept =
      thinWithin > 0 ? PathInView::ThinnedCount(points, count, thinWithin) : count;
  if (kept < 3 || !Fills(painter)) return;
  const QImage& device = *static_cast<const QImage*>(painter.device());
  auto work = std::make_shared<FillWork>();
  work->given = points;
  work->givenCount = count;
  work->thinWithin = thinWithin;
  work->transform = painter.deviceTransform();
  work->moved = !work->transform.isIdentity();
  const bool copied = kept < g_readByEachBandFrom.load(std::memory_order_relaxed);
  if (copied) work->points.resize(kept);
  FillFixedPoint* into = copied ? work->points.data() : nullptr;
  std::int32_t minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
  work->ForEachGiven([&](const FillFixedPoint& f) {
    if (into) *into++ = f;
    minX = std::min(minX, f.x);
    maxX = std::max(maxX, f.x);
    minY = std::min(minY, f.y);
    maxY = std::max(maxY, f.y);
  });
  // The pixels the outline's box covers, within the device and the clip.
  QRect area(0, 0, device.width(), device.height());
  if (painter.hasClipping())
    area &=
        work->transform.mapRect(painter.clipBoundingRect()).toAlignedRect().adjusted(-1, -1, 1, 1);
  work->left = std::max<long>(minX >> 6, area.left());
  work->top = std::max<long>(minY >> 6, area.top());
  work->right = std::min<long>((static_cast<long>(maxX) + 63) >> 6, area.right() + 1L);
  work->bottom = std::min<long>((static_cast<long>(maxY) + 63) >> 6, area.bottom() + 1L);
  if (work->left >= work->right || work->top >= work->bottom) return;
  const long width = work->right - work->left, height = work->bottom - work->top;
  // Blended where they lie where the painter allows it and the region is
  // large (a picture saved at a large zoom): its pixels are not held twice.
  // A smaller one fills pixels of its own, drawn after at the painter's
  // pace, which is the quicker where most pixels are partly covered.
  work->over = FillBlendsInPlace(painter, device) &&
               width * height >= g_fillInPlaceFrom.load(std::memory_order_relaxed);
  QImage pixels;
  if (work->over) {
    // The pixels the painter's engine draws on, as they stand: asking for
    // them through the image would copy them were they shared.
    work->bits = const_cast<uchar*>(device.constBits());
    work->line = device.bytesPerLine();
  } else {
    pixels = QImage(static_cast<int>(width), static_cast<int>(height),
                    QImage::Format_ARGB32_Premultiplied);
    if (pixels.isNull()) throw std::bad_alloc();
    pixels.fill(0);
    work->bits = pixels.bits();
    work->line = pixels.bytesPerLine();
    work->outLeft = work->left;
    work->outTop = work->top;
  }
  QThreadPool& pool = WorkThreads::Pool();
  const int threads = std::max(1, pool.maxThreadCount());
  work->bandRows = FillBandRows(width, height, threads);
  work->bands = static_cast<int>((height + work->bandRows - 1) / work->bandRows);
  work->winding = winding;
  work->smooth = smooth;
  // The brush's colour as the engine premultiplies it.
  work->colour = qPremultiply(colour.rgba64()).toArgb32();
  work->stop = stop;
  const int helpers = std::min(threads, work->bands) - 1;
  // The bands are taken from one counter: helpers the pool had no room
  // for leave theirs to those that run.
  for (int i = 0; i < helpers; ++i)
    if (!WorkThreads::Try_Start([work] { work->Run(); })) break;
  work->Run();
  {
    std::unique_lock<std::mutex> hold(work->lock);
    work->ended.wait(hold, [&] { return work->done == work->bands; });
  }
  g_fillRowsWalked.fetch_add(work->rows, std::memory_order_relaxed);
  g_fillCellsWalked.fetch_add(work->cells, std::memory_order_relaxed);
  std::vector<FillFixedPoint>().swap(work->points);
  work->given = nullptr;
  work->bits = nullptr;
  if (work->failure) std::rethrow_exception(work->failure);
  if (work->stopped.load() || work->over) return;
  // Blended over the device as the engine blends a brush's spans: each
  // pixel's premultiplied colour over what lies there.
  const double ratio = device.devicePixelRatio();
  pixels.setDevicePixelRatio(ratio);
  painter.save();
  painter.resetTransform();
  painter.drawImage(
      QPointF(static_cast<double>(work->left) / ratio, static_cast<double>(work->top) / ratio),
      pixels);
  painter.restore();
}

long Set_Blend_In_Place_From(long pixels) { return g_fillInPlaceFrom.exchange(pixels); }

std::size_t Set_Read_By_Each_Band_From(std::size_t points) {
  return g_readByEachBandFrom.exchange(points);
}

std::int64_t Rows_Walked() { return g_fillRowsWalked.load(std::memory_order_relaxed); }

std::int64_t Cells_Walked() { return g_fillCellsWalked.load(std::memory_order_relaxed); }

}  // namespace PolygonFill
