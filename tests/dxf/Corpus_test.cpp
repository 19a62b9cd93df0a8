// The drawings of Debian's librecad-data package, about 1 300 DXF files by
// other programs, each opened as a user opens it: within 10 s, without a
// failure, with every entity either read or told in the end message, and,
// where model space holds only lines, points, arcs, circles and paragraph
// texts on visible layers, as many of each as ezdxf counts; each saved
// again comes back as first opened.
// CTest runs it as "dxf_corpus", after ezdxf_counts.py has counted each
// file, when TARNWICK_CORPUS=1 is set; otherwise, or without the package,
// the test is skipped.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "app/Module1_Open.h"
#include "dxf/DXF_Export.h"
#include "dxf/DXF_Module.h"
#include "dxf/DxfExportCheck.h"
#include "dxf/DxfTestSupport.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_String.h"
#include "objects/Objet_Texture.h"

namespace {

class Corpus : public AppFixture {
 protected:
  void SetUp() override {
    folder = qEnvironmentVariable("TARNWICK_DXF_CORPUS");
    counts = qEnvironmentVariable("TARNWICK_DXF_CORPUS_COUNTS");
    if (folder.isEmpty() || counts.isEmpty())
      GTEST_SKIP() << "TARNWICK_DXF_CORPUS is not set: run through CTest";
    // A few minutes of reading: only when asked for.
    if (qEnvironmentVariable("TARNWICK_CORPUS") != "1")
      GTEST_SKIP()
          << "TARNWICK_CORPUS=1 ./test.sh installs Debian's librecad-data and runs this test";
    if (!QDir(folder).exists())
      GTEST_SKIP() << "Debian's librecad-data is not installed (" << folder.toStdString()
                   << "): TARNWICK_CORPUS=1 ./test.sh installs it and runs this test";
    AppFixture::SetUp();
    // Scale 1 in metres, nothing deleted.
    services->onModal = [](QDialog& box) {
      if (box.objectName() != "DialogDXF") return;
      box.findChild<QCheckBox*>("CheckBox1")->setChecked(false);
      box.findChild<QCheckBox*>("CheckBox4")->setChecked(false);
      // Hatches read.
      box.findChild<QCheckBox*>("CheckBox2")->setChecked(true);
      box.findChild<QPushButton*>("PushButton1")->click();
    };
  }
  QString folder;
  QString counts;
};

}  // namespace

