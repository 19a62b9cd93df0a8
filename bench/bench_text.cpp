// Costs of the in-place text editor: fitting the editor to its text after a
// keystroke, on a text of 5 000 characters in 1 000 words and 50
// paragraphs, beside the baseline of one undo snapshot of drawings of
// 10 000 and 100 000 texts (the step a commit records); and the layout of
// a text of 10 000 and of 40 000 paragraphs, which steps from one
// paragraph to the next.
#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>
#include <map>
#include <memory>

#include "BenchDrawing.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "core/Module1.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "objects/Objet_String.h"
#include "objects/Undo_Data.h"
#include "platform/Services.h"

namespace bench_text {

namespace {

std::map<long, Ref<WDessin>> g_drawings;

WDessin& TextDrawingOf(long n) { return KeptTextDrawing(g_drawings, n); }

void BM_Snapshot(benchmark::State& state) {
  WDessin& d = TextDrawingOf(state.range(0));
  TimeSnapshots(state, d, false);
}

void BM_EditorFitAfterKeystroke(benchmark::State& state) {
  Ref<WDessin>& d = g_drawings[-1];
  if (!d) {
    d = NewBenchDrawing();
    QString text;
    for (int p = 0; p < 50; ++p) {
      for (int w = 0; w < 20; ++w) text += QStringLiteral("word ");
      text.chop(1);
      text += p < 49 ? QStringLiteral("\n") : QString();
    }
    while (text.size() < 5000) text += QLatin1Char('x');
    {
      DocumentEdit edit(*d, DocumentEdit::Quiet);
      d->Add_String(text, 20, 20, TextFormat{.size = 12}, ObjectStyle{});
    }
    d->Hierarchise_Objets(1);
    d->Reset_UndoData();
  }
  Module1::Activ_FDessin = d.get();
  d->gesture.NumStringEdit = 1;
  d->EditString(0);
  if (d->view().EditField1Text().Text().size() < 5000) state.SkipWithError("editor not filled");
  std::int64_t fitted = 0;
  for (auto _ : state) {
    // The editor shrunk to a point first: each fit gives it its size anew.
    state.PauseTiming();
    const QRect r = d->view().EditField1Rect();
    d->view().PlaceEditField1(QRect(r.left(), r.top(), 1, 1));
    state.ResumeTiming();
    d->DoRedimEditField1();
    state.PauseTiming();
    fitted += d->view().EditField1Rect().height() > 1 ? 1 : 0;
    state.ResumeTiming();
  }
  d->Ferme_EditField1();
  BenchMain::Did(state, "fitted", static_cast<double>(fitted));
}

// A text of n short paragraphs of one length, built from its attributes
// and laid out as an edit lays it out.
void BM_LayOutParagraphs(benchmark::State& state) {
  const long paragraphs = state.range(0);
  QString text;
  for (long i = 0; i < paragraphs; ++i)
    text += QStringLiteral("word %1\n").arg(i, 6, 10, QLatin1Char('0'));
  text.chop(1);
  std::int64_t laidOut = 0;
  for (auto _ : state) {
    const Ref<Objet_String> t = Objet_Dessin::Make<Objet_String>();
    t->Texte = text;
    t->mFont = "Helvetica";
    t->Ep_Trait = 12;
    t->CLine = 7;
    t->LPointsX[0] = 100;
    t->LPointsY[0] = 100;
    t->LPointsX[1] = 200;
    t->LPointsY[1] = 120;
    t->CreateST();
    t->Min_Max();
    laidOut += t->mTabPara.Count();
  }
  BenchMain::Did(state, "paragraphs", static_cast<double>(laidOut));
}

BENCHMARK(BM_Snapshot)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorFitAfterKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayOutParagraphs)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
const QuietDrawingsStage stage{g_drawings};
}  // namespace

}  // namespace bench_text
