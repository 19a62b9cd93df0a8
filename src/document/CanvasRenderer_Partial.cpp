// The cached picture after a small change: what each object was drawn as is
// kept beside the picture, so that a paint redraws only the areas of the
// objects whose bounds, selection or attributes changed, before and after,
// instead of the whole drawing. Whatever the record cannot vouch for (the
// list changed, the view moved, an undo step nobody told about, an object
// that may draw beyond its bounds) makes the rebuild a whole one.
#include <QtCore/QElapsedTimer>
#include <QtCore/QRect>
#include <QtCore/QTimer>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

#include "core/Module1.h"
#include "document/CanvasRenderer.h"
#include "document/Layer.h"
#include "document/WDessin.h"
#include "objects/ObjectPrefetch.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_String.h"
#include "objects/Objet_Texture.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "platform/RuntimeFailure.h"
#include "platform/WorkThreads.h"

struct CanvasRenderer::PictureRecord {
  struct Entry {
    const Objet_Dessin* object = nullptr;
    // Holds the object's storage while the record lives, so that no new
    // object can take its address and pass for it.
    std::weak_ptr<const Objet_Dessin> keep;
    double minx = 0, miny = 0, maxx = 0, maxy = 0;
    // How far beyond its bounds the object may draw, in pixels; negative
    // when that is not known.
    float overhang = -1;
    bool drawn = false;
    // A straight segment between two corners of the bounds: 1 from
    // (minx, miny) to (maxx, maxy), 2 from (minx, maxy) to (maxx, miny);
    // then every pixel it draws lies within its overhang of the segment.
    std::uint8_t segment = 0;
  };
  // Per list position (0 unused).
  std::vector<Entry> entries;
  // Its entries and storage lent to the record of a picture drawn behind
  // the one it stands for: it then says only where that picture lies.
  bool lent = false;
  // The largest known overhang, and the positions of the drawn objects
  // whose overhang is unknown.
  float maxOverhang = 0;
  std::vector<std::int64_t> unknown;

  // What the whole picture depends on besides the objects.
  struct LayerState {
    bool visible, colour;
    std::int64_t couleur, trans, first, count;
    QString hex;
    bool operator==(const LayerState&) const = default;
  };
  struct Settings {
    int width = 0, height = 0;
    double zoom = 0, deltax = 0, deltay = 0;
    std::int64_t printDx = 0, printDy = 0, stringEdit = 0, pdfPages = 0;
    bool dark = false, antiAlias = false, grid = false, page = false, annotate = false,
         library = false, zoomWidth = false;
    std::int64_t cap = 0, join = 0;
    double gridX = 0, gridY = 0, originX = 0, originY = 0, pageW = 0, pageH = 0;
    std::int64_t gridDivisions = 0, gridColour = 0, drawingW = 0, drawingH = 0, initialW = 0,
                 initialH = 0;
    bool gridIsometric = false, gridDotted = false;
    QString gridHex;
    std::vector<LayerState> layers;
    bool operator==(const Settings&) const = default;
  } settings;

  // The undo step the picture is up to date with, and the positions told
  // as touched since it was drawn.
  std::int64_t revision = 0;
  std::vector<std::int64_t> touched;
  // The objects told as touched after the list changed, before the record
  // followed it: their positions are found when it does.
  std::vector<const Objet_Dessin*> touchedAfterList;
  // Drawn objects that left the list since, where they were drawn.
  std::vector<Entry> removed;
  // What a redraw looks at besides the objects told as touched, so that it
  // never reads every object of a large drawing: per position, whether a
  // visible layer's run held it when the record last looked (2: not known,
  // a new entry); the positions in a run left out of the picture (selected,
  // or edited in place); the objects whose bounds changed since, found in
  // the list when the picture is next brought up to date, unless there were
  // too many of them to note (then every entry is looked at).
  std::vector<std::uint8_t> inRuns;
  // The visible runs' positions when the marks were last set from them;
  // the marks outside runsMovedFrom..runsMovedTo - 1 are still those (a
  // write to the list moves the marks between its untouched head and tail).
  std::vector<std::pair<std::int64_t, std::int64_t>> runsThen;
  std::int64_t runsMovedFrom = 0, runsMovedTo = std::numeric_limits<std::int64_t>::max();
  std::vector<std::int64_t> hidden;
  std::vector<const Objet_Dessin*> reshaped;
  bool reshapedMany = false;
  // Storage reused from one redraw to the next: on a large drawing fresh
  // memory costs more than what is done with it.
  std::vector<std::int64_t> movedRoom;
  std::vector<std::uint8_t> lookRoom;
  // While the picture is drawn whole: per position, whether its entry was
  // filled as the drawing came to the object.
  std::vector<std::uint8_t> reached;
  // Where the objects of the areas are drawn before the areas are copied.
  std::unique_ptr<Picture> scratch;
  // The pixels that new objects drawn over the picture covered, as they
  // were before: when the same objects leave again and nothing else was
  // drawn since (the undo of the step that brought them), putting those
  // pixels back is what a redraw of their areas would draw, whatever lies
  // beneath.
  struct Under {
    std::vector<Entry> objects;
    std::vector<QRect> areas;
    std::vector<QImage> pixels;
    std::uint64_t writes = 0;
  } under;
};

namespace {

// Past this share of the picture, a whole rebuild costs about as much.
constexpr double kPartialMaxShare = 0.25;
// How near (pixels) an object that may draw beyond its bounds must stay
// away from a redrawn area.
constexpr double kPartialUnknownReach = 96;
// Past this many objects reshaped between two redraws, every entry is
// looked at instead of finding each one in the list.
constexpr std::size_t kPartialMaxReshaped = 256;

// A segment's area is taken as tiles along it, about this many pixels of
// its length each and at most kSegmentTiles of them: the box of a long
// slanted line holds many objects its pixels never reach.
constexpr double kSegmentTile = 12;
constexpr int kSegmentTiles = 64;
// No write to the list since the record last matched it.
constexpr std::int64_t kNothingWritten = std::numeric_limits<std::int64_t>::max();

// The entries' storage for a list of count objects, with room to grow: on a
// large drawing new storage costs more than following the list.
std::size_t EntriesRoom(std::int64_t count) {
  const auto size = static_cast<std::size_t>(count) + 1;
  return size + size / 64 + 16;
}

CanvasRenderer::PictureRecord::Settings PictureSettings(const WDessin& d, const Picture& pict) {
  CanvasRenderer::PictureRecord::Settings s;
  s.width = pict.Width();
  s.height = pict.Height();
  s.zoom = d.display.Coef_Zoom * static_cast<double>(d.display.hiDPI_scale);
  s.deltax = d.display.deltax;
  s.deltay = d.display.deltay;
  s.printDx = d.display.Print_dx;
  s.printDy = d.display.Print_dy;
  s.stringEdit = d.gesture.NumStringEdit;
  s.pdfPages = d.pdf.Liste_PDFPages.Count();
  s.dark = Module1::g_IsDarkMode;
  s.antiAlias = Module1::fl_AntiAliasing;
  s.grid = d.file.w_Data_Prefs->fl_Grid_visible;
  s.page = d.file.w_Data_Prefs->fl_DessinePage;
  s.annotate = d.pdf.fl_AnnotatePDF;
  s.library = d.file.Is_WLibrary;
  s.zoomWidth = d.file.w_Data_Prefs->fl_zoom_lineWidth;
  s.cap = d.file.w_LineCap;
  s.join = d.file.w_LineJoin;
  // What the grid and the page breaks look like, while they are shown.
  const Data_Prefs& p = *d.file.w_Data_Prefs;
  if (s.grid) {
    s.gridX = p.grid_X;
    s.gridY = p.grid_Y;
    s.originX = d.display.dx_origine;
    s.originY = d.display.dy_origine;
    s.gridDivisions = p.grid_Divisions;
    s.gridColour = p.grid_Color;
    s.gridIsometric = p.fl_Grid_Isometric;
    s.gridDotted = p.fl_Grid_dotted;
    s.gridHex = p.grid_hexColor;
  }
  if (s.page) {
    s.pageW = d.display.PageW;
    s.pageH = d.display.PageH;
    s.drawingW = d.display.Largeur_Dessin;
    s.drawingH = d.display.Hauteur_Dessin;
    s.initialW = d.display.Largeur_Dessin_initiale;
    s.initialH = d.display.Hauteur_Dessin_initiale;
  }
  for (const Ref<Layer>& l : d.drawing.Tab_Layers)
    s.layers.push_back({l->Fl_Visible, l->Fl_Color, l->Couleur, l->Trans, l->first_object,
                        l->nombre_object, l->hexCouleur});
  return s;
}

// The pixels an entry may draw on with the drawing's origin at pixel
// origin, unclipped; false when they are not numbers.
bool EntryReach(const CanvasRenderer::PictureRecord::Entry& e, double zoom, QPointF origin,
                double grow, QRectF& r) {
  const double x0 = std::floor(e.minx * zoom + origin.x() - grow);
  const double y0 = std::floor(e.miny * zoom + origin.y() - grow);
  const double x1 = std::ceil(e.maxx * zoom + origin.x() + grow);
  const double y1 = std::ceil(e.maxy * zoom + origin.y() + grow);
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1) ||
      x0 > x1 || y0 > y1)
    return false;
  r = QRectF(QPointF(x0, y0), QPointF(x1, y1));
  return true;
}

// The pixels of the picture an entry may have drawn on, clipped to it,
// the drawing's origin being at pixel origin; false when they are not
// numbers.
bool EntryPixels(const CanvasRenderer::PictureRecord::Entry& e, double zoom, QPointF origin,
                 double grow, const QRect& picture, QRect& r) {
  QRectF reach;
  if (!EntryReach(e, zoom, origin, grow, reach)) return false;
  const double lx = std::clamp(reach.left(), -1.0, picture.width() + 1.0);
  const double ly = std::clamp(reach.top(), -1.0, picture.height() + 1.0);
  const double hx = std::clamp(reach.right(), -1.0, picture.width() + 1.0);
  const double hy = std::clamp(reach.bottom(), -1.0, picture.height() + 1.0);
  r = QRect(QPoint(static_cast<int>(lx), static_cast<int>(ly)),
            QPoint(static_cast<int>(hx), static_cast<int>(hy)))
          .intersected(picture);
  return true;
}

using Ranges = std::vector<std::pair<std::int64_t, std::int64_t>>;

// The list positions the visible layers' runs draw, as sorted disjoint
// ranges [first, end) within 1..Dim_Liste.
Ranges VisibleRanges(const WDessin& d) {
  Ranges ranges;
  for (const Ref<Layer>& l : d.drawing.Tab_Layers) {
    if (!l->Fl_Visible) continue;
    const std::int64_t first = std::max<std::int64_t>(l->first_object, 1);
    const std::int64_t end = std::min(l->first_object + l->nombre_object, d.Dim_Liste + 1);
    if (first < end) ranges.emplace_back(first, end);
  }
  Layer::Merge_Runs(ranges);
  return ranges;
}

