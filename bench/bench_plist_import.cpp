// The property-list import of big drawings: generated files of 10 000 and
// 100 000 mixed objects (lines, rectangles, rounded and rotated boxes,
// ovals, arcs, polygons, smooth and Bezier curves, dimensions, groups, on
// four layers), imported whole (parse, tables, build, fit) into a drawing
// with no window shown, beside the yardstick of QXmlStreamReader alone
// reading every token of the same file. Goal: under 2 s at 100 000.
//   cmake -B build -DTARNWICK_BUILD_BENCH=ON && cmake --build build --target bench_plist_import
//   build/bench/bench_plist_import
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QXmlStreamReader>
#include <map>

#include "BenchDrawing.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "import/PCXML_Node.h"
#include "import/PCXML_class.h"
#include "platform/Services.h"

namespace {

class BenchServices : public Services {
 public:
  void ShowMessage(const QString&) override {}
  void Beep() override {}
  int RunModal(QDialog&) override { return 0; }
};

QTemporaryDir* g_dir = nullptr;

QString Key(const char* k) { return QString("<key>%1</key>").arg(k); }
QString Real(double v) { return "<real>" + QString::number(v, 'g', 10) + "</real>"; }
QString Pt(double x, double y) { return "<dict>" + Key("x") + Real(x) + Key("y") + Real(y) + "</dict>"; }
QString Rect(double l, double t, double r, double b) {
  return "<dict>" + Key("left") + Real(l) + Key("top") + Real(t) + Key("right") + Real(r) +
         Key("bottom") + Real(b) + "</dict>";
}

// A drawing of n objects of the kinds in turn, on four layers; every 50th
// entry a group of two lines.
QString Drawing(long n) {
  const QString path = g_dir->filePath(QString("mixed-%1.plist").arg(n));
  if (QFile::exists(path)) return path;
  QString objects, lists[4], groups;
  objects.reserve(static_cast<qsizetype>(n) * 420);
  for (long i = 0; i < n; ++i) {
    const double x = static_cast<double>(i % 400) * 30;
    const double y = static_cast<double>(i / 400) * 30;
    const QString id = QString("o%1").arg(i);
    const long kind = i % 10;
    static const int types[] = {2, 4, 6, 5, 9, 8, 11, 12, 20, 3};
    QString variant;
    switch (kind) {
      case 0:
        variant = Key("line") + "<dict>" + Key("a") + Pt(x, y) + Key("b") + Pt(x + 20, y + 10) +
                  "</dict>";
        break;
      case 2: variant = Key("cornerRadius") + Real(3); break;
      case 3:
      case 5:
        variant = Key("angle") + Real(0.3) + Key("startAngle") + Real(0.2) + Key("arcAngle") +
                  Real(2) + Key("unRtRect") + Rect(x, y, x + 20, y + 12);
        break;
      case 6:
      case 7:
      case 8:
        variant = Key("closed") + "<true/>" + Key("pts") + "<array>" + Pt(x, y) + Pt(x + 5, y + 8) +
                  Pt(x + 12, y + 3) + Pt(x + 18, y + 12) + Pt(x + 20, y) + Pt(x + 10, y + 20) +
                  "</array>";
        break;
      case 9:
        variant = Key("line") + "<dict>" + Key("a") + Pt(x, y) + Key("b") + Pt(x + 20, y) +
                  "</dict>" + Key("dimText") + "<string>20</string>" + Key("textRect") +
                  Rect(x + 5, y - 12, x + 15, y - 2) + Key("textSize") + Real(9);
        break;
      default: break;
    }
    if (i % 50 == 49) {
      // A group of two lines instead.
      const QString a = id + "a", b = id + "b";
      const QString line = Key("line") + "<dict>" + Key("a") + Pt(x, y) + Key("b") +
                           Pt(x + 10, y + 10) + "</dict>";
      for (const QString& m : {a, b})
        objects += Key(m.toLatin1()) + "<dict>" + Key("objectType") + "<integer>2</integer>" +
                   Key("attributesID") + "<string>a</string>" + Key("bounds") +
                   Rect(x, y, x + 10, y + 10) + Key("variant") + "<dict>" + line + "</dict></dict>";
      groups += "<key>" + id + "-m</key><array><string>" + a + "</string><string>" + b +
                "</string></array>";
      objects += "<key>" + id + "</key><dict>" + Key("objectType") + "<integer>16</integer>" +
                 Key("attributesID") + "<string>a</string>" + Key("bounds") +
                 Rect(x, y, x + 10, y + 10) + Key("variant") + "<dict>" + Key("listID") +
                 "<string>" + id + "-m</string></dict></dict>";
    } else {
      objects += "<key>" + id + "</key><dict>" + Key("objectType") +
                 QString("<integer>%1</integer>").arg(types[kind]) + Key("attributesID") +
                 QString("<string>%1</string>").arg(i % 3 == 0 ? "b" : "a") + Key("bounds") +
                 Rect(x, y, x + 20, y + 12) + Key("variant") + "<dict>" + variant + "</dict></dict>";
    }
    lists[i % 4] += "<string>" + id + "</string>";
  }
  QString layers, order;
  for (int k = 0; k < 4; ++k) {
    order += QString("<string>L%1</string>").arg(k);
    layers += QString("<key>L%1</key><dict><key>layerIndex</key><integer>%1</integer>"
                      "<key>name</key><string>Layer %1</string><key>visible</key><true/>"
                      "<key>listID</key><string>list%1</string></dict>")
                  .arg(k);
    groups += QString("<key>list%1</key><array>").arg(k) + lists[k] + "</array>";
  }
  const QString colours =
      "<key>k</key><dict><key>r</key><real>0</real><key>g</key><real>0</real><key>b</key>"
      "<real>0</real></dict><key>r</key><dict><key>r</key><real>1</real><key>g</key><real>0.2</real>"
      "<key>b</key><real>0</real></dict>";
  const QString attributes =
      "<key>a</key><dict><key>penSize</key><real>1</real><key>penColorID</key><string>k</string>"
      "<key>fillColorID</key><string>r</string></dict><key>b</key><dict><key>penSize</key>"
      "<real>0.5</real><key>penAlpha</key><real>0.8</real><key>penColorID</key><string>r</string>"
      "<key>fillColorID</key><string>k</string><key>fillPatternID</key><string>1</string></dict>";
  const QString text = "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>" +
                       Key("documentLayers") + "<array>" + order + "</array>" + Key("layers") +
                       "<dict>" + layers + "</dict>" + Key("lists") + "<dict>" + groups +
                       "</dict>" + Key("objects") + "<dict>" + objects + "</dict>" +
                       Key("attributes") + "<dict>" + attributes + "</dict>" + Key("colors") +
                       "<dict>" + colours + "</dict></dict></plist>\n";
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(text.toUtf8());
  return path;
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

// The yardstick: every token of the file through QXmlStreamReader.
void BM_XmlStreamReader(benchmark::State& state) {
  const QString path = Drawing(state.range(0));
  std::int64_t tokens = 0;
  for (auto _ : state) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return;
    QXmlStreamReader xml(f.readAll());
    while (!xml.atEnd()) {
      xml.readNext();
      tokens += 1;
    }
  }
  state.counters["tokens"] = static_cast<double>(tokens / std::max<std::int64_t>(1, state.iterations()));
}

// Our parse alone, into the node tree.
void BM_Parse(benchmark::State& state) {
  const QString path = Drawing(state.range(0));
  std::int64_t nodes = 0;
  for (auto _ : state) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return;
    PCXML::Document doc;
    doc.Parse(f.readAll());
    nodes = doc.NodeCount();
  }
  state.counters["nodes"] = static_cast<double>(nodes);
}

