// Opening DXF drawings, and DWG drawings through the outside converter: the
// state every DXF reader shares, the steps of an import and the readers of
// the sections and tables. An import makes a new drawing window, asks the
// import options, reads the file pair by pair into the window, finishes the
// drawing and shows it. Only one import runs at a time.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QPair>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/TPointille.h"
#include "dxf/DXF_Records.h"
#include "geometry/Geometrie.h"
#include "platform/RuntimeFailure.h"
#include "platform/WorkCount.h"

class QIODevice;
class Objet_Dessin;
class Objet_Texture;
class WDessin;

namespace DXF_Module {

class PairReader;

// --- The steps of an import -----------------------------------------------------

// Reads the DXF file (ending ".dxf") or converts and reads the DWG file
// (ending ".dwg", any letter case) into a new drawing window.
void Do_Open_DWg_DXF_File(const QString& path, const QString& ending);
// Makes the drawing window, asks the options, reads LFiledxf, finishes the
// drawing and shows it. path is the file the import started from.
void Do_Open_DXF_File(const QString& path);
// The DWG file converted to a temporary DXF file; empty when none results.
QString Do_Open_DWg_File(const QString& path);
// The extents pre-scan and the options dialog: false when LFiledxf cannot
// be opened, or when the options were given up (Options_Given_Up).
bool Init_Read_DXF_File();
// Reads LFiledxf into Module1::FDessin, handing each section or table to
// its reader.
void Read_DXF_File();
// The pair just read names a section or table that Read_DXF_File reads.
bool Names_Known_Section(const PairReader& in);
// Turns, trims, places and sizes the drawing read, orders its layers' runs,
// empties the import's tables, closes the progress window and tells the
// user what was left out.
void End_Read_DXF_File();
// The reading's tables emptied (blocks, dimension styles, line types, the
// layers' line types, external references, lookups), as the finishing
// leaves them.
void Forget_Reading();

// --- The converter ------------------------------------------------------------------

// The converter program "TWKDtoDWG": the regular executable file of that
// name beside the program; empty when there is none. Start-up and every
// import ask it.
QString Converter();
// Looks for the converter in folder instead (empty: beside the program).
void SetConverterFolderForTests(const QString& folder);
// The DXF file of a conversion deleted, with the private folder it stands in;
// every such file still held, at the end of an import.
void Delete_Converted(const QString& file);
void Delete_All_Converted();

// --- External references -------------------------------------------------------------

// Loads the references TabXRef names now into Module1::FDessin; startedFrom
// is the file the import started from, beside which they are looked for.
void Load_XRefs(const QString& startedFrom);
// The file a reference's path names: walked from folder component by
// component ("\" between them, "." and ".." as usual), else the file of its
// last component in folder.
QString Find_XRef_Candidate(const QString& pathName, const QString& folder);
// The candidate when it is a regular file, else the file the user picks
// (empty when cancelled).
QString Find_XRef_File(const QString& pathName, const QString& folder);

// --- Readers of the sections and tables -------------------------------------------

void Read_DXF_Header(PairReader& in);
void Read_DXF_LType(PairReader& in);
void Read_DXF_Layer(PairReader& in);
void Read_DXF_Entities(PairReader& in);
// The BLOCKS section: each BLOCK into a DXF_Block of TabBlock, its entities
// handed to the block readers.
void Read_DXF_Blocks(PairReader& in);

// --- Entity readers (the frame is in DXF_Entity.h) -----------------------------------

// The ENTITIES reader of an entity kind: called on the entity's code-0
// pair, it reads the entity's pairs up to the code-0 pair that ends it (or
// the end of the file), which it leaves current, and adds what it makes to
// Module1::FDessin.
using EntityReader = void (*)(PairReader& in);
// The block-definition reader of an entity kind: the same, appending what
// it makes to TabBlock(block).LObjet in block form.
using BlockReader = void (*)(PairReader& in, std::int64_t block);

void Read_DXF_Line(PairReader& in);
void Read_DXF_Block_Line(PairReader& in, std::int64_t block);
// An INSERT: its block expanded into the drawing, one new group; inside a
// block, kept as a nested-insert placeholder.
void Read_DXF_Insert(PairReader& in);
void Read_DXF_Block_Insert(PairReader& in, std::int64_t block);
// A POLYLINE with its VERTEX records and SEQEND: runs, arcs, mesh faces.
void Read_DXF_Polyline(PairReader& in);
void Read_DXF_Block_Polyline(PairReader& in, std::int64_t block);
// An LWPOLYLINE: polygons for its straight runs, arcs for its bulges.
void Read_DXF_LWPolyline(PairReader& in);
void Read_DXF_Block_LWPolyline(PairReader& in, std::int64_t block);
// A HATCH: a solid one's boundary paths as filled polygons when the import
// reads hatches; a pattern one passed over and counted.
void Read_DXF_Hatch(PairReader& in);
void Read_DXF_Block_Hatch(PairReader& in, std::int64_t block);
// A filled shape is written as its solid hatch and then its own outline
// record: when the object at hatch is such a fill and the last object, just
// made by the record after it, outlines the same boundary on the same layer,
// the two become that outline, filled.
void Join_Fill_Outline(std::int64_t hatch);
// Whether outline (an oval, an arc, a polygon or a text) outlines the
// boundary that the solid hatch's object fill fills; path is the polygon
// the hatch's path gave when fill is the circle taken for it, else null.
bool Same_Boundary(const Objet_Dessin& fill, const Objet_Dessin& outline,
                   const Objet_Dessin* path = nullptr);
// The circle that the closed boundary polygon read from a file follows:
// the shape recognition's circle (or the one the points lie on to the last
// digits, which the recognition refuses) when every point of the polygon
// lies within a small share of the radius of it; else the polygon itself.
Ref<Objet_Dessin> Boundary_Circle(const Ref<Objet_Dessin>& polygon);
// A SPLINE: converted to Release 12 by the outside converter when there is
// one, the first POLYLINE of its output read as the SPLINE's; else made
// straight into what the import's own conversion would give, as the
// POLYLINE reader would read it back. When that gives nothing, read to the
// pair that ends it and counted as not converted.
void Read_DXF_Spline(PairReader& in);
void Read_DXF_Block_Spline(PairReader& in, std::int64_t block);
// The bounds of the import's own conversion where unit file units make one
// drawing unit: a spline within the import's curve tolerance, the vertex
// and stroke caps of the state.
DXF_Release12::Limits Conversion_Limits(double unit);
// The one SPLINE (in just after its "SPLINE") or pattern HATCH (in just
// after its pattern name, header its pairs so far) copied into a DXF file
// of its own and converted to Release 12: the converted file, held until
// Delete_Converted (or, without an outside converter, the Release 12 text of
// the import's own conversion); empty when that failed. in is left on the
// pair that ends the entity, when it was reached; the lineweight (group
// 370) is taken as a width in points.
struct Converted_Entity {
  QString file;
  QByteArray text;
  // What the import's own conversion could not do.
  int fault = 0;
  bool Empty() const { return file.isEmpty() && text.isEmpty(); }
};
// With entity, the SPLINE's pairs as they went to the conversion, "0" and
// its name first.
Converted_Entity Temp_Spline(PairReader& in, double& lineweight, QByteArray* entity = nullptr);
Converted_Entity Temp_Hatch(PairReader& in, double& lineweight, const QByteArray& header);
// The LINE entities of a converted pattern hatch, read to the end of in, as
// the strokes of one texture: divided by Coef_Ech with y turned down, or as
// the file has them (blockForm, which also takes the layer from the file's
// code-8 pairs outside the LINEs). Null when the file holds no LINE.
Ref<Objet_Texture> Texture_Of_Lines(PairReader& in, bool blockForm, std::int64_t& layer);
// The entities a block left unconverted and the solid hatch paths it
// passed over, counted once per copy of it.
void Count_Not_Converted(const DXF_Block& block, std::int64_t rows, std::int64_t columns);
// The end message's line on them ("2 SPLINE, 1 HATCH (pattern) not
// converted"); empty when there were none.
QString Not_Converted_Text();

// A text size from a file: at least 1.
std::int64_t CalculTailleTexte(std::int64_t size);
// The first block of TabBlock of that name (letter case ignored); null when
// none.
const DXF_Block* Find_Block(const QString& name);

// The readers of the ENTITIES section by entity name (letter case ignored);
// null for a kind that is skipped (and counted).
EntityReader Entity_Reader(QByteArrayView name);
// The block-definition readers, the same way.
BlockReader Block_Reader(QByteArrayView name);
// The name of a kind that has a reader, as the end message spells it
// (letter case ignored); empty for any other.
QByteArrayView Kind_Name(QByteArrayView name);

// --- Layers and colours ---------------------------------------------------------------

// The index of the layer of Module1::FDessin that a record's layer name
// denotes, searched from 0 to Nb_Layers (the lowest index wins; letter case
// ignored; while an external reference is read, under XRef_Name + "|" +
// name); -1 when none. "0" is the layer named "0", or layer 0 when no layer
// has that name.
std::int64_t Find_Num_Layer(const QString& name);
// The same for the name as the file spells it; the last name looked up is
// remembered, so that a run of entities on one layer decodes it once.
std::int64_t Find_Num_Layer(QByteArrayView name);
// The layer of an entity of a block definition: as Find_Num_Layer, but -1
// (none of its own) for DXF's layer "0", whose copies take their
// insertion's layer, wherever the table puts a layer of that name or none.
std::int64_t Find_Block_Layer(QByteArrayView name);
// Whether a LAYER record of that colour number (negative: off) and flags
// (group 70) comes in hidden: off, or frozen.
bool Layer_Record_Hidden(std::int64_t colourNumber, std::int64_t flags);
// Whether the import reads entities of that kind (a name after a code 0);
// the others it passes over and counts.
bool Entity_Kind_Read(QByteArrayView name);
// A DXF colour number as an index of the standard colour table.
std::int64_t Couleur_PCToMac(std::int64_t n);
// The colour a record's true colour (group 420: red, green and blue in one
// number) gives: the table colour of that value, number (a table index, -1
// for none) first, else the lowest; -1 for a colour the table lacks, which
// hex (ColourText) then holds.
std::int64_t True_Colour_Index(std::int64_t rgb, std::int64_t number, QString* hex = nullptr);
// The white the export gives a white fill (other programs print an exact
// white as black, their foreground on paper); a solid fill of it reads
// back as the table's white.
inline constexpr std::int64_t Paper_White = 0xFEFEFE;
// The index in LType_Name (0 to Nb_LType) of the first line type of that
// name, letter case ignored; -1 when none.
std::int64_t Find_LType(const QString& name);

// The drawing being filled, Module1::FDessin; a failure when there is none.
WDessin& Drawing();

// Between two steps of a block's expansion, done of total copies made:
// about as often as between the pairs read, the reading's progress shows
// the insertion's share and its stop is taken. Whether the reading was
// asked to stop. Expansion_Ended shows the reading's own progress again.
bool Expansion_Watch(std::int64_t done, std::int64_t total);
void Expansion_Ended();

// --- The import's counts and caps ----------------------------------------------------

// An entity that was not read: its kind has no reader (yet), or its
// coordinates are not finite or lie beyond what a drawing holds.
void Count_Not_Read(QByteArrayView kind);
void Count_Out_Of_Range(QByteArrayView kind);
// An entity left out because its layer is none the file defines.
void Count_On_Undefined_Layer(QByteArrayView kind);
// An entity left out because a value of it spells no number (NaN, an
// infinity).
void Count_Not_A_Number(QByteArrayView kind);
// An entity left out, whole or in part, because the drawing held as many
// objects as an import makes.
void Count_At_Object_Cap(QByteArrayView kind);
// An entity read into the drawing, and the objects it made.
void Count_Read(QByteArrayView kind, std::int64_t objects);
// Whether one more object may be made in the drawing. At the cap the
// object is refused (counted in Objects_Refused, which the ENTITIES
// dispatch reads to tell the entity); the reading goes on.
bool Room_For_Object();
// The drawing holds as many objects as an import makes.
bool Drawing_Full(const WDessin& d);
// A text of an MTEXT or TEXT cut to the bound of one text (Max_Text_Chars),
// told once per text; a cut already made while its chunks were joined is
// told the same way.
void Bound_Text(QString& text, bool cutAlready);
// The largest coordinate, in drawing units, that an import keeps.
constexpr double MaxCoordinate = Geometrie::MaxCoordinate;
// A coordinate the import keeps: finite and within MaxCoordinate.
inline bool Coordinate_Kept(double v) { return Geometrie::Within_Reach(v); }

// --- Module state ---------------------------------------------------------------------

struct State {
  // The DXF file being read, the import started from a DWG file, the
  // converter program.
  QString LFiledxf;
  // The name of the file the user opened (a DWG's, not its conversion's),
  // which the end message names.
  QString Opened_Name;
  bool Fl_DWGFile = false;
  QString DwgToDxfFI;
  // An external reference is being read, inserted as the block XRef_Name.
  bool Fl_It_is_an_XRef = false;
  QString XRef_Name;