bool RangesHold(const Ranges& ranges, std::int64_t i) {
  const auto it = std::upper_bound(ranges.begin(), ranges.end(), i,
                                   [](std::int64_t p, const auto& r) { return p < r.second; });
  return it != ranges.end() && it->first <= i;
}

// Per list position, whether the ranges hold it.
std::vector<std::uint8_t> InVisibleRuns(const WDessin& d, const Ranges& ranges) {
  std::vector<std::uint8_t> in(static_cast<std::size_t>(d.Dim_Liste) + 1, 0);
  for (const auto& [first, end] : ranges)
    std::fill(in.begin() + first, in.begin() + end, std::uint8_t{1});
  return in;
}

// Calls f on each position of begin..end - 1 that one set of ranges holds
// and the other does not.
template <class F>
void EachDiffering(const Ranges& a, const Ranges& b, std::int64_t begin, std::int64_t end, F f) {
  if (begin >= end) return;
  std::vector<std::int64_t> cuts{begin, end};
  for (const Ranges* set : {&a, &b})
    for (const auto& [first, last] : *set) {
      cuts.push_back(first);
      cuts.push_back(last);
    }
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
    const std::int64_t from = std::max(cuts[k], begin), to = std::min(cuts[k + 1], end);
    if (from >= to || RangesHold(a, from) == RangesHold(b, from)) continue;
    for (std::int64_t i = from; i < to; ++i) f(i);
  }
}

bool DrawnInPicture(const WDessin& d, bool inRun, std::int64_t i, const Objet_Dessin& o) {
  return inRun && !(d.NbSelected > 0 && o.isSelected) && i != d.gesture.NumStringEdit;
}

// Merges rectangles that overlap or touch until none do. Each is merged
// into those kept so far, which stay few: the areas of a scroll's edges
// are thousands of small rectangles that make a few bands.
void MergeRects(std::vector<QRect>& rects) {
  std::vector<QRect> merged;
  for (QRect r : rects) {
    for (bool grew = true; grew;) {
      grew = false;
      for (std::size_t k = 0; k < merged.size(); ++k)
        if (merged[k].adjusted(-1, -1, 1, 1).intersects(r)) {
          r = r.united(merged[k]);
          merged[k] = merged.back();
          merged.pop_back();
          grew = true;
          break;
        }
    }
    merged.push_back(r);
  }
  rects.swap(merged);
}

// The cells, kPanCell pixels square, that rectangles of a picture of
// W × H cover, as few rectangles (runs of covered cells, joined down the
// rows where they line up), and the share of the picture they make. The
// areas of a scroll's edges are thousands of small rectangles along them:
// their bounding boxes would take in much that needs no redraw.
// The cells themselves are left in cell, row by row, cols to a row.
constexpr int kPanCell = 8;

std::vector<QRect> CoveredCells(const std::vector<QRect>& rects, int W, int H, double& share,
                                std::vector<std::uint8_t>& cell) {
  const int cols = (W + kPanCell - 1) / kPanCell, rows = (H + kPanCell - 1) / kPanCell;
  cell.assign(static_cast<std::size_t>(cols) * rows, 0);
  const QRect picture(0, 0, W, H);
  for (const QRect& a : rects) {
    const QRect in = a.intersected(picture);
    if (in.isEmpty()) continue;
    for (int r = in.top() / kPanCell; r <= in.bottom() / kPanCell; ++r)
      std::fill_n(cell.begin() + static_cast<std::ptrdiff_t>(r) * cols + in.left() / kPanCell,
                  in.right() / kPanCell - in.left() / kPanCell + 1, std::uint8_t{1});
  }
  std::vector<QRect> out;
  std::size_t covered = 0;
  // The runs of the row above, by first and last column, and where in out.
  std::vector<std::pair<std::pair<int, int>, std::size_t>> above, here;
  for (int r = 0; r < rows; ++r) {
    here.clear();
    for (int c = 0; c < cols;) {
      if (!cell[static_cast<std::size_t>(r) * cols + c]) {
        ++c;
        continue;
      }
      const int first = c;
      while (c < cols && cell[static_cast<std::size_t>(r) * cols + c]) ++c;
      covered += static_cast<std::size_t>(c - first);
      const std::pair<int, int> run(first, c - 1);
      std::size_t at = out.size();
      for (const auto& [span, k] : above)
        if (span == run) at = k;
      if (at < out.size())
        out[at].setBottom(std::min((r + 1) * kPanCell, H) - 1);
      else
        out.emplace_back(
            QPoint(first * kPanCell, r * kPanCell),
            QPoint(std::min(c * kPanCell, W) - 1, std::min((r + 1) * kPanCell, H) - 1));
      here.emplace_back(run, at);
    }
    above.swap(here);
  }
  share = static_cast<double>(covered) * kPanCell * kPanCell /
          (static_cast<double>(W) * static_cast<double>(H));
  return out;
}

}  // namespace

namespace {

// Whether an object is drawn as a straight segment between two corners of
// its bounds (Entry::segment): a line, whose bounds are its two points.
// (Lines are of one kind only: the kind is asked before the cast. The kinds
// are told apart by their type records' addresses, one each in a program
// linked as this one is, which spares a comparison of names for every
// object that is not a line; a line not recognised would only have its box
// for its area.)
std::uint8_t SegmentOf(const Objet_Dessin& o) {
  if (&typeid(o) != &typeid(Objet_Line)) return 0;
  const auto& line = static_cast<const Objet_Line&>(o);
  const double x0 = line.LPointsX[0], y0 = line.LPointsY[0];
  const double x1 = line.LPointsX[1], y1 = line.LPointsY[1];
  if (o.Min_x != std::min(x0, x1) || o.Max_x != std::max(x0, x1) || o.Min_y != std::min(y0, y1) ||
      o.Max_y != std::max(y0, y1))
    return 0;
  return (x0 <= x1) == (y0 <= y1) ? 1 : 2;
}

// The pixels a segment entry may draw on, as tiles along the segment
// (Entry::segment), each clipped to the picture, appended to tiles; false
// when they are not numbers.
bool SegmentTiles(const CanvasRenderer::PictureRecord::Entry& e, double zoom, QPointF origin,
                  const QRect& picture, std::vector<QRect>& tiles) {
  const double w = e.maxx - e.minx, h = e.maxy - e.miny;
  const int k = static_cast<int>(std::clamp(std::ceil(std::max(w, h) * zoom / kSegmentTile), 1.0,
                                            static_cast<double>(kSegmentTiles)));
  // The segment's y at a share of the way from its start.
  auto y = [&](int t) {
    if (t == k) return e.segment == 1 ? e.maxy : e.miny;
    const double a = static_cast<double>(t) / k;
    return e.segment == 1 ? e.miny + h * a : e.maxy - h * a;
  };
  for (int t = 0; t < k; ++t) {
    CanvasRenderer::PictureRecord::Entry piece;
    piece.minx = e.minx + w * t / k;
    piece.maxx = t + 1 == k ? e.maxx : e.minx + w * (t + 1) / k;
    piece.miny = std::min(y(t), y(t + 1));
    piece.maxy = std::max(y(t), y(t + 1));
    QRect tile;
    if (!EntryPixels(piece, zoom, origin, e.overhang, picture, tile)) return false;
    if (!tile.isEmpty()) tiles.push_back(tile);
  }
  return true;
}

// The record's scratch picture, W by H: areas are redrawn on it apart and
// copied into the picture, drawn as the picture is. The strips a scroll
// brings in are drawn once; the areas of a change are drawn again at the
// next change there, as a user works in one place, so their texts are
// shaped and kept as the picture's are.
Picture& ScratchOf(CanvasRenderer::PictureRecord& r, int W, int H, bool drawnOnce) {
  if (!r.scratch || r.scratch->Width() != W || r.scratch->Height() != H) {
    r.scratch = std::make_unique<Picture>(W, H, false);
    r.scratch->SetPixelGrid(true);
  }
  r.scratch->SetDrawnOnce(drawnOnce);
  return *r.scratch;
}

// Where an entry's object goes besides its entry: among those of the
// record not drawn, or drawn of unknown reach, or into the largest reach.
struct EntryLists {
  std::vector<std::int64_t>& hidden;
  std::vector<std::int64_t>& unknown;
  float& maxOverhang;
};

// Fills the record's entry of the object at list position i.
void Record_Entry(const WDessin& d, CanvasRenderer::PictureRecord& r, std::int64_t i,
                  const Objet_Dessin& o, EntryLists lists) {
  CanvasRenderer::PictureRecord::Entry& e = r.entries[static_cast<std::size_t>(i)];
  // A hold on o's owner at o's address is a hold on o: the hold keeps the
  // owner's record alive, so no other object can have taken it. Owners are
  // compared by address, without reading their counts, which lie apart
  // from the objects on a large drawing.
  const std::shared_ptr<Objet_Dessin>& owner = d.Liste_Objet[i].shared();
  if (e.object != &o || e.keep.owner_before(owner) || owner.owner_before(e.keep)) {
    e.object = &o;
    e.keep = owner;
  }
  e.drawn = DrawnInPicture(d, r.inRuns[static_cast<std::size_t>(i)] != 0, i, o);
  if (!e.drawn) {
    e.minx = e.miny = e.maxx = e.maxy = 0;
    e.overhang = -1;
    e.segment = 0;
    if (r.inRuns[static_cast<std::size_t>(i)]) lists.hidden.push_back(i);
    return;
  }
  e.minx = o.Min_x, e.miny = o.Min_y, e.maxx = o.Max_x, e.maxy = o.Max_y;
  e.overhang = o.Draw_Overhang(r.settings.zoom, r.settings.zoomWidth);
  e.segment = SegmentOf(o);
  if (e.overhang < 0)
    lists.unknown.push_back(i);
  else
    lists.maxOverhang = std::max(lists.maxOverhang, e.overhang);
}

void Record_Entry(const WDessin& d, CanvasRenderer::PictureRecord& r, std::int64_t i,
                  const Objet_Dessin& o) {
  Record_Entry(d, r, i, o, EntryLists{r.hidden, r.unknown, r.maxOverhang});
}

// Fills the entries of the objects a whole redraw comes to, as it comes to
// them: on a large drawing they are no longer in the cache once the picture
// is drawn, and a pass of its own over them would wait on memory at each.
class RecordWhileDrawn final : public WDessin::ContentReached {
 public:
  RecordWhileDrawn(const WDessin& d, CanvasRenderer::PictureRecord& r) : d_(d), r_(r) {}
  void Reached(std::int64_t index, const Objet_Dessin& o) override {
    if (index < 1 || index > d_.Dim_Liste) return;
    std::uint8_t& done = r_.reached[static_cast<std::size_t>(index)];
    if (done) return;
    done = 1;
    Record_Entry(d_, r_, index, o);
  }

 private:
  const WDessin& d_;
  CanvasRenderer::PictureRecord& r_;
};

}  // namespace

