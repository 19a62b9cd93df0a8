// File > Save as > DXF file... on the real window: the save dialog, the
// layers window when some layers are hidden, the file audited by ezdxf and
// read back by our own import.
#include "dxf/DXF_Export.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <cmath>

#include "app/AppFixture.h"
#include "app/Module1_Open.h"
#include "core/Data_Prefs.h"
#include "core/Module1.h"
#include "dxf/DXF_Module.h"
#include "dxf/DxfExportCheck.h"
#include "dxf/DxfExportDrawing.h"

namespace {

class DxfSaveAs : public DrawingAppFixture {
 protected:
  void SetUp() override {
    DrawingAppFixture::SetUp();
    DXF_Module::g_state.Keep_Tally = true;
    services->onModal = [this](QDialog& box) {
      if (box.objectName() == "OptionsDXF_Write") {
        ++optionWindows;
        allSelectedAtFirst = box.findChild<QRadioButton*>("All_Layers")->isChecked();
        box.findChild<QRadioButton*>(allLayers ? "All_Layers" : "Visible_Layers")->setChecked(true);
        box.findChild<QPushButton*>("PushButton1")->click();
      } else if (box.objectName() == "DialogDXF") {
        box.findChild<QLineEdit*>("EditField1")->setText(QString::number(importScale));
        box.findChild<QComboBox*>("PopupMenu1")->setCurrentIndex(importUnit);
        box.findChild<QCheckBox*>("CheckBox1")->setChecked(false);
        box.findChild<QCheckBox*>("CheckBox4")->setChecked(false);
        box.findChild<QPushButton*>("PushButton1")->click();
      }
    };
  }
  void TearDown() override {
    DXF_Module::g_state.Keep_Tally = false;
    DrawingAppFixture::TearDown();
  }

  // Saves through the menu into the folder; the file's path.
  QString SaveAs(const QString& name) {
    const QString path = dir.filePath(name);
    services->files.push_back(path);
    Choose("SaveasDXFfile");
    return path;
  }

