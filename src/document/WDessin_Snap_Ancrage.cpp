// Snapping the pointer to object points: the object snapped last, the
// grabbed or selected objects, then the layers from the top; end points,
// centres, middles, crossings, the perpendicular and tangent references of
// the line tools, and, failing those, alignment with the last points taken.
#include <QtGui/QCursor>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/CursorId.h"
#include "core/ToolId.h"
#include "core/ToolRecord.h"
#include "document/DocumentHost.h"
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie.h"
#include "geometry/Perp_Oval.h"
#include "geometry/Tang_Oval.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_BasePolygon.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_String.h"

namespace {

enum SnapCursorKind { EndPoint = 0, CentreOrMiddle = 1, Crossing = 2, CrossingWithGrabbed = 3 };

std::int64_t SnapCursor(const WDessin& d, Tool::Id tool, SnapCursorKind kind) {
  static const std::int64_t circular[] = {Cursor::TargetEndPoint, Cursor::TargetMiddle,
                                          Cursor::TargetIntersection, Cursor::TargetIntersection};
  static const std::int64_t arrow[] = {Cursor::ArrowEndPoint, Cursor::ArrowMiddle,
                                       Cursor::ArrowIntersection, Cursor::ArrowOwnIntersection};
  static const std::int64_t scissors[] = {Cursor::PointingHand, Cursor::PointingHand,
                                          Cursor::PointingHand, Cursor::SnapOwnIntersection};
  static const std::int64_t others[] = {Cursor::SnapEndPoint, Cursor::SnapMiddle,
                                        Cursor::SnapIntersection, Cursor::SnapOwnIntersection};
  if (d.Awaits(PointWait::Point)) return circular[kind];
  if (Tool::Has(tool, Tool::ArrowSnapCursors)) return arrow[kind];
  if (Tool::Has(tool, Tool::ScissorsSnapCursors)) return scissors[kind];
  return others[kind];
}

// What an object's own points offer the snap at (x, y): its first end
// point within the radius, else its centre, or the middle within the
// radius of the centre found (or of (x, y)).
struct SnapOwnPoint {
  bool found = false, failed = false;
  double x = 0, y = 0;
  std::int64_t kind = SnapKind::None;
  SnapCursorKind cursor = EndPoint;
};

SnapOwnPoint SnapOwnPointOf(Objet_Dessin& o, double x, double y, double radius2) {
  if (Module1::fl_AttirExt) {
    const Geometrie::SnapResult e = o.Extremite_Near(x, y, radius2);
    if (e.found) return {true, false, e.x, e.y, SnapKind::EndPoint, EndPoint};
  }
  if (Module1::fl_AttirCentre) {
    Geometrie::SnapPoint p{x, y};
    std::int64_t kind = SnapKind::None;
    if (p.Take(o.Center_Near(p.x, p.y, radius2))) kind = SnapKind::Centre;
    if (p.Take(o.Middle_Near(p.x, p.y, radius2))) kind = SnapKind::Middle;
    if (kind != SnapKind::None) return {true, false, p.x, p.y, kind, CentreOrMiddle};
  }
  return {};
}

// The first partner among the objects near (x, y), in list order, whose
// outline crosses object `index` within the snap radius there, and the
// crossing.
struct SnapCrossing {
  bool found = false;
  double x = 0, y = 0;
  std::int64_t partner = 0;
  bool withGrabbed = false;
};

SnapCrossing SnapCrossingOf(WDessin& d, std::int64_t index, const Ref<Objet_Dessin>& o, double x,
                            double y, double nearTolerance, double hitTolerance,
                            const ToolSupport::NearPointer& near) {
  ToolSupport::MovedOnWatch movedOn(d);
  for (std::int64_t i = near.Above(0); i != 0 && i <= d.Dim_Liste; i = near.Above(i)) {
    if (movedOn()) break;
    if (i == index) continue;
    const Ref<Objet_Dessin>& partner = d.Liste_Objet[i];
    const bool withGrabbed = index == d.gesture.Objet_Drag || i == d.gesture.Objet_Drag;
    const double t = withGrabbed ? nearTolerance : hitTolerance;
    // The partner must lie under the pointer: its bounds first.
    if (!ToolSupport::NearBox(*partner, x, y, t)) continue;
    if (!ToolSupport::SnapLayer(d, partner->Num_Layer)) continue;
    if (!partner->Clic_On(x, y, t)) continue;
    Geometrie::SnapPoint at{x, y};
    if (!at.Take(Geometrie::Intersection_Objets(o, partner, x, y))) continue;
    return {true, at.x, at.y, i, withGrabbed};
  }
  return {};
}

// Whether what lies at d1 and has order o1 comes after what lies at d2 with
// order o2: the nearer first, the earlier first among equals.
bool SnapAfter(double d1, std::int64_t o1, double d2, std::int64_t o2) {
  return d1 > d2 || (d1 == d2 && o1 > o2);
}

// An own point offered by a candidate put by, not yet hit-tested.
struct SnapOffered {
  double d2;
  std::int64_t order, index;
  SnapOwnPoint point;
};

bool SnapLaterOffer(const SnapOffered& a, const SnapOffered& b) {
  return SnapAfter(a.d2, a.order, b.d2, b.order);
}

}  // namespace

