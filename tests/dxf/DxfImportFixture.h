// Shared by the DXF import tests of polylines and hatches: whole imports
// through Module1::Do_OpenFile at one file unit per drawing unit, into a
// file with a dashed line type and two layers, and the checks of what the
// drawing holds before the finishing moved it.
#pragma once

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "app/AppFixture.h"
#include "app/Module1_Open.h"
#include "dxf/DXF_Module.h"
#include "dxf/DxfTestSupport.h"

inline constexpr const char* kRexText = "2834.6456692913384";

class DxfImport : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    // A scale of one point per metre: one file unit per drawing unit.
    services->onModal = [this](QDialog& box) {
      if (box.objectName() != "DialogDXF") return;
      box.findChild<QLineEdit*>("EditField1")->setText(scaleText);
      box.findChild<QCheckBox*>("CheckBox2")->setChecked(readHatches);
      box.findChild<QComboBox*>("PopupMenu1")->setCurrentIndex(0);
      box.findChild<QPushButton*>("PushButton1")->click();
    };
  }

  // A file with a dashed line type, layers "0" and "DASH" (colour 3,
  // dashed), and the given BLOCKS and ENTITIES text.
  WDessin* Import(const QByteArray& entities, const QByteArray& blocks = {}) {
    Dxf f;
    f.Section("TABLES")
        .Table("LTYPE")
        .Raw("0\nLTYPE\n2\nDASHED\n73\n2\n40\n12\n49\n8\n49\n-4\n")
        .EndTable()
        .Table("LAYER")
        .Layer("0", 7)
        .Layer("DASH", 3, "DASHED")
        .EndTable()
        .EndSection();
    if (!blocks.isEmpty()) f.Section("BLOCKS").Raw(blocks).EndSection();
    f.Section("ENTITIES").Raw(entities).EndSection();
    const QString path = dir.filePath(QString("poly%1.dxf").arg(++files));
    WriteTestFile(path, f.Done());
    Module1::FDessin = nullptr;
    EXPECT_TRUE(Module1::Do_OpenFile(path));
    EXPECT_EQ(DXF_Module::Coef_Ech, coefEch);
    WDessin* d = Module1::FDessin;
    if (d) {
      EXPECT_TRUE(RunsCoverObjects(*d));
      EXPECT_TRUE(d->Index_Consistent());
    }
    return d;
  }

  // The objects of the drawing, in list order.
  static std::vector<const Objet_Dessin*> Objects(const WDessin& d) {
    std::vector<const Objet_Dessin*> all;
    for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) all.push_back(d.Liste_Objet[i].get());
    return all;
  }
  // The index of the drawing's layer of that name; -1 when none.
  static std::int64_t LayerOf(const WDessin& d, const QString& name) {
    for (long k = 0; k <= d.drawing.Tab_Layers.LastIndex(); ++k)
      if (d.drawing.Tab_Layers[k]->NameLayer == name) return k;
    return -1;
  }
  // How many times the messages shown hold part.
  int Told(const QString& part) const {
    int n = 0;
    for (const QString& m : services->messages) n += m.count(part);
    return n;
  }
  // A point before the finishing moved the drawing.
  static double X(double x) { return x + DXF_Module::XoDXF; }
  static double Y(double y) { return y + DXF_Module::YoDXF; }

  // The scale the dialog is given, and the file units per drawing unit it
  // gives.
  QString scaleText = kRexText;
  double coefEch = 1;
  // The Options dialog's defaults: metres, 1/1.
  void AtDialogDefaults() {
    scaleText = "1";
    coefEch = 1 / Module1::rex;
  }
  QTemporaryDir dir;
  int files = 0;
  // The option "Read the hatchs".
  bool readHatches = true;
};

// An arc's point at an angle (degrees), before the finishing's shift.
inline std::pair<double, double> ArcPoint(const Objet_Dessin& a, double degrees) {
  const double t = degrees / 57.29577951308232;
  return {a.LPointsX[0] + DXF_Module::XoDXF + a.LPointsX[1] * std::cos(t),
          a.LPointsY[0] + DXF_Module::YoDXF + a.LPointsY[2] * std::sin(t)};
}
