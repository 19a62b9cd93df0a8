// A DXF file whose reading runs out of memory is refused by name, with why,
// and no drawing is made of it: the drawings open before stay as they were,
// and no crash is reported.
#include <gtest/gtest.h>

#include "dxf/DxfImportFixture.h"
#include "objects/Objet_Line.h"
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
