// Costs of the dimension tools on the site plan of 10 000 and 100 000
// objects, each beside its baseline in the same run:
// - one pointer move with each dimension's preview (the move and the
//   preview's drawing), beside a pointer move of the line tool;
// - the press that places a single dimension, beside one undo snapshot of
//   the same drawing (the step the placing records), and the same press
//   placing a chain's first link, which records no step;
// - Action > Length/Area on 10 000 selected objects with the active layer
//   not the last, beside one undo snapshot;
// - the dimension options opened and confirmed with a front drawing of
//   10 000 and 100 000 objects, beside the same over an empty drawing; the
//   painting of its sketch, previews and pickers' menu pictures; and the
//   placing press right after its OK set a new style.
// What a timed step adds is taken away, untimed, before the next.
#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <chrono>
#include <functional>
#include <map>

#include "BenchDrawing.h"
#include "core/Module1.h"
#include "core/ToolId.h"
#include "dialogs/DialogPrefNewWindow.h"
#include "document/DialogPrefCotes.h"
#include "document/DialogPrefNew.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "geometry/Geometrie.h"
#include "objects/ArrowDrawing.h"
#include "objects/Undo_Data.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/Services.h"
#include "tools/DimensionSupport.h"
#include "tools/LengthArea.h"

namespace bench_dimensions {

namespace {

Tools_Palette* g_tools = nullptr;
std::map<long, Ref<WDessin>> g_plans;

WDessin& PlanOf(long n) {
  Ref<WDessin>& d = g_plans[n];
  if (!d) d = MakeSitePlanDrawing(n);
  Module1::Activ_FDessin = d.get();
  return *d;
}

// The press, drag and release of a base line, in canvas pixels.
void Gesture(WDessin& d, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
  d.Canvas1_MouseDown(x0, y0);
  d.Canvas1_MouseDrag((x0 + x1) / 2, (y0 + y1) / 2);
  d.Canvas1_MouseDrag(x1, y1);
  d.Canvas1_MouseUp(x1, y1);
}

// A new pixel for each move (a repeated one is ignored at once), over the
// scattered objects.
std::int64_t MoveX(std::int64_t i) { return 40 + (i * 37) % 700; }
std::int64_t MoveY(std::int64_t i) { return 40 + (i * 53) % 380; }

// Pointer moves with the button up (with it down when drag), each followed
// by the preview's drawing into a canvas-sized picture when preview is given.
void Moves(benchmark::State& state, WDessin& d,
           const std::function<void(Graphics&, double, double)>& preview, bool drag = false) {
  Picture canvas(d.view().CanvasWidth(), d.view().CanvasHeight());
  if (!drag) PointerAside(d);
  std::int64_t i = 0, followed = 0;
  for (auto _ : state) {
    const CanvasPoint before = d.gesture.Pointer;
    if (drag)
      d.Canvas1_MouseDrag(MoveX(i), MoveY(i));
    else
      d.Canvas1_MouseMove(MoveX(i), MoveY(i));
    ++i;
    followed += d.gesture.Pointer.x != before.x || d.gesture.Pointer.y != before.y ? 1 : 0;
    if (preview)
      preview(canvas.graphics(), d.gesture.Pointer.x - d.display.deltax,
              d.gesture.Pointer.y - d.display.deltay);
    benchmark::DoNotOptimize(d.snap.Last_Attirant);
  }
  BenchMain::Did(state, "moves_followed", static_cast<double>(followed));
  if (preview) BenchMain::Did(state, "preview_inked_pixels", InkedPixels(canvas.image()));
}

// Back to the list, layer runs and undo stack of before, nothing selected
// and no dimension pending.
struct Restore {
  explicit Restore(WDessin& d)
      : d_(d), list_(BenchListState::Of(d)), undos_(d.drawing.Array_UndoData.Count()) {}
  ~Restore() {
    DocumentEdit edit(d_, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
    for (std::int64_t i = 1; i <= d_.Dim_Liste; ++i) d_.Liste_Objet[i]->isSelected = false;
    list_.RestoreInto(edit);
    edit.Clear_Selection();
    while (d_.drawing.Array_UndoData.Count() > undos_)
      d_.drawing.Array_UndoData.Remove(d_.drawing.Array_UndoData.LastIndex());
    Dimension::Of(d_) = Dimension::State{};
    d_.gesture.MMouseDown = 0;
    Module1::fl_MouseDown = false;
    g_tools->Set_Tool(Tool::Arrow);
  }
  WDessin& d_;
  BenchListState list_;
  long undos_;
};

// The baseline: the line tool's pointer move, its snap search.
void BM_Move_LineTool(benchmark::State& state) {
  WDessin& d = PlanOf(state.range(0));
  g_tools->DoSelectTools(Tool::Line);
  Moves(state, d, nullptr);
  g_tools->DoSelectTools(Tool::Arrow);
}

void BM_Move_SingleDimension(benchmark::State& state) {
  WDessin& d = PlanOf(state.range(0));
  Restore restore(d);
  g_tools->DoSelectTools(Tool::DimensionSingle);
  Gesture(d, 300, 200, 500, 260);
  if (!Dimension::Shown(d).Fl_CoteS) return state.SkipWithError("no dimension pending");
  Moves(state, d,
        [&](Graphics& g, double x, double y) { Dimension::Dessine_CoteS_Temp(d, g, x, y); });
}

void BM_Move_Chain(benchmark::State& state) {
  WDessin& d = PlanOf(state.range(0));
  Restore restore(d);
  g_tools->DoSelectTools(Tool::DimensionMultiple);
  Gesture(d, 300, 200, 500, 200);
  d.Canvas1_MouseMove(400, 240);
  d.Canvas1_MouseDown(400, 240);
  if (!Dimension::Shown(d).Fl_CoteM || Dimension::Shown(d).Fl_CoteS)
    return state.SkipWithError("no chain open");
  Moves(state, d,
        [&](Graphics& g, double x, double y) { Dimension::Dessine_CoteM_Temp(d, g, x, y); });
}

void BM_Move_Angular(benchmark::State& state) {
  WDessin& d = PlanOf(state.range(0));
  Restore restore(d);
  // Two sides meeting in the middle of the plan, on top of everything.
  const ObjectStyle side{.width = 1, .lineColour = 7};
  {
    DocumentEdit edit(d, DocumentEdit::Quiet);
    d.Add_Line(2000, 1000, 3000, 1000, side);
    d.Add_Line(2000, 1000, 2000, 2000, side);
  }
  d.Hierarchise_Objets(d.Dim_Liste - 1);
  g_tools->DoSelectTools(Tool::DimensionAngular);
  Gesture(d, 500, 200, 400, 300);
  if (!Dimension::Shown(d).Fl_Cote_Angulaire)
    return state.SkipWithError("no angular dimension pending");
  Moves(state, d, [&](Graphics& g, double x, double y) {
    Dimension::Dessine_Cote_Angulaire_Temp(d, g, x, y);
  });
}

void BM_Drag_Radius(benchmark::State& state) {
  WDessin& d = PlanOf(state.range(0));
  Restore restore(d);
  BenchBuilding(d)->Add_Oval(1900, 900, 2100, 1100, ObjectStyle{.width = 1, .lineColour = 7});
  d.Hierarchise_Objets(d.Dim_Liste);
  g_tools->DoSelectTools(Tool::DimensionRadius);
  d.Canvas1_MouseDown(420, 200);
  if (!Dimension::Shown(d).Fl_CoteRD) return state.SkipWithError("no circle picked");
  Moves(
      state, d,
      [&](Graphics& g, double x, double y) { Dimension::Dessine_CoteRD_Temp(d, g, x, y); }, true);
}

void BM_Snapshot(benchmark::State& state) {
  WDessin& d = PlanOf(state.range(0));
  TimeSnapshots(state, d, false);
}

// The placing press of a single dimension: its four objects filed, shown,
// grouped, and the undo step. The counter snapshot_ms is one snapshot of the
// drawing as the press left it, timed apart after each press.
void PlaceDimensions(benchmark::State& state, WDessin& d) {
  std::int64_t k = 0, added = 0;
  double snapshots = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      Restore restore(d);
      g_tools->DoSelectTools(Tool::DimensionSingle);
      const std::int64_t x = 200 + (k * 37) % 300, y = 100 + (k * 23) % 200;
      ++k;
      Gesture(d, x, y, x + 150, y + 40);
      d.Canvas1_MouseMove(x + 70, y + 80);
      if (!Dimension::Shown(d).Fl_CoteS) {
        state.SkipWithError("no dimension pending");
        break;
      }
      const std::int64_t before = d.Dim_Liste;
      state.ResumeTiming();
      d.Canvas1_MouseDown(x + 70, y + 80);
      state.PauseTiming();
      if (d.Dim_Liste != before + 4) {
        state.SkipWithError("no dimension placed");
        break;
      }
      added += d.Dim_Liste - before;
      const auto t0 = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(d.Enregistre_Undo(false));
      snapshots +=
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    state.ResumeTiming();
  }
  state.counters["snapshot_ms"] = snapshots / static_cast<double>(state.iterations());
  BenchMain::Did(state, "objects_added", static_cast<double>(added));
}

void BM_PlaceDimension(benchmark::State& state) { PlaceDimensions(state, PlanOf(state.range(0))); }

// The options window answered at once: OK, or the hand given.
class OptionsServices : public BenchQuietServices {
 public:
  int RunModal(QDialog& dialog) override {
    if (hand) hand(dialog);
    if (auto* ok = dialog.findChild<QPushButton*>("PushButton1")) ok->click();
    return dialog.result();
  }
  std::function<void(QDialog&)> hand;
};
OptionsServices* g_services = nullptr;

// The options opened and confirmed: building, filling and arranging the
// window, OK writing both styles. Size 0 is the empty drawing, the
// baseline: the window touches no object.
void BM_Options_OpenOk(benchmark::State& state) {
  WDessin& d = PlanOf(state.range(0));
  g_tools->Set_Tool(Tool::DimensionSingle);
  std::int64_t confirmed = 0;
  for (auto _ : state) {
    DialogPrefCotes options;
    options.ShowModal();
    if (!options.IsOK) return state.SkipWithError("not confirmed");
    ++confirmed;
  }
  g_tools->Set_Tool(Tool::Arrow);
  benchmark::DoNotOptimize(d.Dim_Liste);
  BenchMain::Did(state, "confirmed", static_cast<double>(confirmed));
}

// The sketch, the two previews and the pictures of both pickers' menus
// (17 arrow rows, 11 dash rows), as one paint of the window and one click
// on each picker draw them.
void BM_Options_Pictures(benchmark::State& state) {
  Picture canvas(164, 138);
  TPointille dashes;
  dashes.valeurs.vec() = {3, 2};
  TArrow head;
  head.Affecte(2, 8, 0.4);
  std::int64_t icons = 0;
  auto made = [&icons](const QImage& icon) {
    benchmark::DoNotOptimize(icon.constBits());
    icons += icon.isNull() ? 0 : 1;
  };
  for (auto _ : state) {
    Graphics& g = canvas.graphics();
    g.ClearRectangle(0, 0, 164, 138);
    DialogPrefCotes::PaintSketch(g, Tool::DimensionDiameter, 1);
    DialogPrefCotes::PaintSketch(g, Tool::DimensionSingle, 1);
    DialogPrefCotes::PaintArrows(g, head, 84, 20);
    DialogPrefCotes::PaintDashes(g, dashes, 120, 20);
    for (long i = 0; i <= 15; ++i)
      made(Module1::Tab_Fleche[i] ? ArrowDrawing::DoIcon2(*Module1::Tab_Fleche[i], true, true)
                                  : ArrowDrawing::DoIcon2(head, true, true));
    made(ArrowDrawing::DoIcon2(head, true, true));
    for (long i = 0; i <= 9; ++i)
      made(DialogPrefCotes::DashIcon(Module1::Tab_Pointille[i] ? Module1::Tab_Pointille[i]->valeurs
                                                               : dashes.valeurs));
    made(DialogPrefCotes::DashIcon(CheckedArray<double>()));
  }
  BenchMain::Did(state, "inked_pixels", InkedPixels(canvas.image()));
  BenchMain::Did(state, "icons", static_cast<double>(icons));
}

// The placing press right after the options set millimetres, two decimals,
// the unit shown and a thicker line; beside BM_PlaceDimension and one undo
// snapshot (its counter).
void BM_PlaceDimensionAfterOptions(benchmark::State& state) {
  WDessin& d = PlanOf(state.range(0));
  g_tools->Set_Tool(Tool::DimensionSingle);
  g_services->hand = [](QDialog& box) {
    box.findChild<QComboBox*>("PopupMenu1")->setCurrentIndex(3);
    box.findChild<QComboBox*>("PopupMenu2")->setCurrentIndex(2);
    box.findChild<QLineEdit*>("EditField4")->setText("1.5");
  };
  {
    DialogPrefCotes options;
    options.ShowModal();
  }
  g_services->hand = nullptr;
  if (d.file.w_Data_Cote->Cote_Unite != 1000) return state.SkipWithError("style not set");
  PlaceDimensions(state, d);
}

// The placing press right after the preferences window's Dimensions tab set
// millimetres, two decimals and the unit shown; beside BM_PlaceDimension and
// one undo snapshot (its counter).
void BM_PlaceDimensionAfterPreferences(benchmark::State& state) {
  WDessin& d = PlanOf(state.range(0));
  {
    DialogPrefNewWindow window;
    window.Open();
    DialogPrefNew& s = window.state();
    s.UserRow(s.C("PopupMenu4"), 3);
    s.UserRow(s.C("PopupMenu5"), 2);
    s.UserValue(s.C("CheckBox3"), true);
    s.Press(s.C("PushButton1"));
  }
  if (d.file.w_Data_Cote->Cote_Unite != 1000) return state.SkipWithError("style not set");
  PlaceDimensions(state, d);
}

// The same press placing a chain's first link: the same four objects
// filed and shown, but neither grouped nor recorded until the chain ends,
// so this is the placing without its undo snapshot.
void BM_PlaceFirstLink(benchmark::State& state) {
  WDessin& d = PlanOf(state.range(0));
  std::int64_t k = 0, added = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      Restore restore(d);
      g_tools->DoSelectTools(Tool::DimensionMultiple);
      const std::int64_t x = 200 + (k * 37) % 300, y = 100 + (k * 23) % 200;
      ++k;
      Gesture(d, x, y, x + 150, y + 40);
      d.Canvas1_MouseMove(x + 70, y + 80);
      const std::int64_t before = d.Dim_Liste;
      const long undos = d.drawing.Array_UndoData.Count();
      state.ResumeTiming();
      d.Canvas1_MouseDown(x + 70, y + 80);
      state.PauseTiming();
      if (d.Dim_Liste != before + 4 || !Dimension::Shown(d).Fl_CoteM ||
          d.drawing.Array_UndoData.Count() != undos) {
        state.SkipWithError("no first link placed");
        break;
      }
      added += d.Dim_Liste - before;
    }
    state.ResumeTiming();
  }
  BenchMain::Did(state, "objects_added", static_cast<double>(added));
}

