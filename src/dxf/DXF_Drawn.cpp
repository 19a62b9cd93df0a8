#include "dxf/DXF_Drawn.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <algorithm>
#include <cmath>
#include <vector>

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
  // 0 not measured yet, 1 being measured (an insertion of itself adds
  // nothing), 2 measured.
  int state = 0;
  DrawnRect box;
};

using DrawnBlocks = QHash<QByteArray, DrawnBlock>;

// Block names are compared without letter case, as readers do.
QByteArray DrawnKey(QByteArrayView name) { return name.toByteArray().toUpper(); }

// The entity being read: its kind and what it gave, its points as their
// box (a hatch's thousands of boundary points cost nothing).
struct DrawnEntity {
  QByteArray kind;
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

constexpr int kDrawnDepth = 16;

DrawnRect DrawnBlockBox(DrawnBlocks& blocks, const QByteArray& name, int depth);

// The box of an insertion: the corners of its block's box, scaled, turned
// and moved, for the first and the last of its copies.
DrawnRect DrawnInsertBox(DrawnBlocks& blocks, const DrawnInsert& in, int depth) {
  DrawnRect out;
  const DrawnRect b = DrawnBlockBox(blocks, in.block, depth + 1);
  if (b.Empty()) {
    out.Add(in.x, in.y);
    return out;
  }
  const auto found = blocks.constFind(in.block);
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

// The kinds whose points are in the entity's own coordinate system, which
// an extrusion of -Z mirrors in x.
bool DrawnInOwnSystem(const QByteArray& kind) {
  return kind == "CIRCLE" || kind == "ARC" || kind == "LWPOLYLINE" || kind == "INSERT" ||
         kind == "TEXT" || kind == "SOLID" || kind == "TRACE";
}

// Whether a pair of codes (10, 20 and up) is a point the kind draws: a
// text's second point is an alignment that may be left at 0 and an
// MTEXT's its direction, an ellipse's an axis, a dimension's 12 a place
// for copies, an XLINE's or a RAY's a direction.
bool DrawnTakes(const QByteArray& kind, std::int64_t xCode) {
  if (xCode == 10) return true;
  if (kind == "LINE" || kind == "SPLINE" || kind == "MLINE") return xCode == 11;
  if (kind == "SOLID" || kind == "TRACE" || kind == "3DFACE") return xCode <= 13;
  if (kind == "DIMENSION") return xCode == 11 || xCode == 13 || xCode == 14;
  return false;
}

// Whether the kind's 10/20 pair is no point it draws: a polyline's (its
// vertices give them) or a hatch's elevation (its boundary is drawn by the
// entities around it, its seeds and elevation are not).
bool DrawnPassedOver(const QByteArray& kind) {
  return kind == "POLYLINE" || kind == "HATCH" || kind == "VIEWPORT" || kind == "SEQEND" ||
         kind == "ATTDEF" || kind == "ENDBLK" || kind == "BLOCK";
}

}  // namespace

Drawn_Box Drawn_Extents(PairReader& in) {
  static constexpr std::size_t kTextsLooked = 501;
  std::vector<double> heights;
  DrawnBlocks blocks;
  DrawnRect model;
  QByteArray section;
  bool sectionNamed = false;
  // The block being read in BLOCKS; none outside one.
  QByteArray block;
  bool inBlock = false;
  bool paperBlock = false;
  DrawnEntity e;
  bool textHeightRead = false;

  const auto finish = [&] {
    if (e.kind.isEmpty()) return;
    const bool entities = section == "ENTITIES";
    const bool blockEntity = section == "BLOCKS" && inBlock && !paperBlock;
    if (e.paper || e.faceRecord || (!entities && !blockEntity) || DrawnPassedOver(e.kind))
      return;
    const double mirror = e.flipped && DrawnInOwnSystem(e.kind) ? -1 : 1;
    if (e.kind == "INSERT") {
      DrawnInsert ins = e.insert;
      ins.x *= mirror;
      // A block is defined before the entities insert it; one inside a
      // block is measured once every block is known.
      if (blockEntity)
        blocks[block].inserts.push_back(std::move(ins));
      else
        model.Add(DrawnInsertBox(blocks, ins, 0));
      return;
    }
    DrawnRect box;
    if (e.kind == "CIRCLE" || e.kind == "ARC" || e.kind == "ELLIPSE") {
      if (!e.centred) return;
      const double r = e.kind == "ELLIPSE" ? std::hypot(e.axisX, e.axisY) : std::fabs(e.radius);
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
      model.Add(box);
  };

  while (!in.AtEnd()) {
    in.Read();
    const std::int64_t code = in.LVariant1;
    if (code == 0) {
      finish();
      e = DrawnEntity{};
      textHeightRead = false;
      if (in.Is("SECTION")) {
        section.clear();
        sectionNamed = false;
        continue;
      }
      if (in.Is("ENDSEC")) {
        section.clear();
        inBlock = false;
        continue;
      }
      if (in.Is("BLOCK")) {
        inBlock = true;
        block.clear();
        paperBlock = false;
        e.kind = "BLOCK";
        continue;
      }
      if (in.Is("ENDBLK")) {
        inBlock = false;
        continue;
      }
      e.kind = in.LVariant2.toByteArray().toUpper();
      continue;
    }
    if (!sectionNamed && code == 2 && section.isEmpty()) {
      section = in.LVariant2.toByteArray().toUpper();
      sectionNamed = true;
      continue;
    }
    if (e.kind.isEmpty()) continue;
    if (e.kind == "BLOCK") {
      if (code == 2) {
        block = DrawnKey(in.LVariant2);
        paperBlock = block.startsWith("*PAPER_SPACE");
        blocks[block];
      } else if (code == 10) {
        blocks[block].baseX = in.Num();
      } else if (code == 20) {
        blocks[block].baseY = in.Num();
      }
      continue;
    }
    if ((e.kind == "TEXT" || e.kind == "MTEXT") && code == 40 && !textHeightRead &&
        heights.size() < kTextsLooked) {
      textHeightRead = true;
      const double h = in.Num();
      if (std::isfinite(h) && h > 0) heights.push_back(h);
      continue;
    }
    switch (code) {
      case 67: e.paper = in.Int() == 1; break;
      case 70:
        // A polyface mesh's face record has no place of its own.
        if (e.kind == "VERTEX") e.faceRecord = (in.Int() & 192) == 128;
        else if (e.kind == "INSERT") e.insert.columns = in.Num();
        break;
      case 230: e.flipped = in.Num() < 0; break;
      case 40: e.radius = in.Num(); break;
      case 11:
        if (e.kind == "ELLIPSE") e.axisX = in.Num();
        [[fallthrough]];
      case 10:
      case 12:
      case 13:
      case 14:
        e.pendingX = in.Num();
        e.pendingCode = static_cast<int>(code);
        if (e.kind == "INSERT" && code == 10) e.insert.x = e.pendingX;
        break;
      case 21:
        if (e.kind == "ELLIPSE") {
          e.axisY = in.Num();
          e.pendingCode = 0;
          break;
        }
        [[fallthrough]];
      case 20:
      case 22:
      case 23:
      case 24:
        if (e.pendingCode == code - 10 && DrawnTakes(e.kind, code - 10) &&
            !DrawnPassedOver(e.kind)) {
          const double y = in.Num();
          if (e.kind == "INSERT") {
            if (code == 20) e.insert.y = y;
          } else if (e.kind == "CIRCLE" || e.kind == "ARC" || e.kind == "ELLIPSE") {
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
        if (e.kind != "INSERT") break;
        if (code == 2)
          e.insert.block = DrawnKey(in.LVariant2);
        else if (code == 41)
          e.insert.sx = in.Num();
        else if (code == 42)
          e.insert.sy = in.Num();
        else if (code == 50)
          e.insert.angle = in.Num();
        else if (code == 71)
          e.insert.rows = in.Num();
        else if (code == 44)
          e.insert.columnStep = in.Num();
        else if (code == 45)
          e.insert.rowStep = in.Num();
        break;
    }
  }
  finish();

  Drawn_Box out;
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

}  // namespace DXF_Module
