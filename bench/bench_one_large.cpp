// Commands whose work grows with what one selection or one object holds:
// a million short lines apart from each other, all selected (Convert to
// polygon, a hatch, Length, area and center, the horizontal mirror), a
// scattered filled polygon of up to ten million points (Length, area and
// center, Cut lines with object, Parallels...). Each at two sizes, a
// hundred times apart, so that growth shows; the heap a step leaves held
// beside it (held_MB). What a timed step changes is put back, untimed,
// before the next.
// Then steps as the window takes them, with the paints that follow until
// the canvas is whole, in the window's thread's processor time and the
// peak growth of the resident memory (peak_MB): the horizontal mirror of
// those lines and their parallels; a chain of linear dimensions as a DXF file brings them in
// (three lines and a text each), all selected, nudged and the nudge
// undone; Select all over one solid hatch of a long boundary read from a
// DXF file; the scattered polygon copied and pasted into another drawing.
// Then the polygon saved into its file and drawn as Save as > Other...'s
// picture, each as long work: the longest stretch of the clock between two
// of its steps (longest_step_ms), where the window lets the events in; and
// a hatch over a million lines in rows, each end near the next, chained
// into outlines that enclose nothing, with its longest stretch too.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>
#include <ctime>
#include <map>
#include <memory>
#include <vector>

#include "BenchDrawing.h"
#include "BenchDxf.h"
#include "core/Module1.h"
#include "document/CanvasRenderer.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "fileformat/DocumentFile.h"
#include "fileformat/PictureExport.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_String.h"
#include "platform/Picture.h"
#include "platform/Services.h"
#include "platform/WorkStop.h"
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
        const double x = 10.0 * static_cast<double>(i % 1000),
                     y = 10.0 * static_cast<double>(i / 1000);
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
      b->Add_Polygon(2000, 2000,
                     ObjectStyle{.width = 1, .lineColour = 7, .fillColour = 3, .filled = true});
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
  TimeStep(state, ApartLinesOf(state.range(0)),
           [](WDessin& d) { Hatches::Hatch_Selection(d, 0.785398163397448, 10, 0, 0, 0, 0); });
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
  TimeStep(state, PolygonOf(state.range(0)),
           [](WDessin& d) { Cutting::CutLineswithRO(d, true, false, false, false); });
}

void BM_Parallels_Polygon(benchmark::State& state) {
  TimeStep(state, PolygonOf(state.range(0)), [](WDessin& d) {
    DocumentEdit edit(d);
    edit.Objects_Changed();
    Parallels::DoParallele(d, Module1::g_para_NbFoisIn, Module1::g_para_DecalIn,
                           Module1::g_para_NbFoisOut, Module1::g_para_DecalOut);
  });
}

// --- Steps as the window takes them ------------------------------------------

// The resident memory now, and its peak since the last Forget_Peak, in MB.
double StatusMB(const char* field) {
  QFile f("/proc/self/status");
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(field))
      return line.mid(static_cast<int>(qstrlen(field))).trimmed().split(' ')[0].toDouble() / 1024;
  return 0;
}
void Forget_Peak() {
  QFile f("/proc/self/clear_refs");
  if (f.open(QIODevice::WriteOnly)) f.write("5");
}

std::map<const WDessin*, std::unique_ptr<CanvasRenderer>> g_renderers;

struct Window {
  WDessin& d;
  CanvasRenderer& r;
  Picture canvas;

  explicit Window(WDessin& drawing)
      : d(drawing),
        r(*(g_renderers[&drawing]
                ? g_renderers[&drawing]
                : g_renderers[&drawing] = std::make_unique<CanvasRenderer>(drawing))),
        canvas(drawing.view().CanvasWidth(), drawing.view().CanvasHeight()) {
    Module1::Activ_FDessin = &d;
  }
  // Paints until the picture and the selection are drawn whole; how many
  // paints it took.
  int PaintUntilWhole() {
    int paints = 0;
    do {
      r.Canvas1_Paint(canvas.graphics());
      benchmark::DoNotOptimize(canvas.image().constBits());
      ++paints;
    } while (paints < 100000 &&
             (r.Rebuilding() ||
              (d.NbSelected > CanvasRenderer::Selection_In_Parts && !r.Selection_Whole())));
    return paints;
  }
};

