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
// rows), 3 (spacings) and 4 (the x sign).
constexpr long kGridPoint = 2;
constexpr long kSpacingPoint = 3;
constexpr long kSignPoint = 4;

// A 2 by 2 matrix, file axes (Y up): (xx xy / yx yy).
struct Nested_Axes {
  double xx = 1, xy = 0, yx = 0, yy = 1;
  Nested_Axes Then(const Nested_Axes& inner) const {
    return {xx * inner.xx + xy * inner.yx, xx * inner.xy + xy * inner.yy,
            yx * inner.xx + yy * inner.yx, yx * inner.xy + yy * inner.yy};
  }
};

}  // namespace

Nested_Grid Nested_Grid_Of(const Objet_String& placeholder) {
  Nested_Grid g;
  const auto& xs = placeholder.LPointsX;
  const auto& ys = placeholder.LPointsY;
  if (xs.Count() <= kSignPoint || ys.Count() <= kSignPoint) return g;
  g.columns = Numbers::ToInt64(xs[kGridPoint]);
  g.rows = Numbers::ToInt64(ys[kGridPoint]);
  g.column_spacing = xs[kSpacingPoint];
  g.row_spacing = ys[kSpacingPoint];
  g.x_sign = xs[kSignPoint] < 0 ? -1 : 1;
  return g;
}

void Keep_Nested_Grid(Objet_String& placeholder, const Nested_Grid& g) {
  placeholder.LPointsX.Redim(kSignPoint);
  placeholder.LPointsY.Redim(kSignPoint);
  placeholder.LPointsX[kGridPoint] = static_cast<double>(g.columns);
  placeholder.LPointsY[kGridPoint] = static_cast<double>(g.rows);
  placeholder.LPointsX[kSpacingPoint] = g.column_spacing;
  placeholder.LPointsY[kSpacingPoint] = g.row_spacing;
  placeholder.LPointsX[kSignPoint] = static_cast<double>(g.x_sign);
  placeholder.LPointsY[kSignPoint] = 0;
}

bool Copy_Nested(const Expansion& e, const Objet_String& o) {
  const QString& name = o.Texte;
  if (name.isEmpty()) return false;
  if (g_state.Expanding.contains(name.toCaseFolded()) || g_state.Expanding.size() >= MaxNesting) {
    g_state.Nested_Left_Out += 1;
    return false;
  }
  const Insertion& outer = e.ins;
  const Nested_Grid grid = Nested_Grid_Of(o);
  // The inner insertion in the outer block's coordinates. Seen from below,
  // its block is mirrored in x, its point, its turn and its grid with it.
  double px = o.LPointsX[0];
  const double py = o.LPointsY[0];
  double sx = o.LPointsX[1];
  const double sy = o.LPointsY[1];
  // Degrees in drawing coordinates (Y down), as the final turn takes them.
  double turn = o.angle;
  double columnSpacing = grid.column_spacing;
  if (grid.x_sign < 0) {
    px = -px;
    sx = -sx;
    turn = -turn;
    columnSpacing = -columnSpacing;
  }
  Insertion inner;
  inner.BlockName = name;
  // At the point of the outer cell, before the outer final turn.
  const double cx = static_cast<double>(e.col) * outer.Column_Spacing +
                    (outer.Row_Step_X != 0 ? static_cast<double>(e.row) * outer.Row_Step_X : 0);
  const double cy = (outer.Column_Step_Y != 0 ? static_cast<double>(e.col) * outer.Column_Step_Y
                                              : 0) +
                    static_cast<double>(e.row) * outer.Row_Spacing;
  const double shear = outer.Shear != 0 ? (py - e.yo) * outer.Shear : 0;
  inner.X_Insert = (px - e.xo) * outer.XScale + shear + outer.X_Insert + cx;
  inner.Y_Insert = (py - e.yo) * outer.YScale + outer.Y_Insert + cy;
  if (outer.Shear == 0 && std::abs(outer.XScale) == std::abs(outer.YScale)) {
    // Outer axes at right angles and of one length: the inner turn keeps
    // its size and goes the other way under a mirror.
    const bool mirrored = (outer.XScale < 0) != (outer.YScale < 0);
    inner.XScale = sx * outer.XScale;
    inner.YScale = sy * outer.YScale;
    inner.Rotation = mirrored ? -turn : turn;
    inner.Column_Spacing = columnSpacing * outer.XScale;
    inner.Row_Spacing = grid.row_spacing * outer.YScale;
  } else {
    // The outer axes times the inner turn (counter-clockwise, Y up) and
    // scales, split into a turn and axes sheared along x.
    const Nested_Axes k{outer.XScale, outer.Shear, 0, outer.YScale};
    const double t = -turn / kNestedDegrees;
    const Nested_Axes turned = k.Then({std::cos(t), -std::sin(t), std::sin(t), std::cos(t)});
    const Nested_Axes a = turned.Then({sx, 0, 0, sy});
    double phi = 0;
    if (a.yx != 0) phi = std::atan2(a.yx, a.xx);
    const double c = std::cos(phi);
    const double s = std::sin(phi);
    const Nested_Axes back{c, s, -s, c};
    const Nested_Axes axes = back.Then(a);
    inner.XScale = axes.xx;
    inner.Shear = axes.xy;
    inner.YScale = axes.yy;
    inner.Rotation = -phi * kNestedDegrees;
    // The grid steps turn with the inner block, take the outer axes, and
    // are given before the inner final turn.
    const Nested_Axes steps = back.Then(turned);
    inner.Column_Spacing = steps.xx * columnSpacing;
    inner.Column_Step_Y = steps.yx * columnSpacing;
    inner.Row_Step_X = steps.xy * grid.row_spacing;
    inner.Row_Spacing = steps.yy * grid.row_spacing;
  }
  inner.Nb_Columns = grid.columns;
  inner.Nb_Rows = grid.rows;
  inner.Outer_Rotation = outer.Outer_Rotation + outer.Rotation;
  inner.Insert_Layer = outer.Insert_Layer;
  inner.Insert_Color = outer.Insert_Color < 0 ? outer.Insert_Color
                       : o.CLine >= 0         ? o.CLine
                                              : outer.Insert_Color;
  inner.Insert_LineWeight = 0;
  inner.Fl_Insert = outer.Fl_Insert;
  WDessin& d = Drawing();
  const std::int64_t before = d.Dim_Liste;
  Read_DXF_Block2(inner);
  return d.Dim_Liste > before;
}

}  // namespace DXF_Module
