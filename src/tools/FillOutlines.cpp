#include "tools/FillOutlines.h"

#include <QtCore/QPointer>
#include <QtGui/QCursor>
#include <QtWidgets/QWidget>
#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "core/CursorId.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/TPointille.h"
#include "core/Translation.h"
#include "document/DocumentHost.h"
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Picture.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_String.h"
#include "objects/Objet_Texture.h"
#include "platform/Numbers.h"
#include "platform/Services.h"
#include "platform/WorkCount.h"
#include "platform/WorkStop.h"
#include "tools/Conversion.h"
#include "tools/TextureClip.h"

// The grid's cell keys, named outside the anonymous namespace because the
// grid itself is a member of a class with linkage.
namespace fill_cells {

struct CellKey {
  std::int64_t x, y;
  bool operator==(const CellKey&) const = default;
};

struct CellHash {
  std::size_t operator()(const CellKey& k) const {
    return std::hash<std::int64_t>()(k.x * 0x9E3779B97F4A7C15LL ^ k.y);
  }
};

}  // namespace fill_cells

namespace {

using fill_cells::CellHash;
using fill_cells::CellKey;

// Two ends nearer than this are chained, whether or not they coincide.
constexpr double kChainDistance = Fill_Chain_Distance;

// The cell of a coordinate; far values share the outermost cells, which
// only adds candidates.
std::int64_t CellOf(double v) {
  const double c = std::floor(v);
  if (c < -4e18) return INT64_MIN / 2;
  if (c > 4e18) return INT64_MAX / 2;
  return static_cast<std::int64_t>(c);
}

// One outline piece of the chaining: its object and whether it still counts.
// A chain grows at either end: its points are the head's, last first, then
// the object's own, so that a join moves only the partner's points and a
// chain of k pieces costs its points once, not k times; the object takes
// them all, and its bounds, once the chaining is over.
struct Piece {
  Ref<Objet_Dessin> obj;
  bool alive = true;
  std::uint32_t version = 0;  // grows with every change of its ends
  bool joined = false;
  std::vector<double> headX{}, headY{};  // the points before the object's, last first

