// Groups, opacity and symbol drops on a drawing of 100 000 objects, all
// selected: grouping, ungrouping to the first level, renumbering every
// group as a read does, the line opacity of the selection, and dropping a
// symbol of 10 000 objects. The yardstick is one undo snapshot of the same
// drawing, which grouping and the opacity change take themselves.
#include <benchmark/benchmark.h>

#include <QtCore/QMimeData>
#include <cstdio>

#include "BenchDrawing.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "core/Module1.h"
#include "document/DocumentEdit.h"
#include "document/Pallet_Library.h"
#include "objects/Undo_Data.h"
#include "platform/Services.h"

namespace bench_groups {

namespace {

// Questions take the answer a test names; the Option key is held when
// asked, so that ungrouping asks its question.
class GroupBenchServices : public BenchQuietServices {
 public:
  void ShowMessage(const QString& text) override {
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
  }
  void ShowNotice(const QString& text) override { ShowMessage(text); }
  int Ask(const QString&, const QString&, const QStringList&, int, int) override { return answer; }
  Keys::Modifiers LiveModifiers() override { return option; }
  int answer = 0;
  Keys::Modifiers option;
};

GroupBenchServices* g_services = nullptr;
constexpr long kObjects = 100000;

Ref<WDessin>& Drawing() {
  static Ref<WDessin> d;
  return d;
}

// Every object selected, in groups of 50, inside one outer group when
// nested.
void SelectAndGroup(WDessin& d, bool nested) {
  d.Select_All();
  for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) {
    Objet_Dessin& o = *d.Liste_Objet[i];
    o.Num_Group.clear();
    o.Num_Group.Append(1 + i / 50);
    if (nested) o.Num_Group.Append(1000000);
    o.isGrouped = true;
  }
  d.drawing.Nb_groupe = 1000000;
}

void BM_Snapshot(benchmark::State& state) {
  WDessin& d = *Drawing();
  TimeSnapshots(state, d, true);
}

// Times step on the drawing as prepare leaves it, counting the objects
// each run changed.
template <class Prepare, class Step>
void TimeGroupStep(benchmark::State& state, Prepare prepare, Step step) {
  WDessin& d = *Drawing();
  double changed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    prepare(d);
    BenchChanges changes(d);
    state.ResumeTiming();
    step(d);
    state.PauseTiming();
    changed += static_cast<double>(changes.SeeChanges());
    state.ResumeTiming();
  }
  BenchMain::Did(state, "changed", changed);
}

void BM_GroupSelection(benchmark::State& state) {
  TimeGroupStep(
      state,
      [](WDessin& d) {
        SelectAndGroup(d, false);
        d.drawing.Array_UndoData.clear();
      },
      [](WDessin& d) { d.Group_Selection(); });
}

void BM_UngroupKeepFirst(benchmark::State& state) {
  g_services->option.option = true;
  g_services->answer = 1;
  TimeGroupStep(
      state,
      [](WDessin& d) {
        SelectAndGroup(d, true);
        d.drawing.Array_UndoData.clear();
      },
      [](WDessin& d) { d.UnGroup_Selection(); });
  g_services->option.option = false;
}

void BM_Renumber(benchmark::State& state) {
  TimeGroupStep(
      state, [](WDessin& d) { SelectAndGroup(d, true); },
      [](WDessin& d) { d.Renum_Decompos_Groupe(); });
}

void BM_LineOpacity(benchmark::State& state) {
  WDessin& d = *Drawing();
  d.Select_All();
  d.drawing.Array_UndoData.clear();
  long k = 0;
  BenchChanges changes(d);
  for (auto _ : state) {
    d.Transparency_Line_Change(20 + (++k % 50));
    state.PauseTiming();
    changes.SeeChanges();
    state.ResumeTiming();
  }
  BenchMain::Did(state, "changed", changes.Total());
}

void BM_DropSymbol10k(benchmark::State& state) {
  Ref<WDessin> library = NewLinesAndRectsDrawing(10000);
  for (std::int64_t i = 1; i <= library->Dim_Liste; ++i) {
    library->Liste_Objet[i]->Num_Group.Append(1 + i / 10);
    library->Liste_Objet[i]->isGrouped = true;
  }
  Module1::mPallet_Library->Library_WDessin = library;
  QMimeData data;
  data.setData(Pallet_Library::DragMimeType, "0");
  std::int64_t dropped = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Ref<WDessin> d = NewLinesAndRectsDrawing(kObjects);
    state.ResumeTiming();
    d->Canvas1_DropObject(data, 100, 100);
    state.PauseTiming();
    dropped += d->Dim_Liste - kObjects;
    d->Event_Closing();
    d = Ref<WDessin>();
    state.ResumeTiming();
  }
  Module1::mPallet_Library->Library_WDessin = Ref<WDessin>();
  library->Event_Closing();
  BenchMain::Did(state, "objects_dropped", static_cast<double>(dropped));
}

BENCHMARK(BM_Snapshot)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GroupSelection)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_UngroupKeepFirst)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Renumber)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LineOpacity)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DropSymbol10k)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

namespace {
const BenchMain::Stage stage{[] {
                               auto services = std::make_unique<GroupBenchServices>();
                               g_services = services.get();
                               Services::install(std::move(services));
                               Drawing() = NewLinesAndRectsDrawing(kObjects);
                             },
                             [] {
                               Drawing()->Event_Closing();
                               Drawing() = Ref<WDessin>();
                             }};
}  // namespace

}  // namespace bench_groups
