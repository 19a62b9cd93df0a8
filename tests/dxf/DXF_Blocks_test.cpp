// Blocks and their insertions: the BLOCKS section and the INSERT readers
// through whole imports, and the expansion of blocks built by hand for the
// kinds whose block readers come later: placement, grids, nesting, the
// guards against cycles and huge grids, colours, and what a step that makes
// nothing leaves alone.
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

namespace {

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
Ends Unshifted(const Objet_Dessin& o) {
  return {o.LPointsX[0] + XoDXF, o.LPointsY[0] + YoDXF, o.LPointsX[1] + XoDXF,
          o.LPointsY[1] + YoDXF};
}

constexpr const char* kBlocksRexText = "2834.6456692913384";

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

TEST_F(DxfBlockImport, ALineIsPlacedFromTheBasePointScaledAndMovedToTheInsertionPoint) {
  const struct {
    double xo, yo;
    Ends line;
    double x, y;
    QByteArray xScale, yScale;
    Ends expected;
  } cases[] = {
      {0, 0, {0, 0, 10, 0}, 100, 50, "1", "1", {100, -50, 110, -50}},
      {0, 0, {0, 0, 10, 0}, 100, 50, "-1", "1", {100, -50, 90, -50}},
      {5, 5, {5, 5, 15, 5}, 0, 0, "1", "1", {0, 0, 10, 0}},
      {5, 5, {5, 5, 5, 7}, 0, 0, "1", "3", {0, 0, 0, -6}},
  };
  for (const auto& c : cases) {
    BlockDxf blocks;
    blocks.Block("B", c.xo, c.yo).BLine(c.line.x1, c.line.y1, c.line.x2, c.line.y2).EndBlk();
    BlockDxf insert;
    insert.Insert("b", c.x, c.y, {{41, c.xScale}, {42, c.yScale}});
    WDessin* d = Import(blocks.Text(), insert.Text());
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->Dim_Liste, 1);
    const Ends got = Unshifted(*d->Liste_Objet[1]);
    EXPECT_DOUBLE_EQ(got.x1, c.expected.x1);
    EXPECT_DOUBLE_EQ(got.y1, c.expected.y1);
    EXPECT_DOUBLE_EQ(got.x2, c.expected.x2);
    EXPECT_DOUBLE_EQ(got.y2, c.expected.y2);
    EXPECT_TRUE(d->Liste_Objet[1]->isGrouped);
    ExpectFinished(*d);
  }
  EXPECT_FALSE(Crashed());
}

TEST_F(DxfBlockImport, AGridOfCellsIsCopiedRowColumnObjectInOneGroupOnTheInsertsLayer) {
  BlockDxf blocks;
  blocks.Block("FOUR").BLine(0, 0, 1, 0).BLine(0, 1, 1, 1).BLine(0, 2, 1, 2).BLine(0, 3, 1, 3);
  blocks.EndBlk();
  for (const char* xScale : {"1", "2"}) {
    BlockDxf insert;
    insert.Insert("FOUR", 0, 0, {{41, xScale}, {70, "3"}, {44, "10"}, {71, "2"}, {45, "5"}}, "A");
    WDessin* d = Import(blocks.Text(), insert.Text());
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->Dim_Liste, 24);
    const double offsets[][2] = {{0, 0}, {10, 0}, {20, 0}, {0, -5}, {10, -5}, {20, -5}};
    const double scale = QByteArray(xScale).toDouble();
    const std::int64_t group = d->Liste_Objet[1]->Num_Group[0];
    for (int cell = 0; cell < 6; ++cell) {
      for (int j = 0; j < 4; ++j) {
        const Objet_Dessin& o = *d->Liste_Objet[cell * 4 + j + 1];
        const Ends e = Unshifted(o);
        EXPECT_DOUBLE_EQ(e.x1, offsets[cell][0]) << cell << " " << j;
        EXPECT_DOUBLE_EQ(e.x2, offsets[cell][0] + scale) << cell << " " << j;
        EXPECT_DOUBLE_EQ(e.y1, offsets[cell][1] - j) << cell << " " << j;
        EXPECT_EQ(d->drawing.Tab_Layers[o.Num_Layer]->NameLayer, "A");
        ASSERT_EQ(o.Num_Group.Count(), 1);
        EXPECT_EQ(o.Num_Group[0], group);
      }
    }
    ExpectFinished(*d);
  }
}

// A block's entity on a layer of its own that is off comes in on that
// layer, hidden; one on layer "0" or on a shown layer of its own comes in on
// the insertion's layer, as every copy does.
TEST_F(DxfBlockImport, ABlocksEntityOnALayerThatIsOffStaysHidden) {
  BlockDxf f;
  f.Section("TABLES").Table("LAYER").Layer("0", 7).Layer("A", 5).Layer("OFF", -3);
  f.Layer("FROZEN", 2, "CONTINUOUS", 1).Layer("SHOWN", 4).EndTable().EndSection();
  f.Section("BLOCKS");
  // The hidden lines between the shown ones, inside the page.
  f.Block("B").Line("SHOWN", 0, 0, 1, 0).Line("OFF", 0, 1, 1, 1);
  f.Line("FROZEN", 0, 2, 1, 2).Line("0", 0, 3, 1, 3);
  f.EndBlk().EndSection();
  f.Section("ENTITIES");
  f.Insert("B", 10, 10, {}, "A").EndSection();
  const QString path = dir.filePath("hidden-in-block.dxf");
  WriteTestFile(path, f.Done());
  Module1::FDessin = nullptr;
  ASSERT_TRUE(Module1::Do_OpenFile(path));
  WDessin* d = Module1::FDessin;
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->Dim_Liste, 4);
  std::map<double, QString> layerAt;
  for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) {
    const Objet_Dessin& o = *d->Liste_Objet[i];
    const Layer& layer = *d->drawing.Tab_Layers[static_cast<long>(o.Num_Layer)];
    layerAt[Unshifted(o).y1] = layer.NameLayer + (layer.Fl_Visible ? "" : " hidden");
  }
  EXPECT_EQ(layerAt, (std::map<double, QString>{
                         {-10, "A"}, {-11, "OFF hidden"}, {-12, "FROZEN hidden"}, {-13, "A"}}));
  ExpectFinished(*d);
}

TEST_F(DxfBlockImport, EachInsertIsAGroupOfItsOwnAndATurnedOneTurnsAboutItsPoint) {
  BlockDxf blocks;
  blocks.Block("L").BLine(0, 0, 10, 0).BLine(0, 0, 0, 2).EndBlk();
  BlockDxf inserts;
  inserts.Insert("L", 0, 0, {{50, "90"}}).Insert("L", 100, 0);
  WDessin* d = Import(blocks.Text(), inserts.Text());
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->Dim_Liste, 4);
  // Turned a quarter counter-clockwise in the file, up on the screen.
  const Ends e = Unshifted(*d->Liste_Objet[1]);
  EXPECT_NEAR(e.x1, 0, 1e-9);
  EXPECT_NEAR(e.y1, 0, 1e-9);
  EXPECT_NEAR(e.x2, 0, 1e-9);
  EXPECT_NEAR(e.y2, -10, 1e-9);
  EXPECT_EQ(d->Liste_Objet[1]->Num_Group[0], d->Liste_Objet[2]->Num_Group[0]);
  EXPECT_EQ(d->Liste_Objet[3]->Num_Group[0], d->Liste_Objet[4]->Num_Group[0]);
  EXPECT_NE(d->Liste_Objet[1]->Num_Group[0], d->Liste_Objet[3]->Num_Group[0]);
  ExpectFinished(*d);
}

TEST_F(DxfBlockImport, ANestedBlockLandsAsIfInsertedAloneAndOncePerCellOfTheOuterGrid) {
  BlockDxf blocks;
  blocks.Block("B").BLine(0, 0, 4, 0).BLine(1, 1, 1, 3).EndBlk();
  blocks.Block("A").Insert("B", 10, 5, {{41, "2"}, {42, "3"}, {50, "30"}}).EndBlk();
  BlockDxf alone;
  alone.Insert("B", 110, 205, {{41, "2"}, {42, "3"}, {50, "30"}});
  WDessin* direct = Import(blocks.Text(), alone.Text());
  ASSERT_NE(direct, nullptr);
  ASSERT_EQ(direct->Dim_Liste, 2);
  Ends expected[2];
  for (int i = 0; i < 2; ++i) expected[i] = Unshifted(*direct->Liste_Objet[i + 1]);

  BlockDxf outer;
  outer.Insert("A", 100, 200);
  WDessin* nested = Import(blocks.Text(), outer.Text());
  ASSERT_NE(nested, nullptr);
  ASSERT_EQ(nested->Dim_Liste, 2);
  for (int i = 0; i < 2; ++i) {
    const Ends got = Unshifted(*nested->Liste_Objet[i + 1]);
    EXPECT_NEAR(got.x1, expected[i].x1, 1e-9);
    EXPECT_NEAR(got.y1, expected[i].y1, 1e-9);
    EXPECT_NEAR(got.x2, expected[i].x2, 1e-9);
    EXPECT_NEAR(got.y2, expected[i].y2, 1e-9);
    // One group, entered once: ungrouping frees every copy.
    ASSERT_EQ(nested->Liste_Objet[i + 1]->Num_Group.Count(), 1);
  }
  EXPECT_EQ(nested->Liste_Objet[1]->Num_Group[0], nested->Liste_Objet[2]->Num_Group[0]);
  ExpectFinished(*nested);

  BlockDxf grid;
  grid.Insert("A", 100, 200, {{70, "2"}, {44, "1000"}, {71, "2"}, {45, "1000"}});
  WDessin* cells = Import(blocks.Text(), grid.Text());
  ASSERT_NE(cells, nullptr);
  ASSERT_EQ(cells->Dim_Liste, 8);
  const double shifts[][2] = {{0, 0}, {1000, 0}, {0, -1000}, {1000, -1000}};
  for (int cell = 0; cell < 4; ++cell) {
    for (int i = 0; i < 2; ++i) {
      const Ends got = Unshifted(*cells->Liste_Objet[cell * 2 + i + 1]);
      EXPECT_NEAR(got.x1, expected[i].x1 + shifts[cell][0], 1e-9) << cell;
      EXPECT_NEAR(got.y1, expected[i].y1 + shifts[cell][1], 1e-9) << cell;
    }
  }
  ExpectFinished(*cells);
}

TEST_F(DxfBlockImport, CyclesDeepChainsAndHugeGridsEndWithTheirMessageAndKeepWhatWasMade) {
  const TestSupport::ScopedLocale english("en_US");  // counts with their thousands
  // A block that inserts itself: its other objects are copied.
  {
    BlockDxf blocks;
    blocks.Block("SELF").BLine(0, 0, 1, 0).Insert("self", 5, 5).BLine(0, 0, 0, 1).EndBlk();
    BlockDxf insert;
    insert.Insert("SELF", 0, 0);
    WDessin* d = Import(blocks.Text(), insert.Text());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Dim_Liste, 2);
    ExpectFinished(*d);
  }
  // A and B insert each other.
  {
    BlockDxf blocks;
    blocks.Block("A").BLine(0, 0, 1, 0).Insert("B", 0, 0).EndBlk();
    blocks.Block("B").BLine(0, 0, 0, 1).Insert("A", 0, 0).EndBlk();
    BlockDxf insert;
    insert.Insert("A", 0, 0);
    services->messages.clear();
    WDessin* d = Import(blocks.Text(), insert.Text());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Dim_Liste, 2);
    EXPECT_EQ(Count("more than 32 deep, left out: 1"), 1);
    ExpectFinished(*d);
  }
  // A chain 40 blocks deep: the first 32 levels are made.
  {
    BlockDxf blocks;
    for (int i = 0; i < 40; ++i) {
      blocks.Block("C" + QByteArray::number(i)).BLine(0, 0, 1, 0);
      blocks.Insert("C" + QByteArray::number(i + 1), 0, 0).EndBlk();
    }
    BlockDxf insert;
    insert.Insert("C0", 0, 0);
    services->messages.clear();
    WDessin* d = Import(blocks.Text(), insert.Text());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Dim_Liste, MaxNesting);
    EXPECT_EQ(Count("more than 32 deep, left out: 1"), 1);
    ExpectFinished(*d);
  }
  // A billion rows and columns of one line, of an empty block and of a line
  // whose every cell but the first lies beyond what a drawing holds: the
  // first fills the drawing, and is told with what it left out, and the
  // line after it as left out; the empty one makes nothing and is not
  // walked; the far one is cut once it has given nothing for as long. The
  // line after the last two is read.
  for (const char* name : {"ONE", "EMPTY", "FAR"}) {
    SCOPED_TRACE(name);
    BlockDxf blocks;
    blocks.Block("ONE").BLine(0, 0, 1, 0).EndBlk().Block("EMPTY").EndBlk();
    const bool far = QByteArray(name) == "FAR";
    const QByteArray spacing = far ? "1e300" : "2";
    BlockDxf insert;
    insert.Insert(far ? "ONE" : name, 0, 0,
                  {{70, "1e9"}, {71, "1e9"}, {44, spacing}, {45, spacing}});
    insert.Line("0", 0, 0, 5, 5);
    // At the import's own cap; its time is measured in the benchmark.
    services->messages.clear();
    WDessin* d = Import(blocks.Text(), insert.Text());
    ASSERT_NE(d, nullptr);
    const QString max = QLocale().toString(g_state.Max_Objects);
    if (QByteArray(name) == "ONE") {
      EXPECT_EQ(d->Dim_Liste, g_state.Max_Objects);
      EXPECT_EQ(Count("Entities left out, whole or in part, at the limit of " + max +
                      " " DXF_OBJECTS_BOUND ":\r    LINE: 1\r"),
                1);
      EXPECT_EQ(Count("Insertions of blocks cut at the limit of " + max +
                      " " DXF_OBJECTS_BOUND ":\r    \"ONE\" at (0, 0), 1,000,000,000 columns by "
                      "1,000,000,000 rows: 1,000,000,000,000,000,000 copies, "
                      "999,999,999,998,000,000 left out"),
                1)
          << services->messages.join('|').toStdString();
      EXPECT_EQ(Count("INSERT"), 0);
    } else if (far) {
      EXPECT_EQ(d->Dim_Liste, 2);
      EXPECT_EQ(Count("Insertions of blocks cut after " + max +
                      " cells and block objects that gave nothing to draw: 1"),
                1);
      EXPECT_EQ(Count("at the limit"), 0);
    } else {
      EXPECT_EQ(d->Dim_Liste, 1);
      EXPECT_EQ(g_state.Expansion_Work, 0);
      EXPECT_EQ(Count("Insertions"), 0);
    }
    ExpectFinished(*d);
  }
  EXPECT_FALSE(Crashed());
}

