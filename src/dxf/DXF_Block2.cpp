// The block expansion: the block found by name, its objects copied cell by
// cell, each copy finished into its cell, layer, dash pattern and group,
// and every copy of the call turned about the insertion point at the end.
// Nested inserts expand inside it; a cycle of blocks, a nesting too deep,
// a full drawing, the points copies may hold and a grid that gives nothing
// for too long end with what was made. A block whose definition was left
// out makes nothing. What an insertion makes is counted before it is made,
// and the reading's progress and stop are served while it is made.
#include "dxf/DXF_Block2.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>
#include <vector>

#include "core/Module1_Colors.h"
#include "document/DocumentEdit.h"
#include "document/Layer.h"
#include "document/WDessin.h"
#include "dxf/DXF_TextDecoding.h"
#include "geometry/Geometrie.h"
#include "objects/Module1_Duplicate.h"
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

constexpr std::int64_t kCountless = std::numeric_limits<std::int64_t>::max();

std::int64_t Saturated_Sum(std::int64_t a, std::int64_t b) {
  return a > kCountless - b ? kCountless : a + b;
}
std::int64_t Saturated_Product(std::int64_t a, std::int64_t b) {
  if (a <= 0 || b <= 0) return 0;
  return a > kCountless / b ? kCountless : a * b;
}

// How many looks at cells and block objects go between two servings of the
// reading's progress and stop.
constexpr std::int64_t kLooksPerWatch = 256;

// Whether one more cell or block object may be looked at: not once the
// running insertion met a bound, the drawing is full (the refusal is
// counted, and the dispatch tells the entity), the copies hold the points
// they may, nor once the looks that gave no copy have reached the import's
// cap, so that a huge grid of copies no drawing holds ends as soon as a
// full one would. Now and then the reading's progress shows and its stop is
// taken.
bool Work(const WDessin& d) {
  State& s = g_state;
  if (s.Expansion_Bound != State::Bound::None) return false;
  if (Drawing_Full(d)) {
    s.Objects_Refused += 1;
    s.Expansion_Bound = State::Bound::Objects;
    return false;
  }
  if (s.Copy_Points >= s.Max_Copy_Points) {
    s.Expansion_Bound = State::Bound::Points;
    return false;
  }
  if (s.Expansion_Idle >= s.Max_Objects) s.Expansion_Capped = true;
  if (s.Expansion_Capped) {
    s.Expansion_Stopped = true;
    return false;
  }
  s.Expansion_Work += 1;
  if (s.Expansion_Work % kLooksPerWatch == 0 &&
      Expansion_Watch(s.Copies_Made - s.Expansion_Copies_At, s.Expansion_Planned)) {
    s.Expansion_Bound = State::Bound::Asked;
    return false;
  }
  return true;
}

// The looks at block objects one count may take: a structure of blocks
// that nest in a cycle many times over is counted as making more copies
// than any bound lets through.
constexpr std::int64_t kCountLooks = std::int64_t(1) << 24;

struct Cell_Count {
  std::int64_t copies = 0;
  // The lowest place on the stack of blocks a nested insert named, which
  // leaves it out; the stack's size when none did.
  qsizetype lowest_hit = std::numeric_limits<qsizetype>::max();
};

