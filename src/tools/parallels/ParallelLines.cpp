// Line parallels: the line moved square to itself, to its left (inner) or
// its right (outer) as seen walking from its first end to its second.
#include <cmath>

#include "document/WDessin.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Dessin.h"
#include "tools/parallels/ParallelSeries.h"
#include "tools/parallels/Parallels.h"

void Parallels::DoParalleleLine(WDessin& d, std::int64_t index, std::int64_t nbIn, double dIn,
                                std::int64_t nbOut, double dOut) {
  Parallels::Series(d, "WDessin:DoParalleleLine", d.Liste_Objet[index], nbIn, dIn, nbOut, dOut,
                    nullptr,
                    [](const Objet_Dessin& src, Objet_Dessin& copy, const Parallels::Copy& c) {
                      const double x0 = src.LPointsX[0], y0 = src.LPointsY[0];
                      const double x1 = src.LPointsX[1], y1 = src.LPointsY[1];
                      const double theta = Geometrie::Angle2Pt(x0, y0, x1, y1);
                      const double s = c.e * std::sin(theta);
                      const double co = c.e * std::cos(theta);
                      const double side = c.inner ? 1.0 : -1.0;
                      copy.LPointsX[0] = x0 + side * s;
                      copy.LPointsX[1] = x1 + side * s;
                      // A vertical line moves along X only, its ends' Y kept exactly.
                      if (x0 == x1) return;
                      copy.LPointsY[0] = y0 - side * co;
                      copy.LPointsY[1] = y1 - side * co;
                    });
}