void CanvasRenderer::Swap_Storage(PictureRecord& a, PictureRecord& b) {
  a.entries.swap(b.entries);
  std::swap(a.scratch, b.scratch);
  a.movedRoom.swap(b.movedRoom);
  a.lookRoom.swap(b.lookRoom);
  a.reached.swap(b.reached);
}

std::shared_ptr<CanvasRenderer::PictureRecord> CanvasRenderer::Begin_Record(bool keepShown) {
  const WDessin& d = *d_;
  if (!WPict || !d.file.w_Data_Prefs) return nullptr;
  auto r = std::make_shared<PictureRecord>();
  // The last record's storage is taken over: on a large drawing fresh
  // memory costs more than filling the record. Its entries stay, so that
  // an object still at its place keeps its hold rather than dropping and
  // taking it again, two atomic writes an object. The record of a picture
  // still shown lends them and stays, for where that picture lies.
  if (wpRecord_ && wpRecord_.use_count() == 1) Swap_Storage(*r, *wpRecord_);
  if (keepShown && wpRecord_)
    wpRecord_->lent = true;
  else
    wpRecord_.reset();
  ++WPict_Recorded;
  r->settings = PictureSettings(d, *WPict);
  r->revision = d.drawing.Undo_Revision;
  r->runsThen = VisibleRanges(d);
  r->inRuns = InVisibleRuns(d, r->runsThen);
  r->runsMovedFrom = kNothingWritten;
  r->runsMovedTo = 0;
  // With room for the shapes drawn next: the record follows them in place.
  r->entries.reserve(EntriesRoom(d.Dim_Liste));
  r->entries.resize(static_cast<std::size_t>(d.Dim_Liste) + 1);
  r->reached.assign(static_cast<std::size_t>(d.Dim_Liste) + 1, 0);
  return r;
}

void CanvasRenderer::Finish_Record(std::shared_ptr<PictureRecord> record) {
  const WDessin& d = *d_;
  PictureRecord& r = *record;
  const bool someReached = std::find(r.reached.begin(), r.reached.end(), 1) != r.reached.end();
  // The objects the drawing did not come to: each is asked for some
  // objects ahead. On a large drawing by the threads of the program's pool
  // beside this one, a piece of the list each, their lists put after the
  // record's in the pieces' order: the record a single walk makes.
  constexpr std::int64_t kAhead = 8;
  const auto& list = d.Liste_Objet.vec();
  const std::size_t pieces = WorkThreads::Share_Pieces(d.Dim_Liste, Record_Piece_Objects);
  const std::int64_t per =
      (d.Dim_Liste + static_cast<std::int64_t>(pieces) - 1) / static_cast<std::int64_t>(pieces);
  struct Piece {
    std::vector<std::int64_t> hidden, unknown;
    float maxOverhang = 0;
  };
  std::vector<Piece> found(pieces);
  WorkThreads::Share(pieces, [&](std::size_t k) {
    Piece& p = found[k];
    const EntryLists lists = k == 0 ? EntryLists{r.hidden, r.unknown, r.maxOverhang}
                                    : EntryLists{p.hidden, p.unknown, p.maxOverhang};
    const std::int64_t first = 1 + static_cast<std::int64_t>(k) * per;
    const std::int64_t last = std::min(d.Dim_Liste, first + per - 1);
    for (std::int64_t i = first; i <= last; ++i) {
      if (r.reached[static_cast<std::size_t>(i)]) continue;
      if (i + kAhead <= last && !r.reached[static_cast<std::size_t>(i + kAhead)])
        Prefetch_Object(list[static_cast<std::size_t>(i + kAhead)].get(), 448);
      Record_Entry(d, r, i, *d.Liste_Objet[i], lists);
    }
  });
  for (std::size_t k = 1; k < pieces; ++k) {
    const Piece& p = found[k];
    r.hidden.insert(r.hidden.end(), p.hidden.begin(), p.hidden.end());
    r.unknown.insert(r.unknown.end(), p.unknown.begin(), p.unknown.end());
    r.maxOverhang = std::max(r.maxOverhang, p.maxOverhang);
  }
  // Filled in two passes, the lists are put back in list order.
  if (someReached) {
    std::sort(r.hidden.begin(), r.hidden.end());
    std::sort(r.unknown.begin(), r.unknown.end());
  }
  wpRecord_ = std::move(record);
  wpListChanged_ = false;
  wpWrittenFrom_ = kNothingWritten;
  wpUntouchedTail_ = kNothingWritten;
}

void CanvasRenderer::Record_Drawn(Graphics& g, const std::vector<std::int64_t>& visible) {
  std::shared_ptr<PictureRecord> r = Begin_Record();
  if (!r) {
    d_->Dessine_PictureContent(g, &visible);
    return;
  }
  RecordWhileDrawn sink(*d_, *r);
  d_->Dessine_PictureContent(g, &visible, &sink);
  Finish_Record(std::move(r));
}

// --- A whole rebuild in parts ---------------------------------------------------------

namespace {

// A part ends after this many objects (or some 30 ms): the event loop then
// takes what input waits, a turn costing next to nothing when none does.
// Parts of a plan of simple objects take 15 to 25 ms.
constexpr std::int64_t kRebuildPartObjects = 8192;
// The parts drawn between paints the canvas shows once: a paint after each
// would cost the rebuild a good share of its time.
constexpr int kRebuildPartsShown = 16;
// A part is asked whether it is over after every this many objects.
constexpr std::int64_t kPartAsked = 16;
// The objects a part's redraw is given at a time.
constexpr std::size_t kPartGiven = 2 * kRebuildPartObjects;
// How often a rebuild looks whether an outline drawn away is done.
constexpr int kAwayLookMs = 15;

}  // namespace

struct CanvasRenderer::RebuildInParts final : WDessin::ContentReached {
  // The picture shown when it was begun and the notices it was begun at.
  const Picture* picture = nullptr;
  std::uint64_t notices = 0;
  // Drawn behind the picture shown, into a picture of its own (which
  // replaces it once whole), rather than into the picture itself.
  std::shared_ptr<Picture> behind;
  // The objects in view in the order they are drawn (layer by layer), and
  // where each layer's run of them ends.
  std::vector<std::int64_t> order;
  std::vector<std::size_t> runEnds;
  std::size_t next = 0;
  // The parts drawn between paints since the canvas last showed it.
  int unshown = 0;
  // The record filled as the objects are drawn, as a rebuild at once fills
  // it.
  const WDessin* d = nullptr;
  std::shared_ptr<PictureRecord> record;
  // The part being drawn: its objects reached so far, what they weigh
  // (Drawing_Weight: a picture as the objects its pixels cost), and whether
  // it is over once they weigh so much (asked every kPartAsked of weight).
  std::int64_t partReached = 0;
  std::int64_t partWeight = 0;
  std::int64_t partAskedAt = kPartAsked;
  double zoom = 1;
  double viewPixels = 0;
  std::function<bool(std::int64_t)> partOver;
  // The surface of the part being drawn; an outline held there for a job
  // of its own ends the part.
  const Graphics* surface = nullptr;
  // Where every long outline in view was weighed before: the positions in
  // order of those (ascending), each drawn alone and held for a job with
  // nothing weighed again; the others weighed by the surface as drawn.
  bool weighed = false;
  std::vector<std::size_t> longAt;
  bool Enough() override {
    if (surface && surface->AwayHeld()) return true;
    if (partWeight < partAskedAt) return false;
    partAskedAt = partWeight + kPartAsked;
    return partOver(partWeight);
  }
  // The job drawing an outline onto a copy of the picture, and the writes
  // to the picture when it began (drawn in place, nothing else may have
  // written since).
  Graphics::AwayJob away;
  bool awayPending = false;
  std::uint64_t awayWrites = 0;
  RebuildInParts() = default;
  RebuildInParts(const RebuildInParts&) = delete;
  RebuildInParts& operator=(const RebuildInParts&) = delete;
  // A rebuild given up gives up the job too, unless it is being drawn.
  ~RebuildInParts() { away.GiveUp(); }
  void Reached(std::int64_t index, const Objet_Dessin& o) override {
    ++partReached;
    partWeight += Drawing_Weight(o, zoom, viewPixels);
    if (!record || index < 1 || index > d->Dim_Liste) return;
    std::uint8_t& done = record->reached[static_cast<std::size_t>(index)];
    if (done) return;
    done = 1;
    Record_Entry(*d, *record, index, o);
  }
};

void CanvasRenderer::RebuildGone::operator()(RebuildInParts* rebuild) const { delete rebuild; }

void CanvasRenderer::Begin_Rebuild(const std::vector<std::int64_t>& visible, bool behind,
                                   const LongOutlines& longs) {
  std::unique_ptr<RebuildInParts, RebuildGone> rb(new RebuildInParts);
  rb->picture = WPict.get();
  rb->notices = notices_;
  rb->zoom = d_->display.Coef_Zoom * static_cast<double>(d_->display.hiDPI_scale);
  rb->viewPixels = static_cast<double>(WPict->Width()) * WPict->Height();
  // The order a rebuild at once draws them in: the visible layers in turn,
  // each its run's objects in list order.
  const WDessin& d = *d_;
  rb->order.reserve(visible.size());
  for (long k = 0; k <= d.drawing.Tab_Layers.LastIndex(); ++k) {
    const Layer& layer = *d.drawing.Tab_Layers[k];
    if (!layer.Fl_Visible) continue;
    const std::int64_t end = layer.first_object + layer.nombre_object;
    for (auto it = std::lower_bound(visible.begin(), visible.end(), layer.first_object);
         it != visible.end() && *it < end; ++it)
      rb->order.push_back(*it);
    if (rb->runEnds.empty() || rb->runEnds.back() != rb->order.size())
      rb->runEnds.push_back(rb->order.size());
  }
  rb->weighed = longs.whole;
  if (longs.whole && !longs.found.empty())
    for (std::size_t k = 0; k < rb->order.size(); ++k)
      if (std::binary_search(longs.found.begin(), longs.found.end(), rb->order[k]))
        rb->longAt.push_back(k);
  if (behind) {
    // Without room for a second picture, it is drawn in place.
    rb->behind = std::make_shared<Picture>(WPict->Width(), WPict->Height(), false);
    if (rb->behind->Width() != WPict->Width() || rb->behind->Height() != WPict->Height())
      rb->behind.reset();
    else
      rb->behind->SetPixelGrid(true);
    behind = rb->behind != nullptr;
  }
  // Drawn in place, the record made before stands for another picture from
  // now on (its storage taken over); drawn behind, it stays the record of
  // the picture shown.
  rb->record = Begin_Record(behind);
  rb->d = d_;
  if (!behind) {
    // The new record is made from the list as it stands: what was marked
    // of it before (a change told before any record was made) is drawn,
    // and only a notice from now on begins the rebuild again. (Drawn
    // behind, nothing was marked: the picture shown differs in its view
    // alone.)
    wpListChanged_ = false;
    wpWrittenFrom_ = kNothingWritten;
    wpUntouchedTail_ = kNothingWritten;
    ++wpWrites_;
  }
  const std::vector<std::int64_t> none;
  Picture& target = behind ? *rb->behind : *WPict;
  d_->Dessine_PictureContent(target.graphics(), &none);
  rebuild_ = std::move(rb);
  // Drawn in place, the paint shows its first part; behind, the paint
  // shows the picture as it was at once, and the parts follow it.
  if (behind)
    Queue_Rebuild_Step();
  else
    Rebuild_Part();
}

