// Costs of selecting and snapping on large drawings, for 10 000 and 100 000
// objects of mixed kinds: one pointer move of a drawing tool (the snap
// search, crossings on, then the object search) with the pointer over an
// object late in the list and over empty space, and one step of the live
// marquee (crossing mode) and of the live lasso, each beside the same step
// walking every object (the way it was done before the steps took their
// candidates from the index).
#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>
#include <cmath>
#include <map>
#include <string>

#include "BenchDrawing.h"
#include "core/Attribut_Palette.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/Module1_Colors.h"
#include "core/Tools_Palette.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "document/WDessin_Select_Pass.h"
#include "geometry/Geometrie.h"

namespace bench_selection {

namespace {

Tools_Palette* g_tools = nullptr;

// n objects scattered over 4000 × 2300 drawing units, then one line late in
// the list from (1000, 2400) to (1400, 2400), away from the others, shown at
// zoom 1.
Ref<WDessin> MakeDrawing(long n) {
  Ref<WDessin> d = NewBenchDrawing();
  AddFourKindScene(*d, n, false);
  BenchBuilding(*d)->Add_Line(1000, 2400, 1400, 2400, ObjectStyle{.width = 1, .lineColour = 7});
  DocumentEdit(*d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Set_Run(0, 1, d->Dim_Liste);
  DocumentEdit(*d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Clear_Selection();
  for (std::int64_t i = 0; i <= d->Dim_Liste; ++i) d->Liste_Objet[i]->isSelected = false;
  d->display.Coef_Zoom = 1;
  d->display.deltax = d->display.deltay = 0;
  d->snap.sensitivity = 4;
  d->snap.AccrocheCarre = 100;
  return d;
}

std::map<long, Ref<WDessin>> g_made;

Ref<WDessin>& DrawingOf(long n) {
  Ref<WDessin>& d = g_made[n];
  if (!d) d = MakeDrawing(n);
  Module1::Activ_FDessin = d.get();
  return d;
}

// The pointer over the late line away from its ends and middle (so
// every partner is tried for a crossing), or over empty space.
struct Place {
  const char* name;
  std::int64_t x, y;
  bool overLine;  // over the late line, which the searches find
};
const Place kPlaces[] = {{"over a late object", 1100, 2401, true},
                         {"over empty space", 3000, 2450, false}};

void BM_PointerSearch(benchmark::State& state) {
  WDessin& d = *DrawingOf(state.range(0));
  const Place& p = kPlaces[state.range(1)];
  state.SetLabel(p.name);
  g_tools->Set_Tool(Tool::FromNumber(2));  // the line tool
  Module1::IDCursor = 256;
  Module1::fl_AttirExt = true;
  Module1::fl_AttirCentre = true;
  Module1::fl_AttirInters = true;
  d.gesture.MMouseDown = 0;
  d.gesture.Objet_Drag = 0;
  Headless(d.view()).pointer = QPoint(static_cast<int>(p.x), static_cast<int>(p.y));
  // The late line is the last object.
  const std::int64_t line = d.Dim_Liste;
  std::int64_t right = 0;
  for (auto _ : state) {
    d.snap.Last_Attirant = 0;
    d.gesture.Pointer.x = static_cast<double>(p.x) / d.display.Coef_Zoom;
    d.gesture.Pointer.y = static_cast<double>(p.y) / d.display.Coef_Zoom;
    d.Find_Ancrage(p.x, p.y, true);
    d.gesture.Pointer.x = static_cast<double>(p.x) / d.display.Coef_Zoom;
    d.gesture.Pointer.y = static_cast<double>(p.y) / d.display.Coef_Zoom;
    d.Find_Objet(p.x, p.y, true);
    benchmark::DoNotOptimize(d.snap.Last_Attirant);
    // Each search answered: the line where the pointer is over it, nothing
    // over empty space.
    right += d.snap.Last_Attirant == (p.overLine ? line : 0) ? 1 : 0;
  }
  BenchMain::Did(state, "right_answers", static_cast<double>(right));
}

// Labels a step's run by the walk it takes, and returns that walk.
SelectionWalk WalkOf(benchmark::State& state) {
  const SelectionWalk walk{.plainWalk = state.range(1) != 0};
  state.SetLabel(walk.plainWalk ? "every object" : "from the index");
  return walk;
}

// A marquee from (2000, 1000) dragged left to (1500, 600): crossing mode.
void BM_MarqueeStep(benchmark::State& state) {
  WDessin& d = *DrawingOf(state.range(0));
  const SelectionWalk walk = WalkOf(state);
  g_tools->Set_Tool(Tool::FromNumber(0));
  d.file.w_Data_Prefs->fl_Option_InCutted = true;
  d.gesture.XMDown = 2000;
  d.gesture.YMDown = 1000;
  const Ref<Objet_Dessin>& r = d.Liste_Objet[0];
  r->LPointsX[0] = 2000;
  r->LPointsY[0] = 1000;
  r->LPointsX[1] = 1500;
  r->LPointsY[1] = 600;
  r->Min_Max();
  Headless(d.view()).pointer = QPoint(1500, 600);
  for (auto _ : state) {
    d.Select_In_Rect_Live(0, 1500, 600, walk);
    benchmark::DoNotOptimize(d.selectionPreview.Liste_PreviewSelected.Count());
  }
  BenchMain::Did(state, "found",
                 static_cast<double>(d.selectionPreview.Liste_PreviewSelected.Count()));
}

// A lasso outline of 40 points around (1500..2000, 600..1000) (third
// argument 0) or a freehand loop of 400 (1), appended after the layer run as
// the lasso's press does.
// Mode 0: from the index, with the outline's cells and the kept polygons;
// 1: every object, each tested plainly; 2: from the index, each object
// tested plainly (the step before the cells and the kept polygons); 3: as 0,
// with no polygon kept from an earlier step (the first step of a gesture).
void BM_LassoStep(benchmark::State& state) {
  WDessin& d = *DrawingOf(state.range(0));
  const long mode = state.range(1);
  const SelectionWalk walk{.plainWalk = mode == 1, .plainContainment = mode == 1 || mode == 2};
  const char* labels[] = {"from the index, cells and kept polygons", "every object, plain test",
                          "from the index, plain test",
                          "from the index, cells, polygons made afresh"};
  state.SetLabel(std::string(labels[mode]) +
                 (state.range(2) == 0 ? ", 40 points" : ", freehand 400 points"));
  g_tools->Set_Tool(Tool::FromNumber(14));
  if (state.range(2) == 0) {
    BenchBuilding(d)->Add_Polygon(1500, 600, ObjectStyle{.width = 0, .lineColour = 250});
    for (int i = 1; i < 40; ++i) {
      const double t = i / 39.0;
      if (i < 10)
        d.Add_PointToPolygon(1500 + 500 * t * 4, 600);
      else if (i < 20)
        d.Add_PointToPolygon(2000, 600 + 400 * (t - 0.25) * 4);
      else if (i < 30)
        d.Add_PointToPolygon(2000 - 500 * (t - 0.5) * 4, 1000);
      else
        d.Add_PointToPolygon(1500, 1000 - 400 * (t - 0.75) * 4);
    }
    d.Add_PointToPolygon(1500, 600);
  } else {
    // A freehand loop over the same area, as a drag leaves it: 400 points
    // on whole units, wavering.
    for (int i = 0; i <= 400; ++i) {
      const double t = 6.283185307179586 * (i % 400) / 400;
      const double r = 1 + 0.05 * std::sin(7 * t);
      const double x = std::round(1750 + 260 * r * std::cos(t));
      const double y = std::round(800 + 210 * r * std::sin(t));
      if (i == 0)
        BenchBuilding(d)->Add_Polygon(x, y, ObjectStyle{.width = 0, .lineColour = 250});
      else
        d.Add_PointToPolygon(x, y);
    }
  }
  const std::int64_t outline = d.Dim_Liste;
  d.Liste_Objet[outline]->Min_Max();
  Headless(d.view()).pointer = QPoint(1500, 600);
  for (auto _ : state) {
    if (mode == 3) SelectionPass::KeptPolygons(d).Clear();
    d.Select_In_Polygon_Live(outline, 1500, 600, walk);
    benchmark::DoNotOptimize(d.selectionPreview.Liste_PreviewSelected.Count());
  }
  BenchMain::Did(state, "found",
                 static_cast<double>(d.selectionPreview.Liste_PreviewSelected.Count()));
  SelectionPass::EndGesture(d);
  DocumentEdit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Truncate(d.Dim_Liste - 1);
}

// What the press of a marquee or lasso records for its drag steps.
void BM_GesturePress(benchmark::State& state) {
  WDessin& d = *DrawingOf(state.range(0));
  std::int64_t recorded = 0;
  for (auto _ : state) {
    SelectionPass::EndGesture(d);
    SelectionPass::BeginGesture(d);
    const auto& gesture = d.selectionPreview.selectionGesture_;
    recorded += gesture && gesture->dim == d.Dim_Liste ? 1 : 0;
  }
  BenchMain::Did(state, "presses_recorded", static_cast<double>(recorded));
}

BENCHMARK(BM_PointerSearch)
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMicrosecond);
// Named arguments, so that a figure says which walk it is of: every_object:1
// is the walk over every object, every_object:0 the one from the index.
BENCHMARK(BM_MarqueeStep)
    ->ArgNames({"objects", "every_object"})
    ->ArgsProduct({{10000, 100000}, {1, 0}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GesturePress)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
// mode: as BM_LassoStep's comment numbers them (0 the step as it runs).
BENCHMARK(BM_LassoStep)
    ->ArgNames({"objects", "mode", "freehand"})
    ->ArgsProduct({{10000, 100000}, {1, 2, 0, 3}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {
const BenchMain::Stage stage{[] { g_tools = Module1::mTools_Palette; },
                             [] {
                               for (auto& [n, d] : g_made) d->Event_Closing();
                               g_made.clear();
                             }};
}  // namespace

}  // namespace bench_selection
