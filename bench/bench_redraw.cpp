// Steps of a real drawing window (offscreen) that need not redraw the whole
// picture, on the four-kind scene of 10 000 to 100 000 objects shown whole
// (at 1 000 000, 900 000 more out of view):
// the window brought to the front again (another window having been in
// front), Tab with one object selected (the view stays, or moves a little),
// the wheel zooming by one notch and by a burst of five notches 5 to 80 ms
// apart (the picture drawn in parts between them, as the window draws it), and the arrow's hover
// (also over the mixed site plan of 100 000 and 1 000 000 objects). Times are the main thread's
// processor time, the event loop's waits left out; the counters say how many whole rebuilds of the
// picture each step made.
#include <benchmark/benchmark.h>

#include <QtCore/QDir>
#include <QtCore/QSaveFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>
#include <algorithm>
#include <map>

#include "BenchDrawing.h"
#include "BenchMain.h"
#include "app/Module1_Documents.h"
#include "app/Module1_Open.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "core/ToolId.h"
#include "document/CanvasRenderer.h"
#include "document/DrawingCommands.h"
#include "fileformat/DocumentFile.h"
#include "ui/WDessinWindow.h"

namespace bench_redraw {

namespace {

using BenchMain::Spin;
using BenchMain::ThreadSeconds;

// A drawing window of the scene's n objects, shown whole at zoom 0.2, its
// picture made.
struct SceneWindow {
  WDessinWindow* window = nullptr;
  WDessin* doc = nullptr;
  CanvasRenderer& renderer() const { return window->canvas()->renderer(); }
};

std::map<long, SceneWindow> g_windows;

// The scene's first 100 000 objects (all of them below that) where the
// window shows them, the others far to the right out of view: a drawing
// whose size alone grows, what is shown staying the same.
void AddScene(WDessin& d, long n) {
  const long shown = std::min(n, 100000L);
  AddFourKindScene(d, shown, true);
  if (n == shown) return;
  AddFourKindScene(d, n - shown, true);
  DocumentEdit edit(d, DocumentEdit::Quiet);
  for (std::int64_t i = shown + 1; i <= d.Dim_Liste; ++i) d.Liste_Objet[i]->Deplace(20000, 0);
  edit.Objects_Changed();
}

// A new plan in a window of 1000 × 700 into w, its objects added by add as
// one layer's run, with no undo step.
template <class Add>
WDessin& NewSceneWindow(SceneWindow& w, Add&& add) {
  const Ref<WDessin> doc = Module1::New_Dessin(true, true);
  w.doc = doc.get();
  w.window = dynamic_cast<WDessinWindow*>(&doc->view());
  w.window->resize(1000, 700);
  add(*doc);
  DocumentEdit(*doc, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Set_Run(0, 1, doc->Dim_Liste);
  doc->Reset_UndoData();
  return *doc;
}

SceneWindow& WindowOf(long n) {
  SceneWindow& w = g_windows[n];
  if (w.window) return w;
  WDessin* doc = &NewSceneWindow(w, [&](WDessin& d) { AddScene(d, n); });
  doc->display.Coef_Zoom = 0.2;
  doc->UpDate_Coef_Zoom(1, 0, 0);
  Spin(50);
  return w;
}

// A small window to put in front of the others.
SceneWindow& Other() { return WindowOf(10); }

void Activate(SceneWindow& w) {
  w.window->activateWindow();
  for (int i = 0; i < 200 && !w.window->isActiveWindow(); ++i) Spin(1);
  QApplication::processEvents();
}

// Whatever the step asked to be painted is painted: the window system's
// paint request comes a few milliseconds after the step.
void Settle() { Spin(30); }

// The notches of a burst due until lastMs have come, the burst is over (its
// timer run out, or a lone notch's quiet time) and what its end asked is
// painted, however long the machine took over the notches.
void SpinBurst(SceneWindow& w, int lastMs) {
  Spin(lastMs);
  while (w.window->WheelBurstOpen()) Spin(5);
  Settle();
}

// The same, with the whole canvas shown again as a window coming forward
// from behind another is.
void PaintNow(SceneWindow& w) {
  w.window->canvas()->update();
  Settle();
}

void BM_BringToFront(benchmark::State& state) {
  SceneWindow& w = WindowOf(state.range(0));
  SceneWindow& other = Other();
  std::int64_t rebuilds = 0, activated = 0;
  for (auto _ : state) {
    Activate(other);
    PaintNow(other);
    const std::int64_t before = w.renderer().WPict_Rebuilds;
    const double t0 = ThreadSeconds();
    Activate(w);
    PaintNow(w);
    state.SetIterationTime(ThreadSeconds() - t0);
    rebuilds += w.renderer().WPict_Rebuilds - before;
    activated += Module1::Activ_FDessin == w.doc ? 1 : 0;
  }
  state.counters["rebuilds"] =
      benchmark::Counter(static_cast<double>(rebuilds), benchmark::Counter::kAvgIterations);
  BenchMain::Did(state, "activated", static_cast<double>(activated));
}

// Selects object i alone, as Option-Tab does, and paints.
void SelectAlone(SceneWindow& w, std::int64_t i) {
  {
    DocumentEdit edit(*w.doc, DocumentEdit::NoUndo);
    w.doc->Deselect_All(true);
    w.doc->Selectionne_Objet(i, false);
  }
  PaintNow(w);
}

void PressTab(SceneWindow& w) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t");
  QApplication::sendEvent(w.window, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier, "\t");
  QApplication::sendEvent(w.window, &release);
}

// Tab with one object selected: centred on it already (range 1 = 0), or
// each Tab centring on one of two objects in turn some 60 pixels apart.
void BM_TabOnSelection(benchmark::State& state) {
  SceneWindow& w = WindowOf(state.range(0));
  Activate(w);
  const bool moves = state.range(1) != 0;
  // Object 1, and one whose centre lies 40 to 80 canvas pixels from its.
  auto centre = [&](std::int64_t i) {
    const Objet_Dessin& o = *w.doc->Liste_Objet[i];
    return QPointF((o.Min_x + o.Max_x) / 2, (o.Min_y + o.Max_y) / 2);
  };
  std::int64_t second = 2;
  for (std::int64_t i = 2; i <= w.doc->Dim_Liste; ++i) {
    const double d = QLineF(centre(1), centre(i)).length() * 0.2;
    if (d > 40 && d < 80) {
      second = i;
      break;
    }
  }
  SelectAlone(w, 1);
  PressTab(w);
  PaintNow(w);
  std::int64_t rebuilds = 0, turn = 0, scrolled = 0;
  for (auto _ : state) {
    if (moves) SelectAlone(w, ++turn % 2 ? second : 1);
    const double x = w.doc->display.deltax;
    const std::int64_t before = w.renderer().WPict_Rebuilds;
    const double t0 = ThreadSeconds();
    PressTab(w);
    Settle();
    state.SetIterationTime(ThreadSeconds() - t0);
    rebuilds += w.renderer().WPict_Rebuilds - before;
    scrolled += w.doc->display.deltax != x ? 1 : 0;
  }
  state.counters["rebuilds"] =
      benchmark::Counter(static_cast<double>(rebuilds), benchmark::Counter::kAvgIterations);
  // Each Tab centred the view on the selection: where it stood already, or
  // scrolled there.
  BenchMain::Did(state, moves ? "scrolled" : "tabs",
                 moves ? static_cast<double>(scrolled) : static_cast<double>(state.iterations()));
  SelectAlone(w, 0);
}

// One notch of the wheel with Ctrl held over the canvas's middle.
void Notch(SceneWindow& w, bool in) {
  QWidget* canvas = w.window->canvas();
  const QPointF at(canvas->width() / 2.0, canvas->height() / 2.0);
  QWheelEvent e(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, in ? 120 : -120), Qt::NoButton,
                Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(canvas, &e);
}

// The notches of a burst, due at the times given (ms from the first, which
// comes at once) and taken as the event loop comes to them, as a window
// system's queue hands them over; then the window left alone until
// everything is painted, a picture drawn in parts whole and shown. Its
// processor time; the whole rebuilds and the parts it made are added up.
struct NotchWork {
  std::int64_t rebuilds = 0, parts = 0;
};
double TimedNotches(SceneWindow& w, const std::vector<int>& times, bool in, NotchWork& work) {
  const std::int64_t rebuilds = w.renderer().WPict_Rebuilds, parts = w.renderer().Rebuild_Parts;
  const double t0 = ThreadSeconds();
  for (int at : times)
    if (at > 0) QTimer::singleShot(at, w.window, [&w, in] { Notch(w, in); });
  Notch(w, in);
  SpinBurst(w, times.back());
  while (w.renderer().Rebuilding()) Spin(1);
  Settle();
  const double spent = ThreadSeconds() - t0;
  work.rebuilds += w.renderer().WPict_Rebuilds - rebuilds;
  work.parts += w.renderer().Rebuild_Parts - parts;
  return spent;
}

// The window's own bound for drawing a picture in parts, for the time of a
// benchmark: the benchmarks time a rebuild at once, but the notches of a
// burst are to meet the parts drawn between them, as in the window.
struct WindowsParts {
  const std::int64_t was = CanvasRenderer::Rebuild_In_Parts;
  WindowsParts() { CanvasRenderer::Rebuild_In_Parts = CanvasRenderer::Rebuild_In_Parts_Default; }
  ~WindowsParts() { CanvasRenderer::Rebuild_In_Parts = was; }
  WindowsParts(const WindowsParts&) = delete;
  WindowsParts& operator=(const WindowsParts&) = delete;
};

// The cost of the notches, in and out in turn; the whole redraws begun and
// the parts drawn, per burst.
void WheelBurst(benchmark::State& state, const std::vector<int>& times) {
  const WindowsParts parts;
  SceneWindow& w = WindowOf(state.range(0));
  Activate(w);
  PaintNow(w);
  NotchWork work;
  double zoomed = 0;
  bool in = true;
  for (auto _ : state) {
    const double zoom = w.doc->display.Coef_Zoom;
    state.SetIterationTime(TimedNotches(w, times, in, work));
    zoomed += w.doc->display.Coef_Zoom != zoom ? 1 : 0;
    in = !in;
  }
  state.counters["rebuilds"] =
      benchmark::Counter(static_cast<double>(work.rebuilds), benchmark::Counter::kAvgIterations);
  state.counters["parts"] =
      benchmark::Counter(static_cast<double>(work.parts), benchmark::Counter::kAvgIterations);
  BenchMain::Did(state, "zoomed", zoomed);
}

// One notch and a burst of five (5 to 20 ms apart) in turn: the median of
// the burst's cost over the notch's, pair by pair, and of the whole
// rebuilds each made.
void BM_WheelBurstOverOneNotch(benchmark::State& state) {
  const WindowsParts parts;
  SceneWindow& w = WindowOf(state.range(0));
  Activate(w);
  PaintNow(w);
  std::vector<double> ratios;
  NotchWork one, burst;
  bool in = true;
  for (auto _ : state) {
    const double a = TimedNotches(w, {0}, in, one);
    const double b = TimedNotches(w, {0, 5, 17, 37, 45}, !in, burst);
    state.SetIterationTime(b);
    ratios.push_back(b / a);
    in = !in;
  }
  std::sort(ratios.begin(), ratios.end());
  state.counters["burst_over_notch"] = ratios[ratios.size() / 2];
  state.counters["notch_rebuilds"] =
      benchmark::Counter(static_cast<double>(one.rebuilds), benchmark::Counter::kAvgIterations);
  BenchMain::Did(state, "burst_rebuilds",
                 static_cast<double>(burst.rebuilds) / static_cast<double>(state.iterations()));
}

void BM_WheelOneNotch(benchmark::State& state) { WheelBurst(state, {0}); }
// Five notches as a hand turning the wheel spaces them, range(1) ms apart
// (30 to 80): one whole redraw a burst, at its end.
void BM_WheelFiveNotchesByHand(benchmark::State& state) {
  const int gap = static_cast<int>(state.range(1));
  WheelBurst(state, {0, gap, 2 * gap, 3 * gap, 4 * gap});
}
void BM_WheelFiveNotches(benchmark::State& state) { WheelBurst(state, {0, 5, 17, 37, 45}); }
void BM_WheelFiveNotchesEvery20(benchmark::State& state) { WheelBurst(state, {0, 20, 40, 60, 80}); }

// A notch in and one out with the picture drawn at once, and the same two
// with it drawn in parts as the program draws many objects (behind the
// picture held), in turn, so that both meet the same load: the median of
// the iterations' ratios (parts over at once) and the parts of a notch.
// The time is the pair's in parts.
void BM_WheelNotchInPartsOverAtOnce(benchmark::State& state) {
  SceneWindow& w = WindowOf(state.range(0));
  Activate(w);
  PaintNow(w);
  const std::int64_t atOnce = CanvasRenderer::Rebuild_In_Parts;
  std::vector<double> ratios;
  NotchWork once, parts;
  // Which goes first changes from one iteration to the next.
  auto pair = [&](bool inParts, NotchWork& work) {
    CanvasRenderer::Rebuild_In_Parts = inParts ? CanvasRenderer::Rebuild_In_Parts_Default : atOnce;
    const double spent = TimedNotches(w, {0}, true, work) + TimedNotches(w, {0}, false, work);
    CanvasRenderer::Rebuild_In_Parts = atOnce;
    return spent;
  };
  bool partsFirst = false;
  for (auto _ : state) {
    double a = 0, b = 0;
    if (partsFirst) {
      b = pair(true, parts);
      a = pair(false, once);
    } else {
      a = pair(false, once);
      b = pair(true, parts);
    }
    partsFirst = !partsFirst;
    state.SetIterationTime(b);
    ratios.push_back(b / a);
  }
  std::sort(ratios.begin(), ratios.end());
  state.counters["parts_over_at_once"] = ratios[ratios.size() / 2];
  state.counters["parts_per_notch"] =
      static_cast<double>(parts.parts) / static_cast<double>(2 * state.iterations());
  BenchMain::Did(state, "rebuilds",
                 static_cast<double>(parts.rebuilds) / static_cast<double>(state.iterations()));
}

// The scene of n objects written as a drawing file, once.
QString SceneFile(long n) {
  static QTemporaryDir folder;
  const QString path = folder.filePath(QString("scene-%1.twkd").arg(n));
  if (QFileInfo::exists(path)) return path;
  SceneWindow& w = WindowOf(n);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || !DocumentFile::Write_Document(*w.doc, file, false) ||
      !file.commit())
    return QString();
  return path;
}

// File > Open of the scene's file, until the new window is painted.
void BM_OpenFile(benchmark::State& state) {
  const QString path = SceneFile(state.range(0));
  if (path.isEmpty()) {
    state.SkipWithError("the scene's file could not be written");
    return;
  }
  std::int64_t rebuilds = 0, read = 0;
  for (auto _ : state) {
    const double t0 = ThreadSeconds();
    Module1::Do_OpenFile(path);
    Settle();
    state.SetIterationTime(ThreadSeconds() - t0);
    WDessin* opened = Module1::FDessin;
    auto* window = opened ? dynamic_cast<WDessinWindow*>(&opened->view()) : nullptr;
    if (!window) {
      state.SkipWithError("no window opened");
      return;
    }
    rebuilds += window->canvas()->renderer().WPict_Rebuilds;
    read += opened->Dim_Liste;
    state.PauseTiming();
    window->CloseWindow();
    Settle();
    state.ResumeTiming();
  }
  state.counters["rebuilds"] =
      benchmark::Counter(static_cast<double>(rebuilds), benchmark::Counter::kAvgIterations);
  BenchMain::Did(state, "objects read",
                 static_cast<double>(read) / static_cast<double>(state.iterations()));
}

void Mouse(SceneWindow& w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
  QWidget* canvas = w.window->canvas();
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent e(type, QPointF(at), canvas->mapToGlobal(QPointF(at)), button, buttons,
                Qt::NoModifier);
  QApplication::sendEvent(canvas, &e);
}

// The pointer moved to at with no button held and the paint it asks for,
// timed as the iteration; 1 when the drawing followed the pointer there.
int TimedMove(benchmark::State& state, SceneWindow& w, QPoint at) {
  const double t0 = ThreadSeconds();
  Mouse(w, QEvent::MouseMove, at, Qt::NoButton);
  Settle();
  state.SetIterationTime(ThreadSeconds() - t0);
  return w.doc->gesture.XPre == at.x() && w.doc->gesture.YPre == at.y() ? 1 : 0;
}

// A pointer move with the arrow over the drawing, 7 pixels at a time, and
// the paint it asks for.
void BM_PointerMove(benchmark::State& state) {
  SceneWindow& w = WindowOf(state.range(0));
  Activate(w);
  Module1::mTools_Palette->DoSelectTools(Tool::Arrow);
  Settle();
  int i = 0;
  std::int64_t followed = 0;
  for (auto _ : state) {
    const QPoint at(100 + (i * 7) % 600, 100 + (i * 13) % 400);
    ++i;
    followed += TimedMove(state, w, at);
  }
  BenchMain::Did(state, "moves followed", static_cast<double>(followed));
}

// The pointer moved with the arrow in steps of range(1) pixels along rows
// over the objects, each move with the paint it asks for: the processor
// time per move, the canvas's pixels each move painted again, and the
// share of the objects under the pointer lit.
void PointerSteps(benchmark::State& state, SceneWindow& w, int step, Tool::Id tool = Tool::Arrow) {
  Activate(w);
  Module1::mTools_Palette->DoSelectTools(tool);
  Mouse(w, QEvent::MouseMove, QPoint(60, 60), Qt::NoButton);
  Settle();
  DrawingCanvas* canvas = w.window->canvas();
  const std::int64_t pixels0 = canvas->PaintedPixels();
  const std::int64_t paints0 = canvas->Paints();
  int i = 0;
  std::int64_t followed = 0, lit = 0;
  for (auto _ : state) {
    const int along = (i * step) % 800, row = (i * step) / 800 % 10;
    const QPoint at(100 + (row % 2 ? 800 - along : along), 100 + 45 * row);
    ++i;
    followed += TimedMove(state, w, at);
    lit += w.doc->snap.Last_Attirant >= 1 ? 1 : 0;
  }
  const auto n = static_cast<double>(state.iterations());
  const double shown = static_cast<double>(canvas->width()) * canvas->height();
  state.counters["painted_share"] =
      static_cast<double>(canvas->PaintedPixels() - pixels0) / n / shown;
  state.counters["lit_share"] = static_cast<double>(lit) / n;
  state.counters["paints"] = static_cast<double>(canvas->Paints() - paints0) / n;
  Mouse(w, QEvent::MouseMove, QPoint(60, 60), Qt::NoButton);
  Settle();
  Module1::mTools_Palette->DoSelectTools(Tool::Arrow);
  BenchMain::Did(state, "moves followed", static_cast<double>(followed));
}

// The hover of the arrow over the scene, 14 pixels a move.
void BM_HoverSteps(benchmark::State& state) { PointerSteps(state, WindowOf(state.range(0)), 14); }

// The mixed site plan of n objects (SiteMixItems) in a window, shown at
// zoom 0.75 over the same blocks at every size.
std::map<long, SceneWindow> g_plans;

SceneWindow& PlanWindowOf(long n) {
  SceneWindow& w = g_plans[n];
  if (w.window) return w;
  const SiteMix mix = SiteMixItems(n);
  WDessin* doc = &NewSceneWindow(w, [&](WDessin& d) {
    for (const SitePlanItem& it : mix.items) AddSitePlanItem(d, it);
  });
  doc->display.Coef_Zoom = 0.75;
  doc->UpDate_Coef_Zoom(1, SiteMix::kBlock * std::clamp(mix.columns - 4, 0L, 4L),
                        SiteMix::kBlock * std::clamp(mix.rows - 3, 0L, 2L));
  Spin(50);
  return w;
}

// A pixel a move with the arrow over the mixed plan, as the window takes
// the moves: flat from 100 000 to 1 000 000 objects.
void BM_PlanArrowPixel(benchmark::State& state) {
  PointerSteps(state, PlanWindowOf(state.range(0)), 1);
}

// The line tool's hover over the mixed plan, 3 pixels a move, as the
// window takes the moves (the snap to the nearest point of the objects
// under the pointer, the cursor, the paint): flat from 100 000 to
// 1 000 000 objects.
void BM_PlanLineToolHover(benchmark::State& state) {
  PointerSteps(state, PlanWindowOf(state.range(0)), 3, Tool::Line);
}

// A drag of the hand tool 20 pixels left and back in turn, and its paint.
void BM_PanStep(benchmark::State& state) {
  SceneWindow& w = WindowOf(state.range(0));
  Activate(w);
  // The page taken wider than the objects, so that the view has room.
  w.doc->display.Largeur_Dessin_initiale = 8000;
  w.doc->UpDate_Coef_Zoom(1, 100, 0);
  Module1::mTools_Palette->DoSelectTools(Tool::Hand);
  Settle();
  const QPoint from(400, 300);
  Mouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton);
  Settle();
  int i = 0;
  std::int64_t rebuilds = 0, scrolled = 0;
  for (auto _ : state) {
    const QPoint at = from - QPoint(++i % 2 ? 20 : 0, 0);
    const std::int64_t before = w.renderer().WPict_Rebuilds;
    const double x = w.doc->display.deltax;
    const double t0 = ThreadSeconds();
    Mouse(w, QEvent::MouseMove, at, Qt::LeftButton);
    Settle();
    state.SetIterationTime(ThreadSeconds() - t0);
    rebuilds += w.renderer().WPict_Rebuilds - before;
    scrolled += w.doc->display.deltax != x ? 1 : 0;
  }
  Mouse(w, QEvent::MouseButtonRelease, from, Qt::NoButton);
  Module1::mTools_Palette->DoSelectTools(Tool::Arrow);
  w.doc->UpDate_Coef_Zoom(1, 0, 0);
  Settle();
  state.counters["rebuilds"] =
      benchmark::Counter(static_cast<double>(rebuilds), benchmark::Counter::kAvgIterations);
  BenchMain::Did(state, "scrolled", static_cast<double>(scrolled));
}

