// Costs of the cutting and corner tools on drawings of 10 000 and 100 000
// mixed objects, as a user works them through the canvas at zoom 1: one
// click of the cut-lines tool (8) and of the scissors (38), one stroke of
// extend and cut (12), chamfer (33) and fillet (34), and one drag step of a
// stroke; each beside the baselines of one pointer move with the line tool
// and of one undo snapshot of the same drawing, which every action records. The tool's objects are
// added among the scattered ones before each run and everything the run
// changed is put back after it, untimed.
#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>
#include <functional>
#include <map>
#include <memory>

#include "BenchDrawing.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "core/CursorId.h"
#include "core/Module1.h"
#include "core/ToolId.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "objects/Undo_Data.h"
#include "platform/Services.h"

namespace bench_cutting {

namespace {

class QuietServices : public BenchQuietServices {
 public:
  void Beep() override {}
  void ShowMessage(const QString&) override {}
  void ShowNotice(const QString&) override {}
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

void BM_Snapshot(benchmark::State& state) {
  WDessin& d = DrawingOf(state.range(0));
  TimeSnapshots(state, d, false);
}

// The line tool's snap search at each pointer move over the drawing.
void BM_LineToolPointerMove(benchmark::State& state) {
  WDessin& d = DrawingOf(state.range(0));
  g_tools->Set_Tool(Tool::Line);
  Module1::IDCursor = Cursor::Cross;
  PointerAside(d);
  std::int64_t i = 0, followed = 0;
  for (auto _ : state) {
    followed += MovePointer(d, 20 + (i * 37) % 780, 20 + (i * 53) % 430) ? 1 : 0;
    ++i;
    benchmark::DoNotOptimize(d.snap.Last_Attirant);
  }
  d.Canvas1_MouseExit();
  g_tools->Set_Tool(Tool::Arrow);
  BenchMain::Did(state, "moves_followed", static_cast<double>(followed));
}

// A drag step of a chamfer's stroke, the button held: the snap to the
// object under the pointer, the stroke hidden from its own search.
void BM_StrokePointerMove(benchmark::State& state) {
  WDessin& d = DrawingOf(state.range(0));
  g_tools->Set_Tool(Tool::Chamfer);
  Module1::IDCursor = Cursor::CutExtend;
  const BenchListState kept = BenchListState::Of(d);
  d.Canvas1_MouseDown(350, 300);
  d.Canvas1_MouseDrag(351, 301);  // the first step finds the stroke appended
  std::int64_t i = 0, moved = 0;
  const std::int64_t rebuilds = d.Index_Rebuilds();
  for (auto _ : state) {
    const Objet_Dessin::Points x = d.Liste_Objet[d.Dim_Liste]->LPointsX;
    const Objet_Dessin::Points y = d.Liste_Objet[d.Dim_Liste]->LPointsY;
    d.Canvas1_MouseDrag(20 + (i * 37) % 780, 20 + (i * 53) % 430);
    ++i;
    benchmark::DoNotOptimize(d.snap.Last_Attirant);
    // The stroke, the last object, follows the pointer.
    moved += d.Dim_Liste > static_cast<int64_t>(kept.objects.size()) - 1 &&
                     PointsMoved(*d.Liste_Objet[d.Dim_Liste], x, y)
                 ? 1
                 : 0;
  }
  BenchMain::Did(state, "stroke_moved", static_cast<double>(moved));
  state.counters["index_rebuilds"] =
      static_cast<double>(d.Index_Rebuilds() - rebuilds) / static_cast<double>(state.iterations());
  {
    DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
    kept.RestoreInto(edit);
    edit.Clear_Selection();
  }
  d.Clear_Press_State();
  g_tools->Set_Tool(Tool::Arrow);
}

// Runs the gesture with the tool on the drawing holding the objects that
// add() appends; after each run the list, its run, the selection and the
// undo history are put back as they were, untimed.
void TimeTool(benchmark::State& state, Tool::Id tool, std::int64_t cursor,
              const std::function<void(WDessin&)>& add,
              const std::function<void(WDessin&)>& gesture) {
  WDessin& d = DrawingOf(state.range(0));
  Module1::OptionToolCutLine = 3;
  Module1::OptionToolCutSecondLine = true;
  Module1::OptionToolChanfrein = 1;
  Module1::g_DimToolChanfrein = 20;
  Module1::OptionToolConge = 2;
  Module1::g_DimToolConge = 20;
  const BenchListState kept = BenchListState::Of(d);
  const long undos = d.drawing.Array_UndoData.Count();
  std::int64_t changed = 0, objects = 0;
  std::int64_t rebuilds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::int64_t first = d.Dim_Liste + 1;
    add(d);
    d.Hierarchise_Objets(first);
    d.Settle_Index();
    g_tools->Set_Tool(tool);
    Module1::IDCursor = cursor;
    const std::int64_t before = d.Index_Rebuilds();
    BenchChanges changes(d);
    state.ResumeTiming();
    gesture(d);
    state.PauseTiming();
    rebuilds += d.Index_Rebuilds() - before;
    if (d.drawing.Array_UndoData.Count() > undos) ++changed;
    objects += changes.SeeChanges();
    {
      DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
      kept.RestoreInto(edit);
      edit.Clear_Selection();
    }
    while (d.drawing.Array_UndoData.Count() > undos)
      d.drawing.Array_UndoData.Remove(d.drawing.Array_UndoData.LastIndex());
    d.drawing.Array_RedoData.clear();
    state.ResumeTiming();
  }
  g_tools->Set_Tool(Tool::Arrow);
  // The index is rebuilt whole after the list changed (a stroke appended at
  // the press is one such change).
  state.counters["index_rebuilds"] =
      static_cast<double>(rebuilds) / static_cast<double>(state.iterations());
  if (changed != static_cast<std::int64_t>(state.iterations())) state.SkipWithError("no step");
  // The objects the gestures cut, joined, shortened or made.
  BenchMain::Did(state, "objects_changed", static_cast<double>(objects));
}

void Click(WDessin& d, std::int64_t x, std::int64_t y) {
  d.Canvas1_MouseDown(x, y);
  d.Canvas1_MouseUp(x, y);
}

void Stroke(WDessin& d, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
  d.Canvas1_MouseDown(x0, y0);
  d.Canvas1_MouseDrag((x0 + x1) / 2, (y0 + y1) / 2);
  d.Canvas1_MouseDrag(x1, y1);
  d.Canvas1_MouseUp(x1, y1);
}

const ObjectStyle kStyle{.width = 1, .lineColour = 3};

// A line 200 long crossed by two others, and whatever else it meets;
// clicked between the two.
void BM_CutLines(benchmark::State& state) {
  TimeTool(
      state, Tool::CutLines, Cursor::Cutting,
      [](WDessin& d) {
        BenchBuilding(d)->Add_Line(350, 150, 350, 250, kStyle);
        BenchBuilding(d)->Add_Line(450, 150, 450, 250, kStyle);
        BenchBuilding(d)->Add_Line(300, 200, 500, 200, kStyle);
      },
      [](WDessin& d) { Click(d, 400, 200); });
}

// A circle opened at the press.
void BM_Scissors(benchmark::State& state) {
  TimeTool(
      state, Tool::Scissors, Cursor::Cutting,
      [](WDessin& d) { BenchBuilding(d)->Add_Oval(350, 150, 450, 250, kStyle); },
      [](WDessin& d) { Click(d, 450, 200); });
}

// A line extended to another it stops short of.
void BM_ExtendCut(benchmark::State& state) {
  TimeTool(
      state, Tool::CutExtend, Cursor::CutExtend,
      [](WDessin& d) {
        BenchBuilding(d)->Add_Line(300, 250, 380, 250, kStyle);
        BenchBuilding(d)->Add_Line(450, 220, 450, 300, kStyle);
      },
      [](WDessin& d) { Stroke(d, 340, 250, 450, 260); });
}

void AddCorner(WDessin& d) {
  BenchBuilding(d)->Add_Line(300, 300, 400, 300, kStyle);
  BenchBuilding(d)->Add_Line(400, 300, 400, 400, kStyle);
}

void BM_Chamfer(benchmark::State& state) {
  TimeTool(state, Tool::Chamfer, Cursor::CutExtend, AddCorner,
           [](WDessin& d) { Stroke(d, 350, 300, 400, 350); });
}

void BM_Fillet(benchmark::State& state) {
  TimeTool(state, Tool::Fillet, Cursor::CutExtend, AddCorner,
           [](WDessin& d) { Stroke(d, 350, 300, 400, 350); });
}

BENCHMARK(BM_LineToolPointerMove)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrokePointerMove)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Snapshot)->Arg(10000)->Arg(100000)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutLines)->Arg(10000)->Arg(100000)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scissors)->Arg(10000)->Arg(100000)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtendCut)->Arg(10000)->Arg(100000)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Chamfer)->Arg(10000)->Arg(100000)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fillet)->Arg(10000)->Arg(100000)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
const BenchMain::Stage stage{[] {
                               Services::install(std::make_unique<QuietServices>());
                               g_tools = Module1::mTools_Palette;
                             },
                             [] { CloseBenchDrawings(g_drawings); }};
}  // namespace

}  // namespace bench_cutting
