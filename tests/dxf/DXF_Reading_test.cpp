// One file read and finished into a drawing without the opening's window
// and options: every cut of a small drawing leaves a drawing whose layers'
// runs and index are right, and the import's tables empty.
#include <gtest/gtest.h>

#include <QtCore/QTemporaryFile>

#include "dxf/DXFReading.h"
#include "dxf/DXF_Module.h"
#include "dxf/DxfTestSupport.h"

using namespace DXF_Module;

namespace {

class DxfReading : public DxfDrawingTest {
 protected:
  void ReadAndFinish(const QByteArray& text) {
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write(text);
    file.close();
    LFiledxf = file.fileName();
    Read_DXF_File();
    End_Read_DXF_File();
  }
};

}  // namespace

TEST_F(DxfReading, EveryCutOfADrawingIsReadAndFinished) {
  const QByteArray sample = DxfSample();
  for (qsizetype n = 0; n <= sample.size(); ++n) {
    SCOPED_TRACE(n);
    TearDown();
    SetUp();
    ReadAndFinish(sample.left(n));
    EXPECT_TRUE(RunsCoverObjects(d()));
    EXPECT_TRUE(d().Index_Consistent());
    EXPECT_TRUE(TabLType_Layer.empty() && LType_Name.empty() && LPointille.empty());
    EXPECT_FALSE(DXFReading::Exists());
    EXPECT_LE(d().Dim_Liste, 2);
  }
  EXPECT_EQ(d().Dim_Liste, 2);
  for (const QString& m : services->messages)
    EXPECT_FALSE(m.startsWith("Crash!")) << m.toStdString();
}
