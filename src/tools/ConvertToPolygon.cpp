// Action > Convert to polygon: shapes become polygons in place, selected
// lines that meet end to end are joined into one polygon per chain, and a
// lone line is cut into a typed number of segments.
//
// The joining answers what walking the selection list line by line would
// answer, but the line ends that meet are found once, in one sorted pass
// over their quantised coordinates, and the lines a chain uses leave the
// list together in one pass, so that a million lines join in about n log n.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <queue>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Module1.h"
#include "core/Translation.h"
#include "document/DialogEnterNumber.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "geometry/Geometrie.h"
#include "geometry/Geometrie_CurveConversions.h"
#include "objects/ObjectDocument.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Bezier.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_Spline.h"
#include "platform/Services.h"
#include "tools/Conversion.h"
#include "tools/ConversionSupport.h"

void Conversion::DoConvertObjectToPolygon(WDessin& d, std::int64_t index) {
  Guarded("WDessin:DoConvertObjectToPolygon", [&] {
    if (index < 1 || index > d.Dim_Liste) return;
    const Ref<Objet_Dessin> obj = d.Liste_Objet[index];
    Ref<Objet_Polygon> p;
    if (obj.as<Objet_Rect>()) {
      p = Geometrie::DoConvertRectToPolygon(obj);
    } else if (obj.as<Objet_RRect>()) {
      p = Geometrie::DoConvertRRectToPolygon(obj);
    } else if (obj.as<Objet_Oval>()) {
      p = Geometrie::DoConvertOvalToPolygon(obj, 0, 6.2831853071796, 0.03);
    } else if (obj.as<Objet_Arc>()) {
      p = Geometrie::DoConvertArcToPolygon(obj);
    } else if (const Ref<Objet_Spline> spline = obj.as<Objet_Spline>()) {
      p = Geometrie::DoConvertSplineToPolygon(spline);
    } else if (const Ref<Objet_Bezier> curve = obj.as<Objet_Bezier>()) {
      p = Geometrie::DoConvertBezierToPolygon(curve);
    } else {
      return;
    }
    // A conversion that failed has said so; the source stays.
    if (!p) return;
    d.Adopt_Object(p);
    DocumentEdit(d, DocumentEdit::Quiet).Put_Object(index, p);
    d.Objects_Changed();
  });
}

std::int64_t Conversion::NbSommetsCommuns(WDessin& d, std::int64_t k) {
  return Guarded("WDessin:NbSommetsCommuns", std::int64_t{0}, [&]() -> std::int64_t {
    const Objet_Dessin& L = *d.Liste_Objet[d.Liste_Selected[k]].cast<Objet_Line>();
    const double sx = L.LPointsX[0], sy = L.LPointsY[0];
    const double tx = L.LPointsX[1], ty = L.LPointsY[1];
    std::int64_t result = 0;
    for (std::int64_t i = 1; i <= d.NbSelected; ++i) {
      if (i == k) continue;
      const Ref<Objet_Dessin>& O = d.Liste_Objet[d.Liste_Selected[i]];
      if (!O.as<Objet_Line>()) continue;
      const double ax = O->LPointsX[0], ay = O->LPointsY[0];
      const double bx = O->LPointsX[1], by = O->LPointsY[1];
      if (Geometrie::Points_egal(sx, sy, ax, ay) || Geometrie::Points_egal(sx, sy, bx, by)) {
        if (result != 0) return 2;
        result = 10;
      }
      if (Geometrie::Points_egal(tx, ty, ax, ay) || Geometrie::Points_egal(tx, ty, bx, by)) {
        if (result != 0) return 2;
        result = 11;
      }
    }
    return result;
  });
}

namespace {

// Points that Points_egal takes for one lie in the same cell or in
// neighbouring ones, cells being a little wider than its tolerance. A
// coordinate that does not fit a cell number (or a tolerance that is not a
// positive number) puts its point among the shared ones, which meet every
// point tested.
class EndCells {
 public:
  EndCells() {
    const ObjectDocument* front = ObjectDocument::Front();
    cell_ = 2 * (front ? 0.01 / front->Zoom() : 0.01);
  }

  struct Filed {
    std::int64_t cx, cy;
    std::uint32_t at;  // the point's number
    bool operator<(const Filed& o) const {
      return cx != o.cx ? cx < o.cx : cy != o.cy ? cy < o.cy : at < o.at;
    }
  };