  // File units per drawing unit, the divisor of dash lengths, the scale.
  double Coef_Ech = 0;
  double Coef_Pointille = 0;
  double DXF_Echelle = 0;

  // The extents: as the file gives them, then in drawing units.
  double ExtMinX_DXF = 0;
  double ExtMinY_DXF = 0;
  double ExtMaxX_DXF = 0;
  double ExtMaxY_DXF = 0;
  // Both corners came from the file being imported.
  bool Fl_Extents_Read = false;
  // The file being read was written by LibreCAD's library, whose standard
  // line types (under its names, in its numbers) are millimetres of the
  // paper it prints on, whatever the file's unit and scale.
  bool Paper_Line_Types = false;

  // The import options.
  bool Fl_DeleteOut = false;
  bool Fl_Del_Layer_WObject = false;
  bool Fl_Read_Hatch = false;
  bool Fl_Load_XRef = false;
  bool Fl_model_space = true;
  bool Fl_paper_space = false;

  // Tables read from the file.
  CheckedArray<Ref<DXF_Block>> TabBlock;
  CheckedArray<Ref<DIMSTYLE>> TabDimStyle;
  CheckedArray<Ref<X_Ref>> TabXRef;
  CheckedArray<Ref<TPointille>> LPointille;
  QStringList LType_Name;
  std::int64_t Nb_LType = 0;
  QStringList TabLType_Layer;
  std::int64_t Nb_Layers = 0;
  std::int64_t Nb_Pointille = 0;