  double EndX(bool last) const {
    if (!last && !headX.empty()) return headX.back();
    return obj->LPointsX[last ? obj->LPointsX.LastIndex() : 0];
  }
  double EndY(bool last) const {
    if (!last && !headY.empty()) return headY.back();
    return obj->LPointsY[last ? obj->LPointsX.LastIndex() : 0];
  }
  // f(x, y) for each point in order, or last first.
  template <class F>
  void EachPoint(bool reversed, F&& f) const {
    const Objet_Dessin& o = *obj;
    const long n = std::min(o.LPointsX.LastIndex(), o.LPointsY.LastIndex());
    const std::size_t h = std::min(headX.size(), headY.size());
    if (!reversed) {
      for (std::size_t i = h; i-- > 0;) f(headX[i], headY[i]);
      for (long i = 0; i <= n; ++i) f(o.LPointsX[i], o.LPointsY[i]);
    } else {
      for (long i = n; i >= 0; --i) f(o.LPointsX[i], o.LPointsY[i]);
      for (std::size_t i = 0; i < h; ++i) f(headX[i], headY[i]);
    }
  }
};

// An end of a piece in the chaining grid, valid while the piece keeps the
// version it had when the end was filed.
struct EndEntry {
  std::uint32_t piece;
  std::uint32_t version;
};

// The long work of the fill command running, if it is long: begun at its
// first step due, so that a fill that finds nothing to do shows nothing.
struct FillStopped {};
struct FillWork {
  bool isLong = false;
  WDessin* d = nullptr;
  std::optional<WorkStop> work;
  std::int64_t since = 0, done = 0, total = 0;
  QString text;
  // Whether a shape the preparation found encloses a place to fill.
  bool enclosing = true;
};
FillWork*& CurrentFillWork() {
  static FillWork* current = nullptr;
  return current;
}

// The next part of the fill's preparation, of total units.
void FillPhase(const QString& text, std::int64_t total) {
  FillWork* w = CurrentFillWork();
  if (!w || !w->isLong) return;
  w->done = 0;
  w->total = total;
  w->text = text;
  if (w->work) {
    w->work->SetText(text);
    w->work->SetProgress(0, total);
  }
}

// Some of the fill's preparation done: its work in units of about a point
// each, its progress in units of the part's total. A step of its long work
// every Fill_Step_Every units of work, which ends the fill once it was
// asked to stop.
void FillTick(std::int64_t work = 1, std::int64_t progress = 1) {
  FillWork* w = CurrentFillWork();
  if (!w || !w->isLong) return;
  w->done += progress;
  w->since += work;
  if (w->since < Fill_Step_Every) return;
  w->since = 0;
  if (!w->work) {
    w->work.emplace(QStringLiteral("Filling in \"%1\"").arg(w->d->file.WName), w->text);
    QWidget* owner = dynamic_cast<QWidget*>(&w->d->view());
    w->work->SetOwner(owner);
    // The drawing's window keeps what it shows while the events run: its
    // list holds the fill's copies, which are no part of the drawing.
    w->work->SetAside(
        [window = QPointer<QWidget>(owner ? owner->window() : nullptr)](bool running) {
          if (window) window->setUpdatesEnabled(!running);
        });
  }
  w->work->SetProgress(std::min(w->done, w->total), w->total);
  if (w->work->Step()) throw FillStopped{};
}

// Whether a shape encloses any place to fill: an oval with both sides, a
// polygon whose points, closed, sweep an area more than rounding's against
// its extent (lines chained along one row sweep none).
bool EnclosesArea(const Objet_Dessin& o) {
  const double w = o.Max_x - o.Min_x, h = o.Max_y - o.Min_y;
  if (dynamic_cast<const Objet_Oval*>(&o)) return !(w <= 0) && !(h <= 0);
  const long n = std::min(o.LPointsX.LastIndex(), o.LPointsY.LastIndex());
  if (n < 2) return false;
  // About the first point, so that far coordinates keep their digits.
  const double x0 = o.LPointsX[0], y0 = o.LPointsY[0];
  double twice = 0;
  for (long i = 1; i < n; ++i)
    twice += (o.LPointsX[i] - x0) * (o.LPointsY[i + 1] - y0) -
             (o.LPointsX[i + 1] - x0) * (o.LPointsY[i] - y0);
  const double extent = std::max(w, h);
  // Bounds that are not numbers leave the shape to its fill.
  return !(std::fabs(twice) <= 1e-9 * extent * extent);
}

// Whether an object is one the fill commands take an outline from.
bool HasFillOutline(const Objet_Dessin& o) {
  return !dynamic_cast<const Objet_String*>(&o) && !dynamic_cast<const Objet_Texture*>(&o) &&
         !dynamic_cast<const Objet_Picture*>(&o);
}

}  // namespace

struct FillOutlines::Grid {
  struct Box {
    double minx, miny, maxx, maxy;
  };
  double ox = 0, oy = 0, cell = 1;
  std::unordered_map<fill_cells::CellKey, std::vector<std::uint32_t>, fill_cells::CellHash> cells;
  std::vector<std::uint32_t> everywhere;  // too large or not finite: always asked
  std::vector<Box> boxes;
  mutable std::vector<std::uint32_t> seen;
  mutable std::uint32_t tick = 0;

  static constexpr double kMaxCells = 4096;

  bool Spans(double minx, double miny, double maxx, double maxy, std::int64_t& cx0,
             std::int64_t& cy0, std::int64_t& cx1, std::int64_t& cy1) const {
    if (!std::isfinite(minx) || !std::isfinite(miny) || !std::isfinite(maxx) ||
        !std::isfinite(maxy))
      return false;
    const double w = std::floor((maxx - ox) / cell) - std::floor((minx - ox) / cell) + 1;
    const double h = std::floor((maxy - oy) / cell) - std::floor((miny - oy) / cell) + 1;
    if (!(w * h <= kMaxCells)) return false;
    cx0 = CellOf((minx - ox) / cell);
    cy0 = CellOf((miny - oy) / cell);
    cx1 = CellOf((maxx - ox) / cell);
    cy1 = CellOf((maxy - oy) / cell);
    return true;
  }
};

FillOutlines::FillOutlines(WDessin& d)
    : d_(d), edit_(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint), base_(d.Dim_Liste) {}

FillOutlines::~FillOutlines() = default;

void FillOutlines::Clear_Selection() {
  for (std::int64_t n = 1; n <= d_.NbSelected; ++n) {
    const std::int64_t i = d_.Liste_Selected[n];
    if (i >= 1 && i <= d_.Liste_Objet.LastIndex()) d_.Liste_Objet[i]->isSelected = false;
  }
  edit_.Clear_Selection();
}