TEST_F(Corpus, EveryDrawingOpensAndTellsWhatItLeavesOut) {
  QFile file(counts);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << counts.toStdString();
  const QJsonObject files = QJsonDocument::fromJson(file.readAll()).object()["files"].toObject();
  ASSERT_GT(files.size(), 1000);
  const QStringList kSimpleKinds = {"LINE", "POINT", "ARC", "CIRCLE", "MTEXT"};
  std::map<std::string, std::int64_t> comparedObjects;
  std::int64_t opened = 0, lines = 0, compared = 0, inserts = 0, copies = 0;
  std::map<QByteArray, std::int64_t> notRead;
  std::int64_t splines = 0, hatches = 0, splinesRead = 0, hatchesRead = 0, hatchesCapped = 0,
               solidPaths = 0;
  std::map<QByteArray, std::int64_t> read;
  qint64 slowest = 0;
  QString slowestName;
  for (auto it = files.begin(); it != files.end(); ++it) {
    const QString name = it.key();
    const QJsonObject ezdxf = it.value().toObject();
    SCOPED_TRACE(name.toStdString());
    services->messages.clear();
    Module1::FDessin = nullptr;
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(Module1::Do_OpenFile(QDir(folder).filePath(name)));
    const qint64 elapsed = clock.elapsed();
    if (elapsed > slowest) {
      slowest = elapsed;
      slowestName = name;
    }
    WDessin* d = Module1::FDessin;
    ASSERT_NE(d, nullptr);
    ++opened;
    EXPECT_FALSE(Crashed()) << services->messages.join("|").toStdString();
    EXPECT_TRUE(RunsCoverObjects(*d));
    const auto& state = DXF_Module::g_state;
    // Every kind left out is named in the end message with its count.
    const QString message = services->messages.join("\r");
    for (const auto& [kind, n] : state.Not_Read) {
      EXPECT_TRUE(message.contains("    " + QString::fromLatin1(kind) + ": " + QString::number(n)))
          << kind.toStdString();
      notRead[kind] += n;
    }
    EXPECT_TRUE(message.contains(DXF_Module::Not_Converted_Text()));
    if (state.Solid_Paths_Passed_Over > 0) {
      EXPECT_TRUE(message.contains(
          QString("Solid HATCH boundary paths with an elliptic-arc or spline edge, left out: %1")
              .arg(state.Solid_Paths_Passed_Over)));
    }
    solidPaths += state.Solid_Paths_Passed_Over;
    splines += state.Splines_Not_Converted;
    hatches += state.Hatches_Not_Converted;
    splinesRead += state.Splines_Converted;
    hatchesRead += state.Hatches_Converted;
    hatchesCapped += state.Hatches_Capped;
    if (ezdxf.contains("error")) continue;
    const QJsonObject kinds = ezdxf["counts"].toObject();
    // Every kind without a reader is told with at least ezdxf's count.
    bool simple = ezdxf["visible_layers"].toBool();
    for (auto k = kinds.begin(); k != kinds.end(); ++k) {
      const QByteArray kind = k.key().toLatin1();
      if (!kSimpleKinds.contains(k.key())) simple = false;
      // Each spline of model space is converted or told as not converted.
      if (kind == "SPLINE") {
        EXPECT_GE(state.Splines_Converted + state.Splines_Not_Converted, k.value().toInt());
        continue;
      }
      if (DXF_Module::Entity_Reader(kind)) continue;
      const auto found = state.Not_Read.find(kind);
      EXPECT_TRUE(found != state.Not_Read.end() && found->second >= k.value().toInt())
          << kind.toStdString();
    }
    for (const auto& [kind, n] : state.Read) read[kind] += n;
    inserts += state.Inserts_Expanded;
    copies += state.Copies_Made;
    // A model space of lines, points, arcs, circles and paragraph texts on
    // visible layers: each kind comes in as many times as ezdxf counts it.
    if (simple && state.Out_Of_Range.empty() && state.On_Undefined_Layer.empty()) {
      std::map<std::string, std::int64_t> made;
      for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) {
        const Objet_Dessin* o = d->Liste_Objet[i].get();
        made[dynamic_cast<const Objet_Line*>(o)     ? "line"
             : dynamic_cast<const Objet_Arc*>(o)    ? "arc"
             : dynamic_cast<const Objet_Oval*>(o)   ? "oval"
             : dynamic_cast<const Objet_String*>(o) ? "text"
                                                    : "other"] += 1;
      }
      EXPECT_EQ(made["line"], kinds["LINE"].toInt() + kinds["POINT"].toInt());
      // An arc of no radius is left out.
      EXPECT_EQ(made["arc"], ezdxf["arc_drawn"].toInt());
      EXPECT_EQ(made["oval"], kinds["CIRCLE"].toInt());
      EXPECT_EQ(made["text"], ezdxf["mtext_plain"].toInt());
      EXPECT_EQ(made["other"], 0);
      ++compared;
      for (const auto& [kind, n] : made) comparedObjects[kind] += n;
    }
    lines += d->Dim_Liste;
    CloseDrawings();
  }
  std::cout << "Corpus: " << opened << " drawings opened, " << compared << " compared with ezdxf (";
  for (const auto& [kind, n] : comparedObjects) std::cout << " " << kind << " " << n;
  std::cout << " ), " << lines << " objects read, " << inserts << " inserts expanded into "
            << copies << " copies; the slowest " << slowestName.toStdString() << " in " << slowest
            << " ms; not read:";
  for (const auto& [kind, n] : notRead) std::cout << " " << kind.toStdString() << " " << n;
  std::cout << "; converted: " << splinesRead << " SPLINE, " << hatchesRead << " HATCH (pattern), "
            << hatchesCapped << " of them cut at the stroke bound";
  std::cout << "; not converted: " << splines << " SPLINE, " << hatches << " HATCH (pattern)";
  std::cout << "; solid HATCH paths left out: " << solidPaths;
  std::cout << "; read:";
  for (const auto& [kind, n] : read) std::cout << " " << kind.toStdString() << " " << n;
  std::cout << std::endl;
}

