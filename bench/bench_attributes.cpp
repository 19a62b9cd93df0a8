// Costs of the attribute palette: one change (width, line colour, dash
// pattern, a chooser's pattern) through the palette's own handlers on
// 10 000 and 100 000 selected objects, and a custom width, dash pattern and
// end head typed into the line-attribute editors (answered by a scripted
// hand) and applied from the palette, each beside the baseline of one undo
// snapshot of the same drawing (the step the change records); and painting
// the chooser's 56 tiles, the dash and arrow menus' pictures, the dash
// editor's list and the arrow editor's grid.
#include <benchmark/benchmark.h>

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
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
#include "core/TArrow.h"
#include "core/TPointille.h"
#include "dialogs/DialogArrow.h"
#include "dialogs/DialogPointille.h"
#include "document/DocumentEdit.h"
#include "document/Pallet_Hatch_Texture.h"
#include "document/WDessin.h"
#include "objects/Undo_Data.h"
#include "palettes/Attribut_PaletteWindow.h"
#include "platform/Picture.h"
#include "platform/PopupMenu.h"
#include "platform/Services.h"
#include "ui/ControlSet.h"

namespace bench_attributes {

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

// The menus' rows are chosen by tag, as the user would choose them; the
// rows of the menus shown are counted.
std::int64_t g_tag = -999;
std::int64_t g_rowsShown = 0;
QAction* ChooseTag(QMenu& menu, const QPoint&) {
  g_rowsShown += menu.actions().size();
  for (QAction* a : menu.actions())
    if (a->data().toLongLong() == g_tag) return a;
  return nullptr;
}

void BM_Snapshot(benchmark::State& state) {
  WDessin& d = SelectedDrawingOf(state.range(0));
  TimeSnapshots(state, d, false);
}

// One change through the palette on all range(0) objects; the two tags
// alternate so that every run changes the objects. The step each run
// records is dropped, untimed; the objects each run changed are counted.
template <class Change>
void TimeChanges(benchmark::State& state, std::int64_t tagA, std::int64_t tagB, Change change) {
  WDessin& d = SelectedDrawingOf(state.range(0));
  const long undos = d.drawing.Array_UndoData.Count();
  BenchChanges changes(d);
  long runs = 0;
  for (auto _ : state) {
    g_tag = runs++ % 2 == 0 ? tagA : tagB;
    change();
    state.PauseTiming();
    if (d.drawing.Array_UndoData.Count() != undos + 1) {
      state.SkipWithError("no step recorded");
      break;
    }
    while (d.drawing.Array_UndoData.Count() > undos)
      d.drawing.Array_UndoData.Remove(d.drawing.Array_UndoData.LastIndex());
    changes.SeeChanges();
    state.ResumeTiming();
  }
  BenchMain::Did(state, "changed", changes.Total());
}

void BM_Width(benchmark::State& state) {
  TimeChanges(state, 3, 5, [] { Attribut_Palette::Current().PopupMenu1_MouseDown(); });
}

void BM_LineColour(benchmark::State& state) {
  TimeChanges(state, 1, 5, [] { Attribut_Palette::Current().LineColor_MouseDown(); });
}

void BM_Dash(benchmark::State& state) {
  Attribut_Palette::Current().fl_ObjectWithArrow = false;
  TimeChanges(state, 3, 6, [] { Attribut_Palette::Current().CDottedLine_MouseDown(70, 142); });
}

void BM_ChooserPattern(benchmark::State& state) {
  static Pallet_Hatch_Texture chooser;
  TimeChanges(state, 4, 20, [] { chooser.CTab_T_MouseDown(g_tag); });
}

// The chooser's assignment alone, inside an edit that records no step: what
// the change costs besides its snapshot.
void BM_ChooserPatternNoStep(benchmark::State& state) {
  static Pallet_Hatch_Texture chooser;
  WDessin& d = SelectedDrawingOf(state.range(0));
  BenchChanges changes(d);
  long runs = 0;
  for (auto _ : state) {
    g_tag = runs++ % 2 == 0 ? 4 : 20;
    {
      DocumentEdit outer(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
      chooser.CTab_T_MouseDown(g_tag);
    }
    state.PauseTiming();
    changes.SeeChanges();
    state.ResumeTiming();
  }
  BenchMain::Did(state, "changed", changes.Total());
}
// The snapshot of the same drawing once its objects carry a pattern, which
// makes their records longer.
void BM_PatternedSnapshot(benchmark::State& state) {
  WDessin& d = SelectedDrawingOf(state.range(0));
  TimeSnapshots(state, d, false);
}

void BM_ChooserTiles(benchmark::State& state) {
  Picture tile(40, 40);
  for (auto _ : state) {
    for (std::int64_t i = 0; i < Pallet_Hatch_Texture::TileCount; ++i)
      Pallet_Hatch_TextureWindow::PaintTile(i, tile.graphics(), 40, 40);
    benchmark::DoNotOptimize(tile.image());
  }
  BenchMain::Did(state, "inked_pixels", InkedPixels(tile.image()));
}

// The menus as a click builds them, then dismissed.
void BM_DashMenu(benchmark::State& state) {
  Attribut_Palette& p = Attribut_Palette::Current();
  p.fl_ObjectWithArrow = false;
  g_tag = -999;
  g_rowsShown = 0;
  for (auto _ : state) p.CDottedLine_MouseDown(70, 142);
  BenchMain::Did(state, "rows_shown", static_cast<double>(g_rowsShown));
}

void BM_ArrowMenu(benchmark::State& state) {
  Attribut_Palette& p = Attribut_Palette::Current();
  p.fl_ObjectWithArrow = true;
  g_tag = -999;
  g_rowsShown = 0;
  for (auto _ : state) p.CDottedLine_MouseDown(5, 142);
  BenchMain::Did(state, "rows_shown", static_cast<double>(g_rowsShown));
}

// One edit typed into its dialog and applied from the palette's row with
// that tag, the typed value alternating so that every run changes the
// objects.
void TimeEdits(benchmark::State& state, std::int64_t tag,
               const std::function<void(QDialog&, bool)>& answer,
               const std::function<void()>& open) {
  bool odd = false;
  g_services->hand = [&](QDialog& box) { answer(box, odd); };
  TimeChanges(state, tag, tag, [&] {
    odd = !odd;
    open();
  });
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
  BenchMain::Did(state, "inked_pixels", InkedPixels(list.image()));
}

void BM_ArrowGrid(benchmark::State& state) {
  DialogArrow d;
  d.Event_Opening();
  Picture grid(400, 20);
  for (auto _ : state) {
    d.Canvas1_Paint(grid.graphics(), 400, 20);
    benchmark::DoNotOptimize(grid.image());
  }
  BenchMain::Did(state, "inked_pixels", InkedPixels(grid.image()));
}

BENCHMARK(BM_Snapshot)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Width)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_LineColour)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_Dash)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_ChooserPattern)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_ChooserPatternNoStep)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_PatternedSnapshot)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChooserTiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DashMenu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArrowMenu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CustomWidth)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_CustomDash)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_CustomHead)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_DashList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArrowGrid)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
const BenchMain::Stage stage{[] {
                               auto services = std::make_unique<BenchDialogServices>();
                               g_services = services.get();
                               Services::install(std::move(services));
                               Module1::mAttribut_Palette->Event_Opening();
                               Module1::mAttribut_Palette->Update_PopupMenu1();
                               PopupMenu::Chooser = ChooseTag;
                             },
                             [] {
                               PopupMenu::Chooser = nullptr;
                               CloseBenchDrawings(g_drawings);
                             }};
}  // namespace

}  // namespace bench_attributes