// The search Find_Ancrage makes: the pointer as it came, the tolerances,
// the objects near it (asked once for the whole search) and the point taken
// so far, which its passes share.
struct WDessin::AnchorSearch {
  // How a walk over the candidates ended: through them all, by a visit,
  // or at once for a grabbed object that is not in the list.
  enum class Walk { Done, Ended, NoGrabbed };
  // The place among the objects near the pointer of a candidate met
  // outside the layer pass.
  static constexpr std::size_t kNotNear = static_cast<std::size_t>(-1);
  // The point taken so far (r -1: none), the candidate's order breaking ties.
  struct Taken {
    std::int64_t r = -1;
    double x = 0, y = 0, d2 = 0;
    std::int64_t object = 0, second = 0, kind = SnapKind::None, cursor = 0;
    std::int64_t order = 0;
  };
  // A candidate whose crossings are reckoned once every own point is.
  struct Later {
    std::int64_t index, order;
    double hit;
  };
  // A candidate of the layer pass met once a point was known: where it
  // stands among the objects near the pointer, and its order.
  struct Waiting {
    double bound;
    std::int64_t order;
    std::size_t at;
  };

  AnchorSearch(WDessin& w, bool withHints);

  // The passes, in their order.
  Walk NearestPoint();
  bool TakeBest();
  void TakeNone();
  bool TakeReference();
  bool AlignOnLastPoints();
  void LeaveNothingTaken();
  bool Finish(std::int64_t r);
  void Back();

  // What the passes are made of.
  static ToolSupport::NearPointer AskNear(WDessin& w, double x, double y, double tryReach,
                                          double nearTolerance, double firstHit, double layerHit);
  template <class Visit>
  Walk WalkCandidates(Visit&& visit);
  void PrefetchCandidates() const;
  bool LayerCandidate(std::int64_t j) const;
  bool Worth(double d2) const;
  bool Beats(double d2, std::int64_t order) const;
  void Offer(const Taken& t);
  double Distance2(double x, double y) const;
  double BoundOf(const ObjectIndex::Box& b) const;
  bool OwnPointsOnly(std::int64_t j) const;
  bool ExamineWhole(std::int64_t j, double hit, std::int64_t order);
  void Examine(std::int64_t j, double hit, std::int64_t order);
  bool ExamineOwnFirst(std::int64_t j, double hit, std::int64_t order);
  Walk SearchPoints();
  Walk VisitCandidates();
  void NearestOwnPoints();
  void CrossingsLater();
  static bool LaterBound(const Waiting& a, const Waiting& b);

  WDessin& d;
  const bool hints;
  const double entryX, entryY;
  const double nearTolerance;
  const double handles;
  const double firstHit, layerHit;
  ToolSupport::MovedOnWatch movedOn;
  const double tryReach;
  ToolSupport::NearPointer near;
  // Whether the search is the try on the nearest objects, and whether the
  // try met what it cannot decide.
  bool trial;
  bool undecided = false;
  // The try takes only points nearer than its reach: one farther decides
  // nothing, and is not hit-tested.
  const double tryHair, tryLimit2;
  const std::vector<std::int64_t>& candidates;
  const Tool::Id tool;
  const std::vector<ObjectIndex::Box>& boxes;
  const bool textStops;
  Taken best;
  std::vector<Later> crossingsLater;
  // The candidate examined whole stopped at a text.
  bool overText = false;
  std::vector<Waiting> waiting;
  std::int64_t order = 0;
};

WDessin::AnchorSearch::AnchorSearch(WDessin& w, bool withHints)
    : d(w),
      hints(withHints),
      entryX(w.gesture.Pointer.x),
      entryY(w.gesture.Pointer.y),
      nearTolerance(w.snap.sensitivity),
      handles(static_cast<double>(w.file.w_Data_Prefs->dim_handles)),
      firstHit((handles + 2) * nearTolerance * 2 / handles),
      layerHit(8 * nearTolerance * 2 / handles),
      movedOn(w),
      tryReach(std::sqrt(w.snap.AccrocheCarre) / 4),
      near(AskNear(w, entryX, entryY, tryReach, nearTolerance, firstHit, layerHit)),
      trial(!near.Whole()),
      tryHair(1e-9 * (1 + std::abs(entryX) + std::abs(entryY) + tryReach)),
      tryLimit2((tryReach - tryHair) * (tryReach - tryHair)),
      candidates(near.All()),
      tool(ToolSupport::Tool()),
      boxes(near.Boxes()),
      // Before any point is known, a candidate that can offer only its own
      // points (no crossings, no text to stop at, not the perpendicular's
      // reference, whose hit records its edge) is hit-tested only once it
      // offers one: what it offers is the same, and most candidates offer
      // none.
      textStops(hints && Tool::Has(tool, Tool::PreviewsTextUnderPointer)) {}