// An insertion that passes a bound makes what fits and is told once, by
// block, place and grid, with the copies it would have made and those it
// left out: at the objects the reading makes, the entities after it as left
// out; at the points copies hold, every later insertion too, the first
// few by name.
TEST_F(DxfBlockImport, ACutInsertionIsToldOnceWithTheCopiesItLeftOut) {
  const TestSupport::ScopedLocale english("en_US");  // counts with their thousands
  BlockDxf blocks;
  blocks.Block("ONE").BLine(0, 0, 1, 0).EndBlk();
  blocks.Block("E").Raw(
      "0\nELLIPSE\n8\n0\n10\n2\n20\n2\n30\n0\n11\n3\n21\n1\n31\n0\n40\n0.5\n41\n0\n42\n"
      "6.283185307179586\n");
  blocks.EndBlk();
  {
    BlockDxf entities;
    entities.Insert("ONE", 5, 7, {{70, "1000"}, {71, "1000"}, {44, "2"}, {45, "2"}});
    entities.Line("0", 0, 0, 5, 5);
    duringOptions = [] { g_state.Max_Objects = 1000; };
    services->messages.clear();
    WDessin* d = Import(blocks.Text(), entities.Text());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Dim_Liste, 1000);
    EXPECT_EQ(
        Count("Entities left out, whole or in part, at the limit of 1,000 " DXF_OBJECTS_BOUND
              ":\r    LINE: 1\rInsertions of blocks cut at the limit of 1,000 " DXF_OBJECTS_BOUND
              ":\r    \"ONE\" at (5, 7), 1,000 columns by 1,000 rows: "
              "1,000,000 copies, 999,000 left out"),
        1)
        << services->messages.join('|').toStdString();
    EXPECT_EQ(Count("INSERT"), 0);
    ExpectFinished(*d);
    CloseDrawings();
  }
  {
    BlockDxf entities;
    entities.Insert("E", 0, 0, {{70, "1000"}, {71, "1000"}, {44, "10"}, {45, "10"}});
    for (int i = 0; i < 11; ++i) entities.Insert("E", 0, 20 * i, {{70, "10"}, {71, "10"}});
    duringOptions = [] { g_state.Max_Copy_Points = 20000; };
    services->messages.clear();
    WDessin* d = Import(blocks.Text(), entities.Text());
    ASSERT_NE(d, nullptr);
    // The copies hold what the bound lets through, and one copy more at most.
    std::int64_t points = 0;
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) points += Copy_Size(*d->Liste_Objet[i]);
    EXPECT_EQ(points, g_state.Copy_Points);
    EXPECT_GE(points, 20000);
    EXPECT_LT(points - Copy_Size(*d->Liste_Objet[1]), 20000);
    EXPECT_EQ(
        Count(QString("Insertions of blocks cut at the limit of 20,000 points the copies of "
                      "blocks hold between them:\r    \"E\" at (0, 0), 1,000 columns by 1,000 "
                      "rows: 1,000,000 copies, %1 left out\r    \"E\" at (0, 0), 10 columns by "
                      "10 rows: 100 copies, 100 left out\r    \"E\" at (0, 20), 10 columns by "
                      "10 rows: 100 copies, 100 left out")
                  .arg(QLocale().toString(1000000 - d->Dim_Liste))),
        1)
        << services->messages.join('|').toStdString();
    EXPECT_EQ(Count("    2 more, leaving out 200 copies"), 1);
    EXPECT_EQ(Count("at the limit"), 1);
    ExpectFinished(*d);
  }
}

// A long expansion serves the reading's stop and progress as the reading
// does between its pairs: the window shows the insertion's share made, and
// Escape pressed at a step stops the reading there, keeping what was made,
// the insertion not told as cut.
TEST_F(DxfBlockImport, TheReadingsStopAndProgressAreServedWhileAnInsertionIsMade) {
  BlockDxf blocks;
  blocks.Block("ONE").BLine(0, 0, 1, 0).EndBlk();
  BlockDxf entities;
  entities.Insert("ONE", 0, 0, {{70, "300"}, {71, "300"}, {44, "2"}, {45, "2"}});
  entities.Line("0", 0, 0, 5, 5);
  for (const int stopAt : {0, 5}) {
    SCOPED_TRACE(stopAt);
    int steps = 0;
    QStringList shown;
    WorkStop::Stepped() = [&](WorkStop& work) {
      ++steps;
      if (DXFReading::Exists()) shown << DXFReading::Instance().Label2.Text();
      if (steps == stopAt) {
        ASSERT_TRUE(work.Window());
        QTest::keyClick(work.Window(), Qt::Key_Escape);
      }
    };
    services->messages.clear();
    WDessin* d = Import(blocks.Text(), entities.Text());
    WorkStop::Stepped() = nullptr;
    ASSERT_NE(d, nullptr);
    if (stopAt == 0) {
      EXPECT_EQ(d->Dim_Liste, 90001);
      // A step for every 256 looks at cells and objects, at least.
      EXPECT_GE(steps, 2 * 90000 / 256);
      EXPECT_TRUE(shown.contains("INSERT 50%")) << shown.join('|').toStdString();
      EXPECT_FALSE(g_state.Reading_Stopped);
    } else {
      EXPECT_EQ(steps, stopAt);
      EXPECT_GT(d->Dim_Liste, 0);
      EXPECT_LE(d->Dim_Liste, stopAt * 256);
      EXPECT_TRUE(g_state.Reading_Stopped);
      EXPECT_EQ(Count("Insertions"), 0);
      EXPECT_EQ(Count("LINE"), 0);
    }
    ExpectFinished(*d);
    CloseDrawings();
  }
}

// A block's text is measured once for all its copies: a grid of 900 cells
// measures it as often as one of a single cell.
TEST_F(DxfBlockImport, TheCopiesOfATextAreNotMeasuredAgain) {
  BlockDxf blocks;
  blocks.Block("T").Raw("0\nTEXT\n8\n0\n10\n1\n20\n1\n30\n0\n40\n2.5\n1\nRoom 101\n").EndBlk();
  std::int64_t widths[2] = {0, 0};
  std::int64_t layouts[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    const QByteArray cells = i == 0 ? "1" : "30";
    BlockDxf entities;
    entities.Insert("T", 0, 0, {{70, cells}, {71, cells}, {44, "20"}, {45, "20"}});
    const std::int64_t w = Graphics::Widths_Measured();
    const std::int64_t l = Objet_String::Layouts_Measured();
    WDessin* d = Import(blocks.Text(), entities.Text());
    widths[i] = Graphics::Widths_Measured() - w;
    layouts[i] = Objet_String::Layouts_Measured() - l;
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->Dim_Liste, i == 0 ? 1 : 900);
    const auto* first = dynamic_cast<const Objet_String*>(d->Liste_Objet[1].get());
    const auto* last = dynamic_cast<const Objet_String*>(d->Liste_Objet[d->Dim_Liste].get());
    ASSERT_TRUE(first && last);
    EXPECT_EQ(last->Texte, "Room 101");
    EXPECT_DOUBLE_EQ(last->Max_x - last->Min_x, first->Max_x - first->Min_x);
    EXPECT_DOUBLE_EQ(last->Max_y - last->Min_y, first->Max_y - first->Min_y);
    ExpectFinished(*d);
    CloseDrawings();
  }
  EXPECT_GT(widths[0], 0);
  EXPECT_EQ(widths[1], widths[0]);
  EXPECT_EQ(layouts[1], layouts[0]);
}

// A nested insertion stands alike in every cell of the grid around it but
// for where: what its copies measured in one cell serves the others. Texts
// under single insertions, each turned and scaled its own way, and a
// dimension's text, in a grid of 30 cells measure as often as in one, and
// each cell's copies are the first cell's moved by the grid's spacing.
TEST_F(DxfBlockImport, ACopyUnderANestedInsertionIsMeasuredOnceForTheCellsAroundIt) {
  const QByteArray text = "0\nTEXT\n8\n0\n10\n1\n20\n1\n30\n0\n40\n2.5\n1\nRoom 101\n";
  const QByteArray mtext =
      "0\nMTEXT\n8\n0\n10\n0\n20\n4\n30\n0\n40\n1\n41\n30\n71\n1\n1\nNorth\\Pwing\n";
  struct Case {
    const char* name;
    QByteArray inner;     // the blocks the grid's block holds
    QByteArray grid;      // the grid's block "S", holding them
    std::int64_t copies;  // in one cell
  };
  BlockDxf texts;
  texts.Block("T").Raw(text + mtext).EndBlk();
  BlockDxf turned;
  turned.Block("S")
      .Insert("T", 0, 0, {{41, "1.5"}, {42, "1.5"}, {50, "30"}})
      .Insert("T", 40, 0, {{41, "0.5"}, {42, "2"}, {50, "-75"}})
      .Insert("T", 0, 40, {{41, "-1"}, {42, "1"}})
      .EndBlk();
  BlockDxf dimension;
  dimension.Block("*D1")
      .BLine(0, 0, 10, 0)
      .Raw("0\nTEXT\n8\n0\n10\n5\n20\n1\n30\n0\n40\n2\n1\n10.00\n")
      .EndBlk();
  BlockDxf dimensions;
  dimensions.Block("S");
  for (int i = 0; i < 3; ++i)
    dimensions.Pair(0, "DIMENSION").Pair(8, "0").Pair(2, "*D1").Pair(10, 12 * i).Pair(20, 0);
  dimensions.EndBlk();
  const Case cases[] = {
      {"texts under turned and scaled insertions", texts.Text(), turned.Text(), 6},
      {"a dimension's text", dimension.Text(), dimensions.Text(), 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::int64_t widths[2] = {0, 0};
    std::int64_t layouts[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
      const QByteArray cells = i == 0 ? "1" : "6";
      const QByteArray rows = i == 0 ? "1" : "5";
      BlockDxf entities;
      entities.Insert("S", 0, 0, {{70, cells}, {71, rows}, {44, "200"}, {45, "300"}});
      const std::int64_t w = Graphics::Widths_Measured();
      const std::int64_t l = Objet_String::Layouts_Measured();
      WDessin* d = Import(c.inner + c.grid, entities.Text());
      widths[i] = Graphics::Widths_Measured() - w;
      layouts[i] = Objet_String::Layouts_Measured() - l;
      ASSERT_NE(d, nullptr);
      ASSERT_EQ(d->Dim_Liste, i == 0 ? c.copies : 30 * c.copies);
      // The last cell (column 6, row 5) against the first, in drawing
      // units (Y down).
      for (std::int64_t k = 1; i == 1 && k <= c.copies; ++k) {
        const Objet_Dessin& first = *d->Liste_Objet[k];
        const Objet_Dessin& last = *d->Liste_Objet[d->Dim_Liste - c.copies + k];
        EXPECT_EQ(typeid(last), typeid(first));
        for (long p = 0; p < first.LPointsX.Count(); ++p) {
          EXPECT_NEAR(last.LPointsX[p], first.LPointsX[p] + 5 * 200, 1e-9);
          EXPECT_NEAR(last.LPointsY[p], first.LPointsY[p] - 4 * 300, 1e-9);
        }
        const auto* a = dynamic_cast<const Objet_String*>(&first);
        const auto* b = dynamic_cast<const Objet_String*>(&last);
        ASSERT_EQ(a == nullptr, b == nullptr);
        if (a) {
          EXPECT_EQ(b->Texte, a->Texte);
          EXPECT_DOUBLE_EQ(b->angle, a->angle);
          EXPECT_EQ(b->mRTFData, a->mRTFData);
        }
      }
      ExpectFinished(*d);
      CloseDrawings();
    }
    EXPECT_GT(layouts[0], 0);
    EXPECT_EQ(widths[1], widths[0]);
    EXPECT_EQ(layouts[1], layouts[0]);
  }
}

// The bound on what blocks keep leaves out a block that would pass it,
// whole, and nothing else: the blocks after it that fit are kept, the
// entities are read, and the definition and its insertions are told.
TEST_F(DxfBlockImport, ABlockPastTheBoundIsLeftOutWholeAndTheRestIsRead) {
  BlockDxf blocks;
  blocks.Block("A").BLine(0, 0, 1, 0).BLine(0, 0, 0, 1).BLine(0, 0, 1, 1).EndBlk();
  blocks.Block("BIG");
  for (int i = 0; i < 8; ++i) blocks.BLine(i, 0, i, 1);
  blocks.EndBlk();
  blocks.Block("UNUSED");
  for (int i = 0; i < 8; ++i) blocks.BLine(i, 0, i, 2);
  blocks.EndBlk();
  blocks.Block("C").BLine(0, 0, 2, 0).BLine(0, 0, 0, 2).EndBlk();
  BlockDxf entities;
  entities.Insert("A", 0, 0).Insert("BIG", 10, 0).Insert("C", 20, 0).Insert("BIG", 30, 0);
  entities.Line("0", 0, 5, 5, 5);
  duringOptions = [] { g_state.Max_Block_Objects = 5; };
  WDessin* d = Import(blocks.Text(), entities.Text());
  ASSERT_NE(d, nullptr);
  // A's three lines, C's two and the line.
  EXPECT_EQ(d->Dim_Liste, 6);
  EXPECT_EQ(Count("Block definitions left out at the limit of 5 objects kept for blocks: 2\r"
                  "Insertions of those blocks, left out: 2"),
            1)
      << services->messages.join('|').toStdString();
  EXPECT_EQ(Count("limit"), 1);
  ExpectFinished(*d);
}

// A file of dimensions each with its own block: what the drawing holds is
// bounded by the drawing's own limit, not by the work of the expansions;
// each limit met is told as what it is.
TEST_F(DxfBlockImport, DimensionsEachWithTheirOwnBlockComeInUpToTheLimits) {
  BlockDxf blocks, entities;
  for (int i = 0; i < 20; ++i) {
    const QByteArray name = "*D" + QByteArray::number(i);
    blocks.Block(name);
    for (int k = 0; k < 4; ++k) blocks.BLine(10 * i, k, 10 * i + 5, k);
    blocks.EndBlk();
    entities.Pair(0, "DIMENSION").Pair(8, "0").Pair(2, name).Pair(10, 10 * i).Pair(20, 0);
  }
  const struct {
    std::int64_t maxObjects, maxBlockObjects, objects;
    const char* told;
  } cases[] = {
      // 20 dimensions of 4 lines, within both: no word of a limit.
      {100, 100, 80, "limit"},
      // The thirteenth dimension fills the drawing with two of its lines,
      // and the seven after it find it full.
      {50, 100, 50,
       "Entities left out, whole or in part, at the limit of 50 " DXF_OBJECTS_BOUND ":\r"
       "    DIMENSION: 7\r"
       "Insertions of blocks cut at the limit of 50 " DXF_OBJECTS_BOUND ":\r"
       "    \"*D12\" at (0, 0): 4 copies, 2 left out"},
      // The blocks of the first ten are kept.
      {100, 40, 40,
       "Block definitions left out at the limit of 40 objects kept for blocks: 10\r"
       "Insertions of those blocks, left out: 10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.maxObjects);
    services->messages.clear();
    duringOptions = [&] {
      g_state.Max_Objects = c.maxObjects;
      g_state.Max_Block_Objects = c.maxBlockObjects;
    };
    WDessin* d = Import(blocks.Text(), entities.Text());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Dim_Liste, c.objects);
    EXPECT_EQ(Count(QString::fromLatin1(c.told)), c.objects == 80 ? 0 : 1)
        << services->messages.join('|').toStdString();
    EXPECT_EQ(Count("Insertions of blocks cut"), c.objects == 50 ? 1 : 0);
    ExpectFinished(*d);
    CloseDrawings();
  }
}

TEST_F(DxfBlockImport, CountsOfNoneOrBelowMakeNothing) {
  BlockDxf blocks;
  blocks.Block("ONE").BLine(0, 0, 1, 0).EndBlk();
  for (const char* count : {"0", "-3", "-1e30"}) {
    BlockDxf insert;
    // Against a huge count of the other side too, which must end at once.
    insert.Insert("ONE", 0, 0, {{70, count}, {50, "30"}})
        .Insert("ONE", 0, 0, {{71, count}})
        .Insert("ONE", 0, 0, {{70, "1e15"}, {71, count}})
        .Insert("ONE", 0, 0, {{70, count}, {71, "1e15"}});
    WDessin* d = Import(blocks.Text(), insert.Text());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Dim_Liste, 0) << count;
    ExpectFinished(*d);
  }
}