void FillOutlines::Select_Alone(std::int64_t index) {
  d_.Liste_Objet[index]->isSelected = true;
  edit_.Set_Selection(CheckedArray<std::int64_t>{0, index}, 1);
}

void FillOutlines::Prepare() {
  // 1. The selection's outlines as copies at the end of the list, the
  // selection from its last entry to its first.
  std::vector<std::int64_t> selected;
  for (std::int64_t n = 1; n <= d_.NbSelected; ++n) selected.push_back(d_.Liste_Selected[n]);
  std::vector<std::int64_t> ovals;
  const bool passCentreLines = Fill_Passes_Centre_Lines(d_);
  FillPhase(QStringLiteral("Copying the outlines"), static_cast<std::int64_t>(selected.size()));
  for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
    FillTick();
    const std::int64_t i = *it;
    const Ref<Objet_Dessin> o = d_.Liste_Objet[i];
    o->isSelected = false;
    edit_.Deselected(i);
    if (passCentreLines && Is_Centre_Line(*o)) {
      // A centre line crosses the outlines it marks: it bounds nothing.
    } else if (o.as<Objet_Line>()) {
      d_.Clone_Objet(i, -1);
    } else if (o.as<Objet_String>() || o.as<Objet_Texture>() || o.as<Objet_Picture>()) {
      // Texts, pictures and strokes have no outline to fill.
    } else if (o.as<Objet_Oval>()) {
      ovals.push_back(i);
    } else {
      Conversion::DoConvertObjectToLines(d_, i);
    }
  }
  edit_.Clear_Selection();

  // 2. The copies become the selection.
  const std::int64_t copies = d_.Dim_Liste - base_;
  if (copies > 0) {
    CheckedArray<std::int64_t> all(copies);
    for (std::int64_t i = base_ + 1; i <= d_.Dim_Liste; ++i) {
      Objet_Dessin& o = *d_.Liste_Objet[i];
      o.isSelected = true;
      o.isGrouped = false;
      all[i - base_] = i;
    }
    edit_.Set_Selection(all, copies);
  }

  // 3. Chains of lines meeting end to end become polygons. A lone line
  // makes no polygon, and the conversion would ask how to divide it.
  const bool loneLine = copies == 1 && d_.Liste_Objet[d_.Dim_Liste].as<Objet_Line>();
  if (copies > 0 && !loneLine) {
    // About four units a line: its shape test, its filing, its contacts and
    // its walk.
    FillPhase(QStringLiteral("Joining the lines"), 4 * copies);
    Conversion::DoConverttoPolygon(d_, true, false, [](std::int64_t work) { FillTick(work); });
  }

  // 4. Pieces whose ends lie near each other are chained.
  Chain();

  // 5. The shapes: the ovals, then the polygons among the copies.
  last_ = d_.Liste_Objet.LastIndex();
  Clear_Selection();
  shapes_ = ovals;
  for (std::int64_t i = base_ + 1; i <= last_; ++i) {
    FillTick(1, 0);
    Objet_Dessin& o = *d_.Liste_Objet[i];
    o.isSelected = false;
    if (!dynamic_cast<const Objet_Line*>(&o)) shapes_.push_back(i);
  }
  // Whether any shape encloses a place to fill, weighed by the points
  // read until one does.
  if (FillWork* w = CurrentFillWork()) {
    w->enclosing = false;
    for (const std::int64_t s : shapes_) {
      const Objet_Dessin& o = *d_.Liste_Objet[s];
      FillTick(1 + o.LPointsX.Count(), 0);
      if (EnclosesArea(o)) {
        w->enclosing = true;
        break;
      }
    }
  }
  FillPhase(QStringLiteral("Filling the shapes"), static_cast<std::int64_t>(shapes_.size()));

  // The grid over the shapes' bounds, with cells about the size of a shape.
  grid_ = std::make_unique<Grid>();
  Grid& g = *grid_;
  double sum = 0;
  std::size_t finite = 0;
  bool first = true;
  for (const std::int64_t s : shapes_) {
    FillTick(1, 0);
    const Objet_Dessin& o = *d_.Liste_Objet[s];
    g.boxes.push_back({o.Min_x, o.Min_y, o.Max_x, o.Max_y});
    const double extent = std::max(o.Max_x - o.Min_x, o.Max_y - o.Min_y);
    if (!std::isfinite(extent) || !std::isfinite(o.Min_x) || !std::isfinite(o.Min_y)) continue;
    sum += extent;
    finite += 1;
    if (first || o.Min_x < g.ox) g.ox = o.Min_x;
    if (first || o.Min_y < g.oy) g.oy = o.Min_y;
    first = false;
  }
  const double mean = finite ? sum / static_cast<double>(finite) : 1;
  g.cell = std::isfinite(mean) && mean > 0 ? mean : 1;
  g.seen.assign(shapes_.size(), 0);
  for (std::size_t k = 0; k < shapes_.size(); ++k) {
    FillTick(1, 0);
    const Grid::Box& b = g.boxes[k];
    std::int64_t cx0, cy0, cx1, cy1;
    if (!g.Spans(b.minx, b.miny, b.maxx, b.maxy, cx0, cy0, cx1, cy1)) {
      g.everywhere.push_back(static_cast<std::uint32_t>(k));
      continue;
    }
    for (std::int64_t cx = cx0; cx <= cx1; ++cx)
      for (std::int64_t cy = cy0; cy <= cy1; ++cy)
        g.cells[{cx, cy}].push_back(static_cast<std::uint32_t>(k));
  }
}