bool CanvasRenderer::Rebuild_Holds() const {
  return rebuild_ && d_ && WPict && rebuild_->picture == WPict.get() &&
         rebuild_->notices == notices_ && !fl_need_update_wPict && !need_update_wPict() &&
         !Picture_TouchedPending();
}

void CanvasRenderer::Rebuild_Part() {
  RebuildInParts& rb = *rebuild_;
  Picture& target = rb.behind ? *rb.behind : *WPict;
  if (rb.awayPending) {
    if (!rb.away.Done()) {
      Queue_Rebuild_Step(kAwayLookMs);
      return;
    }
    rb.awayPending = false;
    // The job drew on a copy of the picture, which is its picture only
    // while nothing else wrote there.
    if (!rb.behind && wpWrites_ != rb.awayWrites) {
      Drop_Rebuild();
      d_->view().RefreshCanvas();
      return;
    }
    QImage pixels = rb.away.Pixels();
    rb.away = Graphics::AwayJob();
    if (!pixels.isNull()) target.TakePixels(std::move(pixels));
    // The outline the user waited for shows at once.
    rb.unshown = kRebuildPartsShown;
  }
  Graphics& g = target.graphics();
  if (!rb.behind) ++wpWrites_;
  ++Rebuild_Parts;
  QElapsedTimer clock;
  clock.start();
  if (Rebuild_Part_Over)
    rb.partOver = Rebuild_Part_Over;
  else
    rb.partOver = [&clock](std::int64_t drawn) {
      return drawn >= kRebuildPartObjects || clock.elapsed() >= 30;
    };
  rb.partReached = 0;
  rb.partWeight = 0;
  rb.partAskedAt = kPartAsked;
  rb.surface = &g;
  g.SetAwayFrom(Draw_Away_From);
  // A layer's run of objects at a time, drawn as a rebuild at once draws
  // them (one setting up of the surface, the objects fetched ahead through
  // the run), until the part is over.
  std::size_t run = 0;
  std::vector<std::int64_t> objects;
  while (rb.next < rb.order.size()) {
    while (rb.runEnds[run] <= rb.next) ++run;
    // Given some more objects than a part draws, not the run's rest.
    std::size_t end = std::min(rb.runEnds[run], rb.next + kPartGiven);
    if (rb.weighed) {
      // Weighed already: a long outline is drawn alone, whatever it draws
      // through points held for a job, with nothing weighed again. The
      // others are still weighed as drawn: a curve's points are not the
      // object's own.
      const auto l = std::lower_bound(rb.longAt.begin(), rb.longAt.end(), rb.next);
      const bool alone = l != rb.longAt.end() && *l == rb.next;
      if (alone)
        end = rb.next + 1;
      else if (l != rb.longAt.end())
        end = std::min(end, *l);
      g.SetAwayFrom(alone ? 1 : Draw_Away_From);
    }
    objects.assign(rb.order.begin() + static_cast<std::ptrdiff_t>(rb.next),
                   rb.order.begin() + static_cast<std::ptrdiff_t>(end));
    const std::int64_t before = rb.partReached;
    d_->Dessine_PictureObjects(g, objects, &rb);
    // A redraw that reaches nothing (every object selected) passes them.
    const auto reached = static_cast<std::size_t>(rb.partReached - before);
    rb.next = reached > 0 ? std::min(rb.next + reached, end) : end;
    if (rb.next < end || g.AwayHeld()) break;
  }
  rb.partOver = nullptr;
  rb.surface = nullptr;
  g.SetAwayFrom(0);
  if (g.AwayHeld()) {
    rb.away = g.StartAway();
    // A job done already is taken at the next step, as any other.
    rb.awayPending = rb.away.Started();
    if (rb.awayPending) {
      ++Drawn_Away;
      rb.awayWrites = wpWrites_;
      Queue_Rebuild_Step(kAwayLookMs);
      return;
    }
  }
  if (rb.next >= rb.order.size()) {
    std::shared_ptr<PictureRecord> record = std::move(rb.record);
    if (rb.behind) {
      // Whole, it takes the place of the picture shown.
      WPict = std::move(rb.behind);
      wpRecord_.reset();
      ++wpWrites_;
    }
    rebuild_.reset();
    if (record) Finish_Record(std::move(record));
    return;
  }
  // The next part at the next turn of the event loop, after the input
  // waiting there; the canvas shows the picture only now and then.
  Queue_Rebuild_Step();
}

void CanvasRenderer::Queue_Rebuild_Step(int afterMs) {
  if (stepQueued_) return;
  stepQueued_ = true;
  QTimer::singleShot(afterMs, [this, alive = std::weak_ptr<char>(alive_)] {
    if (alive.lock()) Rebuild_Step();
  });
}

bool CanvasRenderer::Rebuilding_Behind() const { return rebuild_ && rebuild_->behind; }

void CanvasRenderer::Drop_Rebuild() {
  // Drawn behind, what its record took from the record of the picture
  // shown goes back there, for the next to take.
  if (rebuild_ && rebuild_->behind && rebuild_->record && wpRecord_ && wpRecord_->lent &&
      rebuild_->record.use_count() == 1)
    Swap_Storage(*wpRecord_, *rebuild_->record);
  if (rebuild_) ++Rebuilds_Given_Up;
  rebuild_.reset();
  fl_need_update_wPict = true;
}

void CanvasRenderer::Drop_Rebuild_Behind() {
  if (Rebuilding_Behind()) Drop_Rebuild();
}

void CanvasRenderer::Rebuild_Step() {
  stepQueued_ = false;
  if (!rebuild_ || !d_) return;
  // What it was drawn for changed: the next paint begins it again.
  if (!Rebuild_Holds() || fl_pDarkMode != d_->w_IsDarkMode() || Settings_Changed() ||
      !d_->file.w_Data_Prefs) {
    d_->view().RefreshCanvas();
    return;
  }
  // An outline drawn away is looked at until it is done.
  if (rebuild_->awayPending && !rebuild_->away.Done()) {
    Queue_Rebuild_Step(kAwayLookMs);
    return;
  }
  // The picture is drawn in the window's appearance, as a paint draws it.
  struct Appearance {
    const bool system = Module1::g_IsDarkMode;
    ~Appearance() { Module1::g_IsDarkMode = system; }
  } appearance;
  Module1::g_IsDarkMode = fl_pDarkMode;
  try {
    const RuntimeFailure::MemoryShortfallScope shortfall;
    Look_For_Room();
    const bool drawn = Guarded("WDessin:Dessine_NoSelected", false, [&] {
      Rebuild_Part();
      return true;
    });
    // A part that failed is not drawn again and again: the next paint
    // begins the picture anew.
    if (!drawn) Drop_Rebuild();
  } catch (const std::bad_alloc&) {
    Memory_Ran_Out();
  }
  if (!rebuild_) {
    d_->view().RefreshCanvas();
    return;
  }
  // Drawn behind, nothing of it shows until it is whole.
  if (!rebuild_->behind && ++rebuild_->unshown >= kRebuildPartsShown) {
    rebuild_->unshown = 0;
    d_->view().RefreshCanvas();
  }
}

void CanvasRenderer::List_Spliced(std::int64_t first, std::int64_t removed, std::int64_t length) {
  ++notices_;
  ++contentNotices_;
  wpWrittenFrom_ = std::min(wpWrittenFrom_, first);
  // The entries after the write stay at the list's end.
  wpUntouchedTail_ =
      std::min(wpUntouchedTail_, std::max<std::int64_t>(length - (first - 1) - removed, 0));
}

void CanvasRenderer::Object_Touched(std::int64_t index) {
  ++notices_;
  if (!wpRecord_ || index < 1 || index > d_->Dim_Liste) return;
  // Once the list changed, positions are the record's only after it follows:
  // the object itself is noted until then.
  if (wpListChanged_)
    wpRecord_->touchedAfterList.push_back(&*d_->Liste_Objet[index]);
  else
    wpRecord_->touched.push_back(index);
}

void CanvasRenderer::Object_Reshaped(const Objet_Dessin& o) {
  ++notices_;
  ++contentNotices_;
  if (!wpRecord_ || wpRecord_->reshapedMany) return;
  std::vector<const Objet_Dessin*>& r = wpRecord_->reshaped;
  // A drag reshapes one object many times between two paints.
  if (!r.empty() && r.back() == &o) return;
  if (r.size() >= kPartialMaxReshaped) {
    wpRecord_->reshapedMany = true;
    r.clear();
    return;
  }
  r.push_back(&o);
}

void CanvasRenderer::Selection_Touched() {
  ++notices_;
  if (!wpRecord_) return;
  const WDessin& d = *d_;
  for (std::int64_t i = 1; i <= d.NbSelected && i <= d.Liste_Selected.LastIndex(); ++i)
    Object_Touched(d.Liste_Selected[i]);
  // The undo step just taken records these objects' change: the picture
  // can follow it. An earlier step nobody told about keeps it whole.
  if (d.drawing.Undo_Revision == wpRecord_->revision + 1)
    wpRecord_->revision = d.drawing.Undo_Revision;
}

void CanvasRenderer::Step_Followed(std::int64_t from) {
  ++notices_;
  ++contentNotices_;
  // Only a picture up to date with the state the step left: the objects
  // that changed are new ones, found as the record follows the list.
  if (wpRecord_ && wpRecord_->revision == from) wpRecord_->revision = d_->drawing.Undo_Revision;
}

void CanvasRenderer::Step_Taken(std::int64_t from) {
  // No notice: what was drawn for step from, and what is marked to draw
  // again, holds for the new step as it stands.
  const std::int64_t now = d_->drawing.Undo_Revision;
  if (WP_TabUndo == from) WP_TabUndo = now;
  if (wpRecord_ && wpRecord_->revision == from) wpRecord_->revision = now;
  if (rebuild_ && rebuild_->record && rebuild_->record->revision == from)
    rebuild_->record->revision = now;
  Selection_Step_Taken(from);
}

bool CanvasRenderer::Picture_TouchedPending() const {
  // A list changed without changing its count (an object replaced) shows
  // in no snapshot field.
  return wpListChanged_ ||
         (wpRecord_ && (!wpRecord_->touched.empty() || !wpRecord_->removed.empty()));
}