// Runs step in the window (its own paints included) and gives its thread's
// processor time in seconds; the resident memory's peak growth over it is
// added to peak.
template <class Step>
double WindowStep(Window& w, double& peak, Step step) {
  Forget_Peak();
  const double before = StatusMB("VmRSS:");
  const double t0 = BenchMain::ThreadSeconds();
  step();
  w.PaintUntilWhole();
  const double t = BenchMain::ThreadSeconds() - t0;
  peak = std::max(peak, StatusMB("VmHWM:") - before);
  return t;
}

void BM_MirrorH_ApartLines_Painted(benchmark::State& state) {
  Window w(ApartLinesOf(state.range(0)));
  w.d.EditSelectAll();
  w.PaintUntilWhole();
  double peak = 0;
  std::int64_t mirrored = 0;
  for (auto _ : state) {
    const double x = w.d.Liste_Objet[1]->Min_x;
    state.SetIterationTime(
        WindowStep(w, peak, [&] { w.d.HandleMenuItem("ActionMirrorhorizontal"); }));
    mirrored += w.d.Liste_Objet[1]->Min_x != x;
  }
  state.counters["peak_MB"] = peak;
  BenchMain::Did(state, "mirrored", static_cast<double>(mirrored));
  w.d.Reset_UndoData();
  w.d.Deselect_All(false);
  w.PaintUntilWhole();
}

// Dialogs answered OK as soon as they show.
class OkServices : public BenchQuietServices {
 public:
  int RunModal(QDialog& dialog) override {
    if (auto* ok = dialog.findChild<QPushButton*>("PushButton1")) ok->click();
    return QDialog::Accepted;
  }
};

// Action > Parallels... over those lines, all selected, the dialog's
// defaults taken at once (a copy each side), as the window takes it: the
// copies made and placed, the step, and the paints until the canvas is
// whole. The copies are taken off after each, untimed.
void BM_Parallels_ApartLines_Painted(benchmark::State& state) {
  Window w(ApartLinesOf(state.range(0)));
  const BenchListState saved = BenchListState::Of(w.d);
  std::unique_ptr<Services> previous = Services::install(std::make_unique<OkServices>());
  double peak = 0;
  std::int64_t made = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Restore(w.d, saved);
    w.PaintUntilWhole();
    const std::int64_t before = w.d.Dim_Liste;
    state.ResumeTiming();
    state.SetIterationTime(WindowStep(w, peak, [&] { w.d.HandleMenuItem("ActionParallels"); }));
    made += w.d.Dim_Liste - before;
  }
  Services::install(std::move(previous));
  Restore(w.d, saved);
  DocumentEdit(w.d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Clear_Selection();
  for (std::size_t i = 1; i < saved.objects.size(); ++i) saved.objects[i]->isSelected = false;
  w.PaintUntilWhole();
  state.counters["peak_MB"] = peak;
  BenchMain::Did(state, "copies", static_cast<double>(made));
}

std::map<long, Ref<WDessin>> g_chains;