std::vector<std::int64_t> FillOutlines::Meeting(double minx, double miny, double maxx,
                                                double maxy) const {
  const Grid& g = *grid_;
  std::vector<std::int64_t> found;
  auto consider = [&](std::uint32_t k) {
    if (g.seen[k] == g.tick) return;
    g.seen[k] = g.tick;
    const Grid::Box& b = g.boxes[k];
    // Bounds that are not numbers meet everything: their shape decides.
    const bool meets = !(b.minx > maxx || minx > b.maxx || b.miny > maxy || miny > b.maxy);
    if (meets) found.push_back(static_cast<std::int64_t>(k));
  };
  if (++g.tick == 0) {
    std::fill(g.seen.begin(), g.seen.end(), 0);
    g.tick = 1;
  }
  std::int64_t cx0, cy0, cx1, cy1;
  if (!g.Spans(minx, miny, maxx, maxy, cx0, cy0, cx1, cy1)) {
    for (std::size_t k = 0; k < g.boxes.size(); ++k) consider(static_cast<std::uint32_t>(k));
  } else {
    for (const std::uint32_t k : g.everywhere) consider(k);
    for (std::int64_t cx = cx0; cx <= cx1; ++cx)
      for (std::int64_t cy = cy0; cy <= cy1; ++cy) {
        const auto it = g.cells.find({cx, cy});
        if (it == g.cells.end()) continue;
        for (const std::uint32_t k : it->second) consider(k);
      }
  }
  std::sort(found.begin(), found.end());
  return found;
}

