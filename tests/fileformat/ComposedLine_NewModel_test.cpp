#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include "core/Module1.h"
#include "document/ComposedLineModels.h"
#include "document/DocumentHost.h"
#include "document/WDessin.h"
#include "fileformat/ComposedLineFiles.h"
#include "objects/Objet_ComposedLine.h"
#include "support/Building.h"
#include "support/ScriptedServices.h"

namespace {

class ComposedLineNewModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = Module1::Tab_ComposedLines;
    savedSelected = Module1::selectedCL;
    previous = DocumentHost::install(std::make_unique<DocumentHost>());
  }
  void TearDown() override {
    for (const Ref<WDessin>& d : DocumentHost::instance().madeDrawings) d->Event_Closing();
    DocumentHost::install(std::move(previous));
    Module1::Tab_ComposedLines = saved;
    Module1::selectedCL = savedSelected;
  }
  CheckedArray<Ref<Objet_ComposedLine>> saved;
  std::int64_t savedSelected = 0;
  std::unique_ptr<DocumentHost> previous;
  ScopedServices ui;
};

// A model drawn through "+" is in the files the quit writes, and the next
// start reads it back.
TEST_F(ComposedLineNewModelTest, ANewModelIsWrittenAndReadBack) {
  const long before = Module1::Tab_ComposedLines.Count();
  ASSERT_GT(before, 0);
  const Ref<WDessin> d = Module1::EditAdd_CompositeLine(before);
  const double x0 = d->display.dx_origine;
  const double y0 = d->display.dy_origine;
  TestSupport::Building(*d)->Add_Line(x0 + 10, y0 - 4, x0 + 90, y0 + 4, ObjectStyle{.width = 1});
  d->Ordonne_Liste();
  ui->answers = {0};
  EXPECT_FALSE(d->Event_CancelClosing(false));
  ASSERT_EQ(Module1::Tab_ComposedLines.Count(), before + 1);

  QTemporaryDir dir;
  const QString folder = dir.filePath("CompositeLines");
  ASSERT_TRUE(ComposedLineFiles::Save(folder, Module1::Tab_ComposedLines));
  const std::optional<ComposedLineFiles::Library> read = ComposedLineFiles::Load(folder);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->Count(), before + 1);
  const Objet_ComposedLine& m = *(*read)[before];
  EXPECT_EQ(m.baseLength, 150);
  ASSERT_EQ(m.listObjects.Count(), 1);
  EXPECT_DOUBLE_EQ(m.listObjects[0]->LPointsX[0], 10);
  EXPECT_DOUBLE_EQ(m.listObjects[0]->LPointsY[1], 4);
  EXPECT_EQ(m.optionObjects.vec(), std::vector<std::int64_t>{1});
}

}  // namespace
