// Point-list objects: copy construction, bounds, clean-up of repeated
// points, arrow heads, snaps, transforms and measures.
#include "objects/Objet_BasePolygon.h"

#include <QtCore/QRunnable>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <new>

#include "core/Attribut_Palette.h"
#include "core/Module1.h"
#include "core/TArrow.h"
#include "geometry/Geometrie.h"
#include "geometry/OutlineSearch.h"
#include "objects/ObjectDocument.h"
#include "objects/RepeatedPoints.h"
#include "platform/Services.h"
#include "platform/WorkThreads.h"

// --- The search over a long outline's edges ------------------------------------

namespace {

// A search made by a job on the program's pool, from a copy of the points
// the job owns: the outline may change or go while it is made. The job
// writes `search` and then sets `finished`; the window's thread reads the
// search only once it sees `finished`.
struct AwaySearch {
  CheckedArray<double> X, Y;
  std::atomic<bool> givenUp{false};
  std::atomic<bool> finished{false};
  std::unique_ptr<const Geometrie::OutlineSearch> search;
};

// What an outline's search was made from: the owner, where its points lie,
// how many, its bounds and a sample of its points; the search answers only
// for an outline that still matches all of them.
struct PolygonSearchKept {
  const Objet_BasePolygon* owner = nullptr;
  const double* xs = nullptr;
  const double* ys = nullptr;
  long count = 0;
  std::array<double, 4> bounds{};
  std::uint64_t sample = 0;
  std::unique_ptr<const Geometrie::OutlineSearch> search;
  // For an outline of more than kMostEdges points, the search made away.
  std::shared_ptr<AwaySearch> away;
  std::uint64_t used = 0;
};

// The searches of the last outlines asked about: two, since a search costs
// about 40 bytes an edge; of them at most one made away, and one job at a
// time (a job given up still holds its memory until it ends).
std::array<PolygonSearchKept, 2> g_polygonSearches;
std::uint64_t g_polygonSearchClock = 0;
std::weak_ptr<AwaySearch> g_lastAway;

std::uint64_t PolygonSearchSample(DoubleView X, DoubleView Y) {
  std::uint64_t h = 1469598103934665603ull;
  const long n = X.Count();
  for (long k = 0; k < 64 && n > 0; ++k) {
    const long i = static_cast<long>(static_cast<long long>(k) * (n - 1) / 63);
    for (const double v : {X[i], Y[i]})
      h = (h ^ std::bit_cast<std::uint64_t>(v)) * 1099511628211ull;
  }
  return h;
}

// Lets a kept search go; a job still making one is told to give it up.
void PolygonSearchDrop(PolygonSearchKept& k) {
  if (k.away) k.away->givenUp.store(true, std::memory_order_relaxed);
  k = PolygonSearchKept{};
}

void PolygonSearchForget(const Objet_BasePolygon* owner) {
  for (PolygonSearchKept& k : g_polygonSearches)
    if (k.owner == owner) PolygonSearchDrop(k);
}

bool AwayJobRunning() {
  const std::shared_ptr<AwaySearch> a = g_lastAway.lock();
  return a && !a->finished.load(std::memory_order_acquire);
}

void StartAwaySearch(const std::shared_ptr<AwaySearch>& a) {
  g_lastAway = a;
  const bool started = WorkThreads::Try_Start([a] {
    if (!a->givenUp.load(std::memory_order_relaxed)) {
      try {
        auto search = std::make_unique<const Geometrie::OutlineSearch>(a->X, a->Y, &a->givenUp);
        if (!a->givenUp.load(std::memory_order_relaxed)) a->search = std::move(search);
      } catch (const std::bad_alloc&) {
        // Without the room for it the edges are walked, as before.
      }
    }
    // The search reads the outline's own points: the copy goes now.
    a->X = CheckedArray<double>();
    a->Y = CheckedArray<double>();
    a->finished.store(true, std::memory_order_release);
  });
  // Without room for the job the edges are walked, as without a search.
  if (!started) {
    a->X = CheckedArray<double>();
    a->Y = CheckedArray<double>();
    a->finished.store(true, std::memory_order_release);
  }
}

}  // namespace

Objet_BasePolygon::~Objet_BasePolygon() {
  if (LPointsX.Count() > Geometrie::OutlineSearch::kMinEdges) PolygonSearchForget(this);
}

