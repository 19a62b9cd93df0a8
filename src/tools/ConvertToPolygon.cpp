// Action > Convert to polygon: shapes become polygons in place, selected
// lines that meet end to end are joined into one polygon per chain, and a
// lone line is cut into a typed number of segments.
//
// The joining answers what walking the selection list line by line would
// answer, but each line's contacts are found once through a table of line
// ends by quantised coordinates, and the lines a chain uses leave the list
// together in one pass, so that tens of thousands of lines join in linear
// time.
#include <algorithm>
#include <cmath>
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

// The selected lines to join, in selection order, with what each touches.
// A line's contact code against the lines still in play is the one
// NbSommetsCommuns gives: it only depends on how many of them meet its start
// and its end, which are kept as counts.
//
// The line ends are found through one table of cells, sorted once, and the
// lines in play and the chains' possible starts are kept in arrays and a
// heap rather than node by node, so that a million lines cost a few
// allocations, not millions.
class LineChains {
 public:
  struct Line {
    std::int64_t index = 0;  // in the object list
    Ref<Objet_Dessin> obj;
    double x[2] = {0, 0}, y[2] = {0, 0};
    std::vector<int> touching[2];  // the other lines meeting each end
    int count[2] = {0, 0};         // how many of them are still in play
    bool inPlay = true;
    bool queued = false;  // among the possible starts
    bool isolated = false;  // it met no other line at all
  };

  explicit LineChains(std::vector<Line> lines) : lines_(std::move(lines)) {
    const ObjectDocument* front = ObjectDocument::Front();
    // Two and a half times the tolerance of Points_egal: the ends that can
    // coincide with a point lie in the 2 × 2 cells nearest to it.
    cell_ = 2.5 * (front ? 0.01 / front->Zoom() : 0.01);
    const int n = static_cast<int>(lines_.size());
    std::vector<End> ends;
    ends.reserve(2 * lines_.size());
    for (int id = 0; id < n; ++id)
      for (int e = 0; e < 2; ++e) ends.push_back({Key(lines_[id].x[e], lines_[id].y[e]), id});
    Index(std::move(ends));
    for (int id = 0; id < n; ++id) {
      Line& L = lines_[id];
      for (int e = 0; e < 2; ++e) {
        Near(L.x[e], L.y[e]);
        for (int other : found_) {
          if (other == id || !Meets(other, L.x[e], L.y[e])) continue;
          L.touching[e].push_back(other);
        }
        L.count[e] = static_cast<int>(L.touching[e].size());
      }
      L.isolated = L.count[0] == 0 && L.count[1] == 0;
    }
    inPlay_ = n;
    last_ = n - 1;
    for (int id = 0; id < n; ++id) Review(id);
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
    if (L.touching[0].empty() && L.touching[1].empty()) return;
    scratch_ = L.touching[0];
    scratch_.insert(scratch_.end(), L.touching[1].begin(), L.touching[1].end());
    std::sort(scratch_.begin(), scratch_.end());
    scratch_.erase(std::unique(scratch_.begin(), scratch_.end()), scratch_.end());
    for (int other : scratch_) {
      Line& O = lines_[static_cast<std::size_t>(other)];
      for (int e = 0; e < 2; ++e)
        if (std::find(O.touching[e].begin(), O.touching[e].end(), id) != O.touching[e].end())
          O.count[e] -= 1;
      Review(other);
    }
  }

  // The first line in play, in selection order, meeting end e of line id
  // (the lines meeting an end are those with an end on that very point),
  // and whether its start is the one that meets it; -1 when none.
  int NextFrom(int id, int e, bool& atStart) const {
    const Line& from = lines_[static_cast<std::size_t>(id)];
    int best = -1;
    for (int other : from.touching[e])
      if (lines_[static_cast<std::size_t>(other)].inPlay && (best < 0 || other < best))
        best = other;
    if (best >= 0) {
      const Line& L = lines_[static_cast<std::size_t>(best)];
      atStart = Geometrie::Points_egal(from.x[e], from.y[e], L.x[0], L.y[0]);
    }
    return best;
  }

 private:
  using CellKey = std::pair<std::int64_t, std::int64_t>;
  struct End {
    CellKey key;
    int id;
  };
  static std::uint64_t Hash(const CellKey& k) {
    // Neighbouring cells must not share slots: both coordinates mixed.
    std::uint64_t h = static_cast<std::uint64_t>(k.first) * 0x9E3779B97F4A7C15ull ^
                      static_cast<std::uint64_t>(k.second);
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
    return h;
  }
  // A coordinate that does not fit a cell number (or a tolerance that is not
  // a positive number) goes to one shared cell that every search also reads.
  static constexpr std::int64_t kShared = INT64_MIN;
  static constexpr double kReach = 4e15;
  // The tolerance is 1/2.5 of a cell: a point nearer than this to a side
  // (in cells) may meet an end across it.
  static constexpr double kNearSide = 0.45;

  bool Fits(double q) const { return cell_ > 0 && std::fabs(q) < kReach; }

  CellKey Key(double x, double y) const {
    const double qx = std::floor(x / cell_), qy = std::floor(y / cell_);
    if (!Fits(qx) || !Fits(qy)) return {kShared, kShared};
    return {static_cast<std::int64_t>(qx), static_cast<std::int64_t>(qy)};
  }