  // The rotation of the file's user coordinate system, in radians.
  double UCS_angle = 0;
  // The shift and size of the finished drawing.
  double XoDXF = 0;
  double YoDXF = 0;
  double LargDXF = 0;
  double HautDXF = 0;

  // A dimension's block is being expanded: base points count as (0, 0).
  bool Fl_Dimension = false;
  // A table's entries by folded name, the first of each name: made again
  // when the table's count has changed since (Forget makes it so).
  struct NameIndex {
    QHash<QString, long> at;
    long count = -1;
    void Forget() { count = -1; }
    // The entry named so, or null.
    template <class Table>
    auto Find(const Table& table, const QString& name) -> decltype(table[0].get()) {
      if (count != table.Count()) {
        at.clear();
        for (long i = table.LastIndex(); i >= 0; --i)
          if (table[i]) at.insert(table[i]->Name.toCaseFolded(), i);
        count = table.Count();
        WorkCount::Add(count);
      }
      WorkCount::Add(1);
      const auto found = at.constFind(name.toCaseFolded());
      return found == at.cend() ? nullptr : table[*found].get();
    }
  };
  // The blocks, rebuilt once the BLOCKS section is read; the dimension
  // styles and the external references, looked up for every DIMENSION and
  // INSERT, at each reading.
  NameIndex Block_Index;
  NameIndex DimStyle_Index;
  NameIndex XRef_Index;
  // The folded names of the blocks being expanded, outermost first.
  QStringList Expanding;
  // What the insertions of this import did: insertions expanded, copies
  // made, nested inserts left out (a cycle, or too deep), copies whose
  // points no drawing holds, insertions cut at the cap; cell visits and
  // block objects looked at, counted against the cap; the running
  // expansion met the cap.
  std::int64_t Inserts_Expanded = 0;
  std::int64_t Copies_Made = 0;
  std::int64_t Nested_Left_Out = 0;
  std::int64_t Copies_Out_Of_Range = 0;
  std::int64_t Insertions_Cut = 0;
  std::int64_t Expansion_Work = 0;
  // Cells and block objects looked at that gave no copy: copies no drawing
  // holds. Past Max_Objects of them every later insertion is cut
  // (Expansion_Capped), so that no file makes the expansion run for ever;
  // the running one stopped on it (Expansion_Stopped).
  std::int64_t Expansion_Idle = 0;
  bool Expansion_Capped = false;
  bool Expansion_Stopped = false;
  // The points the copies of this import's insertions hold (a text's
  // measured words counted as points too), bounded by Max_Copy_Points: a
  // grid costs nothing in the file, so its copies take at most that much
  // memory between them, whatever the grid says.
  std::int64_t Copy_Points = 0;
  std::int64_t Max_Copy_Points = std::int64_t(1) << 24;
  // The copies of nested insertions the running top-level insertion keeps
  // for the later cells of the grids around them, and their points.
  std::int64_t Nested_Copies_Kept = 0;
  std::int64_t Nested_Points_Kept = 0;
  // The last true colour an insertion's copies were given, and what the
  // colour table made of it: the copies of one block come in runs of one
  // colour.
  QString Copy_Hex_Asked;
  std::int64_t Copy_Hex_Index = -1;
  QString Copy_Hex_Taken;
  // The running top-level insertion: the bound it met (the drawing's
  // objects, the copies' points, the reading's stop), the copies it makes
  // as counted before, and the copies made and objects refused before it.
  enum class Bound { None, Objects, Points, Asked };
  Bound Expansion_Bound = Bound::None;
  std::int64_t Expansion_Planned = 0;
  std::int64_t Expansion_Copies_At = 0;
  std::int64_t Expansion_Refused_At = 0;
  // The copies one cell of a block makes, nested blocks included, counted
  // before any is made, by block and depth; TabBlock's count when counted.
  QHash<QPair<const DXF_Block*, int>, std::int64_t> Cell_Counts;
  long Cell_Counts_Of = -1;
  // The insertions cut at each bound (the drawing's objects, the copies'
  // points): the first few by name, how many there were, and how many
  // copies those not named left out.
  struct Cut_Insertion {
    QString block;
    double x = 0;
    double y = 0;
    std::int64_t columns = 1;
    std::int64_t rows = 1;
    std::int64_t planned = 0;
    std::int64_t made = 0;
  };
  struct Cut_Insertions {
    std::vector<Cut_Insertion> named;
    std::int64_t count = 0;
    std::int64_t left_out = 0;
  };
  Cut_Insertions Cut_At_Objects;
  Cut_Insertions Cut_At_Points;
  // Objects kept in block definitions, bounded by Max_Block_Objects: a block
  // that would pass the bound is left out whole (its definition stays,
  // empty and marked), and so are its insertions.
  std::int64_t Block_Objects = 0;
  std::int64_t Blocks_Left_Out = 0;
  std::int64_t Insertions_Left_Out = 0;