// The objects near the pointer: every candidate of the layer pass lies
// within its tolerance, and every partner of a crossing within the widest
// of them.
//
// Without crossings, every point an object offers lies within its bounds,
// so the search is tried first on the objects within a quarter of the snap
// radius (the rest of the question not yet read): a point found nearer than
// that is nearer than anything the others can offer, and the try is the
// search. Where it finds none nearer, or meets a candidate whose
// examination does more than measure (a text, the perpendicular's
// reference), the question is read whole and the search made over every
// candidate.
ToolSupport::NearPointer WDessin::AnchorSearch::AskNear(WDessin& w, double x, double y,
                                                        double tryReach, double nearTolerance,
                                                        double firstHit, double layerHit) {
  const bool tried = !Module1::fl_AttirInters && tryReach > 0 && tryReach < layerHit;
  ToolSupport::NearPointer near =
      tried
          ? ToolSupport::NearPointer(w, x, y, tryReach, layerHit)
          : ToolSupport::NearPointer(
                w, x, y,
                Module1::fl_AttirInters ? std::max({nearTolerance, firstHit, layerHit}) : layerHit);
  // Nothing within the try's reach: the rest is read at once.
  if (!near.Whole() && near.All().empty()) near.Widen();
  return near;
}

// The candidates in their order: the object snapped last, the grabbed
// object or the selection, then the layers from the top. `visit` ends the
// walk by returning true; a candidate of the layer pass comes with its
// place among the objects near the pointer (and LayerCandidate tells
// whether the pass takes it), the others with none.
template <class Visit>
WDessin::AnchorSearch::Walk WDessin::AnchorSearch::WalkCandidates(Visit&& visit) {
  if (ToolSupport::ValidObject(d, d.snap.Last_Attirant) &&
      visit(d.snap.Last_Attirant, firstHit, kNotNear))
    return Walk::Ended;
  bool stopped = false;
  if (d.gesture.Objet_Drag != 0) {
    if (!ToolSupport::ValidObject(d, d.gesture.Objet_Drag)) return Walk::NoGrabbed;
    const Ref<Objet_Dessin>& o = d.Liste_Objet[d.gesture.Objet_Drag];
    if (o.as<Objet_BasePolygon>() && o->isModif && ToolSupport::SelectableLayer(d, o->Num_Layer) &&
        visit(d.gesture.Objet_Drag, firstHit, kNotNear))
      return Walk::Ended;
  } else {
    for (std::int64_t i = 1; i <= d.NbSelected; ++i) {
      if (movedOn()) {
        stopped = true;
        break;
      }
      const std::int64_t t = d.Liste_Selected[i];
      if (!ToolSupport::ValidObject(d, t)) continue;
      if (!ToolSupport::SelectableLayer(d, d.Liste_Objet[t]->Num_Layer)) continue;
      if (visit(t, firstHit, kNotNear)) return Walk::Ended;
    }
  }
  if (d.Dim_Liste < 1 || stopped) return Walk::Done;
  for (std::int64_t layer = d.drawing.Tab_Layers.LastIndex(); layer >= 0; --layer) {
    if (!ToolSupport::SnapLayer(d, layer)) continue;
    const Ref<Layer>& l = d.drawing.Tab_Layers[layer];
    const std::int64_t first = l->first_object;
    for (auto it = std::lower_bound(candidates.begin(), candidates.end(), first + l->nombre_object);
         it != candidates.begin() && *(it - 1) >= first;) {
      --it;
      if (movedOn()) break;
      if (visit(*it, layerHit, static_cast<std::size_t>(it - candidates.begin())))
        return Walk::Ended;
    }
  }
  return Walk::Done;
}

// On a large drawing the objects near the pointer lie at random places of
// memory, each a miss of the caches when it is first read: asked for all at
// once, they come in parallel rather than one after another.
void WDessin::AnchorSearch::PrefetchCandidates() const {
  // (The index has just read their places in the list.)
  const std::vector<Ref<Objet_Dessin>>& objects = d.Liste_Objet.vec();
  for (const std::int64_t j : candidates)
    if (j >= 1 && static_cast<std::size_t>(j) < objects.size())
      if (const char* o = reinterpret_cast<const char*>(objects[static_cast<std::size_t>(j)].get()))
        for (int line = 0; line < 4; ++line) __builtin_prefetch(o + 64 * line);
}

bool WDessin::AnchorSearch::LayerCandidate(std::int64_t j) const {
  const Objet_Dessin& o = *d.Liste_Objet[j];
  return !o.isSelected && ToolSupport::NearBox(o, entryX, entryY, layerHit);
}

bool WDessin::AnchorSearch::Worth(double d2) const {
  return !trial || (tryReach - tryHair > 0 && d2 < tryLimit2);
}

