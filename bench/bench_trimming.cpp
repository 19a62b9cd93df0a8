// Costs of "Cut lines with object..." ("All lines", deleting inside) on
// drawings of 10 000 and 100 000 scattered lines against a circle and a
// polygon of 1 000 vertices, with the lines clear of the outline's box
// decided by their boxes (the command as it runs) and with every line
// trimmed; and of "Cut lines with lines..." ("Cut", "All with all") on
// grids of 250 × 250 and 500 × 500 lines and on the scattered lines, all
// selected. Each beside one undo snapshot of
// the same drawing, which every run records. The prompt is answered with OK
// at once; the drawing and its history are put back after each run, untimed.
#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>
#include <cmath>
#include <map>
#include <memory>

#include "BenchDrawing.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "objects/Undo_Data.h"
#include "platform/Services.h"
#include "tools/Trimming.h"

namespace bench_trimming {

namespace {

// Every prompt is confirmed as it opens.
class ConfirmingServices : public BenchQuietServices {
 public:
  int RunModal(QDialog& dialog) override {
    dialog.findChild<QPushButton*>("PushButton1")->click();
    return dialog.result();
  }
};

const ObjectStyle kStyle{.width = 1, .lineColour = 3};

// n scattered lines, then the outline (0: a circle of radius 300, 1: a
// polygon of 1 000 vertices on the same circle) as the last object.
struct Scene {
  Ref<WDessin> d;
  std::int64_t outline = 0;
};
std::map<std::pair<long, int>, Scene> g_scenes;

Scene& SceneOf(long n, int outline) {
  Scene& s = g_scenes[{n, outline}];
  if (!s.d) {
    s.d = NewBenchDrawing();
    BenchRandom rnd;
    for (long i = 0; i < n; ++i) {
      const double x = rnd(3950), y = rnd(2250);
      BenchBuilding(*s.d)->Add_Line(x, y, x + rnd(96) - 48, y + rnd(96) - 48, kStyle);
    }
    if (outline == 0) {
      BenchBuilding(*s.d)->Add_Oval(1700, 850, 2300, 1450, kStyle);
    } else {
      for (int k = 0; k <= 1000; ++k) {
        const double a = (k % 1000) * 2 * 3.141592653589793 / 1000;
        const double r = 300;
        const double x = 2000 + r * std::cos(a), y = 1150 + r * std::sin(a);
        if (k == 0)
          BenchBuilding(*s.d)->Add_Polygon(x, y, kStyle);
        else
          s.d->Add_PointToPolygon(x, y);
      }
    }
    DocumentEdit(*s.d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint)
        .Set_Run(0, 1, s.d->Dim_Liste);
    s.outline = s.d->Dim_Liste;
    s.d->Reset_UndoData();
  }
  Module1::Activ_FDessin = s.d.get();
  return s;
}

// Runs the menu item on the drawing with the objects select() chooses; after
// each run the list, its runs, the selection and the history go back.
template <class Select>
void TimeCommand(benchmark::State& state, WDessin& d, const char* item, Select&& select) {
  const BenchListState kept = BenchListState::Of(d);
  const long undos = d.drawing.Array_UndoData.Count();
  std::int64_t pieces = 0;
  for (auto _ : state) {
    state.PauseTiming();
    select(d);
    d.Settle_Index();
    state.ResumeTiming();
    d.HandleMenuItem(item);
    state.PauseTiming();
    pieces = d.Dim_Liste;
    if (d.drawing.Array_UndoData.Count() != undos + 1) state.SkipWithError("no step");
    {
      DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
      kept.RestoreInto(edit);
      edit.Clear_Selection();
    }
    // The trimmed lines themselves changed: the next run starts from the
    // same ends again.
    while (d.drawing.Array_UndoData.Count() > undos)
      d.drawing.Array_UndoData.Remove(d.drawing.Array_UndoData.LastIndex());
    d.drawing.Array_RedoData.clear();
    state.ResumeTiming();
  }
  BenchMain::Did(state, "objects_after", static_cast<double>(pieces));
}

// The lines' ends, put back after a run that moved them.
struct Ends {
  std::vector<std::array<double, 4>> ends;
  static Ends Of(const WDessin& d) {
    Ends e;
    for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) {
      const Objet_Dessin& o = *d.Liste_Objet[i];
      e.ends.push_back({o.LPointsX[0], o.LPointsY[0], o.LPointsX[1], o.LPointsY[1]});
    }
    return e;
  }
  void Restore(WDessin& d) const {
    for (std::int64_t i = 1; i <= static_cast<std::int64_t>(ends.size()); ++i) {
      Objet_Dessin& o = *d.Liste_Objet[i];
      const auto& e = ends[static_cast<std::size_t>(i - 1)];
      o.LPointsX[0] = e[0];
      o.LPointsY[0] = e[1];
      o.LPointsX[1] = e[2];
      o.LPointsY[1] = e[3];
      o.isSelected = false;  // a deleted line comes back unmarked
      o.Min_Max();
    }
  }
};

void BM_Snapshot(benchmark::State& state) {
  WDessin& d = *SceneOf(state.range(0), 0).d;
  TimeSnapshots(state, d, false);
}

// range(1): 0 circle, 1 polygon; range(2): 1 the lines clear of the box
// decided by their boxes, 0 every line trimmed.
void BM_CutLinesWithObject(benchmark::State& state) {
  Scene& s = SceneOf(state.range(0), static_cast<int>(state.range(1)));
  Trimming::decideByBoxes = state.range(2) == 1;
  const Ends ends = Ends::Of(*s.d);
  TimeCommand(state, *s.d, "ActionCutlinesWRO", [&](WDessin& d) {
    ends.Restore(d);
    d.Selectionne_Objet(s.outline, false);
  });
  ends.Restore(*s.d);
  Trimming::decideByBoxes = true;
}

// n horizontal lines across n vertical ones.
std::map<long, Ref<WDessin>> g_grids;
WDessin& GridOf(long n) {
  Ref<WDessin>& d = g_grids[n];
  if (!d) {
    d = NewBenchDrawing();
    for (long k = 0; k < n; ++k)
      BenchBuilding(*d)->Add_Line(0, 5 + 10.0 * k, 10.0 * n, 5 + 10.0 * k, kStyle);
    for (long k = 0; k < n; ++k)
      BenchBuilding(*d)->Add_Line(5 + 10.0 * k, 0, 5 + 10.0 * k, 10.0 * n, kStyle);
    DocumentEdit(*d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Set_Run(0, 1, d->Dim_Liste);
    d->Reset_UndoData();
  }
  Module1::Activ_FDessin = d.get();
  return *d;
}

void BM_GridSnapshot(benchmark::State& state) {
  WDessin& d = GridOf(state.range(0));
  TimeSnapshots(state, d, false);
}

void BM_CutLinesWithLinesGrid(benchmark::State& state) {
  WDessin& g = GridOf(state.range(0));
  const Ends ends = Ends::Of(g);
  TimeCommand(state, g, "ActionCutlineswithlines", [&](WDessin& d) {
    ends.Restore(d);
    d.Selectionne_Objet(1, false);
    for (std::int64_t i = 2; i <= d.Dim_Liste; ++i) d.Selectionne_Objet(i, true);
  });
  ends.Restore(g);
}

// Every line of the scattered drawing selected, cut where they cross.
void BM_CutLinesWithLinesScattered(benchmark::State& state) {
  Scene& s = SceneOf(state.range(0), 0);
  const Ends ends = Ends::Of(*s.d);
  TimeCommand(state, *s.d, "ActionCutlineswithlines", [&](WDessin& d) {
    ends.Restore(d);
    d.Selectionne_Objet(1, false);
    for (std::int64_t i = 2; i < s.outline; ++i) d.Selectionne_Objet(i, true);
  });
  ends.Restore(*s.d);
}

BENCHMARK(BM_Snapshot)->Arg(10000)->Arg(100000)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutLinesWithObject)
    ->Args({10000, 0, 1})
    ->Args({100000, 0, 1})
    ->Args({100000, 0, 0})
    ->Args({10000, 1, 1})
    ->Args({100000, 1, 1})
    ->Args({100000, 1, 0})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridSnapshot)->Arg(250)->Arg(500)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutLinesWithLinesScattered)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutLinesWithLinesGrid)
    ->Arg(250)
    ->Arg(500)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
const BenchMain::Stage stage{
    [] {
      Services::install(std::make_unique<ConfirmingServices>());
    },
    [] {
      for (auto& [k, s] : g_scenes) s.d->Event_Closing();
      for (auto& [k, d] : g_grids) d->Event_Closing();
      g_scenes.clear();
      g_grids.clear();
    }};
}  // namespace

}  // namespace bench_trimming
