// The spline's own answers, all on its computed curve: hit test, centre
// snap, drawing, highlight, PDF output and measures.
#include "objects/Objet_Spline.h"

#include <cmath>

#include "core/Translation.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Texture.h"

QString Objet_Spline::Return_Name() { return Translation::dc_Spline(); }

bool Objet_Spline::Clic_On(double x, double y, double tolerance) {
  return Guarded("Objet_Spline:Clic_on", false, [&] {
    if (!Test_PtInObjet(x, y, tolerance)) return false;
    const double t = tolerance;
    // The first call computes the curve if Min_Max dropped it. An empty curve has LastIndex -1, so
    // the loop below does not run.
    const auto& X = LocalPointsX();
    const auto& Y = LocalPointsY();
    for (long i = 1; i <= X.LastIndex(); ++i) {
      const double x0 = X[i - 1], y0 = Y[i - 1], x1 = X[i], y1 = Y[i];
      // Keeps the hit within the segment's own extent, since the distance below is taken to the
      // endless line through it.
      if (x < std::min(x0, x1) - t || x > std::max(x0, x1) + t || y < std::min(y0, y1) - t ||
          y > std::max(y0, y1) + t)
        continue;
      bool hit = true;
      // A nearly vertical segment has no usable slope, so the box test above decides alone.
      // Otherwise, for (0,0) to (4,3) and the point (2, 2.5), m is 0.75 and the distance 1 / 1.25
      // = 0.8, a hit at tolerance 1.
      if (std::abs(x0 - x1) > 0.00001) {
        const double m = (y1 - y0) / (x1 - x0);
        hit = std::abs(y - m * x - (y0 - m * x0)) / std::sqrt(m * m + 1) < t;
      }
      if (hit) {
        // Edge i joins samples i - 1 and i, the numbering Longueur_Segment takes; it counts pieces
        // of the thinned curve, not spans between through-points.
        RecordEdge(i);
        return true;
      }
    }
    // Reached when no segment was hit: the inside counts only for a filled or stroked shape.
    if (!(isRempli || FillStrokes())) return false;
    Geometrie::Construc_TabEquaDroite(X, Y);
    return Geometrie::Point_In_Polygon(x, y, X, Y);
  });
}

Geometrie::SnapResult Objet_Spline::Center_Near(double px, double py, double d2) {
  return Guarded("Objet_Spline:Center_Near", Geometrie::SnapResult{}, [&] {
    // The limit is on curve points left after thinning, not on through-points: a curve of 101
    // points or more offers no centre.
    if (LocalPointsX().LastIndex() >= 100) return Geometrie::SnapResult{};
    const Ref<Point> c = Geometrie::Calcul_Center_Polygon(LocalPointsX(), LocalPointsY());
    if (!c) return Geometrie::SnapResult{};
    return SnapTo(px, py, c->X, c->Y, d2);
  });
}

void Objet_Spline::Dessine(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom,
                           bool zoomWidth) const {
  Guarded("Objet_Spline:Dessine", [&] {
    if (!g) return;
    // A false result also skips the handles, even on a selected spline.
    if (!DrawOutline(*g, LocalPointsX(), LocalPointsY(), dx, dy, zoom, zoomWidth)) return;
    if (isSelected) Dessine_Poignees(g, dx, dy, zoom);
  });
}

void Objet_Spline::Highlight(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom,
                             bool zoomWidth) const {
  Guarded("Objet_Spline:Highlignt", [&] {
    // Asking for the curve here may compute and cache it, although the method is const.
    const std::vector<QPointF> kept = KeptPoints(LocalPointsX(), LocalPointsY());
    if (kept.size() >= 2) Highlight_Polygon(g, kept, dx, dy, zoom, zoomWidth, Ep_Trait);
  });
}

void Objet_Spline::Dessine_inPDF(Graphics* g, PdfDocument* document, std::int64_t dx,
                                 std::int64_t dy, double zoom, bool zoomWidth) const {
  Guarded("Objet_Spline:Dessine_inPDF", [&] {
    if (!g || !document) return;
    if (!DrawOutlinePdf(*g, *document, LocalPointsX(), LocalPointsY(), dx, dy, zoom, zoomWidth))
      return;
    if (isSelected) Dessine_Poignees(g, dx, dy, zoom);
  });
}

double Objet_Spline::Longueur_Objet(double factor) {
  return Guarded("Objet_Spline:Longueur_Objet", 0.0,
                 [&] { return PathLength(LocalPointsX(), LocalPointsY()) * factor; });
}

double Objet_Spline::Longueur_Segment(double factor, std::int64_t index) {
  return Guarded("Objet_Spline:Longueur_Segment", 0.0, [&] {
    // Valid from 1 to the curve's LastIndex; 0 would ask for a point before the first.
    const long i = static_cast<long>(index);
    return Geometrie::Distance(LocalPointsX()[i - 1], LocalPointsY()[i - 1], LocalPointsX()[i],
                               LocalPointsY()[i]) *
           factor;
  });
}

double Objet_Spline::Perimetre_Objet(double factor) {
  return Guarded("Objet_Spline:Perimetre_Objet", 0.0,
                 [&] { return ClosedLength(LocalPointsX(), LocalPointsY()) * factor; });
}

double Objet_Spline::Surface_Objet(double factor) {
  // An area scales by the square of the factor: 8 with factor 0.5 gives 2.
  return Guarded("Objet_Spline:Surface_Objet", 0.0,
                 [&] { return ShoelaceArea(LocalPointsX(), LocalPointsY()) * factor * factor; });
}
