#include "document/UndoRecordMap.h"

#include <algorithm>

#include "objects/Undo_Data.h"

bool UndoRecordMap::Noted(const Objet_Dessin* o) const {
  const std::uint64_t h = Hash(o);
  if (!(bloom_[h >> 6] >> (h & 63) & 1)) return false;
  return std::binary_search(noted_.begin(), noted_.end(), o);
}

void UndoRecordMap::Prepare() { std::sort(noted_.begin(), noted_.end()); }

void UndoRecordMap::Clear_Noted() {
  // Few noted objects clear their own bits; many, the whole filter.
  if (noted_.size() < bloom_.size() / 8) {
    for (const Objet_Dessin* o : noted_) bloom_[Hash(o) >> 6] = 0;
  } else {
    bloom_.fill(0);
  }
  noted_.clear();
  overflow_ = false;
}

void UndoRecordMap::Make(std::vector<const Objet_Dessin*> owners, std::vector<Run> runs,
                         std::vector<const Objet_Dessin*> selected) {
  Clear_Noted();
  owners_ = std::move(owners);
  runs_ = std::move(runs);
  selected_ = std::move(selected);
  starts_.clear();
  starts_.reserve(runs_.size());
  for (std::size_t k = 0; k < runs_.size(); ++k)
    starts_.emplace_back(owners_[static_cast<std::size_t>(runs_[k].first)],
                         static_cast<std::int64_t>(k));
  std::sort(starts_.begin(), starts_.end());
  known_ = true;
}

std::int64_t UndoRecordMap::Run_Starting(const Objet_Dessin* o) const {
  const auto it = std::lower_bound(starts_.begin(), starts_.end(), std::make_pair(o, std::int64_t{-1}));
  return it != starts_.end() && it->first == o ? it->second : -1;
}
