// Aligning the selection on an edge or centre line of its box (or of the
// first locked object's box), and distributing it evenly between the items
// that touch the box's two sides. A group's selected members move as one
// block, so the group keeps its shape.
#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "document/DocumentEdit.h"
#include "document/WDessin_ToolSupport.h"
#include "tools/GroupBlocks.h"
#include "tools/Transforms.h"

namespace {

// Modes 1 to 6: left edge, horizontal centre, right edge, top edge,
// vertical centre, bottom edge.
struct ArrangeExtent {
  double minx, miny, maxx, maxy;
};

ArrangeExtent ArrangeBounds(const Objet_Dessin& o) { return {o.Min_x, o.Min_y, o.Max_x, o.Max_y}; }
ArrangeExtent ArrangeBounds(const GroupBlocks::Box& b) { return {b.minx, b.miny, b.maxx, b.maxy}; }

// The line of the mode through an extent.
double ArrangeLine(std::int64_t mode, const ArrangeExtent& e) {
  switch (mode) {
    case 1: return e.minx;
    case 2: return (e.minx + e.maxx) / 2;
    case 3: return e.maxx;
    case 4: return e.miny;
    case 5: return (e.miny + e.maxy) / 2;
    default: return e.maxy;
  }
}

// Moves the object so that its line of the mode lands on v.
void AlignOn(Objet_Dessin& o, std::int64_t mode, double v) {
  switch (mode) {
    case 1: o.AlignLeft(v); break;
    case 2: o.AlignHcenter(v); break;
    case 3: o.AlignRight(v); break;
    case 4: o.AlignTop(v); break;
    case 5: o.AlignVcenter(v); break;
    default: o.AlignBottom(v); break;
  }
}

// The extent of an item: its group's selected members, or the object.
ArrangeExtent ArrangeItemExtent(const GroupBlocks& blocks, const Objet_Dessin& o) {
  if (const GroupBlocks::Box* b = blocks.Of(o)) return ArrangeBounds(*b);
  return ArrangeBounds(o);
}

// One align pass: the reference box is the selection's, or the first
// locked object's; each object lands on its line, a group's members by the
// offset of the group's line.
void AlignPass(WDessin& d, std::int64_t mode) {
  d.Calcul_RectSelect(true);
  Objet_Dessin& box = *d.Liste_Objet[0];
  for (std::int64_t i = 1; i <= d.NbSelected; ++i) {
    const Objet_Dessin& o = *d.Liste_Objet[d.Liste_Selected[i]];
    if (!o.isLocked) continue;
    box.LPointsX[0] = o.Min_x;
    box.LPointsX[1] = o.Max_x;
    box.LPointsY[0] = o.Min_y;
    box.LPointsY[1] = o.Max_y;
    break;
  }
  const double target =
      ArrangeLine(mode, {box.LPointsX[0], box.LPointsY[0], box.LPointsX[1], box.LPointsY[1]});
  // Every group's box before anything moves.
  const GroupBlocks blocks(d);
  for (std::int64_t i = 1; i <= d.NbSelected; ++i) {
    Objet_Dessin& o = *d.Liste_Objet[d.Liste_Selected[i]];
    double offset = 0;
    if (const GroupBlocks::Box* b = blocks.Of(o))
      offset = ArrangeLine(mode, ArrangeBounds(o)) - ArrangeLine(mode, ArrangeBounds(*b));
    AlignOn(o, mode, target + offset);
  }
}

void DistributeSelection(WDessin& d, std::int64_t mode) {
  if (mode < 1 || mode > 6) return;
  d.Calcul_RectSelect(true);
  const Objet_Dessin& box = *d.Liste_Objet[0];
  const double W = box.LPointsX[1] - box.LPointsX[0];
  const double H = box.LPointsY[1] - box.LPointsY[0];
  const GroupBlocks blocks(d);

  // The items, and the objects touching the box's sides: of several, the
  // last in selection order.
  std::int64_t n = 0;
  std::unordered_set<std::int64_t> groups;
  std::int64_t left = 0, top = 0, right = 0, bottom = 0;
  for (std::int64_t i = 1; i <= d.NbSelected; ++i) {
    const std::int64_t k = d.Liste_Selected[i];
    const Objet_Dessin& o = *d.Liste_Objet[k];
    if (!o.isGrouped || groups.insert(o.LastGroupNumber()).second) ++n;
    if (o.Min_x == box.LPointsX[0]) left = k;
    if (o.Min_y == box.LPointsY[0]) top = k;
    if (o.Max_x == box.LPointsX[1]) right = k;
    if (o.Max_y == box.LPointsY[1]) bottom = k;
  }
  if (n <= 2) return;
  const bool across = mode <= 3;
  const std::int64_t start = across ? left : top;
  const std::int64_t far = across ? right : bottom;
  // Bounds that are not numbers match no side: nothing to space.
  if (start == 0 || far == 0) return;
  const Objet_Dessin& startObject = *d.Liste_Objet[start];
  const ArrangeExtent s = ArrangeItemExtent(blocks, startObject);
  const ArrangeExtent f = ArrangeItemExtent(blocks, *d.Liste_Objet[far]);
  const double gaps = static_cast<double>(n - 1);
  double spacing = 0;
  double pos = 0;
  switch (mode) {
    case 1:
      spacing = ((W - f.maxx) + f.minx) / gaps;
      pos = s.minx;
      break;
    case 2:
      spacing = ((W - (s.maxx - s.minx) * 0.5) - (f.maxx - f.minx) * 0.5) / gaps;
      pos = (s.minx + s.maxx) * 0.5;
      break;
    case 3:
      spacing = ((W - s.maxx) + s.minx) / gaps;
      pos = s.maxx;
      break;
    case 4:
      spacing = ((H - f.maxy) + f.miny) / gaps;
      pos = s.miny;
      break;
    case 5:
      spacing = ((H - (s.maxy - s.miny) * 0.5) - (f.maxy - f.miny) * 0.5) / gaps;
      pos = (s.miny + s.maxy) * 0.5;
      break;
    default:
      spacing = ((H - s.maxy) + s.miny) / gaps;
      pos = s.maxy;
      break;
  }

  // The pending objects, in selection order, without the start item: all
  // of its group, or the object alone. What the placing reads of each
  // object is read here, in the selection's order.
  struct Pending {
    std::int64_t index;
    std::int64_t group;
    double key;
    double line;       // the object's own line of the mode
    double groupLine;  // its group's, for a grouped object
    bool grouped;
    bool done;
    bool placed;
    double target;
  };
  std::vector<Pending> pending;
  pending.reserve(static_cast<std::size_t>(d.NbSelected));
  for (std::int64_t i = 1; i <= d.NbSelected; ++i) {
    const std::int64_t k = d.Liste_Selected[i];
    const Objet_Dessin& o = *d.Liste_Objet[k];
    const GroupBlocks::Box* b = blocks.Of(o);
    pending.push_back(
        {k, o.LastGroupNumber(), across ? o.Min_x : o.Min_y, ArrangeLine(mode, ArrangeBounds(o)),
         b ? ArrangeLine(mode, ArrangeBounds(*b)) : 0, b != nullptr, false, false, 0});
  }
  if (startObject.isGrouped) {
    const std::int64_t g = startObject.LastGroupNumber();
    for (Pending& p : pending)
      if (p.group == g) p.done = true;
  } else {
    for (auto it = pending.rbegin(); it != pending.rend(); ++it)
      if (it->index == start) {
        it->done = true;
        break;
      }
  }
  std::size_t remaining = 0;
  std::unordered_map<std::int64_t, std::vector<std::size_t>> members;
  for (std::size_t p = 0; p < pending.size(); ++p) {
    if (pending[p].done) continue;
    ++remaining;
    members[pending[p].group].push_back(p);
  }
  // Placed in increasing order of their low edge, of equal ones the first
  // pending: one sort by edge and place in the list gives the order of
  // repeated searches for the smallest. Edges that are no number go last.
  std::vector<std::pair<double, std::size_t>> order;
  order.reserve(remaining);
  for (std::size_t p = 0; p < pending.size(); ++p) {
    if (pending[p].done) continue;
    const double v = pending[p].key;
    order.emplace_back(std::isnan(v) ? std::numeric_limits<double>::infinity() : v, p);
  }
  std::sort(order.begin(), order.end());

  auto next = order.begin();
  // A lone last entry never moves.
  while (remaining > 1) {
    pos = pos + spacing;
    while (pending[next->second].done) ++next;
    Pending& chosen = pending[next->second];
    if (!chosen.grouped) {
      chosen.target = pos;
      chosen.placed = chosen.done = true;
      --remaining;
      continue;
    }
    // Every pending member by the same distance: the group's line lands on
    // the position.
    const std::vector<std::size_t>& group = members[chosen.group];
    for (auto it = group.rbegin(); it != group.rend(); ++it) {
      Pending& m = pending[*it];
      if (m.done) continue;
      m.target = m.line - chosen.groupLine + pos;
      m.placed = m.done = true;
      --remaining;
    }
  }
  // Each object moves on its own: in the selection's order, which follows
  // the list, rather than in the order of placing.
  for (const Pending& p : pending)
    if (p.placed) AlignOn(*d.Liste_Objet[p.index], mode, p.target);
}

}  // namespace

void Transforms::DoAlign(WDessin& d, std::int64_t mode) {
  Guarded("WDessin:DoAlign", [&] {
    DocumentEdit edit(d);
    if (mode == 7) {
      AlignPass(d, 2);
      AlignPass(d, 5);
    } else if (mode >= 1 && mode <= 6) {
      AlignPass(d, mode);
    }
    // One step, also when nothing moved.
    edit.Selection_Touched();
  });
}

void Transforms::DoDistribute(WDessin& d, std::int64_t mode) {
  Guarded("WDessin:DoDistribute", [&] {
    DocumentEdit edit(d);
    DistributeSelection(d, mode);
    edit.Selection_Touched();
  });
}
