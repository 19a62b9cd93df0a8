// The live preview of a single linear dimension (or of a chain's first
// link) at the pointer: its dimension line and two extension lines,
// horizontal, vertical or aligned by where the pointer lies against the base
// line, or along the isometric axes on an isometric grid. Neither heads nor
// text.
#include <algorithm>
#include <cmath>

#include "core/Data_Cote.h"
#include "core/Module1.h"
#include "document/WDessin.h"
#include "geometry/Geometrie.h"
#include "platform/Graphics.h"
#include "tools/DimensionSupport.h"

using Dimension::Segment;
using Dimension::Stroke;

void Dimension::Dessine_CoteS_Temp(const WDessin& d, Graphics& g, double x, double y) {
  const Dimension::State& ds = Dimension::Shown(d);
  g.SetPenSize(1);
  g.SetColor(Module1::g_IsDarkMode ? Module1::white : Module1::black);
  const Data_Cote& C = *d.file.w_Data_Cote;
  const double L1 = static_cast<double>(C.Cote_L1), L2 = static_cast<double>(C.Cote_L2);
  const double L3 = static_cast<double>(C.Cote_L3);
  const bool fixed = C.Cote_L2Fixed;
  const double x1 = ds.Clic_x1, y1 = ds.Clic_y1, x2 = ds.Clic_x2, y2 = ds.Clic_y2;
  const double minX = std::min(x1, x2), maxX = std::max(x1, x2);
  const double minY = std::min(y1, y2), maxY = std::max(y1, y2);
  const double dX = std::min(std::abs(x - minX), std::abs(x - maxX));
  const double dY = std::min(std::abs(y - minY), std::abs(y - maxY));

  if (d.file.w_Data_Prefs->fl_Grid_Isometric) {
    // A base line along x has no isometric dimension: nothing then.
    Dimension::IsoLinear iso;
    if (!Dimension::IsoConstruct(d, x1, y1, x2, y2, x, y, true, iso)) return;
    Stroke(d, g, iso.line);
    Stroke(d, g, iso.extA);
    Stroke(d, g, iso.extB);
    return;
  }

  const bool inX = minX <= x && x <= maxX;
  const bool inY = minY <= y && y <= maxY;
  const bool vertical = inY && (!inX || dY > dX);
  const bool horizontal = inX && !vertical;
  // A or B is the box's corner of the smallest x and y.
  const bool corner = (x1 == minX && y1 == minY) || (x2 == minX && y2 == minY);

  if (horizontal) {
    Stroke(d, g, Segment{x1, y, x2, y});
    if (!fixed) {
      for (const auto& [px, py] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
        const double s = y < py ? -1 : 1;
        Stroke(d, g, Segment{px, py + s * L3, px, y + s * L1});
      }
    } else if (y < minY) {
      for (double xi : {x1, x2}) Stroke(d, g, Segment{xi, y - L1, xi, y + L2});
    } else if (y > maxY) {
      for (double xi : {x1, x2}) Stroke(d, g, Segment{xi, y + L1, xi, y - L2});
    } else if (corner) {
      Stroke(d, g, Segment{minX, y + L1, minX, y - L2});
      Stroke(d, g, Segment{maxX, y + L2, maxX, y - L1});
    } else {
      Stroke(d, g, Segment{minX, y - L1, minX, y + L2});
      Stroke(d, g, Segment{maxX, y + L1, maxX, y - L2});
    }
    return;
  }
  if (vertical) {
    Stroke(d, g, Segment{x, y1, x, y2});
    if (!fixed) {
      for (const auto& [px, py] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
        const double s = x < px ? -1 : 1;
        Stroke(d, g, Segment{px + s * L3, py, x + s * L1, py});
      }
    } else if (x < minX) {
      for (double yi : {y1, y2}) Stroke(d, g, Segment{x - L1, yi, x + L2, yi});
    } else if (x > maxX) {
      for (double yi : {y1, y2}) Stroke(d, g, Segment{x - L2, yi, x + L1, yi});
    } else if (corner) {
      Stroke(d, g, Segment{x - L2, minY, x + L1, minY});
      Stroke(d, g, Segment{x - L1, maxY, x + L2, maxY});
    } else {
      Stroke(d, g, Segment{x - L1, minY, x + L2, minY});
      Stroke(d, g, Segment{x - L2, maxY, x + L1, maxY});
    }
    return;
  }

  // Aligned with the base line, through the pointer.
  if (x1 == x2 || y1 == y2) return;
  const double D = Geometrie::Dist_Point_Line(x, y, x1, y1, x2, y2);
  const double theta = Geometrie::Angle2Pt(x1, y1, x2, y2);
  double nx = std::sin(theta), ny = -std::cos(theta);
  if (!(D > Geometrie::Dist_Point_Line(x, y, x1 + D * nx, y1 + D * ny, x2 + D * nx, y2 + D * ny))) {
    nx = -nx;
    ny = -ny;
  }
  Stroke(d, g, Segment{x1 + D * nx, y1 + D * ny, x2 + D * nx, y2 + D * ny});
  for (const auto& [px, py] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
    const double inner = fixed ? D - L2 : L3;
    Stroke(d, g, Segment{px + (D + L1) * nx, py + (D + L1) * ny, px + inner * nx, py + inner * ny});
  }
}