  // The object that the solid hatch just read made alone, which the record
  // after it may outline; 0 when none.
  std::int64_t Solid_Hatch_Object = 0;
  // That object while the record after it is read; 0 when none.
  std::int64_t Fill_Before = 0;
  // When that object is the circle its path was taken for, the polygon the
  // path gave: the record after it may be the outline that polygon was
  // written from.
  Ref<Objet_Dessin> Solid_Hatch_Path;
  // When that object's one path is a rounded box's outline (sides and
  // quarter turns), that box: the record after it may be the box's outline.
  Ref<Objet_Dessin> Solid_Hatch_Box;
  // The whole ellipse that the entity after such a hatch was sampled from,
  // in drawing units: centre, semi-axes, and the turn that undoes its
  // major axis's; set is false when none.
  struct Ellipse_Curve {
    bool set = false;
    double cx = 0, cy = 0, a = 0, b = 0, turn = 0;
  };
  Ellipse_Curve Sampled_Ellipse;

  // The entity being read is visible (no group 60 = 1).
  bool Fl_Entitie_Visible = false;
  // The layer name of the entity a conversion copied.
  QString layer_name;

  // What this import left out, by entity kind, and whether a cap was met.
  std::map<QByteArray, std::int64_t> Not_Read;
  std::map<QByteArray, std::int64_t> Out_Of_Range;
  std::map<QByteArray, std::int64_t> On_Undefined_Layer;
  std::map<QByteArray, std::int64_t> Not_A_Number;
  std::map<QByteArray, std::int64_t> At_Object_Cap;
  // The entities read into the drawing, and the objects they made, by kind.
  std::map<QByteArray, std::int64_t> Read;
  std::map<QByteArray, std::int64_t> Objects_Made;
  // Objects refused because the drawing was full (Room_For_Object, the
  // block expansion).
  std::int64_t Objects_Refused = 0;
  std::int64_t Lines_Cut = 0;
  // Layer names of the LAYER table cut at the longest line kept.
  std::int64_t Layer_Names_Read_Cut = 0;
  // Texts cut to Max_Text_Chars; faces of polyface meshes left out for a
  // vertex number the mesh has no vertex for.
  std::int64_t Texts_Cut = 0;
  std::int64_t Faces_Left_Out = 0;
  // Texts larger than a text is drawn (StyledText::kLargestSize).
  std::int64_t Texts_Drawn_Smaller = 0;
  // The file read ended before its end marker or inside a section: cut.
  bool File_Cut = false;
  // The user stopped the reading: the references it names are not read.
  bool Reading_Stopped = false;
  // The import options ended with Escape: no drawing is made of the file.
  bool Options_Given_Up = false;
  // SPLINE and pattern HATCH entities left unconverted.
  std::int64_t Splines_Not_Converted = 0;
  std::int64_t Hatches_Not_Converted = 0;
  // Solid HATCH paths that give no fill: an elliptic-arc or spline edge.
  std::int64_t Solid_Paths_Passed_Over = 0;
  // The flattening of the solid hatches of the file being read, chosen at
  // its first solid hatch for that file and the scale it is read at: the
  // least tolerance every hatch's curves keep to (drawing units; 0, the
  // chords the flattening gives), and the points its hatches may still
  // take. The file's hatches may take a point for each 16 bytes they spend
  // and what is left of the import's Max_Hatch_Points beyond them (an
  // external reference's file after the main one: Hatch_Points_Taken and
  // Hatch_Bytes_Taken, the points and bytes of the hatches read so far);
  // one hatch a point for each 16 of its bytes, or Hatch_Points_Besides
  // when that is more, a hatch past that drawn coarser on its own. Those
  // drawn with fewer chords are counted, with how far their curves stray at
  // most (drawing units) and whether one of them has several curves.
  struct Hatch_Flattening {
    bool chosen = false;
    QString file;
    double scale = 0;
    double tolerance = 0;
    std::size_t left = 0;
  };
  Hatch_Flattening Hatch_Flat;
  std::size_t Max_Hatch_Points = 1 << 21;
  std::size_t Hatch_Points_Besides = 65536;
  std::size_t Hatch_Points_Taken = 0;
  std::int64_t Hatch_Bytes_Taken = 0;
  std::int64_t Hatches_Coarse = 0;
  double Hatch_Coarse_Away = 0;
  bool Hatch_Coarse_Curves = false;
  // Of those, the splines whose data is no curve and the hatches whose
  // boundary does not close; the pattern hatches cut at the stroke bound;
  // and the ones converted.
  std::int64_t Splines_Not_Curves = 0;
  std::int64_t Hatches_Open_Boundary = 0;
  std::int64_t Hatches_Capped = 0;
  std::int64_t Splines_Converted = 0;
  std::int64_t Hatches_Converted = 0;
  // The bounds of the import's own conversion: vertices of one spline,
  // strokes of one pattern hatch.
  std::size_t Max_Spline_Vertices = 100000;
  std::size_t Max_Hatch_Strokes = 2000000;
  // How long one run of the converter may take before it is killed.
  qint64 Converter_Time_Limit_Ms = 120000;