namespace {

// The positions of the objects in the list, those not in it left out. The
// list is read from its end, where new shapes stand, until every one is
// found: only their places are compared, no object is read.
std::vector<std::int64_t> Positions_Of(const WDessin& d,
                                       const std::vector<const Objet_Dessin*>& objects) {
  std::unordered_set<const Objet_Dessin*> left(objects.begin(), objects.end());
  std::vector<std::int64_t> at;
  for (std::int64_t k = d.Dim_Liste; k >= 1 && !left.empty(); --k)
    if (left.erase(d.Liste_Objet[k].get())) at.push_back(k);
  return at;
}

// Whether two entries record one object drawn at the same place and reach.
bool SameDrawing(const CanvasRenderer::PictureRecord::Entry& a,
                 const CanvasRenderer::PictureRecord::Entry& b) {
  return a.object == b.object && a.drawn == b.drawn && a.minx == b.minx && a.miny == b.miny &&
         a.maxx == b.maxx && a.maxy == b.maxy && a.overhang == b.overhang && a.segment == b.segment;
}

// The pixels a draw-over keeps at most to put back (a quarter of a large
// window's picture).
constexpr std::int64_t kUnderMaxPixels = 512 * 1024;

// Whether the layers' runs follow one another in layer order from the
// start of the list: the list's order is then the drawing order. Objects
// past the last run (a shape being drawn, appended until its release files
// it) are drawn by no run, so they change nothing.
bool RunsInListOrder(const std::vector<CanvasRenderer::PictureRecord::LayerState>& layers,
                     std::int64_t count) {
  std::int64_t next = 1;
  for (const CanvasRenderer::PictureRecord::LayerState& l : layers) {
    if (l.count < 0 || (l.count > 0 && l.first != next)) return false;
    next += l.count;
  }
  return next <= count + 1;
}

}  // namespace

bool CanvasRenderer::Picture_FollowList() {
  const WDessin& d = *d_;
  const std::int64_t Dim_Liste = d.Dim_Liste;
  const auto& Liste_Objet = d.Liste_Objet;
  PictureRecord& r = *wpRecord_;
  const PictureRecord::Settings now = PictureSettings(d, *WPict);
  if (now.layers.size() != r.settings.layers.size()) return false;
  const auto before = static_cast<std::int64_t>(r.entries.size()) - 1;
  if (!RunsInListOrder(r.settings.layers, before) || !RunsInListOrder(now.layers, Dim_Liste))
    return false;
  // Where each recorded object stands now (0: gone). The drawn objects that
  // stay must keep their order. An object the picture does not hold (the
  // shape being drawn, filed into its layer's run by the release) may move
  // anywhere: where it stood nothing was drawn, and where it goes it counts
  // as drawn nowhere yet. The list is walked in step with the record from
  // the start and from the end, the latter passing over such objects, and
  // only the objects between are looked up.
  // The positions before the first written since the record matched the
  // list hold what they held, and are not compared; a change told with no
  // write told compares them all.
  // So do the positions after the last written, shifted by what the list
  // grew. moved holds where each entry between stands now.
  const std::int64_t unwritten =
      wpWrittenFrom_ == kNothingWritten
          ? 0
          : std::clamp<std::int64_t>(wpWrittenFrom_ - 1, 0, std::min(before, Dim_Liste));
  const std::int64_t base = unwritten + 1;
  auto object = [&](std::int64_t k) { return r.entries[static_cast<std::size_t>(k)].object; };
  std::int64_t tail =
      wpWrittenFrom_ == kNothingWritten
          ? 0
          : std::clamp<std::int64_t>(wpUntouchedTail_, 0, std::min(before, Dim_Liste) - unwritten);
  if (tail > 0 && (object(before - tail + 1) != &*Liste_Objet[Dim_Liste - tail + 1] ||
                   object(before) != &*Liste_Objet[Dim_Liste]))
    tail = 0;
  const std::int64_t oldEnd = before - tail, newEnd = Dim_Liste - tail;
  const std::int64_t delta = Dim_Liste - before;
  std::vector<std::int64_t>& movedBetween = r.movedRoom;
  movedBetween.assign(static_cast<std::size_t>(oldEnd - unwritten), 0);
  auto moved = [&](std::int64_t k) -> std::int64_t& {
    return movedBetween[static_cast<std::size_t>(k - base)];
  };
  auto to = [&](std::int64_t k) { return k < base ? k : k <= oldEnd ? moved(k) : k + delta; };
  std::int64_t j = base, i = base;
  while (i <= newEnd && j <= oldEnd && &*Liste_Objet[i] == object(j)) moved(j++) = i++;
  std::int64_t jEnd = oldEnd, iEnd = newEnd;
  // The positions of recorded objects not drawn that may have moved anywhere.
  std::vector<std::int64_t> loose;
  while (jEnd >= j && iEnd >= i) {
    const PictureRecord::Entry& e = r.entries[static_cast<std::size_t>(jEnd)];
    if (&*Liste_Objet[iEnd] == e.object) {
      moved(jEnd--) = iEnd--;
    } else if (!e.drawn) {
      loose.push_back(jEnd--);
    } else {
      break;
    }
  }
  // Most of a large list written anew: a whole rebuild (Follow_List_At_Most).
  if (iEnd - i + 1 > Follow_List_At_Most && (iEnd - i + 1) * 2 > Dim_Liste) return false;
  if (j <= jEnd || !loose.empty()) {
    std::unordered_map<const Objet_Dessin*, std::int64_t> at;
    at.reserve(static_cast<std::size_t>(iEnd - i + 1));
    for (std::int64_t n = i; n <= iEnd; ++n) at.emplace(&*Liste_Objet[n], n);
    std::int64_t last = i - 1;
    for (; j <= jEnd; ++j) {
      const PictureRecord::Entry& e = r.entries[static_cast<std::size_t>(j)];
      const auto found = at.find(e.object);
      if (found == at.end()) continue;
      moved(j) = found->second;
      if (!e.drawn) {
        loose.push_back(j);
        continue;
      }
      if (found->second <= last) return false;  // reordered
      last = found->second;
    }
    for (std::int64_t n : loose) {
      const auto found = at.find(object(n));
      if (found != at.end()) moved(n) = found->second;
    }
  }
  // The entries move in place. The loose ones and those of objects gone
  // are taken out first; the others keep their order, so those moving
  // towards the start move in ascending order without overwriting one yet
  // to move, and those moving towards the end in descending order.
  std::vector<PictureRecord::Entry>& entries = r.entries;
  std::vector<std::pair<std::int64_t, PictureRecord::Entry>> out;
  for (std::int64_t n : loose)
    if (moved(n) > 0) out.emplace_back(moved(n), std::move(entries[static_cast<std::size_t>(n)]));
  for (std::int64_t n : loose) moved(n) = -moved(n);
  // (The unwritten head stays where it is, and so does the tail when the
  // list kept its length.)
  for (std::int64_t n = base; n <= oldEnd; ++n) {
    PictureRecord::Entry& e = entries[static_cast<std::size_t>(n)];
    if (moved(n) == 0 && e.drawn) r.removed.push_back(std::move(e));
  }
  const auto size = static_cast<std::size_t>(Dim_Liste) + 1;
  if (entries.capacity() < size) entries.reserve(EntriesRoom(Dim_Liste));
  if (entries.size() < size) entries.resize(size);
  const std::int64_t movesEnd = delta == 0 ? oldEnd : before;
  for (std::int64_t n = base; n <= movesEnd; ++n) {
    const std::int64_t t = to(n);
    if (t > 0 && t < n)
      entries[static_cast<std::size_t>(t)] = std::move(entries[static_cast<std::size_t>(n)]);
  }
  for (std::int64_t n = movesEnd; n >= base; --n) {
    const std::int64_t t = to(n);
    if (t > n)
      entries[static_cast<std::size_t>(t)] = std::move(entries[static_cast<std::size_t>(n)]);
  }
  for (auto& [to, e] : out) entries[static_cast<std::size_t>(to)] = std::move(e);
  for (std::int64_t n : loose) moved(n) = -moved(n);
  entries.resize(size);
  // Whatever stands where its object does not is left over from an object
  // moved or gone (objects are in the list once): there the object is new,
  // drawn nowhere yet, and looked at by the next redraw.
  std::vector<std::int64_t> fresh;
  for (std::int64_t n = base; n <= newEnd; ++n) {
    PictureRecord::Entry& e = entries[static_cast<std::size_t>(n)];
    if (e.object == &*Liste_Objet[n]) continue;
    e = PictureRecord::Entry();
    e.object = &*Liste_Objet[n];
    e.keep = Liste_Objet[n].shared();
    fresh.push_back(n);
  }
  // Whether each kept entry was in a run follows it; a new one's is not
  // known. The head no write reached keeps its marks, and so does the tail
  // when the list kept its length.
  {
    const bool inPlace = delta == 0 && r.inRuns.size() == size;
    const std::int64_t end = inPlace ? newEnd : Dim_Liste;
    std::vector<std::uint8_t> runs(static_cast<std::size_t>(end - unwritten), 2);
    for (std::int64_t n = base; n <= (inPlace ? oldEnd : before); ++n) {
      const std::int64_t t = to(n);
      if (t > 0 && static_cast<std::size_t>(n) < r.inRuns.size())
        runs[static_cast<std::size_t>(t - base)] = r.inRuns[static_cast<std::size_t>(n)];
    }
    for (std::int64_t n : fresh) runs[static_cast<std::size_t>(n - base)] = 2;
    if (inPlace) {
      std::copy(runs.begin(), runs.end(), r.inRuns.begin() + base);
      r.runsMovedTo = std::max(r.runsMovedTo, newEnd + 1);
    } else {
      r.inRuns.resize(std::min(r.inRuns.size(), static_cast<std::size_t>(base)));
      r.inRuns.resize(static_cast<std::size_t>(base), 2);
      r.inRuns.insert(r.inRuns.end(), runs.begin(), runs.end());
      r.runsMovedTo = kNothingWritten;
    }
    r.runsMovedFrom = std::min(r.runsMovedFrom, base);
  }
  auto follow = [&](std::vector<std::int64_t>& list) {
    std::vector<std::int64_t> kept;
    for (std::int64_t k : list) {
      if (k < 1 || k > before) continue;
      if (const std::int64_t t = to(k); t > 0) kept.push_back(t);
    }
    list.swap(kept);
  };
  follow(r.touched);
  follow(r.unknown);
  follow(r.hidden);
  r.touched.insert(r.touched.end(), fresh.begin(), fresh.end());
  if (!r.touchedAfterList.empty()) {
    for (std::int64_t k : Positions_Of(d, r.touchedAfterList)) r.touched.push_back(k);
    r.touchedAfterList.clear();
  }
  for (std::size_t k = 0; k < now.layers.size(); ++k) {
    r.settings.layers[k].first = now.layers[k].first;
    r.settings.layers[k].count = now.layers[k].count;
  }
  WP_nbObj = Dim_Liste;
  wpListChanged_ = false;
  wpWrittenFrom_ = kNothingWritten;
  wpUntouchedTail_ = kNothingWritten;
  ++WPict_ListsFollowed;
  return true;
}