TEST_F(DxfBlockImport, EachImportFindsItsOwnBlocksFirstOfANameWinning) {
  BlockDxf first;
  first.Block("P").BLine(0, 0, 1, 0).EndBlk().Block("Q").BLine(0, 0, 2, 0).EndBlk();
  WDessin* d1 = Import(first.Text(), BlockDxf().Insert("Q", 0, 0).Text());
  ASSERT_NE(d1, nullptr);
  ASSERT_EQ(d1->Dim_Liste, 1);
  EXPECT_DOUBLE_EQ(Unshifted(*d1->Liste_Objet[1]).x2, 2);
  // As many blocks, other names; the later "r" loses to the first "R".
  BlockDxf second;
  second.Block("R").BLine(0, 0, 3, 0).EndBlk().Block("r").BLine(0, 0, 4, 0).EndBlk();
  WDessin* d2 = Import(second.Text(), BlockDxf().Insert("r", 0, 0).Insert("Q", 0, 0).Text());
  ASSERT_NE(d2, nullptr);
  ASSERT_EQ(d2->Dim_Liste, 1);
  EXPECT_DOUBLE_EQ(Unshifted(*d2->Liste_Objet[1]).x2, 3);
}

TEST_F(DxfBlockImport, ColoursComeFromTheInsertWhenTheBlockObjectLeavesThemOpen) {
  const struct {
    QByteArray insertColour;  // empty: none
    QByteArray lineColour;    // empty: none
    std::int64_t expected;
  } cases[] = {
      {"3", "1", 3}, {"", "256", 5},    {"", "0", 5},  {"", "", 5},
      {"", "2", 2},  {"256", "256", 5}, {"0", "0", 5},
  };
  for (const auto& c : cases) {
    BlockDxf blocks;
    blocks.Block("B");
    if (c.lineColour.isEmpty())
      blocks.BLine(0, 0, 1, 0);
    else
      blocks.BLine(0, 0, 1, 0, {{62, c.lineColour}});
    blocks.EndBlk();
    BlockDxf insert;
    if (c.insertColour.isEmpty())
      insert.Insert("B", 0, 0, {}, "A");
    else
      insert.Insert("B", 0, 0, {{62, c.insertColour}}, "A");
    WDessin* d = Import(blocks.Text(), insert.Text());
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->Dim_Liste, 1);
    EXPECT_EQ(d->Liste_Objet[1]->CLine, c.expected)
        << c.insertColour.toStdString() << " " << c.lineColour.toStdString();
  }
}

// The colours of the copies, in list order: each one's line colour and
// its text ("-1 &h10A040"), and a fill's beside it.
// The kinds of the drawing's objects, in list order.
std::string KindsOf(const WDessin& d) {
  QStringList all;
  for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) all << d.Liste_Objet[i]->Return_Name();
  return all.join(' ').toStdString();
}

std::string CopyColours(const WDessin& d) {
  QStringList all;
  for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) {
    const Objet_Dessin& o = *d.Liste_Objet[i];
    QString one = QString("%1 %2").arg(o.CLine).arg(o.hexColorLine.str()).trimmed();
    if (o.isRempli)
      one += " fill " + QString("%1 %2").arg(o.CFond).arg(o.hexColorBack.str()).trimmed();
    all << one;
  }
  return all.join(", ").toStdString();
}

// A true colour (420) given in a block, on an insertion, on a nested
// insertion or on the insertion's layer comes into each copy as an
// entity's own does: the table's entry of that value, else the colour
// itself. Numbers alone keep their rule; MTEXT's colour codes are read.
TEST_F(DxfBlockImport, TrueColoursComeThroughEveryCopy) {
  // 1089600 is #10A040, which the table lacks; 255 is its blue (5);
  // 16777215 white, the table's 0. "\c" gives red in its lowest byte.
  const QByteArray kCircle = "0\nCIRCLE\n8\n0\n420\n1089600\n10\n0\n20\n0\n40\n1\n";
  const QByteArray kArc = "0\nARC\n8\n0\n420\n1089600\n10\n0\n20\n0\n40\n1\n50\n0\n51\n90\n";
  const QByteArray kPolyline =
      "0\nLWPOLYLINE\n8\n0\n420\n1089600\n90\n2\n70\n0\n10\n0\n20\n0\n10\n1\n20\n1\n";
  const QByteArray kSolid =
      "0\nSOLID\n8\n0\n420\n1089600\n10\n0\n20\n0\n11\n1\n21\n0\n12\n0\n22\n1\n13\n1\n23\n1\n";
  const QByteArray kText = "0\nTEXT\n8\n0\n420\n1089600\n10\n0\n20\n0\n40\n1\n1\nab\n";
  const auto mtext = [](const QByteArray& colour, const QByteArray& text) {
    return "0\nMTEXT\n8\n0\n" + colour + "10\n0\n20\n0\n40\n1\n1\n" + text + "\n";
  };
  const auto block = [](const QByteArray& name, const QByteArray& entities) {
    return BlockDxf().Block(name).Raw(entities).EndBlk().Text();
  };
  const auto insert = [](const QByteArray& name, const QByteArray& layer,
                         std::initializer_list<std::pair<int, QByteArray>> more) {
    return BlockDxf().Insert(name, 0, 0, more, layer).Text();
  };
  const QByteArray line = BlockDxf().BLine(0, 0, 1, 0, {{420, "1089600"}}).Text();
  const QByteArray white = BlockDxf().BLine(0, 0, 1, 0, {{62, "1"}, {420, "16777215"}}).Text();
  const QByteArray blue = BlockDxf().BLine(0, 0, 1, 0, {{420, "255"}}).Text();
  const QByteArray byBlock = BlockDxf().BLine(0, 0, 1, 0, {{62, "0"}}).Text();
  const QByteArray byLayer = BlockDxf().BLine(0, 0, 1, 0, {{62, "256"}}).Text();
  const QByteArray red = BlockDxf().BLine(0, 0, 1, 0, {{62, "1"}}).Text();
  const QByteArray nested = "0\nINSERT\n8\n0\n2\nI\n10\n0\n20\n0\n420\n1089600\n";
  const QByteArray nestedPlain = "0\nINSERT\n8\n0\n2\nI\n10\n0\n20\n0\n";
  const struct {
    const char* what;
    QByteArray blocks, entities;
    const char* expected;
  } cases[] = {
      {"a line's own, under an insertion of a number", block("B", line + white + blue),
       insert("B", "A", {{62, "3"}}), "3, 3, 3"},
      {"a line's own, white and the table's blue", block("B", line + white + blue),
       insert("B", "A", {}), "-1 &h10A040, 0, 5"},
      {"every kind of copy", block("B", kCircle + kArc + kPolyline + kSolid + kText),
       insert("B", "A", {}),
       "-1 &h10A040, -1 &h10A040, -1 &h10A040, -1 &h10A040 fill -1 &h10A040, -1 &h10A040"},
      {"by block, by layer and a number under an insertion's own",
       block("B", byBlock + byLayer + red), insert("B", "A", {{62, "2"}, {420, "1089600"}}),
       "-1 &h10A040, -1 &h10A040, -1 &h10A040"},
      {"white given by an insertion", block("B", byBlock + red),
       insert("B", "A", {{420, "16777215"}}), "0, 0"},
      {"a layer's own colour under an insertion of none", block("B", byBlock + byLayer + red),
       insert("B", "TC", {}), "-1 &h123456, -1 &h123456, 1"},
      {"a nested insertion's, the outer of none", block("I", byBlock) + block("O", nested),
       insert("O", "A", {}), "-1 &h10A040"},
      {"the outer's own over the nested one's", block("I", byBlock) + block("O", nested),
       insert("O", "A", {{62, "3"}}), "3"},
      {"the outer's through a nested one of none",
       block("I", byBlock + red) + block("O", nestedPlain), insert("O", "TC", {}),
       "-1 &h123456, 1"},
      {"a block's texts and their codes",
       block("B", mtext("62\n0\n", "a\\c4235280;b") + mtext("62\n0\n", "{\\C1;ab}") +
                      mtext("420\n1089600\n", "ab") + mtext("62\n0\n", "ab")),
       insert("B", "A", {{62, "3"}}), "3, 3, 3, 3"},
      {"a block's texts and their codes, the insertion of none",
       block("B", mtext("62\n0\n", "a\\c4235280;b") + mtext("62\n0\n", "{\\C1;ab}") +
                      mtext("420\n1089600\n", "ab") + mtext("62\n0\n", "ab")),
       insert("B", "TC", {}), "-1 &h10A040, 1, -1 &h10A040, -1 &h123456"},
      {"a dimension's own", block("*D1", byBlock + red),
       "0\nDIMENSION\n8\nA\n2\n*D1\n420\n1089600\n70\n0\n", "-1 &h10A040, -1 &h10A040"},
      {"a dimension's white", block("*D1", byBlock),
       "0\nDIMENSION\n8\nA\n2\n*D1\n420\n16777215\n70\n0\n", "0"},
      {"the drawing's own texts and their codes", "",
       mtext("62\n5\n", "a\\c4235280;b") + mtext("420\n1089600\n", "ab") +
           mtext("420\n1089600\n", "{\\C1;a}b") + mtext("", "\\c16777215;ab"),
       "-1 &h10A040, -1 &h10A040, 1, 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BlockDxf f;
    f.Section("TABLES")
        .Table("LAYER")
        .Layer("0", 7)
        .Layer("A", 5)
        .Raw("0\nLAYER\n2\nTC\n70\n0\n62\n3\n420\n1193046\n6\nCONTINUOUS\n")
        .EndTable()
        .EndSection();
    f.Section("BLOCKS").Raw(c.blocks).EndSection();
    f.Section("ENTITIES").Raw(c.entities).EndSection();
    const QString path = dir.filePath(QString("true%1.dxf").arg(++files));
    WriteTestFile(path, f.Done());
    Module1::FDessin = nullptr;
    ASSERT_TRUE(Module1::Do_OpenFile(path));
    WDessin* d = Module1::FDessin;
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(CopyColours(*d), c.expected);
    // No colour code is shown.
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) {
      if (const auto* t = dynamic_cast<const Objet_String*>(d->Liste_Objet[i].get())) {
        EXPECT_EQ(t->Texte, "ab");
      }
    }
    // Saved and opened again, each copy keeps its colour.
    const QString saved = dir.filePath(QString("saved%1.dxf").arg(files));
    Fl_AllLayers = true;
    ASSERT_TRUE(DXF_Write_File(*d, saved));
    const std::string before = CopyColours(*d);
    Module1::FDessin = nullptr;
    ASSERT_TRUE(Module1::Do_OpenFile(saved));
    ASSERT_NE(Module1::FDessin, nullptr);
    EXPECT_EQ(CopyColours(*Module1::FDessin), before);
    CloseDrawings();
  }
  // A fill's strokes go out as a block and its insertion: they come back as
  // one texture, in their colour.
  WDessin* d = Import("", BlockDxf().BLine(0, 0, 1, 0, {{62, "3"}}).Text());
  ASSERT_NE(d, nullptr);
  auto strokes = Objet_Dessin::Make<Objet_Texture>();
  strokes->Tabx = CheckedArray<double>({10.0, 30.0, 10.0, 30.0});
  strokes->Taby = CheckedArray<double>({20.0, 20.0, 40.0, 40.0});
  strokes->LPointsX = CheckedArray<double>({10.0, 30.0});
  strokes->LPointsY = CheckedArray<double>({20.0, 40.0});
  TestSupport::Building(*d)->Add_StoredObject(
      strokes, ObjectStyle{.width = 1, .lineColour = -1, .lineHex = "&h10A040"});
  strokes->Min_Max();
  const QString saved = dir.filePath("strokes.dxf");
  ASSERT_TRUE(DXF_Write_File(*d, saved));
  Module1::FDessin = nullptr;
  ASSERT_TRUE(Module1::Do_OpenFile(saved));
  ASSERT_NE(Module1::FDessin, nullptr);
  EXPECT_EQ(CopyColours(*Module1::FDessin), "3, -1 &h10A040");
  EXPECT_EQ(KindsOf(*Module1::FDessin), "Line Texture");
  EXPECT_FALSE(Crashed());
}

