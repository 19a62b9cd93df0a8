// A solid HATCH whose one boundary path is a row of N half circles of
// radius 0.5 file units and the straight side that closes it: N bulged
// sides of a polyline path, or N arc edges of an edge path; or one of N / 3
// small round paths, each three sides bulged into such half circles (a
// figure of DXF files that hatch many small round shapes). Opened into a
// headless drawing (read and finished), painted whole on a picture of
// 1600 × 1000 and at zoom 1 over its middle, and saved again as DXF text in
// memory, then saved as a DXF file: the time of each step and the peak
// growth of the resident memory while the opening and painting ran, and
// with the save in memory, each for one edge, and that of the file's save,
// with the vertices the fill gets, the points its paints gave the painter
// and the bytes the save writes. At one file unit per drawing unit, and at the
// Options dialog's defaults (metres, 1/1), where a radius of 0.5 is 1 417
// drawing units.
#include <benchmark/benchmark.h>

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include "BenchDrawing.h"
#include "BenchDxf.h"
#include "BenchMain.h"
#include "core/Module1.h"
#include "core/ToolId.h"
#include "core/Tools_Palette.h"
#include "dxf/DXF_Export.h"
#include "dxf/DXF_Module.h"
#include "platform/Picture.h"
#include "platform/Services.h"

