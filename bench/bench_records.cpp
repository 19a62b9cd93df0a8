// Costs of the object records: writing the records of 100 000 objects of
// mixed kinds into one in-memory document stream, beside writing the very
// same lines as plain text through the same stream (the yardstick), and
// duplicating the 100 000 objects.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <QtCore/QTextStream>
#include <QtGui/QGuiApplication>
#include <vector>

#include "core/Module1_Colors.h"
#include "core/THachure.h"
#include "core/TPointille.h"
#include "objects/Module1_Duplicate.h"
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

namespace bench_records {

namespace {

// Builds one fixed set of objects and measures three jobs on it: writing each object's record to a
// stream, writing the same text from ready-made strings, and copying each object. Objects() and
// PlainLines() hold their data in function statics, the second derived from the first, and the
// opening stage fills both so that no benchmark pays for it. The gap between the two writing times
// is the cost of producing the records rather than of the stream.
constexpr long kObjects = 100000;

// Objects of the eleven kinds in turn, scattered over a site plan of
// 40 000 × 23 000 units with coordinates of several decimals, some of them
// dashed, grouped, hatched, with arrow heads or custom colours.
std::vector<Ref<Objet_Dessin>> MakeObjects(long n) {
  std::vector<Ref<Objet_Dessin>> objects;
  objects.reserve(static_cast<std::size_t>(n));
  unsigned seed = 12345;
  auto rnd = [&seed](double range) {
    // The seed is fixed and unsigned arithmetic wraps, so every run gets the same objects. The
    // result lies from 0 up to but not including range, in steps of a millionth of it: rnd(40000)
    // moves in steps of 0.04.
    seed = seed * 1103515245u + 12345u;
    return static_cast<double>((seed >> 8) % 1000000) / 1000000.0 * range;
  };
  Ref<TTexture> tiles = Ref<TTexture>::make();
  tiles->PasdeduplicationX = 5;
  tiles->PasdeduplicationY = 5;
  tiles->New_Line(0, 0, 5, 5);
  for (long i = 0; i < n; ++i) {
    // The four draws happen in this order for every object; reordering them, or adding one,
    // changes the whole scene after it.
    const double x = rnd(40000), y = rnd(23000), w = 2 + rnd(480), h = 2 + rnd(480);
    Ref<Objet_Dessin> o;
    switch (i % 11) {
      case 0: {
        auto l = Objet_Dessin::Make<Objet_Line>();
        // Together with the case this means every 33rd object: 0, 33, 66 and so on.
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
        // Three entries, so the two-point step after the switch leaves the arc alone.
        a->LPointsX = CheckedArray<double>{x, w, 90};
        a->LPointsY = CheckedArray<double>{y, 30, h};
        o = a;
        break;
      }
      case 5:
      case 6:
      case 7: {
        Ref<Objet_BasePolygon> p;
        // Exactly one of these three tests holds for remainders 5 to 7, so p is set before its
        // points are assigned.
        if (i % 11 == 5) p = Objet_Dessin::Make<Objet_Polygon>();
        if (i % 11 == 6) p = Objet_Dessin::Make<Objet_Spline>();
        if (i % 11 == 7) {
          auto b = Objet_Dessin::Make<Objet_Bezier>();
          b->mPtsX = CheckedArray<double>{x - 1, x, x + 1, x + w - 1, x + w, x + w + 1};
          b->mPtsY = CheckedArray<double>{y, y, y, y + h, y + h, y + h};
          p = b;
        }
        // The fifth point repeats the first, which closes the outline.
        p->LPointsX = CheckedArray<double>{x, x + w, x + w / 2, x + w / 3, x};
        p->LPointsY = CheckedArray<double>{y, y, y + h, y + h / 2, y};
        o = p;
        break;
      }
      case 8: {
        auto t = Objet_Dessin::Make<Objet_String>();
        t->Texte = "Room 12\nfloor 3";
        t->mFont = "Helvetica";
        t->mRTFData = "{\\rtf1\\ansi{\\fonttbl\\f0 Helvetica;}\\f0\\fs24 Room 12\\par\nfloor 3}";
        o = t;
        break;
      }
      case 9: {
        auto p = Objet_Dessin::Make<Objet_Picture>();
        p->Texte = "/home/user/plans/photo.jpg";
        o = p;
        break;
      }
      default: {
        auto t = Objet_Dessin::Make<Objet_Texture>();
        // These sixteen extra draws also advance the generator for the objects that follow.
        for (int k = 0; k < 8; ++k) {
          t->Tabx.Append(x + rnd(w));
          t->Taby.Append(y + rnd(h));
        }
        o = t;
        break;
      }
    }
    // Objects holding exactly two points get opposite corners of the random box; the arc with
    // three and the polygon kinds with five keep what the switch gave them.
    if (o->LPointsX.Count() == 2) {
      o->LPointsX = CheckedArray<double>{x, x + w};
      o->LPointsY = CheckedArray<double>{y, y + h};
    }
    o->Ep_Trait = 0.35;
    o->Ech_Obj = 100;
    // Gives 7 to 206. The divisors of the styles below share no factor with 11, so each style
    // reaches all the kinds in turn.
    o->CLine = 7 + i % 200;
    o->Num_Layer = i % 5;
    if (i % 7 == 0) {
      // Here -1 goes with a colour given as text. The sum runs from 102030 to 7E99B4 in hex,
      // always six digits, so no padding is needed: i = 7 gives &h00566D84.
      o->CLine = -1;
      // A plan uses a handful of custom colours.
      o->hexColorLine = "&h00" + QString::number(0x102030 + 0x0A0B0C * (i % 12), 16).toUpper();
    }
    if (i % 5 == 0) o->APointille(true, {6, 2, 1, 2});
    if (i % 13 == 0) {
      o->isGrouped = true;
      // i is a multiple of 13 here, so each grouped object gets a number of its own: 13 gives 1,
      // 26 gives 2.
      o->Num_Group = CheckedArray<std::int64_t>{i / 13};
    }
    if (i % 17 == 0) o->Affecte_Hatch(45, 2, 0, 0, 0, 0, 0.25);
    if (i % 19 == 0) o->Affecte_Texture(tiles, 1, 0.25);
    // Comes after the points are final; changing them later would call for it again.
    o->Min_Max();
    objects.push_back(o);
  }
  return objects;
}

std::vector<Ref<Objet_Dessin>>& Objects() {
  static std::vector<Ref<Objet_Dessin>> objects = MakeObjects(kObjects);
  return objects;
}

// The lines the records hold, as ready-made texts.
const std::vector<QString>& PlainLines() {
  static std::vector<QString> lines = [] {
    std::vector<QString> out;
    // Splitting drops the empty piece after a closing newline; the plain writer puts one newline
    // back after each line.
    for (const Ref<Objet_Dessin>& o : Objects())
      for (const QString& l : o->Return_As_String().split('\n', Qt::SkipEmptyParts))
        out.push_back(l);
    return out;
  }();
  return lines;
}

void BM_WriteRecords(benchmark::State& state) {
  const auto& objects = Objects();
  QByteArray bytes;
  for (auto _ : state) {
    // Emptied before the stream is attached, so each iteration writes into a fresh array and the
    // size read after the loop is that of one pass.
    bytes.clear();
    QTextStream stream(&bytes);
    for (const Ref<Objet_Dessin>& o : objects) o->Fichier_Texte2(stream);
    // Pushes the text still buffered in the stream into bytes, inside the timed part.
    stream.flush();
    benchmark::DoNotOptimize(bytes.data());
  }
  BenchMain::Did(state, "objects", static_cast<double>(objects.size()));
  BenchMain::Did(state, "lines", static_cast<double>(PlainLines().size()));
  state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
}

// The yardstick: the same number of lines, the same bytes, written as plain
// texts through the same stream.
void BM_WritePlainLines(benchmark::State& state) {
  const auto& lines = PlainLines();
  QByteArray bytes;
  for (auto _ : state) {
    bytes.clear();
    QTextStream stream(&bytes);
    for (const QString& l : lines) stream << l << '\n';
    stream.flush();
    benchmark::DoNotOptimize(bytes.data());
  }
  BenchMain::Did(state, "lines", static_cast<double>(lines.size()));
  // To be read beside the same counter of the record writer: equal figures show that both wrote
  // the same amount.
  state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
}

void BM_DuplicateObjects(benchmark::State& state) {
  const auto& objects = Objects();
  std::vector<Ref<Objet_Dessin>> copies;
  copies.reserve(objects.size());
  for (auto _ : state) {
    // Keeps the reserved capacity, so adding copies never regrows the vector. From the second
    // iteration on, letting go of the previous copies is timed too.
    copies.clear();
    for (const Ref<Objet_Dessin>& o : objects) copies.push_back(Module1::duplicObject(o));
    benchmark::DoNotOptimize(copies.data());
  }
  BenchMain::Did(state, "objects", static_cast<double>(objects.size()));
}

BENCHMARK(BM_WritePlainLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DuplicateObjects)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
const BenchMain::Stage stage{
    [] {
      // The palette is set first, so the objects, their lines and the measured writes all come
      // after it.
      Module1::SetPalStandart();
      // The drawing and its lines are made before any measure.
      Objects();
      PlainLines();
    }};
}  // namespace

}  // namespace bench_records