// n linear dimensions 50 units long side by side, as a DXF file's
// dimensions come in: the dimension line, two extension lines and the
// measure's text, each its own object.
WDessin& DimensionChainOf(long n) {
  Ref<WDessin>& d = g_chains[n];
  if (!d) {
    d = NewBenchDrawing();
    {
      BenchBuilding b(*d);
      const ObjectStyle style{.width = 1, .lineColour = 7};
      for (long i = 0; i < n; ++i) {
        const double x0 = 50.0 * static_cast<double>(i % 1000), x1 = x0 + 50;
        const double y = 80.0 * static_cast<double>(i / 1000);
        b->Add_Line(x0, y - 20, x1, y - 20, style);
        b->Add_Line(x0, y - 2, x0, y - 22, style);
        b->Add_Line(x1, y - 2, x1, y - 22, style);
        b->Add_String(QStringLiteral("50"), x0 + 25, y - 22, TextFormat{.size = 9, .alignment = 1},
                      ObjectStyle{.width = 9, .lineColour = 7});
      }
    }
    DocumentEdit(*d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Set_Run(0, 1, d->Dim_Liste);
    d->Reset_UndoData();
    d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
  }
  Module1::Activ_FDessin = d.get();
  return *d;
}

// Everything selected, an arrow's nudge (its key let go, which takes the
// step), then Edit > Undo: nudge_ms and undo_ms, the iteration both.
void BM_NudgeAndUndo_DimensionChain(benchmark::State& state) {
  Window w(DimensionChainOf(state.range(0)));
  w.d.gesture.dMoveArrow = 1;
  double peak = 0, nudges = 0, undos = 0;
  std::int64_t undone = 0;
  for (auto _ : state) {
    state.PauseTiming();
    w.d.EditSelectAll();
    w.PaintUntilWhole();
    const double x = w.d.Liste_Objet[1]->Min_x;
    state.ResumeTiming();
    const double nudge = WindowStep(w, peak, [&] {
      w.d.KeyPressed(QString(QChar(29)));
      w.PaintUntilWhole();
      w.d.TimerKeypressed_Action();
    });
    const double undo = WindowStep(w, peak, [&] { w.d.EditUndo(); });
    state.SetIterationTime(nudge + undo);
    nudges += nudge;
    undos += undo;
    undone += w.d.Liste_Objet[1]->Min_x == x && w.d.drawing.Array_RedoData.Count() == 1;
    state.PauseTiming();
    w.d.drawing.Array_RedoData.clear();
    w.d.Deselect_All(false);
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["nudge_ms"] = nudges * 1e3 / n;
  state.counters["undo_ms"] = undos * 1e3 / n;
  state.counters["peak_MB"] = peak;
  BenchMain::Did(state, "undone", static_cast<double>(undone));
  w.PaintUntilWhole();
}

QTemporaryDir* g_dir = nullptr;

void Pair(QByteArray& out, int code, const QByteArray& value) { BenchDxfPair(out, code, value); }

// A DXF file of one solid HATCH whose polyline path has n vertices: a saw
// along x, one unit a tooth, and the straight side back.
QString SawHatchFile(long n) {
  if (!g_dir) g_dir = new QTemporaryDir;
  const QString path = QDir(g_dir->path()).filePath(QString("saw%1.dxf").arg(n));
  if (QFile::exists(path)) return path;
  QByteArray out;
  out.reserve(static_cast<qsizetype>(n) * 24 + 1024);
  BenchDxfSolidHatchHead(out);
  Pair(out, 91, "1");
  Pair(out, 92, "2");
  Pair(out, 72, "0");
  Pair(out, 73, "1");
  Pair(out, 93, QByteArray::number(n));
  for (long k = 0; k < n; ++k) {
    Pair(out, 10, QByteArray::number(k));
    Pair(out, 20, k == n - 1 ? "-5" : k % 2 ? "1" : "0");
  }
  for (const auto& [code, value] : {std::pair{97, "0"}, {75, "0"}, {76, "1"}, {98, "0"}})
    Pair(out, code, value);
  Pair(out, 0, "ENDSEC");
  Pair(out, 0, "EOF");
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(out);
  return path;
}

std::map<long, Ref<WDessin>> g_hatches;

WDessin& SawHatchOf(long n) {
  Ref<WDessin>& d = g_hatches[n];
  if (!d) {
    d = BenchDxfDrawing(SawHatchFile(n));
    DXF_Module::Coef_Ech = 1 / Module1::rex;
    DXF_Module::Coef_Pointille = DXF_Module::Coef_Ech;
    DXF_Module::Read_DXF_File();
    DXF_Module::End_Read_DXF_File();
    Module1::FDessin = nullptr;
    d->Reset_UndoData();
    d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
  }
  Module1::Activ_FDessin = d.get();
  return *d;
}

double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Paints, then lets the events in until the process is idle (a tenth of a
// second without a millisecond of work, within a minute): the outline
// drawn away, which the window does not wait for, is drawn; then paints
// what it drew.
void PaintUntilIdle(Window& w) {
  QElapsedTimer limit;
  limit.start();
  double last = ProcessSeconds();
  int quiet = 0;
  w.PaintUntilWhole();
  while (quiet < 10 && limit.elapsed() < 60000) {
    QCoreApplication::processEvents();
    QThread::msleep(10);
    const double now = ProcessSeconds();
    quiet = now - last < 1e-3 ? quiet + 1 : 0;
    last = now;
  }
  w.PaintUntilWhole();
}

// Select all, read at the options' defaults (metres, 1/1) and seen at zoom
// 1 from the origin, as the window opens it: the saw runs far past the
// window's right. The window's thread's time is the iteration's; until
// the hatch is drawn lit, the wall clock's (wall_ms) and every thread's
// (all_ms).
void BM_SelectAll_LongHatch(benchmark::State& state) {
  Window w(SawHatchOf(state.range(0)));
  PaintUntilIdle(w);
  double peak = 0, wall = 0, all = 0;
  std::int64_t selected = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    const double p0 = ProcessSeconds();
    state.SetIterationTime(WindowStep(w, peak, [&] { w.d.EditSelectAll(); }));
    PaintUntilIdle(w);
    // Less the quiet tenth of a second that ends the wait.
    wall += static_cast<double>(clock.nsecsElapsed()) / 1e6 - 100;
    all += (ProcessSeconds() - p0) * 1e3;
    selected += w.d.NbSelected;
    state.PauseTiming();
    w.d.Deselect_All(false);
    PaintUntilIdle(w);
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["wall_ms"] = wall / n;
  state.counters["all_ms"] = all / n;
  state.counters["peak_MB"] = peak;
  state.counters["points"] = static_cast<double>(w.d.Liste_Objet[1]->LPointsX.Count());
  BenchMain::Did(state, "selected", static_cast<double>(selected));
}

// The polygon selected, Edit > Copy, then Edit > Paste into an empty
// drawing; the paste taken off, untimed.
void BM_CopyPaste_Polygon(benchmark::State& state) {
  WDessin& from = PolygonOf(state.range(0));
  Ref<WDessin> into = NewBenchDrawing();
  double peak = 0;
  std::int64_t pasted = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Module1::Activ_FDessin = &from;
    SelectEveryObject(from);
    Forget_Peak();
    const double before = StatusMB("VmRSS:");
    state.ResumeTiming();
    from.EditCopy();
    Module1::Activ_FDessin = into.get();
    into->EditPaste();
    state.PauseTiming();
    peak = std::max(peak, StatusMB("VmHWM:") - before);
    pasted += into->Dim_Liste == 1 && into->Liste_Objet[1]->LPointsX.Count() == state.range(0);
    {
      DocumentEdit edit(*into, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
      into->Liste_Objet[1]->isSelected = false;
      edit.Clear_Selection();
      edit.Replace_List({into->Liste_Objet[0]});
      edit.Set_Run(0, 1, 0);
    }
    into->Reset_UndoData();
    state.ResumeTiming();
  }
  state.counters["peak_MB"] = peak;
  BenchMain::Did(state, "pasted", static_cast<double>(pasted));
  Module1::Activ_FDessin = &from;
  DocumentEdit(from, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Clear_Selection();
  from.Liste_Objet[1]->isSelected = false;
  into->Event_Closing();
}

// Long work's steps timed on the clock (the window's thread lets the events
// in at a step): the longest stretch between two of them, from the work's
// start to its first and from its last to its end included.
class StepClock {
 public:
  StepClock() {
    WorkStop::Stepped() = [this](WorkStop&) { Tick(); };
    clock_.start();
  }
  ~StepClock() { WorkStop::Stepped() = nullptr; }
  StepClock(const StepClock&) = delete;
  StepClock& operator=(const StepClock&) = delete;
  // The work has ended.
  void End() { Tick(); }
  double LongestMs() const { return longest_; }
  std::int64_t Steps() const { return steps_; }

 private:
  void Tick() {
    const double now = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
    longest_ = std::max(longest_, now - last_);
    last_ = now;
    ++steps_;
  }
  QElapsedTimer clock_;
  double last_ = 0, longest_ = 0;
  std::int64_t steps_ = 0;
};

// File > Save of the polygon into its file, shown as long work whatever
// its size: the longest stretch between its steps, and the peak growth of
// the resident memory.
void BM_Save_Polygon(benchmark::State& state) {
  WDessin& d = PolygonOf(state.range(0));
  QTemporaryDir folder;
  d.file.MyFile = Ref<QFileInfo>::make(folder.filePath("polygon.twkd"));
  const std::int64_t shownFrom = DocumentFile::Save_Shown_From;
  DocumentFile::Save_Shown_From = 0;
  double longest = 0, peak = 0, steps = 0;
  std::int64_t saved = 0;
  for (auto _ : state) {
    d.file.Fl_Fichiermodifie = true;
    Forget_Peak();
    const double before = StatusMB("VmRSS:");
    StepClock clock;
    saved += DocumentFile::FileSave(d) ? 1 : 0;
    clock.End();
    longest = std::max(longest, clock.LongestMs());
    steps += static_cast<double>(clock.Steps());
    peak = std::max(peak, StatusMB("VmHWM:") - before);
  }
  DocumentFile::Save_Shown_From = shownFrom;
  state.counters["longest_step_ms"] = longest;
  state.counters["steps"] = steps / static_cast<double>(state.iterations());
  state.counters["peak_MB"] = peak;
  state.counters["MB_file"] =
      static_cast<double>(QFileInfo(folder.filePath("polygon.twkd")).size()) / 1e6;
  BenchMain::Did(state, "saved", static_cast<double>(saved));
  d.file.MyFile = Ref<QFileInfo>();
}

// Save as > Other...'s picture of the polygon at the zoom it opens with,
// its outline's line fully transparent (an imported point cloud's fill),
// drawn as long work: the longest stretch between its steps, and the peak
// growth of the resident memory.
void BM_PictureExport_Polygon(benchmark::State& state) {
  WDessin& d = PolygonOf(state.range(0));
  const double dx = d.display.deltax, dy = d.display.deltay;
  Objet_Dessin& polygon = *d.Liste_Objet[1];
  const std::int64_t line = polygon.TrLine;
  polygon.TrLine = 0;
  // As the window draws it: a long outline on the program's pool.
  CanvasRenderer::Draw_Away_From = CanvasRenderer::Draw_Away_From_Default;
  double longest = 0, peak = 0, steps = 0;
  std::int64_t drawn = 0;
  for (auto _ : state) {
    Forget_Peak();
    const double before = StatusMB("VmRSS:");
    {
      WorkStop work(QStringLiteral("Saving"), QStringLiteral("Drawing the picture"));
      StepClock clock;
      const Ref<Picture> pict = PictureExport::SaveasOther_Picture(d, &work);
      clock.End();
      if (pict) drawn += pict->Width() > 0;
      longest = std::max(longest, clock.LongestMs());
      steps += static_cast<double>(clock.Steps());
    }
    peak = std::max(peak, StatusMB("VmHWM:") - before);
    d.display.deltax = dx;
    d.display.deltay = dy;
  }
  polygon.TrLine = line;
  CanvasRenderer::Draw_Away_From = 0;
  state.counters["longest_step_ms"] = longest;
  state.counters["steps"] = steps / static_cast<double>(state.iterations());
  state.counters["peak_MB"] = peak;
  BenchMain::Did(state, "drawn", static_cast<double>(drawn));
}

// The file dialog answered with one name.
class PictureFileServices : public BenchQuietServices {
 public:
  explicit PictureFileServices(QString path) : path_(std::move(path)) {}
  QString SaveDialog(const QString&, const QString&, const QString&) override { return path_; }

 private:
  QString path_;
};

// The processor time of the calling thread, in seconds.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Save as > Other... of the polygon as a PNG file, as the window takes it,
// its line fully transparent: the picture drawn, then encoded and written.
// The time; the longest stretch between two steps of its long work (a
// write that steps nowhere counts whole); the window's thread's processor
// time; the peak growth of the resident memory.
void BM_SaveasOther_Polygon(benchmark::State& state) {
  WDessin& d = PolygonOf(state.range(0));
  Objet_Dessin& polygon = *d.Liste_Objet[1];
  const std::int64_t line = polygon.TrLine;
  polygon.TrLine = 0;
  CanvasRenderer::Draw_Away_From = CanvasRenderer::Draw_Away_From_Default;
  QTemporaryDir folder;
  const QString path = QDir(folder.path()).filePath("polygon.png");
  std::unique_ptr<Services> previous =
      Services::install(std::make_unique<PictureFileServices>(path));
  double longest = 0, peak = 0, thread = 0;
  for (auto _ : state) {
    Forget_Peak();
    const double before = StatusMB("VmRSS:");
    const double cpu = ThreadSeconds();
    StepClock clock;
    d.HandleMenuItem("SaveasOther");
    clock.End();
    thread += ThreadSeconds() - cpu;
    longest = std::max(longest, clock.LongestMs());
    peak = std::max(peak, StatusMB("VmHWM:") - before);
  }
  Services::install(std::move(previous));
  polygon.TrLine = line;
  CanvasRenderer::Draw_Away_From = 0;
  state.counters["longest_step_ms"] = longest;
  state.counters["thread_s"] = thread / static_cast<double>(state.iterations());
  state.counters["peak_MB"] = peak;
  state.counters["MB_file"] = static_cast<double>(QFileInfo(path).size()) / 1e6;
  BenchMain::Did(state, "written", QFileInfo::exists(path) ? 1.0 : 0.0);
}

// n lines of 1.8 units, 3 apart in rows of 1 000, each end within the
// fill's chaining distance of the next line's: a row chains into one
// outline that encloses nothing.
WDessin& RowLinesOf(long n) {
  static std::map<long, Ref<WDessin>> rows;
  Ref<WDessin>& d = rows[n];
  if (!d) {
    d = NewBenchDrawing();
    {
      BenchBuilding b(*d);
      for (long i = 0; i < n; ++i) {
        const double x = 3.0 * static_cast<double>(i % 1000),
                     y = 3.0 * static_cast<double>(i / 1000);
        b->Add_Line(x, y, x + 1.8, y, ObjectStyle{.width = 1, .lineColour = 7});
      }
    }
    DocumentEdit(*d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Set_Run(0, 1, d->Dim_Liste);
    d->Reset_UndoData();
  }
  Module1::Activ_FDessin = d.get();
  return *d;
}

// Hatches... over the rows of lines, which copies, joins and chains them
// all to find nothing to fill: the time, and the longest stretch between
// two steps of its long work (the whole command below the long work's
// bound).
void BM_Hatch_RowLines(benchmark::State& state) {
  double longest = 0, steps = 0;
  TimeStep(state, RowLinesOf(state.range(0)), [&](WDessin& d) {
    StepClock clock;
    Hatches::Hatch_Selection(d, 0.785398163397448, 10, 0, 0, 0, 0);
    clock.End();
    longest = std::max(longest, clock.LongestMs());
    steps += static_cast<double>(clock.Steps());
  });
  state.counters["longest_step_ms"] = longest;
  state.counters["steps"] = steps / static_cast<double>(state.iterations());
}

#define LARGE_ROW(name, small, large) \
  BENCHMARK(name)->Arg(small)->Arg(large)->Iterations(1)->Unit(benchmark::kMillisecond)

LARGE_ROW(BM_ConvertToPolygon_ApartLines, 10000, 1000000);
LARGE_ROW(BM_Hatch_ApartLines, 10000, 1000000);
LARGE_ROW(BM_Hatch_RowLines, 10000, 1000000);
LARGE_ROW(BM_LengthArea_ApartLines, 10000, 1000000);
LARGE_ROW(BM_MirrorH_ApartLines, 10000, 1000000);
LARGE_ROW(BM_LengthArea_Polygon, 100000, 10000000);
LARGE_ROW(BM_CutLinesWithObject_Polygon, 100000, 10000000);
LARGE_ROW(BM_Parallels_Polygon, 100000, 10000000);
LARGE_ROW(BM_MirrorH_ApartLines_Painted, 10000, 1000000)->UseManualTime();
LARGE_ROW(BM_Parallels_ApartLines_Painted, 10000, 1000000)->UseManualTime();
LARGE_ROW(BM_NudgeAndUndo_DimensionChain, 1000, 100000)->UseManualTime();
LARGE_ROW(BM_SelectAll_LongHatch, 10000, 1000000)->UseManualTime();
LARGE_ROW(BM_CopyPaste_Polygon, 100000, 10000000);
LARGE_ROW(BM_Save_Polygon, 100000, 10000000);
LARGE_ROW(BM_PictureExport_Polygon, 100000, 10000000);
LARGE_ROW(BM_SaveasOther_Polygon, 100000, 10000000);

}  // namespace

}  // namespace bench_one_large