namespace bench_dxf_bulged_hatch {

namespace {

QTemporaryDir* g_dir = nullptr;

// The kinds of hatch: a row of half circles as bulged sides or as arc
// edges, or many small round paths.
enum class Kind { Bulges, Arcs, Rounds };

QString FilePath(int edges, Kind kind) {
  static const char* const names[] = {"bulges", "arcs", "rounds"};
  return QDir(g_dir->path())
      .filePath(QString("%1%2.dxf").arg(names[static_cast<int>(kind)]).arg(edges));
}

void Pair(QByteArray& out, int code, const QByteArray& value) { BenchDxfPair(out, code, value); }

// The row of half circles: vertices one unit apart along x, each but the
// last bulged by 1; or as many arc edges from 180 to 360 degrees, and the
// line edge back. Or edges / 3 paths of three vertices each, a triangle of
// sides one unit long bulged outward into half circles, on a grid.
void WriteHatch(int edges, Kind kind) {
  const bool arcs = kind == Kind::Arcs;
  QByteArray out;
  out.reserve(edges * (arcs ? 60 : 30) + 1024);
  BenchDxfSolidHatchHead(out);
  const int paths = edges / 3;
  Pair(out, 91, kind == Kind::Rounds ? QByteArray::number(paths) : "1");
  if (kind == Kind::Rounds) {
    for (int k = 0; k < paths; ++k) {
      const double x = (k % 500) * 2.0, y = (k / 500) * 2.0;
      Pair(out, 92, "2");
      Pair(out, 72, "1");
      Pair(out, 73, "1");
      Pair(out, 93, "3");
      for (const auto& [dx, dy] : {std::pair{0.0, 0.0}, {1.0, 0.0}, {0.5, 0.8660254037844386}}) {
        Pair(out, 10, QByteArray::number(x + dx, 'g', 17));
        Pair(out, 20, QByteArray::number(y + dy, 'g', 17));
        Pair(out, 42, "1.0");
      }
      Pair(out, 97, "0");
    }
  } else if (arcs) {
    Pair(out, 92, "1");
    Pair(out, 93, QByteArray::number(edges + 1));
    for (int k = 0; k < edges; ++k) {
      Pair(out, 72, "2");
      Pair(out, 10, QByteArray::number(k + 0.5));
      Pair(out, 20, "0.0");
      Pair(out, 40, "0.5");
      Pair(out, 50, "180.0");
      Pair(out, 51, "360.0");
      Pair(out, 73, "1");
    }
    Pair(out, 72, "1");
    for (const auto& [code, value] :
         {std::pair{10, QByteArray::number(edges)}, {20, "0.0"}, {11, "0.0"}, {21, "0.0"}})
      Pair(out, code, value);
  } else {
    Pair(out, 92, "2");
    Pair(out, 72, "1");
    Pair(out, 73, "1");
    Pair(out, 93, QByteArray::number(edges + 1));
    for (int k = 0; k <= edges; ++k) {
      Pair(out, 10, QByteArray::number(k));
      Pair(out, 20, "0.0");
      if (k < edges) Pair(out, 42, "1.0");
    }
  }
  for (const auto& [code, value] : {std::pair{97, "0"}, {75, "0"}, {76, "1"}, {98, "0"}})
    Pair(out, code, value);
  Pair(out, 0, "ENDSEC");
  Pair(out, 0, "EOF");
  QFile file(FilePath(edges, kind));
  if (file.open(QIODevice::WriteOnly)) file.write(out);
}

// The resident memory now, and its peak since the last Forget_Peak, in
// bytes (Linux's accounts of the process).
double Status(const char* field) {
  QFile f("/proc/self/status");
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(field))
      return line.mid(static_cast<int>(qstrlen(field))).trimmed().split(' ')[0].toDouble() * 1024;
  return 0;
}
void Forget_Peak() {
  QFile f("/proc/self/clear_refs");
  if (f.open(QIODevice::WriteOnly)) f.write("5");
}

void OpenPaintSave(benchmark::State& state, Kind kind, bool dialogDefaults) {
  const int edges = static_cast<int>(state.range(0));
  if (!QFileInfo::exists(FilePath(edges, kind))) WriteHatch(edges, kind);
  const double fileBytes = static_cast<double>(QFileInfo(FilePath(edges, kind)).size());
  double opening = 0, painting = 0, saving = 0, vertices = 0, bytes = 0, painted = 0;
  // The peaks of the resident memory's growth: opened and painted, then
  // saved too.
  double opened = 0, peak = 0, filePeak = 0, fileSaving = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Forget_Peak();
    const double before = Status("VmRSS:");
    Ref<WDessin> d = BenchDxfDrawing(FilePath(edges, kind));
    if (dialogDefaults) {
      DXF_Module::Coef_Ech = 1 / Module1::rex;
      DXF_Module::Coef_Pointille = DXF_Module::Coef_Ech;
    }
    state.ResumeTiming();
    QElapsedTimer clock;
    clock.start();
    DXF_Module::Read_DXF_File();
    DXF_Module::End_Read_DXF_File();
    opening += static_cast<double>(clock.nsecsElapsed()) / 1e6;
    // The fills seen whole, then at zoom 1 over their middle.
    clock.restart();
    {
      Picture canvas(1600, 1000);
      Graphics& g = canvas.graphics();
      double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) {
        const Objet_Dessin& o = *d->Liste_Objet[i];
        if (i == 1) x0 = o.Min_x, y0 = o.Min_y, x1 = o.Max_x, y1 = o.Max_y;
        x0 = std::min(x0, o.Min_x), y0 = std::min(y0, o.Min_y);
        x1 = std::max(x1, o.Max_x), y1 = std::max(y1, o.Max_y);
      }
      const double zoom = 1500 / std::max(1.0, x1 - x0);
      for (std::int64_t i = 1; i <= d->Dim_Liste; ++i)
        d->Liste_Objet[i]->Dessine(&g, static_cast<std::int64_t>(50 / zoom - x0),
                                   static_cast<std::int64_t>(500 / zoom - (y0 + y1) / 2), zoom,
                                   false);
      for (std::int64_t i = 1; i <= d->Dim_Liste; ++i)
        d->Liste_Objet[i]->Dessine(&g, static_cast<std::int64_t>(800 - (x0 + x1) / 2),
                                   static_cast<std::int64_t>(500 - (y0 + y1) / 2), 1, false);
      painted = static_cast<double>(g.PathPointsPainted());
    }
    painting += static_cast<double>(clock.nsecsElapsed()) / 1e6;
    state.PauseTiming();
    opened = std::max(opened, Status("VmHWM:") - before);
    state.ResumeTiming();
    clock.restart();
    QByteArray text = DXF_Module::DXF_Write_Text(*d);
    saving += static_cast<double>(clock.nsecsElapsed()) / 1e6;
    state.PauseTiming();
    peak = std::max(peak, Status("VmHWM:") - before);
    // The file's save, from what the drawing holds without the text above.
    text = QByteArray();
    Forget_Peak();
    const double unsaved = Status("VmRSS:");
    DXF_Module::Fl_AllLayers = true;
    state.ResumeTiming();
    clock.restart();
    DXF_Module::DXF_Write_File(*d, QDir(g_dir->path()).filePath("saved.dxf"));
    fileSaving += static_cast<double>(clock.nsecsElapsed()) / 1e6;
    state.PauseTiming();
    filePeak = std::max(filePeak, Status("VmHWM:") - unsaved);
    vertices = 0;
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i)
      vertices += static_cast<double>(d->Liste_Objet[i]->LPointsX.Count());
    bytes = static_cast<double>(QFileInfo(QDir(g_dir->path()).filePath("saved.dxf")).size());
    CloseBenchDxfDrawing(d);
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["open_ms"] = opening / n;
  state.counters["paint_ms"] = painting / n;
  state.counters["save_ms"] = saving / n;
  state.counters["file_save_ms"] = fileSaving / n;
  state.counters["file_save_peak_MB"] = filePeak / 1e6;
  state.counters["open_us_edge"] = opening / n * 1000 / edges;
  state.counters["open_peak_B_edge"] = opened / edges;
  state.counters["peak_B_edge"] = peak / edges;
  state.counters["file_B_edge"] = fileBytes / edges;
  state.counters["saved_MB"] = bytes / 1e6;
  state.counters["painted"] = painted;
  BenchMain::Did(state, "vertices", vertices);
}

void BM_BulgedHatch(benchmark::State& state) { OpenPaintSave(state, Kind::Bulges, false); }
void BM_BulgedHatch_DialogDefaults(benchmark::State& state) {
  OpenPaintSave(state, Kind::Bulges, true);
}
void BM_ArcEdgeHatch(benchmark::State& state) { OpenPaintSave(state, Kind::Arcs, false); }
void BM_ArcEdgeHatch_DialogDefaults(benchmark::State& state) {
  OpenPaintSave(state, Kind::Arcs, true);
}
// Many small round paths: as many bulged sides, in paths of three.
void BM_RoundPathsHatch_DialogDefaults(benchmark::State& state) {
  OpenPaintSave(state, Kind::Rounds, true);
}

