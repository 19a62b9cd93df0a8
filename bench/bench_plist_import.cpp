// The property-list import of big drawings: generated files of 10 000 and
// 100 000 mixed objects (lines, rectangles, rounded and rotated boxes,
// ovals, arcs, polygons, smooth and Bezier curves, dimensions, groups, on
// four layers), imported whole (parse, tables, build, fit) into a drawing
// with no window shown, beside the yardstick of QXmlStreamReader alone
// reading every token of the same file. Goal: under 2 s at 100 000. And
// the parse of a document of 2 000 and of 8 000 element names, each used
// four times: more names than a property list uses, looked up in a table.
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

namespace bench_plist_import {

namespace {

class BenchServices : public BenchQuietServices {
 public:
  void ShowMessage(const QString&) override {}
  void Beep() override {}
  int RunModal(QDialog&) override { return 0; }
};

QTemporaryDir* g_dir = nullptr;

// The file is written as bytes, piece by piece: a text of the whole
// drawing would weigh more than the import itself.
using Bytes = QByteArray;
Bytes Key(const Bytes& k) { return "<key>" + k + "</key>"; }
Bytes Real(double v) { return "<real>" + Bytes::number(v, 'g', 10) + "</real>"; }
Bytes Int(long long v) { return "<integer>" + Bytes::number(v) + "</integer>"; }
Bytes Str(const Bytes& v) { return "<string>" + v + "</string>"; }
Bytes Pt(double x, double y) {
  return "<dict>" + Key("x") + Real(x) + Key("y") + Real(y) + "</dict>";
}
Bytes Rect(double l, double t, double r, double b) {
  return "<dict>" + Key("left") + Real(l) + Key("top") + Real(t) + Key("right") + Real(r) +
         Key("bottom") + Real(b) + "</dict>";
}
Bytes LineOf(double x1, double y1, double x2, double y2) {
  return Key("line") + "<dict>" + Key("a") + Pt(x1, y1) + Key("b") + Pt(x2, y2) + "</dict>";
}
Bytes Entry(const Bytes& id, int type, const Bytes& attributes, const Bytes& bounds,
            const Bytes& variant) {
  return Key(id) + "<dict>" + Key("objectType") + Int(type) + Key("attributesID") +
         Str(attributes) + Key("bounds") + bounds + Key("variant") + "<dict>" + variant +
         "</dict></dict>";
}

// A drawing of n objects of the kinds in turn, on four layers; every 50th
// entry a group of two lines.
QString Drawing(long n) {
  const QString path = g_dir->filePath(QString("mixed-%1.plist").arg(n));
  if (QFile::exists(path)) return path;
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return path;
  Bytes lists[4], groups;
  f.write("<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>" + Key("objects") + "<dict>");
  static const int types[] = {2, 4, 6, 5, 9, 8, 11, 12, 20, 3};
  for (long i = 0; i < n; ++i) {
    const double x = static_cast<double>(i % 400) * 30;
    const double y = static_cast<double>(i / 400) * 30;
    const Bytes id = "o" + Bytes::number(static_cast<qlonglong>(i));
    const long kind = i % 10;
    Bytes variant;
    switch (kind) {
      case 0: variant = LineOf(x, y, x + 20, y + 10); break;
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
        variant = LineOf(x, y, x + 20, y) + Key("dimText") + Str("20") + Key("textRect") +
                  Rect(x + 5, y - 12, x + 15, y - 2) + Key("textSize") + Real(9);
        break;
      default: break;
    }
    Bytes out;
    if (i % 50 == 49) {
      // A group of two lines instead.
      const Bytes a = id + "a", b = id + "b";
      for (const Bytes& m : {a, b})
        out += Entry(m, 2, "a", Rect(x, y, x + 10, y + 10), LineOf(x, y, x + 10, y + 10));
      groups += Key(id + "-m") + "<array>" + Str(a) + Str(b) + "</array>";
      out += Entry(id, 16, "a", Rect(x, y, x + 10, y + 10), Key("listID") + Str(id + "-m"));
    } else {
      out += Entry(id, types[kind], i % 3 == 0 ? "b" : "a", Rect(x, y, x + 20, y + 12), variant);
    }
    f.write(out);
    lists[i % 4] += Str(id);
  }
  f.write("</dict>");
  Bytes layers, order;
  for (int k = 0; k < 4; ++k) {
    const Bytes n = Bytes::number(k);
    order += Str("L" + n);
    layers += Key("L" + n) + "<dict>" + Key("layerIndex") + Int(k) + Key("name") +
              Str("Layer " + n) + Key("visible") + "<true/>" + Key("listID") + Str("list" + n) +
              "</dict>";
    groups += Key("list" + n) + "<array>" + lists[k] + "</array>";
  }
  f.write(Key("documentLayers") + "<array>" + order + "</array>" + Key("layers") + "<dict>" +
          layers + "</dict>" + Key("lists") + "<dict>" + groups + "</dict>");
  f.write(Key("attributes") +
          "<dict><key>a</key><dict><key>penSize</key><real>1</real><key>penColorID</key>"
          "<string>k</string><key>fillColorID</key><string>r</string></dict><key>b</key><dict>"
          "<key>penSize</key><real>0.5</real><key>penAlpha</key><real>0.8</real>"
          "<key>penColorID</key><string>r</string><key>fillColorID</key><string>k</string>"
          "<key>fillPatternID</key><string>1</string></dict></dict>" +
          Key("colors") +
          "<dict><key>k</key><dict><key>r</key><real>0</real><key>g</key><real>0</real>"
          "<key>b</key><real>0</real></dict><key>r</key><dict><key>r</key><real>1</real>"
          "<key>g</key><real>0.2</real><key>b</key><real>0</real></dict></dict>" +
          "</dict></plist>\n");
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
  BenchMain::Did(state, "tokens",
                 static_cast<double>(tokens / std::max<std::int64_t>(1, state.iterations())));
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
  BenchMain::Did(state, "nodes", static_cast<double>(nodes));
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
  BenchMain::Did(state, "objects", static_cast<double>(objects));
  state.counters["peak_MB"] = PeakMegabytes();
}

void BM_ParseManyNames(benchmark::State& state) {
  const long names = state.range(0);
  QByteArray text = "<a>";
  for (int round = 0; round < 4; ++round)
    for (long k = 0; k < names; ++k) text += "<n" + QByteArray::number(k) + "/>";
  text += "</a>";
  std::int64_t elements = 0;
  for (auto _ : state) {
    PCXML::Document doc;
    if (doc.Parse(text) != PCXML::Document::Result::Ok) state.SkipWithError("not parsed");
    elements += doc.Root().ChildCount();
  }
  BenchMain::Did(state, "elements", static_cast<double>(elements));
}

BENCHMARK(BM_ParseManyNames)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlStreamReader)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_Parse)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Import)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

namespace {
const BenchMain::Stage stage{[] {
                               Services::install(std::make_unique<BenchServices>());
                               g_dir = new QTemporaryDir();
                             },
                             [] { delete g_dir; }};
}  // namespace

}  // namespace bench_plist_import
