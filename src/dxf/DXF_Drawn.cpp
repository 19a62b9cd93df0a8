#include "dxf/DXF_Drawn.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <algorithm>
#include <cmath>
#include <vector>

#include "dxf/DXF_Module.h"
#include "platform/Numbers.h"

namespace DXF_Module {

namespace {

// A box, empty until a point is added.
struct DrawnRect {
  double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  bool Empty() const { return !(minX <= maxX && minY <= maxY); }
  void Add(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
  }
  void Add(const DrawnRect& r) {
    if (r.Empty()) return;
    Add(r.minX, r.minY);
    Add(r.maxX, r.maxY);
  }
};

// An insertion of a block: where, how scaled and turned, and its copies.
struct DrawnInsert {
  QByteArray block;
  double x = 0, y = 0, sx = 1, sy = 1, angle = 0;
  double columns = 1, rows = 1, columnStep = 0, rowStep = 0;
};

// A block's own entities' box, around its base point, and its insertions.
struct DrawnBlock {
  double baseX = 0, baseY = 0;
  DrawnRect own;
  std::vector<DrawnInsert> inserts;
  // Whether it holds entities on hidden layers, which it does not draw.
  bool hiddenOnes = false;
  // 0 not measured yet, 1 being measured (an insertion of itself adds
  // nothing), 2 measured.
  int state = 0;
  DrawnRect box;
};

using DrawnBlocks = QHash<QByteArray, DrawnBlock>;

// Block and layer names are compared without letter case, as readers do.
// The name is written over the array's own bytes: an array held by no one
// else keeps its storage, so that a name a pair costs no allocation.
void DrawnKey(QByteArray& into, QByteArrayView name) {
  into.resize(name.size());
  char* out = into.data();
  for (qsizetype i = 0; i < name.size(); ++i) {
    const char c = name[i];
    out[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
}

// The kinds the measure tells apart; Other for every kind whose first
// point is all it takes.
enum class DrawnKind {
  None,
  Other,
  Line,
  Circle,
  Arc,
  Ellipse,
  Text,
  MText,
  Insert,
  Solid,
  Dimension,
  Spline,
  Vertex,
  LwPolyline,
  PassedOver,
  Block,
  LayerRecord,
};

DrawnKind DrawnKindOf(const PairReader& in) {
  // What the reading passes over draws nothing: a MESH, an XLINE's base
  // point, a 3DFACE. A polyline's vertices are read with it.
  if (in.Is("VERTEX")) return DrawnKind::Vertex;
  if (!Entity_Kind_Read(in.LVariant2)) return DrawnKind::PassedOver;
  if (in.Is("LINE")) return DrawnKind::Line;
  if (in.Is("LWPOLYLINE")) return DrawnKind::LwPolyline;
  if (in.Is("VERTEX")) return DrawnKind::Vertex;
  if (in.Is("ARC")) return DrawnKind::Arc;
  if (in.Is("CIRCLE")) return DrawnKind::Circle;
  if (in.Is("TEXT") || in.Is("ATTRIB")) return DrawnKind::Text;
  if (in.Is("MTEXT")) return DrawnKind::MText;
  if (in.Is("INSERT")) return DrawnKind::Insert;
  if (in.Is("ELLIPSE")) return DrawnKind::Ellipse;
  if (in.Is("SOLID") || in.Is("TRACE") || in.Is("3DFACE")) return DrawnKind::Solid;
  if (in.Is("DIMENSION")) return DrawnKind::Dimension;
  if (in.Is("SPLINE") || in.Is("MLINE")) return DrawnKind::Spline;
  // A polyline's 10/20 is no point it draws (its vertices give them), nor
  // a hatch's elevation (its boundary is drawn by the entities around it).
  if (in.Is("POLYLINE") || in.Is("HATCH") || in.Is("VIEWPORT") || in.Is("SEQEND") ||
      in.Is("ATTDEF"))
    return DrawnKind::PassedOver;
  return DrawnKind::Other;
}

// The entity being read: its kind and what it gave, its points as their
// box (a hatch's thousands of boundary points cost nothing).
struct DrawnEntity {
  DrawnKind kind = DrawnKind::None;
  // Its layer (an entity without one is on "0"); a LAYER record's name,
  // colour number and flags.
  QByteArray layer;
  std::int64_t colourNumber = 0, flags = 0;
  bool polyline = false;
  DrawnRect box;
  bool centred = false;
  double centreX = 0, centreY = 0;
  double pendingX = NAN;
  int pendingCode = 0;
  double radius = 0;
  double axisX = 0, axisY = 0;
  bool paper = false;
  bool flipped = false;
  bool faceRecord = false;
  DrawnInsert insert;
};

// The next entity: what the last one read is forgotten, its names' storage
// kept for the next.
void DrawnRestart(DrawnEntity& e) {
  QByteArray layer = std::move(e.layer);
  QByteArray block = std::move(e.insert.block);
  e = DrawnEntity{};
  if (layer != "0") DrawnKey(layer, "0");
  // Storage shared with a block's insertion stays with it.
  if (block.isDetached())
    block.resize(0);
  else
    block = QByteArray();
  e.layer = std::move(layer);
  e.insert.block = std::move(block);
}

constexpr int kDrawnDepth = 16;

DrawnRect DrawnBlockBox(DrawnBlocks& blocks, const QByteArray& name, int depth);

// The box of an insertion: the corners of its block's box, scaled, turned
// and moved, for the first and the last of its copies.
DrawnRect DrawnInsertBox(DrawnBlocks& blocks, const DrawnInsert& in, int depth) {
  DrawnRect out;
  const DrawnRect b = DrawnBlockBox(blocks, in.block, depth + 1);
  const auto found = blocks.constFind(in.block);
  if (b.Empty()) {
    // A block that draws only on hidden layers draws nothing here.
    if (found == blocks.constEnd() || !found->hiddenOnes) out.Add(in.x, in.y);
    return out;
  }
  const double bx = found == blocks.constEnd() ? 0 : found->baseX;
  const double by = found == blocks.constEnd() ? 0 : found->baseY;
  const double a = in.angle * M_PI / 180;
  const double c = std::cos(a), s = std::sin(a);
  const double lastColumn = std::clamp(in.columns, 1.0, 1e6) - 1;
  const double lastRow = std::clamp(in.rows, 1.0, 1e6) - 1;
  for (const double dx : {0.0, lastColumn * in.columnStep})
    for (const double dy : {0.0, lastRow * in.rowStep})
      for (const double px : {b.minX, b.maxX})
        for (const double py : {b.minY, b.maxY}) {
          const double lx = (px - bx) * in.sx + dx, ly = (py - by) * in.sy + dy;
          out.Add(in.x + lx * c - ly * s, in.y + lx * s + ly * c);
        }
  return out;
}

DrawnRect DrawnBlockBox(DrawnBlocks& blocks, const QByteArray& name, int depth) {
  const auto it = blocks.find(name);
  if (it == blocks.end() || depth > kDrawnDepth) return {};
  if (it->state == 2) return it->box;
  if (it->state == 1) return {};
  it->state = 1;
  DrawnRect box = it->own;
  // The insertions are copied: measuring them may add to the table.
  const std::vector<DrawnInsert> inserts = it->inserts;
  for (const DrawnInsert& in : inserts) box.Add(DrawnInsertBox(blocks, in, depth));
  DrawnBlock& block = blocks[name];
  block.state = 2;
  block.box = box;
  return box;
}

// Whether a pair of codes (10, 20 and up) is a point the kind draws: a
// text's second point is an alignment that may be left at 0 and an
// MTEXT's its direction, an ellipse's an axis, a dimension's 12 a place
// for copies, an XLINE's or a RAY's a direction.
bool DrawnTakes(DrawnKind kind, std::int64_t xCode) {
  if (kind == DrawnKind::PassedOver) return false;
  if (xCode == 10) return true;
  if (kind == DrawnKind::Line || kind == DrawnKind::Spline) return xCode == 11;
  if (kind == DrawnKind::Solid) return xCode <= 13;
  if (kind == DrawnKind::Dimension) return xCode == 11 || xCode == 13 || xCode == 14;
  return false;
}

// The kinds whose points are in the entity's own coordinate system, which
// an extrusion of -Z mirrors in x.
bool DrawnInOwnSystem(DrawnKind kind) {
  return kind == DrawnKind::Circle || kind == DrawnKind::Arc || kind == DrawnKind::LwPolyline ||
         kind == DrawnKind::Insert || kind == DrawnKind::Text || kind == DrawnKind::Solid;
}

bool DrawnRound(DrawnKind kind) {
  return kind == DrawnKind::Circle || kind == DrawnKind::Arc || kind == DrawnKind::Ellipse;
}

// A value as the reading takes it. The measure's reader is its own and
// thrown away: what it would count of values that are no numbers is of no
// use, and not counted.
double DrawnNum(const PairReader& in) { return Numbers::Val(in.LVariant2); }
std::int64_t DrawnInt(const PairReader& in) { return Numbers::ToInt64(DrawnNum(in)); }

// The measure's state as it reads the file pair by pair: the boxes so
// far, the blocks and hidden layers known, where in the file it stands and
// the entity being read.
struct DrawnMeasure {
  static constexpr std::size_t kTextsLooked = 501;
  std::vector<double> heights;
  DrawnBlocks blocks;
  // What the shown layers draw; what the hidden ones draw, which counts
  // only where nothing is shown (a file that shows nothing is read whole).
  DrawnRect model, hiddenModel;
  QSet<QByteArray> hidden;
  bool inTables = false;
  // The layer of the polyline whose vertices follow.
  QByteArray polylineLayer = "0";
  // The section read, by its name: ENTITIES, BLOCKS or another.
  bool sectionNamed = false;
  bool inEntities = false, inBlocks = false;
  // The block being read in BLOCKS; none outside one.
  QByteArray block;
  bool inBlock = false;
  bool paperBlock = false;
  DrawnEntity e;
  bool textHeightRead = false;

  DrawnMeasure() { DrawnRestart(e); }

  void Finish();
  void Begin(const PairReader& in);
  void Pair(const PairReader& in, std::int64_t code);
  void LayerRecordPair(const PairReader& in, std::int64_t code);
  void BlockPair(const PairReader& in, std::int64_t code);
  void EntityPair(const PairReader& in, std::int64_t code);
  Drawn_Box Result();
};

// What the entity just read adds: a hidden layer, or its box to the model
// space's or to its block's.
void DrawnMeasure::Finish() {
  if (e.kind == DrawnKind::LayerRecord) {
    if (Layer_Record_Hidden(e.colourNumber, e.flags)) hidden.insert(e.layer);
    return;
  }
  if (e.polyline) DrawnKey(polylineLayer, e.layer);
  if (e.kind == DrawnKind::None || e.kind == DrawnKind::Block) return;
  const bool entities = inEntities;
  const bool blockEntity = inBlocks && inBlock && !paperBlock;
  if (e.paper || e.faceRecord || (!entities && !blockEntity) || e.kind == DrawnKind::PassedOver)
    return;
  // A vertex is on its polyline's layer; in a block, an entity on "0" is
  // on its insertion's, and one on a hidden layer of its own stays hidden.
  const QByteArray& layer = e.kind == DrawnKind::Vertex ? polylineLayer : e.layer;
  const bool onHidden = !hidden.isEmpty() && hidden.contains(layer);
  if (blockEntity && onHidden && layer != "0") {
    blocks[block].hiddenOnes = true;
    return;
  }
  DrawnRect& into = onHidden && !blockEntity ? hiddenModel : model;
  const double mirror = e.flipped && DrawnInOwnSystem(e.kind) ? -1 : 1;
  if (e.kind == DrawnKind::Insert) {
    DrawnInsert ins = e.insert;
    ins.x *= mirror;
    // A block is defined before the entities insert it; one inside a
    // block is measured once every block is known.
    if (blockEntity)
      blocks[block].inserts.push_back(std::move(ins));
    else
      into.Add(DrawnInsertBox(blocks, ins, 0));
    return;
  }
  DrawnRect box;
  if (DrawnRound(e.kind)) {
    if (!e.centred) return;
    const double r =
        e.kind == DrawnKind::Ellipse ? std::hypot(e.axisX, e.axisY) : std::fabs(e.radius);
    const double x = e.centreX * mirror;
    box.Add(x - r, e.centreY - r);
    box.Add(x + r, e.centreY + r);
  } else if (!e.box.Empty()) {
    box.Add(mirror * e.box.minX, e.box.minY);
    box.Add(mirror * e.box.maxX, e.box.maxY);
  }
  if (blockEntity)
    blocks[block].own.Add(box);
  else
    into.Add(box);
}

// A code 0: the entity before is done, and a section, its end, a table's
// record, a block, its end or the next entity begins.
void DrawnMeasure::Begin(const PairReader& in) {
  Finish();
  DrawnRestart(e);
  textHeightRead = false;
  if (in.Is("SECTION")) {
    inEntities = inBlocks = inTables = false;
    sectionNamed = false;
    return;
  }
  if (in.Is("ENDSEC")) {
    inEntities = inBlocks = inTables = false;
    inBlock = false;
    return;
  }
  if (inTables) {
    if (in.Is("LAYER")) e.kind = DrawnKind::LayerRecord;
    return;
  }
  if (in.Is("BLOCK")) {
    inBlock = true;
    block.clear();
    paperBlock = false;
    e.kind = DrawnKind::Block;
    return;
  }
  if (in.Is("ENDBLK")) {
    inBlock = false;
    return;
  }
  e.kind = DrawnKindOf(in);
  e.polyline = in.Is("POLYLINE");
}

// Any other pair: a section's name, or a value of what is being read.
void DrawnMeasure::Pair(const PairReader& in, std::int64_t code) {
  if (!sectionNamed && code == 2) {
    inEntities = in.Is("ENTITIES");
    inBlocks = in.Is("BLOCKS");
    inTables = in.Is("TABLES");
    sectionNamed = true;
    return;
  }
  if (e.kind == DrawnKind::None) return;
  if (e.kind == DrawnKind::LayerRecord) {
    LayerRecordPair(in, code);
    return;
  }
  if (code == 8) {
    // The layer tells only where one is hidden (a polyline's waits for
    // its vertices, which the tables may yet be followed by).
    if (!hidden.isEmpty() || e.polyline) DrawnKey(e.layer, in.LVariant2);
    return;
  }
  // Of what draws nothing only the layer counts (a polyline's, for its
  // vertices): its points, a hatch's thousands, are passed unread.
  if (e.kind == DrawnKind::PassedOver) return;
  if (e.kind == DrawnKind::Block) {
    BlockPair(in, code);
    return;
  }
  EntityPair(in, code);
}

// A LAYER record's name, colour number and flags.
void DrawnMeasure::LayerRecordPair(const PairReader& in, std::int64_t code) {
  if (code == 2)
    DrawnKey(e.layer, in.LVariant2);
  else if (code == 62)
    e.colourNumber = DrawnInt(in);
  else if (code == 70)
    e.flags = DrawnInt(in);
}

// A block's name and base point.
void DrawnMeasure::BlockPair(const PairReader& in, std::int64_t code) {
  if (code == 2) {
    DrawnKey(block, in.LVariant2);
    paperBlock = block.startsWith("*PAPER_SPACE");
    blocks[block];
  } else if (code == 10) {
    blocks[block].baseX = DrawnNum(in);
  } else if (code == 20) {
    blocks[block].baseY = DrawnNum(in);
  }
}

// An entity's value: a text's height, its space, a point, a size, an
// insertion's block, scale, turn and copies.
void DrawnMeasure::EntityPair(const PairReader& in, std::int64_t code) {
  if ((e.kind == DrawnKind::Text || e.kind == DrawnKind::MText) && code == 40 && !textHeightRead &&
      heights.size() < kTextsLooked) {
    textHeightRead = true;
    const double h = DrawnNum(in);
    if (std::isfinite(h) && h > 0) heights.push_back(h);
    return;
  }
  switch (code) {
    case 67: e.paper = DrawnInt(in) == 1; break;
    case 70:
      // A polyface mesh's face record has no place of its own.
      if (e.kind == DrawnKind::Vertex)
        e.faceRecord = (DrawnInt(in) & 192) == 128;
      else if (e.kind == DrawnKind::Insert)
        e.insert.columns = DrawnNum(in);
      break;
    // An extrusion and a radius are read only where they count.
    case 230:
      if (DrawnInOwnSystem(e.kind)) e.flipped = DrawnNum(in) < 0;
      break;
    case 40:
      if (e.kind == DrawnKind::Circle || e.kind == DrawnKind::Arc) e.radius = DrawnNum(in);
      break;
    case 11:
      if (e.kind == DrawnKind::Ellipse) e.axisX = DrawnNum(in);
      [[fallthrough]];
    case 10:
    case 12:
    case 13:
    case 14:
      // A first coordinate of a point the kind does not draw waits for
      // nothing: its second is passed over as well.
      if (!DrawnTakes(e.kind, code)) {
        e.pendingCode = 0;
        break;
      }
      e.pendingX = DrawnNum(in);
      e.pendingCode = static_cast<int>(code);
      if (e.kind == DrawnKind::Insert && code == 10) e.insert.x = e.pendingX;
      break;
    case 21:
      if (e.kind == DrawnKind::Ellipse) {
        e.axisY = DrawnNum(in);
        e.pendingCode = 0;
        break;
      }
      [[fallthrough]];
    case 20:
    case 22:
    case 23:
    case 24:
      if (e.pendingCode == code - 10 && DrawnTakes(e.kind, code - 10)) {
        const double y = DrawnNum(in);
        if (e.kind == DrawnKind::Insert) {
          if (code == 20) e.insert.y = y;
        } else if (DrawnRound(e.kind)) {
          if (!e.centred && code == 20) {
            e.centred = true;
            e.centreX = e.pendingX;
            e.centreY = y;
          }
        } else {
          e.box.Add(e.pendingX, y);
        }
      }
      e.pendingCode = 0;
      break;
    default:
      if (e.kind != DrawnKind::Insert) break;
      if (code == 2)
        DrawnKey(e.insert.block, in.LVariant2);
      else if (code == 41)
        e.insert.sx = DrawnNum(in);
      else if (code == 42)
        e.insert.sy = DrawnNum(in);
      else if (code == 50)
        e.insert.angle = DrawnNum(in);
      else if (code == 71)
        e.insert.rows = DrawnNum(in);
      else if (code == 44)
        e.insert.columnStep = DrawnNum(in);
      else if (code == 45)
        e.insert.rowStep = DrawnNum(in);
      break;
  }
}

// The box of what is shown (else of what is hidden) and the texts' median
// height.
Drawn_Box DrawnMeasure::Result() {
  Drawn_Box out;
  if (model.Empty()) model = hiddenModel;
  if (!model.Empty()) {
    out.measured = true;
    out.minX = model.minX;
    out.minY = model.minY;
    out.maxX = model.maxX;
    out.maxY = model.maxY;
  }
  if (!heights.empty()) {
    const auto middle = heights.begin() + static_cast<std::ptrdiff_t>(heights.size() / 2);
    std::nth_element(heights.begin(), middle, heights.end());
    out.textHeight = *middle;
  }
  return out;
}

}  // namespace

Drawn_Box Drawn_Extents(PairReader& in) {
  DrawnMeasure m;
  while (!in.AtEnd()) {
    in.Read();
    const std::int64_t code = in.LVariant1;
    if (code == 0)
      m.Begin(in);
    else
      m.Pair(in, code);
  }
  m.Finish();
  return m.Result();
}

}  // namespace DXF_Module
