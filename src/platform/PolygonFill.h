// The fill of a polygon of any length on a raster painter. Qt's raster
// engine fills a polygon of at most 65 535 points; past that it cuts it in
// halves across, and refuses ("Polygon too complex for filling") one whose
// edges cross the whole outline, as a point cloud joined in order does.
// This fill gives the pixels the engine gives the polygons it fills
// (smoothed: each pixel's exact covered area, by the same integer steps;
// the same blend), for any length, its work in bands of rows shared with
// the threads of the program's pool.
#pragma once

#include <QtCore/QPointF>
#include <QtGui/QColor>
#include <atomic>
#include <cstddef>
#include <cstdint>

class QPainter;

namespace PolygonFill {

// The most points Qt's raster engine fills in one polygon.
constexpr std::size_t kPainterMostPoints = 0xffff;

// Whether Fill can draw with the painter: a raster engine, a transform
// without perspective.
bool Fills(const QPainter& painter);

// The closed polygon through count points (the painter's coordinates)
// filled by the rule in colour, as the painter's own fill of it with no
// pen would draw it (smoothed or not: an unsmoothed pixel is filled where
// at least half of it is covered), within the painter's clip, opacity and
// composition. It holds a band of rows of about 4 MB a thread at a time,
// and a copy of the points (at 8 bytes each, half what they take here)
// below a million of them; past that each band reads the points given
// again. The bands fill the pixels of the area the points cover, which the
// painter then draws; where that area is of millions of pixels (a picture
// saved at a large zoom) and the painter draws on an image's pixels as
// they stand (no clip, opacity or other composition, 32 bits a pixel),
// each band blends into those pixels as it is done instead. Once stop is set (a
// job given up), the bands not begun are left out: what the fill drew is
// then not to be shown (a job given up throws its pixels away).
// thinWithin > 0: the polygon through the points PathInView::Thin keeps of
// them at that distance, taken as they are read (no thinned copy of the
// points is made).
void Fill(QPainter& painter, const QPointF* points, std::size_t count, bool winding,
          const QColor& colour, bool smooth, const std::atomic<bool>* stop = nullptr,
          double thinWithin = 0);

// For tests: from how many pixels of the area a fill covers its bands
// blend into the device where they may; gives the count it replaces.
long Set_Blend_In_Place_From(long pixels);
// For tests: from how many points each band reads the points given rather
// than a copy of them; gives the count it replaces.
std::size_t Set_Read_By_Each_Band_From(std::size_t points);

// How many edge rows the fills have walked (an edge's pass through a row
// of pixels), for tests that count the work.
std::int64_t Rows_Walked();
// How many cells they have walked (an edge's pass through a pixel of a
// row, those past a band's sides that leave nothing in it included).
std::int64_t Cells_Walked();

}  // namespace PolygonFill
