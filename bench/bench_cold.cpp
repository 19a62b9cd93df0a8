// The first steps after a drawing is opened, beside the same steps taken
// again: a wheel notch, a hover, Tab on a selected object and Select All,
// each on the site plan of 10 000 and 100 000 objects (the notch also of
// 1 000 000)
// opened from its file in a real window (offscreen) and left until it is
// idle. What a step needs (shaped texts, caches) is to be made by the
// opening's own work, not by the user's first gesture: the first step
// costs what a later one does. Each iteration opens the file anew, the
// texts' shapings kept by the surfaces dropped. The time is the first
// step's (the main thread's processor time, the event loop's waits left
// out); first_over_later is the median of the iterations' ratios of the
// first step to the later one, opening_ms the opening's time to idle.
#include <benchmark/benchmark.h>

#include <QtCore/QSaveFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>
#include <algorithm>
#include <functional>
#include <map>

#include "BenchDrawing.h"
#include "BenchMain.h"
#include "app/Module1_Open.h"
#include "core/ToolId.h"
#include "document/CanvasRenderer.h"
#include "document/DrawingCommands.h"
#include "fileformat/DocumentFile.h"
#include "platform/Graphics.h"
#include "ui/WDessinWindow.h"

namespace bench_cold {

namespace {

using BenchMain::Spin;
using BenchMain::ThreadSeconds;

// The window left alone until what it was asked is painted: a burst of
// notches over, a picture drawn in parts whole, a selection drawn in parts
// whole, and the paints that follow made.
void Idle(WDessinWindow& w) {
  for (;;) {
    Spin(30);
    CanvasRenderer& r = w.canvas()->renderer();
    const WDessin& d = w.doc();
    const bool selectionDrawing =
        d.NbSelected > CanvasRenderer::Selection_In_Parts && !r.Selection_Whole();
    if (!w.WheelBurstOpen() && !r.Rebuilding() && !selectionDrawing) break;
  }
}

// The site plan of n objects written as a drawing file, once.
QString PlanFile(long n) {
  static QTemporaryDir folder;
  static std::map<long, QString> files;
  if (const auto it = files.find(n); it != files.end()) return it->second;
  const QString path = folder.filePath(QString("siteplan-%1.twkd").arg(n));
  Ref<WDessin> d = MakeSitePlanDrawing(n);
  Module1::Activ_FDessin = d.get();
  QSaveFile file(path);
  const bool written = file.open(QIODevice::WriteOnly) &&
                       DocumentFile::Write_Document(*d, file, false) && file.commit();
  Module1::Activ_FDessin = nullptr;
  d->Event_Closing();
  files[n] = written ? path : QString();
  return files[n];
}

// The plan opened as File > Open opens it, until the window is idle; its
// processor time into ms.
WDessinWindow* Open(long n, double& ms) {
  const QString path = PlanFile(n);
  if (path.isEmpty()) return nullptr;
  // Nothing the last iteration's surfaces kept shaped stands for this one.
  Graphics::DropSharedShapings();
  const double t0 = ThreadSeconds();
  Module1::Do_OpenFile(path);
  WDessin* opened = Module1::FDessin;
  auto* window = opened ? dynamic_cast<WDessinWindow*>(&opened->view()) : nullptr;
  if (!window) return nullptr;
  window->activateWindow();
  Idle(*window);
  ms = (ThreadSeconds() - t0) * 1000;
  return window;
}

void Close(WDessinWindow* w) {
  w->CloseWindow();
  Spin(30);
}

// The step timed to idle, in ms of the main thread's processor time.
double Timed(WDessinWindow& w, const std::function<void()>& step) {
  const double t0 = ThreadSeconds();
  step();
  Idle(w);
  return (ThreadSeconds() - t0) * 1000;
}

// One notch of the wheel with Ctrl held over the canvas's middle.
void Notch(WDessinWindow& w, bool in) {
  QWidget* canvas = w.canvas();
  const QPointF at(canvas->width() / 2.0, canvas->height() / 2.0);
  QWheelEvent e(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, in ? 120 : -120), Qt::NoButton,
                Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(canvas, &e);
}

void Mouse(WDessinWindow& w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
  QWidget* canvas = w.canvas();
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent e(type, QPointF(at), canvas->mapToGlobal(QPointF(at)), button, buttons,
                Qt::NoModifier);
  QApplication::sendEvent(canvas, &e);
}

void Key(WDessinWindow& w, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(&w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(&w, &release);
}

// A first step and a later one after each opening: set-up (untimed) before
// the first, then first, then again (the later step, and what undoes the
// first where it must be undone before it can be taken again).
struct ColdStep {
  std::function<void(WDessinWindow&)> setUp;
  std::function<void(WDessinWindow&)> first;
  std::function<void(WDessinWindow&)> beforeLater;  // untimed
  std::function<void(WDessinWindow&)> later;
  std::function<bool(WDessinWindow&)> done;  // the first step did what it does
};

void FirstAndLater(benchmark::State& state, const ColdStep& step) {
  const long n = state.range(0);
  std::vector<double> ratios, laters, openings;
  std::int64_t done = 0;
  for (auto _ : state) {
    double opening = 0;
    WDessinWindow* w = Open(n, opening);
    if (!w) {
      state.SkipWithError("the plan could not be written or opened");
      return;
    }
    openings.push_back(opening);
    if (step.setUp) step.setUp(*w);
    Idle(*w);
    const double first = Timed(*w, [&] { step.first(*w); });
    done += step.done(*w) ? 1 : 0;
    if (step.beforeLater) {
      step.beforeLater(*w);
      Idle(*w);
    }
    const double later = Timed(*w, [&] { step.later(*w); });
    state.SetIterationTime(first / 1000);
    ratios.push_back(first / std::max(later, 1e-3));
    laters.push_back(later);
    Close(w);
  }
  const auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  state.counters["first_over_later"] = median(ratios);
  state.counters["later_ms"] = median(laters);
  state.counters["opening_ms"] = median(openings);
  BenchMain::Did(state, "steps done", static_cast<double>(done));
}

// The wheel's notch in at the canvas's middle; the later one out again.
void BM_FirstNotchAfterOpening(benchmark::State& state) {
  double zoom = 0;
  FirstAndLater(state,
                {.setUp = [&](WDessinWindow& w) { zoom = w.doc().display.Coef_Zoom; },
                 .first = [](WDessinWindow& w) { Notch(w, true); },
                 .beforeLater = {},
                 .later = [](WDessinWindow& w) { Notch(w, false); },
                 .done = [&](WDessinWindow& w) { return w.doc().display.Coef_Zoom != zoom; }});
}

// A move of the arrow over the objects; the later one 14 pixels on.
void BM_FirstHoverAfterOpening(benchmark::State& state) {
  FirstAndLater(
      state,
      {.setUp =
           [](WDessinWindow& w) {
             Module1::mTools_Palette->DoSelectTools(Tool::Arrow);
             Mouse(w, QEvent::MouseMove, QPoint(60, 60), Qt::NoButton);
           },
       .first =
           [](WDessinWindow& w) { Mouse(w, QEvent::MouseMove, QPoint(300, 200), Qt::NoButton); },
       .beforeLater = {},
       .later =
           [](WDessinWindow& w) { Mouse(w, QEvent::MouseMove, QPoint(314, 200), Qt::NoButton); },
       .done = [](WDessinWindow& w) { return w.doc().gesture.XPre == 300; }});
}

// Selects object i alone, as a click does.
void SelectAlone(WDessin& d, std::int64_t i) {
  DocumentEdit edit(d, DocumentEdit::NoUndo);
  d.Deselect_All(true);
  d.Selectionne_Objet(i, false);
}

QPointF CentreOf(const Objet_Dessin& o) {
  return {(o.Min_x + o.Max_x) / 2, (o.Min_y + o.Max_y) / 2};
}

// The object whose centre lies nearest to at (drawing units).
std::int64_t NearestTo(const WDessin& d, QPointF at) {
  std::int64_t best = 1;
  double least = 1e300;
  for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) {
    const double far = QLineF(CentreOf(*d.Liste_Objet[i]), at).length();
    if (far < least) least = far, best = i;
  }
  return best;
}

// Tab with one object selected, some 60 pixels from the middle of the view:
// the view centred on it. The later one on another object as far on again
// (its selection untimed): the same scroll.
void BM_FirstTabAfterOpening(benchmark::State& state) {
  std::int64_t second = 0;
  FirstAndLater(state,
                {.setUp =
                     [&](WDessinWindow& w) {
                       WDessin& d = w.doc();
                       const double z = d.display.Coef_Zoom;
                       const QPointF middle(w.canvas()->width() / 2.0 / z - d.display.deltax,
                                            w.canvas()->height() / 2.0 / z - d.display.deltay);
                       const std::int64_t first = NearestTo(d, middle + QPointF(45, 40) / z);
                       second = NearestTo(d, CentreOf(*d.Liste_Objet[first]) * 2 - middle);
                       SelectAlone(d, first);
                     },
                 .first = [](WDessinWindow& w) { Key(w, Qt::Key_Tab, Qt::NoModifier, "\t"); },
                 .beforeLater = [&](WDessinWindow& w) { SelectAlone(w.doc(), second); },
                 .later = [](WDessinWindow& w) { Key(w, Qt::Key_Tab, Qt::NoModifier, "\t"); },
                 .done = [](WDessinWindow& w) { return w.doc().NbSelected == 1; }});
}

// Edit > Select All, drawn whole; the later one after every object was
// deselected again (the deselection untimed).
void BM_FirstSelectAllAfterOpening(benchmark::State& state) {
  FirstAndLater(state,
                {.setUp = {},
                 .first = [](WDessinWindow& w) { DrawingCommands::Run(w.doc(), "EditSelectAll"); },
                 .beforeLater =
                     [](WDessinWindow& w) {
                       DocumentEdit edit(w.doc(), DocumentEdit::NoUndo);
                       w.doc().Deselect_All(true);
                     },
                 .later = [](WDessinWindow& w) { DrawingCommands::Run(w.doc(), "EditSelectAll"); },
                 .done =
                     [](WDessinWindow& w) {
                       const WDessin& d = w.doc();
                       return d.NbSelected == d.Dim_Liste;
                     }});
}

void Plan(benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond)->UseManualTime(); }

BENCHMARK(BM_FirstNotchAfterOpening)->Apply(Plan)->Arg(10000)->Arg(100000)->Iterations(3);
BENCHMARK(BM_FirstNotchAfterOpening)->Apply(Plan)->Arg(1000000)->Iterations(1);
BENCHMARK(BM_FirstHoverAfterOpening)->Apply(Plan)->Arg(10000)->Arg(100000)->Iterations(3);
BENCHMARK(BM_FirstTabAfterOpening)->Apply(Plan)->Arg(10000)->Arg(100000)->Iterations(3);
BENCHMARK(BM_FirstSelectAllAfterOpening)->Apply(Plan)->Arg(10000)->Arg(100000)->Iterations(3);

}  // namespace

}  // namespace bench_cold