// The copies one cell of block b makes (b last on stack, the folded names
// of the blocks being expanded or counted), as Copy_Cell makes them: one for
// each object of a kind that has a copy step, a nested insert the copies of
// its block unless it is left out (a block being expanded, a nesting too
// deep, a block missing or left out), nothing for a hatch definition, which
// takes the place of the copy before it. Counted once for each block and
// depth where no block outside its own nesting left a nested insert out.
Cell_Count Count_Cell(const DXF_Block& b, QStringList& stack, std::int64_t& looks) {
  State& s = g_state;
  const qsizetype at = stack.size() - 1;
  const auto key = qMakePair(&b, static_cast<int>(stack.size()));
  if (const auto known = s.Cell_Counts.constFind(key); known != s.Cell_Counts.cend())
    return {*known, stack.size()};
  Cell_Count r;
  r.lowest_hit = stack.size();
  for (const Ref<Objet_Dessin>& ref : b.LObjet) {
    if (++looks > kCountLooks) break;
    const Objet_Dessin* o = ref.get();
    if (const auto* text = dynamic_cast<const Objet_String*>(o)) {
      if (Is_Hatch_Definition(*text)) continue;
      if (!Is_Nested_Insert(*text)) {
        r.copies = Saturated_Sum(r.copies, 1);
        continue;
      }
      if (text->Texte.isEmpty()) continue;
      const qsizetype hit = stack.indexOf(text->Texte.toCaseFolded());
      if (hit >= 0) {
        r.lowest_hit = std::min(r.lowest_hit, hit);
        continue;
      }
      if (stack.size() >= MaxNesting) continue;
      const DXF_Block* inner = Find_Block(text->Texte);
      if (!inner || inner->Left_Out) continue;
      const Nested_Grid grid = Nested_Grid_Of(*text);
      const std::int64_t cells = Saturated_Product(grid.columns, grid.rows);
      if (cells == 0) continue;
      stack.append(inner->Name.toCaseFolded());
      const Cell_Count sub = Count_Cell(*inner, stack, looks);
      stack.removeLast();
      r.copies = Saturated_Sum(r.copies, Saturated_Product(sub.copies, cells));
      r.lowest_hit = std::min(r.lowest_hit, sub.lowest_hit);
      continue;
    }
    if (dynamic_cast<const Objet_Line*>(o) || dynamic_cast<const Objet_Oval*>(o) ||
        dynamic_cast<const Objet_Arc*>(o) || dynamic_cast<const Objet_Polygon*>(o) ||
        dynamic_cast<const Objet_Texture*>(o))
      r.copies = Saturated_Sum(r.copies, 1);
  }
  if (looks > kCountLooks) {
    r.copies = kCountless;
    s.Cell_Counts.insert(key, kCountless);
  } else if (r.lowest_hit >= at) {
    s.Cell_Counts.insert(key, r.copies);
  }
  return r;
}

// The copies one cell of block makes at depth (the blocks being expanded,
// itself included), under the blocks being expanded; counted once.
std::int64_t Cell_Copies(const DXF_Block& block, int depth) {
  State& s = g_state;
  // The counts are of the blocks the table holds now.
  if (s.Cell_Counts_Of != TabBlock.Count()) {
    s.Cell_Counts.clear();
    s.Cell_Counts_Of = TabBlock.Count();
  }
  if (const auto known = s.Cell_Counts.constFind(qMakePair(&block, depth));
      known != s.Cell_Counts.cend())
    return *known;
  QStringList stack = s.Expanding;
  if (stack.size() < depth) stack.append(block.Name.toCaseFolded());
  std::int64_t looks = 0;
  return Count_Cell(block, stack, looks).copies;
}

// A top-level insertion that a bound cut, kept to be told.
void Keep_Cut(State::Cut_Insertions& cuts, const Insertion& ins, std::int64_t made) {
  constexpr std::size_t kNamed = 10;
  const std::int64_t planned = g_state.Expansion_Planned;
  cuts.count += 1;
  if (cuts.named.size() >= kNamed) {
    cuts.left_out = Saturated_Sum(cuts.left_out, std::max<std::int64_t>(planned - made, 0));
    return;
  }
  cuts.named.push_back({.block = ins.BlockName,
                        .x = ins.X_Insert,
                        .y = ins.Y_Insert,
                        .columns = ins.Nb_Columns,
                        .rows = ins.Nb_Rows,
                        .planned = planned,
                        .made = made});
}

// A look that made no copy, nested ones included, counts against the cap.
void Looked(std::int64_t copiesBefore) {
  if (g_state.Copies_Made == copiesBefore) g_state.Expansion_Idle += 1;
}

