// Shared by the benchmark programs: a new drawing window, headless, as the
// File menu makes one, and the pseudo-random numbers that scatter objects
// over it the same way in every run.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QPointF>
#include <QtGui/QImage>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "BenchMain.h"
#include "core/Attribut_Palette.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/Module1_Colors.h"
#include "core/Tools_Palette.h"
#include "document/DocumentEdit.h"
#include "document/PaletteRules.h"
#include "document/WDessin.h"
#include "objects/Objet_Polygon.h"
#include "objects/Undo_Data.h"
#include "platform/Picture.h"
#include "platform/Services.h"

// The palettes the start-up made (BenchMain), under the names the
// benchmarks use; the front drawing is let go when it goes.
struct BenchPalettes {
  BenchPalettes()
      : tools(*Module1::mTools_Palette),
        attributes(*Module1::mAttribut_Palette),
        edit(*Module1::mEdit_Palette) {}
  ~BenchPalettes() { Module1::Activ_FDessin = nullptr; }
  BenchPalettes(const BenchPalettes&) = delete;
  BenchPalettes& operator=(const BenchPalettes&) = delete;
  Tools_Palette& tools;
  Attribut_Palette& attributes;
  Edit_Palette& edit;
};

// A drawing's list and layer runs, kept to put back after a timed step that
// changes them (the objects themselves are shared, not copied).
struct BenchListState {
  std::vector<Ref<Objet_Dessin>> objects;
  std::vector<std::pair<std::int64_t, std::int64_t>> runs;

  static BenchListState Of(WDessin& d) {
    BenchListState s;
    s.objects = d.Liste_Objet.vec();
    for (const Ref<Layer>& l : d.drawing.Tab_Layers)
      s.runs.emplace_back(l->first_object, l->nombre_object);
    return s;
  }

  // Puts list and runs back inside the caller's edit, which may go on to
  // set the selection.
  void RestoreInto(DocumentEdit& edit) const {
    edit.Replace_List(objects);
    for (std::size_t k = 0; k < runs.size(); ++k)
      edit.Set_Run(static_cast<long>(k), runs[k].first, runs[k].second);
  }
};

// A drawing as a benchmark builds it: each Add_* called through
// BenchBuilding runs inside an edit of its own that reports nothing.
class BenchBuilding {
 public:
  explicit BenchBuilding(WDessin& d) : d_(d), edit_(d, DocumentEdit::Quiet) {}
  BenchBuilding(const BenchBuilding&) = delete;
  BenchBuilding& operator=(const BenchBuilding&) = delete;
  WDessin* operator->() const { return &d_; }

 private:
  WDessin& d_;
  DocumentEdit edit_;
};

// Undo snapshots of d timed one an iteration, as a command's step takes
// them (forUndo) or as a comparison does; the work is the snapshots taken.
inline void TimeSnapshots(benchmark::State& state, WDessin& d, bool forUndo) {
  std::int64_t taken = 0;
  for (auto _ : state) {
    Ref<Undo_Data> snapshot = d.Enregistre_Undo(forUndo);
    benchmark::DoNotOptimize(snapshot);
    if (snapshot) ++taken;
  }
  BenchMain::Did(state, "snapshots", static_cast<double>(taken));
}

// How many pixels of a painted picture are unlike its commonest colour
// (the ground it was painted on): the marks its last paint left. A paint
// that drew nothing on its ground leaves none.
inline double InkedPixels(const QImage& painted) {
  const QImage image = painted.convertToFormat(QImage::Format_ARGB32);
  QHash<QRgb, std::int64_t> counts;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) ++counts[line[x]];
  }
  std::int64_t commonest = 0;
  for (auto c = counts.cbegin(); c != counts.cend(); ++c)
    commonest = std::max(commonest, c.value());
  return static_cast<double>(static_cast<std::int64_t>(image.width()) * image.height() - commonest);
}

// A whole rebuild of the canvas's picture in every timed paint: the
// rebuilds counted, and an error when a paint showed the picture it had.
inline void DidRebuildEach(benchmark::State& state, std::int64_t rebuilds) {
  BenchMain::Did(state, "rebuilds", static_cast<double>(rebuilds));
  if (rebuilds > 0 && rebuilds < static_cast<std::int64_t>(state.iterations()))
    state.SkipWithError("a paint did not rebuild the picture");
}