// Every candidate offers its points, each measured from the pointer, and
// the nearest one is taken, so that a corner is caught beside a line that
// passes close to it; a tie goes to the candidate met first. A text
// previewed or edited under the pointer, met before any point, ends the
// search without one.
//
// Once a point is known, a candidate is worth examining only where it could
// offer a nearer one. Every point of an object's own (its ends, middles,
// centres) lies within the hit bounds the index holds for it, so, without
// crossings, the layer pass's candidates are taken nearest bounds first and
// those whose bounds lie farther than the point known are never looked at.
// A crossing is bounded only by the snap radius (a pair test may take one
// on a curve's or a segment's extension), so with crossings every candidate
// is looked at. A candidate's own points are reckoned before its hit test,
// and its crossings only once every own point has made the point known as
// near as it can be.
//
// Whether a point at d2 offered by the candidate of that order would be
// taken over the point known.
bool WDessin::AnchorSearch::Beats(double d2, std::int64_t order) const {
  return best.r == -1 || d2 < best.d2 || (d2 == best.d2 && order < best.order);
}

void WDessin::AnchorSearch::Offer(const Taken& t) {
  if (Beats(t.d2, t.order)) best = t;
}

double WDessin::AnchorSearch::Distance2(double x, double y) const {
  const double dx = x - entryX;
  const double dy = y - entryY;
  return dx * dx + dy * dy;
}

double WDessin::AnchorSearch::BoundOf(const ObjectIndex::Box& b) const {
  const double hair = 1e-9 * (1 + std::abs(entryX) + std::abs(entryY));
  const double dx = std::max({b.minx - hair - entryX, 0.0, entryX - b.maxx - hair});
  const double dy = std::max({b.miny - hair - entryY, 0.0, entryY - b.maxy - hair});
  const double d2 = dx * dx + dy * dy;
  // Bounds that are not numbers bound nothing.
  return d2 == d2 ? d2 : 0.0;
}

bool WDessin::AnchorSearch::OwnPointsOnly(std::int64_t j) const {
  return !Module1::fl_AttirInters && j != d.gesture.NumStringEdit && j != d.snap.Ref_Perp &&
         ToolSupport::ValidObject(d, j) && !(textStops && d.Liste_Objet[j].as<Objet_String>());
}

// The candidate examined whole: its points, or its text's stop.
bool WDessin::AnchorSearch::ExamineWhole(std::int64_t j, double hit, std::int64_t order) {
  if (trial) {
    undecided = true;
    return true;
  }
  d.gesture.Pointer.x = entryX;
  d.gesture.Pointer.y = entryY;
  d.snap.Last_Attirant2 = 0;
  std::int64_t cursor = 0;
  const std::int64_t r =
      d.Find_Ancrage_Points(j, nearTolerance, hit, hints && best.r == -1, cursor, near);
  if (r == -1) return false;
  if (r == 0) {
    if (best.r != -1) return false;
    overText = true;
    return true;
  }
  Offer({r, d.gesture.Pointer.x, d.gesture.Pointer.y,
         Distance2(d.gesture.Pointer.x, d.gesture.Pointer.y), j, d.snap.Last_Attirant2,
         d.snap.type_Attirance, cursor, order});
  // A point under the pointer itself: a later candidate can only tie.
  return best.d2 == 0;
}

// A candidate once a point is known: its own points first, hit-tested only
// where they are nearer; its crossings later.
void WDessin::AnchorSearch::Examine(std::int64_t j, double hit, std::int64_t order) {
  if (!ToolSupport::ValidObject(d, j)) return;
  if (trial && j == d.snap.Ref_Perp) {
    undecided = true;
    return;
  }
  if (j == d.gesture.NumStringEdit) {
    ExamineWhole(j, hit, order);
    return;
  }
  const Ref<Objet_Dessin>& o = d.Liste_Objet[j];
  const bool ownPoints = j != d.gesture.Objet_Drag || o.as<Objet_BasePolygon>();
  // A failing examination offers nothing, as one made whole would.
  const SnapOwnPoint own =
      ownPoints ? Guarded("WDessin:Find_Ancrage_Points", SnapOwnPoint{.failed = true},
                          [&] { return SnapOwnPointOf(*o, entryX, entryY, d.snap.AccrocheCarre); })
                : SnapOwnPoint{};
  if (own.failed) return;
  if (own.found) {
    const double d2 = Distance2(own.x, own.y);
    if (Beats(d2, order) && Worth(d2) && o->Clic_On(entryX, entryY, hit))
      Offer({1, own.x, own.y, d2, j, 0, own.kind, SnapCursor(d, tool, own.cursor), order});
  } else if (Module1::fl_AttirInters) {
    crossingsLater.push_back({j, order, hit});
  }
}