// The finishing of a copy just made at the end of the list: moved
// into its cell (unless it stands there already) from where it was made
// (shifted from the point its step placed it at), its bounds, its layer,
// the block object's dash pattern, and the insertion's group.
void Finish(WDessin& d, const Expansion& e, const Objet_Dessin& blockObject, bool placed,
            std::int64_t index, double shiftX = 0, double shiftY = 0) {
  Objet_Dessin& copy = *d.Liste_Objet[index];
  // The move gives the copy its bounds.
  if (!placed)
    copy.Deplace(e.cellDx + shiftX, e.cellDy + shiftY);
  else
    copy.Min_Max();
  // A block object on a layer of its own that is off stays there, hidden as
  // that layer says, wherever the layer stands in the table (the last of
  // the file's table is the first of the drawing's); the others land on
  // the insertion's layer, those on layer "0" (or none) as theirs.
  const CheckedArray<Ref<Layer>>& layers = d.drawing.Tab_Layers;
  const std::int64_t own = blockObject.Num_Layer;
  const bool ofItsOwn = own >= 0 && own <= layers.LastIndex() &&
                        layers[static_cast<long>(own)]->NameLayer != QLatin1String("0");
  const bool ownOff = ofItsOwn && !layers[static_cast<long>(own)]->Fl_Visible;
  copy.Num_Layer = ofItsOwn && (!e.ins.Fl_Insert || ownOff) ? own : e.ins.Insert_Layer;
  if (blockObject.isPointille && blockObject.SPointille)
    copy.APointille(true, blockObject.SPointille->valeurs.vec());
  copy.isGrouped = true;
  copy.Num_Group.Append(d.drawing.Nb_groupe);
  g_state.Copies_Made += 1;
  g_state.Copy_Points = Saturated_Sum(g_state.Copy_Points, Copy_Size(copy));
}

// The copies of nested insertions kept for the outer grids' later cells,
// and the points they hold, over one top-level insertion: deep nestings
// of many objects keep no more than these.
constexpr std::int64_t kMaxNestedCopiesKept = std::int64_t(1) << 16;
constexpr std::int64_t kMaxNestedPointsKept = std::int64_t(1) << 20;

// The copy a step made of block object j in an earlier cell, before its
// finishing: until the finishing moves it into its cell every cell's copy
// is the same, so a text is measured and an ellipse sampled once for all
// the cells, and for all the cells of the grids around. Null when there is
// none.
const Made_Copy* Made_Before(const Expansion& e, long j) {
  const std::size_t k = static_cast<std::size_t>(j);
  return k < e.made.copies.size() && e.made.copies[k].copy ? &e.made.copies[k] : nullptr;
}

// What the nested insert at block object j made in earlier cells.
Made_Copies& Nested_Made(Expansion& e, long j) {
  const std::size_t k = static_cast<std::size_t>(j);
  if (e.made.nested.size() <= k) e.made.nested.resize(k + 1);
  return e.made.nested[k];
}

// A copy of what a copy step made, as it is: a text keeps its measured
// lines, a polygon its points, each list just as long as it is.
Ref<Objet_Dessin> Copy_Of(const Ref<Objet_Dessin>& made) {
  if (const Ref<Objet_String> text = made.as<Objet_String>())
    return Objet_String::Laid_Out_Copy(text);
  const Objet_Dessin& m = *made;
  if (typeid(m) == typeid(Objet_Polygon)) {
    const Ref<Objet_Polygon> copy = Objet_Dessin::Make<Objet_Polygon>();
    copy->Objet_Dessin::Constructor(made);
    copy->LPointsX = made->LPointsX;
    copy->LPointsY = made->LPointsY;
    copy->Min_Max();
    return copy;
  }
  return Module1::duplicObject(made);
}