TEST_F(DxfBlockImport, TheBlocksSectionPassesOverWhatItCannotReadAndSurvivesDamage) {
  const QByteArray damaged[] = {
      // An unknown kind, then a line: the line is read, the kind counted.
      BlockDxf().Block("B").Raw("0\n3DFACE\n10\n1\n").BLine(0, 0, 1, 0).EndBlk().Text(),
      // No ENDBLK before the section ends.
      BlockDxf().Block("B").BLine(0, 0, 1, 0).Text(),
      // A block header cut short, and pairs before any BLOCK.
      BlockDxf().Pair(999, "x").Pair(0, "BLOCK").Pair(2, "B").Raw("10\n").Text(),
  };
  const std::int64_t least[] = {2, 1, 0};
  for (int i = 0; i < 3; ++i) {
    WDessin* d = Import(damaged[i], BlockDxf().Insert("B", 0, 0).Line("0", 0, 0, 3, 3).Text());
    ASSERT_NE(d, nullptr);
    EXPECT_GE(d->Dim_Liste, least[i]) << i;
    ExpectFinished(*d);
  }
  EXPECT_GE(Count("3DFACE: 1"), 1);
  EXPECT_FALSE(Crashed());
}

// An attribute definition is not told as not read where each insertion's
// ATTRIB shows it (whatever follows its flags, an embedded text's among
// them), nor where it is hidden; a constant one, which no ATTRIB shows, is.
TEST_F(DxfBlockImport, OnlyTheAttributeDefinitionsNoAttributeShowsAreToldNotRead) {
  auto attdef = [](const QByteArray& tag, const QByteArray& flags) {
    return BlockDxf()
        .Pair(0, "ATTDEF")
        .Pair(8, "0")
        .Pair(10, "0")
        .Pair(20, "0")
        .Pair(40, "1")
        .Pair(1, "default")
        .Pair(3, "prompt")
        .Pair(2, tag)
        .Pair(70, flags)
        .Pair(101, "Embedded Object")
        .Pair(70, "2")
        .Text();
  };
  BlockDxf blocks;
  blocks.Block("DOOR").BLine(0, 0, 1, 0).Raw(attdef("NUMBER", "0") + attdef("SECRET", "3"));
  blocks.BLine(0, 0, 0, 1).EndBlk();
  blocks.Block("LABEL").Raw(attdef("MAKER", "2")).BLine(0, 0, 2, 0).EndBlk();
  BlockDxf entities;
  entities.Insert("DOOR", 10, 10, {{66, "1"}})
      .Pair(0, "ATTRIB")
      .Pair(8, "0")
      .Pair(10, "10")
      .Pair(20, "10")
      .Pair(40, "1")
      .Pair(1, "D12")
      .Pair(2, "NUMBER")
      .Pair(0, "SEQEND");
  entities.Insert("LABEL", 0, 0);
  WDessin* d = Import(blocks.Text(), entities.Text());
  ASSERT_NE(d, nullptr);
  // Both lines of the door, its number, and the label's line.
  EXPECT_EQ(d->Dim_Liste, 4);
  std::int64_t texts = 0;
  for (std::int64_t i = 1; i <= d->Dim_Liste; ++i)
    if (const auto* t = dynamic_cast<const Objet_String*>(d->Liste_Objet[i].get())) {
      EXPECT_EQ(t->Texte, "D12");
      ++texts;
    }
  EXPECT_EQ(texts, 1);
  EXPECT_EQ(Count("Entities not read:\r    ATTDEF: 1"), 1)
      << services->messages.join('|').toStdString();
  ExpectFinished(*d);
}

namespace {

// The points another reader gives of the ELLIPSE entities of a file, in
// file units from each one's centre: 41 along each from its start parameter
// to its end; and the kinds of the file's entities.
struct EzdxfCurves {
  QStringList kinds;
  std::vector<std::vector<std::pair<double, double>>> ellipses;
};
EzdxfCurves EzdxfEllipses(const QString& path) {
  QProcess python;
  python.start("/usr/bin/python3",
               {"-c",
                "import sys, json, math, ezdxf\n"
                "d = ezdxf.readfile(sys.argv[1])\n"
                "out = {'kinds': [], 'ellipses': []}\n"
                "for e in d.modelspace():\n"
                "  out['kinds'].append(e.dxftype())\n"
                "  if e.dxftype() != 'ELLIPSE': continue\n"
                "  s, t = e.dxf.start_param, e.dxf.end_param\n"
                "  if t <= s: t += 2 * math.pi\n"
                "  ps = [s + (t - s) * k / 40 for k in range(41)]\n"
                "  c = e.dxf.center\n"
                "  out['ellipses'].append([[v.x - c.x, v.y - c.y] for v in e.vertices(ps)])\n"
                "print(json.dumps(out))",
                path});
  EXPECT_TRUE(TestSupport::WaitProcess(python));
  EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  const QJsonObject o = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
  EzdxfCurves c;
  for (const QJsonValue& k : o["kinds"].toArray()) c.kinds << k.toString();
  for (const QJsonValue& e : o["ellipses"].toArray()) {
    c.ellipses.emplace_back();
    for (const QJsonValue& p : e.toArray())
      c.ellipses.back().emplace_back(p.toArray()[0].toDouble(), p.toArray()[1].toDouble());
  }
  return c;
}

}  // namespace

// A block arc inserted with unequal scales is the arc of an ellipse, as the
// file draws it: every point the copy draws, taken back through the
// insertion (point, turn, scales, mirrors), lies on the block's circle
// within the block arc's angles, close to the next, from one of its ends to
// the other. Where the turn leaves the ellipse's axes level or upright it
// is an elliptic arc, which saves as an ELLIPSE another reader draws along
// the same curve; a turn between them makes a polygon along it (the
// drawing's arcs keep their axes level), its corners on the curve.
TEST_F(DxfBlockImport, AnArcInsertedWithUnequalScalesIsAnArcOfTheEllipseTheFileDraws) {
  const struct {
    double sx, sy, rotation, start, end;
    bool arc;
    // The turn of a block the arc's block is inserted in, when not 0.
    double outer = 0;
  } cases[] = {
      // 3.3 by 6.6, turned by 30°.
      {1, 2, 30, 10, 100, false},   {1, 2, 0, 20, 250, true},       {-1, 2, 0, 20, 250, true},
      {1, -2, 0, 300, 45, true},    {-1.5, -0.5, 0, 300, 45, true}, {2, 1, 90, 10, 200, true},
      {2, 0.5, 180, 10, 200, true}, {-0.5, 3, -90, 100, 80, true},  {1, 2, 0, 0, 360, true},
      {-2, 1, 270, 120, 60, true},  {3, 1, 45, 0, 360, false},      {0.25, -4, 137, 200, 10, false},
      {1, 2, 0, 10, 200, true, 90}, {1, 2, 0, 10, 200, false, 30},  {2, -1, 60, 10, 200, true, 30},
  };
  const double r = 3.3, cx = 1, cy = -2, bx = 0.5, by = 0.25, ix = 10, iy = 20;
  const bool ezdxf = DxfExportCheck::EzdxfPresent();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sx << " " << c.sy << " " << c.rotation << " " << c.start
                                    << " " << c.end << " " << c.outer);
    const double sweep = c.end > c.start ? c.end - c.start : c.end - c.start + 360;
    const bool whole = sweep == 360;
    // A file point taken back into the block, from the block circle's
    // centre: its distance and its angle past the block arc's start.
    auto back = [&](double fx, double fy) {
      const double a = -(c.rotation + c.outer) / 57.29577951308232;
      const double x = fx - ix, y = fy - iy;
      const double u = (x * std::cos(a) - y * std::sin(a)) / c.sx + bx - cx;
      const double v = (x * std::sin(a) + y * std::cos(a)) / c.sy + by - cy;
      const double past = std::fmod(std::atan2(v, u) * 57.29577951308232 - c.start + 720, 360);
      return std::pair{std::hypot(u, v), past};
    };
    auto expectOnTheArc = [&](const std::vector<std::pair<double, double>>& points) {
      ASSERT_GE(points.size(), 3u);
      std::vector<double> past;
      for (const auto& [fx, fy] : points) {
        const auto [distance, angle] = back(fx, fy);
        EXPECT_NEAR(distance, r, 1e-9 * r);
        past.push_back(angle);
        EXPECT_TRUE(whole || angle <= sweep + 1e-6 || angle >= 360 - 1e-6) << angle;
      }
      for (std::size_t k = 0; k + 1 < past.size(); ++k) {
        const double step = std::abs(past[k + 1] - past[k]);
        EXPECT_LE(std::min(step, 360 - step), 12) << k;
      }
      if (whole) return;
      // From one end to the other, either way round.
      const auto end = [&](double a) { return std::min(std::abs(a - sweep), 360 - a); };
      const double first = std::min(past.front(), 360 - past.front());
      const double last = std::min(past.back(), 360 - past.back());
      EXPECT_TRUE((first < 1e-6 && end(past.back()) < 1e-6) ||
                  (last < 1e-6 && end(past.front()) < 1e-6))
          << past.front() << " " << past.back();
    };
    [&] {
      BlockDxf blocks;
      blocks.Block("B", bx, by);
      blocks.Pair(0, "ARC").Pair(8, "0").Pair(10, cx).Pair(20, cy).Pair(40, r);
      blocks.Pair(50, c.start).Pair(51, c.end);
      blocks.EndBlk();
      // Inserted in a turned block at its base point, or at the point itself.
      BlockDxf inner;
      inner.Insert("B", c.outer != 0 ? 0 : ix, c.outer != 0 ? 0 : iy,
                   {{41, QByteArray::number(c.sx, 'g', 17)},
                    {42, QByteArray::number(c.sy, 'g', 17)},
                    {50, QByteArray::number(c.rotation, 'g', 17)}});
      BlockDxf entities;
      if (c.outer != 0) {
        blocks.Block("OUTER").Raw(inner.Text()).EndBlk();
        entities.Insert("OUTER", ix, iy, {{50, QByteArray::number(c.outer, 'g', 17)}});
      } else {
        entities.Raw(inner.Text());
      }
      WDessin* d = Import(blocks.Text(), entities.Text());
      ASSERT_NE(d, nullptr);
      ASSERT_EQ(d->Dim_Liste, 1);
      const Ref<Objet_Dessin> copy = d->Liste_Objet[1];
      EXPECT_EQ(copy.as<Objet_Arc>() != nullptr, c.arc);
      const Ref<Objet_Dessin> drawn =
          copy.as<Objet_Arc>() ? Ref<Objet_Dessin>(Geometrie::DoConvertArcToPolygon(copy)) : copy;
      ASSERT_TRUE(drawn.as<Objet_Polygon>());
      std::vector<std::pair<double, double>> points;
      for (long k = 0; k < drawn->LPointsX.Count(); ++k)
        points.emplace_back(drawn->LPointsX[k] + XoDXF, -(drawn->LPointsY[k] + YoDXF));
      expectOnTheArc(points);
      if (!c.arc || !ezdxf) return;
      // Saved, an ELLIPSE of the same curve about the same centre.
      const double x0 = copy->LPointsX[0] + XoDXF, y0 = -(copy->LPointsY[0] + YoDXF);
      const QString path = dir.filePath("saved.dxf");
      Fl_AllLayers = true;
      ASSERT_TRUE(DXF_Write_File(*d, path));
      const double k = Coef_Ech;
      const EzdxfCurves saved = EzdxfEllipses(path);
      EXPECT_EQ(saved.kinds, QStringList{"ELLIPSE"});
      ASSERT_EQ(saved.ellipses.size(), 1u);
      std::vector<std::pair<double, double>> read;
      for (const auto& [x, y] : saved.ellipses[0]) read.emplace_back(x0 + x / k, y0 + y / k);
      expectOnTheArc(read);
    }();
    CloseDrawings();
  }
  EXPECT_FALSE(Crashed());
}

// --- Blocks built by hand ------------------------------------------------------------

class DxfExpansion : public DxfDrawingTest {
 protected:
  void SetUp() override {
    DxfDrawingTest::SetUp();
    Reset_Insert_Counts();
    TabBlock.clear();
  }
  void TearDown() override {
    TabBlock.clear();
    DxfDrawingTest::TearDown();
  }

