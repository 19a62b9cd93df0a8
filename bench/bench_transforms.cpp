// Costs of the transform and arrange commands as the menus run them, their
// prompts answered at once, on a drawing of 100 000 objects of four kinds
// with 10 000 or all 100 000 selected, and of one stretch of a quarter of
// it, each beside the baseline of one undo snapshot of the same drawing
// (the step each command records). The selection is made again and the
// step taken off, untimed, between runs.
#include <benchmark/benchmark.h>

#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <memory>
#include <vector>

#include "BenchDrawing.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "document/DialogMovePoints.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "objects/Undo_Data.h"
#include "platform/Services.h"
#include "tools/Stretch.h"

namespace bench_transforms {

namespace {

// The prompts are answered with the texts and the choice given, then OK;
// nothing shows, and refusals are silent.
class AnsweringServices : public BenchQuietServices {
 public:
  void Beep() override {}
  void ShowMessage(const QString&) override {}
  void ShowNotice(const QString&) override {}
  int RunModal(QDialog& box) override {
    for (const auto& [name, text] : fields) {
      if (auto* f = box.findChild<QLineEdit*>(name)) f->setText(text);
      if (auto* r = box.findChild<QRadioButton*>(name)) r->setChecked(true);
    }
    box.findChild<QPushButton*>("PushButton1")->click();
    return box.result();
  }
  std::vector<std::pair<QString, QString>> fields;
};
AnsweringServices* g_services = nullptr;

Ref<WDessin> g_drawing;

WDessin& Drawing() {
  if (!g_drawing) {
    g_drawing = NewBenchDrawing();
    AddFourKindScene(*g_drawing, 100000, true);
    DocumentEdit(*g_drawing, DocumentEdit::NoUndo | DocumentEdit::NoRepaint)
        .Set_Run(0, 1, g_drawing->Dim_Liste);
    g_drawing->Reset_UndoData();
    g_drawing->drawing.Array_UndoData.Append(g_drawing->Enregistre_Undo(true));
  }
  Module1::Activ_FDessin = g_drawing.get();
  return *g_drawing;
}

// Every tenth object up to count of them (all when count is the drawing's
// size), so that a selection of 10 000 is spread over the whole drawing.
void SelectSpread(WDessin& d, std::int64_t count) {
  DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
  for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) d.Liste_Objet[i]->isSelected = false;
  const std::int64_t step = d.Dim_Liste / count;
  CheckedArray<std::int64_t> selected(0);
  for (std::int64_t i = 1, n = 0; i <= d.Dim_Liste && n < count; i += step, ++n) {
    d.Liste_Objet[i]->isSelected = true;
    selected.Append(i);
  }
  edit.Set_Selection(selected, selected.LastIndex());
}

// Times the menu item with range(0) objects selected; what it recorded is
// taken off the undo stack after each run, untimed. Odd and even runs may
// answer differently (a factor and its inverse).
void TimeItem(benchmark::State& state, const char* item,
              std::vector<std::pair<QString, QString>> odd,
              std::vector<std::pair<QString, QString>> even) {
  WDessin& d = Drawing();
  const long undos = d.drawing.Array_UndoData.Count();
  bool flip = false;
  double changed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SelectSpread(d, state.range(0));
    g_services->fields = flip ? even : odd;
    flip = !flip;
    BenchChanges changes(d);
    state.ResumeTiming();
    d.HandleMenuItem(item);
    state.PauseTiming();
    changed += static_cast<double>(changes.SeeChanges());
    const bool stepped = d.drawing.Array_UndoData.Count() == undos + 1;
    while (d.drawing.Array_UndoData.Count() > undos)
      d.drawing.Array_UndoData.Remove(d.drawing.Array_UndoData.LastIndex());
    if (!stepped) {
      state.SkipWithError("no step");
      break;
    }
    state.ResumeTiming();
  }
  BenchMain::Did(state, "changed", changed);
}

void BM_Snapshot(benchmark::State& state) {
  WDessin& d = Drawing();
  TimeSnapshots(state, d, false);
}

void BM_RotateEach(benchmark::State& state) {
  TimeItem(state, "ActionRotate", {{"EditField1", "90"}, {"RadioButton1", ""}},
           {{"EditField1", "-90"}, {"RadioButton1", ""}});
}
void BM_RotateAll(benchmark::State& state) {
  TimeItem(state, "ActionRotate", {{"EditField1", "90"}, {"RadioButton2", ""}},
           {{"EditField1", "-90"}, {"RadioButton2", ""}});
}
void BM_Resize(benchmark::State& state) {
  TimeItem(state, "ActionScale", {{"EditField1", "2"}}, {{"EditField1", "0.5"}});
}
void BM_MirrorH(benchmark::State& state) { TimeItem(state, "ActionMirrorhorizontal", {}, {}); }
void BM_AlignLeft(benchmark::State& state) { TimeItem(state, "AlignLeft", {}, {}); }
void BM_DistributeLeft(benchmark::State& state) { TimeItem(state, "DistributeLeft", {}, {}); }
void BM_SendBackward(benchmark::State& state) { TimeItem(state, "ActionSendBackward", {}, {}); }
void BM_SendForward(benchmark::State& state) { TimeItem(state, "ActionSendForward", {}, {}); }

// The stretch of what a marquee over the drawing's top-left quarter holds
// (about 25 000 objects, those across its edges stretched), as the arrow's
// release runs it with Option held.
void BM_StretchQuarter(benchmark::State& state) {
  WDessin& d = Drawing();
  const long undos = d.drawing.Array_UndoData.Count();
  bool flip = false;
  double changed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Objet_Dessin& r = *d.Liste_Objet[0];
    r.LPointsX[0] = 0;
    r.LPointsY[0] = 0;
    r.LPointsX[1] = 2000;
    r.LPointsY[1] = 1150;
    r.Min_Max();
    DialogMovePoints::Instance().EditField1 = flip ? "-3" : "3";
    DialogMovePoints::Instance().EditField2 = "0";
    g_services->fields = {};
    flip = !flip;
    BenchChanges changes(d);
    state.ResumeTiming();
    const bool moved = Stretch::Stretch_Typed(d, false);
    state.PauseTiming();
    changed += static_cast<double>(changes.SeeChanges());
    while (d.drawing.Array_UndoData.Count() > undos)
      d.drawing.Array_UndoData.Remove(d.drawing.Array_UndoData.LastIndex());
    if (!moved) {
      state.SkipWithError("refused");
      break;
    }
    state.ResumeTiming();
  }
  BenchMain::Did(state, "changed", changed);
}

BENCHMARK(BM_Snapshot)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RotateEach)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_RotateAll)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_Resize)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_MirrorH)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_AlignLeft)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_DistributeLeft)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_SendBackward)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_SendForward)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_StretchQuarter)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace

namespace {
const BenchMain::Stage stage{[] {
                               auto services = std::make_unique<AnsweringServices>();
                               g_services = services.get();
                               Services::install(std::move(services));
                             },
                             [] {
                               if (g_drawing) g_drawing->Event_Closing();
                               g_drawing.reset();
                               g_services = nullptr;
                             }};
}  // namespace

}  // namespace bench_transforms