  // The caps of one import: objects made in the drawing, objects kept in
  // block definitions, bytes kept of one line, characters kept of one text.
  // The chunks of an MTEXT are joined up to eight times the characters of a
  // text: a text within its bound, written back with every character
  // escaped (seven bytes each) and its format codes, reads back whole.
  std::int64_t Max_Objects = 2000000;
  std::int64_t Max_Block_Objects = 2000000;
  qsizetype Max_Line_Bytes = 1 << 20;
  qsizetype Max_Text_Chars = 1 << 20;
  // How often a reading shows its progress, lets events run and looks
  // whether the user stopped it.
  qint64 Watch_Interval_Ms = 100;

  // Folded layer and line-type names by their lowest index, for the
  // lookups; rebuilt when the tables they index change.
  QHash<QString, std::int64_t> Layer_Index;
  const WDessin* Layer_Index_Of = nullptr;
  std::int64_t Layer_Index_Last = -1;
  std::int64_t Layer_Index_Count = -1;
  // The layers found lately by the bytes of their group 8: entities name a
  // few layers over and over, in any order. A few are kept, a new name
  // taking the place of the one found longest ago.
  struct Layer_Found {
    QByteArray name;
    std::int64_t layer;
  };
  std::vector<Layer_Found> Layers_Found;
  std::size_t Layers_Found_Next = 0;
  QHash<QString, std::int64_t> LType_Index;
  std::int64_t LType_Index_Last = -2;
  std::int64_t LType_Index_Count = -1;

