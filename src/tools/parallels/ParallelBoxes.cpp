// Parallels of the concentric kinds: rectangles, ovals and rounded
// rectangles shrunk or grown on every side about their centre, and arcs
// whose radii shrink or grow about their centre.
#include "document/WDessin.h"
#include "objects/Objet_Dessin.h"
#include "objects/Objet_RRect.h"
#include "tools/parallels/ParallelSeries.h"
#include "tools/parallels/Parallels.h"

namespace {

// The two corners on one axis moved e inward (inner) or outward (outer),
// whichever order they are stored in.
void OffsetAxis(DoubleView from, Objet_Dessin::Points& to, const Parallels::Copy& c) {
  const double a = from[0], b = from[1];
  const bool increasing = a < b;
  const double e = (increasing == c.inner) ? c.e : -c.e;
  to[0] = a + e;
  to[1] = b - e;
}

void OffsetBox(const Objet_Dessin& src, Objet_Dessin& copy, const Parallels::Copy& c) {
  OffsetAxis(src.LPointsX, copy.LPointsX, c);
  OffsetAxis(src.LPointsY, copy.LPointsY, c);
}

}  // namespace

void Parallels::DoParalleleRect(WDessin& d, std::int64_t index, std::int64_t nbIn, double dIn,
                                std::int64_t nbOut, double dOut) {
  Parallels::Series(d, "WDessin:DoParalleleRect", d.Liste_Objet[index], nbIn, dIn, nbOut, dOut,
                    nullptr, OffsetBox);
}

void Parallels::DoParalleleOval(WDessin& d, std::int64_t index, std::int64_t nbIn, double dIn,
                                std::int64_t nbOut, double dOut) {
  Parallels::Series(d, "WDessin:DoParalleleOval", d.Liste_Objet[index], nbIn, dIn, nbOut, dOut,
                    nullptr, OffsetBox);
}

void Parallels::DoParalleleRRect(WDessin& d, std::int64_t index, std::int64_t nbIn, double dIn,
                                 std::int64_t nbOut, double dOut) {
  Parallels::Series(d, "WDessin:DoParalleleRRect", d.Liste_Objet[index], nbIn, dIn, nbOut, dOut,
                    nullptr,
                    [](const Objet_Dessin& src, Objet_Dessin& copy, const Parallels::Copy& c) {
                      OffsetBox(src, copy, c);
                      // The corner arcs keep their centres: each diameter changes by twice
                      // the sides' move, with no limit (the outline limits what it draws).
                      auto& r = dynamic_cast<Objet_RRect&>(copy);
                      const double change = 2 * c.d * static_cast<double>(c.k);
                      r.Diam1 = c.inner ? r.Diam1 - change : r.Diam1 + change;
                      r.Diam2 = c.inner ? r.Diam2 - change : r.Diam2 + change;
                    });
}

void Parallels::DoParalleleArc(WDessin& d, std::int64_t index, std::int64_t nbIn, double dIn,
                               std::int64_t nbOut, double dOut) {
  // Point 1's X is the horizontal radius, point 2's Y the vertical one.
  Parallels::Series(
      d, "WDessin:DoParalleleArc", d.Liste_Objet[index], nbIn, dIn, nbOut, dOut,
      [](const Objet_Dessin& src, const Parallels::Copy& c) {
        return !c.inner || (src.LPointsX[1] - c.e > 0 && src.LPointsY[2] - c.e > 0);
      },
      [](const Objet_Dessin& src, Objet_Dessin& copy, const Parallels::Copy& c) {
        const double e = c.inner ? -c.e : c.e;
        copy.LPointsX[1] = src.LPointsX[1] + e;
        copy.LPointsY[2] = src.LPointsY[2] + e;
      });
}