// The whole import: parse, tables, every object built, runs settled, the
// default layer deleted with its undo snapshot, the window fitted.
void BM_Import(benchmark::State& state) {
  const QString path = Drawing(state.range(0));
  std::int64_t objects = 0;
  Ref<WDessin> d;
  PCXML_class::links.New_Dessin = [&](bool, bool) {
    d = NewBenchDrawing();
    return d;
  };
  for (auto _ : state) {
    PCXML_class::Do_Open_PCXML_File(path);
    state.PauseTiming();
    objects = d ? d->Dim_Liste : 0;
    Module1::FDessin = nullptr;
    Module1::Activ_FDessin = nullptr;
    if (d) d->Event_Closing();
    d = Ref<WDessin>();
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(objects);
  state.counters["peak_MB"] = PeakMegabytes();
}

BENCHMARK(BM_XmlStreamReader)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Parse)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Import)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  Tarnwick app(argc, argv);
  Services::install(std::make_unique<BenchServices>());
  Startup::PrepareRuntime();
  g_dir = new QTemporaryDir();
  ::benchmark::Initialize(&argc, argv);
  ::benchmark::RunSpecifiedBenchmarks();
  ::benchmark::Shutdown();
  delete g_dir;
  Startup::ReleaseRuntime();
  return 0;
}