// The hatch opened at the dialog's defaults and seen whole (a strip across
// the window): the pointer moved to and fro across it with the arrow, each
// move as the window passes it on (the hit test and the snaps' searches
// near the pointer), and a click on its middle that selects it and one
// beside it that deselects it. The time per move and per click.
void BM_BulgedHatch_Hover(benchmark::State& state) {
  const int edges = static_cast<int>(state.range(0));
  if (!QFileInfo::exists(FilePath(edges, Kind::Bulges))) WriteHatch(edges, Kind::Bulges);
  Ref<WDessin> d = BenchDxfDrawing(FilePath(edges, Kind::Bulges));
  DXF_Module::Coef_Ech = 1 / Module1::rex;
  DXF_Module::Coef_Pointille = DXF_Module::Coef_Ech;
  DXF_Module::Read_DXF_File();
  DXF_Module::End_Read_DXF_File();
  Module1::Activ_FDessin = d.get();
  // At a zoom of 1/100 over the strip's middle: some 40 of its half
  // circles across the window, the strip 14 pixels high.
  const std::int64_t w = d->view().CanvasWidth(), h = d->view().CanvasHeight();
  const Objet_Dessin& hatch = *d->Liste_Objet[1];
  const double zoom = 0.01;
  d->display.Coef_Zoom = zoom;
  d->UpDate_Coef_Zoom(1, (hatch.Min_x + hatch.Max_x) / 2 - static_cast<double>(w) / 2 / zoom,
                      (hatch.Min_y + hatch.Max_y) / 2 - static_cast<double>(h) / 2 / zoom);
  // The strip's middle row on the canvas (the view may not scroll it to the
  // window's middle).
  const std::int64_t middle = std::clamp<std::int64_t>(
      static_cast<std::int64_t>(((hatch.Min_y + hatch.Max_y) / 2 + d->display.deltay) * zoom), 12,
      h - 12);
  Module1::IDCursor = 0;
  Module1::mTools_Palette->Set_Tool(Tool::FromNumber(0));
  // The first move over it, which makes what the later ones ask.
  QElapsedTimer first;
  first.start();
  MovePointer(*d, w / 2, middle);
  state.counters["first_move_ms"] = static_cast<double>(first.nsecsElapsed()) / 1e6;
  PointerAside(*d);
  std::int64_t i = 0, found = 0;
  double clicks = 0;
  std::int64_t clicked = 0, selected = 0;
  for (auto _ : state) {
    // Over the strip, its edges and a few pixels off it, a new pixel each
    // time.
    const std::int64_t x = 20 + (i * 37) % (w - 40);
    const std::int64_t y = middle + (i * 7) % 21 - 10;
    ++i;
    MovePointer(*d, x, y);
    found += d->snap.Last_Attirant > 0 ? 1 : 0;
    if (i % 16 == 0) {
      state.PauseTiming();
      QElapsedTimer clock;
      clock.start();
      Module1::Time0 = 0;  // no double click with an earlier press
      d->Canvas1_MouseDown(x, y);
      d->Canvas1_MouseUp(x, y);
      selected += d->SelectedCount() > 0 ? 1 : 0;
      Module1::Time0 = 0;
      d->Canvas1_MouseDown(x, 3);
      d->Canvas1_MouseUp(x, 3);
      clicks += static_cast<double>(clock.nsecsElapsed()) / 1e6;
      clicked += 2;
      PointerAside(*d);
      state.ResumeTiming();
    }
  }
  d->Canvas1_MouseExit();
  state.counters["click_ms"] = clicked ? clicks / static_cast<double>(clicked) : 0;
  state.counters["moves_finding_it"] = static_cast<double>(found);
  state.counters["clicks_selecting_it"] = static_cast<double>(selected);
  BenchMain::Did(state, "edges", edges);
  Module1::Activ_FDessin = nullptr;
  CloseBenchDxfDrawing(d);
}
BENCHMARK(BM_BulgedHatch_Hover)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(64);

#define TARNWICK_HATCH_SIZES \
  ->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)

BENCHMARK(BM_BulgedHatch) TARNWICK_HATCH_SIZES;
BENCHMARK(BM_BulgedHatch_DialogDefaults) TARNWICK_HATCH_SIZES;
BENCHMARK(BM_ArcEdgeHatch) TARNWICK_HATCH_SIZES;
BENCHMARK(BM_ArcEdgeHatch_DialogDefaults) TARNWICK_HATCH_SIZES;
BENCHMARK(BM_RoundPathsHatch_DialogDefaults)
    ->Arg(60000)
    ->Arg(600000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

namespace {
const BenchMain::Stage stage{[] {
  Services::install(std::make_unique<BenchDxfDefaultServices>());
  static QTemporaryDir dir;
  g_dir = &dir;
}};
}  // namespace

}  // namespace bench_dxf_bulged_hatch