// The copy just made of block object j, kept for the cells after this one
// with the point it was made at.
void Keep_Made(WDessin& d, Expansion& e, long j) {
  const Ref<Objet_Dessin>& copy = d.Liste_Objet[d.Dim_Liste];
  if (copy->LPointsX.Count() < 2 || copy->LPointsY.Count() < 2) return;
  // A top-level insertion's are its block's objects, freed with its grid.
  State& s = g_state;
  if (s.Expanding.size() > 1) {
    if (s.Nested_Copies_Kept >= kMaxNestedCopiesKept ||
        s.Nested_Points_Kept >= kMaxNestedPointsKept)
      return;
    s.Nested_Copies_Kept += 1;
    s.Nested_Points_Kept = Saturated_Sum(s.Nested_Points_Kept, Copy_Size(*copy));
  }
  const std::size_t k = static_cast<std::size_t>(j);
  if (e.made.copies.size() <= k) e.made.copies.resize(k + 1);
  e.made.copies[k] = {.copy = Copy_Of(copy), .x0 = e.x0, .y0 = e.y0};
}

// A copy of an earlier cell's copy appended, shifted from where it was made
// to this cell's point (no shift in the cells of its own grid), when its
// cell keeps it within what a drawing holds.
bool Copy_Again(WDessin& d, const Expansion& e, const Made_Copy& made, double shiftX,
                double shiftY) {
  const Objet_Dessin& m = *made.copy;
  if (!e.Kept(m.Min_x + shiftX, m.Min_y + shiftY) || !e.Kept(m.Max_x + shiftX, m.Max_y + shiftY))
    return false;
  const Ref<Objet_Dessin> copy = Copy_Of(made.copy);
  DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
  edit.Append(copy);
  return true;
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
    e.x0 = e.X(points ? o.LPointsX[0] : 0, points ? o.LPointsY[0] : 0);
    e.y0 = e.Y(points ? o.LPointsY[0] : 0);
    bool made = false;
    // How far a copy made before is moved from where it was made.
    double shiftX = 0;
    double shiftY = 0;
    const auto again = [&](const Made_Copy& before) {
      shiftX = e.x0 - before.x0;
      shiftY = e.y0 - before.y0;
      return Copy_Again(d, e, before, shiftX, shiftY);
    };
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
        Copy_Nested(e, *text, Nested_Made(e, j));
        previousCopy = -1;
        Looked(atObject);
        if (g_state.Expansion_Capped) return;
        continue;
      }
      if (const Made_Copy* before = Made_Before(e, j)) {
        made = again(*before);
        if (made) Count_Text_Size(before->copy->Ep_Trait);
      } else {
        made = Copy_Text(e, *text);
        if (made) Keep_Made(d, e, j);
      }
    } else if (const auto* arc = dynamic_cast<const Objet_Arc*>(&o)) {
      made = Copy_Arc(e, *arc);
    } else if (const auto* polygon = dynamic_cast<const Objet_Polygon*>(&o)) {
      if (const Made_Copy* before = Made_Before(e, j)) {
        made = again(*before);
      } else {
        made = Copy_Polygon(e, *polygon);
        if (made) Keep_Made(d, e, j);
      }
    } else if (const auto* texture = dynamic_cast<const Objet_Texture*>(&o)) {
      made = Copy_Texture(e, *texture);
    }
    // A step that appended nothing leaves the objects before it alone.
    previousCopy = made ? d.Dim_Liste : -1;
    if (made) Finish(d, e, o, false, d.Dim_Liste, shiftX, shiftY);
    Looked(atObject);
  }
}