// Each piece P in turn takes the nearest end of a later piece, among the
// four pairings of their ends, when it lies nearer than the chaining
// distance; ties go to the earlier piece and the earlier pairing. After a
// join P is examined again (an earlier piece cannot gain a partner: a join
// only keeps ends it already saw); a line that finds no partner goes.
void FillOutlines::Chain() {
  std::vector<Piece> pieces;
  FillPhase(QStringLiteral("Chaining the outlines"), d_.Liste_Objet.LastIndex() - base_);
  for (std::int64_t i = base_ + 1; i <= d_.Liste_Objet.LastIndex(); ++i) {
    FillTick(1, 0);
    pieces.push_back(Piece{d_.Liste_Objet[i]});
  }
  if (pieces.empty()) return;

  std::unordered_map<CellKey, std::vector<EndEntry>, CellHash> ends;
  auto file = [&](std::uint32_t p) {
    const Piece& piece = pieces[p];
    if (piece.obj->LPointsX.LastIndex() < 0) return;
    for (const bool last : {false, true}) {
      const double x = piece.EndX(last), y = piece.EndY(last);
      if (!std::isfinite(x) || !std::isfinite(y)) continue;
      ends[{CellOf(x / kChainDistance), CellOf(y / kChainDistance)}].push_back(
          {p, pieces[p].version});
    }
  };
  for (std::uint32_t p = 0; p < pieces.size(); ++p) {
    FillTick(1, 0);
    file(p);
  }

  bool changed = false;
  std::vector<std::uint32_t> near;
  std::uint32_t p = 0;
  while (p < pieces.size()) {
    FillTick();
    if (!pieces[p].alive) {
      ++p;
      continue;
    }
    const Piece& P = pieces[p];
    // The later pieces with an end in a cell next to one of P's ends.
    near.clear();
    if (P.obj->LPointsX.LastIndex() >= 0) {
      for (const bool last : {false, true}) {
        const double x = P.EndX(last), y = P.EndY(last);
        if (!std::isfinite(x) || !std::isfinite(y)) continue;
        const std::int64_t cx = CellOf(x / kChainDistance), cy = CellOf(y / kChainDistance);
        for (std::int64_t ix = cx - 1; ix <= cx + 1; ++ix)
          for (std::int64_t iy = cy - 1; iy <= cy + 1; ++iy) {
            const auto it = ends.find({ix, iy});
            if (it == ends.end()) continue;
            for (const EndEntry& e : it->second)
              if (e.piece > p && pieces[e.piece].alive && pieces[e.piece].version == e.version)
                near.push_back(e.piece);
          }
      }
    }
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());

    double best = 100000;
    int pairing = -1;
    std::uint32_t partner = 0;
    for (const std::uint32_t q : near) {
      const Piece& Q = pieces[q];
      const double d[4] = {
          Geometrie::Distance(P.EndX(false), P.EndY(false), Q.EndX(false), Q.EndY(false)),
          Geometrie::Distance(P.EndX(false), P.EndY(false), Q.EndX(true), Q.EndY(true)),
          Geometrie::Distance(P.EndX(true), P.EndY(true), Q.EndX(false), Q.EndY(false)),
          Geometrie::Distance(P.EndX(true), P.EndY(true), Q.EndX(true), Q.EndY(true))};
      for (int k = 0; k < 4; ++k)
        if (d[k] < best) {
          best = d[k];
          pairing = k;
          partner = q;
        }
    }

    if (pairing >= 0 && best < kChainDistance) {
      if (pieces[p].obj.as<Objet_Line>()) {
        const Ref<Objet_Dessin> poly = Objet_Dessin::Make<Objet_Polygon>(nullptr);
        poly->LPointsX = CheckedArray<double>{P.EndX(false), P.EndX(true)};
        poly->LPointsY = CheckedArray<double>{P.EndY(false), P.EndY(true)};
        d_.Adopt_Object(poly);
        pieces[p].obj = poly;
      }
      Piece& A = pieces[p];
      const Piece& Q = pieces[partner];
      // 10 and 21 take Q reversed; 10 and 11 go in front of P.
      const bool reversed = pairing == 0 || pairing == 3;
      std::int64_t moved = 0;
      if (pairing <= 1) {
        // Q's points in front of A's, the last of them next to A's first:
        // onto the head, whose points run last first.
        Q.EachPoint(!reversed, [&](double x, double y) {
          A.headX.push_back(x);
          A.headY.push_back(y);
          ++moved;
        });
      } else {
        Objet_Dessin& body = *A.obj;
        Q.EachPoint(reversed, [&](double x, double y) {
          body.LPointsX.Append(x);
          body.LPointsY.Append(y);
          ++moved;
        });
      }
      WorkCount::Add(moved);
      A.joined = true;
      pieces[partner].alive = false;
      pieces[p].version += 1;
      file(p);
      changed = true;
      continue;  // P again
    }
    if (pieces[p].obj.as<Objet_Line>()) {
      pieces[p].alive = false;
      changed = true;
    }
    ++p;
  }
  // The filed ends go a cell at a time: a million of them, freed at once,
  // would hold the window.
  for (auto it = ends.begin(); it != ends.end();) {
    FillTick(1, 0);
    it = ends.erase(it);
  }
  if (!changed) return;

  // The chains take their heads' points, and their bounds.
  for (Piece& piece : pieces) {
    FillTick(1, 0);
    if (!piece.alive || !piece.joined) continue;
    Objet_Dessin& o = *piece.obj;
    if (!piece.headX.empty()) {
      std::vector<double> xs, ys;
      xs.reserve(piece.headX.size() + static_cast<std::size_t>(o.LPointsX.Count()));
      ys.reserve(xs.capacity());
      piece.EachPoint(false, [&](double x, double y) {
        xs.push_back(x);
        ys.push_back(y);
      });
      o.LPointsX = xs;
      o.LPointsY = ys;
      piece.headX.clear();
      piece.headY.clear();
    }
    o.Min_Max();
  }

  std::vector<Ref<Objet_Dessin>> list(d_.Liste_Objet.vec().begin(),
                                      d_.Liste_Objet.vec().begin() + base_ + 1);
  for (const Piece& piece : pieces)
    if (piece.alive) list.push_back(piece.obj);
  // The selection named copies that may be gone.
  edit_.Clear_Selection();
  edit_.Replace_List(std::move(list));
  // The copies joined into others are freed here, a step at a time.
  for (Piece& piece : pieces) {
    FillTick(1, 0);
    piece.obj = Ref<Objet_Dessin>();
  }
}

