// A block inserted inside the block being expanded: its placement composed
// with the outer one and expanded in the current cell. A block that is
// being expanded already (a block inserting itself, or a cycle of blocks)
// and a nesting too deep are left out and counted.
#include "document/WDessin.h"
#include "dxf/DXF_Block2.h"
#include "objects/Objet_String.h"

namespace DXF_Module {

bool Copy_Nested(const Expansion& e, const Objet_String& o) {
  const QString& name = o.Texte;
  if (name.isEmpty()) return false;
  if (g_state.Expanding.contains(name.toCaseFolded()) || g_state.Expanding.size() >= MaxNesting) {
    g_state.Nested_Left_Out += 1;
    return false;
  }
  const Insertion& outer = e.ins;
  Insertion inner;
  inner.BlockName = name;
  // Once per outer cell, at the point of that cell: the inner block lands
  // once in each cell, as every other copy does.
  inner.X_Insert = (o.LPointsX[0] - e.xo) * outer.XScale + outer.X_Insert +
                   static_cast<double>(e.col) * outer.Column_Spacing;
  inner.Y_Insert = (o.LPointsY[0] - e.yo) * outer.YScale + outer.Y_Insert +
                   static_cast<double>(e.row) * outer.Row_Spacing;
  inner.XScale = o.LPointsX[1] * outer.XScale;
  inner.YScale = o.LPointsY[1] * outer.YScale;
  inner.Nb_Columns = 1;
  inner.Column_Spacing = 0;
  inner.Nb_Rows = 1;
  inner.Row_Spacing = 0;
  inner.Rotation = o.angle;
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
