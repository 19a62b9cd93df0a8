// The boundary paths of a solid HATCH, and the ENTITIES reader that makes
// each usable path a filled polygon of the drawing being imported (a path
// that is one whole circle comes back a circle). The counts the file gives
// (paths, edges, vertices) only bound the loops: a code-0 pair or the end
// of the file ends every one of them.
#include <cmath>

#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "dxf/DXF_Hatch.h"
#include "dxf/DXF_Module.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Dessin.h"

namespace DXF_Module {

namespace {

constexpr double kHatchTurn = 2 * M_PI;

// Reads the next pair; false when it is a code-0 pair (or the end), which
// ends the entity.
bool Next(PairReader& in) {
  in.Read();
  return in.LVariant1 != 0;
}

// Reads pairs up to the next one of code 93, which opens a path; false
// when the entity ends first.
bool To_Path(PairReader& in) {
  while (in.LVariant1 != 93)
    if (!Next(in)) return false;
  return true;
}

// Reads the values of the next count pairs, whatever their codes; false
// when the entity ends first.
bool Values(PairReader& in, double* values, int count) {
  for (int k = 0; k < count; ++k) {
    if (!Next(in)) return false;
    values[k] = in.Num();
  }
  return true;
}

}  // namespace

void Flatten_Hatch_Arc(double cx, double cy, double radius, double a0Degrees, double a1Degrees,
                       bool ccw, double scale, HatchPath& points) {
  double a0 = a0Degrees / 180 * M_PI;
  double a1 = a1Degrees / 180 * M_PI;
  if (!std::isfinite(a0)) a0 = 0;
  if (!std::isfinite(a1)) a1 = a0;
  // A sweep of more than one turn draws the circle once.
  if (std::abs(a1 - a0) > kHatchTurn) a1 = a0 + std::copysign(kHatchTurn, a1 - a0);
  // Chords about one drawing unit inside the circle at their middle.
  const double c = 1 - 1 / (radius / scale);
  double h = c < -1 || c > 1 || !std::isfinite(c) ? 0.06 : std::acos(c);
  if (h > 0.06) h = 0.06;
  if (h < 0.01) h = 0.01;
  double s = 2 * h;
  const auto n = static_cast<long>(std::floor(std::abs(a1 - a0) / s));
  if (!ccw) {
    s = -s;
    a0 = -a0;
    a1 = -a1;
  }
  auto at = [&](double a) {
    points.emplace_back(cx + radius * std::cos(a), cy + radius * std::sin(a));
  };
  at(a0);
  double a = a0;
  for (long k = 0; k < n; ++k) {
    a += s;
    at(a);
  }
  at(a1);
}

void Read_Hatch_Paths(PairReader& in, double scale, const std::function<void(HatchPath&&)>& take) {
  // Up to the first path, with the number of paths.
  std::int64_t paths = 0;
  for (;;) {
    if (!Next(in)) return;
    if (in.LVariant1 == 91) paths = in.Int();
    if (in.LVariant1 == 93) break;
    if (in.AtEnd()) return;
  }
  do {
    // One path: its items, edges or vertices.
    const std::int64_t items = in.Int();
    HatchPath points;
    bool usable = true;
    bool ended = false;
    for (std::int64_t item = 0; item < items; ++item) {
      if (!Next(in)) {
        ended = true;
        break;
      }
      // A vertex's bulge is no item of its own (the side stays straight).
      while (in.LVariant1 == 42) {
        if (!Next(in)) {
          ended = true;
          break;
        }
      }
      if (ended) break;
      if (in.LVariant1 == 72) {
        double v[6];
        const std::int64_t kind = in.Int();
        if (kind == 1) {
          if (!Values(in, v, 4)) {
            ended = true;
            break;
          }
          points.emplace_back(v[0], v[1]);
          points.emplace_back(v[2], v[3]);
        } else if (kind == 2) {
          if (!Values(in, v, 6)) {
            ended = true;
            break;
          }
          Flatten_Hatch_Arc(v[0], v[1], v[2], v[3], v[4], v[5] > 0, scale, points);
        } else if (kind == 3 || kind == 4) {
          usable = false;
        }
      } else if (in.LVariant1 == 10) {
        const double x = in.Num();
        double y = 0;
        if (!Values(in, &y, 1)) {
          ended = true;
          break;
        }
        points.emplace_back(x, y);
      }
      if (in.AtEnd()) {
        ended = true;
        break;
      }
    }
    if (usable && points.size() >= 3) take(std::move(points));
    if (ended) return;
    // The pair after the path's items; then the next path, when one is
    // left to find.
    if (!Next(in)) return;
    --paths;
    if (paths <= 0) return;
    if (!To_Path(in)) return;
  } while (!in.AtEnd());
}

void Read_DXF_HatchSolid(PairReader& in, const HatchHeader& h) {
  Guarded("DXF_Module:Read_DXF_HatchSolid", [&] {
    WDessin& d = Drawing();
    const std::int64_t colour = h.common.Colour(&d);
    const double xSign = h.mirrored ? -1 : 1;
    const std::int64_t before = d.Dim_Liste;
    Read_Hatch_Paths(in, Coef_Ech, [&](HatchPath&& path) {
      std::vector<double> xs;
      std::vector<double> ys;
      xs.reserve(path.size());
      ys.reserve(path.size());
      for (const auto& [x, y] : path) {
        xs.push_back(xSign * x / Coef_Ech);
        ys.push_back(-y / Coef_Ech);
        if (!Coordinate_Kept(xs.back()) || !Coordinate_Kept(ys.back())) {
          Count_Out_Of_Range("HATCH");
          return;
        }
      }
      if (!Room_For_Object(in)) return;
      const std::int64_t at = d.Dim_Liste;
      d.Add_Polygon(xs[0], ys[0],
                    ObjectStyle{.width = h.common.Width(),
                                .lineColour = colour,
                                .fillColour = colour,
                                .filled = true});
      if (d.Dim_Liste != at + 1) return;
      const Ref<Objet_Dessin> polygon = d.Liste_Objet[d.Dim_Liste];
      polygon->LPointsX = xs;
      polygon->LPointsY = ys;
      polygon->Min_Max();
      polygon->Num_Layer = h.common.Layer();
      const Ref<Objet_Dessin> shape = Geometrie::Reco_Forme(polygon, true);
      if (shape && shape.get() != polygon.get()) {
        shape->Num_Layer = polygon->Num_Layer;
        DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
        edit.Replace(d.Dim_Liste, shape);
      }
    });
    Count_Read("HATCH", d.Dim_Liste - before);
  });
}

}  // namespace DXF_Module