  static QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir dir;
  bool allLayers = true;
  int optionWindows = 0;
  bool allSelectedAtFirst = false;
  double importScale = 50;
  int importUnit = 0;
};

TEST_F(DxfSaveAs, TheFixtureDrawingSavesAtBothScalesAndLayerChoicesAndPassesTheAudit) {
  DxfExportDrawing::Build(*doc);
  const std::int64_t undoSteps = doc->Array_UndoData.Count();
  const std::int64_t objects = doc->Dim_Liste;
  QStringList files;
  std::map<QString, QHash<QByteArray, std::int64_t>> tallies;
  for (const double scale : {1.0, 50.0}) {
    doc->w_Data_Prefs->echelle = scale;
    for (const bool all : {true, false}) {
      allLayers = all;
      optionWindows = 0;
      const QString path =
          SaveAs(QString("plan-%1-%2.dxf").arg(scale).arg(all ? "all" : "visible"));
      EXPECT_EQ(optionWindows, 1);
      EXPECT_TRUE(allSelectedAtFirst);
      EXPECT_TRUE(Module1::fl_doActiv_WDessin);
      // The tool's pointer again, not the wait cursor of the export.
      EXPECT_NE(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape()
                                               : Qt::ArrowCursor,
                Qt::WaitCursor);
      const QByteArray text = Read(path);
      ASSERT_FALSE(text.isEmpty()) << path.toStdString();
      const QStringList faults = DxfExportCheck::Structure(text);
      EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
      files << path;
      tallies[path] = DXF_Module::g_state.Tally;
    }
  }
  // The export changed nothing in the drawing.
  EXPECT_EQ(doc->Array_UndoData.Count(), undoSteps);
  EXPECT_EQ(doc->Dim_Liste, objects);
  EXPECT_FALSE(Crashed());
  // The visible layers' file leaves the hidden layers' objects out.
  EXPECT_LT(Read(files[1]).size(), Read(files[0]).size());

  if (!DxfExportCheck::EzdxfPresent()) GTEST_SKIP() << "python3-ezdxf is not installed";
  const QJsonObject audit = DxfExportCheck::Audit(files);
  ASSERT_EQ(audit.size(), files.size());
  for (const QString& f : files) {
    SCOPED_TRACE(f.toStdString());
    const QJsonObject r = audit[f].toObject();
    ASSERT_TRUE(r["read"].toBool()) << r["error"].toString().toStdString();
    EXPECT_EQ(r["version"].toString(), "AC1015");
    EXPECT_EQ(r["recover_errors"].toArray(), QJsonArray());
    EXPECT_EQ(r["audit_errors"].toArray(), QJsonArray());
    EXPECT_EQ(r["audit_fixes"].toArray(), QJsonArray());
    // Kinds and counts per layer as the exporter wrote them.
    const QJsonObject tally = r["tally"].toObject();
    const QHash<QByteArray, std::int64_t>& ours = tallies[f];
    EXPECT_EQ(tally.size(), ours.size());
    for (auto it = ours.begin(); it != ours.end(); ++it)
      EXPECT_EQ(tally[QString::fromLatin1(it.key())].toInt(), it.value())
          << QString::fromLatin1(it.key()).replace('\n', ' ').toStdString();
  }
}

TEST_F(DxfSaveAs, CancellingWritesNothingAndAllVisibleLayersAskNothing) {
  DxfExportDrawing::Put(
      *doc, DxfExportDrawing::Points(Objet_Dessin::Make<Objet_Line>(), {0.0, 10.0}, {0.0, 10.0}),
      0);
  Choose("SaveasDXFfile");  // no file given: the dialog is cancelled
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
  EXPECT_TRUE(Module1::fl_doActiv_WDessin);
  const QString path = SaveAs("plan");
  EXPECT_EQ(optionWindows, 0);
  EXPECT_TRUE(QFile::exists(path + ".dxf"));

  // A save that fails says so and gives the pointer and the windows'
  // activation back.
  WriteTestFile(dir.filePath("notafolder"), "x");
  SaveAs("notafolder/plan.dxf");
  EXPECT_TRUE(services->messages.contains("Error DXF file"));
  EXPECT_TRUE(Module1::fl_doActiv_WDessin);
  EXPECT_NE(
      QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor,
      Qt::WaitCursor);
}

TEST_F(DxfSaveAs, TheImportReadsOurLinesBackWithTheirLayersColoursAndDashes) {
  DxfExportDrawing::Build(*doc);
  struct Case {
    double scale;
    int unit;  // metres, or millimetres at 1:1
  };
  const Case cases[] = {{50, 0}, {1, 2}};
  // Both files first: the drawings read come in front of the original.
  allLayers = true;
  for (const Case c : cases) {
    doc->w_Data_Prefs->echelle = c.scale;
    SaveAs(QString("round-%1.dxf").arg(c.scale));
  }
  WDessin* original = doc;
  for (const Case c : cases) {
    SCOPED_TRACE(c.scale);
    const QString path = dir.filePath(QString("round-%1.dxf").arg(c.scale));
    importScale = c.scale;
    importUnit = c.unit;
    Module1::FDessin = nullptr;
    ASSERT_TRUE(Module1::Do_OpenFile(path));
    WDessin* back = Module1::FDessin;
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back, original);

    // Every line of the drawing comes back, moved by one translation.
    std::vector<const Objet_Dessin*> lines, read;
    for (std::int64_t i = 1; i <= original->Dim_Liste; ++i)
      if (original->Liste_Objet[i].as<Objet_Line>())
        lines.push_back(original->Liste_Objet[i].get());
    for (std::int64_t i = 1; i <= back->Dim_Liste; ++i)
      if (back->Liste_Objet[i].as<Objet_Line>()) read.push_back(back->Liste_Objet[i].get());
    ASSERT_FALSE(lines.empty());
    auto same = [](double a, double b) {
      return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(a));
    };
    auto matchAll = [&](double dx, double dy, std::vector<const Objet_Dessin*>& found) {
      found.clear();
      for (const Objet_Dessin* o : lines) {
        const Objet_Dessin* hit = nullptr;
        for (const Objet_Dessin* r : read)
          if (same(r->LPointsX[0], o->LPointsX[0] + dx) &&
              same(r->LPointsY[0], o->LPointsY[0] + dy) &&
              same(r->LPointsX[1], o->LPointsX[1] + dx) &&
              same(r->LPointsY[1], o->LPointsY[1] + dy))
            hit = r;
        if (!hit) return false;
        found.push_back(hit);
      }
      return true;
    };
    std::vector<const Objet_Dessin*> found;
    bool matched = false;
    for (const Objet_Dessin* r : read)
      if (matchAll(r->LPointsX[0] - lines[0]->LPointsX[0], r->LPointsY[0] - lines[0]->LPointsY[0],
                   found)) {
        matched = true;
        break;
      }
    ASSERT_TRUE(matched);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const Objet_Dessin& o = *lines[i];
      const Objet_Dessin& r = *found[i];
      const Layer& ol = *original->Tab_Layers[o.Num_Layer];
      const Layer& rl = *back->Tab_Layers[r.Num_Layer];
      EXPECT_FALSE(rl.NameLayer.isEmpty());
      EXPECT_EQ(rl.Fl_Visible, ol.Fl_Visible) << rl.NameLayer.toStdString();
      if (o.CLine != ol.Couleur && o.CLine >= 1 && o.CLine <= 252) {
        EXPECT_EQ(r.CLine, o.CLine);
      }
      EXPECT_EQ(r.isPointille, o.isPointille && o.SPointille->valeurs.Count() >= 2);
      if (r.isPointille) {
        for (long k = 0; k < r.SPointille->valeurs.Count(); ++k)
          EXPECT_NEAR(r.SPointille->valeurs[k], o.SPointille->valeurs[k], 1e-9);
      }
    }
    // Texture strokes come back as lines of their own.
    EXPECT_GT(read.size(), lines.size());
    Module1::FDessin = original;
  }
}

}  // namespace