// The records of a drawing's objects as an undo snapshot writes them
// (everything an object is), one hash each in list order, to count what a
// step changed: SeeChanges() gives the objects whose records differ from
// those of the last look, with those added or removed.
class BenchChanges {
 public:
  explicit BenchChanges(WDessin& d) : d_(d), last_(Records(d)) {}
  std::int64_t SeeChanges() {
    std::vector<std::uint64_t> now = Records(d_);
    const std::size_t common = std::min(now.size(), last_.size());
    std::int64_t changed = static_cast<std::int64_t>(std::max(now.size(), last_.size()) - common);
    for (std::size_t k = 0; k < common; ++k) changed += now[k] != last_[k] ? 1 : 0;
    last_ = std::move(now);
    total_ += changed;
    return changed;
  }
  // The objects changed over every look.
  double Total() const { return static_cast<double>(total_); }

 private:
  static std::vector<std::uint64_t> Records(WDessin& d) {
    Undo_Data data;
    std::vector<std::uint64_t> hashes;
    hashes.reserve(static_cast<std::size_t>(std::max<std::int64_t>(0, d.Dim_Liste)));
    for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) {
      const UndoRecordStart from = data.Written_End();
      d.Liste_Objet[i]->WriteUndo(data);
      hashes.push_back(Undo_Data::Record_Hash(data, from, data.Written_End()));
    }
    return hashes;
  }
  WDessin& d_;
  std::vector<std::uint64_t> last_;
  std::int64_t total_ = 0;
};

// A pointer move over the canvas, as the window passes it on: true when
// the drawing followed it (its pointer left where it was).
inline bool MovePointer(WDessin& d, std::int64_t x, std::int64_t y) {
  const CanvasPoint before = d.gesture.Pointer;
  d.Canvas1_MouseMove(x, y);
  return d.gesture.Pointer.x != before.x || d.gesture.Pointer.y != before.y;
}

// The pointer put, untimed, where no timed move goes (the canvas's corner):
// a move to where the last benchmark's moves left it would be ignored.
inline void PointerAside(WDessin& d) { d.Canvas1_MouseMove(3, 3); }

// Whether an object's points differ from those of a copy of them.
inline bool PointsMoved(const Objet_Dessin& o, const Objet_Dessin::Points& x,
                        const Objet_Dessin::Points& y) {
  if (o.LPointsX.Count() != x.Count() || o.LPointsY.Count() != y.Count()) return true;
  for (long k = 0; k < x.Count(); ++k)
    if (o.LPointsX[k] != x[k]) return true;
  for (long k = 0; k < y.Count(); ++k)
    if (o.LPointsY[k] != y[k]) return true;
  return false;
}

inline Ref<WDessin> NewBenchDrawing() {
  Ref<WDessin> d = WDessin::Make();
  d->AddMenuHandlers();
  d->Canvas1_Opening();
  d->Event_Opening();
  d->Init_Dessin(true);
  d->Init_Data_Cote();
  return d;
}

// n ovals (or rectangles) of 400 by 300 units filled and drawn at
// opacity % over one place, their corners within 100 units of each other.
inline Ref<WDessin> NewTranslucentShapesDrawing(long n, std::int64_t opacity, bool rectangles) {
  Ref<WDessin> d = NewBenchDrawing();
  std::mt19937 random(11);
  std::uniform_real_distribution<double> at(100, 200);
  DocumentEdit building(*d, DocumentEdit::Quiet);
  const ObjectStyle style{.width = 1,
                          .lineColour = 7,
                          .fillColour = 12,
                          .filled = true,
                          .lineOpacity = opacity,
                          .fillOpacity = opacity};
  for (long i = 0; i < n; ++i) {
    const double x = at(random), y = at(random);
    if (rectangles)
      d->Add_Rect(x, y, x + 400, y + 300, style);
    else
      d->Add_Oval(x, y, x + 400, y + 300, style);
  }
  return d;
}