  // The ends sorted by cell (each cell's lines in their order), and an
  // open-addressed table from a cell to its run of them.
  void Index(std::vector<End> ends) {
    std::sort(ends.begin(), ends.end(), [](const End& a, const End& b) {
      return a.key != b.key ? a.key < b.key : a.id < b.id;
    });
    ids_.resize(ends.size());
    std::size_t size = 16;
    while (size < 2 * ends.size()) size *= 2;
    slots_.assign(size, Slot{});
    for (std::size_t k = 0; k < ends.size();) {
      std::size_t j = k;
      while (j < ends.size() && ends[j].key == ends[k].key) {
        ids_[j] = ends[j].id;
        ++j;
      }
      if (ends[k].key.first == kShared) shared_ = true;
      std::size_t at = Hash(ends[k].key) & (size - 1);
      while (slots_[at].to != 0) at = (at + 1) & (size - 1);
      slots_[at] = Slot{ends[k].key, static_cast<std::uint32_t>(k), static_cast<std::uint32_t>(j)};
      k = j;
    }
  }

  void Take(const CellKey& k) {
    std::size_t at = Hash(k) & (slots_.size() - 1);
    for (; slots_[at].to != 0; at = (at + 1) & (slots_.size() - 1)) {
      if (slots_[at].key != k) continue;
      found_.insert(found_.end(), ids_.begin() + slots_[at].from, ids_.begin() + slots_[at].to);
      return;
    }
  }

  // Into found_: the lines with an end in the cells that can hold an end
  // coinciding with (x, y): the point's own cell and its neighbours on the
  // sides of the halves it lies in.
  void Near(double x, double y) {
    found_.clear();
    const double qx = x / cell_, qy = y / cell_;
    const double fx = std::floor(qx), fy = std::floor(qy);
    if (Fits(fx) && Fits(fy)) {
      const std::int64_t cx = static_cast<std::int64_t>(fx), cy = static_cast<std::int64_t>(fy);
      const std::int64_t ox = qx - fx < 0.5 ? -1 : 1, oy = qy - fy < 0.5 ? -1 : 1;
      // A neighbour is read only when the point lies within the tolerance
      // (with room for rounding) of the side they share.
      const double edgeX = ox < 0 ? qx - fx : fx + 1 - qx, edgeY = oy < 0 ? qy - fy : fy + 1 - qy;
      const bool sideX = edgeX < kNearSide, sideY = edgeY < kNearSide;
      Take({cx, cy});
      if (sideX) Take({cx + ox, cy});
      if (sideY) Take({cx, cy + oy});
      if (sideX && sideY) Take({cx + ox, cy + oy});
    }
    if (shared_) Take({kShared, kShared});
    std::sort(found_.begin(), found_.end());
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
  }

  bool Meets(int id, double x, double y) const {
    const Line& L = lines_[static_cast<std::size_t>(id)];
    return Geometrie::Points_egal(x, y, L.x[0], L.y[0]) ||
           Geometrie::Points_egal(x, y, L.x[1], L.y[1]);
  }

  void Review(int id) {
    Line& L = lines_[static_cast<std::size_t>(id)];
    if (!L.inPlay || L.queued || Code(id) == 2) return;
    L.queued = true;
    starts_.push(id);
  }

  struct Slot {
    CellKey key{0, 0};
    std::uint32_t from = 0, to = 0;  // to 0: an empty slot
  };
  std::vector<Line> lines_;
  double cell_ = 0.01;
  std::vector<int> ids_;
  std::vector<Slot> slots_;
  std::vector<int> found_, scratch_;
  bool shared_ = false;  // some end lies in the shared cell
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
// anything was joined.
bool JoinOpenOutlines(WDessin& d, DocumentEdit& edit, std::vector<char>& gone,
                      const std::vector<char>& lone, const std::vector<char>& isolated) {
  // Lines that met no other selected line meet no other such line: with
  // nothing else to join, there is nothing to walk.
  bool others = false;
  for (std::int64_t i = 1; i <= d.Dim_Liste && !others; ++i) {
    if (gone[static_cast<std::size_t>(i)]) continue;
    const std::size_t k = static_cast<std::size_t>(i);
    if (k < lone.size() && lone[k]) {
      others = !(k < isolated.size() && isolated[k]);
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
    auto [at, added] = byLayer.try_emplace(o->Num_Layer);
    if (added) layers.push_back(o->Num_Layer);
    at->second.push_back(std::move(piece));
  }
  bool joined = false;
  for (const std::int64_t layer : layers) {
    std::vector<LineChains::Line>& pieces = byLayer[layer];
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

void Conversion::DoConverttoPolygon(WDessin& d, bool replace, bool finish) {
  DocumentEdit edit(
      d, finish ? DocumentEdit::Default : DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
  // Lines a chain used, by list index; they leave the list together.
  std::vector<char> gone;
  // Nothing to finish: the count was refused, or the prompt cancelled.
  bool nothingDone = false;
  // Whether a polygon was made, of a shape or of lines.
  bool made = false;
  // The lines that met no other selected line, by list index.
  std::vector<char> isolated;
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
    for (std::int64_t n = 1; n <= d.NbSelected; ++n) {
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
    LineChains chains(std::move(lines));
    // The lines that meet no other line, which may still meet a shape's
    // outline.
    std::vector<char> lone(static_cast<std::size_t>(d.Dim_Liste + 1), 0);
    isolated.assign(lone.size(), 0);
    for (int id = 0; id < static_cast<int>(chains.Size()); ++id) {
      if (chains[id].isolated) isolated[static_cast<std::size_t>(chains[id].index)] = 1;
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
    if (replace && finish && JoinOpenOutlines(d, edit, gone, lone, isolated)) made = true;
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
