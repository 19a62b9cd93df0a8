// A DXF file whose reading runs out of memory is refused by name, with why,
// and no drawing is made of it: the drawings open before stay as they were,
// and no crash is reported. A DXF save that runs out of memory is told the
// same way, the file already there kept and the drawing as it was.
#include <gtest/gtest.h>

#include <QtCore/QDir>

#include "dxf/DXF_Export.h"
#include "dxf/DxfImportFixture.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Polygon.h"
#include "support/AllocationLimit.h"
#include "support/Building.h"

namespace {

class DxfMemoryShort : public DxfImport {};

// One solid hatch whose one path has n half-circle sides.
QByteArray BulgedHatch(int n) {
  Dxf f;
  f.Pair(0, "HATCH").Pair(8, "0").Pair(100, "AcDbHatch").Pair(2, "SOLID");
  f.Pair(70, "1").Pair(71, "0").Pair(91, "1").Pair(92, "2").Pair(72, "1").Pair(73, "1");
  f.Pair(93, QByteArray::number(n + 1));
  for (int k = 0; k <= n; ++k) {
    f.Pair(10, QByteArray::number(k)).Pair(20, "0");
    if (k < n) f.Pair(42, "1");
  }
  return f.Pair(97, "0").Pair(75, "0").Pair(76, "1").Text();
}

}  // namespace

TEST_F(DxfMemoryShort, AFileThatRunsOutOfMemoryIsRefusedByNameAndTheOpenDrawingStays) {
  App().Event_DocumentCreated();
  WDessin* open = Module1::FDessin;
  ASSERT_NE(open, nullptr);
  TestSupport::Building(*open)->Add_Line(10, 10, 50, 50, ObjectStyle{});
  ASSERT_EQ(open->Dim_Liste, 1);
  const int drawings = Drawings(false).size();
  services->messages.clear();

  // Its path's points take more than an allocation may.
  Dxf f;
  f.Section("ENTITIES").Raw(BulgedHatch(40000)).EndSection();
  const QString path = dir.filePath("short of memory.dxf");
  WriteTestFile(path, f.Done());
  {
    TestSupport::ScopedAllocationLimit limit(256 * 1024);
    Module1::Do_OpenFile(path);
    EXPECT_GT(limit.Refused(), 0u);
  }
  QApplication::processEvents();
  EXPECT_FALSE(Crashed()) << services->messages.join("\n").toStdString();
  ASSERT_EQ(services->messages.size(), 1) << services->messages.join("\n").toStdString();
  EXPECT_EQ(services->messages[0],
            "short of memory.dxf\rThere is not enough memory to read this file; it was not "
            "opened.");
  // No drawing of it; the one open before as it was, in front.
  EXPECT_EQ(Drawings(false).size(), drawings);
  EXPECT_EQ(Module1::Activ_FDessin, open);
  ASSERT_EQ(open->Dim_Liste, 1);
  EXPECT_NE(open->Liste_Objet[1].as<Objet_Line>(), nullptr);

  // With the memory it needs, the same file opens.
  services->messages.clear();
  Module1::FDessin = nullptr;
  Module1::Do_OpenFile(path);
  ASSERT_NE(Module1::FDessin, nullptr);
  EXPECT_NE(Module1::FDessin, open);
  EXPECT_EQ(Module1::FDessin->Dim_Liste, 1);
  EXPECT_FALSE(Crashed());
}

TEST_F(DxfMemoryShort, ASaveThatRunsOutOfMemoryIsToldByNameAndTheOldFileStays) {
  App().Event_DocumentCreated();
  WDessin* open = Module1::FDessin;
  ASSERT_NE(open, nullptr);
  // A polygon whose outline takes more than an allocation may once written.
  auto polygon = Objet_Dessin::Make<Objet_Polygon>();
  CheckedArray<double> xs, ys;
  for (int k = 0; k < 40000; ++k) {
    xs.Append(k % 2 ? k : k + 0.5);
    ys.Append(k % 3);
  }
  polygon->LPointsX = xs;
  polygon->LPointsY = ys;
  TestSupport::Building(*open)->Add_StoredObject(polygon, ObjectStyle{});
  polygon->Min_Max();
  TestSupport::Building(*open)->Add_Line(10, 10, 50, 50, ObjectStyle{});
  ASSERT_EQ(open->Dim_Liste, 2);
  const QString path = dir.filePath("plan.dxf");
  WriteTestFile(path, "the old file\n");
  const QStringList before = QDir(dir.path()).entryList(QDir::Files);
  services->messages.clear();
  DXF_Module::Fl_AllLayers = true;
  DXF_Module::Coef_Ech = 123;
  DXF_Module::Hex_Handle = 77;
  {
    TestSupport::ScopedAllocationLimit limit(256 * 1024);
    EXPECT_FALSE(DXF_Module::DXF_Write_File(*open, path));
    EXPECT_GT(limit.Refused(), 0u);
  }
  QApplication::processEvents();
  EXPECT_FALSE(Crashed()) << services->messages.join("\n").toStdString();
  ASSERT_EQ(services->messages.size(), 1) << services->messages.join("\n").toStdString();
  EXPECT_EQ(services->messages[0],
            "\"plan.dxf\"\rError DXF file\rThere is not enough memory to write this file; it "
            "was not saved, and a file of that name keeps what it held.");
  QFile old(path);
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), "the old file\n");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), before);
  // The export's state as before it, the drawing as it was.
  EXPECT_EQ(DXF_Module::Coef_Ech, 123);
  EXPECT_EQ(DXF_Module::Hex_Handle, 77);
  ASSERT_EQ(open->Dim_Liste, 2);
  EXPECT_EQ(open->Liste_Objet[1].get(), polygon.get());
  EXPECT_EQ(polygon->LPointsX.Count(), 40000);

  // Written on the way to another file (a DWG's), the message names that.
  services->messages.clear();
  {
    TestSupport::ScopedAllocationLimit limit(256 * 1024);
    EXPECT_FALSE(DXF_Module::DXF_Write_File(*open, dir.filePath("TempDXFtoDWG.dxf"),
                                            dir.filePath("plan.dwg")));
  }
  ASSERT_EQ(services->messages.size(), 1) << services->messages.join("\n").toStdString();
  EXPECT_TRUE(services->messages[0].startsWith("\"plan.dwg\"\rError DXF file\rThere is not enough"))
      << services->messages[0].toStdString();

  // With the memory it needs, the same save writes the file.
  services->messages.clear();
  EXPECT_TRUE(DXF_Module::DXF_Write_File(*open, path));
  EXPECT_TRUE(services->messages.isEmpty()) << services->messages.join("\n").toStdString();
  EXPECT_EQ(TestSupport::ReadWholeFile(path), DXF_Module::DXF_Write_Text(*open));
  EXPECT_FALSE(Crashed());
}