  // Files point `at`; true when it has a cell, false when it is shared.
  bool File(double x, double y, std::uint32_t at, Filed& filed) const {
    const double qx = std::floor(x / cell_), qy = std::floor(y / cell_);
    if (!(cell_ > 0) || !(std::fabs(qx) < kReach) || !(std::fabs(qy) < kReach)) return false;
    filed = Filed{static_cast<std::int64_t>(qx), static_cast<std::int64_t>(qy), at};
    return true;
  }

  // meet(p, q) once for each pair of points p < q that coincide, the
  // points' cells sorted by column and compared with the eight around them
  // in one pass.
  template <class F>
  void EachPair(const std::vector<double>& xs, const std::vector<double>& ys, F&& meet) const {
    const std::size_t n = xs.size();
    std::vector<Filed> filed;
    filed.reserve(n);
    std::vector<std::uint32_t> shared;
    for (std::size_t i = 0; i < n; ++i) {
      Filed f;
      if (File(xs[i], ys[i], static_cast<std::uint32_t>(i), f))
        filed.push_back(f);
      else
        shared.push_back(static_cast<std::uint32_t>(i));
    }
    std::sort(filed.begin(), filed.end());
    const auto test = [&](std::uint32_t p, std::uint32_t q) {
      if (Geometrie::Points_egal(xs[p], ys[p], xs[q], ys[q])) meet(std::min(p, q), std::max(p, q));
    };
    const std::size_t size = filed.size();
    for (std::size_t a = 0, b = 0; a < size; a = b) {
      const std::int64_t cx = filed[a].cx;
      while (b < size && filed[b].cx == cx) ++b;
      // The next column, when it is the one to the right.
      std::size_t right = b, rightEnd = b;
      if (b < size && filed[b].cx == cx + 1)
        while (rightEnd < size && filed[rightEnd].cx == cx + 1) ++rightEnd;
      std::size_t lo = right;
      for (std::size_t i = a; i < b; ++i) {
        const std::int64_t cy = filed[i].cy;
        for (std::size_t j = i + 1; j < b && filed[j].cy <= cy + 1; ++j)
          test(filed[i].at, filed[j].at);
        while (lo < rightEnd && filed[lo].cy < cy - 1) ++lo;
        for (std::size_t j = lo; j < rightEnd && filed[j].cy <= cy + 1; ++j)
          test(filed[i].at, filed[j].at);
      }
    }
    for (std::size_t k = 0; k < shared.size(); ++k) {
      for (const Filed& f : filed) test(shared[k], f.at);
      for (std::size_t j = k + 1; j < shared.size(); ++j) test(shared[k], shared[j]);
    }
  }

 private:
  static constexpr double kReach = 4e15;
  double cell_ = 0.02;
};

// Whether a point meets one of a few points, found through their cells.
class EndProbe {
 public:
  void Add(double x, double y) {
    EndCells::Filed f;
    const std::uint32_t at = static_cast<std::uint32_t>(xs_.size());
    xs_.push_back(x);
    ys_.push_back(y);
    if (cells_.File(x, y, at, f))
      filed_.push_back(f);
    else
      shared_.push_back(at);
  }
  void Ready() { std::sort(filed_.begin(), filed_.end()); }
  bool Meets(double x, double y) const {
    const auto meets = [&](std::uint32_t at) {
      return Geometrie::Points_egal(x, y, xs_[at], ys_[at]);
    };
    for (const std::uint32_t at : shared_)
      if (meets(at)) return true;
    if (filed_.empty()) return false;
    EndCells::Filed f;
    if (!cells_.File(x, y, 0, f)) {
      for (const EndCells::Filed& g : filed_)
        if (meets(g.at)) return true;
      return false;
    }
    for (std::int64_t dx = -1; dx <= 1; ++dx) {
      const EndCells::Filed from{f.cx + dx, f.cy - 1, 0};
      for (auto it = std::lower_bound(filed_.begin(), filed_.end(), from);
           it != filed_.end() && it->cx == from.cx && it->cy <= f.cy + 1; ++it)
        if (meets(it->at)) return true;
    }
    return false;
  }

