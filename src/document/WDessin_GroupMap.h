// The group numbers of objects copied into a drawing: each old number met
// gets the next new one, in the order first met, so that copied groups keep
// their nesting and never merge with the drawing's own groups. A hash map
// stands in for the search of the list of old numbers: same numbering, in
// constant time per level.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "objects/Objet_Dessin.h"

class GroupRenumbering {
 public:
  // base: the drawing's Nb_groupe when the command began.
  explicit GroupRenumbering(std::int64_t base) : base_(base) {}

  // The new number of the old one.
  std::int64_t Map(std::int64_t old) {
    auto [it, inserted] = positions_.try_emplace(old, 0);
    if (inserted) it->second = static_cast<std::int64_t>(positions_.size());
    return base_ + it->second;
  }

  // Gives the copy the new numbers of the source's levels, innermost first.
  void Renumber(const Objet_Dessin& source, Objet_Dessin& copy) {
    copy.isGrouped = true;
    copy.Num_Group.clear();
    for (std::int64_t g : source.Num_Group.vec()) copy.Num_Group.Append(Map(g));
  }

  // How many new numbers were handed out.
  std::int64_t Count() const { return static_cast<std::int64_t>(positions_.size()); }

 private:
  std::int64_t base_;
  std::unordered_map<std::int64_t, std::int64_t> positions_;
};
