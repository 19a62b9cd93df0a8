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

}  // namespace

bool WDessin::Find_Ancrage(std::int64_t, std::int64_t, bool hints) {
  return Guarded("WDessin:Find_AncrageUp", false, [&]() -> bool {
    const ToolSupport::PositionRestoredOnFailure restore(gesture.Pointer);
    snap.FlTrouvePoint = false;
    snap.Fl_Tab_Attir_Point = false;
    snap.type_Attirance = SnapKind::None;
    snap.Last_Attirant2 = 0;
    gesture.Pointer.x -= display.deltax;
    gesture.Pointer.y -= display.deltay;
    auto back = [&] {
      gesture.Pointer.x += display.deltax;
      gesture.Pointer.y += display.deltay;
    };
    const double entryX = gesture.Pointer.x;
    const double entryY = gesture.Pointer.y;

    const double s = snap.sensitivity;
    const double h = static_cast<double>(file.w_Data_Prefs->dim_handles);
    const double nearTolerance = s;
    const double firstHit = (h + 2) * s * 2 / h;
    const double layerHit = 8 * s * 2 / h;

    ToolSupport::MovedOnWatch movedOn(*this);
    auto finish = [&](std::int64_t r) {
      if (r == 1) Find_Ancrage_Stock_Align();
      back();
      return r == 1 || r == 2;
    };

    // The objects near the pointer, asked once for the whole search: every
    // candidate of the layer pass lies within its tolerance, and every
    // partner of a crossing within the widest of them.
    //
    // Without crossings, every point an object offers lies within its
    // bounds, so the search is tried first on the objects within a quarter
    // of the snap radius (the rest of the question not yet read): a point
    // found nearer than that is nearer than anything the others can offer,
    // and the try is the search. Where it finds none nearer, or meets a
    // candidate whose examination does more than measure (a text, the
    // perpendicular's reference), the question is read whole and the
    // search made over every candidate.
    const double tryReach = std::sqrt(snap.AccrocheCarre) / 4;
    const bool tried = !Module1::fl_AttirInters && tryReach > 0 && tryReach < layerHit;
    ToolSupport::NearPointer near =
        tried ? ToolSupport::NearPointer(*this, entryX, entryY, tryReach, layerHit)
              : ToolSupport::NearPointer(*this, entryX, entryY,
                                         Module1::fl_AttirInters
                                             ? std::max({nearTolerance, firstHit, layerHit})
                                             : layerHit);
    // Nothing within the try's reach: the rest is read at once.
    if (!near.Whole() && near.All().empty()) near.Widen();
    bool trial = !near.Whole();
    bool undecided = false;
    // The try takes only points nearer than its reach: one farther decides
    // nothing, and is not hit-tested.
    const double tryHair = 1e-9 * (1 + std::abs(entryX) + std::abs(entryY) + tryReach);
    const double tryLimit2 = (tryReach - tryHair) * (tryReach - tryHair);
    auto worth = [&](double d2) { return !trial || (tryReach - tryHair > 0 && d2 < tryLimit2); };

    // The candidates in their order: the object snapped last, the grabbed
    // object or the selection, then the layers from the top. `visit` ends
    // the walk by returning true; a candidate of the layer pass comes with
    // its place among the objects near the pointer (and `layerCandidate`
    // tells whether the pass takes it), the others with none. The walk
    // gives false at once for a grabbed object that is not in the list.
    constexpr std::size_t kNotNear = static_cast<std::size_t>(-1);
    enum class Walk { Done, Ended, NoGrabbed };
    const std::vector<std::int64_t>& candidates = near.All();
    // On a large drawing the objects near the pointer lie at random places
    // of memory, each a miss of the caches when it is first read: asked for
    // all at once, they come in parallel rather than one after another.
    auto prefetchCandidates = [&] {
      // (The index has just read their places in the list.)
      const std::vector<Ref<Objet_Dessin>>& objects = Liste_Objet.vec();
      for (const std::int64_t j : candidates)
        if (j >= 1 && static_cast<std::size_t>(j) < objects.size())
          if (const char* o =
                  reinterpret_cast<const char*>(objects[static_cast<std::size_t>(j)].get()))
            for (int line = 0; line < 4; ++line) __builtin_prefetch(o + 64 * line);
    };
    auto walk = [&](auto&& visit) -> Walk {
      if (ToolSupport::ValidObject(*this, snap.Last_Attirant) &&
          visit(snap.Last_Attirant, firstHit, kNotNear))
        return Walk::Ended;
      bool stopped = false;
      if (gesture.Objet_Drag != 0) {
        if (!ToolSupport::ValidObject(*this, gesture.Objet_Drag)) return Walk::NoGrabbed;
        const Ref<Objet_Dessin>& o = Liste_Objet[gesture.Objet_Drag];
        if (o.as<Objet_BasePolygon>() && o->isModif &&
            ToolSupport::SelectableLayer(*this, o->Num_Layer) &&
            visit(gesture.Objet_Drag, firstHit, kNotNear))
          return Walk::Ended;
      } else {
        for (std::int64_t i = 1; i <= NbSelected; ++i) {
          if (movedOn()) {
            stopped = true;
            break;
          }
          const std::int64_t t = Liste_Selected[i];
          if (!ToolSupport::ValidObject(*this, t)) continue;
          if (!ToolSupport::SelectableLayer(*this, Liste_Objet[t]->Num_Layer)) continue;
          if (visit(t, firstHit, kNotNear)) return Walk::Ended;
        }
      }
      if (Dim_Liste < 1 || stopped) return Walk::Done;
      for (std::int64_t layer = drawing.Tab_Layers.LastIndex(); layer >= 0; --layer) {
        if (!ToolSupport::SnapLayer(*this, layer)) continue;
        const Ref<Layer>& l = drawing.Tab_Layers[layer];
        const std::int64_t first = l->first_object;
        for (auto it =
                 std::lower_bound(candidates.begin(), candidates.end(), first + l->nombre_object);
             it != candidates.begin() && *(it - 1) >= first;) {
          --it;
          if (movedOn()) break;
          if (visit(*it, layerHit, static_cast<std::size_t>(it - candidates.begin())))
            return Walk::Ended;
        }
      }
      return Walk::Done;
    };
    auto layerCandidate = [&](std::int64_t j) {
      const Objet_Dessin& o = *Liste_Objet[j];
      return !o.isSelected && ToolSupport::NearBox(o, entryX, entryY, layerHit);
    };

    // Every candidate offers its points, each measured from the pointer,
    // and the nearest one is taken, so that a corner is caught beside a
    // line that passes close to it; a tie goes to the candidate met first.
    // A text previewed or edited under the pointer, met before any point,
    // ends the search without one.
    //
    // Once a point is known, a candidate is worth examining only where it
    // could offer a nearer one. Every point of an object's own (its ends,
    // middles, centres) lies within the hit bounds the index holds for it,
    // so, without crossings, the layer pass's candidates are taken nearest
    // bounds first and those whose bounds lie farther than the point known
    // are never looked at. A crossing is bounded only by the snap radius
    // (a pair test may take one on a curve's or a segment's extension), so
    // with crossings every candidate is looked at. A candidate's own points
    // are reckoned before its hit test, and its crossings only once every
    // own point has made the point known as near as it can be.
    struct Taken {
      std::int64_t r = -1;
      double x = 0, y = 0, d2 = 0;
      std::int64_t object = 0, second = 0, kind = SnapKind::None, cursor = 0;
      std::int64_t order = 0;
    } best;
    const Tool::Id tool = ToolSupport::Tool();
    // Whether a point at d2 offered by the candidate of that order would
    // be taken over the point known.
    auto beats = [&](double d2, std::int64_t order) {
      return best.r == -1 || d2 < best.d2 || (d2 == best.d2 && order < best.order);
    };
    auto offer = [&](const Taken& t) {
      if (beats(t.d2, t.order)) best = t;
    };
    auto distance2 = [&](double x, double y) {
      const double dx = x - entryX;
      const double dy = y - entryY;
      return dx * dx + dy * dy;
    };
    struct Later {
      std::int64_t index, order;
      double hit;
    };
    std::vector<Later> crossingsLater;
    // The candidate examined whole: its points, or its text's stop.
    bool overText = false;
    auto examineWhole = [&](std::int64_t j, double hit, std::int64_t order) {
      if (trial) {
        undecided = true;
        return true;
      }
      gesture.Pointer.x = entryX;
      gesture.Pointer.y = entryY;
      snap.Last_Attirant2 = 0;
      std::int64_t cursor = 0;
      const std::int64_t r =
          Find_Ancrage_Points(j, nearTolerance, hit, hints && best.r == -1, cursor, near);
      if (r == -1) return false;
      if (r == 0) {
        if (best.r != -1) return false;
        overText = true;
        return true;
      }
      offer({r, gesture.Pointer.x, gesture.Pointer.y,
             distance2(gesture.Pointer.x, gesture.Pointer.y), j, snap.Last_Attirant2,
             snap.type_Attirance, cursor, order});
      // A point under the pointer itself: a later candidate can only tie.
      return best.d2 == 0;
    };
    // A candidate once a point is known: its own points first, hit-tested
    // only where they are nearer; its crossings later.
    auto examine = [&](std::int64_t j, double hit, std::int64_t order) {
      if (!ToolSupport::ValidObject(*this, j)) return;
      if (trial && j == snap.Ref_Perp) {
        undecided = true;
        return;
      }
      if (j == gesture.NumStringEdit) {
        examineWhole(j, hit, order);
        return;
      }
      const Ref<Objet_Dessin>& o = Liste_Objet[j];
      const bool ownPoints = j != gesture.Objet_Drag || o.as<Objet_BasePolygon>();
      // A failing examination offers nothing, as one made whole would.
      const SnapOwnPoint own =
          ownPoints
              ? Guarded("WDessin:Find_Ancrage_Points", SnapOwnPoint{.failed = true},
                        [&] { return SnapOwnPointOf(*o, entryX, entryY, snap.AccrocheCarre); })
              : SnapOwnPoint{};
      if (own.failed) return;
      if (own.found) {
        const double d2 = distance2(own.x, own.y);
        if (beats(d2, order) && worth(d2) && o->Clic_On(entryX, entryY, hit))
          offer({1, own.x, own.y, d2, j, 0, own.kind, SnapCursor(*this, tool, own.cursor), order});
      } else if (Module1::fl_AttirInters) {
        crossingsLater.push_back({j, order, hit});
      }
    };
    // The layer pass's candidates met once a point was known: where they
    // stand among the objects near the pointer, and their order.
    struct Waiting {
      double bound;
      std::int64_t order;
      std::size_t at;
    };
    std::vector<Waiting> waiting;
    const std::vector<ObjectIndex::Box>& boxes = near.Boxes();
    auto boundOf = [&](const ObjectIndex::Box& b) {
      const double hair = 1e-9 * (1 + std::abs(entryX) + std::abs(entryY));
      const double dx = std::max({b.minx - hair - entryX, 0.0, entryX - b.maxx - hair});
      const double dy = std::max({b.miny - hair - entryY, 0.0, entryY - b.maxy - hair});
      const double d2 = dx * dx + dy * dy;
      // Bounds that are not numbers bound nothing.
      return d2 == d2 ? d2 : 0.0;
    };
    // Before any point is known, a candidate that can offer only its own
    // points (no crossings, no text to stop at, not the perpendicular's
    // reference, whose hit records its edge) is hit-tested only once it
    // offers one: what it offers is the same, and most candidates offer
    // none.
    const bool textStops = hints && Tool::Has(tool, Tool::PreviewsTextUnderPointer);
    auto ownPointsOnly = [&](std::int64_t j) {
      return !Module1::fl_AttirInters && j != gesture.NumStringEdit && j != snap.Ref_Perp &&
             ToolSupport::ValidObject(*this, j) &&
             !(textStops && Liste_Objet[j].as<Objet_String>());
    };
    auto examineOwnFirst = [&](std::int64_t j, double hit, std::int64_t order) {
      SnapOwnPoint own;
      // A failing examination ends the search as a whole one's does.
      const std::int64_t r =
          Guarded("WDessin:Find_Ancrage_Points", std::int64_t{0}, [&]() -> std::int64_t {
            const Ref<Objet_Dessin>& o = Liste_Objet[j];
            if (j == gesture.Objet_Drag && !o.as<Objet_BasePolygon>()) return -1;
            own = SnapOwnPointOf(*o, entryX, entryY, snap.AccrocheCarre);
            if (!own.found || !worth(distance2(own.x, own.y)) || !o->Clic_On(entryX, entryY, hit))
              return -1;
            return 1;
          });
      if (r == -1) return false;
      if (r == 0) {
        overText = true;
        return true;
      }
      offer({1, own.x, own.y, distance2(own.x, own.y), j, 0, own.kind,
             SnapCursor(*this, tool, own.cursor), order});
      return best.d2 == 0;
    };
    std::int64_t order = 0;
    auto searchPoints = [&] {
      best = Taken{};
      undecided = false;
      overText = false;
      crossingsLater.clear();
      waiting.clear();
      order = 0;
      prefetchCandidates();
      const Walk pointWalk = walk([&](std::int64_t j, double hit, std::size_t at) {
        ++order;
        if (best.r == -1) {
          if (at != kNotNear && !layerCandidate(j)) return false;
          if (ownPointsOnly(j)) return examineOwnFirst(j, hit, order);
          return examineWhole(j, hit, order);
        }
        if (at != kNotNear) {
          // The point known only gets nearer: a candidate whose bounds lie
          // no nearer now never offers a nearer one.
          const double bound = Module1::fl_AttirInters ? 0.0 : boundOf(boxes[at]);
          if (beats(bound, order) && worth(bound)) waiting.push_back({bound, order, at});
          return false;
        }
        examine(j, hit, order);
        return undecided || best.d2 == 0;
      });
      // Nearest bounds first, the earlier candidate first among equal ones;
      // the own points they offer, nearest first, are hit-tested only once
      // no candidate still waiting could offer a nearer one, until one of
      // them lies under the pointer.
      auto after = [](double d1, std::int64_t o1, double d2, std::int64_t o2) {
        return d1 > d2 || (d1 == d2 && o1 > o2);
      };
      auto laterBound = [&](const Waiting& a, const Waiting& b) {
        return after(a.bound, a.order, b.bound, b.order);
      };
      struct Offered {
        double d2;
        std::int64_t order, index;
        SnapOwnPoint point;
      };
      auto laterOffer = [&](const Offered& a, const Offered& b) {
        return after(a.d2, a.order, b.d2, b.order);
      };
      std::vector<Offered> offered;
      std::make_heap(waiting.begin(), waiting.end(), laterBound);
      while (!waiting.empty() || !offered.empty()) {
        if (movedOn()) break;
        const bool next = !waiting.empty() && beats(waiting.front().bound, waiting.front().order);
        if (!offered.empty() && (!next || after(waiting.front().bound, waiting.front().order,
                                                offered.front().d2, offered.front().order))) {
          std::pop_heap(offered.begin(), offered.end(), laterOffer);
          const Offered c = offered.back();
          offered.pop_back();
          if (trial && c.index == snap.Ref_Perp) {
            undecided = true;
            break;
          }
          if (!ToolSupport::ValidObject(*this, c.index) ||
              !Liste_Objet[c.index]->Clic_On(entryX, entryY, layerHit))
            continue;
          offer({1, c.point.x, c.point.y, c.d2, c.index, 0, c.point.kind,
                 SnapCursor(*this, tool, c.point.cursor), c.order});
          break;
        }
        if (!next) break;
        std::pop_heap(waiting.begin(), waiting.end(), laterBound);
        const Waiting w = waiting.back();
        waiting.pop_back();
        const std::int64_t j = candidates[w.at];
        if (!layerCandidate(j)) continue;
        if (j == gesture.NumStringEdit || j == gesture.Objet_Drag) {
          examine(j, layerHit, w.order);
          if (undecided) break;
          continue;
        }
        const Ref<Objet_Dessin>& o = Liste_Objet[j];
        const SnapOwnPoint own =
            Guarded("WDessin:Find_Ancrage_Points", SnapOwnPoint{.failed = true},
                    [&] { return SnapOwnPointOf(*o, entryX, entryY, snap.AccrocheCarre); });
        if (own.failed) continue;
        if (own.found) {
          const double d2 = distance2(own.x, own.y);
          if (!beats(d2, w.order) || !worth(d2)) continue;
          offered.push_back({d2, w.order, j, own});
          std::push_heap(offered.begin(), offered.end(), laterOffer);
        } else if (Module1::fl_AttirInters) {
          crossingsLater.push_back({j, w.order, layerHit});
        }
      }
      for (const Later& c : crossingsLater) {
        if (movedOn()) break;
        if (!ToolSupport::ValidObject(*this, c.index)) continue;
        const Ref<Objet_Dessin> o = Liste_Objet[c.index];
        const SnapCrossing x = Guarded("WDessin:Find_Ancrage_Points", SnapCrossing{}, [&] {
          if (!o->Clic_On(entryX, entryY, c.hit)) return SnapCrossing{};
          return SnapCrossingOf(*this, c.index, o, entryX, entryY, nearTolerance, c.hit, near);
        });
        if (!x.found) continue;
        offer({x.withGrabbed ? 2 : 1, x.x, x.y, distance2(x.x, x.y), c.index, x.partner,
               x.withGrabbed ? SnapKind::CrossingWithGrabbed : SnapKind::Crossing,
               SnapCursor(*this, tool, x.withGrabbed ? CrossingWithGrabbed : Crossing), c.order});
      }
      return pointWalk;
    };
    Walk pointWalk = searchPoints();
    if (trial) {
      trial = false;
      if (undecided || best.r == -1 || !(best.d2 < tryLimit2)) {
        near.Widen();
        pointWalk = searchPoints();
      }
    }
    if (best.r != -1) {
      gesture.Pointer.x = best.x;
      gesture.Pointer.y = best.y;
      snap.FlTrouvePoint = true;
      snap.Last_Attirant = best.object;
      snap.Last_Attirant2 = best.second;
      snap.type_Attirance = best.kind;
      Module1::Display_Cursor(best.cursor);
      return finish(best.r);
    }
    gesture.Pointer.x = entryX;
    gesture.Pointer.y = entryY;
    snap.FlTrouvePoint = false;
    snap.type_Attirance = SnapKind::None;
    snap.Last_Attirant2 = 0;
    if (pointWalk == Walk::NoGrabbed) {
      back();
      return false;
    }
    if (overText) return finish(0);

    // No point anywhere: the first object under the pointer may become the
    // line's construction reference.
    if (hints) {
      bool referred = false;
      walk([&](std::int64_t j, double hit, std::size_t at) {
        if (at != kNotNear && !layerCandidate(j)) return false;
        referred = Find_Ancrage_Reference(j, hit, true) != -1;
        return referred;
      });
      if (referred) return finish(0);
    }

    snap.Last_Attirant = 0;

    // Alignment on the points taken last.
    std::int64_t ix = 3;
    std::int64_t iy = 3;
    for (std::int64_t slot = 0; slot <= 2; ++slot) {
      const double ax = snap.Tab_Attir_PointX[slot];
      const double ay = snap.Tab_Attir_PointY[slot];
      if (!(ax > -1)) continue;
      if ((gesture.Pointer.x - ax) * (gesture.Pointer.x - ax) < snap.AccrocheCarre) {
        gesture.Pointer.x = ax;
        snap.Fl_Tab_Attir_Point = true;
        ix = slot;
      }
      if ((gesture.Pointer.y - ay) * (gesture.Pointer.y - ay) < snap.AccrocheCarre) {
        gesture.Pointer.y = ay;
        snap.Fl_Tab_Attir_Point = true;
        iy = slot;
      }
    }
    if (snap.Fl_Tab_Attir_Point) {
      Module1::Display_Cursor(ix != 3 && iy != 3
                                  ? Cursor::AlignBoth
                                  : (iy != 3 ? Cursor::AlignHorizontal : Cursor::AlignVertical));
      snap.FlTrouvePoint = true;
      snap.type_Attirance = SnapKind::Aligned + 10 * ix + iy;
      back();
      const double alignedX = gesture.Pointer.x;
      const double alignedY = gesture.Pointer.y;
      Attirance_Grille();
      // The grid acts only on the coordinate that was not aligned.
      if (ix != 3) gesture.Pointer.x = alignedX;
      if (iy != 3) gesture.Pointer.y = alignedY;
      return false;
    }

    if (gesture.NumStringEdit != 0 && view_->EditField1ReadOnly()) {
      gesture.NumStringEdit = 0;
      view_->HideEditField1();
      view_->SetEditField1ReadOnly(false);
      if (Module1::Activ_FDessin) Module1::Activ_FDessin->Active_Focus();
    }
    Update_Mouse_Cursor();
    back();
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