// A candidate that can offer only its own points, before any point is known.
bool WDessin::AnchorSearch::ExamineOwnFirst(std::int64_t j, double hit, std::int64_t order) {
  SnapOwnPoint own;
  // A failing examination ends the search as a whole one's does.
  const std::int64_t r =
      Guarded("WDessin:Find_Ancrage_Points", std::int64_t{0}, [&]() -> std::int64_t {
        const Ref<Objet_Dessin>& o = d.Liste_Objet[j];
        if (j == d.gesture.Objet_Drag && !o.as<Objet_BasePolygon>()) return -1;
        own = SnapOwnPointOf(*o, entryX, entryY, d.snap.AccrocheCarre);
        if (!own.found || !Worth(Distance2(own.x, own.y)) || !o->Clic_On(entryX, entryY, hit))
          return -1;
        return 1;
      });
  if (r == -1) return false;
  if (r == 0) {
    overText = true;
    return true;
  }
  Offer({1, own.x, own.y, Distance2(own.x, own.y), j, 0, own.kind, SnapCursor(d, tool, own.cursor),
         order});
  return best.d2 == 0;
}

// One search over the candidates: each met in its order, then the layer
// pass's candidates put by, nearest bounds first, then the crossings.
WDessin::AnchorSearch::Walk WDessin::AnchorSearch::SearchPoints() {
  best = Taken{};
  undecided = false;
  overText = false;
  crossingsLater.clear();
  waiting.clear();
  order = 0;
  PrefetchCandidates();
  const Walk pointWalk = VisitCandidates();
  NearestOwnPoints();
  CrossingsLater();
  return pointWalk;
}

WDessin::AnchorSearch::Walk WDessin::AnchorSearch::VisitCandidates() {
  return WalkCandidates([&](std::int64_t j, double hit, std::size_t at) {
    ++order;
    if (best.r == -1) {
      if (at != kNotNear && !LayerCandidate(j)) return false;
      if (OwnPointsOnly(j)) return ExamineOwnFirst(j, hit, order);
      return ExamineWhole(j, hit, order);
    }
    if (at != kNotNear) {
      // The point known only gets nearer: a candidate whose bounds lie no
      // nearer now never offers a nearer one.
      const double bound = Module1::fl_AttirInters ? 0.0 : BoundOf(boxes[at]);
      if (Beats(bound, order) && Worth(bound)) waiting.push_back({bound, order, at});
      return false;
    }
    Examine(j, hit, order);
    return undecided || best.d2 == 0;
  });
}

bool WDessin::AnchorSearch::LaterBound(const Waiting& a, const Waiting& b) {
  return SnapAfter(a.bound, a.order, b.bound, b.order);
}

// The candidates put by: nearest bounds first, the earlier candidate first
// among equal ones; the own points they offer, nearest first, are
// hit-tested only once no candidate still waiting could offer a nearer one,
// until one of them lies under the pointer.
void WDessin::AnchorSearch::NearestOwnPoints() {
  std::vector<SnapOffered> offered;
  std::make_heap(waiting.begin(), waiting.end(), LaterBound);
  while (!waiting.empty() || !offered.empty()) {
    if (movedOn()) break;
    const bool next = !waiting.empty() && Beats(waiting.front().bound, waiting.front().order);
    if (!offered.empty() && (!next || SnapAfter(waiting.front().bound, waiting.front().order,
                                                offered.front().d2, offered.front().order))) {
      std::pop_heap(offered.begin(), offered.end(), SnapLaterOffer);
      const SnapOffered c = offered.back();
      offered.pop_back();
      if (trial && c.index == d.snap.Ref_Perp) {
        undecided = true;
        break;
      }
      if (!ToolSupport::ValidObject(d, c.index) ||
          !d.Liste_Objet[c.index]->Clic_On(entryX, entryY, layerHit))
        continue;
      Offer({1, c.point.x, c.point.y, c.d2, c.index, 0, c.point.kind,
             SnapCursor(d, tool, c.point.cursor), c.order});
      break;
    }
    if (!next) break;
    std::pop_heap(waiting.begin(), waiting.end(), LaterBound);
    const Waiting w = waiting.back();
    waiting.pop_back();
    const std::int64_t j = candidates[w.at];
    if (!LayerCandidate(j)) continue;
    if (j == d.gesture.NumStringEdit || j == d.gesture.Objet_Drag) {
      Examine(j, layerHit, w.order);
      if (undecided) break;
      continue;
    }
    const Ref<Objet_Dessin>& o = d.Liste_Objet[j];
    const SnapOwnPoint own =
        Guarded("WDessin:Find_Ancrage_Points", SnapOwnPoint{.failed = true},
                [&] { return SnapOwnPointOf(*o, entryX, entryY, d.snap.AccrocheCarre); });
    if (own.failed) continue;
    if (own.found) {
      const double d2 = Distance2(own.x, own.y);
      if (!Beats(d2, w.order) || !Worth(d2)) continue;
      offered.push_back({d2, w.order, j, own});
      std::push_heap(offered.begin(), offered.end(), SnapLaterOffer);
    } else if (Module1::fl_AttirInters) {
      crossingsLater.push_back({j, w.order, layerHit});
    }
  }
}

