// Files written by another DXF library, in four versions, read back: every
// LINE's points, layer, colour and dashes as that library wrote them. The
// files and what they hold come from ezdxf_roundtrip.py, which CTest runs
// first (the test "dxf_ezdxf"); without them the test is skipped.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <cmath>

#include "app/AppFixture.h"
#include "app/Module1_Open.h"
#include "dxf/DXF_Module.h"
#include "dxf/DxfTestSupport.h"

namespace {

// Imports each file named in expected.json, answering the scale dialog from the fixture, then
// checks the drawing's layers and its lines against the JSON. Layers are looked up by name, and
// lines are paired by their position within their layer. The dialog handler must be in place
// before Do_OpenFile, since it fills in the box and presses its button in the test's stead.
constexpr double kEzdxfRex = 2834.6456692913384;

class Ezdxf : public AppFixture {
 protected:
  void SetUp() override {
    folder = qEnvironmentVariable("TARNWICK_EZDXF_FILES");
    if (folder.isEmpty()) GTEST_SKIP() << "TARNWICK_EZDXF_FILES is not set: run through CTest";
    AppFixture::SetUp();
    // Scale rex in metres: one file unit is one drawing unit.
    services->onModal = [](QDialog& box) {
      // The handler is called for other modal boxes too; they are left untouched.
      if (box.objectName() != "DialogDXF") return;
      // Seventeen significant digits let a double survive the trip through text unchanged. The
      // field and the check box are set before the click, which acts at once.
      box.findChild<QLineEdit*>("EditField1")->setText(QString::number(kEzdxfRex, 'g', 17));
      box.findChild<QCheckBox*>("CheckBox4")->setChecked(false);
      box.findChild<QPushButton*>("PushButton1")->click();
    };
  }
  QString folder;
};

bool NearInEzdxf(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b)); }

}  // namespace

TEST_F(Ezdxf, LinesAndTheirTablesReadBackAsWritten) {
  QFile file(QDir(folder).filePath("expected.json"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
  const QJsonObject all = QJsonDocument::fromJson(file.readAll()).object();
  const QJsonArray drawings = all["drawings"].toArray();
  ASSERT_EQ(drawings.size(), 4);
  for (const QJsonValue& v : drawings) {
    const QJsonObject drawing = v.toObject();
    const QString name = drawing["file"].toString();
    SCOPED_TRACE(name.toStdString());
    Module1::FDessin = nullptr;
    ASSERT_TRUE(Module1::Do_OpenFile(QDir(folder).filePath(name)));
    WDessin* d = Module1::FDessin;
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(Crashed());
    EXPECT_TRUE(RunsCoverObjects(*d));

    // The layers, by name.
    auto layerNamed = [&](const QString& n) -> const Layer* {
      for (const Ref<Layer>& l : d->drawing.Tab_Layers)
        if (l->NameLayer == n) return l.get();
      return nullptr;
    };
    // The check runs one way: each layer in the JSON must exist in the drawing, but the drawing
    // may hold further layers without failing.
    for (const QJsonValue& l : drawing["layers"].toArray()) {
      const QJsonObject layer = l.toObject();
      const Layer* found = layerNamed(layer["name"].toString());
      ASSERT_NE(found, nullptr) << layer["name"].toString().toStdString();
      EXPECT_EQ(found->Couleur, layer["colour"].toInt()) << found->NameLayer.toStdString();
      EXPECT_EQ(found->Fl_Visible, layer["visible"].toBool()) << found->NameLayer.toStdString();
    }

    // Each line, matched by its place in the file: the drawing keeps the
    // reading order within each layer.
    const QJsonArray lines = drawing["lines"].toArray();
    // Fatal, because the pairing below relies on equal totals: if no layer runs past its own list,
    // every line in the JSON has been used.
    ASSERT_EQ(d->Dim_Liste, lines.size());
    std::map<QString, std::vector<QJsonObject>> byLayer;
    for (const QJsonValue& l : lines)
      byLayer[l.toObject()["layer"].toString()].push_back(l.toObject());
    // Holds how many lines of each layer are already paired; a new key starts at 0. If the file
    // has A1, B1, A2 and the drawing lists A1, A2, B1, the third object still finds B1, as the
    // first entry of layer B.
    std::map<QString, std::size_t> next;
    for (std::int64_t j = 1; j <= d->Dim_Liste; ++j) {
      const Objet_Dessin& o = *d->Liste_Objet[j];
      const QString layer = d->drawing.Tab_Layers[o.Num_Layer]->NameLayer;
      // Guards the index on the next line. A layer the JSON does not know gets an empty list here,
      // and 0 < 0 fails.
      ASSERT_LT(next[layer], byLayer[layer].size()) << layer.toStdString();
      const QJsonObject e = byLayer[layer][next[layer]++];
      const QJsonArray p = e["points"].toArray();
      SCOPED_TRACE(j);
      // The import shifts x by the origin and negates y before shifting it. With XoDXF = 3 and
      // YoDXF = -50, the file point (10, 20) becomes (7, 30). The array p holds x1, y1, x2, y2.
      EXPECT_TRUE(NearInEzdxf(o.LPointsX[0], p[0].toDouble() - DXF_Module::XoDXF));
      EXPECT_TRUE(NearInEzdxf(o.LPointsY[0], -p[1].toDouble() - DXF_Module::YoDXF));
      EXPECT_TRUE(NearInEzdxf(o.LPointsX[1], p[2].toDouble() - DXF_Module::XoDXF));
      EXPECT_TRUE(NearInEzdxf(o.LPointsY[1], -p[3].toDouble() - DXF_Module::YoDXF));
      EXPECT_EQ(o.CLine, e["colour"].toInt());
      if (e["dashes"].isArray()) {
        std::vector<double> dashes;
        for (const QJsonValue& x : e["dashes"].toArray()) dashes.push_back(x.toDouble());
        EXPECT_TRUE(o.isPointille);
        // The expectation above does not stop the test, so this keeps SPointille from being
        // followed on a line without dashes. The lengths are then compared exactly, with no
        // tolerance.
        if (o.isPointille) {
          EXPECT_EQ(o.SPointille->valeurs.vec(), dashes);
        }
      } else {
        EXPECT_FALSE(o.isPointille);
      }
    }
    CloseDrawings();
  }
}
