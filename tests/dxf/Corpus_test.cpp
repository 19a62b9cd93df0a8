// The drawings of Debian's librecad-data package, about 1 300 DXF files by
// other programs, each opened as a user opens it: within 10 s, without a
// failure, with every entity either read or told in the end message, and
// as many lines as ezdxf counts LINEs (and POINTs, once they are read).
// CTest runs it as "dxf_corpus", after ezdxf_counts.py has counted each
// file; without the package the test is skipped.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <iostream>
#include <map>

#include "app/AppFixture.h"
#include "app/Module1_Open.h"
#include "dxf/DXF_Module.h"
#include "dxf/DxfTestSupport.h"

namespace {

class Corpus : public AppFixture {
 protected:
  void SetUp() override {
    folder = qEnvironmentVariable("TARNWICK_DXF_CORPUS");
    counts = qEnvironmentVariable("TARNWICK_DXF_CORPUS_COUNTS");
    if (folder.isEmpty() || counts.isEmpty())
      GTEST_SKIP() << "TARNWICK_DXF_CORPUS is not set: run through CTest";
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
  const bool pointsRead = DXF_Module::Entity_Reader("POINT") != nullptr;
  std::int64_t opened = 0, lines = 0, compared = 0, inserts = 0, copies = 0;
  std::map<QByteArray, std::int64_t> notRead;
  std::int64_t splines = 0, hatches = 0;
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
    EXPECT_LT(elapsed, 10000);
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
    splines += state.Splines_Not_Converted;
    hatches += state.Hatches_Not_Converted;
    if (ezdxf.contains("error")) continue;
    const QJsonObject kinds = ezdxf["counts"].toObject();
    for (auto k = kinds.begin(); k != kinds.end(); ++k) {
      const QByteArray kind = k.key().toLatin1();
      if (kind == "LINE" || kind == "INSERT" || (kind == "POINT" && pointsRead)) continue;
      // Splines wait for the converter and are counted apart.
      if (kind == "SPLINE") {
        EXPECT_GE(state.Splines_Not_Converted, k.value().toInt());
        continue;
      }
      // The kinds read since are counted below, by the objects they made.
      if (DXF_Module::Entity_Reader(kind)) continue;
      const auto found = state.Not_Read.find(kind);
      EXPECT_TRUE(found != state.Not_Read.end() && found->second >= k.value().toInt())
          << kind.toStdString();
    }
    const auto undefined = state.On_Undefined_Layer.find("LINE");
    const std::int64_t leftOut =
        undefined == state.On_Undefined_Layer.end() ? 0 : undefined->second;
    // The copies of blocks are lines while LINE is the one kind blocks keep.
    std::int64_t made = 0;
    for (const auto& [kind, n] : state.Objects_Made) made += n;
    for (const auto& [kind, n] : state.Read) read[kind] += n;
    const std::int64_t expected = kinds["LINE"].toInt() +
                                  (pointsRead ? kinds["POINT"].toInt() : 0) + state.Copies_Made +
                                  made;
    inserts += state.Inserts_Expanded;
    copies += state.Copies_Made;
    if (state.Out_Of_Range.empty() && state.Copies_Out_Of_Range == 0) {
      EXPECT_EQ(d->Dim_Liste + leftOut, expected);
      ++compared;
    }
    lines += d->Dim_Liste;
    CloseDrawings();
  }
  std::cout << "Corpus: " << opened << " drawings opened, " << compared << " compared with ezdxf, "
            << lines << " lines read, " << inserts << " inserts expanded into " << copies
            << " copies; the slowest " << slowestName.toStdString() << " in " << slowest
            << " ms; not read:";
  for (const auto& [kind, n] : notRead) std::cout << " " << kind.toStdString() << " " << n;
  std::cout << "; not converted: " << splines << " SPLINE, " << hatches << " HATCH (pattern)";
  std::cout << "; read:";
  for (const auto& [kind, n] : read) std::cout << " " << kind.toStdString() << " " << n;
  std::cout << std::endl;
}