  DXF_Block& AddBlock(const QString& name, double xo = 0, double yo = 0) {
    auto b = Ref<DXF_Block>::make();
    b->Name = name;
    b->xo = xo;
    b->yo = yo;
    TabBlock.Append(b);
    return *b;
  }
  template <class T>
  static Ref<T> Points(std::initializer_list<double> xs, std::initializer_list<double> ys) {
    auto o = Objet_Dessin::Make<T>();
    o->LPointsX = CheckedArray<double>(xs);
    o->LPointsY = CheckedArray<double>(ys);
    o->CLine = 256;
    return o;
  }
  static Insertion At(const QString& name, double x, double y, double sx = 1, double sy = 1) {
    Insertion ins;
    ins.BlockName = name;
    ins.X_Insert = x;
    ins.Y_Insert = y;
    ins.XScale = sx;
    ins.YScale = sy;
    ins.Insert_Color = 4;
    return ins;
  }
  const Objet_Dessin& Last() const { return *drawing->Liste_Objet[drawing->Dim_Liste]; }
};

TEST_F(DxfExpansion, CirclesBecomeOvalsStretchedByTheScales) {
  AddBlock("C").LObjet.Append(Points<Objet_Oval>({10, 2}, {5, 2}));
  const struct {
    double sx;
    double x1, y1, x2, y2;
  } cases[] = {{1, 108, -57, 112, -53}, {2, 116, -57, 124, -53}, {-1, 92, -57, 88, -53}};
  for (const auto& c : cases) {
    TestSupport::Building::Run(d(), [&] { Read_DXF_Block2(At("C", 100, 50, c.sx)); });
    ASSERT_NE(dynamic_cast<const Objet_Oval*>(&Last()), nullptr);
    // The box keeps its corners in order, smallest first.
    EXPECT_EQ(Last().Min_x, std::min(c.x1, c.x2));
    EXPECT_EQ(Last().Min_y, c.y1);
    EXPECT_EQ(Last().Max_x, std::max(c.x1, c.x2));
    EXPECT_EQ(Last().Max_y, c.y2);
    EXPECT_EQ(Last().CLine, 4);
  }
}

TEST_F(DxfExpansion, ArcsTurnTheirWayUnderMirroringScales) {
  // Unequal scales make an arc of an ellipse, each radius scaled by its
  // axis's scale.
  const struct {
    double start, end, radius, sx, sy;
    double s, w, rx, ry;
  } cases[] = {
      {0, 90, 1, 1, 1, 360, -90, 1, 1},    {0, 90, 1, -1, 1, 270, -90, 1, 1},
      {0, 90, 1, 1, -1, 450, -90, 1, 1},   {0, 90, 1, -1, -1, 540, -90, 1, 1},
      {350, 10, 1, 1, 1, 10, -20, 1, 1},   {200, 300, 1, -1, 1, 120, -100, 1, 1},
      {0, 90, 2, -3, 0.5, 270, -90, 6, 1}, {30, 30, 1, 1, 1, 330, 0, 1, 1},
  };
  const auto turn = [](double a) { return std::fmod(std::fmod(a, 360) + 360, 360); };
  for (const auto& c : cases) {
    TabBlock.clear();
    AddBlock("A").LObjet.Append(Points<Objet_Arc>({0, c.radius, c.end}, {0, c.start, 0}));
    TestSupport::Building::Run(d(), [&] { Read_DXF_Block2(At("A", 0, 0, c.sx, c.sy)); });
    const auto* arc = dynamic_cast<const Objet_Arc*>(&Last());
    ASSERT_NE(arc, nullptr);
    // The arc keeps its start within a turn.
    EXPECT_NEAR(turn(arc->LPointsY[1]), turn(c.s), 1e-9) << c.start << " " << c.sx << " " << c.sy;
    EXPECT_NEAR(arc->LPointsX[2], c.w, 1e-9) << c.start << " " << c.sx << " " << c.sy;
    EXPECT_EQ(arc->LPointsX[1], c.rx);
    EXPECT_EQ(arc->LPointsY[2], c.ry);
  }
}

TEST_F(DxfExpansion, TextSizesAreWholeNumbersOfTheScaledHeight) {
  const struct {
    double height, sy;
    double size;
  } cases[] = {// Mirrored, a text keeps its height (it reads upright).
               {2.5, 1, 3},
               {10, 2, 28},
               {0, 1, 1},
               {10, -1, 14},
               {1e300, 1e300, 1}};
  for (const auto& c : cases) {
    TabBlock.clear();
    auto text = Points<Objet_String>({0, 0}, {0, 0});
    text->Texte = "T";
    text->Ep_Trait = c.height;
    AddBlock("T").LObjet.Append(text);
    TestSupport::Building::Run(d(), [&] { Read_DXF_Block2(At("T", 0, 0, 1, c.sy)); });
    const auto* t = dynamic_cast<const Objet_String*>(&Last());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Ep_Trait, c.size) << c.height;
  }
  EXPECT_EQ(CalculTailleTexte(0), 1);
  EXPECT_EQ(CalculTailleTexte(12), 12);
}

// A text carried by mirrored, unequally scaled or sheared axes lies along
// its baseline as carried, at the height across it; a mirror cannot be
// shown, so a mirrored text reads upright the other way along it, aligned
// at its other end.
TEST_F(DxfExpansion, ATextLiesAlongItsCarriedBaselineAndReadsUprightUnderAMirror) {
  const struct {
    double sx, sy, shear, angle;
    std::int64_t option;
    double angleOut;
    std::int64_t optionOut;
    double size;
  } cases[] = {
      {1, 1, 0, 30, 0, 30, 0, 14},     {-1, 1, 0, 0, 0, 0, 2, 14},    {1, -1, 0, 0, 2, 180, 0, 14},
      {-1, 1, 0, -30, 1, 30, 1, 14},   {2, 1, 0, -90, 0, 270, 0, 28}, {1, 1, 1, 0, 0, 0, 0, 14},
      {-2, -2, 0, -45, 0, 135, 0, 28},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sx << " " << c.sy << " " << c.shear << " " << c.angle);
    TabBlock.clear();
    auto text = Points<Objet_String>({0, 0}, {0, 0});
    text->Texte = "T";
    text->Ep_Trait = 10;
    text->angle = c.angle;
    text->Option2 = c.option;
    AddBlock("T").LObjet.Append(text);
    Insertion ins = At("T", 0, 0, c.sx, c.sy);
    ins.Shear = c.shear;
    TestSupport::Building::Run(d(), [&] { Read_DXF_Block2(ins); });
    const auto* t = dynamic_cast<const Objet_String*>(&Last());
    ASSERT_NE(t, nullptr);
    EXPECT_NEAR(t->angle, c.angleOut, 1e-9);
    EXPECT_EQ(t->Option2, c.optionOut);
    EXPECT_EQ(t->Ep_Trait, c.size);
  }
}

TEST_F(DxfExpansion, AManySidedClosedPolygonBecomesAnOvalAndAFewSidedOneStays) {
  const struct {
    int points;
    bool closed;
    bool oval;
  } cases[] = {{24, true, true}, {16, false, false}};
  for (const auto& c : cases) {
    TabBlock.clear();
    auto p = Objet_Dessin::Make<Objet_Polygon>();
    CheckedArray<double> xs, ys;
    for (int k = 0; k < c.points; ++k) {
      xs.Append(10 * std::cos(k * 2 * M_PI / c.points));
      ys.Append(10 * std::sin(k * 2 * M_PI / c.points));
    }
    if (c.closed) {
      xs.Append(xs[0]);
      ys.Append(ys[0]);
    }
    p->LPointsX = xs;
    p->LPointsY = ys;
    AddBlock("P").LObjet.Append(p);
    TestSupport::Building::Run(d(), [&] { Read_DXF_Block2(At("P", 100, 0)); });
    EXPECT_EQ(dynamic_cast<const Objet_Oval*>(&Last()) != nullptr, c.oval) << c.points;
    EXPECT_TRUE(Last().isGrouped);
  }
  EXPECT_TRUE(d().Index_Consistent());
}

TEST_F(DxfExpansion, HatchFillStrokesArePlacedLikePoints) {
  auto fill = Objet_Dessin::Make<Objet_Texture>();
  fill->Tabx = CheckedArray<double>({10, 30});
  fill->Taby = CheckedArray<double>({20, 25});
  AddBlock("H", 10, 20).LObjet.Append(fill);
  Coef_Ech = 2;
  TestSupport::Building::Run(d(), [&] { Read_DXF_Block2(At("H", 100, 50, 2, -1)); });
  const auto* t = dynamic_cast<const Objet_Texture*>(&Last());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Tabx[0], 50);
  EXPECT_EQ(t->Tabx[1], 70);
  EXPECT_EQ(t->Taby[0], -25);
  EXPECT_EQ(t->Taby[1], -22.5);
  EXPECT_EQ(t->CLine, 7);
}

TEST_F(DxfExpansion, StepsThatMakeNothingLeaveTheObjectsBeforeThemAlone) {
  TestSupport::Building(d())->Add_Line(1, 2, 3, 4, ObjectStyle{.lineColour = 2});
  DXF_Block& b = AddBlock("B");
  auto hatch = Points<Objet_String>({5, 0}, {0, 0});
  hatch->mFont = hatch->Texte = "Def_Hachure_Tarnwick_QV";
  auto unknown = Points<Objet_String>({0, 1}, {0, 1});
  unknown->mFont = "Insert_DXFBlock";
  unknown->Texte = "NOWHERE";
  b.LObjet.Append(hatch);
  b.LObjet.Append(unknown);
  b.LObjet.Append(Points<Objet_Rect>({0, 1}, {0, 1}));
  Insertion ins = At("B", 0, 0);
  ins.Nb_Columns = 2;
  ins.Column_Spacing = 10;
  ins.Rotation = 45;
  TestSupport::Building::Run(d(), [&] { Read_DXF_Block2(ins); });
  ASSERT_EQ(d().Dim_Liste, 1);
  const Objet_Dessin& line = *d().Liste_Objet[1];
  EXPECT_EQ(line.LPointsX[0], 1);
  EXPECT_EQ(line.LPointsY[1], 4);
  EXPECT_TRUE(line.Num_Group.empty());
  EXPECT_FALSE(line.isGrouped);
  EXPECT_EQ(d().NbSelected, 0);
}

TEST_F(DxfExpansion, AHatchDefinitionReplacesTheCopyBeforeItInEveryCell) {
  DXF_Block& b = AddBlock("H");
  b.LObjet.Append(Points<Objet_Oval>({0, 5}, {0, 5}));
  auto hatch = Points<Objet_String>({1, 0}, {0, 0});
  hatch->mFont = "def_hachure_tarnwick_qv";
  hatch->Texte = "DEF_HACHURE_TARNWICK_QV";
  b.LObjet.Append(hatch);
  Insertion ins = At("H", 0, 0);
  ins.Nb_Columns = 2;
  ins.Column_Spacing = 100;
  TestSupport::Building::Run(d(), [&] { Read_DXF_Block2(ins); });
  ASSERT_EQ(d().Dim_Liste, 2);
  for (std::int64_t i = 1; i <= 2; ++i) {
    const auto* t = dynamic_cast<const Objet_Texture*>(d().Liste_Objet[i].get());
    ASSERT_NE(t, nullptr) << i;
    EXPECT_TRUE(t->isGrouped);
  }
  EXPECT_LT(d().Liste_Objet[1]->Max_x, 10);
  EXPECT_GT(d().Liste_Objet[2]->Min_x, 90);
  EXPECT_EQ(d().NbSelected, 0);
  for (std::int64_t i = 1; i <= d().Dim_Liste; ++i) EXPECT_FALSE(d().Liste_Objet[i]->isSelected);
}

TEST_F(DxfExpansion, CopiesWhoseCoordinatesNoDrawingHoldsAreCountedNotMade) {
  AddBlock("B").LObjet.Append(Points<Objet_Line>({0, 1e200}, {0, 0}));
  AddBlock("N").LObjet.Append(Points<Objet_Line>({0, 1}, {0, 0}));
  TestSupport::Building::Run(d(), [&] { Read_DXF_Block2(At("B", 0, 0, 1e200, 1)); });
  TestSupport::Building::Run(d(), [&] { Read_DXF_Block2(At("N", 1e300, 0, 1e300, 1)); });
  EXPECT_EQ(d().Dim_Liste, 0);
  EXPECT_EQ(g_state.Copies_Out_Of_Range, 2);
}