// A line drawn with the line tool (not timed), then Edit > Undo and its
// paint.
void BM_UndoLine(benchmark::State& state) {
  SceneWindow& w = WindowOf(state.range(0));
  Activate(w);
  std::int64_t undone = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Module1::mTools_Palette->DoSelectTools(Tool::Line);
    Mouse(w, QEvent::MouseButtonPress, QPoint(300, 200), Qt::LeftButton);
    for (int k = 1; k <= 4; ++k)
      Mouse(w, QEvent::MouseMove, QPoint(300 + 20 * k, 200 + 9 * k), Qt::LeftButton);
    Mouse(w, QEvent::MouseButtonRelease, QPoint(380, 236), Qt::NoButton);
    Module1::mTools_Palette->DoSelectTools(Tool::Arrow);
    Settle();
    const std::int64_t count = w.doc->Dim_Liste;
    state.ResumeTiming();
    const double t0 = ThreadSeconds();
    DrawingCommands::Run(*w.doc, "EditUndo");
    Settle();
    state.SetIterationTime(ThreadSeconds() - t0);
    undone += count - w.doc->Dim_Liste;
  }
  BenchMain::Did(state, "undone", static_cast<double>(undone));
}

// Steps whose growth from 100 000 to a million objects is read: each size the
// least of five runs.
void Growth(benchmark::internal::Benchmark* b) {
  BenchMain::LeastOf(
      b->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20));
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
}