namespace {

// A partial redraw's shared state as its passes work it out: the view the
// picture holds, the entries looked at, the areas to redraw and the
// objects drawn into them.
struct TouchedRedraw {
  // The entries to look at, and those told as touched (kTold): the
  // objects told, new or reshaped, those selected or left out before, and
  // those a run took in or let go. Every other object is drawn as it was.
  static constexpr std::uint8_t kLook = 1, kTold = 2;

  TouchedRedraw(WDessin& drawing, CanvasRenderer::PictureRecord& record, const Picture& shown,
                std::uint64_t writesSoFar)
      : owner(drawing),
        d(drawing),
        Dim_Liste(drawing.Dim_Liste),
        Liste_Objet(drawing.Liste_Objet),
        r(record),
        zoom(r.settings.zoom),
        zoomWidth(r.settings.zoomWidth),
        origin(CanvasRenderer::Picture_Origin(d)),
        picture(0, 0, shown.Width(), shown.Height()),
        runs(VisibleRanges(d)),
        writes(writesSoFar) {}

  WDessin& owner;
  const WDessin& d;
  const std::int64_t Dim_Liste;
  const CheckedArray<Ref<Objet_Dessin>>& Liste_Objet;
  CanvasRenderer::PictureRecord& r;
  const double zoom;
  const bool zoomWidth;
  const QPointF origin;
  const QRect picture;
  const Ranges runs;
  // The picture's writes so far.
  const std::uint64_t writes;

  bool everyEntry = false;
  std::vector<std::pair<std::int64_t, std::uint8_t>> looks;
  std::vector<std::int64_t> runChanged;
  // A segment's area is the tiles along it (which overlap, and are kept
  // apart from the merged areas).
  std::vector<QRect> damage, tiles;
  double share = 0;
  // Whether every area is that of an object the picture did not hold (an
  // object added, or shown again): nothing drawn has to be taken away.
  bool onlyNew = false;
  // Whether any entry looked at changed how or where it is drawn.
  bool entriesChanged = false;
  std::vector<std::int64_t> changed, hidden;
  std::vector<std::int64_t> objects;
  bool putBack = false, onTop = false, lastOfList = false;

  bool inRun(std::int64_t i) const { return RangesHold(runs, i); }
  void Mark(std::int64_t i, std::uint8_t how);
  void Choose_Looks();
  bool Add_Area(const CanvasRenderer::PictureRecord::Entry& e);
  bool Look_At(std::int64_t i, std::uint8_t how);
  bool Find_Areas();
  bool Keep_Clear_Of_Unknown();
  void Choose_Way();
  void Find_Objects();
};

void TouchedRedraw::Mark(std::int64_t i, std::uint8_t how) {
  if (i >= 1 && i <= Dim_Liste) looks.emplace_back(i, how);
}

// The entries to look at, in list order, each once with all its marks.
void TouchedRedraw::Choose_Looks() {
  everyEntry = r.reshapedMany || r.inRuns.size() != static_cast<std::size_t>(Dim_Liste) + 1;
  for (std::int64_t i : r.touched) Mark(i, kLook | kTold);
  for (std::int64_t i : r.hidden) Mark(i, kLook);
  for (std::int64_t i = 1; i <= d.NbSelected && i <= d.Liste_Selected.LastIndex(); ++i)
    Mark(d.Liste_Selected[i], kLook);
  Mark(d.gesture.NumStringEdit, kLook);
  // The positions whose mark of a visible run changes: where no write
  // moved the marks, where the runs differ from those they were set from;
  // where one did, each.
  if (!everyEntry) {
    const std::int64_t from = std::clamp<std::int64_t>(r.runsMovedFrom, 1, Dim_Liste + 1);
    const std::int64_t to = std::clamp<std::int64_t>(r.runsMovedTo, from, Dim_Liste + 1);
    const auto differs = [&](std::int64_t i) { runChanged.push_back(i); };
    EachDiffering(r.runsThen, runs, 1, from, differs);
    for (std::int64_t i = from; i < to; ++i)
      if (r.inRuns[static_cast<std::size_t>(i)] != static_cast<std::uint8_t>(inRun(i)))
        runChanged.push_back(i);
    EachDiffering(r.runsThen, runs, to, Dim_Liste + 1, differs);
    for (std::int64_t i : runChanged) Mark(i, kLook);
    for (std::int64_t i : Positions_Of(d, r.reshaped)) Mark(i, kLook);
  }
  // Many entries to look at (every object changed): a flag per position,
  // read in order, costs less than sorting them.
  const bool dense = everyEntry || looks.size() * 8 > static_cast<std::size_t>(Dim_Liste);
  if (dense) {
    std::vector<std::uint8_t>& look = r.lookRoom;
    look.assign(static_cast<std::size_t>(Dim_Liste) + 1, everyEntry ? kLook : 0);
    for (const auto& [i, how] : looks) look[static_cast<std::size_t>(i)] |= how;
    looks.clear();
    for (std::int64_t i = 1; i <= Dim_Liste; ++i)
      if (const std::uint8_t how = look[static_cast<std::size_t>(i)]) looks.emplace_back(i, how);
  } else {
    std::sort(looks.begin(), looks.end());
    std::size_t merged = 0;
    for (const auto& [i, how] : looks) {
      if (merged > 0 && looks[merged - 1].first == i)
        looks[merged - 1].second |= how;
      else
        looks[merged++] = {i, how};
    }
    looks.resize(merged);
  }
}

// An area to redraw: where the entry's object is, or was, drawn; false
// when the picture must be drawn whole.
bool TouchedRedraw::Add_Area(const CanvasRenderer::PictureRecord::Entry& e) {
  if (e.overhang < 0) return false;
  QRect px;
  if (!EntryPixels(e, zoom, origin, e.overhang, picture, px)) return false;
  if (px.isEmpty()) return true;
  share += static_cast<double>(px.width()) * px.height() /
           (static_cast<double>(picture.width()) * picture.height());
  if (share > kPartialMaxShare) return false;
  if (!e.segment) {
    damage.push_back(px);
    return true;
  }
  return SegmentTiles(e, zoom, origin, picture, tiles);
}

// Looks at the entry at i: false when the picture must be drawn whole.
bool TouchedRedraw::Look_At(std::int64_t i, std::uint8_t how) {
  const Objet_Dessin& o = *Liste_Objet[i];
  CanvasRenderer::PictureRecord::Entry& e = r.entries[static_cast<std::size_t>(i)];
  if (&o != e.object) return false;
  const bool shown = inRun(i);
  const bool drawn = DrawnInPicture(d, shown, i, o);
  if (!drawn && shown) hidden.push_back(i);
  if (!drawn && !e.drawn) return true;
  CanvasRenderer::PictureRecord::Entry now;
  now.object = &o;
  now.drawn = drawn;
  if (drawn) {
    now.minx = o.Min_x, now.miny = o.Min_y, now.maxx = o.Max_x, now.maxy = o.Max_y;
    // An untouched object that kept its bounds draws as it did: a change
    // of style that moves nothing is told, as a change of colour must
    // be. Its reach is not asked again either: a text painted again at
    // this zoom is shaped and then reaches less far, with the same
    // pixels, and its entry keeps the larger reach, which still holds.
    if (e.drawn && !(how & kTold) && now.minx == e.minx && now.miny == e.miny &&
        now.maxx == e.maxx && now.maxy == e.maxy)
      return true;
    now.overhang = o.Draw_Overhang(zoom, zoomWidth);
    now.segment = SegmentOf(o);
  }
  entriesChanged = true;
  if (e.drawn) onlyNew = false;
  if (e.drawn && !Add_Area(e)) return false;
  if (drawn && !Add_Area(now)) return false;
  // The entry keeps its hold on the object.
  now.keep = std::move(e.keep);
  e = std::move(now);
  if (drawn) {
    if (e.overhang >= 0) r.maxOverhang = std::max(r.maxOverhang, e.overhang);
    changed.push_back(i);
  }
  return true;
}

// The areas to redraw: each changed object where it was drawn and where
// it is drawn now; the record brought up to what is drawn. False when the
// picture must be drawn whole.
bool TouchedRedraw::Find_Areas() {
  for (const CanvasRenderer::PictureRecord::Entry& e : r.removed)
    if (!Add_Area(e)) return false;
  onlyNew = r.removed.empty();
  for (const auto& [i, how] : looks)
    if (!Look_At(i, how)) return false;
  // Of the entries not looked at, none was left out before nor is now.
  r.hidden.swap(hidden);
  if (everyEntry) {
    r.inRuns = InVisibleRuns(d, runs);
  } else {
    for (std::int64_t i : runChanged) r.inRuns[static_cast<std::size_t>(i)] = inRun(i);
  }
  r.runsThen = runs;
  r.runsMovedFrom = kNothingWritten;
  r.runsMovedTo = 0;
  r.reshaped.clear();
  r.reshapedMany = false;
  MergeRects(damage);
  damage.insert(damage.end(), tiles.begin(), tiles.end());
  return true;
}

// An object that may draw beyond its bounds must not reach the areas;
// those changed into such objects join the list for the next redraw.
bool TouchedRedraw::Keep_Clear_Of_Unknown() {
  for (std::int64_t k : r.unknown) {
    const CanvasRenderer::PictureRecord::Entry& e = r.entries[static_cast<std::size_t>(k)];
    if (!e.drawn) continue;
    QRect px;
    if (!EntryPixels(e, zoom, origin, kPartialUnknownReach, picture, px)) return false;
    for (const QRect& a : damage)
      if (px.intersects(a)) return false;
  }
  for (std::int64_t i : changed)
    if (r.entries[static_cast<std::size_t>(i)].overhang < 0) r.unknown.push_back(i);
  return true;
}

// How the areas get their pixels back: put back, the new objects drawn
// over them, or every object that may draw there drawn again.
void TouchedRedraw::Choose_Way() {
  // The objects a draw-over brought, gone again with nothing else
  // changed or drawn since: their areas get back the pixels they covered.
  const CanvasRenderer::PictureRecord::Under& under = r.under;
  putBack = !entriesChanged && !r.removed.empty() && under.writes == writes &&
            under.objects.size() == r.removed.size() && under.areas == damage &&
            std::equal(r.removed.begin(), r.removed.end(), under.objects.begin(), SameDrawing);
  // New objects that come after every other object drawn in their areas
  // (a shape added on top, as a redo brings one back) are drawn over the
  // picture as they are: a whole redraw draws the same objects in the same
  // order on the same pixels. The list's order is then the drawing order.
  // When they are the list's last objects no other can come after them.
  onTop = onlyNew && !changed.empty() && RunsInListOrder(r.settings.layers, Dim_Liste);
  lastOfList = onTop && changed.back() == Dim_Liste &&
               static_cast<std::int64_t>(changed.size()) == Dim_Liste - changed.front() + 1;
}

// The objects that may draw into the areas: those whose bounds meet one
// widened by the largest overhang.
void TouchedRedraw::Find_Objects() {
  const double reach = static_cast<double>(r.maxOverhang) + 1;
  // Settled only when there is an area to search: a change with nothing
  // to redraw leaves the rebuild to whoever asks next.
  if (!damage.empty() && !putBack && !lastOfList) {
    owner.Settle_Index();
    // One search for every area: the tiles along a segment overlap, and
    // each cell and object is then read once.
    std::vector<ObjectIndex::Box> areas;
    areas.reserve(damage.size());
    for (const QRect& a : damage)
      areas.push_back({(a.left() - reach - origin.x()) / zoom,
                       (a.top() - reach - origin.y()) / zoom,
                       (a.right() + 1 + reach - origin.x()) / zoom,
                       (a.bottom() + 1 + reach - origin.y()) / zoom});
    objects = d.Objects_Meeting(areas);
  }
  // The search widens every area by the largest reach of all; an object
  // drawn in the picture whose own reach, from where it is now, misses
  // every area changes no pixel that is copied, and is not drawn.
  objects.erase(std::remove_if(objects.begin(), objects.end(),
                               [&](std::int64_t i) {
                                 const CanvasRenderer::PictureRecord::Entry& e =
                                     r.entries[static_cast<std::size_t>(i)];
                                 if (!e.drawn || e.overhang < 0) return false;
                                 const Objet_Dessin& o = *Liste_Objet[i];
                                 CanvasRenderer::PictureRecord::Entry at;
                                 at.minx = o.Min_x, at.miny = o.Min_y;
                                 at.maxx = o.Max_x, at.maxy = o.Max_y;
                                 QRect px;
                                 if (!EntryPixels(at, zoom, origin, e.overhang, picture, px))
                                   return false;
                                 return std::none_of(
                                     damage.begin(), damage.end(),
                                     [&](const QRect& a) { return px.intersects(a); });
                               }),
                objects.end());
}

}  // namespace

