// A block inserted inside the block being expanded: its placement composed
// with the outer one and expanded, with its own grid, in the current cell.
// The two placements compose as the affine maps they are: the inner
// block's axes, turned and scaled, are carried by the outer block's axes
// (its scales and shear, before the outer final turn), and what results is
// split again into a turn, which the inner expansion's final turn makes,
// and axes that its copies are placed along. A block that is being
// expanded already (a block inserting itself, or a cycle of blocks) and a
// nesting too deep are left out and counted.
#include <cmath>

#include "document/WDessin.h"
#include "dxf/DXF_Block2.h"
#include "objects/Objet_String.h"
#include "platform/Numbers.h"

namespace DXF_Module {

namespace {

constexpr double kNestedDegrees = 57.29577951308232;

// Where a placeholder keeps its grid and extrusion: points 2 (columns,
// rows), 3 (spacings), 4 (the extrusion's x and y) and 5 (its z, the
// point's elevation).
constexpr long kGridPoint = 2;
constexpr long kSpacingPoint = 3;
constexpr long kExtrusionPoint = 4;
constexpr long kElevationPoint = 5;

}  // namespace

Insertion_Axes Insertion_Axes::Turned(double degrees) {
  const double t = degrees / kNestedDegrees;
  return {std::cos(t), -std::sin(t), std::sin(t), std::cos(t)};
}

Nested_Grid Nested_Grid_Of(const Objet_String& placeholder) {
  Nested_Grid g;
  const auto& xs = placeholder.LPointsX;
  const auto& ys = placeholder.LPointsY;
  if (xs.Count() <= kElevationPoint || ys.Count() <= kElevationPoint) return g;
  g.columns = Numbers::ToInt64(xs[kGridPoint]);
  g.rows = Numbers::ToInt64(ys[kGridPoint]);
  g.column_spacing = xs[kSpacingPoint];
  g.row_spacing = ys[kSpacingPoint];
  g.nx = xs[kExtrusionPoint];
  g.ny = ys[kExtrusionPoint];
  g.nz = xs[kElevationPoint];
  g.z = ys[kElevationPoint];
  return g;
}

void Keep_Nested_Grid(Objet_String& placeholder, const Nested_Grid& g) {
  placeholder.LPointsX.Redim(kElevationPoint);
  placeholder.LPointsY.Redim(kElevationPoint);
  placeholder.LPointsX[kGridPoint] = static_cast<double>(g.columns);
  placeholder.LPointsY[kGridPoint] = static_cast<double>(g.rows);
  placeholder.LPointsX[kSpacingPoint] = g.column_spacing;
  placeholder.LPointsY[kSpacingPoint] = g.row_spacing;
  placeholder.LPointsX[kExtrusionPoint] = g.nx;
  placeholder.LPointsY[kExtrusionPoint] = g.ny;
  placeholder.LPointsX[kElevationPoint] = g.nz;
  placeholder.LPointsY[kElevationPoint] = g.z;
}

bool Extrusion_Axes(double nx, double ny, double nz, Insertion_Axes& axes, double& ex, double& ey) {
  const double n = std::sqrt(nx * nx + ny * ny + nz * nz);
  if (!(n > 0) || !std::isfinite(n)) return false;
  nx = nx / n;
  ny = ny / n;
  nz = nz / n;
  // The arbitrary-axis rule: x along (0, 1, 0) x N near the z axis, else
  // (0, 0, 1) x N; y along N x x.
  double ax = 0, ay = 0, az = 0;
  if (std::abs(nx) < 1.0 / 64 && std::abs(ny) < 1.0 / 64) {
    ax = nz;
    az = -nx;
  } else {
    ax = -ny;
    ay = nx;
  }
  const double a = std::sqrt(ax * ax + ay * ay + az * az);
  ax = ax / a;
  ay = ay / a;
  az = az / a;
  const double bx = ny * az - nz * ay;
  const double by = nz * ax - nx * az;
  axes = {ax, bx, ay, by};
  ex = nx;
  ey = ny;
  return true;
}

void Place_Axes(Insertion& ins, const Insertion_Axes& block, const Insertion_Axes& grid,
                double columnSpacing, double rowSpacing) {
  // Split into a turn (counter-clockwise, Y up) and axes sheared along x.
  double phi = 0;
  if (block.yx != 0) phi = std::atan2(block.yx, block.xx);
  const Insertion_Axes back = Insertion_Axes::Turned(-phi * kNestedDegrees);
  const Insertion_Axes axes = back.Then(block);
  ins.XScale = axes.xx;
  ins.Shear = axes.xy;
  ins.YScale = axes.yy;
  // In drawing coordinates (Y down), as the final turn takes it.
  ins.Rotation = -phi * kNestedDegrees;
  // The steps are given before the final turn.
  const Insertion_Axes steps = back.Then(grid);
  ins.Column_Spacing = steps.xx * columnSpacing;
  ins.Column_Step_Y = steps.yx * columnSpacing;
  ins.Row_Step_X = steps.xy * rowSpacing;
  ins.Row_Spacing = steps.yy * rowSpacing;
}

bool Copy_Nested(const Expansion& e, const Objet_String& o, Made_Copies& made) {
  const QString& name = o.Texte;
  if (name.isEmpty()) return false;
  if (g_state.Expanding.contains(name.toCaseFolded()) || g_state.Expanding.size() >= MaxNesting) {
    g_state.Nested_Left_Out += 1;
    return false;
  }
  const Insertion& outer = e.ins;
  const Nested_Grid grid = Nested_Grid_Of(o);
  // The inner insertion in the outer block's coordinates. Its turn in
  // degrees in drawing coordinates (Y down), as the final turn takes it.
  double px = o.LPointsX[0];
  double py = o.LPointsY[0];
  double sx = o.LPointsX[1];
  const double sy = o.LPointsY[1];
  double turn = o.angle;
  double columnSpacing = grid.column_spacing;
  // Its block's plane seen from above: along z, or the other way, which
  // mirrors x (its point, its turn and its grid with it); else any plane.
  Insertion_Axes plane;
  bool level = grid.nx == 0 && grid.ny == 0;
  if (level && grid.nz < 0) {
    px = -px;
    sx = -sx;
    turn = -turn;
    columnSpacing = -columnSpacing;
  } else if (!level) {
    double ex = 0, ey = 0;
    if (Extrusion_Axes(grid.nx, grid.ny, grid.nz, plane, ex, ey)) {
      const double qx = plane.xx * px + plane.xy * py + grid.z * ex;
      const double qy = plane.yx * px + plane.yy * py + grid.z * ey;
      px = qx;
      py = qy;
    } else {
      level = true;
    }
  }
  Insertion inner;
  inner.BlockName = name;
  // At the point of the outer cell, before the outer final turn.
  const double cx = static_cast<double>(e.col) * outer.Column_Spacing +
                    (outer.Row_Step_X != 0 ? static_cast<double>(e.row) * outer.Row_Step_X : 0);
  const double cy =
      (outer.Column_Step_Y != 0 ? static_cast<double>(e.col) * outer.Column_Step_Y : 0) +
      static_cast<double>(e.row) * outer.Row_Spacing;
  const double shear = outer.Shear != 0 ? (py - e.yo) * outer.Shear : 0;
  inner.X_Insert = (px - e.xo) * outer.XScale + shear + outer.X_Insert + cx;
  inner.Y_Insert = (py - e.yo) * outer.YScale + outer.Y_Insert + cy;
  if (level && outer.Shear == 0 && std::abs(outer.XScale) == std::abs(outer.YScale)) {
    // Outer axes at right angles and of one length: the inner turn keeps
    // its size and goes the other way under a mirror.
    const bool mirrored = (outer.XScale < 0) != (outer.YScale < 0);
    inner.XScale = sx * outer.XScale;
    inner.YScale = sy * outer.YScale;
    inner.Rotation = mirrored ? -turn : turn;
    inner.Column_Spacing = columnSpacing * outer.XScale;
    inner.Row_Spacing = grid.row_spacing * outer.YScale;
  } else {
    // The outer axes times the inner plane, turn (counter-clockwise, Y up)
    // and scales; the grid turns with the inner block but keeps its size.
    const Insertion_Axes k{outer.XScale, outer.Shear, 0, outer.YScale};
    const Insertion_Axes turned = k.Then(plane).Then(Insertion_Axes::Turned(-turn));
    Place_Axes(inner, turned.Then({sx, 0, 0, sy}), turned, columnSpacing, grid.row_spacing);
  }
  inner.Nb_Columns = grid.columns;
  inner.Nb_Rows = grid.rows;
  inner.Outer_Rotation = outer.Outer_Rotation + outer.Rotation;
  inner.Insert_Layer = outer.Insert_Layer;
  // The outer insertion's own colour, else the nested one's where it has
  // one (passed as a layer's is), else the outer's again.
  inner.Insert_Color = outer.Insert_Color;
  inner.Insert_Hex = outer.Insert_Hex;
  if (outer.Insert_Color >= 0 && !o.hexColorLine.isEmpty()) {
    inner.Insert_Color = 0;
    inner.Insert_Hex = o.hexColorLine;
  } else if (outer.Insert_Color >= 0 && o.CLine >= 0) {
    inner.Insert_Color = o.CLine;
    inner.Insert_Hex.clear();
  }
  inner.Insert_LineWeight = 0;
  inner.Fl_Insert = outer.Fl_Insert;
  WDessin& d = Drawing();
  const std::int64_t before = d.Dim_Liste;
  Read_DXF_Block2(inner, made);
  return d.Dim_Liste > before;
}

}  // namespace DXF_Module
