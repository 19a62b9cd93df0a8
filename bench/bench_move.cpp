// Costs of Duplicate and Move... as the menu runs it, its prompt answered at
// once: copies of one object along a line ("Duplicate and move") and round
// a centre (turned as they go), 1 000, 10 000 and 100 000 of them, and one
// special select of the whole drawing, on drawings of 10 000 and 100 000
// objects of four kinds, each beside the baseline of one undo snapshot of
// the same drawing; a hundred copies of one text of 10 000 and 1 000 000
// characters. The list is put back and the step taken off, untimed,
// between runs.
#include <benchmark/benchmark.h>

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabBar>
#include <map>
#include <memory>

#include "BenchDrawing.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "document/DialogMove.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "objects/Objet_String.h"
#include "objects/Undo_Data.h"
#include "platform/Services.h"

namespace bench_move {

namespace {

// The move prompt answered on the given page with the given texts, "or next
// click" off; nothing shows.
class AnsweringServices : public BenchQuietServices {
 public:
  void Beep() override {}
  void ShowMessage(const QString&) override {}
  void ShowNotice(const QString&) override {}
  int RunModal(QDialog& box) override {
    box.findChild<QTabBar*>("TabPanel1")->setCurrentIndex(page);
    box.findChild<QRadioButton*>("RadioButton2")->setChecked(true);
    box.findChild<QCheckBox*>("CheckBox1")->setChecked(false);
    for (const auto& [name, text] : fields) box.findChild<QLineEdit*>(name)->setText(text);
    box.findChild<QPushButton*>("PushButton1")->click();
    return box.result();
  }
  int page = 0;
  std::map<QString, QString> fields;
};
AnsweringServices* g_services = nullptr;

std::map<long, Ref<WDessin>> g_drawings;

WDessin& Drawing(long objects) {
  Ref<WDessin>& d = g_drawings[objects];
  if (!d) {
    d = NewBenchDrawing();
    AddFourKindScene(*d, objects, true);
    DocumentEdit(*d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Set_Run(0, 1, d->Dim_Liste);
    d->file.w_Data_Prefs->unite = -1;
    d->file.w_Data_Prefs->echelle = 1;
    d->drawing.Tab_Layers[0]->Scale = 1;
    d->Reset_UndoData();
    d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
  }
  Module1::Activ_FDessin = d.get();
  return *d;
}

void SelectOnly(WDessin& d, std::int64_t i) {
  DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
  for (std::int64_t j = 1; j <= d.Dim_Liste; ++j) d.Liste_Objet[j]->isSelected = false;
  CheckedArray<std::int64_t> selected(0);
  if (i > 0) {
    d.Liste_Objet[i]->isSelected = true;
    selected.Append(i);
  }
  edit.Set_Selection(selected, selected.LastIndex());
}

std::map<long, Ref<WDessin>> g_longTexts;

// One text of n characters: words of two to nine letters, a line end after
// every eighty or so.
WDessin& LongTextDrawing(long n) {
  Ref<WDessin>& d = g_longTexts[n];
  if (!d) {
    d = NewBenchDrawing();
    QString text;
    text.reserve(n);
    long line = 0;
    for (long w = 0; text.size() < n; ++w) {
      const long letters = 2 + (w * 7) % 8;
      for (long k = 0; k < letters && text.size() < n; ++k) text += QChar(static_cast<char16_t>('a' + (w + k) % 26));
      if (text.size() >= n) break;
      line += letters + 1;
      if (line > 80) {
        text += QLatin1Char('\n');
        line = 0;
      } else {
        text += QLatin1Char(' ');
      }
    }
    BenchBuilding(*d)->Add_String(text, 100, 100, TextFormat{.size = 12}, ObjectStyle{});
    DocumentEdit(*d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Set_Run(0, 1, d->Dim_Liste);
    d->Reset_UndoData();
    d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
  }
  Module1::Activ_FDessin = d.get();
  return *d;
}

// Times the prompt's operation on object `source` of d; the list comes back
// and the step goes, untimed. States the copies made and the texts'
// layouts measured.
void TimeCopiesOf(benchmark::State& state, WDessin& d, std::int64_t source, int page,
                  std::map<QString, QString> fields, std::int64_t copies) {
  const BenchListState list = BenchListState::Of(d);
  const long undos = d.drawing.Array_UndoData.Count();
  g_services->page = page;
  g_services->fields = std::move(fields);
  std::int64_t made = 0;
  const std::int64_t layouts = Objet_String::Layouts_Measured();
  for (auto _ : state) {
    state.PauseTiming();
    SelectOnly(d, source);
    state.ResumeTiming();
    d.HandleMenuItem("ActionMoveandDuplicate");
    state.PauseTiming();
    const std::int64_t added = d.Dim_Liste - (static_cast<std::int64_t>(list.objects.size()) - 1);
    const bool done = added == copies && d.drawing.Array_UndoData.Count() == undos + 1;
    made += added;
    while (d.drawing.Array_UndoData.Count() > undos)
      d.drawing.Array_UndoData.Remove(d.drawing.Array_UndoData.LastIndex());
    {
      DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
      list.RestoreInto(edit);
    }
    if (!done) {
      state.SkipWithError("not made");
      break;
    }
    state.ResumeTiming();
  }
  state.counters["layouts"] = static_cast<double>(Objet_String::Layouts_Measured() - layouts);
  BenchMain::Did(state, "copies", static_cast<double>(made));
}

// The same on one object of a drawing of range(0) objects.
void TimeCopies(benchmark::State& state, int page, std::map<QString, QString> fields,
                std::int64_t copies) {
  WDessin& d = Drawing(state.range(0));
  TimeCopiesOf(state, d, d.Dim_Liste / 2, page, std::move(fields), copies);
}

void BM_Snapshot(benchmark::State& state) {
  WDessin& d = Drawing(state.range(0));
  TimeSnapshots(state, d, false);
}

void BM_DuplicateAndMove(benchmark::State& state) {
  const QString n = QString::number(state.range(1));
  TimeCopies(state, 0, {{"EditField4", n}, {"EditField5", "1"}, {"EditField6", "0.5"}},
             state.range(1));
}

void BM_CircularCopies(benchmark::State& state) {
  const QString n = QString::number(state.range(1));
  TimeCopies(state, 2,
             {{"EditField13", n},
              {"EditField14", "360"},
              {"EditField15", "2000"},
              {"EditField19", "1100"}},
             state.range(1));
}

// A hundred copies of one text of range(0) characters: an unchanged
// text's copy keeps its layout.
void BM_DuplicateAndMove_LongText(benchmark::State& state) {
  TimeCopiesOf(state, LongTextDrawing(state.range(0)), 1, 0,
               {{"EditField4", "100"}, {"EditField5", "1"}, {"EditField6", "0.5"}}, 100);
}

// The filled ovals of one fill colour among every kind, chosen from the
// whole drawing.
void BM_SelectSpecialAll(benchmark::State& state) {
  WDessin& d = Drawing(state.range(0));
  SelectSpecialCriteria c;
  c.Line = c.Rect = c.RRect = c.Oval = c.Polygon = c.Text = c.Texture = c.Arc = c.Spline = true;
  c.PenSizeOn = true;
  c.PenSize = "1";
  std::int64_t chosen = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SelectOnly(d, 0);
    d.gesture.SelectSpecial_Criteria = c;
    state.ResumeTiming();
    d.DoSelectSpecial();
    state.PauseTiming();
    if (d.NbSelected == 0) {
      state.SkipWithError("nothing chosen");
      break;
    }
    chosen += d.NbSelected;
    state.ResumeTiming();
  }
  BenchMain::Did(state, "selected", static_cast<double>(chosen));
}

BENCHMARK(BM_Snapshot)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DuplicateAndMove)
    ->ArgsProduct({{10000, 100000}, {1000, 10000, 100000}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_DuplicateAndMove_LongText)
    ->Arg(10000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_CircularCopies)
    ->ArgsProduct({{10000, 100000}, {1000, 10000, 100000}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_SelectSpecialAll)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

namespace {
const BenchMain::Stage stage{[] {
                               auto services = std::make_unique<AnsweringServices>();
                               g_services = services.get();
                               Services::install(std::move(services));
                             },
                             [] {
                               CloseBenchDrawings(g_drawings);
                               DialogMove::Discard();
                               g_services = nullptr;
                             }};
}  // namespace

}  // namespace bench_move