BENCHMARK(BM_BringToFront)->Apply(Sizes);
BENCHMARK(BM_TabOnSelection)
    ->ArgsProduct({{10000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);
BENCHMARK(BM_OpenFile)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK(BM_WheelBurstOverOneNotch)->Apply(Sizes);
BENCHMARK(BM_WheelOneNotch)->Apply(Sizes);
BENCHMARK(BM_WheelNotchInPartsOverAtOnce)->Apply(Sizes);
BENCHMARK(BM_WheelFiveNotches)->Apply(Sizes);
BENCHMARK(BM_WheelFiveNotchesEvery20)->Apply(Sizes);
BENCHMARK(BM_WheelFiveNotchesByHand)
    ->ArgsProduct({{10000, 100000}, {30, 50, 80}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);
BENCHMARK(BM_HoverSteps)->Apply(Sizes)->Iterations(60);
BENCHMARK(BM_PlanArrowPixel)->Apply(Growth)->Iterations(200);
BENCHMARK(BM_PlanLineToolHover)->Apply(Growth)->Iterations(200);
BENCHMARK(BM_PointerMove)->Apply(Growth);
BENCHMARK(BM_PanStep)->Apply(Growth);
BENCHMARK(BM_UndoLine)->Apply(Growth);

}  // namespace

namespace {
// The windows close before the runtime goes.
const BenchMain::Stage stage{[] {},
                             [] {
                               Module1::Activ_FDessin = nullptr;
                               for (auto& [n, w] : g_windows) w.window->CloseWindow();
                               g_windows.clear();
                               for (auto& [n, w] : g_plans) w.window->CloseWindow();
                               g_plans.clear();
                               QApplication::processEvents();
                             }};
}  // namespace

}  // namespace bench_redraw
