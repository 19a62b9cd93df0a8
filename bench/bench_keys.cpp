// Costs of the drawing window's keys on drawings of 100 000 objects, the
// repaint left to a headless window: one arrow nudge with every object
// selected, and one Option-Tab that goes round the whole list past objects
// on a hidden layer, each beside one undo snapshot of the same drawing;
// an arrow's nudge and its undo of a polygon of a million points; the
// window's share of drawing twenty such polygons selected together; then a
// key that changes nothing, typed with the canvas painted after it
// as the window paints it.
#include <benchmark/benchmark.h>

#include <atomic>
#include <map>
#include <thread>
#include <utility>
#include <memory>

#include "BenchDrawing.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "document/CanvasRenderer.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "objects/Objet_Polygon.h"
#include "objects/Undo_Data.h"
#include "platform/Picture.h"
#include "platform/Services.h"

namespace bench_keys {

namespace {

// Quiet, with the modifiers a benchmark holds down.
class HeldKeysServices : public BenchQuietServices {
 public:
  Keys::Modifiers LiveModifiers() override { return held; }
  bool IsKeyDown(int) override { return false; }
  Keys::Modifiers held;
};
HeldKeysServices* g_keys = nullptr;

std::map<long, Ref<WDessin>> g_selected;
std::map<long, Ref<WDessin>> g_layered;

// n objects, all selected.
WDessin& SelectedDrawing(long n) {
  Ref<WDessin>& d = g_selected[n];
  if (!d) {
    d = NewSelectedGridDrawing(n);
    d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
  }
  Module1::Activ_FDessin = d.get();
  return *d;
}

// n lines on two layers, the second hidden: its objects follow the first's
// in the list.
WDessin& HalfHiddenDrawing(long n) {
  Ref<WDessin>& d = g_layered[n];
  if (!d) {
    d = NewLayeredBenchDrawing(n, 2);
    d->drawing.Tab_Layers[1]->Fl_Visible = false;
    d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
  }
  Module1::Activ_FDessin = d.get();
  return *d;
}

void SelectOnly(WDessin& d, std::int64_t i) {
  DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
  for (std::int64_t j = 1; j <= d.Dim_Liste; ++j) d.Liste_Objet[j]->isSelected = false;
  d.Liste_Objet[i]->isSelected = true;
  CheckedArray<std::int64_t> selected(0);
  selected.Append(i);
  edit.Set_Selection(selected, 1);
}

void BM_Snapshot(benchmark::State& state) {
  WDessin& d = SelectedDrawing(state.range(0));
  TimeSnapshots(state, d, false);
}

// Right then left in turn, so the objects stay where they were.
void BM_ArrowNudge(benchmark::State& state) {
  WDessin& d = SelectedDrawing(state.range(0));
  d.gesture.dMoveArrow = 1;
  g_keys->held = {};
  bool right = true;
  std::int64_t nudged = 0;
  for (auto _ : state) {
    const double first = d.Liste_Objet[1]->Min_x, last = d.Liste_Objet[d.Dim_Liste]->Min_x;
    d.KeyPressed(QString(QChar(right ? 29 : 28)));
    right = !right;
    // The first and the last object, both selected, moved.
    nudged += d.Liste_Objet[1]->Min_x != first && d.Liste_Objet[d.Dim_Liste]->Min_x != last;
  }
  d.TimerKeypressed_Action();
  if (d.NbSelected != d.Dim_Liste) state.SkipWithError("selection lost");
  BenchMain::Did(state, "nudges", static_cast<double>(nudged));
}

// One filled polygon of n points scattered over 800 units, selected: the
// outline a cloud of points joined in order gives.
std::map<long, Ref<WDessin>> g_outline;
WDessin& LongOutlineDrawing(long n) {
  Ref<WDessin>& d = g_outline[n];
  if (!d) {
    d = NewBenchDrawing();
    BenchRandom rnd;
    const Ref<Objet_Polygon> p = ScatteredPolygon(rnd, n);
    p->isRempli = true;
    p->Min_Max();
    {
      DocumentEdit building(*d, DocumentEdit::Quiet);
      building.Append(p);
    }
    d->Hierarchise_Objets(1);
    d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
  }
  Module1::Activ_FDessin = d.get();
  SelectOnly(*d, 1);
  return *d;
}

// An arrow's nudge of that polygon with the step it takes once the arrow
// is let go, then Undo, which gives the selection up: the edits' own work
// on the points (the move, the bounds, the snapshots written and read),
// the repaint left to a headless window.
void BM_NudgeAndUndoOfALongOutline(benchmark::State& state) {
  WDessin& d = LongOutlineDrawing(state.range(0));
  d.gesture.dMoveArrow = 1;
  g_keys->held = {};
  std::int64_t undone = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SelectOnly(d, 1);
    const double x = d.Liste_Objet[1]->Min_x;
    state.ResumeTiming();
    d.KeyPressed(QString(QChar(29)));
    d.TimerKeypressed_Action();
    d.EditUndo();
    undone += d.Liste_Objet[1]->Min_x == x;
  }
  BenchMain::Did(state, "undone", static_cast<double>(undone));
}

std::map<std::pair<long, long>, Ref<WDessin>> g_overOneAnother;

// m polygons of n points each scattered over the same 800 x 800 units (as
// one another's copies), filled, all selected.
WDessin& OutlinesOverOneAnother(long m, long n) {
  Ref<WDessin>& d = g_overOneAnother[{m, n}];
  if (!d) {
    d = NewBenchDrawing();
    BenchRandom rnd;
    for (long k = 0; k < m; ++k) {
      const Ref<Objet_Polygon> p = ScatteredPolygon(rnd, n);
      p->isRempli = true;
      p->Min_Max();
      {
        DocumentEdit building(*d, DocumentEdit::Quiet);
        building.Append(p);
      }
      d->Hierarchise_Objets(d->Dim_Liste);
    }
    SelectEveryObject(*d);
  }
  Module1::Activ_FDessin = d.get();
  return *d;
}

// Those polygons' selection drawn as on its layer in the window: the
// outlines and their handles held for the job that draws them (given up
// here, before it starts), the window's own share.
void BM_SelectionOfOutlinesOverOneAnother(benchmark::State& state) {
  const long m = state.range(0), n = state.range(1);
  WDessin& d = OutlinesOverOneAnother(m, n);
  std::atomic<bool> release{false};
  Graphics::Away_Starting = [&] {
    while (!release.load()) std::this_thread::yield();
  };
  for (auto _ : state) {
    Picture pic(1200, 800);
    pic.SetPixelGrid(true);
    Graphics& g = pic.graphics();
    g.SetAwayFrom(CanvasRenderer::Draw_Away_From_Default);
    d.Dessine_Selected(g);
    state.PauseTiming();
    release = false;
    Graphics::AwayJob job = g.StartAway();
    job.GiveUp();
    release = true;
    while (job.Started() && !job.Done()) std::this_thread::yield();
    state.ResumeTiming();
  }
  Graphics::Away_Starting = nullptr;
  BenchMain::Did(state, "selected", static_cast<double>(d.NbSelected));
}

// From the last object of the shown layer, past every hidden one, back to
// the first.
void BM_OptionTab(benchmark::State& state) {
  WDessin& d = HalfHiddenDrawing(state.range(0));
  const std::int64_t last = d.drawing.Tab_Layers[0]->nombre_object;
  std::int64_t stepped = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SelectOnly(d, last);
    g_keys->held = {.option = true};
    state.ResumeTiming();
    d.KeyPressed(QString(QChar(9)));
    state.PauseTiming();
    g_keys->held = {};
    if (d.NbSelected != 1 || d.Liste_Selected[1] != 1) {
      state.SkipWithError("not stepped to the first object");
      break;
    }
    ++stepped;
    state.ResumeTiming();
  }
  BenchMain::Did(state, "stepped", static_cast<double>(stepped));
}