bool CanvasRenderer::Dessine_Touched() {
  const WDessin& d = *d_;
  if (!WPict || !wpRecord_ || wpRecord_->lent || d.display.fl_DirectPainting ||
      !d.file.w_Data_Prefs)
    return false;
  const std::int64_t Dim_Liste = d.Dim_Liste;
  const auto& Liste_Objet = d.Liste_Objet;
  return Guarded("WDessin:Dessine_Touched", false, [&] {
    // Objects added, removed or replaced, the others keeping their order:
    // the record follows the list. A write nobody reported as a change is
    // followed too.
    if ((wpListChanged_ || wpWrittenFrom_ != kNothingWritten) && !Picture_FollowList())
      return false;
    PictureRecord& r = *wpRecord_;
    // A snapshot field spoilt on purpose (a zoom of -1) asks for a whole
    // rebuild.
    if (WP_Coef_Zoom != d.display.Coef_Zoom || WP_nbObj != Dim_Liste ||
        d.drawing.Undo_Revision != r.revision ||
        Dim_Liste + 1 != static_cast<std::int64_t>(r.entries.size()) || d.NbSelected >= Dim_Liste)
      return false;
    if (!(PictureSettings(d, *WPict) == r.settings)) return false;

    TouchedRedraw t(*d_, r, *WPict, wpWrites_);
    t.Choose_Looks();
    if (!t.Find_Areas() || !t.Keep_Clear_Of_Unknown()) return false;
    t.Choose_Way();
    t.Find_Objects();
    const std::vector<QRect>& damage = t.damage;
    const std::vector<std::int64_t>& changed = t.changed;
    const std::vector<std::int64_t>& objects = t.objects;

    // An outline whose stroke or fill would hold the window is drawn by
    // the whole rebuild, whose job draws it away.
    if (!t.putBack && std::any_of(objects.begin(), objects.end(),
                                  [&](std::int64_t i) { return Long_Outline(*Liste_Objet[i]); }))
      return false;
    PictureRecord::Under& under = r.under;
    if (t.putBack) {
      Graphics& g = WPict->graphics();
      for (std::size_t k = 0; k < under.areas.size(); ++k)
        g.DrawPicture(under.pixels[k], under.areas[k].x(), under.areas[k].y());
      under = {};
      ++wpWrites_;
      ++WPict_PutBack;
    } else if (t.onTop &&
               (t.lastOfList ||
                std::all_of(std::upper_bound(objects.begin(), objects.end(), changed.front()),
                            objects.end(), [&](std::int64_t i) {
                              return std::binary_search(changed.begin(), changed.end(), i);
                            }))) {
      // What the new objects cover is kept, when it is small, to be put
      // back should they leave again.
      under = {};
      std::int64_t pixels = 0;
      for (const QRect& a : damage) pixels += static_cast<std::int64_t>(a.width()) * a.height();
      const bool keep = pixels <= kUnderMaxPixels;
      if (keep) {
        const QImage& before = WPict->image();
        for (const QRect& a : damage) under.pixels.push_back(before.copy(a));
        under.areas = damage;
        for (std::int64_t i : changed)
          under.objects.push_back(r.entries[static_cast<std::size_t>(i)]);
      }
      d.Dessine_PictureObjects(WPict->graphics(), changed);
      ++wpWrites_;
      if (keep) under.writes = wpWrites_;
      ++WPict_DrawnOver;
      WPict_ObjectsRedrawn += static_cast<std::int64_t>(changed.size());
    } else {
      // They are drawn whole on a picture of the same size, without a clip
      // (a clip changes how strokes are rasterized), and the areas copied.
      Picture& scratch = ScratchOf(r, WPict->Width(), WPict->Height(), false);
      d.Dessine_PictureContent(scratch.graphics(), &objects);
      WPict_ObjectsRedrawn += static_cast<std::int64_t>(objects.size());
      const QImage& drawn = scratch.image();
      Graphics& g = WPict->graphics();
      for (const QRect& a : damage)
        g.DrawPicture(drawn, a.x(), a.y(), a.width(), a.height(), a.x(), a.y(), a.width(),
                      a.height());
      ++wpWrites_;
    }
    ++WPict_Partials;
    Note_PictureState();
    r.touched.clear();
    r.removed.clear();
    fl_need_update_wPict = false;
    return true;
  });
}

// --- A scroll -------------------------------------------------------------------
//
// The content is drawn from a whole pixel (Picture_Origin), so a scroll
// moves it by whole pixels: the picture's pixels are moved, and what came
// in from beyond the edges is drawn as the partial redraw draws its areas.
// Besides the strips that came in, what a whole rebuild would draw
// differently is redrawn: the objects that cross the edge of the pixels
// kept. The picture's edge clips a stroke before it is rasterized, and a
// clipped stroke lands on other pixels (and starts its dashes elsewhere)
// than the same stroke drawn whole (the painter's thin-pen stroker cuts
// each segment at a pixel beyond the device and steps along the cut
// segment from the rounded cut); an object at an edge may also have been
// left out as invisible. A level text's glyphs are cut only as they are
// copied: such a text is redrawn only where it comes into view or leaves.

namespace {

// Past this share of the picture (strips and objects at the edges), a
// whole rebuild costs about as much.
constexpr double kPanMaxShare = 0.5;

// Whether an object lands on the same pixels wherever the picture's edges
// cut it: a level text without a fill is drawn as glyphs, each put whole on
// whole pixels and cut only as it is copied to the picture. Strokes and
// fills are cut before they are rasterized, which moves their pixels.
// (Texts are of one kind only: the kind is asked before the cast.)
bool CutFree(const Objet_Dessin& o) {
  if (typeid(o) != typeid(Objet_String)) return false;
  const auto& text = static_cast<const Objet_String&>(o);
  return text.angle == 0 && !text.isRempli;
}

// Whether any of the covered cells (CoveredCells) of a picture W pixels
// wide lies in the pixels px.
bool MeetsCells(const std::vector<std::uint8_t>& cell, int W, int H, const QRectF& px) {
  const int cols = (W + kPanCell - 1) / kPanCell, rows = (H + kPanCell - 1) / kPanCell;
  const double x0 = std::max(px.left(), 0.0), y0 = std::max(px.top(), 0.0);
  const double x1 = std::min(px.right(), static_cast<double>(W) - 0.5);
  const double y1 = std::min(px.bottom(), static_cast<double>(H) - 0.5);
  if (!(x0 <= x1 && y0 <= y1)) return false;
  const int c0 = static_cast<int>(x0) / kPanCell,
            c1 = std::min(cols - 1, static_cast<int>(x1) / kPanCell);
  const int r0 = static_cast<int>(y0) / kPanCell,
            r1 = std::min(rows - 1, static_cast<int>(y1) / kPanCell);
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c)
      if (cell[static_cast<std::size_t>(r) * cols + c]) return true;
  return false;
}

}  // namespace

bool CanvasRenderer::Shown_Place(QRectF& place) const {
  const WDessin& d = *d_;
  if (!WPict || !wpRecord_ || d.display.fl_DirectPainting || !d.file.w_Data_Prefs) return false;
  const PictureRecord& r = *wpRecord_;
  // Nothing but the view changed since the picture was drawn: no object,
  // selection, step or setting, and the picture not marked stale whole.
  if (Picture_TouchedPending() || !r.touchedAfterList.empty() || !r.reshaped.empty() ||
      r.reshapedMany || wpWrittenFrom_ != kNothingWritten)
    return false;
  if (!(WP_Coef_Zoom > 0) || WP_nbObj != d.Dim_Liste || d.drawing.Undo_Revision != WP_TabUndo ||
      d.drawing.Undo_Revision != r.revision || d.NbSelected != WP_NbSelected ||
      WP_Print_dx != d.display.Print_dx || WP_Print_dy != d.display.Print_dy || Settings_Changed())
    return false;
  if (d.NbSelected >= 0 && d.NbSelected <= d.Liste_Selected.LastIndex() &&
      d.Liste_Selected[d.NbSelected] != WP_NumLSelected)
    return false;
  const PictureRecord::Settings now = PictureSettings(d, *WPict);
  {
    // The page's size on the canvas follows the zoom.
    PictureRecord::Settings a = now, b = r.settings;
    for (PictureRecord::Settings* s : {&a, &b}) {
      s->zoom = s->deltax = s->deltay = 0;
      s->drawingW = s->drawingH = 0;
    }
    if (!(a == b)) return false;
  }
  const double was = r.settings.zoom, zoom = now.zoom;
  if (!(was > 0) || !(zoom > 0) || !std::isfinite(zoom / was)) return false;
  const QPointF from = Picture_Origin(r.settings.deltax, r.settings.deltay, was);
  const QPointF to = Picture_Origin(d);
  const double k = zoom / was;
  place =
      QRectF(to.x() - from.x() * k, to.y() - from.y() * k, WPict->Width() * k, WPict->Height() * k);
  return true;
}

bool CanvasRenderer::Held_Place() {
  if (!holdRebuilds_ || !Shown_Place(place_)) return false;
  ++WPict_Held;
  return true;
}