// n one-line texts "text 0", "text 1"... on a grid, with no undo step.
inline Ref<WDessin> NewTextDrawing(long n) {
  Ref<WDessin> d = NewBenchDrawing();
  for (long i = 0; i < n; ++i) {
    DocumentEdit building(*d, DocumentEdit::Quiet);
    const double x = 60.0 * static_cast<double>(i % 300);
    const double y = 20.0 * static_cast<double>(i / 300);
    d->Add_String(QStringLiteral("text %1").arg(i), x, y, TextFormat{.size = 12}, ObjectStyle{});
  }
  d->Hierarchise_Objets(1);
  d->Reset_UndoData();
  return d;
}

// Every object of the drawing selected, with no undo step.
inline void SelectEveryObject(WDessin& d) {
  const std::int64_t n = d.Dim_Liste;
  CheckedArray<std::int64_t> selected(n);
  for (std::int64_t i = 1; i <= n; ++i) {
    d.Liste_Objet[i]->isSelected = true;
    selected[i] = i;
  }
  DocumentEdit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Set_Selection(selected, n);
}

// The text drawing of n texts a benchmark keeps in drawings, made at the
// first call (every text selected when asked), as the front drawing.
inline WDessin& KeptTextDrawing(std::map<long, Ref<WDessin>>& drawings, long n,
                                bool selectEverything = false) {
  Ref<WDessin>& d = drawings[n];
  if (!d) {
    d = NewTextDrawing(n);
    if (selectEverything) SelectEveryObject(*d);
  }
  Module1::Activ_FDessin = d.get();
  return *d;
}

// n objects, lines and rectangles in turn on a grid of pitch 12, all
// selected, with no undo step: what the attribute changes are timed on.
inline Ref<WDessin> NewSelectedGridDrawing(long n) {
  Ref<WDessin> d = NewBenchDrawing();
  for (long i = 0; i < n; ++i) {
    DocumentEdit building(*d, DocumentEdit::Quiet);
    const double x = 12.0 * static_cast<double>(i % 400);
    const double y = 12.0 * static_cast<double>(i / 400);
    if (i % 2 == 0)
      d->Add_Line(x, y, x + 8, y + 8, ObjectStyle{.width = 1});
    else
      d->Add_Rect(x, y, x + 8, y + 8, ObjectStyle{.width = 1});
  }
  d->Hierarchise_Objets(1);
  d->Reset_UndoData();
  SelectEveryObject(*d);
  return d;
}

// A number from 0 up to range, the same sequence in every run.
class BenchRandom {
 public:
  BenchRandom() = default;
  explicit BenchRandom(unsigned seed) : seed_(seed) {}
  double operator()(double range) {
    seed_ = seed_ * 1103515245u + 12345u;
    return static_cast<double>((seed_ >> 8) % 100000) / 100000.0 * range;
  }

 private:
  unsigned seed_ = 12345;
};

// A polygon of n points scattered over 800 × 800 units from (40, 40), every
// side across the square: a point cloud joined in order. Its attributes and
// bounds are the caller's to set.
inline Ref<Objet_Polygon> ScatteredPolygon(BenchRandom& rnd, long n) {
  const Ref<Objet_Polygon> p = Objet_Dessin::Make<Objet_Polygon>(nullptr);
  p->LPointsX.clear();
  p->LPointsY.clear();
  p->LPointsX.reserve(static_cast<std::size_t>(n));
  p->LPointsY.reserve(static_cast<std::size_t>(n));
  for (long i = 0; i < n; ++i) {
    p->LPointsX.Append(40 + rnd(800));
    p->LPointsY.Append(40 + rnd(800));
  }
  return p;
}

// A drawing of n objects scattered over 4000 × 2300 drawing units, in turn a
// line and a rectangle 2 to 50 units across, pen width 1, colour 7, in its
// one layer's run, its undo history empty.
inline Ref<WDessin> NewLinesAndRectsDrawing(long n) {
  Ref<WDessin> d = NewBenchDrawing();
  BenchRandom rnd;
  {
    DocumentEdit edit(*d, DocumentEdit::Quiet);
    for (long i = 0; i < n; ++i) {
      const double x = rnd(3950), y = rnd(2250), w = 2 + rnd(48), h = 2 + rnd(48);
      if (i % 2 == 0)
        d->Add_Line(x, y, x + w, y + h, ObjectStyle{.width = 1, .lineColour = 7});
      else
        d->Add_Rect(x, y, x + w, y + h, ObjectStyle{.width = 1, .lineColour = 7});
    }
  }
  d->Hierarchise_Objets(1);
  d->Reset_UndoData();
  return d;
}