// A plan of n objects over two layers, the first active; 10 000 of the
// first layer's (all of a plan of 10 000) measured.
WDessin& TwoLayerPlanOf(long n) {
  Ref<WDessin>& d = g_plans[-n];
  if (!d) {
    d = MakeSitePlanDrawing(n);
    d->New_Layer(false, true);
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) d->Liste_Objet[i]->Num_Layer = i % 2;
    d->Ordonne_Liste();
    d->drawing.Actif_Layer = 0;
    d->Reset_UndoData();
  }
  Module1::Activ_FDessin = d.get();
  return *d;
}

void BM_TwoLayerSnapshot(benchmark::State& state) {
  WDessin& d = TwoLayerPlanOf(state.range(0));
  TimeSnapshots(state, d, false);
}

void BM_LengthArea(benchmark::State& state) {
  WDessin& d = TwoLayerPlanOf(state.range(0));
  const std::int64_t count = std::min<std::int64_t>(10000, d.Dim_Liste);
  std::int64_t added = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      Restore restore(d);
      CheckedArray<std::int64_t> selected(count);
      for (std::int64_t i = 1; i <= count; ++i) {
        d.Liste_Objet[i]->isSelected = true;
        selected[i] = i;
      }
      DocumentEdit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint)
          .Set_Selection(selected, count);
      const std::int64_t before = d.Dim_Liste;
      state.ResumeTiming();
      Dimension::DoLengthArea(d);
      state.PauseTiming();
      added = d.Dim_Liste - before;
      if (added <= 0 || d.ObjetsHierarchises() != d.Dim_Liste) {
        state.SkipWithError("nothing measured");
        break;
      }
    }
    state.ResumeTiming();
  }
  BenchMain::Did(state, "objects_added", static_cast<double>(added));
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Move_LineTool)->Apply(Sizes);
BENCHMARK(BM_Move_SingleDimension)->Apply(Sizes);
BENCHMARK(BM_Move_Chain)->Apply(Sizes);
BENCHMARK(BM_Move_Angular)->Apply(Sizes);
BENCHMARK(BM_Drag_Radius)->Apply(Sizes);
BENCHMARK(BM_Snapshot)->Apply(Sizes);
BENCHMARK(BM_PlaceDimension)->Apply(Sizes)->Iterations(20);
BENCHMARK(BM_PlaceFirstLink)->Apply(Sizes)->Iterations(20);
BENCHMARK(BM_TwoLayerSnapshot)->Apply(Sizes);
BENCHMARK(BM_LengthArea)->Apply(Sizes)->Iterations(3);
BENCHMARK(BM_Options_OpenOk)->Arg(0)->Apply(Sizes);
BENCHMARK(BM_Options_Pictures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaceDimensionAfterOptions)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(BM_PlaceDimensionAfterPreferences)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace

namespace {
const BenchMain::Stage stage{[] {
                               auto services = std::make_unique<OptionsServices>();
                               g_services = services.get();
                               Services::install(std::move(services));
                               Module1::mAttribut_Palette->Event_Opening();
                               g_tools = Module1::mTools_Palette;
                             },
                             [] {
                               for (auto& [n, d] : g_plans) d->Event_Closing();
                               g_plans.clear();
                             }};
}  // namespace

}  // namespace bench_dimensions
