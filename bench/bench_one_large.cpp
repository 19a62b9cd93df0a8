// Commands whose work grows with what one selection or one object holds:
// a million short lines apart from each other, all selected (Convert to
// polygon, a hatch, Length, area and center, the horizontal mirror), a
// scattered filled polygon of up to ten million points (Length, area and
// center, Cut lines with object, Parallels...), and copies of a long text.
// Each at two sizes, a hundred times apart, so that growth shows; the heap
// a step leaves held beside it (held_MB). What a timed step changes is put
// back, untimed, before the next.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <map>
#include <vector>

#include "BenchDrawing.h"
#include "core/Module1.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_String.h"
#include "tools/Conversion.h"
#include "tools/Cutting.h"
#include "tools/Hatches.h"
#include "tools/LengthArea.h"
#include "tools/Transforms.h"
#include "tools/parallels/Parallels.h"

namespace bench_one_large {

namespace {

double HeapMB() { return static_cast<double>(mallinfo2().uordblks) / 1e6; }

std::map<long, Ref<WDessin>> g_lines;
std::map<long, Ref<WDessin>> g_polygons;

// n lines of about 6 units, 10 apart on a grid: no two meet.
WDessin& ApartLinesOf(long n) {
  Ref<WDessin>& d = g_lines[n];
  if (!d) {
    d = NewBenchDrawing();
    {
      BenchBuilding b(*d);
      for (long i = 0; i < n; ++i) {
        const double x = 10.0 * static_cast<double>(i % 1000), y = 10.0 * static_cast<double>(i / 1000);
        b->Add_Line(x, y, x + 5, y + 3, ObjectStyle{.width = 1, .lineColour = 7});
      }
    }
    DocumentEdit(*d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Set_Run(0, 1, d->Dim_Liste);
    d->Reset_UndoData();
  }
  Module1::Activ_FDessin = d.get();
  return *d;
}

// One filled polygon of n points scattered over a square of 3 180 units.
WDessin& PolygonOf(long n) {
  Ref<WDessin>& d = g_polygons[n];
  if (!d) {
    d = NewBenchDrawing();
    {
      BenchBuilding b(*d);
      b->Add_Polygon(2000, 2000, ObjectStyle{.width = 1, .lineColour = 7, .fillColour = 3, .filled = true});
      Objet_Dessin& p = *d->Liste_Objet[d->Dim_Liste];
      BenchRandom rnd;
      p.LPointsX.clear();
      p.LPointsY.clear();
      for (long i = 0; i < n; ++i) {
        p.LPointsX.Append(2000 + rnd(3180));
        p.LPointsY.Append(2000 + rnd(3180));
      }
      p.Min_Max();
    }
    DocumentEdit(*d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Set_Run(0, 1, d->Dim_Liste);
    d->Reset_UndoData();
  }
  Module1::Activ_FDessin = d.get();
  return *d;
}

void Restore(WDessin& d, const BenchListState& s) {
  for (std::size_t i = 1; i < s.objects.size(); ++i) s.objects[i]->isSelected = false;
  {
    DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
    s.RestoreInto(edit);
    edit.Clear_Selection();
  }
  d.Reset_UndoData();
  SelectEveryObject(d);
}

// Runs step on the drawing, everything selected, each time from the drawing
// as it was; states how many objects it held after the step (at least the
// drawing's own).
template <class Step>
void TimeStep(benchmark::State& state, WDessin& d, Step step) {
  const BenchListState saved = BenchListState::Of(d);
  double held = 0;
  std::int64_t after = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Restore(d, saved);
    const double before = HeapMB();
    state.ResumeTiming();
    step(d);
    state.PauseTiming();
    held = HeapMB() - before;
    after = d.Dim_Liste;
    state.ResumeTiming();
  }
  state.counters["held_MB"] = held;
  BenchMain::Did(state, "objects_after", static_cast<double>(after));
  Restore(d, saved);
  DocumentEdit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Clear_Selection();
  for (std::size_t i = 1; i < saved.objects.size(); ++i) saved.objects[i]->isSelected = false;
}

void BM_ConvertToPolygon_ApartLines(benchmark::State& state) {
  TimeStep(state, ApartLinesOf(state.range(0)),
           [](WDessin& d) { Conversion::DoConverttoPolygon(d, true, true); });
}

void BM_Hatch_ApartLines(benchmark::State& state) {
  TimeStep(state, ApartLinesOf(state.range(0)), [](WDessin& d) {
    Hatches::Hatch_Selection(d, 0.785398163397448, 10, 0, 0, 0, 0);
  });
}

void BM_LengthArea_ApartLines(benchmark::State& state) {
  TimeStep(state, ApartLinesOf(state.range(0)), [](WDessin& d) { Dimension::DoLengthArea(d); });
}

void BM_MirrorH_ApartLines(benchmark::State& state) {
  TimeStep(state, ApartLinesOf(state.range(0)), [](WDessin& d) { Transforms::DoMirrorH(d); });
}

void BM_LengthArea_Polygon(benchmark::State& state) {
  TimeStep(state, PolygonOf(state.range(0)), [](WDessin& d) { Dimension::DoLengthArea(d); });
}

void BM_CutLinesWithObject_Polygon(benchmark::State& state) {
  TimeStep(state, PolygonOf(state.range(0)), [](WDessin& d) { Cutting::CutLineswithRO(d, true, false, false, false); });
}

void BM_Parallels_Polygon(benchmark::State& state) {
  TimeStep(state, PolygonOf(state.range(0)), [](WDessin& d) {
    DocumentEdit edit(d);
    edit.Objects_Changed();
    Parallels::DoParallele(d, Module1::g_para_NbFoisIn, Module1::g_para_DecalIn,
                           Module1::g_para_NbFoisOut, Module1::g_para_DecalOut);
  });
}

#define LARGE_ROW(name, small, large) \
  BENCHMARK(name)->Arg(small)->Arg(large)->Iterations(1)->Unit(benchmark::kMillisecond)

LARGE_ROW(BM_ConvertToPolygon_ApartLines, 10000, 1000000);
LARGE_ROW(BM_Hatch_ApartLines, 10000, 1000000);
LARGE_ROW(BM_LengthArea_ApartLines, 10000, 1000000);
LARGE_ROW(BM_MirrorH_ApartLines, 10000, 1000000);
LARGE_ROW(BM_LengthArea_Polygon, 100000, 10000000);
LARGE_ROW(BM_CutLinesWithObject_Polygon, 100000, 10000000);
LARGE_ROW(BM_Parallels_Polygon, 100000, 10000000);

}  // namespace

}  // namespace bench_one_large