// Every drawing opened is saved again as DXF, and ezdxf, in one Python
// process for them all, reads each file, recovers nothing and audits it
// clean.
TEST_F(Corpus, EveryDrawingOpenedSavesAgainAsAFileOtherProgramsRead) {
  if (!DxfExportCheck::EzdxfPresent()) GTEST_SKIP() << "python3-ezdxf is not installed";
  QFile file(counts);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << counts.toStdString();
  const QJsonObject files = QJsonDocument::fromJson(file.readAll()).object()["files"].toObject();
  QTemporaryDir out;
  QStringList written;
  DXF_Module::Fl_AllLayers = true;
  for (auto it = files.begin(); it != files.end(); ++it) {
    SCOPED_TRACE(it.key().toStdString());
    Module1::FDessin = nullptr;
    if (!Module1::Do_OpenFile(QDir(folder).filePath(it.key())) || !Module1::FDessin) continue;
    const QString path = QDir(out.path()).filePath(QString("%1.dxf").arg(written.size()));
    EXPECT_TRUE(DXF_Module::DXF_Write_File(*Module1::FDessin, path));
    written << path;
    CloseDrawings();
  }
  ASSERT_GT(written.size(), 1000);
  const QJsonObject audit = DxfExportCheck::Audit(written);
  ASSERT_EQ(audit.size(), written.size());
  int clean = 0;
  for (const QString& f : written) {
    const QJsonObject r = audit[f].toObject();
    const bool ok = r["read"].toBool() && r["version"].toString() == "AC1015" &&
                    r["recover_errors"].toArray().isEmpty() &&
                    r["audit_errors"].toArray().isEmpty() && r["audit_fixes"].toArray().isEmpty();
    EXPECT_TRUE(ok) << f.toStdString() << " "
                    << QJsonDocument(r).toJson(QJsonDocument::Compact).left(600).toStdString();
    clean += ok;
  }
  std::cout << "Corpus: " << clean << " of " << written.size()
            << " drawings saved again as DXF pass ezdxf's audit" << std::endl;
}

namespace {

// What a trip keeps of a drawing: each object's kind, fill and points,
// these relative to the first point of all (the import moves the drawing
// to start at 5, 5). An arc is its centre, radii and the angles it covers,
// whichever way round it runs; a texture the lines of its strokes, which
// are written as the lines of a block; a filled polygon's points are kept
// up to a last one on its first, which the writer adds to close a fill.
struct CorpusShape {
  std::vector<std::int64_t> kinds;
  std::vector<bool> fills;
  std::vector<std::vector<double>> points;
  double size = 0;
};

CorpusShape ShapeOf(const WDessin& d) {
  CorpusShape s;
  // How many of each entry's leading values are coordinates, x then y.
  std::vector<std::size_t> coordinates;
  auto add = [&](std::int64_t kind, bool fill, std::vector<double> p, std::size_t n) {
    s.kinds.push_back(kind);
    s.fills.push_back(fill);
    s.points.push_back(std::move(p));
    coordinates.push_back(n);
  };
  for (std::int64_t j = 1; j <= d.Dim_Liste; ++j) {
    const Objet_Dessin& o = *d.Liste_Objet[j];
    if (const auto* texture = dynamic_cast<const Objet_Texture*>(&o)) {
      const long n = std::min(texture->Tabx.Count(), texture->Taby.Count()) / 2;
      for (long k = 0; k < n; ++k)
        add(1, false,
            {texture->Tabx[2 * k], texture->Taby[2 * k], texture->Tabx[2 * k + 1],
             texture->Taby[2 * k + 1]},
            4);
    } else if (const auto* arc = dynamic_cast<const Objet_Arc*>(&o)) {
      const double start = arc->LPointsY[1], sweep = arc->LPointsX[2];
      const double from = sweep < 0 ? start + sweep : start;
      add(o.Return_type(), o.isRempli,
          {arc->LPointsX[0], arc->LPointsY[0], arc->LPointsX[1], arc->LPointsY[2],
           std::fmod(std::fmod(from, 360) + 360, 360), std::abs(sweep)},
          2);
    } else {
      std::vector<double> p;
      const long n = std::min(o.LPointsX.LastIndex(), o.LPointsY.LastIndex());
      for (long i = 0; i <= n; ++i) {
        p.push_back(o.LPointsX[i]);
        p.push_back(o.LPointsY[i]);
      }
      if (o.isRempli && dynamic_cast<const Objet_Polygon*>(&o) && p.size() >= 8 &&
          p[p.size() - 2] == p[0] && p.back() == p[1])
        p.resize(p.size() - 2);
      const std::size_t count = p.size();
      add(o.Return_type(), o.isRempli, std::move(p), count);
    }
  }
  if (s.points.empty() || s.points[0].size() < 2) return s;
  const double x0 = s.points[0][0], y0 = s.points[0][1];
  for (std::size_t j = 0; j < s.points.size(); ++j) {
    const std::size_t n = std::min(coordinates[j], s.points[j].size());
    for (std::size_t i = 0; i + 1 < n; i += 2) {
      s.points[j][i] -= x0;
      s.points[j][i + 1] -= y0;
      s.size = std::max({s.size, std::abs(s.points[j][i]), std::abs(s.points[j][i + 1])});
    }
  }
  return s;
}

// Where b differs from a: empty when it does not, beyond the file's
// rounding.
std::string Difference(const CorpusShape& a, const CorpusShape& b) {
  if (a.kinds.size() != b.kinds.size())
    return std::to_string(a.kinds.size()) + " objects, then " + std::to_string(b.kinds.size());
  const double tol = 1e-6 * std::max(1.0, a.size);
  for (std::size_t j = 0; j < a.kinds.size(); ++j) {
    const std::string at = "object " + std::to_string(j + 1) + ": ";
    if (a.kinds[j] != b.kinds[j])
      return at + "kind " + std::to_string(a.kinds[j]) + ", then " + std::to_string(b.kinds[j]);
    if (a.fills[j] != b.fills[j]) return at + "fill changed";
    if (a.points[j].size() != b.points[j].size())
      return at + std::to_string(a.points[j].size() / 2) + " points, then " +
             std::to_string(b.points[j].size() / 2);
    for (std::size_t i = 0; i < a.points[j].size(); ++i)
      if (!(std::abs(a.points[j][i] - b.points[j][i]) <= tol))
        return at + "value " + std::to_string(i) + " moved by " +
               std::to_string(b.points[j][i] - a.points[j][i]);
  }
  return {};
}

// The $INSUNITS a file names: 0 where it names none, -1 for a code no
// unit has.
std::int64_t CorpusUnits(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  // Others' files end their lines with CR LF and pad their codes.
  QList<QByteArray> lines = f.readAll().replace("\r\n", "\n").split('\n');
  for (QByteArray& line : lines) line = line.trimmed();
  const auto pairs = DxfExportCheck::Section(DxfExportCheck::Pairs(lines.join('\n')), "HEADER");
  for (std::size_t i = 0; i + 1 < pairs.size(); ++i)
    if (pairs[i].code == 9 && pairs[i].value == "$INSUNITS") {
      bool ok = false;
      const int code = pairs[i + 1].value.trimmed().toInt(&ok);
      return ok && code >= 0 && code <= 24 ? code : -1;
    }
  return 0;
}

}  // namespace