 private:
  EndCells cells_;
  std::vector<double> xs_, ys_;
  std::vector<EndCells::Filed> filed_;
  std::vector<std::uint32_t> shared_;
};

// The selected lines to join, in selection order, with what each touches.
// A line's contact code against the lines still in play is the one
// NbSommetsCommuns gives: it only depends on how many of them meet its start
// and its end, which are kept as counts.
//
// The line ends that meet are found in one sorted pass over their cells;
// what each end touches, the lines in play and the chains' possible starts
// are kept in arrays and a heap rather than node by node, so that a
// million lines cost a few allocations, not millions.
class LineChains {
 public:
  struct Line {
    std::int64_t index = 0;  // in the object list
    Ref<Objet_Dessin> obj;
    double x[2] = {0, 0}, y[2] = {0, 0};
    int count[2] = {0, 0};  // how many of the lines meeting each end are still in play
    bool inPlay = true;
    bool queued = false;    // among the possible starts
    bool isolated = false;  // it met no other line at all
    bool shape = false;     // a piece joined that is neither a line nor a chain of lines
  };

  explicit LineChains(std::vector<Line> lines) : lines_(std::move(lines)) {
    const std::size_t n = lines_.size();
    std::vector<double> xs(2 * n), ys(2 * n);
    for (std::size_t id = 0; id < n; ++id)
      for (int e = 0; e < 2; ++e) {
        xs[2 * id + static_cast<std::size_t>(e)] = lines_[id].x[e];
        ys[2 * id + static_cast<std::size_t>(e)] = lines_[id].y[e];
      }
    // End 2·id + e of line id meets the other line: (end, other line).
    std::vector<std::pair<std::uint32_t, int>> contacts;
    EndCells().EachPair(xs, ys, [&](std::uint32_t p, std::uint32_t q) {
      const int lp = static_cast<int>(p / 2), lq = static_cast<int>(q / 2);
      if (lp == lq) return;
      contacts.emplace_back(p, lq);
      contacts.emplace_back(q, lp);
    });
    std::sort(contacts.begin(), contacts.end());
    contacts.erase(std::unique(contacts.begin(), contacts.end()), contacts.end());
    from_.assign(2 * n + 1, 0);
    touching_.resize(contacts.size());
    for (std::size_t k = 0; k < contacts.size(); ++k) {
      from_[contacts[k].first + 1] += 1;
      touching_[k] = contacts[k].second;
    }
    for (std::size_t k = 1; k < from_.size(); ++k) from_[k] += from_[k - 1];
    for (std::size_t id = 0; id < n; ++id) {
      Line& L = lines_[id];
      for (int e = 0; e < 2; ++e)
        L.count[e] = static_cast<int>(Touching(static_cast<int>(id), e).size());
      L.isolated = L.count[0] == 0 && L.count[1] == 0;
    }
    inPlay_ = static_cast<int>(n);
    last_ = static_cast<int>(n) - 1;
    for (int id = 0; id < static_cast<int>(n); ++id) Review(id);
  }

  std::size_t Size() const { return lines_.size(); }
  Line& operator[](int id) { return lines_[static_cast<std::size_t>(id)]; }
  bool Empty() const { return inPlay_ == 0; }
  int Last() {
    while (last_ >= 0 && !lines_[static_cast<std::size_t>(last_)].inPlay) --last_;
    return last_;
  }
  // The first line in play whose code is not 2; -1 when every code is 2.
  // (A code that is not 2 stays so: contacts are only ever lost.)
  int FirstNotJunction() {
    while (!starts_.empty() && !lines_[static_cast<std::size_t>(starts_.top())].inPlay)
      starts_.pop();
    return starts_.empty() ? -1 : starts_.top();
  }

  std::int64_t Code(int id) const {
    const Line& L = lines_[static_cast<std::size_t>(id)];
    if (L.count[0] + L.count[1] >= 2) return 2;
    if (L.count[0] == 1) return 10;
    if (L.count[1] == 1) return 11;
    return 0;
  }

  // Takes the line out of play; the lines it touched count one contact less.
  void Remove(int id) {
    Line& L = lines_[static_cast<std::size_t>(id)];
    if (!L.inPlay) return;
    L.inPlay = false;
    --inPlay_;
    const Span start = Touching(id, 0), end = Touching(id, 1);
    if (start.size() == 0 && end.size() == 0) return;
    scratch_.assign(start.begin(), start.end());
    scratch_.insert(scratch_.end(), end.begin(), end.end());
    std::sort(scratch_.begin(), scratch_.end());
    scratch_.erase(std::unique(scratch_.begin(), scratch_.end()), scratch_.end());
    for (int other : scratch_) {
      Line& O = lines_[static_cast<std::size_t>(other)];
      for (int e = 0; e < 2; ++e) {
        const Span of = Touching(other, e);
        if (std::binary_search(of.begin(), of.end(), id)) O.count[e] -= 1;
      }
      Review(other);
    }
  }

