// The marquee's and the lasso's pass over the objects (see the header).
#include "document/WDessin_Select_Pass.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "objects/Objet_4Poignees.h"

namespace SelectionPass {

namespace {

bool GestureMatches(const WDessin& d, const SelectionGesture& g) {
  return g.dim == d.Dim_Liste && g.last == d.Liste_Objet.LastIndex() &&
         g.nbSelected == d.NbSelected && g.groups == d.drawing.Nb_groupe;
}

void RecordGesture(const WDessin& d, SelectionGesture& g) {
  g.flagged.clear();
  g.members.clear();
  g.polygons.Clear();
  const std::int64_t last = std::min<std::int64_t>(d.Dim_Liste, d.Liste_Objet.LastIndex());
  for (std::int64_t n = 1; n <= last; ++n) {
    const Objet_Dessin* o = d.Liste_Objet[n].get();
    if (!o) continue;
    if (o->isSelected) g.flagged.push_back(n);
    if (o->isGrouped) g.members[o->LastGroupNumber()].push_back(n);
  }
  g.dim = d.Dim_Liste;
  g.last = d.Liste_Objet.LastIndex();
  g.nbSelected = d.NbSelected;
  g.groups = d.drawing.Nb_groupe;
}

// The gesture's record, made again when the drawing no longer matches it
// (a step without a press, or a command run during the drag).
const SelectionGesture& GestureOf(WDessin& d) {
  if (!d.selectionPreview.selectionGesture_)
    d.selectionPreview.selectionGesture_ = std::make_shared<SelectionGesture>();
  if (!GestureMatches(d, *d.selectionPreview.selectionGesture_))
    RecordGesture(d, *d.selectionPreview.selectionGesture_);
  return *d.selectionPreview.selectionGesture_;
}

// A reached layer's run of the list, and its rank in the walk.
struct PassRun {
  std::int64_t first, last, order;
};

// Whether the reached runs lie within the list and apart from one another,
// so that every object of them is walked once: otherwise only the plain
// walk gives the plain walk's answer.
bool RunsApart(const WDessin& d, std::vector<PassRun> runs) {
  const std::int64_t end = std::min<std::int64_t>(d.Dim_Liste, d.Liste_Objet.LastIndex());
  std::sort(runs.begin(), runs.end(),
            [](const PassRun& a, const PassRun& b) { return a.first < b.first; });
  std::int64_t before = 0;
  for (const PassRun& r : runs) {
    if (r.first < 1 || r.last > end || r.first <= before) return false;
    before = r.last;
  }
  return true;
}

}  // namespace

void BeginGesture(WDessin& d) {
  Guarded("WDessin:BeginSelectionGesture", [&] { GestureOf(d); });
}

void EndGesture(WDessin& d) { d.selectionPreview.selectionGesture_.reset(); }

Geometrie::ContainmentPolygons& KeptPolygons(WDessin& d) {
  GestureOf(d);
  return d.selectionPreview.selectionGesture_->polygons;
}

void BoundsOfRect(const Objet_Dessin& r, Shape& shape) {
  const double x0 = r.LPointsX[0], x1 = r.LPointsX[1], y0 = r.LPointsY[0], y1 = r.LPointsY[1];
  shape.minx = std::min({x0, x1, r.Min_x});
  shape.maxx = std::max({x0, x1, r.Max_x});
  shape.miny = std::min({y0, y1, r.Min_y});
  shape.maxy = std::max({y0, y1, r.Max_y});
  // A turned rectangle holds points beyond its corners' box; a corner that
  // is not a number leaves a side open.
  const auto* box = dynamic_cast<const Objet_4Poignees*>(&r);
  bool numbers = true;
  for (double v : {x0, x1, y0, y1, r.Min_x, r.Max_x, r.Min_y, r.Max_y})
    numbers = numbers && std::isfinite(v);
  shape.indexable = numbers && !(box && box->angle != 0);
}

Flags::Flags(const WDessin& d, std::vector<char>& scratch) : d_(d), turned_(scratch) {
  // A scratch of the list's length is clear: every flags object clears what
  // it turned.
  const auto n = static_cast<std::size_t>(d.Liste_Objet.LastIndex() + 1);
  if (turned_.size() != n) turned_.assign(n, 0);
}

Flags::~Flags() {
  for (const std::int64_t n : written_)
    if (static_cast<std::size_t>(n) < turned_.size()) turned_[static_cast<std::size_t>(n)] = 0;
}

std::vector<std::int64_t> Run(WDessin& d, const Shape& shape, Flags& flags,
                              ToolSupport::MovedOnWatch* movedOn) {
  std::vector<std::int64_t> selected;
  std::unordered_set<std::int64_t> touched;
  std::unordered_set<std::int64_t> broken;
  const bool crossing = shape.crossing;

  std::vector<PassRun> runs;  // in the order of the layers
  for (std::int64_t k = 0; k <= d.drawing.Tab_Layers.LastIndex(); ++k) {
    if (!ToolSupport::SelectableLayer(d, k)) continue;
    const Ref<Layer>& l = d.drawing.Tab_Layers[k];
    const std::int64_t first = l->first_object, last = l->first_object + l->nombre_object - 1;
    if (last >= first) runs.push_back({first, last, static_cast<std::int64_t>(runs.size())});
  }

  // One object of the first pass; `candidate` false for an object whose
  // bounds miss the shape's, which no test can hit.
  auto visit = [&](std::int64_t n, bool candidate) {
    const Ref<Objet_Dessin>& o = d.Liste_Objet[n];
    if (candidate && !(shape.criteria && !d.OKSelectSpecial(n)) && shape.hit(o)) flags.Turn(n);
    if (flags.Selected(n)) {
      selected.push_back(n);
      if (crossing && o->isGrouped) touched.insert(o->LastGroupNumber());
    } else if (!crossing && o->isGrouped) {
      broken.insert(o->LastGroupNumber());
    }
  };

  const bool indexed = !shape.plainWalk && shape.indexable && std::isfinite(shape.minx) &&
                       std::isfinite(shape.miny) && std::isfinite(shape.maxx) &&
                       std::isfinite(shape.maxy) && RunsApart(d, runs);

  if (!indexed) {
    for (const PassRun& r : runs) {
      for (std::int64_t n = r.first; n <= r.last; ++n) {
        if (movedOn && (*movedOn)()) break;
        visit(n, true);
      }
    }
    if (!crossing && !broken.empty()) {
      // A group stays only when all its members the pass reached are in.
      std::vector<std::int64_t> kept;
      kept.reserve(selected.size());
      for (std::int64_t n : selected) {
        const Ref<Objet_Dessin>& o = d.Liste_Objet[n];
        if (o->isGrouped && broken.count(o->LastGroupNumber()) != 0)
          flags.Set(n, false);
        else
          kept.push_back(n);
      }
      selected.swap(kept);
    }
    if (crossing && !touched.empty()) {
      // Touching one member takes the group's members on the reached layers.
      for (const PassRun& r : runs) {
        for (std::int64_t n = r.first; n <= r.last; ++n) {
          const Ref<Objet_Dessin>& o = d.Liste_Objet[n];
          if (!o->isGrouped || flags.Selected(n) || touched.count(o->LastGroupNumber()) == 0)
            continue;
          flags.Set(n, true);
          selected.push_back(n);
        }
      }
    }
    return selected;
  }

  const SelectionGesture& gesture = GestureOf(d);
  const std::vector<std::int64_t> near =
      d.Objects_Meeting(shape.minx, shape.miny, shape.maxx, shape.maxy);
  const std::vector<std::int64_t>& flagged = gesture.flagged;

  // First pass: in each reached run, the objects the shape's bounds meet and
  // those selected at the press, merged in list order. The others would
  // neither be hit nor be selected: what they give the group rules is
  // read from the group members below.
  std::int64_t stopOrder = static_cast<std::int64_t>(runs.size()), stopAt = 0;
  for (const PassRun& r : runs) {
    auto c = std::lower_bound(near.begin(), near.end(), r.first);
    const auto ce = std::upper_bound(c, near.end(), r.last);
    auto f = std::lower_bound(flagged.begin(), flagged.end(), r.first);
    const auto fe = std::upper_bound(f, flagged.end(), r.last);
    bool moved = false;
    while (c != ce || f != fe) {
      const bool takeC = c != ce && (f == fe || *c <= *f);
      const std::int64_t n = takeC ? *c : *f;
      if (takeC) ++c;
      if (f != fe && *f == n) ++f;
      if (movedOn && (*movedOn)()) {
        stopOrder = r.order;
        stopAt = n;
        moved = true;
        break;
      }
      visit(n, takeC);
    }
    if (moved) break;
  }

  // The walk's rank of a position on a reached layer; -1 elsewhere.
  std::vector<PassRun> byFirst = runs;
  std::sort(byFirst.begin(), byFirst.end(),
            [](const PassRun& a, const PassRun& b) { return a.first < b.first; });
  auto rankOf = [&](std::int64_t n) -> std::int64_t {
    auto it = std::upper_bound(byFirst.begin(), byFirst.end(), n,
                               [](std::int64_t v, const PassRun& r) { return v < r.first; });
    if (it == byFirst.begin()) return -1;
    --it;
    return n <= it->last ? it->order : -1;
  };
  auto reachedBeforeStop = [&](std::int64_t order, std::int64_t n) {
    return order < stopOrder || (order == stopOrder && n < stopAt);
  };

  if (!crossing) {
    // A group stays only when all its members the pass reached are in: a
    // member the pass left out may be one it never had to visit.
    std::unordered_map<std::int64_t, bool> leftOut;
    auto isBroken = [&](std::int64_t g) {
      if (broken.count(g) != 0) return true;
      auto known = leftOut.find(g);
      if (known != leftOut.end()) return known->second;
      bool out = false;
      auto m = gesture.members.find(g);
      if (m != gesture.members.end()) {
        for (std::int64_t n : m->second) {
          const std::int64_t order = rankOf(n);
          if (order >= 0 && reachedBeforeStop(order, n) && !flags.Selected(n)) {
            out = true;
            break;
          }
        }
      }
      leftOut.emplace(g, out);
      return out;
    };
    std::vector<std::int64_t> kept;
    kept.reserve(selected.size());
    for (std::int64_t n : selected) {
      const Ref<Objet_Dessin>& o = d.Liste_Objet[n];
      if (o->isGrouped && isBroken(o->LastGroupNumber()))
        flags.Set(n, false);
      else
        kept.push_back(n);
    }
    selected.swap(kept);
  } else if (!touched.empty()) {
    // Touching one member takes the group's members on the reached layers,
    // in the walk's order.
    std::vector<std::pair<std::int64_t, std::int64_t>> taken;
    for (std::int64_t g : touched) {
      auto m = gesture.members.find(g);
      if (m == gesture.members.end()) continue;
      for (std::int64_t n : m->second) {
        const std::int64_t order = rankOf(n);
        if (order >= 0 && !flags.Selected(n)) taken.emplace_back(order, n);
      }
    }
    std::sort(taken.begin(), taken.end());
    for (const auto& [order, n] : taken) {
      flags.Set(n, true);
      selected.push_back(n);
    }
  }
  return selected;
}

}  // namespace SelectionPass
