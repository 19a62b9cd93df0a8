// The block expansion: the block found by name, its objects copied cell by
// cell, each copy finished into its cell, layer, dash pattern and group,
// and every copy of the call turned about the insertion point at the end.
// Nested inserts expand inside it; a cycle of blocks, a nesting too deep,
// a full drawing and a grid that gives nothing for too long end with what
// was made. A block whose definition was left out makes nothing.
#include "dxf/DXF_Block2.h"

#include <cmath>

#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_String.h"
#include "objects/Objet_Texture.h"
#include "tools/Transforms.h"

namespace DXF_Module {

namespace {

// The block's name stays on the stack of blocks being expanded while its
// expansion runs, whatever ends it.
class Expanding {
 public:
  explicit Expanding(const QString& name) { g_state.Expanding.append(name.toCaseFolded()); }
  ~Expanding() { g_state.Expanding.removeLast(); }
  Expanding(const Expanding&) = delete;
  Expanding& operator=(const Expanding&) = delete;
};

// Whether one more cell or block object may be looked at: not once the
// drawing is full (the refusal is counted, and the dispatch tells the
// entity), nor once the looks that gave no copy have reached the import's
// cap, so that a huge grid of an empty block, or of copies no drawing
// holds, ends as soon as a full one would.
bool Work(const WDessin& d) {
  State& s = g_state;
  if (Drawing_Full(d)) {
    s.Objects_Refused += 1;
    return false;
  }
  if (s.Expansion_Idle >= s.Max_Objects) s.Expansion_Capped = true;
  if (s.Expansion_Capped) {
    s.Expansion_Stopped = true;
    return false;
  }
  s.Expansion_Work += 1;
  return true;
}

// A look that made no copy, nested ones included, counts against the cap.
void Looked(std::int64_t copiesBefore) {
  if (g_state.Copies_Made == copiesBefore) g_state.Expansion_Idle += 1;
}

// The finishing of a copy just made at the end of the list: moved
// into its cell (unless it stands there already), its bounds, its layer,
// the block object's dash pattern, and the insertion's group.
void Finish(WDessin& d, const Expansion& e, const Objet_Dessin& blockObject, bool placed,
            std::int64_t index) {
  Objet_Dessin& copy = *d.Liste_Objet[index];
  // The move gives the copy its bounds.
  if (!placed)
    copy.Deplace(e.cellDx, e.cellDy);
  else
    copy.Min_Max();
  copy.Num_Layer =
      blockObject.Num_Layer > 0 && !e.ins.Fl_Insert ? blockObject.Num_Layer : e.ins.Insert_Layer;
  if (blockObject.isPointille && blockObject.SPointille)
    copy.APointille(true, blockObject.SPointille->valeurs.vec());
  copy.isGrouped = true;
  copy.Num_Group.Append(d.drawing.Nb_groupe);
  g_state.Copies_Made += 1;
}

// Every object the call added turned by the insertion's rotation about the
// insertion point: about the centre of their box, then moved back by how
// far the insertion point turned about it.
void Final_Turn(WDessin& d, const Insertion& ins, std::int64_t atEntry) {
  if (ins.Rotation == 0 || !(d.Dim_Liste > atEntry)) return;
  const BorrowedSelection borrowed(d);
  {
    DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
    CheckedArray<std::int64_t> selected{0};
    for (std::int64_t k = atEntry + 1; k <= d.Dim_Liste; ++k) {
      d.Liste_Objet[k]->Min_Max();
      selected.Append(k);
    }
    edit.Set_Selection(selected, d.Dim_Liste - atEntry);
  }
  const double theta = ins.Rotation / 180 * M_PI;
  Transforms::DoRotate(d, theta, false, true);
  const Objet_Dessin& box = *d.Liste_Objet[0];
  const double cx = (box.LPointsX[1] + box.LPointsX[0]) * 0.5;
  const double cy = (box.LPointsY[1] + box.LPointsY[0]) * 0.5;
  const double px = ins.X_Insert / Coef_Ech;
  const double py = -ins.Y_Insert / Coef_Ech;
  const double dist = Geometrie::Distance(cx, cy, px, py);
  const double a = Geometrie::Angle2Pt(cx, cy, px, py) + ins.Rotation / 180 * M_PI;
  const double nx = cx + dist * std::cos(a);
  const double ny = cy + dist * std::sin(a);
  d.Liste_Move(px - nx, py - ny, false, false);
}

// The copies of the block's objects in the cell of e, object by object.
void Copy_Cell(WDessin& d, Expansion& e, const DXF_Block& block) {
  // The index of the copy the object before made in this cell, for a
  // hatch definition that follows it.
  std::int64_t previousCopy = -1;
  const long n = block.LObjet.LastIndex();
  for (long j = 0; j <= n; ++j) {
    if (!Work(d)) return;
    const std::int64_t atObject = g_state.Copies_Made;
    const Objet_Dessin& o = *block.LObjet[j];
    const bool points = o.LPointsX.Count() >= 1;
    e.x0 = e.X(points ? o.LPointsX[0] : 0);
    e.y0 = e.Y(points ? o.LPointsY[0] : 0);
    bool made = false;
    if (const auto* line = dynamic_cast<const Objet_Line*>(&o)) {
      made = Copy_Line(e, *line);
    } else if (const auto* oval = dynamic_cast<const Objet_Oval*>(&o)) {
      made = Copy_Oval(e, *oval);
    } else if (const auto* text = dynamic_cast<const Objet_String*>(&o)) {
      if (Is_Hatch_Definition(*text)) {
        // Only on the copy the object before made, standing last.
        if (previousCopy >= 1 && previousCopy == d.Dim_Liste) {
          const std::int64_t hatches = Copy_Hatch_Definition(e, *text);
          for (std::int64_t k = d.Dim_Liste - hatches + 1; k <= d.Dim_Liste; ++k)
            Finish(d, e, o, true, k);
        }
        previousCopy = -1;
        Looked(atObject);
        continue;
      }
      if (Is_Nested_Insert(*text)) {
        // The nested copies are finished by their own expansion.
        Copy_Nested(e, *text);
        previousCopy = -1;
        Looked(atObject);
        if (g_state.Expansion_Capped) return;
        continue;
      }
      made = Copy_Text(e, *text);
    } else if (const auto* arc = dynamic_cast<const Objet_Arc*>(&o)) {
      made = Copy_Arc(e, *arc);
    } else if (const auto* polygon = dynamic_cast<const Objet_Polygon*>(&o)) {
      made = Copy_Polygon(e, *polygon);
    } else if (const auto* texture = dynamic_cast<const Objet_Texture*>(&o)) {
      made = Copy_Texture(e, *texture);
    }
    // A step that appended nothing leaves the objects before it alone.
    previousCopy = made ? d.Dim_Liste : -1;
    if (made) Finish(d, e, o, false, d.Dim_Liste);
    Looked(atObject);
  }
}

// The copies of one block, cell by cell.
void Expand(WDessin& d, const Insertion& ins, const DXF_Block& block) {
  // A grid without a column or a row has no cell: its rows alone would
  // otherwise be walked, however many, without any work counted.
  if (ins.Nb_Rows <= 0 || ins.Nb_Columns <= 0) return;
  Expansion e{ins, block};
  Count_Not_Converted(block, ins.Nb_Rows, ins.Nb_Columns);
  if (!Fl_Dimension) {
    e.xo = block.xo;
    e.yo = block.yo;
  }
  for (std::int64_t row = 0; row < ins.Nb_Rows; ++row) {
    for (std::int64_t col = 0; col < ins.Nb_Columns; ++col) {
      if (!Work(d)) return;
      const std::int64_t atCell = g_state.Copies_Made;
      e.row = row;
      e.col = col;
      e.cellDx = static_cast<double>(col) * ins.Column_Spacing / Coef_Ech;
      e.cellDy = -(static_cast<double>(row) * ins.Row_Spacing) / Coef_Ech;
      Copy_Cell(d, e, block);
      Looked(atCell);
      if (g_state.Expansion_Capped) return;
    }
  }
}

}  // namespace

BorrowedSelection::~BorrowedSelection() {
  for (std::int64_t k = 1; k <= d_.NbSelected && k <= d_.Liste_Selected.LastIndex(); ++k) {
    const std::int64_t i = d_.Liste_Selected[k];
    if (i >= 0 && i <= d_.Liste_Objet.LastIndex()) d_.Liste_Objet[i]->isSelected = false;
  }
  DocumentEdit edit(d_, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
  edit.Clear_Selection();
}

bool Expansion::Kept(double x, double y) const {
  if (Coordinate_Kept(x + cellDx) && Coordinate_Kept(y + cellDy)) return true;
  g_state.Copies_Out_Of_Range += 1;
  return false;
}

std::int64_t Copy_Colour(std::int64_t blockColour, std::int64_t insertColor) {
  std::int64_t c = blockColour;
  if (insertColor < 0) c = -insertColor;
  // By layer (256) and by block (0) both take the insertion's colour.
  if (c == 256 || c == 0) c = insertColor < 0 ? -insertColor : insertColor;
  if (c == 0) c = 7;
  return c;
}

double Copy_Width(double blockWidth, double insertLineWeight) {
  return insertLineWeight > 0 ? insertLineWeight : blockWidth;
}

const DXF_Block* Find_Block(const QString& name) {
  return g_state.Block_Index.Find(TabBlock, name);
}

void Read_DXF_Block2(const Insertion& ins) {
  Guarded("DXF_Module:Read_DXF_Block2", [&] {
    WDessin& d = Drawing();
    const std::int64_t atEntry = d.Dim_Liste;
    if (const DXF_Block* block = Find_Block(ins.BlockName)) {
      if (block->Left_Out) {
        // Its definition was left out, and told: so is each insertion.
        g_state.Insertions_Left_Out += 1;
        return;
      }
      const Expanding expanding(block->Name);
      Expand(d, ins, *block);
      if (d.Dim_Liste > atEntry) {
        DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
        edit.Objects_Changed();
      }
    }
    Final_Turn(d, ins, atEntry);
  });
}

}  // namespace DXF_Module