  // The first line in play, in selection order, meeting end e of line id
  // (the lines meeting an end are those with an end on that very point),
  // and whether its start is the one that meets it; -1 when none.
  int NextFrom(int id, int e, bool& atStart) const {
    const Line& from = lines_[static_cast<std::size_t>(id)];
    int best = -1;
    for (int other : Touching(id, e))
      if (lines_[static_cast<std::size_t>(other)].inPlay) {
        best = other;  // the lines are in order
        break;
      }
    if (best >= 0) {
      const Line& L = lines_[static_cast<std::size_t>(best)];
      atStart = Geometrie::Points_egal(from.x[e], from.y[e], L.x[0], L.y[0]);
    }
    return best;
  }

 private:
  // The other lines meeting end e of line id, in order.
  struct Span {
    const int* first;
    const int* last;
    const int* begin() const { return first; }
    const int* end() const { return last; }
    std::size_t size() const { return static_cast<std::size_t>(last - first); }
  };
  Span Touching(int id, int e) const {
    const std::size_t end = 2 * static_cast<std::size_t>(id) + static_cast<std::size_t>(e);
    return Span{touching_.data() + from_[end], touching_.data() + from_[end + 1]};
  }

  void Review(int id) {
    Line& L = lines_[static_cast<std::size_t>(id)];
    if (!L.inPlay || L.queued || Code(id) == 2) return;
    L.queued = true;
    starts_.push(id);
  }