bool FillOutlines::IsHole(std::size_t k) {
  const Ref<Objet_Dessin>& s = d_.Liste_Objet[shapes_[k]];
  // The shape's points weigh its tests and its fill.
  FillTick(1 + s->LPointsX.Count());
  // Only a shape whose bounds meet those of s can hold it.
  for (const std::int64_t t : Meeting(s->Min_x, s->Min_y, s->Max_x, s->Max_y)) {
    if (static_cast<std::size_t>(t) == k) continue;
    const Ref<Objet_Dessin>& outline = d_.Liste_Objet[shapes_[static_cast<std::size_t>(t)]];
    FillTick(1 + outline->LPointsX.Count(), 0);
    if (outline.as<Objet_Oval>()) {
      if (Geometrie::Objet_In_Oval(s, outline)) return true;
    } else if (outline.as<Objet_Polygon>()) {
      if (Geometrie::Objet_In_Polygon(s, outline)) return true;
    }
  }
  return false;
}

void FillOutlines::CutOthers(std::size_t k) {
  CheckedArray<double>& X = Module1::GTabx;
  CheckedArray<double>& Y = Module1::GTaby;
  if (X.LastIndex() < 1) return;
  // Only a shape whose bounds meet the strokes' can take something away;
  // the cuts only shorten strokes, so these bounds hold for every cut.
  double minx = X[0], maxx = X[0], miny = Y[0], maxy = Y[0];
  for (long i = 1; i <= X.LastIndex(); ++i) {
    minx = std::min(minx, X[i]);
    maxx = std::max(maxx, X[i]);
    miny = std::min(miny, Y[i]);
    maxy = std::max(maxy, Y[i]);
  }
  for (const std::int64_t t : Meeting(minx, miny, maxx, maxy)) {
    if (static_cast<std::size_t>(t) == k) continue;
    const std::int64_t index = shapes_[static_cast<std::size_t>(t)];
    // A cut is work, but not a shape filled.
    FillTick(1 + d_.Liste_Objet[index]->LPointsX.Count() + X.Count(), 0);
    Select_Alone(index);
    TextureClip::CutTexturewithRO(d_, true, false);
    d_.Liste_Objet[index]->isSelected = false;
    edit_.Clear_Selection();
  }
}

void FillOutlines::Keep_Strokes(const Objet_Dessin& outline) {
  if (Module1::GTabx.LastIndex() >= 1) {
    const Ref<Objet_Texture> strokes = Objet_Dessin::Make<Objet_Texture>(nullptr);
    strokes->Tabx = Module1::GTabx;
    strokes->Taby = Module1::GTaby;
    strokes->Ep_Trait = Module1::Epaisseur_Hachure;
    strokes->Ech_Obj = d_.file.w_Data_Prefs->echelle;
    strokes->Num_Layer = d_.drawing.Actif_Layer;
    // Strokes laid over an outline of a layer at another scale would be of
    // another size in the world than their outline (the export writes each
    // layer at its own scale): they join the outline's layer instead.
    const std::int64_t home = outline.Num_Layer;
    if (home >= 0 && home <= d_.drawing.Tab_Layers.LastIndex() &&
        d_.drawing.Tab_Layers[home]->Scale !=
            d_.drawing.Tab_Layers[d_.drawing.Actif_Layer]->Scale) {
      strokes->Num_Layer = home;
      strokes->Ech_Obj = d_.drawing.Tab_Layers[home]->Scale;
    }
    const Layer& layer = *d_.drawing.Tab_Layers[strokes->Num_Layer];
    if (layer.Fl_Color) {
      strokes->CLine = layer.Couleur;
      strokes->hexColorLine = layer.hexCouleur;
    }
    edit_.Append(strokes);
    strokes->Min_Max();
  }
  Module1::GTabx.clear();
  Module1::GTaby.clear();
}

void FillOutlines::Finish() {
  Clear_Selection();
  for (std::int64_t i = 1; i <= d_.Dim_Liste; ++i) d_.Liste_Objet[i]->isSelected = false;
  if (last_ <= base_) return;
  // The copies go in one pass; the new objects after them move down.
  const std::vector<Ref<Objet_Dessin>>& old = d_.Liste_Objet.vec();
  std::vector<Ref<Objet_Dessin>> list(old.begin(), old.begin() + base_ + 1);
  list.insert(list.end(), old.begin() + last_ + 1, old.end());
  edit_.Replace_List(std::move(list));
  last_ = base_;
}