// What an insertion makes is counted before any copy is made, nested
// blocks included and the nested inserts the expansion leaves out left out,
// and it is what the expansion then makes; a count past the largest number
// is that number.
TEST_F(DxfExpansion, AnInsertionsCopiesAreCountedBeforeAnyIsMade) {
  const auto nested = [](const QString& name) {
    auto p = Points<Objet_String>({0, 1}, {0, 1});
    p->mFont = "Insert_DXFBlock";
    p->Texte = name;
    return p;
  };
  const auto line = [](double y) { return Points<Objet_Line>({0, 1}, {y, y}); };
  DXF_Block& b = AddBlock("B");
  for (int i = 0; i < 3; ++i) b.LObjet.Append(line(i));
  DXF_Block& a = AddBlock("A");
  a.LObjet.Append(line(0));
  a.LObjet.Append(Points<Objet_Oval>({0, 5}, {0, 5}));
  auto hatch = Points<Objet_String>({1, 0}, {0, 0});
  hatch->mFont = hatch->Texte = "Def_Hachure_Tarnwick_QV";
  a.LObjet.Append(hatch);
  a.LObjet.Append(nested("b"));
  a.LObjet.Append(nested("A"));
  a.LObjet.Append(nested("MISSING"));
  a.LObjet.Append(nested(""));
  DXF_Block& c = AddBlock("C");
  c.LObjet.Append(nested("A"));
  c.LObjet.Append(nested("A"));
  // Two blocks that insert each other, and a chain deeper than a nesting
  // is followed.
  AddBlock("P").LObjet.Append(line(0));
  TabBlock[TabBlock.LastIndex()]->LObjet.Append(nested("Q"));
  AddBlock("Q").LObjet.Append(line(1));
  TabBlock[TabBlock.LastIndex()]->LObjet.Append(nested("P"));
  for (int i = 0; i < 40; ++i) {
    DXF_Block& k = AddBlock(QString("K%1").arg(i));
    k.LObjet.Append(line(i));
    k.LObjet.Append(nested(QString("K%1").arg(i + 1)));
  }
  const struct {
    const char* block;
    std::int64_t columns, rows, copies;
  } cases[] = {
      {"B", 3, 2, 18}, {"A", 1, 1, 5}, {"C", 4, 3, 120}, {"P", 2, 1, 4}, {"K0", 1, 1, MaxNesting}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.block);
    TestSupport::Building::Run(d(), [&] {
      DocumentEdit edit(d());
      edit.Truncate(0);
    });
    Insertion ins = At(k.block, 0, 0);
    ins.Nb_Columns = k.columns;
    ins.Nb_Rows = k.rows;
    ins.Column_Spacing = 10;
    ins.Row_Spacing = 10;
    EXPECT_EQ(Planned_Copies(ins), k.copies);
    EXPECT_EQ(d().Dim_Liste, 0);
    TestSupport::Building::Run(d(), [&] { Read_DXF_Block2(ins); });
    EXPECT_EQ(d().Dim_Liste, k.copies);
  }
  Insertion huge = At("B", 0, 0);
  huge.Nb_Columns = huge.Nb_Rows = 1000000000;
  EXPECT_EQ(Planned_Copies(huge), 3000000000000000000);
  huge.BlockName = "C";
  EXPECT_EQ(Planned_Copies(huge), std::numeric_limits<std::int64_t>::max());
}

// Each copy holds what its block object gives it, and no more memory than a
// small multiple of its points: an ellipse is sampled once for a grid, and
// its copies keep lists no longer than their points.
TEST_F(DxfExpansion, ACopyHoldsNoMoreThanASmallMultipleOfItsPoints) {
  Block_Ellipse curve{
      .cx = 2, .cy = 2, .a = 40, .b = 20, .turn = 0.3, .start = 0, .sweep = 6.283185307179586};
  const Ref<Objet_Polygon> sampled = Sample_Block_Ellipse(curve, 1);
  ASSERT_TRUE(sampled);
  DXF_Block& e = AddBlock("E");
  e.LObjet.Append(sampled);
  e.Ellipses.insert(sampled.get(), {sampled, curve});
  Insertion ins = At("E", 0, 0);
  ins.Nb_Columns = ins.Nb_Rows = 20;
  ins.Column_Spacing = ins.Row_Spacing = 100;
  const std::size_t before = mallinfo2().uordblks;
  TestSupport::Building::Run(d(), [&] { Read_DXF_Block2(ins); });
  const double held = static_cast<double>(mallinfo2().uordblks) - static_cast<double>(before);
  ASSERT_EQ(d().Dim_Liste, 400);
  const std::int64_t points = d().Liste_Objet[1]->LPointsX.Count();
  EXPECT_GT(points, 50);
  std::int64_t total = 0;
  for (std::int64_t i = 1; i <= d().Dim_Liste; ++i) {
    EXPECT_EQ(d().Liste_Objet[i]->LPointsX.Count(), points);
    total += Copy_Size(*d().Liste_Objet[i]);
  }
  EXPECT_EQ(total, g_state.Copy_Points);
  // A point is two doubles; an object, its index entry and its list place
  // a few hundred bytes.
  EXPECT_LE(held, 400.0 * (16.0 * static_cast<double>(points) + 1024));
}

TEST_F(DxfExpansion, TheCopyColourRule) {
  const struct {
    std::int64_t block, insert, expected;
  } cases[] = {{5, -3, 3}, {256, 5, 5}, {0, 4, 4}, {1, 5, 1}, {256, 0, 7}, {0, 0, 7}, {256, -2, 2}};
  for (const auto& c : cases)
    EXPECT_EQ(Copy_Colour(c.block, c.insert), c.expected) << c.block << " " << c.insert;
  EXPECT_EQ(Copy_Width(0.5, 0), 0.5);
  EXPECT_EQ(Copy_Width(2, 0.35), 0.35);
}

}  // namespace

// --- Against another DXF library --------------------------------------------------------

namespace {

// Files of blocks written by ezdxf_blocks.py, which CTest runs first (the
// test "dxf_ezdxf_blocks"), with the lines that library makes of each
// insertion; without them the test is skipped.
class EzdxfBlocks : public DxfBlockImport {
 protected:
  void SetUp() override {
    folder = qEnvironmentVariable("TARNWICK_EZDXF_BLOCKS");
    if (folder.isEmpty()) GTEST_SKIP() << "TARNWICK_EZDXF_BLOCKS is not set: run through CTest";
    DxfBlockImport::SetUp();
  }
  QString folder;
};

bool Near(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b)); }

}  // namespace

