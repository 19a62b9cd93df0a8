// Saving and opening a drawing of 100 000 objects of mixed kinds as a native
// document, beside writing and reading the same number of plain lines of the
// same sizes through the same kind of file and stream (the yardstick).
// BENCH_NO_HATCH=1 leaves the hatches out, to tell what hatched objects
// cost (their strokes are built when first drawn, not as they are read).
// The drawing lies at positive coordinates, as every drawing this program
// has opened and saved again does; BM_OpenMovedDocument opens one that
// reaches below zero, which opening moves back object by object.
// BM_OpenDocumentInteractive opens as File > Open does: with the progress
// window and the first undo snapshot of the drawing as opened.
// BM_OpenDropLengthless finishes an opening with Option held, which takes
// out the objects without length, in drawings of 10 000 and 40 000 lines.
#include <benchmark/benchmark.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTextStream>
#include <cstdio>

#include "BenchDrawing.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "core/THachure.h"
#include "document/DocumentEdit.h"
#include "fileformat/DocumentFile.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Bezier.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Picture.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_Spline.h"
#include "objects/Objet_String.h"
#include "objects/Objet_Texture.h"
#include "platform/Keys.h"
#include "platform/Picture.h"
#include "platform/Services.h"

namespace bench_document {

namespace {

// Nothing waits for a user: a message is printed, a question takes its
// default answer.
class BenchServices : public BenchQuietServices {
 public:
  void ShowMessage(const QString& text) override {
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
  }
  void ShowNotice(const QString& text) override { ShowMessage(text); }
  int Ask(const QString& text, const QString&, const QStringList&, int defaultIndex, int) override {
    ShowMessage(text);
    return defaultIndex;
  }
};

constexpr long kDocumentObjects = 100000;

QTemporaryDir* g_dir = nullptr;
QString DocFile() { return QDir(g_dir->path()).filePath("site.twkd"); }
QString PlainFile() { return QDir(g_dir->path()).filePath("plain.txt"); }
QString MovedFile() { return QDir(g_dir->path()).filePath("moved.twkd"); }

// Objects of the eleven kinds in turn over a site plan, some dashed,
// grouped, hatched, with arrow heads or custom colours.
// origin: where the site's top left corner lies; the largest arcs and
// boxes reach 480 units beyond their corner.
Ref<WDessin> SiteDrawing(double origin) {
  Ref<WDessin> d = NewBenchDrawing();
  while (d->drawing.Tab_Layers.Count() < 5) d->New_Layer(false, true);
  BenchRandom rnd;
  auto picture = Ref<Picture>(std::make_shared<Picture>(8, 8, false));
  DocumentEdit edit(*d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
  for (long i = 0; i < kDocumentObjects; ++i) {
    const double x = origin + rnd(40000), y = origin + rnd(23000), w = 2 + rnd(480),
                 h = 2 + rnd(480);
    Ref<Objet_Dessin> o;
    switch (i % 11) {
      case 0: {
        auto l = Objet_Dessin::Make<Objet_Line>();
        if (i % 3 == 0) {
          l->FlecheF = Ref<TArrow>::make();
          l->FlecheF->Affecte(2, 3, 25);
        }
        o = l;
        break;
      }
      case 1: o = Objet_Dessin::Make<Objet_Rect>(); break;
      case 2: o = Objet_Dessin::Make<Objet_Oval>(); break;
      case 3: {
        auto r = Objet_Dessin::Make<Objet_RRect>();
        r->Diam1 = w / 5;
        r->Diam2 = h / 5;
        o = r;
        break;
      }
      case 4: {
        auto a = Objet_Dessin::Make<Objet_Arc>();
        a->LPointsX = CheckedArray<double>{x, w, 90};
        a->LPointsY = CheckedArray<double>{y, 30, h};
        o = a;
        break;
      }
      case 5:
      case 6:
      case 7: {
        Ref<Objet_BasePolygon> p;
        if (i % 11 == 5) p = Objet_Dessin::Make<Objet_Polygon>();
        if (i % 11 == 6) p = Objet_Dessin::Make<Objet_Spline>();
        if (i % 11 == 7) {
          auto b = Objet_Dessin::Make<Objet_Bezier>();
          b->mPtsX = CheckedArray<double>{x - 1, x, x + 1, x + w - 1, x + w, x + w + 1};
          b->mPtsY = CheckedArray<double>{y, y, y, y + h, y + h, y + h};
          b->CalculCubicBezier();
          p = b;
        }
        if (i % 11 != 7) {
          p->LPointsX = CheckedArray<double>{x, x + w, x + w / 2, x + w / 3, x};
          p->LPointsY = CheckedArray<double>{y, y, y + h, y + h / 2, y};
        }
        o = p;
        break;
      }
      case 8: {
        auto t = Objet_Dessin::Make<Objet_String>();
        // Texts differ, as on a real plan, so that nothing measured for one
        // text serves all of them.
        const QString room = QString::number(1 + (i / 11) % 400);
        const QString floor = QString::number((i / 7) % 12);
        t->Texte = "Room " + room + "\nfloor " + floor;
        t->mFont = "Helvetica";
        t->mRTFData = "{\\rtf1\\ansi{\\fonttbl\\f0 Helvetica;}\\f0\\fs24 Room " + room +
                      "\\par\nfloor " + floor + "}";
        o = t;
        break;
      }
      case 9: {
        auto p = Objet_Dessin::Make<Objet_Picture>();
        p->Texte = "DGamma";
        p->MPict = picture;
        o = p;
        break;
      }
      default: {
        auto t = Objet_Dessin::Make<Objet_Texture>();
        for (int k = 0; k < 8; ++k) {
          t->Tabx.Append(x + rnd(w));
          t->Taby.Append(y + rnd(h));
        }
        o = t;
        break;
      }
    }
    if (o->LPointsX.Count() == 2) {
      o->LPointsX = CheckedArray<double>{x, x + w};
      o->LPointsY = CheckedArray<double>{y, y + h};
    }
    o->Ep_Trait = 0.35;
    o->Ech_Obj = 100;
    o->CLine = 7 + i % 200;
    o->Num_Layer = i % 5;
    if (i % 7 == 0) {
      o->CLine = -1;
      o->hexColorLine = "&h00" + QString::number(0x102030 + 0x0A0B0C * (i % 12), 16).toUpper();
    }
    if (i % 5 == 0) o->APointille(true, {6, 2, 1, 2});
    if (i % 13 == 0) {
      o->isGrouped = true;
      o->Num_Group = CheckedArray<std::int64_t>{i / 13};
    }
    if (i % 17 == 0 && !qEnvironmentVariableIsSet("BENCH_NO_HATCH"))
      o->Affecte_Hatch(45, 2, 0, 0, 0, 0, 0.25);
    o->Min_Max();
    edit.Append(o);
  }
  d->Ordonne_Liste();
  return d;
}

Ref<WDessin>& Site() {
  static Ref<WDessin> d = SiteDrawing(500);
  return d;
}

// The saved document's lines, as plain text for the yardstick.
QStringList& DocLines() {
  static QStringList lines;
  return lines;
}

bool SaveSite() {
  QSaveFile file(DocFile());
  file.open(QIODevice::WriteOnly);
  DocumentFile::Write_Document(*Site(), file, false);
  return file.commit();
}

// The saved document's size, its lines kept for the yardstick.
qint64 ReadBackSite() {
  QFile file(DocFile());
  file.open(QIODevice::ReadOnly);
  const QByteArray all = file.readAll();
  DocLines() = QString::fromUtf8(all).split('\n');
  return all.size();
}

// What the benchmarks that read the saved document need, when they run
// without the one that saves it (a filter that picks them alone).
bool SiteSaved() {
  if (DocLines().isEmpty() && (!SaveSite() || ReadBackSite() == 0)) return false;
  return true;
}

void BM_SaveDocument(benchmark::State& state) {
  for (auto _ : state) SaveSite();
  state.counters["bytes"] = static_cast<double>(ReadBackSite());
  BenchMain::Did(state, "lines", static_cast<double>(DocLines().size()));
}

void BM_WritePlainLines(benchmark::State& state) {
  if (!SiteSaved()) state.SkipWithError("not written");
  std::int64_t written = 0;
  for (auto _ : state) {
    QSaveFile file(PlainFile());
    file.open(QIODevice::WriteOnly);
    QTextStream out(&file);
    std::int64_t lines = 0;
    for (const QString& line : DocLines()) {
      out << line << '\n';
      ++lines;
    }
    out.flush();
    if (file.commit()) written += lines;
  }
  BenchMain::Did(state, "lines", static_cast<double>(written));
}

void OpenTimed(benchmark::State& state, const QString& path, bool interactive = false) {
  std::int64_t read = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Ref<WDessin> d = NewBenchDrawing();
    state.ResumeTiming();
    DocumentFile::Open_File(*d, QFileInfo(path), interactive);
    benchmark::DoNotOptimize(d->Dim_Liste);
    state.PauseTiming();
    if (d->Dim_Liste != kDocumentObjects) state.SkipWithError("objects lost");
    read += d->Dim_Liste;
    // Closed as the window closes it: the Window menu's item holds the
    // drawing until then, and every opened drawing would stay in memory.
    d->Event_Closing();
    d = Ref<WDessin>();
    state.ResumeTiming();
  }
  BenchMain::Did(state, "objects_read", static_cast<double>(read));
}

void BM_OpenDocument(benchmark::State& state) {
  if (!SiteSaved()) state.SkipWithError("not written");
  OpenTimed(state, DocFile());
}
void BM_OpenDocumentInteractive(benchmark::State& state) {
  if (!SiteSaved()) state.SkipWithError("not written");
  OpenTimed(state, DocFile(), true);
}

void BM_OpenMovedDocument(benchmark::State& state) {
  static const bool written = [] {
    Ref<WDessin> moved = SiteDrawing(-300);
    QSaveFile file(MovedFile());
    file.open(QIODevice::WriteOnly);
    DocumentFile::Write_Document(*moved, file, false);
    moved->Event_Closing();
    return file.commit();
  }();
  if (!written) state.SkipWithError("not written");
  OpenTimed(state, MovedFile());
}

void BM_ReadPlainLines(benchmark::State& state) {
  if (!QFile::exists(PlainFile())) {
    QSaveFile file(PlainFile());
    file.open(QIODevice::WriteOnly);
    if (SiteSaved()) file.write(DocLines().join('\n').toUtf8());
    if (!file.commit()) state.SkipWithError("not written");
  }
  std::int64_t read = 0;
  for (auto _ : state) {
    QFile file(PlainFile());
    file.open(QIODevice::ReadOnly);
    QTextStream in(&file);
    QString line;
    std::int64_t n = 0;
    while (in.readLineInto(&line)) ++n;
    benchmark::DoNotOptimize(n);
    read += n;
  }
  BenchMain::Did(state, "lines", static_cast<double>(read));
}

// Option held, as when the user opens a drawing holding it.
class OptionHeldServices : public BenchServices {
 public:
  Keys::Modifiers LiveModifiers() override {
    Keys::Modifiers held;
    held.option = true;
    return held;
  }
};

// The finishing of an opening with Option held, which takes out every
// object without length: n lines on three layers, every other one of no
// length, and an oval of no size after every fifth (it has a length).
void BM_OpenDropLengthless(benchmark::State& state) {
  const long lines = state.range(0);
  std::int64_t gone = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Ref<WDessin> d = NewBenchDrawing();
    while (d->drawing.Tab_Layers.Count() < 3) d->New_Layer(false, true);
    {
      BenchBuilding b(*d);
      for (long k = 0; k < lines; ++k) {
        const double x = 10.0 * static_cast<double>(k);
        b->Add_Line(x, 5, k % 2 ? x + 5 : x, 5, ObjectStyle{});
        b->Liste_Objet[b->Dim_Liste]->Num_Layer = k % 3;
        if (k % 5 == 4) {
          b->Add_Oval(x, 20, x, 20, ObjectStyle{});
          b->Liste_Objet[b->Dim_Liste]->Num_Layer = k % 3;
        }
      }
    }
    d->Ordonne_Liste();
    const std::int64_t before = d->Dim_Liste;
    std::unique_ptr<Services> previous = Services::install(std::make_unique<OptionHeldServices>());
    state.ResumeTiming();
    DocumentFile::Fini_OpenFile(*d, true, 5.4);
    state.PauseTiming();
    Services::install(std::move(previous));
    gone += before - d->Dim_Liste;
    d->Event_Closing();
    state.ResumeTiming();
  }
  BenchMain::Did(state, "objects_gone", static_cast<double>(gone));
}

BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WritePlainLines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenDocument)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadPlainLines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenDocumentInteractive)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenMovedDocument)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenDropLengthless)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
const BenchMain::Stage stage{[] {
                               Services::install(std::make_unique<BenchServices>());
                               static QTemporaryDir dir;
                               g_dir = &dir;
                               Site();  // built once, outside the timings
                             },
                             [] { Site() = Ref<WDessin>(); }};
}  // namespace

}  // namespace bench_document