// The crossings of the candidates that offered no own point.
void WDessin::AnchorSearch::CrossingsLater() {
  for (const Later& c : crossingsLater) {
    if (movedOn()) break;
    if (!ToolSupport::ValidObject(d, c.index)) continue;
    const Ref<Objet_Dessin> o = d.Liste_Objet[c.index];
    const SnapCrossing x = Guarded("WDessin:Find_Ancrage_Points", SnapCrossing{}, [&] {
      if (!o->Clic_On(entryX, entryY, c.hit)) return SnapCrossing{};
      return SnapCrossingOf(d, c.index, o, entryX, entryY, nearTolerance, c.hit, near);
    });
    if (!x.found) continue;
    Offer({x.withGrabbed ? 2 : 1, x.x, x.y, Distance2(x.x, x.y), c.index, x.partner,
           x.withGrabbed ? SnapKind::CrossingWithGrabbed : SnapKind::Crossing,
           SnapCursor(d, tool, x.withGrabbed ? CrossingWithGrabbed : Crossing), c.order});
  }
}

// The nearest point: the try on the nearest objects, then, where it could
// not decide, the search over every candidate.
WDessin::AnchorSearch::Walk WDessin::AnchorSearch::NearestPoint() {
  Walk pointWalk = SearchPoints();
  if (trial) {
    trial = false;
    if (undecided || best.r == -1 || !(best.d2 < tryLimit2)) {
      near.Widen();
      pointWalk = SearchPoints();
    }
  }
  return pointWalk;
}

bool WDessin::AnchorSearch::TakeBest() {
  d.gesture.Pointer.x = best.x;
  d.gesture.Pointer.y = best.y;
  d.snap.FlTrouvePoint = true;
  d.snap.Last_Attirant = best.object;
  d.snap.Last_Attirant2 = best.second;
  d.snap.type_Attirance = best.kind;
  Module1::Display_Cursor(best.cursor);
  return Finish(best.r);
}

void WDessin::AnchorSearch::TakeNone() {
  d.gesture.Pointer.x = entryX;
  d.gesture.Pointer.y = entryY;
  d.snap.FlTrouvePoint = false;
  d.snap.type_Attirance = SnapKind::None;
  d.snap.Last_Attirant2 = 0;
}

// No point anywhere: the first object under the pointer may become the
// line's construction reference.
bool WDessin::AnchorSearch::TakeReference() {
  bool referred = false;
  WalkCandidates([&](std::int64_t j, double hit, std::size_t at) {
    if (at != kNotNear && !LayerCandidate(j)) return false;
    referred = d.Find_Ancrage_Reference(j, hit, true) != -1;
    return referred;
  });
  return referred;
}

// Alignment on the points taken last; whether the pointer was aligned.
bool WDessin::AnchorSearch::AlignOnLastPoints() {
  std::int64_t ix = 3;
  std::int64_t iy = 3;
  for (std::int64_t slot = 0; slot <= 2; ++slot) {
    const double ax = d.snap.Tab_Attir_PointX[slot];
    const double ay = d.snap.Tab_Attir_PointY[slot];
    if (!(ax > -1)) continue;
    if ((d.gesture.Pointer.x - ax) * (d.gesture.Pointer.x - ax) < d.snap.AccrocheCarre) {
      d.gesture.Pointer.x = ax;
      d.snap.Fl_Tab_Attir_Point = true;
      ix = slot;
    }
    if ((d.gesture.Pointer.y - ay) * (d.gesture.Pointer.y - ay) < d.snap.AccrocheCarre) {
      d.gesture.Pointer.y = ay;
      d.snap.Fl_Tab_Attir_Point = true;
      iy = slot;
    }
  }
  if (!d.snap.Fl_Tab_Attir_Point) return false;
  Module1::Display_Cursor(ix != 3 && iy != 3
                              ? Cursor::AlignBoth
                              : (iy != 3 ? Cursor::AlignHorizontal : Cursor::AlignVertical));
  d.snap.FlTrouvePoint = true;
  d.snap.type_Attirance = SnapKind::Aligned + 10 * ix + iy;
  Back();
  const double alignedX = d.gesture.Pointer.x;
  const double alignedY = d.gesture.Pointer.y;
  d.Attirance_Grille();
  // The grid acts only on the coordinate that was not aligned.
  if (ix != 3) d.gesture.Pointer.x = alignedX;
  if (iy != 3) d.gesture.Pointer.y = alignedY;
  return true;
}

// Nothing taken: a text previewed under the pointer goes, and the cursor is
// the tool's again.
void WDessin::AnchorSearch::LeaveNothingTaken() {
  if (d.gesture.NumStringEdit != 0 && d.view_->EditField1ReadOnly()) {
    d.gesture.NumStringEdit = 0;
    d.view_->HideEditField1();
    d.view_->SetEditField1ReadOnly(false);
    if (Module1::Activ_FDessin) Module1::Activ_FDessin->Active_Focus();
  }
  d.Update_Mouse_Cursor();
  Back();
}

// The point taken kept for alignment, and the pointer back in canvas units;
// whether a point was found.
bool WDessin::AnchorSearch::Finish(std::int64_t r) {
  if (r == 1) d.Find_Ancrage_Stock_Align();
  Back();
  return r == 1 || r == 2;
}