bool Is_Centre_Line(const Objet_Dessin& o) {
  if (!o.isPointille || !o.SPointille) return false;
  const CheckedArray<double>& v = o.SPointille->valeurs;
  double shortest = INFINITY, longest = 0;
  for (long i = 0; i <= v.LastIndex(); i += 2) {
    shortest = std::min(shortest, v[i]);
    longest = std::max(longest, v[i]);
  }
  return v.Count() >= 4 && shortest > 0 && longest >= 2 * shortest;
}

bool Fill_Passes_Centre_Lines(const WDessin& d) {
  for (std::int64_t n = 1; n <= d.NbSelected && n <= d.Liste_Selected.LastIndex(); ++n) {
    const std::int64_t i = d.Liste_Selected[n];
    if (i < 1 || i > d.Liste_Objet.LastIndex()) continue;
    const Objet_Dessin& o = *d.Liste_Objet[i];
    if (HasFillOutline(o) && !Is_Centre_Line(o)) return true;
  }
  return false;
}

double Fill_Outline_Edges(const WDessin& d) {
  // What Prepare makes: a line per selected line, the lines of the other
  // outlines, none for the ovals, which are filled as they are.
  const bool passCentreLines = Fill_Passes_Centre_Lines(d);
  double edges = 0;
  for (std::int64_t n = 1; n <= d.NbSelected && n <= d.Liste_Selected.LastIndex(); ++n) {
    const std::int64_t i = d.Liste_Selected[n];
    if (i < 1 || i > d.Liste_Objet.LastIndex()) continue;
    const Objet_Dessin& o = *d.Liste_Objet[i];
    if (!HasFillOutline(o) || (passCentreLines && Is_Centre_Line(o))) continue;
    if (dynamic_cast<const Objet_Line*>(&o))
      edges += 1;
    else if (!dynamic_cast<const Objet_Oval*>(&o))
      edges += Conversion::LinesOf(o);
  }
  return edges;
}

void ClearFillScratch() {
  Module1::GTabx.clear();
  Module1::GTaby.clear();
  Geometrie::Tab_EquaDroite = CheckedArray<Ref<EquationDroite>>{Ref<EquationDroite>()};
}

void TellFillRefused(const QString& text, double strokes, double bound) {
  Services::instance().Beep();
  Services::instance().ShowMessage(text.arg(Numbers::CountOf(strokes), Numbers::CountOf(bound)));
}

