// Costs of the line-attribute editors: a custom width, dash pattern and end
// head typed into their dialogs (answered by a scripted hand) and applied
// from the attribute palette to 10 000 and 100 000 selected objects, each
// beside the baseline of one undo snapshot of the same drawing; and
// painting the dash editor's list and the arrow editor's grid.
#include <benchmark/benchmark.h>

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <functional>
#include <map>
#include <memory>

#include "BenchDrawing.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "core/Attribut_Palette.h"
#include "core/Module1.h"
#include "dialogs/DialogArrow.h"
#include "dialogs/DialogPointille.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "objects/Undo_Data.h"
#include "platform/Picture.h"
#include "ui/ControlSet.h"
#include "ui/PopupMenu.h"

namespace {

// The dialogs are answered at once by the hand of the timed step.
class BenchDialogServices : public BenchQuietServices {
 public:
  int RunModal(QDialog& dialog) override {
    if (hand) hand(dialog);
    return dialog.result();
  }
  std::function<void(QDialog&)> hand;
};
BenchDialogServices* g_services = nullptr;

void Type(QDialog& d, const char* name, const QString& text, int index = -1) {
  for (QLineEdit* f : d.findChildren<QLineEdit*>(name))
    if (index < 0 || ControlSet::Index(f) == index) f->setText(text);
}
void Press(QDialog& d, const char* name) {
  if (auto* b = d.findChild<QAbstractButton*>(name)) b->click();
}

std::map<long, Ref<WDessin>> g_drawings;

// The selected grid of n objects, made once for each n, in front.
WDessin& SelectedDrawingOf(long n) {
  Ref<WDessin>& d = g_drawings[n];
  if (!d) d = NewSelectedGridDrawing(n);
  Module1::Activ_FDessin = d.get();
  return *d;
}

std::int64_t g_tag = -999;
QAction* ChooseTag(QMenu& menu, const QPoint&) {
  for (QAction* a : menu.actions())
    if (a->data().toLongLong() == g_tag) return a;
  return nullptr;
}

void BM_Snapshot(benchmark::State& state) {
  WDessin& d = SelectedDrawingOf(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(d.Enregistre_Undo(false));
}

// One edit typed and applied on all range(0) objects, the typed value
// alternating so that every run changes them; the step each run records
// is dropped, untimed.
void TimeEdits(benchmark::State& state, std::int64_t tag,
               const std::function<void(QDialog&, bool)>& answer,
               const std::function<void()>& open) {
  WDessin& d = SelectedDrawingOf(state.range(0));
  const long undos = d.Array_UndoData.Count();
  bool odd = false;
  for (auto _ : state) {
    odd = !odd;
    g_tag = tag;
    g_services->hand = [&](QDialog& box) { answer(box, odd); };
    open();
    state.PauseTiming();
    if (d.Array_UndoData.Count() != undos + 1) {
      state.SkipWithError("no step recorded");
      break;
    }
    while (d.Array_UndoData.Count() > undos) d.Array_UndoData.Remove(d.Array_UndoData.LastIndex());
    state.ResumeTiming();
  }
  g_services->hand = nullptr;
}

void BM_CustomWidth(benchmark::State& state) {
  TimeEdits(
      state, 9,
      [](QDialog& box, bool odd) {
        Type(box, "EditField1", odd ? "2.5" : "3.5");
        Press(box, "PushButton1");
      },
      [] { Attribut_Palette::Current().PopupMenu1_MouseDown(); });
}

void BM_CustomDash(benchmark::State& state) {
  Attribut_Palette::Current().fl_ObjectWithArrow = false;
  TimeEdits(
      state, Attribut_Palette::DashOtherTag,
      [](QDialog& box, bool odd) {
        Type(box, "mEditField", odd ? "6" : "5", 0);
        Type(box, "mEditField", "3", 1);
        Press(box, "PushButton1");
      },
      [] { Attribut_Palette::Current().CDottedLine_MouseDown(70, 142); });
}

void BM_CustomHead(benchmark::State& state) {
  Attribut_Palette::Current().fl_ObjectWithArrow = true;
  TimeEdits(
      state, Attribut_Palette::ArrowEditTag,
      [](QDialog& box, bool odd) {
        Press(box, "RB_triangle");
        Type(box, "dim1EditField", odd ? "9" : "10");
        Type(box, "dim2EditField", "4");
        Press(box, "PushButton1");
      },
      [] { Attribut_Palette::Current().CDottedLine_MouseDown(130, 142); });
}

void BM_DashList(benchmark::State& state) {
  DialogPointille d;
  d.Event_Opening();
  Picture list(130, 150);
  for (auto _ : state) {
    d.Canvas1_Paint(list.graphics(), 130, 150);
    benchmark::DoNotOptimize(list.image());
  }
}

void BM_ArrowGrid(benchmark::State& state) {
  DialogArrow d;
  d.Event_Opening();
  Picture grid(400, 20);
  for (auto _ : state) {
    d.Canvas1_Paint(grid.graphics(), 400, 20);
    benchmark::DoNotOptimize(grid.image());
  }
}

BENCHMARK(BM_Snapshot)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CustomWidth)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_CustomDash)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_CustomHead)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_DashList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArrowGrid)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  Tarnwick app(argc, argv);
  Startup::PrepareRuntime();
  auto services = std::make_unique<BenchDialogServices>();
  g_services = services.get();
  std::unique_ptr<Services> previous = Services::install(std::move(services));
  {
    BenchPalettes palettes;
    palettes.attributes.Event_Opening();
    palettes.attributes.Update_PopupMenu1();
    PopupMenu::Chooser = ChooseTag;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PopupMenu::Chooser = nullptr;
    Module1::Activ_FDessin = nullptr;
    for (auto& [n, d] : g_drawings) d->Event_Closing();
    g_drawings.clear();
  }
  Services::install(std::move(previous));
  Startup::ReleaseRuntime();
  return 0;
}