const Geometrie::OutlineSearch* Objet_BasePolygon::Search() const {
  const long count = LPointsX.Count();
  if (count <= Geometrie::OutlineSearch::kMinEdges) return nullptr;
  if (count > Geometrie::OutlineSearch::kMostAway) return nullptr;
  if (LPointsY.Count() != count) return nullptr;
  const bool away = count > Geometrie::OutlineSearch::kMostEdges;
  const std::array<double, 4> bounds{Min_x, Min_y, Max_x, Max_y};
  const std::uint64_t sample = PolygonSearchSample(LPointsX, LPointsY);
  for (PolygonSearchKept& k : g_polygonSearches) {
    if (k.owner != this) continue;
    if (k.xs == LPointsX.begin() && k.ys == LPointsY.begin() && k.count == count &&
        k.bounds == bounds && k.sample == sample) {
      k.used = ++g_polygonSearchClock;
      const Geometrie::OutlineSearch* made = k.search.get();
      if (k.away) {
        if (!k.away->finished.load(std::memory_order_acquire)) return nullptr;
        made = k.away->search.get();
      }
      return made && made->Usable() ? made : nullptr;
    }
    PolygonSearchDrop(k);
  }
  // While another outline's search is made away, this one is walked: one
  // such job at a time bounds the memory they hold.
  if (away && AwayJobRunning()) return nullptr;
  PolygonSearchKept* slot = &g_polygonSearches[0];
  for (PolygonSearchKept& k : g_polygonSearches) {
    if (away && k.away) PolygonSearchDrop(k);
    if (k.used < slot->used) slot = &k;
  }
  PolygonSearchDrop(*slot);
  std::shared_ptr<AwaySearch> made;
  try {
    if (away) {
      made = std::make_shared<AwaySearch>();
      made->X = DoubleView(LPointsX).Checked();
      made->Y = DoubleView(LPointsY).Checked();
    } else {
      slot->search = std::make_unique<Geometrie::OutlineSearch>(LPointsX, LPointsY);
    }
  } catch (const std::bad_alloc&) {
    // Without the room for it the edges are walked, as before.
    slot->search.reset();
    return nullptr;
  }
  slot->owner = this;
  slot->xs = LPointsX.begin();
  slot->ys = LPointsY.begin();
  slot->count = count;
  slot->bounds = bounds;
  slot->sample = sample;
  slot->used = ++g_polygonSearchClock;
  if (away) {
    // Walked until the job's search is ready.
    slot->away = made;
    StartAwaySearch(made);
    return nullptr;
  }
  return slot->search->Usable() ? slot->search.get() : nullptr;
}

void Objet_BasePolygon::Release_Points() {
  if (LPointsX.Count() > Geometrie::OutlineSearch::kMinEdges) PolygonSearchForget(this);
  // Taken from empty arrays, not assigned: an assignment keeps the room.
  LPointsX = Points();
  LPointsY = Points();
}

void Objet_BasePolygon::Take_Points_Of(Objet_BasePolygon& read) {
  LPointsX = std::move(read.LPointsX);
  LPointsY = std::move(read.LPointsY);
}

// --- Making ------------------------------------------------------------------

void Objet_BasePolygon::Constructor(const Ref<Objet_Dessin>& source) {
  Objet_Dessin::Constructor(source);
  Guarded("Objet_BasePolygon:Constructor", [&] {
    const Ref<Objet_BasePolygon> src = source.as<Objet_BasePolygon>();
    if (!src) return;
    // A copy of millions of points makes its room once.
    const long n = src->LPointsX.LastIndex();
    if (n >= 2) {
      LPointsX.reserve(static_cast<std::size_t>(n) + 1);
      LPointsY.reserve(static_cast<std::size_t>(n) + 1);
    }
    for (long i = 2; i <= src->LPointsX.LastIndex(); ++i) {
      LPointsX.Append(src->LPointsX[i]);
      LPointsY.Append(src->LPointsY[i]);
    }
    AArrow(src->FlecheD, true, false);
    AArrow(src->FlecheF, false, true);
  });
}

void Objet_BasePolygon::AArrow(const Ref<TArrow>& arrow, bool atStart, bool atEnd) {
  // Held here: the record given may be one of this object's own heads.
  const Ref<TArrow> given = arrow;
  // The object keeps records of its own and only ever copies values in.
  auto assign = [&](CompactRef<TArrow>& own) {
    if (!given || given->Type == 0) {
      own = nullptr;
      return;
    }
    if (!own) own = Ref<TArrow>::make();
    own->Affecte_avec(given);
  };
  if (atStart) assign(FlecheD);
  if (atEnd) assign(FlecheF);
}

void Objet_BasePolygon::Min_Max() {
  Bounds_Changed();
  // The points may have changed: a search made from them answers no more.
  if (LPointsX.Count() > Geometrie::OutlineSearch::kMinEdges) PolygonSearchForget(this);
  const long n = LPointsX.LastIndex();
  if (n == -1) return;
  WorkCount::Add(n + 1);
  (void)LPointsY[n];  // a shorter list is out of range
  // Straight from the lists: a move of millions of points finds its bounds
  // again at every nudge.
  const double* xs = LPointsX.data();
  const double* ys = LPointsY.data();
  Max_x = Min_x = xs[0];
  Max_y = Min_y = ys[0];
  for (long i = 1; i <= n; ++i) {
    if (xs[i] > Max_x) Max_x = xs[i];
    if (ys[i] > Max_y) Max_y = ys[i];
    if (xs[i] < Min_x) Min_x = xs[i];
    if (ys[i] < Min_y) Min_y = ys[i];
  }
  Refresh_FillStrokes();
}