  // An import is running.
  bool Importing = false;

  // --- The export (DXF_Export.h) ---
  // Every layer is written (true), or only the visible ones.
  bool Fl_AllLayers = false;
  // The last handle given out; the record of texture block k has the
  // handle Hex_Handle_Blocks + k.
  std::int64_t Hex_Handle = 0;
  std::int64_t Hex_Handle_Blocks = 0;
  // The number of texture blocks counted, or of the next one written.
  std::int64_t nbBlock_texture = 0;
  // The outline handed to the LWPOLYLINE and HATCH writers, in file units.
  std::vector<QPointF> DXF_Tab_Points;
  // The written name of each layer, by index, unique ignoring case; empty
  // for a layer that is not exported. One table serves the LAYER records,
  // the entities' layer and the lines of the texture blocks.
  std::vector<QByteArray> Layer_Names;
  // How many of them were cut to the length DXF readers take.
  std::int64_t Layer_Names_Cut = 0;
  // The texture block of each object that has one, numbered from 1 in list
  // order: the BLOCK_RECORD table, the BLOCKS section and the inserts all
  // read it, so that an object that fails cannot shift the others.
  QHash<const Objet_Dessin*, std::int64_t> Texture_Blocks;
  // The entities of the ENTITIES section by layer and kind ("layer\nKIND"),
  // counted while Keep_Tally is set; the objects left out (a failure, or a
  // coordinate that is not a number).
  bool Keep_Tally = false;
  QHash<QByteArray, std::int64_t> Tally;
  std::int64_t Objects_Not_Written = 0;
  // Tests put a device of their own between the export and its file.
  std::function<std::unique_ptr<QIODevice>(QIODevice& file)> Wrap_Output;
  // How much of an export's body is held before it goes to disk, and the
  // most the last export held at once (for tests and benchmarks).
  qsizetype Spill_Bytes = qsizetype(4) << 20;
  qsizetype Most_Held = 0;
};

inline State g_state;

inline QString& LFiledxf = g_state.LFiledxf;
inline bool& Fl_DWGFile = g_state.Fl_DWGFile;
inline QString& DwgToDxfFI = g_state.DwgToDxfFI;
inline bool& Fl_It_is_an_XRef = g_state.Fl_It_is_an_XRef;
inline QString& XRef_Name = g_state.XRef_Name;
inline double& Coef_Ech = g_state.Coef_Ech;
inline double& Coef_Pointille = g_state.Coef_Pointille;
inline double& DXF_Echelle = g_state.DXF_Echelle;
inline double& ExtMinX_DXF = g_state.ExtMinX_DXF;
inline double& ExtMinY_DXF = g_state.ExtMinY_DXF;
inline double& ExtMaxX_DXF = g_state.ExtMaxX_DXF;
inline double& ExtMaxY_DXF = g_state.ExtMaxY_DXF;
inline bool& Fl_DeleteOut = g_state.Fl_DeleteOut;
inline bool& Fl_Del_Layer_WObject = g_state.Fl_Del_Layer_WObject;
inline bool& Fl_Read_Hatch = g_state.Fl_Read_Hatch;
inline bool& Fl_Load_XRef = g_state.Fl_Load_XRef;
inline bool& Fl_model_space = g_state.Fl_model_space;
inline bool& Fl_paper_space = g_state.Fl_paper_space;
inline CheckedArray<Ref<DXF_Block>>& TabBlock = g_state.TabBlock;
inline CheckedArray<Ref<DIMSTYLE>>& TabDimStyle = g_state.TabDimStyle;
inline CheckedArray<Ref<X_Ref>>& TabXRef = g_state.TabXRef;
inline CheckedArray<Ref<TPointille>>& LPointille = g_state.LPointille;
inline QStringList& LType_Name = g_state.LType_Name;
inline std::int64_t& Nb_LType = g_state.Nb_LType;
inline QStringList& TabLType_Layer = g_state.TabLType_Layer;
inline std::int64_t& Nb_Layers = g_state.Nb_Layers;
inline std::int64_t& Nb_Pointille = g_state.Nb_Pointille;
inline double& UCS_angle = g_state.UCS_angle;
inline double& XoDXF = g_state.XoDXF;
inline double& YoDXF = g_state.YoDXF;
inline double& LargDXF = g_state.LargDXF;
inline double& HautDXF = g_state.HautDXF;
inline bool& Fl_Entitie_Visible = g_state.Fl_Entitie_Visible;
inline QString& layer_name = g_state.layer_name;
inline bool& Fl_Dimension = g_state.Fl_Dimension;
inline bool& Fl_AllLayers = g_state.Fl_AllLayers;
inline std::int64_t& Hex_Handle = g_state.Hex_Handle;
inline std::int64_t& Hex_Handle_Blocks = g_state.Hex_Handle_Blocks;
inline std::int64_t& nbBlock_texture = g_state.nbBlock_texture;
inline std::vector<QPointF>& DXF_Tab_Points = g_state.DXF_Tab_Points;

// The nested inserts a block expansion follows at most.
constexpr int MaxNesting = 32;
// The counts of what the insertions of one import did, back to 0.
void Reset_Insert_Counts();

// Every member back to its starting value (start-up, and each test).
void Reset_State();
// The lookups of layers, line types, dimension styles and external
// references start again from the tables as they are now (a table was read
// or changed).
void Forget_Lookups();
// The first external reference of TabXRef of that name (letter case
// ignored); null when none.
X_Ref* Find_XRef(const QString& name);

// What the import needs of the application: a new drawing window (made
// hidden, as Module1::New_Dessin makes one). Start-up sets it.
struct Links {
  std::function<Ref<WDessin>(bool show, bool plan)> New_Dessin;
};
inline Links links;

}  // namespace DXF_Module