  std::vector<Line> lines_;
  std::vector<std::size_t> from_;  // end k's lines: touching_[from_[k], from_[k + 1])
  std::vector<int> touching_;
  std::vector<int> scratch_;
  int inPlay_ = 0;
  int last_ = -1;
  std::priority_queue<int, std::vector<int>, std::greater<int>> starts_;
};

// A polygon added at the end of the list from (x, y), with the attributes a
// chain of lines gives its polygon: the line's width, colour and dashes.
Ref<Objet_Dessin> PolygonStyledAsLine(WDessin& d, const Ref<Objet_Dessin>& line, double x,
                                      double y) {
  const std::int64_t before = d.Dim_Liste;
  d.Add_Polygon(x, y,
                ObjectStyle{.width = line->Ep_Trait,
                            .lineColour = line->CLine,
                            .lineHex = line->hexColorLine,
                            .fillColour = 0,
                            .fillHex = QString(),
                            .filled = false,
                            .lineOpacity = 100,
                            .fillOpacity = 100});
  if (d.Dim_Liste != before + 1) throw NilObjectException();
  const Ref<Objet_Dessin> poly = d.Liste_Objet[d.Dim_Liste];
  if (line->isPointille && line->SPointille)
    poly->APointille(true, line->SPointille->valeurs.vec());
  return poly;
}

// A polygon through the line's two ends in its place and on its layer, with
// the attributes a chain of lines gives its polygon.
Ref<Objet_Dessin> PolygonInPlaceOfLine(WDessin& d, DocumentEdit& edit, std::int64_t index) {
  const Ref<Objet_Dessin> line = d.Liste_Objet[index];
  const std::int64_t before = d.Dim_Liste;
  const Ref<Objet_Dessin> poly = PolygonStyledAsLine(d, line, line->LPointsX[0], line->LPointsY[0]);
  poly->LPointsX.Append(line->LPointsX[1]);
  poly->LPointsY.Append(line->LPointsY[1]);
  poly->Num_Layer = line->Num_Layer;
  edit.Resize_List(before);
  edit.Put_Object(index, poly);
  return poly;
}

// The open pieces the command left (converted arcs, splines and curves,
// chains of lines and open polygons, still selected, and the selected lines
// that met no other line) whose ends meet, joined on each layer into one
// outline per chain, walked as the lines are: the chain's first piece keeps
// its place and attributes (a line becoming a polygon) and takes the
// others' points, and they leave the list with the lines the chains used.
// An outline that comes back to its start is closed on its first point
// exactly. A lone line that joins nothing stays as it was. Gives whether
// anything was joined. lined marks, by list index, the selected lines (and
// so the chains' polygons, which took the places of their first lines): 1,
// or 2 for a line that met no other line.
bool JoinOpenOutlines(WDessin& d, DocumentEdit& edit, std::vector<char>& gone,
                      const std::vector<char>& lone, const std::vector<char>& lined) {
  // Lines that met no other selected line meet no other such line: with
  // nothing else to join, there is nothing to walk.
  bool others = false;
  for (std::int64_t i = 1; i <= d.Dim_Liste && !others; ++i) {
    if (gone[static_cast<std::size_t>(i)]) continue;
    const std::size_t k = static_cast<std::size_t>(i);
    if (k < lone.size() && lone[k]) {
      others = !(k < lined.size() && lined[k] == 2);
      continue;
    }
    const Objet_Dessin& o = *d.Liste_Objet[i];
    others = o.isSelected && typeid(o) == typeid(Objet_Polygon);
  }
  if (!others) return false;
  std::unordered_map<std::int64_t, std::vector<LineChains::Line>> byLayer;
  std::vector<std::int64_t> layers;
  for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) {
    if (gone[static_cast<std::size_t>(i)]) continue;
    const Ref<Objet_Dessin>& o = d.Liste_Objet[i];
    const bool isLone =
        i < static_cast<std::int64_t>(lone.size()) && lone[static_cast<std::size_t>(i)];
    const Objet_Dessin& candidate = *o;
    if (!isLone && (!candidate.isSelected || typeid(candidate) != typeid(Objet_Polygon))) continue;
    const long last = o->LPointsX.LastIndex();
    if (last < 1 || o->LPointsY.LastIndex() != last) continue;
    if (Geometrie::Points_egal(o->LPointsX[0], o->LPointsY[0], o->LPointsX[last],
                               o->LPointsY[last]))
      continue;
    LineChains::Line piece;
    piece.index = i;
    piece.obj = o;
    piece.x[0] = o->LPointsX[0];
    piece.y[0] = o->LPointsY[0];
    piece.x[1] = o->LPointsX[last];
    piece.y[1] = o->LPointsY[last];
    // A line that met no other line can only meet a piece that is neither
    // a line nor a chain of lines, whose ends are all lines' ends.
    const char of =
        i < static_cast<std::int64_t>(lined.size()) ? lined[static_cast<std::size_t>(i)] : 0;
    piece.isolated = isLone && of == 2;
    piece.shape = of == 0;
    auto [at, added] = byLayer.try_emplace(o->Num_Layer);
    if (added) layers.push_back(o->Num_Layer);
    at->second.push_back(std::move(piece));
  }
  bool joined = false;
  for (const std::int64_t layer : layers) {
    std::vector<LineChains::Line>& pieces = byLayer[layer];
    // The lines that met no other line and meet no end of such a piece
    // either would touch nothing in the walk: they are left out of it.
    EndProbe shapes;
    for (const LineChains::Line& piece : pieces)
      if (piece.shape)
        for (int e = 0; e < 2; ++e) shapes.Add(piece.x[e], piece.y[e]);
    shapes.Ready();
    std::erase_if(pieces, [&](const LineChains::Line& piece) {
      return piece.isolated && !shapes.Meets(piece.x[0], piece.y[0]) &&
             !shapes.Meets(piece.x[1], piece.y[1]);
    });
    if (pieces.size() < 2) continue;
    LineChains chains(std::move(pieces));
    while (!chains.Empty()) {
      int start = chains.FirstNotJunction();
      std::int64_t c = 2;
      if (start >= 0) {
        c = chains.Code(start);
        if (c == 0) {
          chains.Remove(start);
          continue;
        }
      } else {
        start = chains.Last();
      }
      // From the free end, or from either end of a loop.
      const int first = c == 10 ? 1 : 0;
      const std::int64_t index = chains[start].index;
      const Ref<Objet_Dessin> outline = chains[start].obj.as<Objet_Line>()
                                            ? PolygonInPlaceOfLine(d, edit, index)
                                            : chains[start].obj;
      outline->isSelected = true;
      std::vector<double> xs = outline->LPointsX.vec(), ys = outline->LPointsY.vec();
      if (first == 1) {
        std::reverse(xs.begin(), xs.end());
        std::reverse(ys.begin(), ys.end());
      }
      int at = start, atEnd = 1 - first;
      chains.Remove(start);
      for (;;) {
        bool atStart = false;
        const int j = chains.NextFrom(at, atEnd, atStart);
        if (j < 0) break;
        const Objet_Dessin& J = *chains[j].obj;
        const long n = J.LPointsX.LastIndex();
        // The meeting point is the walk's own: the piece's copy of it goes.
        for (long k = 1; k <= n; ++k) {
          const long from = atStart ? k : n - k;
          xs.push_back(J.LPointsX[from]);
          ys.push_back(J.LPointsY[from]);
        }
        at = j;
        atEnd = atStart ? 1 : 0;
        gone[static_cast<std::size_t>(chains[j].index)] = 1;
        chains.Remove(j);
      }
      if (Geometrie::Points_egal(xs.front(), ys.front(), xs.back(), ys.back())) {
        xs.back() = xs.front();
        ys.back() = ys.front();
      }
      outline->LPointsX = xs;
      outline->LPointsY = ys;
      outline->Min_Max();
      joined = true;
    }
  }
  if (joined) edit.Objects_Changed();
  return joined;
}

}  // namespace