void Objet_BasePolygon::Widen_To_Last_Point() {
  const long n = LPointsX.LastIndex();
  if (n < 1) {
    Min_Max();
    return;
  }
  Bounds_Changed();
  if (LPointsX.Count() > Geometrie::OutlineSearch::kMinEdges) PolygonSearchForget(this);
  // As Min_Max's pass meets it last: only a point beyond replaces a bound.
  WorkCount::Add(1);
  if (LPointsX[n] > Max_x) Max_x = LPointsX[n];
  if (LPointsY[n] > Max_y) Max_y = LPointsY[n];
  if (LPointsX[n] < Min_x) Min_x = LPointsX[n];
  if (LPointsY[n] < Min_y) Min_y = LPointsY[n];
  Refresh_FillStrokes();
}

void Objet_BasePolygon::Test_Points() {
  Guarded("Objet_BasePolygon:Test_Points", [&] {
    // The merge tolerance is 0.01 divided by the front window's zoom: a zoom
    // that is not positive would make every point equal to the next.
    if (const ObjectDocument* w = ObjectDocument::Front()) {
      if (!(w->Zoom() > 0) || !std::isfinite(w->Zoom())) return;
    }
    // Entries 0 and 1 are never compared.
    RepeatedPoints::Drop(LPointsX, LPointsY, 2, Geometrie::Points_egal);
  });
}

// --- Snaps and the perpendicular's edge ------------------------------------------

void Objet_BasePolygon::RecordEdge(std::int64_t i) {
  const std::shared_ptr<ObjectDocument> w = Document();
  if (!w || i <= 0) return;
  w->RecordPerpendicularEdge(*this, i);
}

Geometrie::SnapResult Objet_BasePolygon::Extremite_Near(double px, double py, double d2) {
  return Guarded("Objet_BasePolygon:Extremite_Near", Geometrie::SnapResult{}, [&] {
    // The first point near the pointer: the least of those the search
    // finds on the edges near it (point i ends edge i and starts i + 1).
    if (const Geometrie::OutlineSearch* search = Search(); search && d2 >= 0) {
      long first = -1;
      const double r = std::sqrt(d2) * (1 + 1e-9) + 1e-300;
      const bool searched = search->ForEdgesNear(px, py, r, [&](long e) {
        for (const long i : {e - 1, e}) {
          if ((first >= 0 && i >= first) || (isModif && i == x_modif)) continue;
          if (SnapTo(px, py, LPointsX[i], LPointsY[i], d2)) first = i;
        }
      });
      if (searched) {
        if (first < 0) return Geometrie::SnapResult{};
        return SnapTo(px, py, LPointsX[first], LPointsY[first], d2);
      }
    }
    for (long i = 0; i <= LPointsX.LastIndex(); ++i) {
      if (isModif && i == x_modif) continue;  // a dragged vertex never snaps to itself
      if (const auto r = SnapTo(px, py, LPointsX[i], LPointsY[i], d2)) return r;
    }
    return Geometrie::SnapResult{};
  });
}

Geometrie::SnapResult Objet_BasePolygon::Center_Near(double px, double py, double d2) {
  return Guarded("Objet_Polygon:Center_Near", Geometrie::SnapResult{}, [&] {
    // The centroid needs a self-crossing test: only for short lists.
    if (LPointsX.LastIndex() >= 100) return Geometrie::SnapResult{};
    const Ref<Point> c = Geometrie::Calcul_Center_Polygon(LPointsX, LPointsY);
    if (!c) return Geometrie::SnapResult{};
    return SnapTo(px, py, c->X, c->Y, d2);
  });
}

// --- Transforms -------------------------------------------------------------------
// A rotation or mirror can leave the bounds exactly as they were while the
// outline changed, so the fill strokes are marked stale rather than judged
// by the bounds.

void Objet_BasePolygon::Rotate(double x, double y, double a) {
  Guarded("Objet_BasePolygon:MirrorH", [&] {
    if (isLocked) {
      Services::instance().Beep();
      return;
    }
    for (long i = 0; i <= LPointsX.LastIndex(); ++i) {
      const Point p = Geometrie::Rotate_Point(x, y, LPointsX[i], LPointsY[i], a);
      LPointsX[i] = p.X;
      LPointsY[i] = p.Y;
    }
    Min_Max();
  });
}

