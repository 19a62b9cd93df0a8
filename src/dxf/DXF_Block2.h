// Expanding one block of a DXF file into drawing objects: an INSERT, a
// DIMENSION that names its block, or an insert nested in a block places
// copies of the block's objects into Module1::FDessin, cell by cell of the
// insertion's grid, each finished into its cell, layer and group, and turns
// them together about the insertion point at the end. Each kind of block
// object has its copy step; they share the Expansion of the running call.
#pragma once

#include <QtCore/QString>
#include <cstdint>
#include <vector>

#include "dxf/DXF_Module.h"

class Objet_Dessin;
class Objet_Line;
class Objet_Oval;
class Objet_Arc;
class Objet_String;
class Objet_Polygon;
class Objet_Texture;
class WDessin;

namespace DXF_Module {

// One insertion: where, how large, how turned and in how many cells the
// block lands; points and spacings in file units with Y up.
struct Insertion {
  QString BlockName;
  double X_Insert = 0;
  double Y_Insert = 0;
  // The block's axes before the final turn: a block point (bx, by) lands
  // at (XScale bx + Shear by, YScale by) from the insertion point. A nested
  // block turned inside an unequally scaled one is sheared so, and so is
  // one whose plane is tilted from z; a plain one has no shear.
  double XScale = 1;
  double YScale = 1;
  double Shear = 0;
  // A cell's offset before the final turn: column (Column_Spacing,
  // Column_Step_Y), row (Row_Step_X, Row_Spacing). An insertion of the
  // file's steps along x and y only; a nested grid takes the outer
  // block's axes and its own turn.
  std::int64_t Nb_Columns = 1;
  double Column_Spacing = 0;
  double Column_Step_Y = 0;
  std::int64_t Nb_Rows = 1;
  double Row_Spacing = 0;
  double Row_Step_X = 0;
  // Degrees, in drawing coordinates; used by the final turn only.
  double Rotation = 0;
  // The rotations of the insertions this one is nested in, summed: their
  // final turns turn its copies too.
  double Outer_Rotation = 0;
  std::int64_t Insert_Layer = 0;
  // Below 0: the insertion's own colour, negated; else its layer's colour.
  std::int64_t Insert_Color = 0;
  // That colour as its text where it is a true colour (the insertion's
  // group 420, or its layer's colour the table lacks): the text stands for
  // the number, and Insert_Color says only whose colour it is (below 0 the
  // insertion's own, else its layer's).
  QString Insert_Hex = QString();
  // Above 0 replaces every copy's width.
  double Insert_LineWeight = 0;
  // Every copy goes to Insert_Layer (else a block object's own layer above
  // 0 is kept).
  bool Fl_Insert = true;
};

// What the copy steps of one insertion made of its block's objects, before
// finishing them into their cells, kept for the cells after: by block
// object, the copy and the point it was made at (the object's first point
// placed). A nested insertion is placed alike in every cell of the outer
// grid but for where it stands, so what it made in one cell serves it in
// the others too, moved: each nested insert of the block keeps its own.
struct Made_Copy {
  Ref<Objet_Dessin> copy = {};
  double x0 = 0;
  double y0 = 0;
};
struct Made_Copies {
  std::vector<Made_Copy> copies = {};
  std::vector<Made_Copies> nested = {};
};

// Expands the first block of TabBlock named BlockName (letter case
// ignored). A runtime failure ends it, reported; what was made stays. An
// insertion that is not nested in another counts the copies it makes
// before it makes them, and one that a bound cuts (the objects a drawing
// holds, the points copies may hold) is kept to be told with what it left
// out.
void Read_DXF_Block2(const Insertion& ins);
// The same for a nested insertion, with what it made in the outer grid's
// earlier cells.
void Read_DXF_Block2(const Insertion& ins, Made_Copies& made);
// The copies an insertion makes, nested blocks included, as counted before
// any is made (saturated at the largest count).
std::int64_t Planned_Copies(const Insertion& ins);
// The points a copy holds, what the bound on copies counts: its points, a
// fill's stroke ends, two for each word a text measured.
std::int64_t Copy_Size(const Objet_Dessin& copy);

// The state of one expansion while its copy steps run.
struct Expansion {
  const Insertion& ins;
  const DXF_Block& block;
  // The base point in effect: (0, 0) while a dimension's block expands.
  double xo = 0;
  double yo = 0;
  std::int64_t row = 0;
  std::int64_t col = 0;
  // The cell's offset in drawing units, which the finishing gives.
  double cellDx = 0;
  double cellDy = 0;
  // The block object's first point, placed.
  double x0 = 0;
  double y0 = 0;
  // What the copy steps made in earlier cells, and before them for this
  // nested insertion in the outer grid's earlier cells.
  Made_Copies& made;

