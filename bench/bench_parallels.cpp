// Costs of the parallels on drawings of 10 000 and 100 000 mixed objects:
// the command (its dialog answered OK at once) on 1 000 and 10 000 selected
// objects, one copy each side, beside one undo snapshot of the same
// drawing, which the command records; one live drag step of the parallels
// tool making 5 parallels of a polygon of 1 000 and of 10 000 vertices,
// beside one pointer move of the line tool.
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
#include "core/CursorId.h"
#include "core/Module1.h"
#include "core/ToolId.h"
#include "document/DocumentEdit.h"
#include "document/DrawingTool.h"
#include "document/WDessin.h"
#include "objects/Undo_Data.h"
#include "platform/Services.h"
#include "tools/parallels/Parallels.h"

namespace bench_parallels {

namespace {

// The dialogs are answered OK as soon as they show.
class AnsweringServices : public BenchQuietServices {
 public:
  int RunModal(QDialog& dialog) override {
    if (auto* ok = dialog.findChild<QPushButton*>("PushButton1")) ok->click();
    return QDialog::Accepted;
  }
};

Tools_Palette* g_tools = nullptr;
std::map<long, Ref<WDessin>> g_drawings;

WDessin& DrawingOf(long n) {
  Ref<WDessin>& d = g_drawings[n];
  if (!d) {
    d = MakeMixedBenchDrawing(n);
    d->display.Coef_Zoom = 1;
    d->display.deltax = d->display.deltay = 0;
  }
  Module1::Activ_FDessin = d.get();
  return *d;
}

void Settings() {
  Module1::g_para_NbFoisIn = Module1::g_para_NbFoisOut = 1;
  Module1::g_para_DecalIn = Module1::g_para_DecalOut = 1;
  Module1::fl_Parallel_on_ActiveLayer = false;
}

void BM_Snapshot(benchmark::State& state) {
  WDessin& d = DrawingOf(state.range(0));
  TimeSnapshots(state, d, false);
}

// Action > "Parallels..." on range(1) selected objects, those that take
// parallels first (texts and pictures do not; a quarter of the mixed
// drawing), so that a whole drawing can be selected; the drawing put back
// after each.
void BM_ParallelsCommand(benchmark::State& state) {
  WDessin& d = DrawingOf(state.range(0));
  Settings();
  const BenchListState kept = BenchListState::Of(d);
  const long undos = d.drawing.Array_UndoData.Count();
  bool allMade = true;
  long makers = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
      edit.Clear_Selection();
      long chosen = 0;
      makers = 0;
      for (int takes = 1; takes >= 0; --takes)
        for (std::int64_t i = 1; i <= d.Dim_Liste && chosen < state.range(1); ++i)
          if ((i % 8 != 7 && i % 8 != 0) == (takes == 1)) {  // texts and pictures last
            d.Liste_Objet[i]->isSelected = true;
            edit.Add_Selected(i);
            ++chosen;
            makers += takes;
          }
    }
    d.Settle_Index();
    state.ResumeTiming();
    Parallels::DialParallele(d, true);
    state.PauseTiming();
    if (d.Dim_Liste != static_cast<std::int64_t>(kept.objects.size()) - 1 + 2 * makers)
      allMade = false;
    {
      DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
      kept.RestoreInto(edit);
      edit.Clear_Selection();
    }
    for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) d.Liste_Objet[i]->isSelected = false;
    while (d.drawing.Array_UndoData.Count() > undos)
      d.drawing.Array_UndoData.Remove(d.drawing.Array_UndoData.LastIndex());
    d.drawing.Array_RedoData.clear();
    state.ResumeTiming();
  }
  if (!allMade) state.SkipWithError("not one copy each side");
  BenchMain::Did(state, "copies", static_cast<double>(2 * makers));
}

// The pointer positions the moves visit, over the scattered objects.
std::int64_t PX(std::int64_t i) { return 20 + (i * 37) % 780; }
std::int64_t PY(std::int64_t i) { return 20 + (i * 53) % 430; }

