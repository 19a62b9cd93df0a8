// The fixtures of the tests of blocks and their insertions: DXF text with
// blocks, and whole imports of it into a drawing.
#pragma once

#include <gtest/gtest.h>
#include <malloc.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <map>

#include "app/AppFixture.h"
#include "app/Module1_Open.h"
#include "document/DocumentEdit.h"
#include "dxf/DXFReading.h"
#include "dxf/DXF_Block2.h"
#include "dxf/DXF_Entities.h"
#include "dxf/DXF_Export.h"
#include "dxf/DXF_Module.h"
#include "dxf/DxfExportCheck.h"
#include "dxf/DxfTestSupport.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_String.h"
#include "objects/Objet_Texture.h"
#include "platform/Graphics.h"
#include "platform/WorkStop.h"
#include "support/Building.h"

using namespace DXF_Module;

// DXF text with blocks: a BLOCK header, LINEs inside, INSERTs.
class BlockDxf : public Dxf {
 public:
  BlockDxf& Block(const QByteArray& name, double xo = 0, double yo = 0) {
    Pair(0, "BLOCK").Pair(8, "0").Pair(2, name).Pair(70, "0");
    Pair(10, xo).Pair(20, yo).Pair(30, "0");
    return *this;
  }
  BlockDxf& Raw(const QByteArray& lines) {
    Dxf::Raw(lines);
    return *this;
  }
  BlockDxf& EndBlk() {
    Pair(0, "ENDBLK");
    return *this;
  }
  BlockDxf& BLine(double x1, double y1, double x2, double y2,
                  std::initializer_list<std::pair<int, QByteArray>> more = {}) {
    Line("0", x1, y1, x2, y2, more);
    return *this;
  }
  // An INSERT of name at (x, y), then any other groups.
  BlockDxf& Insert(const QByteArray& name, double x, double y,
                   std::initializer_list<std::pair<int, QByteArray>> more = {},
                   const QByteArray& layer = "0") {
    Pair(0, "INSERT").Pair(8, layer).Pair(2, name).Pair(10, x).Pair(20, y).Pair(30, "0");
    for (const auto& [code, value] : more) Pair(code, value);
    return *this;
  }
};

// The ends of a line before the finishing moved the drawing to (5, 5).
struct Ends {
  double x1, y1, x2, y2;
};
inline Ends Unshifted(const Objet_Dessin& o) {
  return {o.LPointsX[0] + XoDXF, o.LPointsY[0] + YoDXF, o.LPointsX[1] + XoDXF,
          o.LPointsY[1] + YoDXF};
}

inline constexpr const char* kBlocksRexText = "2834.6456692913384";

class DxfBlockImport : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    // A scale of one point per metre: one file unit per drawing unit.
    services->onModal = [this](QDialog& box) {
      if (box.objectName() != "DialogDXF") return;
      box.findChild<QLineEdit*>("EditField1")->setText(kBlocksRexText);
      box.findChild<QComboBox*>("PopupMenu1")->setCurrentIndex(0);
      box.findChild<QPushButton*>("PushButton1")->click();
      if (duringOptions) duringOptions();
    };
  }

  // A file with a LAYER table (layers "0", "A" of colour 5) and the given
  // BLOCKS and ENTITIES text.
  WDessin* Import(const QByteArray& blocks, const QByteArray& entities) {
    BlockDxf f;
    f.Section("TABLES").Table("LAYER").Layer("0", 7).Layer("A", 5).EndTable().EndSection();
    f.Section("BLOCKS").Raw(blocks).EndSection();
    f.Section("ENTITIES").Raw(entities).EndSection();
    const QString path = dir.filePath(QString("blocks%1.dxf").arg(++files));
    WriteTestFile(path, f.Done());
    Module1::FDessin = nullptr;
    EXPECT_TRUE(Module1::Do_OpenFile(path));
    EXPECT_EQ(Coef_Ech, 1);
    return Module1::FDessin;
  }

  // The drawing a file of the given BLOCKS and ENTITIES text opens as, read
  // in the options' unit (0, metres at one point per metre; 2, millimetres).
  WDessin* ImportInUnit(int unit, const QByteArray& blocks, const QByteArray& entities) {
    services->onModal = [unit](QDialog& box) {
      if (box.objectName() != "DialogDXF") return;
      box.findChild<QLineEdit*>("EditField1")->setText(unit == 0 ? kBlocksRexText : "1");
      box.findChild<QComboBox*>("PopupMenu1")->setCurrentIndex(unit);
      box.findChild<QPushButton*>("PushButton1")->click();
    };
    Dxf f;
    f.Section("BLOCKS").Raw(blocks).EndSection();
    f.Section("ENTITIES").Raw(entities).EndSection();
    const QString path = dir.filePath(QString("sampled%1.dxf").arg(++files));
    WriteTestFile(path, f.Done());
    Module1::FDessin = nullptr;
    EXPECT_TRUE(Module1::Do_OpenFile(path));
    return Module1::FDessin;
  }

  int Count(const QString& part) const {
    int n = 0;
    for (const QString& m : services->messages) n += m.count(part);
    return n;
  }

  static void ExpectFinished(WDessin& d) {
    EXPECT_TRUE(RunsCoverObjects(d));
    EXPECT_TRUE(d.Index_Consistent());
    EXPECT_EQ(d.drawing.Array_UndoData.Count(), 1);
    EXPECT_EQ(d.NbSelected, 0);
    for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) EXPECT_FALSE(d.Liste_Objet[i]->isSelected);
    EXPECT_TRUE(TabBlock.empty());
  }

  QTemporaryDir dir;
  int files = 0;
  std::function<void()> duringOptions;
};

// The kinds of the drawing's objects, in list order.
inline std::string KindsOf(const WDessin& d) {
  QStringList all;
  for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) all << d.Liste_Objet[i]->Return_Name();
  return all.join(' ').toStdString();
}