  // A block point placed in the drawing (offset from the base point,
  // carried by the insertion's axes, moved to the insertion point, in
  // drawing units, Y down).
  double X(double bx, double by) const {
    const double sheared = ins.Shear != 0 ? (by - yo) * ins.Shear : 0;
    return (ins.X_Insert + (bx - xo) * ins.XScale + sheared) / Coef_Ech;
  }
  double Y(double by) const { return -(ins.Y_Insert + (by - yo) * ins.YScale) / Coef_Ech; }
  // Whether a placed point, moved into its cell, is one a drawing keeps;
  // counts the copy left out when it is not.
  bool Kept(double x, double y) const;
};

// The selection an expansion borrows to turn or hatch its copies is left
// empty when it ends, the marks and the list alike, also on failure.
class BorrowedSelection {
 public:
  explicit BorrowedSelection(WDessin& d) : d_(d) {}
  ~BorrowedSelection();
  BorrowedSelection(const BorrowedSelection&) = delete;
  BorrowedSelection& operator=(const BorrowedSelection&) = delete;

 private:
  WDessin& d_;
};

// The colour and the width a copy is made with, from the block object's
// and the insertion's.
std::int64_t Copy_Colour(std::int64_t blockColour, std::int64_t insertColor);
// A colour as objects hold it: a table index, or -1 with its text.
struct Copy_Colour_Ref {
  std::int64_t index = 7;
  QString hex = QString();
};
// The same rule on a block object's colour (CLine, and hexColorLine where
// CLine is -1) and the insertion's (Insert_Color and Insert_Hex), true
// colours carried: the one the rule picks, a text looked up in the table
// (True_Colour_Index) as an entity's true colour is.
Copy_Colour_Ref Copy_Colour(const Objet_Dessin& blockObject, const Insertion& ins);
double Copy_Width(double blockWidth, double insertLineWeight);

// The copy steps: each appends its copy at the end of the list and says
// whether it did (a copy whose points no drawing holds is not made).
bool Copy_Line(const Expansion& e, const Objet_Line& o);
bool Copy_Oval(const Expansion& e, const Objet_Oval& o);
bool Copy_Arc(const Expansion& e, const Objet_Arc& o);
bool Copy_Polygon(const Expansion& e, const Objet_Polygon& o);
bool Copy_Texture(const Expansion& e, const Objet_Texture& o);
bool Copy_Text(const Expansion& e, const Objet_String& o);
// A hatch definition after its boundary copy, the last object of the list:
// the copy hatched and replaced by its hatch. The number of hatch objects
// left at the end of the list.
std::int64_t Copy_Hatch_Definition(const Expansion& e, const Objet_String& o);
// A nested insert: its block expanded in this cell, with what it made in
// the earlier cells. Whether it added any object.
bool Copy_Nested(const Expansion& e, const Objet_String& o, Made_Copies& made);

// The marker texts of a block definition.
bool Is_Hatch_Definition(const Objet_String& o);
bool Is_Nested_Insert(const Objet_String& o);

// What a nested-insert placeholder keeps of its INSERT beyond its point,
// scales, turn and colour: its grid and its extrusion (a block seen from
// below is mirrored in x). A placeholder that keeps none (a dimension's)
// has one cell and is seen from above.
struct Nested_Grid {
  std::int64_t columns = 1;
  std::int64_t rows = 1;
  double column_spacing = 0;
  double row_spacing = 0;
  // The extrusion direction and the point's elevation along it.
  double nx = 0;
  double ny = 0;
  double nz = 1;
  double z = 0;
};
Nested_Grid Nested_Grid_Of(const Objet_String& placeholder);
void Keep_Nested_Grid(Objet_String& placeholder, const Nested_Grid& g);

// A linear map of file coordinates (Y up): (xx xy / yx yy).
struct Insertion_Axes {
  double xx = 1, xy = 0, yx = 0, yy = 1;
  // A turn counter-clockwise by so many degrees.
  static Insertion_Axes Turned(double degrees);
  Insertion_Axes Then(const Insertion_Axes& inner) const {
    return {xx * inner.xx + xy * inner.yx, xx * inner.xy + xy * inner.yy,
            yx * inner.xx + yy * inner.yx, yx * inner.xy + yy * inner.yy};
  }
};
// The plane of an extrusion direction seen from above (its coordinate
// system by the arbitrary-axis rule, z dropped) and the direction's own x
// and y; false for a direction of no length.
bool Extrusion_Axes(double nx, double ny, double nz, Insertion_Axes& axes, double& ex, double& ey);
// Gives ins its final turn, its axes (scales and shear) and its grid's
// steps from the map of its block's vectors into the frame it lands in and
// the map of its cells' offsets (column spacing, row spacing) there.
void Place_Axes(Insertion& ins, const Insertion_Axes& block, const Insertion_Axes& grid,
                double columnSpacing, double rowSpacing);

}  // namespace DXF_Module