void BM_LineToolPointerMove(benchmark::State& state) {
  WDessin& d = DrawingOf(state.range(0));
  g_tools->Set_Tool(Tool::Line);
  Module1::IDCursor = Cursor::Cross;
  PointerAside(d);
  std::int64_t i = 0, followed = 0;
  for (auto _ : state) {
    followed += MovePointer(d, PX(i), PY(i)) ? 1 : 0;
    ++i;
    benchmark::DoNotOptimize(d.snap.Last_Attirant);
  }
  d.Canvas1_MouseExit();
  g_tools->Set_Tool(Tool::Arrow);
  BenchMain::Did(state, "moves_followed", static_cast<double>(followed));
}

// A polygon of range(1) vertices: one long side across the canvas, pressed
// in its middle, and a tail of short sides on a circle beyond the scattered
// objects. Each step makes 5 parallels of it at the pointer's distance.
void BM_LiveParallelsStep(benchmark::State& state) {
  WDessin& d = DrawingOf(state.range(0));
  Settings();
  const BenchListState kept = BenchListState::Of(d);
  const long undos = d.drawing.Array_UndoData.Count();
  const std::int64_t first = d.Dim_Liste + 1;
  const ObjectStyle style{.width = 1, .lineColour = 3};
  {
    DocumentEdit edit(d, DocumentEdit::Quiet);
    d.Add_Polygon(100, 250, style);
  }
  d.Add_PointToPolygon(700, 250);
  const long tail = state.range(1) - 2;
  for (long k = 1; k <= tail; ++k) {
    const double t = 6.283185307179586 * static_cast<double>(k) / static_cast<double>(tail);
    d.Add_PointToPolygon(5000 + 300 * std::cos(t), 250 + 300 * std::sin(t));
  }
  d.Hierarchise_Objets(first);
  {
    DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
    edit.Clear_Selection();
  }
  d.Settle_Index();
  Module1::g_para_modeStatic = 1;
  Module1::g_para_option = 0;
  Module1::g_para_number = 5;
  g_tools->Set_Tool(Tool::Parallels);
  Module1::IDCursor = Cursor::Parallels;
  d.Canvas1_MouseMove(330, 250);
  d.Canvas1_MouseDown(330, 250);
  if (d.snap.Ref_Perp != d.Dim_Liste) state.SkipWithError("the press did not take the polygon");
  std::int64_t i = 0, made = 0;
  for (auto _ : state) {
    const CheckedArray<Ref<Objet_Dessin>> before = d.Active_Tool().Parallels().copies;
    d.Canvas1_MouseDrag(330 + i % 7, 260 + i % 20);
    ++i;
    const CheckedArray<Ref<Objet_Dessin>>& copies = d.Active_Tool().Parallels().copies;
    benchmark::DoNotOptimize(copies.Count());
    // Each step makes its copies anew.
    for (long k = 0; k < copies.Count(); ++k)
      made += k >= before.Count() || copies[k] != before[k] ? 1 : 0;
  }
  BenchMain::Did(state, "copies_made", static_cast<double>(made));
  if (d.Active_Tool().Parallels().copies.Count() != 5)
    state.SkipWithError("not five parallels on show");
  d.Canvas1_MouseUp(330, 260);
  {
    DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
    kept.RestoreInto(edit);
    edit.Clear_Selection();
  }
  for (std::int64_t k = 1; k <= d.Dim_Liste; ++k) d.Liste_Objet[k]->isSelected = false;
  while (d.drawing.Array_UndoData.Count() > undos)
    d.drawing.Array_UndoData.Remove(d.drawing.Array_UndoData.LastIndex());
  d.drawing.Array_RedoData.clear();
  Module1::g_para_modeStatic = 0;
  g_tools->Set_Tool(Tool::Arrow);
}

}  // namespace

BENCHMARK(BM_Snapshot)->Arg(10000)->Arg(100000)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParallelsCommand)
    ->Args({10000, 1000})
    ->Args({10000, 10000})
    ->Args({100000, 1000})
    ->Args({100000, 10000})
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineToolPointerMove)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LiveParallelsStep)
    ->Args({10000, 1000})
    ->Args({10000, 10000})
    ->Args({100000, 1000})
    ->Args({100000, 10000})
    ->Unit(benchmark::kMicrosecond);

namespace {
const BenchMain::Stage stage{[] {
                               Services::install(std::make_unique<AnsweringServices>());
                               g_tools = Module1::mTools_Palette;
                             },
                             [] { CloseBenchDrawings(g_drawings); }};
}  // namespace

}  // namespace bench_parallels
