// The polygon's own answers: hit test, middles, drawing, highlight, PDF
// output, segment measures and winding sense.
#include "objects/Objet_Polygon.h"

#include <cmath>

#include "core/Translation.h"
#include "geometry/Geometrie.h"
#include "geometry/OutlineSearch.h"
#include "objects/Objet_Bezier.h"
#include "objects/Objet_Texture.h"

QString Objet_Polygon::Return_Name() { return Translation::dc_Polygon(); }

// Test_PtInObjet rejects a distant point before any edge is looked at. The recorded edge changes
// only on a hit, so a miss leaves the one from an earlier click.
bool Objet_Polygon::Clic_On(double x, double y, double tolerance) {
  return Guarded("Objet_Polygon:Clic_on ", false, [&] {
    if (!Test_PtInObjet(x, y, tolerance)) return false;
    std::int64_t edge = -1;
    // Fill strokes count as a fill here, so a polygon that has them is tested as filled even when
    // isRempli is false.
    const bool filled = isRempli || static_cast<bool>(FillStrokes());
    if (!Geometrie::Clic_On_Polygon(x, y, LPointsX, LPointsY, filled, tolerance, edge, true,
                                    Search()))
      return false;
    RecordEdge(edge);
    return true;
  });
}

Geometrie::SnapResult Objet_Polygon::Middle_Near(double px, double py, double d2) {
  return Guarded("Objet_Polygon:Middle_Near", Geometrie::SnapResult{}, [&] {
    auto middle = [&](long i) {
      return SnapTo(px, py, (LPointsX[i - 1] + LPointsX[i]) / 2,
                    (LPointsY[i - 1] + LPointsY[i]) / 2, d2);
    };
    // The first middle near the pointer: the least of the edges near it
    // whose middle is.
    if (const Geometrie::OutlineSearch* search = Search(); search && d2 >= 0) {
      // Edges are numbered from 1, by their end point, so 0 can mean that none was found yet.
      long first = 0;
      // An edge whose middle is within the distance is itself that near, so searching edges by
      // this radius misses none. The tiny margins absorb the rounding of the square root and keep
      // the radius above zero when d2 is 0; a d2 of 25 gives just over 5.
      const double r = std::sqrt(d2) * (1 + 1e-9) + 1e-300;
      const bool searched = search->ForEdgesNear(px, py, r, [&](long i) {
        if ((first == 0 || i < first) && middle(i)) first = i;
      });
      // A search that reports false falls through to the plain scan below, which returns the same
      // lowest-numbered edge.
      if (searched) return first > 0 ? middle(first) : Geometrie::SnapResult{};
    }
    for (long i = 1; i <= LPointsX.LastIndex(); ++i) {
      if (const auto r = SnapTo(px, py, (LPointsX[i - 1] + LPointsX[i]) / 2,
                                (LPointsY[i - 1] + LPointsY[i]) / 2, d2))
        return r;
    }
    return Geometrie::SnapResult{};
  });
}

void Objet_Polygon::Point_Appended() { Widen_To_Last_Point(); }

void Objet_Polygon::Dessine(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom,
                            bool zoomWidth) const {
  Guarded("Objet_Polygon:Dessine", [&] {
    if (!g) return;
    // When DrawOutline returns false the handles are left out too.
    if (!DrawOutline(*g, LPointsX, LPointsY, dx, dy, zoom, zoomWidth)) return;
    // A Bezier's own handles come from its drawing, never the vertex handles.
    if (isSelected && !dynamic_cast<const Objet_Bezier*>(this)) Dessine_Poignees(g, dx, dy, zoom);
  });
}

void Objet_Polygon::Highlight(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom,
                              bool zoomWidth) const {
  Guarded("Objet_Polygon:Highlight",
          [&] { Highlight_Points(g, LPointsX, LPointsY, dx, dy, zoom, zoomWidth, Ep_Trait); });
}

void Objet_Polygon::Dessine_inPDF(Graphics* g, PdfDocument* document, std::int64_t dx,
                                  std::int64_t dy, double zoom, bool zoomWidth) const {
  Guarded("Objet_Polygon:Dessine_inPDF", [&] {
    if (!g || !document) return;
    DrawOutlinePdf(*g, *document, LPointsX, LPointsY, dx, dy, zoom, zoomWidth);
  });
}

double Objet_Polygon::Longueur_Segment(double factor, std::int64_t index) {
  return Guarded("Objet_Polygon:Longueur_Segment", 0.0, [&] {
    // Segment i joins points i - 1 and i, so the index runs from 1 to LastIndex; 0 would read
    // before the first point.
    const long i = static_cast<long>(index);
    return Geometrie::Distance(LPointsX[i - 1], LPointsY[i - 1], LPointsX[i], LPointsY[i]) * factor;
  });
}

double Objet_Polygon::Angle_Segment(std::int64_t index) {
  return Guarded("Objet_Polygon:Angle_Segment", 0.0, [&] {
    const long i = static_cast<long>(index);
    return Geometrie::Angle2Pt(LPointsX[i - 1], LPointsY[i - 1], LPointsX[i], LPointsY[i]);
  });
}

bool Objet_Polygon::ClockWise() {
  const long N = LPointsX.LastIndex();
  if (N < 3) return true;
  const double cx = (Min_x + Max_x) / 2, cy = (Min_y + Max_y) / 2;
  // The samples are entry 0 and those about one and two thirds of the way along: with N = 8, nine
  // entries, k1 is 3 and k2 is 6.
  const long k1 = std::lround(static_cast<double>(N + 1) / 3);
  const long k2 = std::lround(2 * static_cast<double>(N + 1) / 3);
  const double a[3] = {Geometrie::Angle2Pt(cx, cy, LPointsX[0], LPointsY[0]),
                       Geometrie::Angle2Pt(cx, cy, LPointsX[k1], LPointsY[k1]),
                       Geometrie::Angle2Pt(cx, cy, LPointsX[k2], LPointsY[k2])};
  int imin = 0, imax = 0;
  for (int k = 1; k <= 2; ++k) {
    if (a[k] < a[imin]) imin = k;
    if (a[k] > a[imax]) imax = k;
  }
  // The lowest and highest can be the same sample only when all three angles are equal, which
  // shows no direction.
  if (imin == imax) return true;
  // The indices 0, 1 and 2 add up to 3, so v is the sample with the middle angle and w the one
  // after it, cyclically. Starting from the middle angle avoids the jump from highest back to
  // lowest: angles 3, 1, 2 give v = 2 and w = 0, and 2 < 3 means rising, as for 1, 2, 3.
  const int v = 3 - imin - imax;
  const int w = v == 2 ? 0 : v + 1;
  return a[v] < a[w];
}

float Objet_Polygon::Draw_Overhang(double zoom, bool zoomWidth) const {
  // Arrow heads reach beyond the pen.
  return FlecheD || FlecheF ? -1 : PenOverhang(zoom, zoomWidth);
}