TEST_F(EzdxfBlocks, EveryCopyLiesWhereTheOtherLibraryPutsIt) {
  QFile file(QDir(folder).filePath("blocks.json"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
  const QJsonArray drawings =
      QJsonDocument::fromJson(file.readAll()).object()["drawings"].toArray();
  ASSERT_EQ(drawings.size(), 3);
  for (const QJsonValue& v : drawings) {
    const QJsonObject drawing = v.toObject();
    const QString name = drawing["file"].toString();
    SCOPED_TRACE(name.toStdString());
    Module1::FDessin = nullptr;
    ASSERT_TRUE(Module1::Do_OpenFile(QDir(folder).filePath(name)));
    WDessin* d = Module1::FDessin;
    ASSERT_NE(d, nullptr);
    const QJsonArray lines = drawing["lines"].toArray();
    ASSERT_EQ(d->Dim_Liste, lines.size());
    // Each expected line matched by one copy, ends in either order.
    std::vector<bool> used(static_cast<std::size_t>(d->Dim_Liste) + 1, false);
    for (const QJsonValue& l : lines) {
      const QJsonArray p = l.toArray();
      const double x1 = p[0].toDouble(), y1 = -p[1].toDouble();
      const double x2 = p[2].toDouble(), y2 = -p[3].toDouble();
      bool found = false;
      for (std::int64_t j = 1; j <= d->Dim_Liste && !found; ++j) {
        if (used[static_cast<std::size_t>(j)]) continue;
        const Ends e = Unshifted(*d->Liste_Objet[j]);
        if ((Near(e.x1, x1) && Near(e.y1, y1) && Near(e.x2, x2) && Near(e.y2, y2)) ||
            (Near(e.x1, x2) && Near(e.y1, y2) && Near(e.x2, x1) && Near(e.y2, y1))) {
          used[static_cast<std::size_t>(j)] = true;
          found = true;
        }
      }
      EXPECT_TRUE(found) << x1 << " " << y1 << " " << x2 << " " << y2;
    }
    ExpectFinished(*d);
    CloseDrawings();
  }
}

namespace {

// The largest gap between an ellipse's sampled outline and its curve, at
// the middle of each chord, for an ellipse of semi-axes a, b about (cx, cy)
// along x.
double Chord_Error(const Objet_Dessin& p, double cx, double cy, double a, double b) {
  double worst = 0;
  for (long i = 0; i < p.LPointsX.LastIndex(); ++i) {
    const double mx = (p.LPointsX[i] + p.LPointsX[i + 1]) / 2 - cx;
    const double my = (p.LPointsY[i] + p.LPointsY[i + 1]) / 2 - cy;
    worst = std::max(worst, (1 - std::hypot(mx / a, my / b)) * b);
  }
  return worst;
}

}  // namespace

// An ellipse in a block comes out of its insertion as finely sampled, in
// the drawing, as the same ellipse drawn in model space at the size the
// insertion gives it: in a file whose units are not the drawing's, and
// inserted at a scale, directly or through a block inserted in another.
TEST_F(DxfBlockImport, AnEllipseInABlockIsSampledAsFinelyAsInModelSpace) {
  const struct {
    const char* what;
    int unit;  // the options' unit: metres, or millimetres
    double scale;
    bool nested;  // at 2 inside a block inserted at scale / 2
  } cases[] = {
      {"millimetres", 2, 1, false},
      {"at 10", 0, 10, false},
      {"millimetres at 10", 2, 10, false},
      {"at 2 inside a block at 5", 0, 10, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Semi-axes of 111.8 and 55.9 file units in the block, whole.
    auto ellipse = [](double size) {
      return "0\nELLIPSE\n8\n0\n10\n0\n20\n0\n11\n" + QByteArray::number(111.8 * size, 'g', 17) +
             "\n21\n0\n40\n0.5\n";
    };
    BlockDxf blocks, entities;
    blocks.Block("E").Raw(ellipse(1)).EndBlk();
    const QByteArray scale = QByteArray::number(c.nested ? c.scale / 2 : c.scale, 'g', 17);
    if (c.nested) blocks.Block("F").Insert("E", 0, 0, {{41, "2"}, {42, "2"}}).EndBlk();
    entities.Raw(ellipse(c.scale))
        .Insert(c.nested ? "F" : "E", 3000 * c.scale, 0, {{41, scale}, {42, scale}});
    WDessin* d = ImportInUnit(c.unit, blocks.Text(), entities.Text());
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->Dim_Liste, 2);
    const double k = Coef_Ech;
    const double a = 111.8 * c.scale / k, b = a / 2;
    double error[2] = {0, 0};
    long points[2] = {0, 0};
    for (std::int64_t i = 1; i <= 2; ++i) {
      const Objet_Dessin& p = *d->Liste_Objet[i];
      ASSERT_NE(dynamic_cast<const Objet_Polygon*>(&p), nullptr);
      const bool inserted = p.Min_x + XoDXF > 1000 * c.scale / k;
      const double cx = (inserted ? 3000 * c.scale / k : 0) - XoDXF;
      error[inserted] = Chord_Error(p, cx, -YoDXF, a, b);
      points[inserted] = p.LPointsX.Count();
    }
    EXPECT_GT(error[0], 0);
    EXPECT_LE(error[1], error[0] * (1 + 1e-6));
    EXPECT_EQ(points[1], points[0]);
    ExpectFinished(*d);
    CloseDrawings();
  }
}

// A spline in a block comes out of its insertion as finely flattened, in
// the drawing, as the same curve drawn in model space at the size the
// insertion gives it: the same vertices, moved to the insertion point, at
// a scale, in a file whose units are not the drawing's, mirrored, and
// through a block inserted in another.
TEST_F(DxfBlockImport, ASplineInABlockIsFlattenedAsFinelyAsInModelSpace) {
  const struct {
    const char* what;
    int unit;  // the options' unit: metres, or millimetres
    double scale;
    bool nested;  // at 2 inside a block inserted at scale / 2
    bool mirrored;
  } cases[] = {
      {"at 100", 0, 100, false, false},
      {"millimetres at 10", 2, 10, false, false},
      {"at -100 along x", 0, 100, false, true},
      {"at 2 inside a block at 50", 0, 100, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A cubic of four control points over 10 file units in the block.
    auto spline = [](double sx, double sy) {
      Dxf f;
      f.Pair(0, "SPLINE").Pair(8, "0").Pair(100, "AcDbSpline").Pair(70, "8").Pair(71, "3");
      f.Pair(72, "8").Pair(73, "4").Pair(74, "0");
      for (const char* k : {"0", "0", "0", "0", "1", "1", "1", "1"}) f.Pair(40, k);
      for (const auto& [x, y] : {std::pair{0.0, 0.0}, {3.0, 10.0}, {7.0, -10.0}, {10.0, 0.0}})
        f.Pair(10, x * sx).Pair(20, y * sy).Pair(30, "0");
      return f.Text();
    };
    BlockDxf blocks, entities;
    blocks.Block("S").Raw(spline(1, 1)).EndBlk();
    const double inner = c.nested ? 2 : 1;
    const QByteArray xs = QByteArray::number((c.mirrored ? -1 : 1) * c.scale / inner, 'g', 17);
    const QByteArray ys = QByteArray::number(c.scale / inner, 'g', 17);
    if (c.nested) blocks.Block("T").Insert("S", 0, 0, {{41, "2"}, {42, "2"}}).EndBlk();
    entities.Raw(spline(c.mirrored ? -c.scale : c.scale, c.scale))
        .Insert(c.nested ? "T" : "S", 3000 * c.scale, 0, {{41, xs}, {42, ys}});
    WDessin* d = ImportInUnit(c.unit, blocks.Text(), entities.Text());
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->Dim_Liste, 2);
    const Objet_Dessin* curves[2] = {nullptr, nullptr};
    for (std::int64_t i = 1; i <= 2; ++i) {
      const Objet_Dessin& p = *d->Liste_Objet[i];
      ASSERT_NE(dynamic_cast<const Objet_Polygon*>(&p), nullptr);
      curves[p.Min_x + XoDXF > 1000 * c.scale / Coef_Ech] = &p;
    }
    ASSERT_TRUE(curves[0] && curves[1]);
    const Objet_Dessin &model = *curves[0], &copy = *curves[1];
    EXPECT_GT(model.LPointsX.Count(), 20);
    ASSERT_EQ(copy.LPointsX.Count(), model.LPointsX.Count());
    const double shift = 3000 * c.scale / Coef_Ech, size = 10 * c.scale / Coef_Ech;
    for (long k = 0; k < model.LPointsX.Count(); ++k) {
      EXPECT_NEAR(copy.LPointsX[k] - shift, model.LPointsX[k], size * 1e-9) << k;
      EXPECT_NEAR(copy.LPointsY[k], model.LPointsY[k], size * 1e-9) << k;
    }
    ExpectFinished(*d);
    CloseDrawings();
  }
}

namespace {

// A curve another library places from a block: the block's circle (centre,
// radius, and for an arc its angles counter-clockwise) carried by an affine
// map (x' = m0 x + m1 y + m2, y' = m3 x + m4 y + m5), and an arc's ends in
// the file.
struct Placed_Curve {
  double cx, cy, r, a0, a1;
  std::array<double, 6> m;
  std::vector<double> ends;
};
struct Placed_File {
  const char* file;
  std::vector<std::array<double, 4>> lines;
  std::vector<Placed_Curve> curves;
};

// The points a copy draws, in file coordinates (Y up).
std::vector<std::pair<double, double>> Drawn_Points(const Ref<Objet_Dessin>& copy) {
  Ref<Objet_Dessin> drawn = copy;
  if (copy.as<Objet_Arc>()) drawn = Geometrie::DoConvertArcToPolygon(copy);
  if (const Ref<Objet_Oval> oval = copy.as<Objet_Oval>()) drawn = oval->Outline();
  std::vector<std::pair<double, double>> points;
  if (!drawn.as<Objet_Polygon>()) return points;
  for (long k = 0; k < drawn->LPointsX.Count(); ++k)
    points.emplace_back(drawn->LPointsX[k] + XoDXF, -(drawn->LPointsY[k] + YoDXF));
  return points;
}

// Whether every point lies on the curve (taken back through its map onto
// the block's circle, within its angles), the points follow it closely,
// and an arc's drawing runs from one of its ends to the other.
bool On_The_Curve(const std::vector<std::pair<double, double>>& points, const Placed_Curve& c) {
  if (points.size() < 8) return false;
  const auto& m = c.m;
  const double det = m[0] * m[4] - m[1] * m[3];
  const double sweep =
      std::fmod(c.a1 - c.a0 + 720, 360) == 0 ? 360 : std::fmod(c.a1 - c.a0 + 720, 360);
  std::vector<double> past;
  for (const auto& [fx, fy] : points) {
    const double x = fx - m[2], y = fy - m[5];
    const double u = (m[4] * x - m[1] * y) / det - c.cx;
    const double v = (-m[3] * x + m[0] * y) / det - c.cy;
    if (std::abs(std::hypot(u, v) - c.r) > 1e-6 * c.r) return false;
    const double a = std::fmod(std::atan2(v, u) * 57.29577951308232 - c.a0 + 720, 360);
    if (sweep < 360 && a > sweep + 1e-6 && a < 360 - 1e-6) return false;
    past.push_back(a);
  }
  for (std::size_t k = 0; k + 1 < past.size(); ++k) {
    const double step = std::abs(past[k + 1] - past[k]);
    if (std::min(step, 360 - step) > 12) return false;
  }
  if (c.ends.empty()) return true;
  const auto at = [&](std::size_t k, double x, double y) {
    return std::hypot(points[k].first - x, points[k].second - y) < 1e-6;
  };
  const std::size_t last = points.size() - 1;
  return (at(0, c.ends[0], c.ends[1]) && at(last, c.ends[2], c.ends[3])) ||
         (at(0, c.ends[2], c.ends[3]) && at(last, c.ends[0], c.ends[1]));
}

}  // namespace

// Files written by another library (tests/dxf/ezdxf_placed_blocks.py) and
// where its matrices put each copy: insertions seen from below (extrusion
// z -1), turned, scaled and in grids, mirror themselves whole; blocks turned
// inside mirrored, unequally scaled and turned ones, with their own grids,
// land where the two placements composed put them, a circle sheared into
// an ellipse turned or a polygon along it, an arc into an arc of it.
TEST_F(DxfBlockImport, ExtrudedAndNestedInsertionsLandWhereTheOtherLibrarysMatricesPutThem) {
  const Placed_File files[] = {
      {"extruded.dxf",
       {{-40, 20, -43, 23.3},
        {-10, -5, -9.298076211353, 2.215767664977},
        {20, 30, 15.543690508648, 29.823065782609},
        {12.286548683762, 20.807466682572, 7.830239192409, 20.630532465181},
        {13.105600011929, 35.785088487179, 8.649290520577, 35.608154269788},
        {5.392148695691, 26.592555169751, 0.935839204338, 26.41562095236},
        {4.99998150005, 7.999984000064, 1.999976400069, 11.29997740009},
        {2.184629372185, 6.956533394626, 0.458088718034, 11.260290739367},
        {4.199992814559, 12.578347956337, 2.473452160408, 16.882105301078}},
       {{2,
         1,
         1.5,
         20,
         160,
         {-1, 0, -39, 0, 1, 19.5},
         {-42.409538931179, 21.013030214989, -39.590461068821, 21.013030214989}},
        {-1, 2, 0.8, 0, 360, {-1, 0, -39, 0, 1, 19.5}, {}},
        {2,
         1,
         1.5,
         20,
         160,
         {-0.866025403784, 1, -9.633974596216, 0.5, 1.732050807569, -6.366025403784},
         {-11.07369171082, -2.040610732448, -8.632298666772, -3.450149663627}},
        {-1,
         2,
         0.8,
         0,
         360,
         {-0.866025403784, 1, -9.633974596216, 0.5, 1.732050807569, -6.366025403784},
         {}},
        {2,
         1,
         1.5,
         20,
         160,
         {-0.642787609687, -0.766044443119, 21.025809831246, -0.766044443119, 0.642787609687,
          30.444650638276},
         {17.675152063077, 28.805349361724, 19.487220383742, 30.964888292903}},
        {-1,
         2,
         0.8,
         0,
         360,
         {-0.642787609687, -0.766044443119, 21.025809831246, -0.766044443119, 0.642787609687,
          30.444650638276},
         {}},
        {2,
         1,
         1.5,
         20,
         160,
         {-0.642787609687, -0.766044443119, 13.312358515008, -0.766044443119, 0.642787609687,
          21.252117320848},
         {9.961700746839, 19.612816044297, 11.773769067504, 21.772354975475}},
        {-1,
         2,
         0.8,
         0,
         360,
         {-0.642787609687, -0.766044443119, 13.312358515008, -0.766044443119, 0.642787609687,
          21.252117320848},
         {}},
        {2,
         1,
         1.5,
         20,
         160,
         {-0.642787609687, -0.766044443119, 14.131409843175, -0.766044443119, 0.642787609687,
          36.229739125455},
         {10.780752075007, 34.590437848903, 12.592820395672, 36.749976780082}},
        {-1,
         2,
         0.8,
         0,
         360,
         {-0.642787609687, -0.766044443119, 14.131409843175, -0.766044443119, 0.642787609687,
          36.229739125455},
         {}},
        {2,
         1,
         1.5,
         20,
         160,
         {-0.642787609687, -0.766044443119, 6.417958526937, -0.766044443119, 0.642787609687,
          27.037205808027},
         {3.067300758768, 25.397904531475, 4.879369079433, 27.557443462654}},
        {-1,
         2,
         0.8,
         0,
         360,
         {-0.642787609687, -0.766044443119, 6.417958526937, -0.766044443119, 0.642787609687,
          27.037205808027},
         {}},
        {2,
         1,
         1.5,
         20,
         160,
         {-0.9999995, -1.999994e-06, 5.999982000047, 0, 0.999998000008, 7.49998500006},
         {2.590441747585, 9.013012189, 5.409518200405, 9.013012189}},
        {-1,
         2,
         0.8,
         0,
         360,
         {-0.9999995, -1.999994e-06, 5.999982000047, 0, 0.999998000008, 7.49998500006},
         {}},
        {2,
         1,
         1.5,
         20,
         160,
         {0.403072688475, -0.889623854417, 2.226368610918, 1.124362912342, 0.282020790217,
          5.691160087176},
         {2.254632862661, 9.951425186433, 1.118339569661, 6.781758590993}},
        {-1,
         2,
         0.8,
         0,
         360,
         {0.403072688475, -0.889623854417, 2.226368610918, 1.124362912342, 0.282020790217,
          5.691160087176},
         {}},
        {2,
         1,
         1.5,
         20,
         160,
         {0.403072688475, -0.889623854417, 4.241732053292, 1.124362912342, 0.282020790217,
          11.312974648887},
         {4.269996305035, 15.573239748143, 3.133703012035, 12.403573152704}},
        {-1,
         2,
         0.8,
         0,
         360,
         {0.403072688475, -0.889623854417, 4.241732053292, 1.124362912342, 0.282020790217,
          11.312974648887},
         {}}}},
      {"nested_mirrored.dxf",
       {{45, 25, 48.3, 28},
        {54, 22, 51.260216920679, 25.932694836657},
        {-16.710739512227, 35.16310474704, -20.156661336224, 26.935977497332},
        {-35.55998924933, 32.993822757928, -27.269758458521, 28.181123573985}},
       {{2,
         1,
         1.5,
         20,
         160,
         {0, 1, 44.5, 1, 0, 24},
         {46.013030214989, 27.409538931179, 46.013030214989, 24.590461068821}},
        {-1, 2, 0.8, 0, 360, {0, 1, 44.5, 1, 0, 24}, {}},
        {2,
         1,
         1.5,
         20,
         160,
         {-1.228728066433, 0.286788218176, 55.085333957346, 0.860364654527, 0.409576022144,
          20.934847334401},
         {51.329857018411, 24.487995015859, 54.793737109351, 22.062560064728}},
        {-1,
         2,
         0.8,
         0,
         360,
         {-1.228728066433, 0.286788218176, 55.085333957346, 0.860364654527, 0.409576022144,
          20.934847334401},
         {}},
        {2,
         1,
         1.5,
         20,
         160,
         {0.845236523481, -1.812615574073, -16.649668248671, -1.812615574073, -0.845236523481,
          37.398338582854},
         {-16.510343547539, 29.939286816951, -18.893131119341, 35.049191254786}},
        {-1,
         2,
         0.8,
         0,
         360,
         {0.845236523481, -1.812615574073, -16.649668248671, -1.812615574073, -0.845236523481,
          37.398338582854},
         {}},
        {2,
         1,
         1.5,
         20,
         160,
         {2.954423259037, -0.173648177667, -38.427588419534, -0.520944533001, -0.984807753012,
          34.007171167435},
         {-28.617102238256, 30.740946614921, -36.945851443841, 32.20952981542}},
        {-1,
         2,
         0.8,
         0,
         360,
         {2.954423259037, -0.173648177667, -38.427588419534, -0.520944533001, -0.984807753012,
          34.007171167435},
         {}}}},
      {"nested_unequal.dxf",
       {{60, 22.5, 53.4, 24},
        {42, 21, 43.896152422707, 23.178941916244},
        {44, 22.7, 39.237231454528, 21.191675952824},
        {-13.472036360893, -51.723271401648, -16.729178185779, -42.707672301612},
        {-0.792547885643, -52.83258290254, -9.922397594935, -43.426996463329},
        {-8.115025947565, -45.661717192413, -0.473587705001, -51.063652416569}},
       {{2,
         1,
         1.5,
         20,
         160,
         {0, -2, 61, 0.5, 0, 22},
         {57.973939570023, 23.704769465589, 57.973939570023, 22.295230534411}},
        {-1, 2, 0.8, 0, 360, {0, -2, 61, 0.5, 0, 22}, {}},
        {2,
         1,
         1.5,
         20,
         160,
         {1.732050807569, -1, 40.767949192431, 0.25, 0.433012701892, 20.533493649054},
         {45.160413636628, 22.041039683285, 40.277627548532, 21.336270217696}},
        {-1,
         2,
         0.8,
         0,
         360,
         {1.732050807569, -1, 40.767949192431, 0.25, 0.433012701892, 20.533493649054},
         {}},
        {2,
         1,
         1.5,
         20,
         160,
         {-1.969615506024, 0.347296355334, 45.795967328357, -0.069459271067, -0.393923101205,
          22.966420821669},
         {39.605956460289, 22.133579178331, 45.158455930679, 22.329390271731}},
        {-1,
         2,
         0.8,
         0,
         360,
         {-1.969615506024, 0.347296355334, 45.795967328357, -0.069459271067, -0.393923101205,
          22.966420821669},
         {}},
        {2,
         1,
         1.5,
         20,
         160,
         {-1.92836282906, 0.766044443119, -11.926695753393, 2.298133329357, 0.642787609687,
          -54.342798535848},
         {-17.342475504047, -45.53466640509, -11.906270542051, -52.013283198627}},
        {-1,
         2,
         0.8,
         0,
         360,
         {-1.92836282906, 0.766044443119, -11.926695753393, 2.298133329357, 0.642787609687,
          -54.342798535848},
         {}},
        {2,
         1,
         1.5,
         20,
         160,
         {-1.627595362699, -1.28698897612, 1.478541965115, 0.592396265452, 2.31163564935,
          -54.580796992667},
         {-6.018060995439, -49.063424279412, -1.429742939578, -50.733435477091}},
        {-1,
         2,
         0.8,
         0,
         360,
         {-1.627595362699, -1.28698897612, 1.478541965115, 0.592396265452, 2.31163564935,
          -54.580796992667},
         {}},
        {2,
         1,
         1.5,
         20,
         160,
         {1.022291859653, 1.386231110183, -9.83043336231, 0.313768889817, -1.922194513214,
          -45.014388825623},
         {-4.247479913131, -46.852919957978, -7.129400263547, -47.737458889157}},
        {-1,
         2,
         0.8,
         0,
         360,
         {1.022291859653, 1.386231110183, -9.83043336231, 0.313768889817, -1.922194513214,
          -45.014388825623},
         {}}}},
      {"nested_grid.dxf",
       {{102, 51, 103.537365098246, 52.623732907437},
        {106.69846310393, 52.710100716628, 108.235828202176, 54.333833624066},
        {111.396926207859, 54.420201433257, 112.934291306105, 56.043934340694},
        {100.631919426697, 54.758770483144, 102.169284524943, 56.382503390581},
        {105.330382530627, 56.468871199772, 106.867747628873, 58.092604107209},
        {110.028845634556, 58.1789719164, 111.566210732803, 59.802704823838},
        {-2, 4, -5.247465814874, 7.074730196492},
        {-5.420201433257, 13.396926207859, -8.667667248131, 16.471656404351},
        {-8.840402866513, 22.793852415718, -12.087868681388, 25.86858261221},
        {-9.517540966287, 1.263838853395, -12.765006781162, 4.338569049887},
        {-12.937742399544, 10.660765061254, -16.185208214418, 13.735495257746},
        {-16.357943832801, 20.057691269113, -19.605409647675, 23.132421465605},
        {-2, 54, -5.247465814874, 57.074730196492},
        {-5.420201433257, 63.396926207859, -8.667667248131, 66.471656404351},
        {-8.840402866513, 72.793852415718, -12.087868681388, 75.86858261221},
        {-9.517540966287, 51.263838853395, -12.765006781162, 54.338569049887},
        {-12.937742399544, 60.660765061254, -16.185208214418, 63.735495257746},
        {-16.357943832801, 70.057691269113, -19.605409647675, 73.132421465605},
        {-42, 4, -45.247465814874, 7.074730196492},
        {-45.420201433257, 13.396926207859, -48.667667248131, 16.471656404351},
        {-48.840402866513, 22.793852415718, -52.087868681388, 25.86858261221},
        {-49.517540966287, 1.263838853395, -52.765006781162, 4.338569049887},
        {-52.937742399544, 10.660765061254, -56.185208214418, 13.735495257746},
        {-56.357943832801, 20.057691269113, -59.605409647675, 23.132421465605},
        {-42, 54, -45.247465814874, 57.074730196492},
        {-45.420201433257, 63.396926207859, -48.667667248131, 66.471656404351},
        {-48.840402866513, 72.793852415718, -52.087868681388, 75.86858261221},
        {-49.517540966287, 51.263838853395, -52.765006781162, 54.338569049887},
        {-52.937742399544, 60.660765061254, -56.185208214418, 63.735495257746},
        {-56.357943832801, 70.057691269113, -59.605409647675, 73.132421465605}},
       {}},
  };
  for (const Placed_File& f : files) {
    SCOPED_TRACE(f.file);
    Module1::FDessin = nullptr;
    ASSERT_TRUE(Module1::Do_OpenFile(QStringLiteral(TARNWICK_FIXTURES "/dxf/blocks/") + f.file));
    WDessin* d = Module1::FDessin;
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(Coef_Ech, 1);
    ASSERT_EQ(d->Dim_Liste, static_cast<std::int64_t>(f.lines.size() + f.curves.size()));
    std::vector<bool> used(static_cast<std::size_t>(d->Dim_Liste) + 1, false);
    for (const auto& l : f.lines) {
      bool found = false;
      for (std::int64_t j = 1; j <= d->Dim_Liste && !found; ++j) {
        if (used[static_cast<std::size_t>(j)] || !d->Liste_Objet[j].as<Objet_Line>()) continue;
        const Ends e = Unshifted(*d->Liste_Objet[j]);
        const auto near = [](double a, double b) { return std::abs(a - b) < 1e-9; };
        if ((near(e.x1, l[0]) && near(-e.y1, l[1]) && near(e.x2, l[2]) && near(-e.y2, l[3])) ||
            (near(e.x1, l[2]) && near(-e.y1, l[3]) && near(e.x2, l[0]) && near(-e.y2, l[1])))
          used[static_cast<std::size_t>(j)] = found = true;
      }
      EXPECT_TRUE(found) << l[0] << " " << l[1] << " " << l[2] << " " << l[3];
    }
    for (const Placed_Curve& c : f.curves) {
      bool found = false;
      for (std::int64_t j = 1; j <= d->Dim_Liste && !found; ++j) {
        if (used[static_cast<std::size_t>(j)] || d->Liste_Objet[j].as<Objet_Line>()) continue;
        if (On_The_Curve(Drawn_Points(d->Liste_Objet[j]), c))
          used[static_cast<std::size_t>(j)] = found = true;
      }
      EXPECT_TRUE(found) << c.cx << " " << c.cy << " " << c.r << " map " << c.m[0] << " " << c.m[1]
                         << " " << c.m[2] << " " << c.m[3] << " " << c.m[4] << " " << c.m[5];
    }
    ExpectFinished(*d);
    CloseDrawings();
  }
  EXPECT_FALSE(Crashed());
}

// A block holding a grid insertion gives every cell of that grid, in every
// cell of its own; the copies are counted before they are made, and what a
// bound leaves out of a grid nested four deep (10^16 copies) is told.
TEST_F(DxfBlockImport, ANestedGridGivesEachOfItsCellsAndWhatABoundLeavesOutIsTold) {
  const TestSupport::ScopedLocale english("en_US");  // counts with their thousands
  BlockDxf blocks;
  blocks.Block("B0").BLine(0, 0, 1, 0.5).EndBlk();
  blocks.Block("B1").Insert("B0", 2, 3, {{70, "10"}, {71, "10"}, {44, "5"}, {45, "4"}}).EndBlk();
  for (int level = 2; level <= 4; ++level) {
    const QByteArray inner = "D" + QByteArray::number(level - 1);
    blocks.Block("D" + QByteArray::number(level))
        .Insert(inner, 0, 0, {{70, "100"}, {71, "100"}, {44, "1"}, {45, "1"}})
        .EndBlk();
  }
  blocks.Block("D1").Insert("B0", 0, 0, {{70, "100"}, {71, "100"}, {44, "1"}, {45, "1"}}).EndBlk();
  const struct {
    QByteArray entities;
    std::int64_t copies;
  } cases[] = {
      {BlockDxf().Insert("B1", 100, 50).Text(), 100},
      {BlockDxf().Insert("B1", 0, 0, {{70, "10"}, {71, "10"}, {44, "100"}, {45, "100"}}).Text(),
       10000},
  };
  for (const auto& c : cases) {
    WDessin* d = Import(blocks.Text(), c.entities);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->Dim_Liste, c.copies);
    // Every cell at its own place.
    QSet<QPair<qint64, qint64>> places;
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) {
      const Ends e = Unshifted(*d->Liste_Objet[i]);
      places.insert({std::llround(e.x1 * 1000), std::llround(e.y1 * 1000)});
    }
    EXPECT_EQ(places.size(), c.copies);
    ExpectFinished(*d);
    CloseDrawings();
  }
  // The first insertion's cells: B0's line at (2, 3) of B1, 5 apart along
  // x and 4 along y, from (100, 50).
  {
    WDessin* d = Import(blocks.Text(), cases[0].entities);
    ASSERT_NE(d, nullptr);
    const Ends last = Unshifted(*d->Liste_Objet[d->Dim_Liste]);
    EXPECT_NEAR(last.x1, 102 + 45, 1e-9);
    EXPECT_NEAR(last.y1, -(53 + 36), 1e-9);
    CloseDrawings();
  }
  duringOptions = [] { g_state.Max_Copy_Points = 20000; };
  services->messages.clear();
  WDessin* d = Import(blocks.Text(), BlockDxf().Insert("D4", 0, 0).Text());
  ASSERT_NE(d, nullptr);
  EXPECT_GE(d->Dim_Liste, 9999);
  EXPECT_LE(d->Dim_Liste, 10001);
  EXPECT_EQ(Count(QString("Insertions of blocks cut at the limit of 20,000 points the copies of "
                          "blocks hold between them:\r    \"D4\" at (0, 0): "
                          "10,000,000,000,000,000 copies, %1 left out")
                      .arg(QLocale().toString(qint64(10000000000000000LL) - d->Dim_Liste))),
            1)
      << services->messages.join('|').toStdString();
  ExpectFinished(*d);
}