namespace {

// The fill command's frame; gives whether lines were filled into nothing,
// to be said once its edit is closed.
bool RunFill(WDessin& d, const char* origin, FillPalette palette,
             const std::function<bool()>& fill) {
  // The outlines are followed as one line object per edge: millions of
  // edges would take more memory than there is, so they are refused first.
  const double edges = Fill_Outline_Edges(d);
  if (!(edges <= Conversion::kMaxLines)) {
    TellFillRefused(Translation::dc_TooManyFillEdges(), edges, Conversion::kMaxLines);
    return false;
  }
  // Long work is shown only once a step is due; it ends with the command.
  FillWork longWork;
  longWork.isLong = edges >= Fill_Long_From;
  longWork.d = &d;
  struct Current {
    FillWork* outer = CurrentFillWork();
    explicit Current(FillWork* w) { CurrentFillWork() = w; }
    ~Current() { CurrentFillWork() = outer; }
  } current(&longWork);
  Cursors::SetApplicationCursor(QCursor(Qt::WaitCursor));
  Module1::cur_Cursor = Cursor::None;
  DocumentEdit edit(d);
  const std::int64_t before = d.Dim_Liste;
  // A refusal gives the selection back as it was.
  const CheckedArray<std::int64_t> selectedBefore = d.Liste_Selected;
  const std::int64_t nbSelectedBefore = d.NbSelected;
  bool refused = false;
  bool ran = false;
  try {
    ran = Guarded(origin, false, [&] {
      try {
        refused = !fill();
      } catch (const FillStopped&) {
        // Stopped by the user: as a refusal, nothing kept.
        refused = true;
      }
      return true;
    });
  } catch (...) {
    // Memory ran out: the command's boundary puts the drawing back.
    ClearFillScratch();
    d.Update_Mouse_Cursor();
    throw;
  }
  if (!ran || refused) {
    // What the run left after the drawing's own objects goes, and the
    // drawing is as it was but for the selection.
    for (std::int64_t i = 1; i <= d.NbSelected; ++i) {
      const std::int64_t s = d.Liste_Selected[i];
      if (s >= 1 && s <= d.Liste_Objet.LastIndex()) d.Liste_Objet[s]->isSelected = false;
    }
    if (d.Liste_Objet.LastIndex() > before) edit.Truncate(before);
    edit.Clear_Selection();
    if (refused) {
      for (std::int64_t i = 1; i <= nbSelectedBefore; ++i) {
        const std::int64_t s = selectedBefore[i];
        if (s >= 1 && s <= before) d.Liste_Objet[s]->isSelected = true;
      }
      edit.Set_Selection(selectedBefore, nbSelectedBefore);
    }
    edit.Redraw_Whole();
    edit.No_Step();
    ClearFillScratch();
    d.Update_Mouse_Cursor();
    return false;
  }
  longWork.work.reset();

  // The new objects join their layers' runs in one pass: the active
  // layer's, and those of outlines at another scale (Keep_Strokes); each
  // layer's new objects end its run, in the order they were made.
  const std::int64_t made = d.Dim_Liste - before;
  const long lastLayer = d.drawing.Tab_Layers.LastIndex();
  std::vector<std::int64_t> madeOn(static_cast<std::size_t>(std::max<long>(lastLayer + 1, 0)), 0);
  for (std::int64_t i = before + 1; i <= d.Dim_Liste; ++i) {
    const std::int64_t layer = d.Liste_Objet[i]->Num_Layer;
    if (layer >= 0 && layer <= lastLayer) ++madeOn[static_cast<std::size_t>(layer)];
  }
  if (made > 0) d.Hierarchise_Objets(before + 1);
  edit.Objects_Changed();
  CheckedArray<std::int64_t> selected(made);
  std::int64_t runEnd = 0;
  std::int64_t j = 0;
  for (long k = 0; k <= lastLayer; ++k) {
    runEnd += d.drawing.Tab_Layers[k]->nombre_object;
    const std::int64_t count = madeOn[static_cast<std::size_t>(k)];
    for (std::int64_t n = count - 1; n >= 0 && j < made; --n) {
      selected[++j] = runEnd - n;
      d.Liste_Objet[selected[j]]->isSelected = true;
    }
  }
  edit.Set_Selection(selected, made);

  if (made == 0) {
    d.Efface_EditPalette(true);
  } else {
    const Ref<Objet_Dessin> last = d.Liste_Objet[d.Liste_Selected[d.NbSelected]];
    if (palette == FillPalette::Always || DocumentHost::instance().IsMenuChecked("WindowsEdit")) {
      d.Expand_Attribut_and_Edit_Palette();
      const Data_Prefs& p = *d.file.w_Data_Prefs;
      d.file.w_Data_Prefs->echelle =
          last->Affiche_Donnees(p.unite, Numbers::ToInt64(p.unite_Angle), p.nb_virgule,
                                d.display.dx_origine, d.display.dy_origine, p.fl_invert_Y_axis);
      d.gesture.Num_Displayed = d.NbSelected;
    }
    last->Affiche_Attributs();
    if (Module1::mEdit_Palette)
      Module1::mEdit_Palette->Update_NbSelected(d.gesture.Num_Displayed, d.NbSelected);
  }
  ClearFillScratch();
  d.Update_Mouse_Cursor();
  // Objects were added and the shapes deselected, each told to the
  // picture: it follows the step, which is recorded even when nothing was
  // made.
  edit.Selection_Touched();
  // Lines that chained only into outlines enclosing nothing (a row of
  // lines end near end) filled nothing: said, as for lines meeting nowhere,
  // since the command would otherwise seem to have done nothing at all.
  bool lines = false;
  if (made == 0 && !longWork.enclosing)
    for (std::int64_t n = 1; n <= nbSelectedBefore && !lines; ++n) {
      const std::int64_t s = selectedBefore[n];
      lines = s >= 1 && s <= before && d.Liste_Objet[s].as<Objet_Line>();
    }
  return lines;
}

}  // namespace

void RunFillCommand(WDessin& d, const char* origin, FillPalette palette,
                    const std::function<bool()>& fill) {
  if (RunFill(d, origin, palette, fill))
    Services::instance().ShowMessage(Translation::dc_NothingToFill());
}