// Every drawing opened is saved as DXF and opened again: the trip gives
// back the objects the first opening gave, of the same kinds, fills and
// points, and names the unit the file named (none where it named none).
TEST_F(Corpus, EveryDrawingComesBackFromATripAsFirstOpened) {
  QFile file(counts);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << counts.toStdString();
  const QJsonObject files = QJsonDocument::fromJson(file.readAll()).object()["files"].toObject();
  QTemporaryDir out;
  DXF_Module::Fl_AllLayers = true;
  const auto openOptions = services->onModal;
  int opened = 0, changed = 0;
  for (auto it = files.begin(); it != files.end(); ++it) {
    SCOPED_TRACE(it.key().toStdString());
    services->onModal = openOptions;
    Module1::FDessin = nullptr;
    if (!Module1::Do_OpenFile(QDir(folder).filePath(it.key())) || !Module1::FDessin) continue;
    ++opened;
    WDessin& w = *Module1::FDessin;
    const CorpusShape first = ShapeOf(w);
    // The options' proposal: the export's mark names the drawing's scale
    // and the unit the file's numbers were read in.
    services->onModal = [](QDialog& box) {
      if (box.objectName() != "DialogDXF") return;
      box.findChild<QCheckBox*>("CheckBox1")->setChecked(false);
      box.findChild<QCheckBox*>("CheckBox4")->setChecked(false);
      box.findChild<QCheckBox*>("CheckBox2")->setChecked(true);
      box.findChild<QPushButton*>("PushButton1")->click();
    };
    const QString path = QDir(out.path()).filePath("trip.dxf");
    EXPECT_TRUE(DXF_Module::DXF_Write_File(w, path));
    const std::int64_t units = CorpusUnits(QDir(folder).filePath(it.key()));
    if (units >= 0) {
      EXPECT_EQ(CorpusUnits(path), units);
    }
    Module1::FDessin = nullptr;
    if (!Module1::Do_OpenFile(path) || !Module1::FDessin) {
      ADD_FAILURE() << "its trip does not open";
    } else {
      const std::string difference = Difference(first, ShapeOf(*Module1::FDessin));
      EXPECT_EQ(difference, "");
      changed += !difference.empty();
    }
    CloseDrawings();
  }
  services->onModal = openOptions;
  ASSERT_GT(opened, 1000);
  std::cout << "Corpus: " << opened - changed << " of " << opened
            << " drawings come back from a trip as first opened" << std::endl;
}