void Conversion::DoConverttoPolygon(WDessin& d, bool replace, bool finish,
                                    const std::function<void(std::int64_t work)>& step) {
  const auto stepped = [&](std::int64_t work) {
    if (step) step(work);
  };
  DocumentEdit edit(
      d, finish ? DocumentEdit::Default : DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
  // Lines a chain used, by list index; they leave the list together.
  std::vector<char> gone;
  // Nothing to finish: the count was refused, or the prompt cancelled.
  bool nothingDone = false;
  // Whether a polygon was made, of a shape or of lines.
  bool made = false;
  // The selected lines by list index: 2 for those that met no other.
  std::vector<char> lined;
  const bool done = Guarded("WDessin:DoConverttoPolygon", false, [&] {
    // A lone line is cut into segments.
    if (d.NbSelected == 1 && d.Liste_Objet[d.Liste_Selected[1]].as<Objet_Line>()) {
      bool ok = false;
      if (!Conversion::AskSegments(d, Translation::dc_Converttopolygon(), &ok)) {
        nothingDone = true;
        return true;
      }
      // Cancel (or Escape) converts nothing and records no step.
      if (!ok) {
        nothingDone = true;
        return true;
      }
      {
        const std::int64_t i = d.Liste_Selected[1];
        const Ref<Objet_Polygon> p =
            Geometrie::DoConvertLineToPolygon(d.Liste_Objet[i], d.gesture.nbSeg);
        made = true;  // or said why not
        if (p) {
          d.Adopt_Object(p);
          edit.Put_Object(i, p);
          edit.Objects_Changed();
        }
      }
      return true;
    }

    // Shapes become polygons in place, still selected.
    for (std::int64_t n = d.NbSelected; n >= 1; --n) {
      stepped(1);
      const std::int64_t i = d.Liste_Selected[n];
      const Objet_Dessin* was = d.Liste_Objet[i].get();
      Conversion::DoConvertObjectToPolygon(d, i);
      if (d.Liste_Objet[i].get() != was) made = true;
    }
    edit.Objects_Changed();

    // The selected lines, in selection order; the other objects leave the
    // list with their marks, lines that touch no other selected line lose
    // theirs.
    std::vector<LineChains::Line> lines;
    lines.reserve(static_cast<std::size_t>(std::max<std::int64_t>(d.NbSelected, 0)));
    for (std::int64_t n = 1; n <= d.NbSelected; ++n) {
      stepped(1);
      const std::int64_t i = d.Liste_Selected[n];
      const Ref<Objet_Dessin>& o = d.Liste_Objet[i];
      if (!o.as<Objet_Line>()) continue;
      LineChains::Line L;
      L.index = i;
      L.obj = o;
      for (int e = 0; e < 2; ++e) {
        L.x[e] = o->LPointsX[e];
        L.y[e] = o->LPointsY[e];
      }
      lines.push_back(std::move(L));
    }
    edit.Clear_Selection();
    const std::int64_t count = static_cast<std::int64_t>(lines.size());
    LineChains chains(std::move(lines));
    stepped(count);
    // The lines that meet no other line, which may still meet a shape's
    // outline.
    std::vector<char> lone(static_cast<std::size_t>(d.Dim_Liste + 1), 0);
    lined.assign(lone.size(), 0);
    for (int id = 0; id < static_cast<int>(chains.Size()); ++id) {
      stepped(1);
      lined[static_cast<std::size_t>(chains[id].index)] = chains[id].isolated ? 2 : 1;
      if (chains.Code(id) != 0) continue;
      chains[id].obj->isSelected = false;
      edit.Deselected(chains[id].index);
      lone[static_cast<std::size_t>(chains[id].index)] = 1;
      chains.Remove(id);
    }

    // Taking a line out of the selection takes its group with it.
    std::unordered_map<std::int64_t, std::vector<int>> byGroup;
    bool groupsKnown = false;
    auto deselect = [&](int id) {
      const Ref<Objet_Dessin>& o = chains[id].obj;
      if (!o->isGrouped) {
        o->isSelected = false;
        edit.Deselected(chains[id].index);
        chains.Remove(id);
        return;
      }
      if (!groupsKnown) {
        for (int k = 0; k < static_cast<int>(chains.Size()); ++k)
          byGroup[chains[k].obj->LastGroupNumber()].push_back(k);
        groupsKnown = true;
      }
      for (int k : byGroup[o->LastGroupNumber()]) {
        if (!chains[k].inPlay) continue;
        chains[k].obj->isSelected = false;
        edit.Deselected(chains[k].index);
        chains.Remove(k);
      }
    };

    gone.assign(static_cast<std::size_t>(d.Dim_Liste + 1), 0);
    while (!chains.Empty()) {
      stepped(1);
      // The chain starts at the first line with one free end; a line that
      // touches nothing any more leaves; when every line is a junction or
      // part of a loop, the last one starts.
      int start = chains.FirstNotJunction();
      std::int64_t c = 2;
      if (start >= 0) {
        c = chains.Code(start);
        if (c == 0) {
          lone[static_cast<std::size_t>(chains[start].index)] = 1;
          deselect(start);
          continue;
        }
      } else {
        start = chains.Last();
      }
      LineChains::Line& S = chains[start];
      const Ref<Objet_Dessin> line = S.obj;
      const int first = c == 10 ? 1 : 0;
      const std::int64_t before = d.Dim_Liste;
      const Ref<Objet_Dessin> poly = PolygonStyledAsLine(d, line, S.x[first], S.y[first]);
      made = true;
      poly->isSelected = true;
      poly->LPointsX.Append(S.x[1 - first]);
      poly->LPointsY.Append(S.y[1 - first]);
      // The walk goes on from the end just added: line `at`, end `atEnd`.
      int at = start, atEnd = 1 - first;
      if (replace) {
        // The polygon takes the line's place, on its layer.
        poly->Num_Layer = line->Num_Layer;
        edit.Resize_List(before);
        edit.Put_Object(S.index, poly);
        edit.Objects_Changed();
        chains.Remove(start);
      } else {
        deselect(start);
      }
      for (;;) {
        bool atStart = false;
        const int j = chains.NextFrom(at, atEnd, atStart);
        if (j < 0) break;
        stepped(1);
        LineChains::Line& J = chains[j];
        at = j;
        atEnd = atStart ? 1 : 0;
        poly->LPointsX.Append(J.x[atEnd]);
        poly->LPointsY.Append(J.y[atEnd]);
        const std::int64_t code = chains.Code(j);
        if (replace) {
          gone[static_cast<std::size_t>(J.index)] = 1;
          chains.Remove(j);
        } else {
          deselect(j);
        }
        if (code == 0) break;
      }
      poly->Min_Max();
    }
    if (replace && finish && JoinOpenOutlines(d, edit, gone, lone, lined)) made = true;
    return true;
  });
  if (nothingDone) return;
  // The lines the chains used leave the list even after a failure, so that
  // no line stays both in a polygon and on its own.
  Guarded("WDessin:DoConverttoPolygon", [&] {
    Conversion::RemoveMarked(edit, gone, finish);
    if (!done) {
      // Whatever the failure left, the selection is the marked objects.
      d.Rebuild_SelectedListe();
      edit.Selection_Changed();
      edit.Changed();
    } else if (finish) {
      Conversion::FinishSelection(
          edit, [](const Ref<Objet_Dessin>& o) { return bool(o.as<Objet_Polygon>()); });
      edit.Objects_Changed();
    }
  });
  // Lines that meet nowhere make nothing: said, since the command would
  // otherwise seem to have done nothing at all.
  if (done && finish && !made) Services::instance().ShowMessage(Translation::dc_NoPolygonMade());
}