// The export writes a texture's or a hatch's strokes as the lines of a block
// "Texture<n>" and one insertion of it. Another program that opens and saves
// the file keeps the block and its insertion, its lines without owner or z
// (tests/fixtures/dxf/librecad_saved_hatch.dxf, of the shape LibreCAD's save
// writes): the hatch comes back as one texture, in its place and colour,
// beside its boundary.
TEST_F(DxfBlockImport, AStrokesBlockKeptByAnotherProgramsSaveComesBackAsOneTexture) {
  Module1::FDessin = nullptr;
  ASSERT_TRUE(
      Module1::Do_OpenFile(QStringLiteral(TARNWICK_FIXTURES "/dxf/librecad_saved_hatch.dxf")));
  WDessin* d = Module1::FDessin;
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(KindsOf(*d), "Polygon Texture");
  const auto& boundary = *d->Liste_Objet[1];
  const auto* t = dynamic_cast<const Objet_Texture*>(d->Liste_Objet[2].get());
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->Tabx.Count(), 8);
  ASSERT_EQ(t->Taby.Count(), 8);
  // The strokes' ends lie on the boundary, the first stroke across its
  // lower left corner at 2 from it.
  for (long k = 0; k < 8; ++k) {
    EXPECT_GE(t->Tabx[k], boundary.Min_x - 1e-9) << k;
    EXPECT_LE(t->Tabx[k], boundary.Max_x + 1e-9) << k;
    EXPECT_GE(t->Taby[k], boundary.Min_y - 1e-9) << k;
    EXPECT_LE(t->Taby[k], boundary.Max_y + 1e-9) << k;
  }
  EXPECT_NEAR(t->Tabx[0] - boundary.Min_x, 0, 1e-9);
  EXPECT_NEAR(t->Taby[0] - boundary.Max_y, -2 / Coef_Ech, 1e-9);
  // Coloured as a line of the same colour is.
  WDessin* plain = Import("", BlockDxf().Line("0", 0, 0, 1, 0, {{62, "3"}}).Text());
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(t->CLine, plain->Liste_Objet[1]->CLine);
  EXPECT_GT(t->Ep_Trait, 0);
  ExpectFinished(*d);
}

// A hatched rectangle exported and opened again: its boundary and its
// hatch, the hatch one texture of all its strokes.
TEST_F(DxfBlockImport, AHatchExportedComesBackAsItsBoundaryAndOneTexture) {
  WDessin* d = Import("", BlockDxf().Text());
  ASSERT_NE(d, nullptr);
  auto r = Objet_Dessin::Make<Objet_Rect>();
  r->LPointsX = CheckedArray<double>({10.0, 50.0});
  r->LPointsY = CheckedArray<double>({20.0, 40.0});
  TestSupport::Building(*d)->Add_StoredObject(r, ObjectStyle{.width = 1, .lineColour = 3});
  r->Min_Max();
  r->Affecte_Hatch(45, 3, 0, 0, 0, 0, 0.25);
  ASSERT_TRUE(r->FillStrokes());
  const long strokeEnds = r->FillStrokes()->Tabx.Count();
  ASSERT_GT(strokeEnds, 4);
  const QString saved = dir.filePath("hatched.dxf");
  ASSERT_TRUE(DXF_Write_File(*d, saved));
  Module1::FDessin = nullptr;
  ASSERT_TRUE(Module1::Do_OpenFile(saved));
  WDessin* back = Module1::FDessin;
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(KindsOf(*back), "Polygon Texture");
  const auto* t = dynamic_cast<const Objet_Texture*>(back->Liste_Objet[2].get());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Tabx.Count(), strokeEnds);
  const Objet_Dessin& boundary = *back->Liste_Objet[1];
  EXPECT_GE(t->Min_x, boundary.Min_x - 1e-6);
  EXPECT_LE(t->Max_x, boundary.Max_x + 1e-6);
  EXPECT_GE(t->Min_y, boundary.Min_y - 1e-6);
  EXPECT_LE(t->Max_y, boundary.Max_y + 1e-6);
  ExpectFinished(*back);
}

// Only a block of that name holding lines alone, all drawn alike, is taken
// for strokes; any other block keeps its objects as they are.
TEST_F(DxfBlockImport, OnlyAStrokesBlockOfAlikeLinesBecomesOneTexture) {
  const struct {
    const char* name;
    QByteArray block;
    std::function<void(BlockDxf&)> content;
    std::string kinds;
  } cases[] = {
      {"the export's block", "Texture3", [](BlockDxf& b) { b.BLine(0, 0, 1, 1).BLine(1, 0, 2, 1); },
       "Texture"},
      {"names without case", "TEXTURE12", [](BlockDxf& b) { b.BLine(0, 0, 1, 1); }, "Texture"},
      {"another name", "Hatch1", [](BlockDxf& b) { b.BLine(0, 0, 1, 1).BLine(1, 0, 2, 1); },
       "Line Line"},
      {"a name that goes on", "Texture1a", [](BlockDxf& b) { b.BLine(0, 0, 1, 1); }, "Line"},
      {"lines of two colours", "Texture1",
       [](BlockDxf& b) {
         b.BLine(0, 0, 1, 1, {{62, "3"}}).BLine(1, 0, 2, 1, {{62, "5"}});
       },
       "Line Line"},
      {"lines on two layers", "Texture1",
       [](BlockDxf& b) { b.BLine(0, 0, 1, 1).Raw("0\nLINE\n8\nA\n10\n1\n20\n0\n11\n2\n21\n1\n"); },
       "Line Line"},
      {"a circle beside the lines", "Texture1",
       [](BlockDxf& b) { b.BLine(0, 0, 1, 1).Raw("0\nCIRCLE\n8\n0\n10\n5\n20\n5\n40\n1\n"); },
       "Line Oval"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BlockDxf blocks;
    blocks.Block(c.block);
    c.content(blocks);
    WDessin* d = Import(blocks.EndBlk().Text(), BlockDxf().Insert(c.block, 10, 20).Text());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(KindsOf(*d), c.kinds);
    if (const auto* t = dynamic_cast<const Objet_Texture*>(d->Liste_Objet[1].get())) {
      // Placed by the insertion, as the lines would be.
      EXPECT_NEAR(t->Tabx[0] + XoDXF, 10, 1e-9);
      EXPECT_NEAR(t->Taby[0] + YoDXF, -20, 1e-9);
      EXPECT_NEAR(t->Tabx[1] + XoDXF, 11, 1e-9);
      EXPECT_NEAR(t->Taby[1] + YoDXF, -21, 1e-9);
    }
    ExpectFinished(*d);
    CloseDrawings();
  }
}