void WDessin::AnchorSearch::Back() {
  d.gesture.Pointer.x += d.display.deltax;
  d.gesture.Pointer.y += d.display.deltay;
}

bool WDessin::Find_Ancrage(std::int64_t, std::int64_t, bool hints) {
  return Guarded("WDessin:Find_AncrageUp", false, [&]() -> bool {
    const ToolSupport::PositionRestoredOnFailure restore(gesture.Pointer);
    snap.FlTrouvePoint = false;
    snap.Fl_Tab_Attir_Point = false;
    snap.type_Attirance = SnapKind::None;
    snap.Last_Attirant2 = 0;
    // The search is made in the drawing's units, the scroll taken off.
    gesture.Pointer.x -= display.deltax;
    gesture.Pointer.y -= display.deltay;
    AnchorSearch search(*this, hints);
    const AnchorSearch::Walk pointWalk = search.NearestPoint();
    if (search.best.r != -1) return search.TakeBest();
    search.TakeNone();
    if (pointWalk == AnchorSearch::Walk::NoGrabbed) {
      search.Back();
      return false;
    }
    if (search.overText) return search.Finish(0);
    if (hints && search.TakeReference()) return search.Finish(0);
    snap.Last_Attirant = 0;
    if (search.AlignOnLastPoints()) return false;
    search.LeaveNothingTaken();
    return false;
  });
}

std::int64_t WDessin::Find_Ancrage_Points(std::int64_t index, double nearTolerance,
                                          double hitTolerance, bool hints, std::int64_t& cursor,
                                          const ToolSupport::NearPointer& near) {
  return Guarded("WDessin:Find_Ancrage_Points", std::int64_t{0}, [&]() -> std::int64_t {
    // A failing examination leaves the position where it found it.
    const ToolSupport::PositionRestoredOnFailure restore(gesture.Pointer);
    snap.FlTrouvePoint = false;
    snap.type_Attirance = SnapKind::None;
    if (!ToolSupport::ValidObject(*this, index)) return -1;
    if (!Liste_Objet[index]->Clic_On(gesture.Pointer.x, gesture.Pointer.y, hitTolerance)) return -1;
    // Held from here: what follows may change the list.
    const Ref<Objet_Dessin> o = Liste_Objet[index];
    const Tool::Id tool = ToolSupport::Tool();

    // The text tool previews the text under the pointer in the editor.
    if (hints && Tool::Has(tool, Tool::PreviewsTextUnderPointer)) {
      if (const Ref<Objet_String> text = o.as<Objet_String>()) {
        Cursors::SetApplicationCursor(QCursor(Qt::IBeamCursor));
        Module1::cur_Cursor = Cursor::None;
        if (gesture.NumStringEdit != index && text->angle == 0 &&
            (gesture.NumStringEdit == 0 || view_->EditField1ReadOnly())) {
          gesture.NumStringEdit = index;
          EditString(gesture.Pointer.x);
          view_->SetEditField1ReadOnly(true);
        }
        return 0;
      }
    }
    if (gesture.NumStringEdit == index) {
      const QPoint hitAt = view_->PointerPosition();
      const QRect r = view_->EditField1Rect();
      if (r.left() < hitAt.x() && hitAt.x() < r.left() + r.width() && r.top() < hitAt.y() &&
          hitAt.y() < r.top() + r.height())
        return 0;
    }

    const bool pointList = static_cast<bool>(o.as<Objet_BasePolygon>());
    if (index != gesture.Objet_Drag || pointList) {
      const SnapOwnPoint own =
          SnapOwnPointOf(*o, gesture.Pointer.x, gesture.Pointer.y, snap.AccrocheCarre);
      if (own.found) {
        gesture.Pointer.x = own.x;
        gesture.Pointer.y = own.y;
        cursor = SnapCursor(*this, tool, own.cursor);
        snap.FlTrouvePoint = true;
        snap.Last_Attirant = index;
        snap.type_Attirance = own.kind;
        return 1;
      }
    }

    if (Module1::fl_AttirInters) {
      const SnapCrossing x = SnapCrossingOf(*this, index, o, gesture.Pointer.x, gesture.Pointer.y,
                                            nearTolerance, hitTolerance, near);
      if (x.found) {
        gesture.Pointer.x = x.x;
        gesture.Pointer.y = x.y;
        cursor = SnapCursor(*this, tool, x.withGrabbed ? CrossingWithGrabbed : Crossing);
        snap.FlTrouvePoint = true;
        snap.Last_Attirant = index;
        snap.Last_Attirant2 = x.partner;
        snap.type_Attirance = x.withGrabbed ? SnapKind::CrossingWithGrabbed : SnapKind::Crossing;
        return x.withGrabbed ? 2 : 1;
      }
    }
    return -1;
  });
}