// The copies of one block, cell by cell.
void Expand(WDessin& d, const Insertion& ins, const DXF_Block& block, Made_Copies& made) {
  // A grid without a column or a row has no cell: its rows alone would
  // otherwise be walked, however many, without any work counted.
  if (ins.Nb_Rows <= 0 || ins.Nb_Columns <= 0) return;
  Expansion e{.ins = ins, .block = block, .made = made};
  Count_Not_Converted(block, ins.Nb_Rows, ins.Nb_Columns);
  // A block whose cells make nothing is not walked, however large its grid.
  if (Cell_Copies(block, static_cast<int>(g_state.Expanding.size())) == 0) return;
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
      // A nested grid may step across the axes too.
      const double across_x = ins.Row_Step_X != 0 ? static_cast<double>(row) * ins.Row_Step_X : 0;
      const double across_y =
          ins.Column_Step_Y != 0 ? static_cast<double>(col) * ins.Column_Step_Y : 0;
      e.cellDx = (static_cast<double>(col) * ins.Column_Spacing + across_x) / Coef_Ech;
      e.cellDy = -(static_cast<double>(row) * ins.Row_Spacing + across_y) / Coef_Ech;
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

Copy_Colour_Ref Copy_Colour(const Objet_Dessin& blockObject, const Insertion& ins) {
  const std::int64_t c = blockObject.CLine;
  const bool byInsertion = ins.Insert_Color < 0 || c == 256 || c == 0;
  const QString hex = byInsertion ? ins.Insert_Hex
                      : c < 0     ? QString(blockObject.hexColorLine)
                                  : QString();
  if (hex.isEmpty()) return {Copy_Colour(c, ins.Insert_Color), {}};
  State& s = g_state;
  if (hex != s.Copy_Hex_Asked) {
    s.Copy_Hex_Index =
        True_Colour_Index(Module1::ColourTextValue(hex) & 0xFFFFFF, -1, &s.Copy_Hex_Taken);
    s.Copy_Hex_Asked = hex;
  }
  return {s.Copy_Hex_Index, s.Copy_Hex_Taken};
}

double Copy_Width(double blockWidth, double insertLineWeight) {
  return insertLineWeight > 0 ? insertLineWeight : blockWidth;
}

const DXF_Block* Find_Block(const QString& name) {
  return g_state.Block_Index.Find(TabBlock, name);
}

std::int64_t Copy_Size(const Objet_Dessin& copy) {
  std::int64_t n = copy.LPointsX.Count();
  // By the kind's number: this runs for every copy.
  const std::int64_t kind = copy.Return_type();
  if (kind == 10)
    if (const auto* fill = dynamic_cast<const Objet_Texture*>(&copy)) n += fill->Tabx.Count();
  if (kind == 5)
    if (const auto* text = dynamic_cast<const Objet_String*>(&copy))
      for (const mStyledParagraph* p : text->mTabPara) n += 2 * p->lg_cumul_mots.Count();
  return n;
}

std::int64_t Planned_Copies(const Insertion& ins) {
  const DXF_Block* block = Find_Block(ins.BlockName);
  if (!block || block->Left_Out) return 0;
  const std::int64_t cell = Cell_Copies(*block, static_cast<int>(g_state.Expanding.size()) + 1);
  return Saturated_Product(Saturated_Product(ins.Nb_Rows, ins.Nb_Columns), cell);
}

void Read_DXF_Block2(const Insertion& ins) {
  Made_Copies kept;
  Read_DXF_Block2(ins, kept);
}

void Read_DXF_Block2(const Insertion& ins, Made_Copies& kept) {
  State& s = g_state;
  const bool top = s.Expanding.isEmpty();
  if (top) {
    s.Nested_Copies_Kept = 0;
    s.Nested_Points_Kept = 0;
    s.Copy_Hex_Asked.clear();
    s.Expansion_Bound = State::Bound::None;
    s.Expansion_Copies_At = s.Copies_Made;
    s.Expansion_Refused_At = s.Objects_Refused;
    s.Expansion_Planned =
        Guarded("DXF_Module:Read_DXF_Block2", std::int64_t(0), [&] { return Planned_Copies(ins); });
  }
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
      Expand(d, ins, *block, kept);
      if (d.Dim_Liste > atEntry) {
        DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
        edit.Objects_Changed();
      }
    }
    Final_Turn(d, ins, atEntry);
  });
  if (!top) return;
  Expansion_Ended();
  const std::int64_t made = s.Copies_Made - s.Expansion_Copies_At;
  if (s.Expansion_Bound == State::Bound::Points) {
    Keep_Cut(s.Cut_At_Points, ins, made);
  } else if (s.Expansion_Bound == State::Bound::Objects && made > 0) {
    // Told as this insertion, cut, rather than as an entity the full
    // drawing left out.
    Keep_Cut(s.Cut_At_Objects, ins, made);
    s.Objects_Refused = s.Expansion_Refused_At;
  }
}

}  // namespace DXF_Module
