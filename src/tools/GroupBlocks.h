// The blocks of a selection: a selected object that is grouped moves, or
// turns, with the selected members of its outermost group, whose box is
// gathered from those members' stored bounds before anything moves.
// Members outside the selection neither count nor move. One pass over the
// selection gathers every group's box.
#pragma once

#include <cstdint>
#include <limits>
#include <unordered_map>

#include "document/WDessin.h"

class GroupBlocks {
 public:
  struct Box {
    // From ±∞, so that a group anywhere, below zero included, has its own
    // box.
    double minx = std::numeric_limits<double>::infinity();
    double miny = std::numeric_limits<double>::infinity();
    double maxx = -std::numeric_limits<double>::infinity();
    double maxy = -std::numeric_limits<double>::infinity();
  };

  explicit GroupBlocks(const WDessin& d) {
    for (std::int64_t i = 1; i <= d.NbSelected; ++i) {
      const Objet_Dessin& o = *d.Liste_Objet[d.Liste_Selected[i]];
      if (!o.isGrouped) continue;
      Box& b = boxes_[o.LastGroupNumber()];
      if (o.Min_x < b.minx) b.minx = o.Min_x;
      if (o.Min_y < b.miny) b.miny = o.Min_y;
      if (o.Max_x > b.maxx) b.maxx = o.Max_x;
      if (o.Max_y > b.maxy) b.maxy = o.Max_y;
    }
  }

  // The box of the object's block: its group's; null for an ungrouped object.
  const Box* Of(const Objet_Dessin& o) const {
    if (!o.isGrouped) return nullptr;
    const auto it = boxes_.find(o.LastGroupNumber());
    return it == boxes_.end() ? nullptr : &it->second;
  }

 private:
  std::unordered_map<std::int64_t, Box> boxes_;
};
