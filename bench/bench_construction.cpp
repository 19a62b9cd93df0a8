// Costs of the construction tools on drawings of 10 000 and 100 000 mixed
// objects, worked through the canvas at zoom 1: one drag step of a line
// held perpendicular to a polygon of 10 000 vertices and to a spline of
// about 10 000 curve points, one held tangent to an ellipse, and one
// pointer move of the rotation tool with 1 000 objects selected, each
// beside the baseline of one pointer move with the line tool; one mirror
// about a drawn axis of 10 000 and of 100 000 selected objects beside one
// undo snapshot of the same drawing, which the mirror records.
#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>
#include <cmath>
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
#include "geometry/Geometrie.h"
#include "objects/Objet_Spline.h"
#include "objects/Undo_Data.h"
#include "platform/Services.h"
#include "tools/RotationTools.h"

namespace bench_construction {

namespace {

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

// A line pressed on the reference that add() appends on top of the
// drawing, at the canvas point add() answers, with the snap mode set; each
// timed step drags its free end over the drawing. The list is put back
// afterwards.
void TimeHeldLine(benchmark::State& state, bool* snapMode,
                  const std::function<std::pair<std::int64_t, std::int64_t>(WDessin&)>& add) {
  WDessin& d = DrawingOf(state.range(0));
  const BenchListState kept = BenchListState::Of(d);
  const long undos = d.drawing.Array_UndoData.Count();
  const std::int64_t first = d.Dim_Liste + 1;
  const auto [px, py] = add(d);
  d.Hierarchise_Objets(first);
  d.Settle_Index();
  const std::int64_t ref = d.Dim_Liste;
  // A drag past the canvas edge scrolls the view, as the last run's may
  // have: add() answers its point with the view at the drawing's origin.
  // The reference is cleared so that the check below sees what this press
  // took, not what the last run's did.
  d.SetScrollBarValue(d.display.ScrollBar1, 0);
  d.SetScrollBarValue(d.display.ScrollBar2, 0);
  d.snap.Ref_Perp = 0;
  *snapMode = true;
  g_tools->Set_Tool(Tool::Line);
  Module1::IDCursor = Cursor::Cross;
  d.Canvas1_MouseMove(px + 40, py + 40);  // away from where the last run left it
  d.Canvas1_MouseMove(px, py);
  d.Canvas1_MouseDown(px, py);
  if (d.snap.Ref_Perp != ref) state.SkipWithError("the press did not take the reference");
  d.Canvas1_MouseDrag(px + 1, py + 1);  // the first step only records where it is
  // The held line is the last object: each step moves it.
  std::int64_t i = 0, moved = 0;
  for (auto _ : state) {
    const Objet_Dessin::Points x = d.Liste_Objet[d.Dim_Liste]->LPointsX;
    const Objet_Dessin::Points y = d.Liste_Objet[d.Dim_Liste]->LPointsY;
    d.Canvas1_MouseDrag(PX(i), PY(i));
    ++i;
    benchmark::DoNotOptimize(d.Liste_Objet[d.Dim_Liste]->LPointsX[0]);
    moved += d.Dim_Liste > ref && PointsMoved(*d.Liste_Objet[d.Dim_Liste], x, y) ? 1 : 0;
  }
  // Held on the reference: the snap kept it all along.
  state.counters["held_on_reference"] = d.snap.Ref_Perp == ref ? 1 : 0;
  BenchMain::Did(state, "line_moved", static_cast<double>(moved));
  d.Canvas1_MouseUp(PX(i), PY(i));
  {
    DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
    kept.RestoreInto(edit);
    edit.Clear_Selection();
  }
  while (d.drawing.Array_UndoData.Count() > undos)
    d.drawing.Array_UndoData.Remove(d.drawing.Array_UndoData.LastIndex());
  d.drawing.Array_RedoData.clear();
  *snapMode = false;
  g_tools->Set_Tool(Tool::Arrow);
}

const ObjectStyle kStyle{.width = 1, .lineColour = 3};

// A height below the scattered objects (which end at 2300): on a drawing of
// 100 000 of them every place among them is within snapping reach of some
// object's corner or end, which the press would take, as the nearest point,
// over the reference.
constexpr double kClear = 2450;

// A polygon of 10 000 vertices: one long side below the scattered objects,
// pressed in its middle (away from any vertex, which the snap would take
// instead), and a tail of 9 999 short sides on a circle beyond the
// scattered objects. Each step walks every side.
void BM_PerpendicularToPolygon(benchmark::State& state) {
  TimeHeldLine(state, &Module1::fl_AttirPerp, [](WDessin& d) {
    BenchBuilding(d)->Add_Polygon(100, kClear, kStyle);
    d.Add_PointToPolygon(700, kClear);
    for (int k = 1; k <= 9998; ++k) {
      const double t = 6.283185307179586 * k / 9998;
      d.Add_PointToPolygon(5000 + 300 * std::cos(t), 250 + 300 * std::sin(t));
    }
    return std::pair<std::int64_t, std::int64_t>{330, kClear};
  });
}

// A spline of 256 points, about 40 curve points a span: its first span
// below the scattered objects, pressed on its curve, the others on a wave
// beyond them.
void BM_PerpendicularToSpline(benchmark::State& state) {
  TimeHeldLine(state, &Module1::fl_AttirPerp, [](WDessin& d) {
    BenchBuilding(d)->Add_Spline(100, kClear, 700, kClear, kStyle);
    const Ref<Objet_Dessin>& s = d.Liste_Objet[d.Dim_Liste];
    s->LPointsX.Redim(255);
    s->LPointsY.Redim(255);
    for (long k = 2; k <= 255; ++k) {
      s->LPointsX[k] = 4200 + 10 * static_cast<double>(k);
      s->LPointsY[k] = 250 + 150 * std::sin(static_cast<double>(k) * 0.1);
    }
    s->Min_Max();
    const Objet_Spline& spline = *s.as<Objet_Spline>();
    const long mid = 20;
    return std::pair<std::int64_t, std::int64_t>{std::lround(spline.LocalPointsX()[mid]),
                                                 std::lround(spline.LocalPointsY()[mid])};
  });
}

// An oval of semi-axes 100 and 50 beyond the scattered objects (so that
// the press finds it alone), pressed on its outline at 45 degrees.
void BM_TangentToEllipse(benchmark::State& state) {
  TimeHeldLine(state, &Module1::fl_AttirTang, [](WDessin& d) {
    BenchBuilding(d)->Add_Oval(4100, 200, 4300, 300, kStyle);
    return std::pair<std::int64_t, std::int64_t>{std::lround(4200 + 100 * std::cos(0.785398)),
                                                 std::lround(250 - 50 * std::sin(0.785398))};
  });
}

// The rotation tool's angle shown with 1 000 objects selected: each move
// turns fresh copies of them.
void BM_RotationPointerMove(benchmark::State& state) {
  WDessin& d = DrawingOf(state.range(0));
  for (std::int64_t i = 1; i <= 1000; ++i) d.Selectionne_Objet(i * (d.Dim_Liste / 1000), true);
  g_tools->Set_Tool(Tool::Rotate);
  Module1::IDCursor = Cursor::Cross;
  d.Canvas1_MouseDown(400, 250);
  d.Canvas1_MouseDrag(450, 250);
  d.Canvas1_MouseDrag(500, 250);
  d.Canvas1_MouseUp(500, 250);
  d.Canvas1_MouseMove(500, 270);
  if (Rotation::Shown(d).step != 4) state.SkipWithError("the rotation did not reach its angle");
  std::int64_t i = 0;
  for (auto _ : state) {
    d.Canvas1_MouseMove(PX(i), PY(i));
    ++i;
    benchmark::DoNotOptimize(Rotation::Shown(d).preview.copies.size());
  }
  BenchMain::Did(state, "copies", static_cast<double>(Rotation::Shown(d).preview.copies.size()));
  d.Escape_Key();
  d.Deselect_All(false);
  g_tools->Set_Tool(Tool::Arrow);
}

// The whole drawing selected and mirrored about an axis dragged across it:
// the release mirrors and records the step. Every run mirrors back what
// the one before did (its first run also turns the elliptic arcs into
// polygons).
void BM_Mirror(benchmark::State& state) {
  WDessin& d = DrawingOf(state.range(0));
  for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) d.Selectionne_Objet(i, true);
  const long undos = d.drawing.Array_UndoData.Count();
  std::int64_t steps = 0;
  BenchChanges changes(d);
  for (auto _ : state) {
    d.HandleMenuItem("ActionSymetrie");
    d.Canvas1_MouseDown(100, 100);
    d.Canvas1_MouseDrag(300, 200);
    d.Canvas1_MouseDrag(500, 300);
    d.Canvas1_MouseUp(500, 300);
    state.PauseTiming();
    if (d.drawing.Array_UndoData.Count() > undos) ++steps;
    while (d.drawing.Array_UndoData.Count() > undos)
      d.drawing.Array_UndoData.Remove(d.drawing.Array_UndoData.LastIndex());
    d.drawing.Array_RedoData.clear();
    changes.SeeChanges();
    state.ResumeTiming();
  }
  if (steps != static_cast<std::int64_t>(state.iterations())) state.SkipWithError("no step");
  BenchMain::Did(state, "mirrored", changes.Total());
  d.Deselect_All(false);
  g_tools->Set_Tool(Tool::Arrow);
}

BENCHMARK(BM_LineToolPointerMove)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PerpendicularToPolygon)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PerpendicularToSpline)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TangentToEllipse)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RotationPointerMove)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Snapshot)->Arg(10000)->Arg(100000)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mirror)->Arg(10000)->Arg(100000)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
const BenchMain::Stage stage{[] {
                               Services::install(std::make_unique<BenchQuietServices>());
                               g_tools = Module1::mTools_Palette;
                             },
                             [] { CloseBenchDrawings(g_drawings); }};
}  // namespace

}  // namespace bench_construction