void Objet_BasePolygon::Scale(double fx, double fy, bool /*scaleTexts*/, bool scaleArrows) {
  Guarded("Objet_BasePolygon:Scale", [&] {
    for (long i = 0; i <= LPointsX.LastIndex(); ++i) {
      LPointsX[i] = LPointsX[i] * fx;
      LPointsY[i] = LPointsY[i] * fy;
    }
    if (scaleArrows) {
      const double f = (fx + fy) / 2;
      if (FlecheD) FlecheD->ScaleArrow(f);
      if (FlecheF) FlecheF->ScaleArrow(f);
    }
    Min_Max();
  });
}

void Objet_BasePolygon::MirrorH(double x) {
  Guarded("Objet_BasePolygon:MirrorH", [&] {
    if (isLocked) {
      Services::instance().Beep();
      return;
    }
    for (long i = 0; i <= LPointsX.LastIndex(); ++i) LPointsX[i] = 2 * x - LPointsX[i];
    Min_Max();
  });
}

void Objet_BasePolygon::MirrorV(double y) {
  Guarded("Objet_BasePolygon:MirrorV", [&] {
    if (isLocked) {
      Services::instance().Beep();
      return;
    }
    for (long i = 0; i <= LPointsY.LastIndex(); ++i) LPointsY[i] = 2 * y - LPointsY[i];
    Min_Max();
  });
}

// --- Measures ---------------------------------------------------------------------

double Objet_BasePolygon::PathLength(DoubleView X, DoubleView Y) {
  const long last = X.LastIndex();
  // Y shorter than X runs out of range, as reading it point by point would.
  if (last >= 1 && Y.LastIndex() < last) throw OutOfBoundsException();
  // Geometrie::Distance's formula, read straight from the lists: the Edit
  // palette asks for the length of millions of points at every edit.
  const double* x = X.data();
  const double* y = Y.data();
  double sum = 0;
  for (long i = 1; i <= last; ++i) {
    const double dx = x[i] - x[i - 1];
    const double dy = y[i] - y[i - 1];
    sum = sum + std::sqrt(dx * dx + dy * dy);
  }
  return sum;
}

double Objet_BasePolygon::ClosedLength(DoubleView X, DoubleView Y) {
  const long n = X.LastIndex();
  double sum = PathLength(X, Y);
  if (n < 0) return sum;
  if (!(std::abs(X[n] - X[0]) <= 0.00001 && std::abs(Y[n] - Y[0]) <= 0.00001))
    sum = sum + Geometrie::Distance(X[0], Y[0], X[n], Y[n]);
  return sum;
}

double Objet_BasePolygon::ShoelaceArea(DoubleView X, DoubleView Y) {
  const long n = X.LastIndex();
  double s = 0;
  for (long i = 1; i <= n; ++i) s = s + (X[i] * Y[i - 1] - X[i - 1] * Y[i]);
  if (n >= 0 && !(std::abs(X[n] - X[0]) <= 0.00001 && std::abs(Y[n] - Y[0]) <= 0.00001))
    s = s + (X[0] * Y[n] - X[n] * Y[0]);
  return std::abs(s) * 0.5;
}

double Objet_BasePolygon::Longueur_Objet(double factor) {
  return Guarded("Objet_Polygon:Longueur_Objet", 0.0,
                 [&] { return PathLength(LPointsX, LPointsY) * factor; });
}

double Objet_BasePolygon::Perimetre_Objet(double factor) {
  return Guarded("Objet_Polygon:Perimetre_Objet", 0.0,
                 [&] { return ClosedLength(LPointsX, LPointsY) * factor; });
}

double Objet_BasePolygon::Surface_Objet(double factor) {
  return Guarded("Objet_Polygon:Surface_Objet", 0.0, [&] {
    if (!Geometrie::Is_Polygon_Simple(LPointsX, LPointsY))
      return std::numeric_limits<double>::quiet_NaN();
    return ShoelaceArea(LPointsX, LPointsY) * factor * factor;
  });
}

// --- Attribute palette -------------------------------------------------------------

void Objet_BasePolygon::Affiche_Attributs() {
  // The shared part first; the flag is cleared on every way out, so that a
  // failed display never leaves the palette ignoring the user's changes.
  ShowAttributes("Objet_BasePolygon:Affiche_Attributs", [&] {
    Attribut_Palette& P = Attribut_Palette::Current();
    P.ArrowBegin->Affecte_avec(FlecheD);
    P.ArrowEnd->Affecte_avec(FlecheF);
    P.fl_ObjectWithArrow = true;
    P.CDottedLine.Invalidate();
    P.CheckBox2.Value = static_cast<bool>(FillStrokes());
    // The palette refers to the object's own records, not to copies.
    P.mType_Hatch = mType_Hatch();
    P.mType_Texture = mType_Texture();
    P.FondTexture.Invalidate();
  });
}