bool CanvasRenderer::Dessine_Panned() {
  const WDessin& d = *d_;
  if (!WPict || !wpRecord_ || wpRecord_->lent || d.display.fl_DirectPainting ||
      !d.file.w_Data_Prefs)
    return false;
  PictureRecord& r = *wpRecord_;
  const std::int64_t Dim_Liste = d.Dim_Liste;
  // Nothing but the offsets changed since the picture was drawn.
  if (wpListChanged_ || !r.touched.empty() || !r.removed.empty()) return false;
  if (WP_Coef_Zoom != d.display.Coef_Zoom || WP_nbObj != Dim_Liste ||
      d.drawing.Undo_Revision != WP_TabUndo || d.drawing.Undo_Revision != r.revision ||
      d.NbSelected != WP_NbSelected || WP_Print_dx != d.display.Print_dx ||
      WP_Print_dy != d.display.Print_dy ||
      Dim_Liste + 1 != static_cast<std::int64_t>(r.entries.size()) || d.NbSelected >= Dim_Liste)
    return false;
  if (d.NbSelected >= 0 && d.NbSelected <= d.Liste_Selected.LastIndex() &&
      d.Liste_Selected[d.NbSelected] != WP_NumLSelected)
    return false;
  PictureRecord::Settings now = PictureSettings(d, *WPict);
  if (now.deltax == r.settings.deltax && now.deltay == r.settings.deltay) return false;
  {
    PictureRecord::Settings same = now;
    same.deltax = r.settings.deltax;
    same.deltay = r.settings.deltay;
    if (!(same == r.settings)) return false;
  }
  // The grid and the page breaks are drawn from the content's start too,
  // but an isometric grid's sloping dashes start at the picture's edges,
  // a page outline without a page size stays where the picture starts, and
  // the PDF pages cross the edges: those pictures are rebuilt whole.
  if (now.annotate || (now.grid && !now.library && now.gridIsometric) ||
      (now.page && !now.library && (now.pageW == 0 || now.pageH == 0)))
    return false;

  // Where moving the pixels saves too little, the picture is drawn whole
  // at the new offsets. The record holds for it as it stands: nothing but
  // the offsets changed since it was made, and no entry depends on them, so
  // the entries of every object of a large drawing are not made again.
  const bool recordHolds = r.reshaped.empty() && !r.reshapedMany && r.touchedAfterList.empty() &&
                           wpWrittenFrom_ == kNothingWritten;
  auto drawWhole = [&] {
    if (!recordHolds) return false;
    // Made again, the record is the rebuild's.
    if (Draw_Whole(true)) r.settings = now;
    return true;
  };

  return Guarded("WDessin:Dessine_Panned", false, [&] {
    const double zoom = now.zoom;
    const QPointF from = Picture_Origin(r.settings.deltax, r.settings.deltay, zoom);
    const QPointF to = Picture_Origin(d);
    const double sx = to.x() - from.x(), sy = to.y() - from.y();
    const int W = WPict->Width(), H = WPict->Height();
    if (!(std::abs(sx) * 2 <= W && std::abs(sy) * 2 <= H)) return drawWhole();
    const int shx = static_cast<int>(sx), shy = static_cast<int>(sy);
    const QRect picture(0, 0, W, H);

    // The strips that came in.
    std::vector<QRect> damage;
    if (shx > 0) damage.emplace_back(0, 0, shx, H);
    if (shx < 0) damage.emplace_back(W + shx, 0, -shx, H);
    if (shy > 0) damage.emplace_back(0, 0, W, shy);
    if (shy < 0) damage.emplace_back(0, H + shy, W, -shy);

    // The objects the picture's edges cut, before or after the move: a cut
    // stroke is drawn from where it is cut, so its pixels near the cut
    // depend on it. Along an edge parallel to the move the cut moves with
    // the object, whole pixels, and gives the same pixels.
    auto crosses = [](double lo, double hi, double at) { return lo < at && hi > at; };
    auto cut = [&](const QRectF& px) {
      if (shx != 0 &&
          (crosses(px.left(), px.right(), 0) || crosses(px.left(), px.right(), W) ||
           crosses(px.left(), px.right(), shx) || crosses(px.left(), px.right(), W + shx)))
        return true;
      return shy != 0 &&
             (crosses(px.top(), px.bottom(), 0) || crosses(px.top(), px.bottom(), H) ||
              crosses(px.top(), px.bottom(), shy) || crosses(px.top(), px.bottom(), H + shy));
    };
    // The objects that may be cut are found by the index along each edge
    // (widened by the largest overhang), and those of unknown overhang from
    // the record; the picture was drawn from the record's objects as they
    // still are (nothing was told to have changed since).
    d_->Settle_Index();
    const double reach = static_cast<double>(r.maxOverhang) + 1;
    std::vector<std::int64_t> near;
    auto along = [&](double x0, double y0, double x1, double y1) {
      const std::vector<std::int64_t> meeting =
          d.Objects_Meeting((x0 - reach - to.x()) / zoom, (y0 - reach - to.y()) / zoom,
                            (x1 + reach - to.x()) / zoom, (y1 + reach - to.y()) / zoom);
      near.insert(near.end(), meeting.begin(), meeting.end());
    };
    if (shx != 0)
      for (const double at : {0.0, double(W), double(shx), double(W + shx)}) along(at, 0, at, H);
    if (shy != 0)
      for (const double at : {0.0, double(H), double(shy), double(H + shy)}) along(0, at, W, at);
    near.insert(near.end(), r.unknown.begin(), r.unknown.end());
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());
    // The views before and after, as the drawing asks each object whether
    // it shows at all.
    const double oldLeft = -r.settings.deltax, oldTop = -r.settings.deltay;
    const double oldRight = W / zoom + oldLeft, oldBottom = H / zoom + oldTop;
    const double newLeft = -d.display.deltax, newTop = -d.display.deltay;
    const double newRight = W / zoom + newLeft, newBottom = H / zoom + newTop;
    for (const std::int64_t i : near) {
      if (i < 1 || i > Dim_Liste) return false;
      const PictureRecord::Entry& e = r.entries[static_cast<std::size_t>(i)];
      if (&*d.Liste_Objet[i] != e.object) return false;
      if (!e.drawn) continue;
      // One pixel more for the rounding of the pixels' edges.
      const double grow = e.overhang >= 0 ? e.overhang + 1.0 : kPartialUnknownReach;
      QRectF px;
      if (!EntryReach(e, zoom, to, grow, px)) return false;
      if (!px.intersects(QRectF(picture))) continue;
      if (CutFree(*e.object)) {
        // Its pixels do not depend on the edges: only an object that shows
        // in one view and not in the other is redrawn where it reaches.
        if (e.object->ObjetADessiner(oldLeft, oldTop, oldRight, oldBottom) ==
            e.object->ObjetADessiner(newLeft, newTop, newRight, newBottom))
          continue;
      } else if (!cut(px)) {
        continue;
      }
      const QRectF in = px.intersected(QRectF(picture));
      damage.emplace_back(QPoint(static_cast<int>(in.left()), static_cast<int>(in.top())),
                          QPoint(static_cast<int>(std::ceil(in.right())) - 1,
                                 static_cast<int>(std::ceil(in.bottom())) - 1));
    }
    // Past a share of the picture, a whole rebuild costs about as much.
    double share = 0;
    std::vector<std::uint8_t> cells;
    damage = CoveredCells(damage, W, H, share, cells);
    if (share > kPanMaxShare) return drawWhole();

    // The objects that may draw into the areas: those whose pixels, widened
    // by their own overhang, meet a covered cell, and those of unknown
    // overhang near one; drawn whole on a picture of the same size at the
    // new offsets, as a whole rebuild draws them. They are looked for in
    // the index by groups of areas, widened by the largest overhang: the
    // areas are many small rectangles along the edges. A group's box stays
    // within twice the areas it holds: the bands along an edge make one
    // search each, while strips across the picture (a scroll both ways)
    // keep their own.
    struct Group {
      QRect box;
      double area;
    };
    std::vector<Group> groups;
    for (const QRect& a : damage) {
      const double area = static_cast<double>(a.width()) * a.height();
      bool joined = false;
      for (Group& g : groups) {
        const QRect box = g.box.united(a);
        if (static_cast<double>(box.width()) * box.height() <= 2 * (g.area + area)) {
          g.box = box;
          g.area += area;
          joined = true;
          break;
        }
      }
      if (!joined) groups.push_back({a, area});
    }
    std::vector<std::int64_t> objects;
    for (const Group& g : groups) {
      const QRect& a = g.box;
      const std::vector<std::int64_t> meeting = d.Objects_Meeting(
          (a.left() - reach - to.x()) / zoom, (a.top() - reach - to.y()) / zoom,
          (a.right() + 1 + reach - to.x()) / zoom, (a.bottom() + 1 + reach - to.y()) / zoom);
      for (const std::int64_t i : meeting) {
        if (i < 1 || i > Dim_Liste) return false;
        const PictureRecord::Entry& e = r.entries[static_cast<std::size_t>(i)];
        if (!e.drawn) continue;
        // Of unknown overhang, it is drawn.
        QRectF px;
        if (e.overhang >= 0 && EntryReach(e, zoom, to, e.overhang + 1.0, px) &&
            !MeetsCells(cells, W, H, px))
          continue;
        objects.push_back(i);
      }
    }
    for (std::int64_t k : r.unknown) {
      const PictureRecord::Entry& e = r.entries[static_cast<std::size_t>(k)];
      if (!e.drawn) continue;
      QRectF px;
      if (!EntryReach(e, zoom, to, kPartialUnknownReach, px)) return false;
      for (const QRect& a : damage)
        if (px.intersects(QRectF(a))) {
          objects.push_back(k);
          break;
        }
    }
    std::sort(objects.begin(), objects.end());
    objects.erase(std::unique(objects.begin(), objects.end()), objects.end());

    // An outline whose stroke or fill would hold the window is drawn by a
    // whole rebuild in parts behind the picture shown, its job drawing it
    // away.
    if (std::any_of(objects.begin(), objects.end(),
                    [&](std::int64_t i) { return Long_Outline(*d.Liste_Objet[i]); }))
      return false;
    Picture& scratch = ScratchOf(r, W, H, true);
    if (!damage.empty()) d.Dessine_PictureContent(scratch.graphics(), &objects);
    WPict->Scroll(shx, shy);
    ++wpWrites_;
    Graphics& g = WPict->graphics();
    if (!damage.empty()) {
      const QImage& drawn = scratch.image();
      for (const QRect& a : damage)
        g.DrawPicture(drawn, a.x(), a.y(), a.width(), a.height(), a.x(), a.y(), a.width(),
                      a.height());
    }
    ++WPict_Partials;
    ++WPict_Pans;
    Note_PictureState();
    r.settings = now;
    fl_need_update_wPict = false;
    return true;
  });
}
