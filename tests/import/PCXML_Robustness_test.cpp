// The fixture holding every kind, opened whole; then 5 000 seeded variants
// of it (truncations, byte flips, deep nesting, cycles, huge and
// non-finite numbers) imported into headless drawings: none may crash,
// hang or leave the import's state behind.
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <random>

#include "document/Layer.h"
#include "import/PlistTestSupport.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Bezier.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Picture.h"
#include "objects/Objet_String.h"

namespace {

using namespace PlistTest;

QByteArray EveryKind() {
  QFile f(QString(TARNWICK_FIXTURES) + "/plist/every-kind.plist");
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return f.readAll();
}

class PlistRobustnessTest : public PlistImportFixture {};

TEST_F(PlistRobustnessTest, EveryKindOpensWithoutAReport) {
  WDessin* d = Open(EveryKind(), "every-kind.plist");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(AllReports(), 0) << reports.join(", ").toStdString();
  ASSERT_EQ(d->drawing.Tab_Layers.Count(), 2);
  EXPECT_EQ(d->drawing.Tab_Layers[0]->NameLayer, "Base");
  EXPECT_FALSE(d->drawing.Tab_Layers[1]->Fl_Visible);
  int lines = 0, arcs = 0, curves = 0, pictures = 0, texts = 0, grouped = 0;
  for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) {
    const Ref<Objet_Dessin>& o = d->Liste_Objet[i];
    lines += o.as<Objet_Line>() ? 1 : 0;
    arcs += o.as<Objet_Arc>() ? 1 : 0;
    curves += o.as<Objet_Bezier>() ? 1 : 0;
    pictures += o.as<Objet_Picture>() ? 1 : 0;
    texts += o.as<Objet_String>() ? 1 : 0;
    grouped += o->isGrouped ? 1 : 0;
  }
  EXPECT_GE(lines, 5);
  EXPECT_EQ(arcs, 2);
  EXPECT_EQ(curves, 2);
  EXPECT_EQ(pictures, 1);
  EXPECT_EQ(texts, 3);
  EXPECT_EQ(grouped, 4);
  // The hidden layer's square does not count toward the extent.
  EXPECT_LT(d->display.Largeur_Dessin_initiale, 500);
}

// One variant of the fixture, chosen by the generator.
QByteArray Variant(const QByteArray& base, std::mt19937& rng) {
  auto pick = [&](std::size_t n) {
    return static_cast<qsizetype>(std::uniform_int_distribution<std::size_t>(0, n - 1)(rng));
  };
  QByteArray v = base;
  switch (pick(6)) {
    case 0:  // truncated anywhere
      v.truncate(pick(static_cast<std::size_t>(base.size())));
      break;
    case 1: {  // a few bytes changed
      const int flips = 1 + static_cast<int>(pick(8));
      for (int k = 0; k < flips; ++k)
        v[pick(static_cast<std::size_t>(v.size()))] = static_cast<char>(pick(256));
      break;
    }
    case 2: {  // nesting past every limit, at a random element
      const qsizetype at = v.indexOf("<dict>", pick(static_cast<std::size_t>(v.size())));
      if (at < 0) break;
      const int depth = 20 + static_cast<int>(pick(100));
      v.insert(at, QByteArray("<dict><key>k</key>").repeated(depth) + "<dict/>" +
                       QByteArray("</dict>").repeated(depth));
      break;
    }
    case 3: {  // a list, symbol or pattern that names itself or another
      static const char* const names[] = {"main", "grouplist", "symlist", "hlist", "tlist", "group",
                                          "sym",  "hpat",      "tpat",    "H1",    "T1"};
      const QByteArray from = names[pick(11)];
      const QByteArray to = names[pick(11)];
      const qsizetype at =
          v.indexOf("<string>" + from + "</string>", pick(static_cast<std::size_t>(v.size())));
      if (at >= 0) v.replace(at, from.size() + 17, "<string>" + to + "</string>");
      v.replace("<string>g1</string>", "<string>group</string>");
      break;
    }
    case 4: {  // numbers huge, tiny or not numbers at all
      static const char* const numbers[] = {"1e308",
                                            "-1e308",
                                            "nan",
                                            "inf",
                                            "1e400",
                                            "-0",
                                            "4e9",
                                            "1e-300",
                                            "9223372036854775807",
                                            "-9223372036854775809",
                                            "0x10"};
      const int count = 1 + static_cast<int>(pick(6));
      for (int k = 0; k < count; ++k) {
        const qsizetype at = v.indexOf("<real>", pick(static_cast<std::size_t>(v.size())));
        const qsizetype end = at < 0 ? -1 : v.indexOf("</real>", at);
        if (end < 0) continue;
        v.replace(at + 6, end - at - 6, numbers[pick(11)]);
      }
      const qsizetype at = v.indexOf("<integer>", pick(static_cast<std::size_t>(v.size())));
      const qsizetype end = at < 0 ? -1 : v.indexOf("</integer>", at);
      if (end >= 0) v.replace(at + 9, end - at - 9, numbers[pick(11)]);
      break;
    }
    default: {  // a whole element removed or emptied
      const qsizetype at = v.indexOf('<', pick(static_cast<std::size_t>(v.size())));
      const qsizetype end = at < 0 ? -1 : v.indexOf('>', at);
      if (end >= 0) v.remove(at, end - at + 1);
      break;
    }
  }
  return v;
}

TEST_F(PlistRobustnessTest, SeededVariantsNeverCrashOrHang) {
  // Headless drawings: a window per variant would take most of the time.
  const auto links = PCXML_class::links;
  std::vector<Ref<WDessin>> made;
  PCXML_class::links.New_Dessin = [&](bool, bool plan) {
    Ref<WDessin> d = WDessin::Make();
    d->AddMenuHandlers();
    d->Canvas1_Opening();
    d->Event_Opening();
    d->Init_Dessin(plan);
    d->Init_Data_Cote();
    made.push_back(d);
    return d;
  };
  // A damaged variant is the file's fault: skipped entries, never a crash
  // report.
  int failures = 0;
  std::int64_t skipped = 0;
  RuntimeFailure::SetCrashReporter([&](std::exception_ptr, const std::string&) { ++failures; });
  const QByteArray base = EveryKind();
  std::mt19937 rng(20261227);
  const QString path = dir.filePath("variant.plist");
  int drawings = 0;
  for (int i = 0; i < 5000; ++i) {
    const QByteArray v = Variant(base, rng);
    {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(v);
    }
    Module1::FDessin = nullptr;
    services->messages.clear();
    PCXML_class::Do_Open_PCXML_File(path);
    skipped += PCXML_class::entriesSkipped;
    if (WDessin* d = Module1::FDessin) {
      drawings += 1;
      ASSERT_TRUE(d->Index_Consistent()) << i;
      ASSERT_EQ(d->NbSelected, 0) << i;
      ASSERT_FALSE(d->Edit_Open()) << i;
    }
    // Whatever happened, the import's tables and nesting are gone.
    ASSERT_TRUE(PCXML_class::objectsDict.isEmpty()) << i;
    ASSERT_EQ(PCXML_class::nesting, 0) << i;
    ASSERT_EQ(PCXML_class::edit, nullptr) << i;
    made.clear();
  }
  // Many variants still make a drawing (one that yields no object opens
  // no window).
  EXPECT_GT(drawings, 1500);
  EXPECT_GT(skipped, 0);
  EXPECT_EQ(failures, 0);
  PCXML_class::links = links;
}

}  // namespace