std::int64_t WDessin::Find_Ancrage_Reference(std::int64_t index, double hitTolerance, bool hints) {
  return Guarded("WDessin:Find_Ancrage_Reference", std::int64_t{0}, [&]() -> std::int64_t {
    snap.FlTrouvePoint = false;
    snap.type_Attirance = SnapKind::None;
    if (!hints || !ToolSupport::ValidObject(*this, index)) return -1;
    const Ref<Objet_Dessin> o = Liste_Objet[index];
    if (!o->Clic_On(gesture.Pointer.x, gesture.Pointer.y, hitTolerance)) return -1;
    // The squared radius over 3 taken as a distance, as the snap always did.
    if (!o->Clic_On(gesture.Pointer.x, gesture.Pointer.y, snap.AccrocheCarre / 3)) return -1;
    const Tool::Id tool = ToolSupport::Tool();

    const Ref<Objet_Oval> oval = o.as<Objet_Oval>();
    const Ref<Objet_Arc> arc = o.as<Objet_Arc>();
    auto curveSetUp = [&](EllipseFrame& frame, EllipseFrame (*init)(double, double, double, double,
                                                                    double, double, double)) {
      if (oval)
        frame = init(std::abs(o->LPointsX[0] - o->LPointsX[1]) / 2,
                     std::abs(o->LPointsY[0] - o->LPointsY[1]) / 2, gesture.Pointer.x,
                     gesture.Pointer.y, (o->LPointsX[0] + o->LPointsX[1]) / 2,
                     (o->LPointsY[0] + o->LPointsY[1]) / 2, oval->angle);
      else if (arc)
        frame = init(o->LPointsX[1], o->LPointsY[2], gesture.Pointer.x, gesture.Pointer.y,
                     o->LPointsX[0], o->LPointsY[0], 0);
    };

    const bool perpendicularTool =
        Tool::Has(tool, Tool::SnapsPerpendicular) && Module1::fl_AttirPerp;
    const bool picksReference = Tool::Has(tool, Tool::PicksReference);
    if ((perpendicularTool || picksReference) && snap.Ref_Perp_Abs == 0) {
      snap.Perp_Frame.solx = gesture.Pointer.x;
      snap.Perp_Frame.soly = gesture.Pointer.y;
      snap.Fl_Perpendiculaire = true;
      snap.Ref_Perp = index;
      curveSetUp(snap.Perp_Frame, &Perp_Oval::PO_Init);
      snap.FlTrouvePoint = true;
      if (!picksReference) Module1::Display_Cursor(Cursor::SnapPerpendicular);
      snap.Last_Attirant = index;
      return 0;
    }

    if (Tool::Has(tool, Tool::SnapsTangent) && Module1::fl_AttirTang && (oval || arc)) {
      if (!snap.Fl_Tangente) {
        snap.Fl_Tangente = true;
        snap.Ref_Perp = index;
        curveSetUp(snap.Tang_Frame, &Tang_Oval::TO_Init);
        Module1::Display_Cursor(Cursor::SnapTangent);
        snap.FlTrouvePoint = true;
        snap.Last_Attirant = index;
        return 0;
      }
      // The reference may have gone from the list since it was taken.
      if (ToolSupport::ValidObject(*this, snap.Ref_Perp) &&
          Liste_Objet[snap.Ref_Perp]->is_Circle() && o->is_Circle())
        Module1::Display_Cursor(Cursor::SnapTangent);
      snap.Last_Attirant = index;
      return 0;
    }
    return -1;
  });
}

void WDessin::Find_Ancrage_Stock_Align() {
  for (std::int64_t slot = 0; slot <= 2; ++slot)
    if (snap.Tab_Attir_PointX[slot] == gesture.Pointer.x &&
        snap.Tab_Attir_PointY[slot] == gesture.Pointer.y)
      return;
  snap.Tab_Attir_PointX.Remove(0);
  snap.Tab_Attir_PointY.Remove(0);
  snap.Tab_Attir_PointX.Append(gesture.Pointer.x);
  snap.Tab_Attir_PointY.Append(gesture.Pointer.y);
}

void WDessin::Hold_Perpendicular_From_Middle() {
  // The middle point wins over the perpendicular reference in the search;
  // a line started there is meant to keep that start and leave the object
  // square, so the object is held as the reference, as a typed "p" holds
  // it, and the line runs along the normal through its start.
  if (snap.type_Attirance != SnapKind::Middle || !Module1::fl_AttirPerp || snap.Ref_Perp_Abs != 0)
    return;
  // The first press only: the one that starts the line.
  if (!Tool::Has(ToolSupport::Tool(), Tool::FollowsNormalFromStart) || gesture.MMouseDown != 1)
    return;
  if (!ToolSupport::ValidObject(*this, snap.Last_Attirant)) return;
  snap.Ref_Perp = snap.Last_Attirant;
  snap.Fl_Perpendiculaire = false;
  snap.Fl_Tangente = false;
  // Hit again now that it is the reference: a polygon or box records the
  // edge the middle lies on.
  Liste_Objet[snap.Ref_Perp]->Clic_On(gesture.Pointer.x - display.deltax,
                                      gesture.Pointer.y - display.deltay, snap.sensitivity);
  snap.Ref_Perp_Abs = snap.Ref_Perp;
  Module1::Display_Cursor(Cursor::SnapPerpendicular);
}