// A drawing of n short lines scattered over 4000 × 2300 drawing units and
// dealt in turn to its layers, ordered by layer, its undo history empty.
inline Ref<WDessin> NewLayeredBenchDrawing(long n, long layers) {
  Ref<WDessin> d = NewBenchDrawing();
  while (d->drawing.Tab_Layers.Count() < layers) d->New_Layer(false, true);
  BenchRandom rnd;
  for (long i = 0; i < n; ++i) {
    const double x = rnd(3950), y = rnd(2250);
    d->drawing.Actif_Layer = i % layers;
    BenchBuilding(*d)->Add_Line(x, y, x + 20, y + 10, ObjectStyle{.width = 1, .lineColour = 7});
  }
  d->drawing.Actif_Layer = 0;
  d->Ordonne_Liste();
  d->Reset_UndoData();
  return d;
}

// Adds n objects scattered over 4000 × 2300 drawing units, in turn a line,
// a rectangle, a half-transparent filled oval and a closed triangle, 2 to
// 50 units across, pen width 1; the line colour is 7, or one of 200 in turn.
inline void AddFourKindScene(WDessin& d, long n, bool variedColours) {
  BenchRandom rnd;
  for (long i = 0; i < n; ++i) {
    DocumentEdit building(d, DocumentEdit::Quiet);
    const double x = rnd(3950), y = rnd(2250), w = 2 + rnd(48), h = 2 + rnd(48);
    const std::int64_t colour = variedColours ? 7 + i % 200 : 7;
    switch (i % 4) {
      case 0: d.Add_Line(x, y, x + w, y + h, ObjectStyle{.width = 1, .lineColour = colour}); break;
      case 1: d.Add_Rect(x, y, x + w, y + h, ObjectStyle{.width = 1, .lineColour = colour}); break;
      case 2:
        d.Add_Oval(x, y, x + w, y + h,
                   ObjectStyle{.width = 1,
                               .lineColour = colour,
                               .fillColour = 12,
                               .filled = true,
                               .fillOpacity = 50});
        break;
      default:
        d.Add_Polygon(x, y, ObjectStyle{.width = 1, .lineColour = colour});
        d.Add_PointToPolygon(x + w, y);
        d.Add_PointToPolygon(x + w / 2, y + h);
        d.Add_PointToPolygon(x, y);
        break;
    }
  }
}