std::map<long, Ref<WDessin>> g_mixed;

// A character that is no tool, snap or number key, typed as in the command
// line's fields, alone and with Shift held; the canvas's paint follows each.
void BM_KeyThatChangesNothing(benchmark::State& state) {
  Ref<WDessin>& made = g_mixed[state.range(0)];
  if (!made) made = MakeMixedBenchDrawing(state.range(0));
  WDessin& d = *made;
  Module1::Activ_FDessin = &d;
  d.file.w_Data_Prefs->fl_Rulers = true;
  CanvasRenderer r(d);
  {
    Picture first(d.view().CanvasWidth(), d.view().CanvasHeight());
    r.Canvas1_Paint(first.graphics());
  }
  // A canvas of its own for the timed paints: what it shows they put there.
  Picture canvas(d.view().CanvasWidth(), d.view().CanvasHeight());
  g_keys->held = {.shift = state.range(1) != 0};
  const std::int64_t rebuilds = r.WPict_Rebuilds;
  for (auto _ : state) {
    d.KeyPressed(QStringLiteral("!"));
    r.Canvas1_Paint(canvas.graphics());
    benchmark::DoNotOptimize(canvas.image().constBits());
  }
  g_keys->held = {};
  d.TimerKeypressed_Action();
  state.counters["rebuilds"] = static_cast<double>(r.WPict_Rebuilds - rebuilds);
  BenchMain::Did(state, "inked_pixels", InkedPixels(canvas.image()));
}

BENCHMARK(BM_Snapshot)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ArrowNudge)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_NudgeAndUndoOfALongOutline)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_SelectionOfOutlinesOverOneAnother)
    ->ArgNames({"outlines", "points"})
    ->Args({4, 300000})
    ->Args({20, 1000000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_OptionTab)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_KeyThatChangesNothing)
    ->ArgNames({"objects", "shift"})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace

namespace {
const BenchMain::Stage stage{[] {
                               auto services = std::make_unique<HeldKeysServices>();
                               g_keys = services.get();
                               Services::install(std::move(services));
                             },
                             [] {
                               CloseBenchDrawings(g_selected);
                               CloseBenchDrawings(g_layered);
                               CloseBenchDrawings(g_mixed);
                               CloseBenchDrawings(g_outline);
                               g_keys = nullptr;
                             }};
}  // namespace

}  // namespace bench_keys