// A new drawing window, headless, holding n objects of eight kinds
// (lines, rectangles, ovals, rounded rectangles, polygons, arcs, texts and
// pictures sharing one bitmap) in its one layer, with its first snapshot.
// The mixed drawing of n objects, with its first undo snapshot unless told
// otherwise.
inline Ref<WDessin> MakeMixedBenchDrawing(long n, bool snapshot = true) {
  Ref<WDessin> d = NewBenchDrawing();
  QImage image(64, 48, QImage::Format_ARGB32);
  image.fill(Qt::darkCyan);
  const Ref<Picture> bitmap = Ref<Picture>::make(image);
  BenchRandom rnd;
  for (long i = 0; i < n; ++i) {
    DocumentEdit building(*d, DocumentEdit::Quiet);
    const double x = rnd(3950), y = rnd(2250), w = 2 + rnd(48), h = 2 + rnd(48);
    const std::int64_t colour = 7 + i % 200;
    switch (i % 8) {
      case 0: d->Add_Line(x, y, x + w, y + h, ObjectStyle{.width = 1, .lineColour = colour}); break;
      case 1: d->Add_Rect(x, y, x + w, y + h, ObjectStyle{.width = 1, .lineColour = colour}); break;
      case 2:
        d->Add_Oval(x, y, x + w, y + h,
                    ObjectStyle{.width = 1,
                                .lineColour = colour,
                                .fillColour = 12,
                                .filled = true,
                                .fillOpacity = 50});
        break;
      case 3:
        d->Add_RRect(x, y, x + w, y + h, 4, 4, ObjectStyle{.width = 1, .lineColour = colour});
        break;
      case 4:
        d->Add_Polygon(x, y, ObjectStyle{.width = 1, .lineColour = colour});
        d->Add_PointToPolygon(x + w, y);
        d->Add_PointToPolygon(x + w / 2, y + h);
        d->Add_PointToPolygon(x, y);
        break;
      case 5: d->Add_Arc(x, y, w, h, 30, 200, ObjectStyle{.width = 1, .lineColour = colour}); break;
      case 6:
        d->Add_String("Text " + QString::number(i), x, y,
                      TextFormat{.size = 10, .font = "Helvetica"},
                      ObjectStyle{.lineColour = colour});
        break;
      default: d->Add_Pict(bitmap, x, y, x + w, y + h, ""); break;
    }
  }
  DocumentEdit(*d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Set_Run(0, 1, d->Dim_Liste);
  if (snapshot) d->Reset_UndoData();
  return d;
}

// One object of the site-plan scene, as both the drawing and a bare painter
// draw it: its kind (line, circle, arc, closed polyline, text; in turn), its
// box's corner and side, for arcs the start and sweep in degrees (the
// drawing's angles run clockwise on screen), and its colour index.
struct SitePlanItem {
  enum Kind { Line, Circle, Arc, Polyline, Text };
  Kind kind;
  double x, y, w, h;
  double start, sweep;
  std::int64_t colour;
  QString text;
};

// The site-plan scene's objects: n of them, a fifth of each kind, scattered
// over 4000 × 2300 drawing units, 2 to 50 units across, the same in every run.
inline std::vector<SitePlanItem> SitePlanItems(long n) {
  std::vector<SitePlanItem> items;
  items.reserve(static_cast<std::size_t>(n));
  BenchRandom rnd;
  for (long i = 0; i < n; ++i) {
    SitePlanItem it{};
    it.kind = static_cast<SitePlanItem::Kind>(i % 5);
    it.x = rnd(3950);
    it.y = rnd(2250);
    it.w = 2 + rnd(48);
    it.h = 2 + rnd(48);
    it.start = rnd(360);
    it.sweep = 20 + rnd(320);
    it.colour = 7 + i % 200;
    if (it.kind == SitePlanItem::Circle || it.kind == SitePlanItem::Arc) it.h = it.w;
    if (it.kind == SitePlanItem::Text) it.text = "Lot " + QString::number(i);
    items.push_back(it);
  }
  return items;
}

// The closed polyline's four corners within its box, then the first again.
inline std::array<QPointF, 5> SitePlanPolyline(const SitePlanItem& it) {
  const QPointF a(it.x, it.y);
  return {a, QPointF(it.x + it.w, it.y + it.h * 0.2), QPointF(it.x + it.w * 0.8, it.y + it.h),
          QPointF(it.x + it.w * 0.1, it.y + it.h * 0.7), a};
}

// Adds one item of the site plan to d, as its own quiet edit.
inline void AddSitePlanItem(WDessin& d, const SitePlanItem& it) {
  DocumentEdit building(d, DocumentEdit::Quiet);
  const ObjectStyle style{.width = 1, .lineColour = it.colour};
  switch (it.kind) {
    case SitePlanItem::Line: d.Add_Line(it.x, it.y, it.x + it.w, it.y + it.h, style); break;
    case SitePlanItem::Circle: d.Add_Oval(it.x, it.y, it.x + it.w, it.y + it.w, style); break;
    case SitePlanItem::Arc: {
      const double r = it.w / 2;
      d.Add_Arc(it.x + r, it.y + r, r, r, it.start, it.sweep, style);
      break;
    }
    case SitePlanItem::Polyline: {
      const std::array<QPointF, 5> p = SitePlanPolyline(it);
      d.Add_Polygon(p[0].x(), p[0].y(), style);
      for (std::size_t k = 1; k < p.size(); ++k) d.Add_PointToPolygon(p[k].x(), p[k].y());
      break;
    }
    case SitePlanItem::Text:
      d.Add_String(it.text, it.x, it.y, TextFormat{.size = 10, .font = "Helvetica"},
                   ObjectStyle{.lineColour = it.colour});
      break;
  }
}

// The mixed site plan: blocks of 300 × 300 units side by side, each a
// parcel of about 1 000 objects (its outline, building footprints and paved
// areas as closed polylines, outer and inner walls, long diagonals, the
// strokes of three hatched areas, trees, door swings, room labels and small
// fittings), with road edges along every row and column of blocks across
// the whole plan, the site's boundary around it and two survey lines
// corner to corner. The plan grows with n at the same density: a block's
// objects depend only on its place (column, row), so a view over the same
// place shows the same objects at every size.
struct SiteMix {
  std::vector<SitePlanItem> items;
  long columns = 0, rows = 0;
  static constexpr double kBlock = 300;
  static constexpr long kPerBlock = 1000;
};

// The columns and rows of blocks the plan of n objects takes (items empty).
inline SiteMix SiteMixShape(long n) {
  SiteMix mix;
  const long blocks = std::max(1L, (n + SiteMix::kPerBlock - 1) / SiteMix::kPerBlock);
  mix.columns = std::max(1L, static_cast<long>(std::ceil(std::sqrt(blocks * 1.75))));
  mix.rows = (blocks + mix.columns - 1) / mix.columns;
  return mix;
}

inline SiteMix SiteMixItems(long n) {
  SiteMix mix = SiteMixShape(n);
  const double width = SiteMix::kBlock * mix.columns, height = SiteMix::kBlock * mix.rows;
  std::vector<SitePlanItem>& items = mix.items;
  items.reserve(static_cast<std::size_t>(n));
  auto add = [&](SitePlanItem::Kind kind, double x, double y, double w, double h,
                 std::int64_t colour) {
    if (static_cast<long>(items.size()) >= n) return;
    SitePlanItem it{};
    it.kind = kind;
    it.x = x, it.y = y, it.w = w, it.h = kind == SitePlanItem::Line ? h : std::abs(h);
    if (kind == SitePlanItem::Circle || kind == SitePlanItem::Arc) it.h = it.w;
    it.colour = colour;
    items.push_back(it);
  };
  // Across the whole plan.
  add(SitePlanItem::Polyline, -20, -20, width + 40, height + 40, 1);
  add(SitePlanItem::Line, 0, 0, width, height, 3);
  add(SitePlanItem::Line, 0, height, width, -height, 3);
  for (long r = 0; r <= mix.rows; ++r)
    for (const double y : {SiteMix::kBlock * r - 1, SiteMix::kBlock * r + 1})
      add(SitePlanItem::Line, -10, y, width + 20, 0, 5);
  for (long c = 0; c <= mix.columns; ++c)
    for (const double x : {SiteMix::kBlock * c - 1, SiteMix::kBlock * c + 1})
      add(SitePlanItem::Line, x, -10, 0, height + 20, 5);
  for (long b = 0; static_cast<long>(items.size()) < n; ++b) {
    const long c = b % mix.columns, r = b / mix.columns;
    const double x0 = SiteMix::kBlock * c, y0 = SiteMix::kBlock * r;
    BenchRandom rnd(static_cast<unsigned>(7919 * c + 104729 * r + 1));
    auto at = [&](double margin) { return margin + rnd(SiteMix::kBlock - 2 * margin); };
    const std::int64_t colour = 7 + (c + r) % 200;
    add(SitePlanItem::Polyline, x0 + 4, y0 + 4, SiteMix::kBlock - 8, SiteMix::kBlock - 8, 2);
    for (int k = 0; k < 6; ++k)  // building footprints
      add(SitePlanItem::Polyline, x0 + at(50), y0 + at(50), 60 + rnd(140), 60 + rnd(140), colour);
    for (int k = 0; k < 8; ++k)  // paved and planted areas
      add(SitePlanItem::Polyline, x0 + at(10), y0 + at(10), 40 + rnd(210), 40 + rnd(210), 9);
    for (int k = 0; k < 16; ++k) {  // outer walls, along x and along y in turn
      const double length = 80 + rnd(200);
      add(SitePlanItem::Line, x0 + at(20), y0 + at(20), k % 2 ? length : 0, k % 2 ? 0 : length,
          colour);
    }
    for (int k = 0; k < 60; ++k) {  // inner walls
      const double length = 10 + rnd(110);
      add(SitePlanItem::Line, x0 + at(10), y0 + at(10), k % 2 ? length : 0, k % 2 ? 0 : length,
          colour);
    }
    for (int k = 0; k < 12; ++k)  // property lines, ramps
      add(SitePlanItem::Line, x0 + at(10), y0 + at(10), (k % 2 ? 1 : -1) * (40 + rnd(240)),
          40 + rnd(240), 4);
    for (int area = 0; area < 3; ++area) {  // a hatched area's strokes, at 45 degrees
      const double ax = x0 + at(60), ay = y0 + at(60), side = 120 + rnd(160);
      for (int k = 0; k < 60; ++k) {
        const double t = side * (k + 0.5) / 60;
        add(SitePlanItem::Line, ax, ay + t, t, -t, 8);
      }
    }
    for (int k = 0; k < 6; ++k)  // trees
      add(SitePlanItem::Circle, x0 + at(30), y0 + at(30), 10 + rnd(50), 0, 3);
    for (int k = 0; k < 40; ++k) {  // door swings
      const std::size_t before = items.size();
      add(SitePlanItem::Arc, x0 + at(10), y0 + at(10), 6 + rnd(4), 0, colour);
      if (items.size() > before) items.back().start = 90 * (k % 4), items.back().sweep = 90;
    }
    for (int k = 0; k < 150; ++k) {  // room labels
      const std::size_t before = items.size();
      add(SitePlanItem::Text, x0 + at(20), y0 + at(20), 0, 0, colour);
      if (items.size() > before) items.back().text = "Room " + QString::number(k + 1);
    }
    for (int k = 0; k < 521; ++k) {  // fittings: small circles, outlines and strokes
      const double x = x0 + at(5), y = y0 + at(5);
      switch (k % 3) {
        case 0: add(SitePlanItem::Circle, x, y, 1 + rnd(5), 0, colour); break;
        case 1: add(SitePlanItem::Polyline, x, y, 2 + rnd(8), 2 + rnd(8), colour); break;
        default: add(SitePlanItem::Line, x, y, 1 + rnd(7), rnd(7) - 3.5, colour); break;
      }
    }
  }
  return mix;
}

// A new drawing window, headless, holding the site-plan scene of n objects
// (lines, circles, circular arcs, closed four-point polylines and short
// 10 pt Helvetica texts, pen width 1) in its one layer's run, shown whole
// at zoom 0.2 on the headless canvas (829 × 473 pixels: 4145 × 2365 units),
// with an empty undo history.
inline Ref<WDessin> MakeSitePlanDrawing(long n) {
  Ref<WDessin> d = NewBenchDrawing();
  for (const SitePlanItem& it : SitePlanItems(n)) {
    AddSitePlanItem(*d, it);
  }
  DocumentEdit(*d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Set_Run(0, 1, d->Dim_Liste);
  d->Reset_UndoData();
  // A canvas the scene just fills, as a window sized to it: a scroll's
  // edges then cut through objects, as they do in use.
  d->view().PlaceCanvas(0, 0, 829, 473);
  d->display.Coef_Zoom = 0.2;
  d->UpDate_Coef_Zoom(1, 0, 0);
  return d;
}

// A new drawing window, headless, holding the mixed site plan of n objects
// (SiteMixItems) in its one layer's run, with an empty undo history. The
// view is left to the caller.
inline Ref<WDessin> MakeSiteMixDrawing(long n) {
  Ref<WDessin> d = NewBenchDrawing();
  for (const SitePlanItem& it : SiteMixItems(n).items) AddSitePlanItem(*d, it);
  DocumentEdit(*d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Set_Run(0, 1, d->Dim_Liste);
  d->Reset_UndoData();
  d->view().PlaceCanvas(0, 0, 829, 473);
  return d;
}

// Closes the drawings a benchmark program kept by size, before its runtime
// goes: each as its window would close it.
inline void CloseBenchDrawings(std::map<long, Ref<WDessin>>& drawings) {
  Module1::Activ_FDessin = nullptr;
  for (auto& [n, d] : drawings) d->Event_Closing();
  drawings.clear();
}

// The stage of a program that needs only quiet answers and its drawings
// closed at the end.
struct QuietDrawingsStage : BenchMain::Stage {
  explicit QuietDrawingsStage(std::map<long, Ref<WDessin>>& drawings,
                              const char* file = __builtin_FILE())
      : BenchMain::Stage([] { Services::install(std::make_unique<BenchQuietServices>()); },
                         [&drawings] { CloseBenchDrawings(drawings); }, file) {}
};
