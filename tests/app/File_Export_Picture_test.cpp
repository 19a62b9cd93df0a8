// Save as > Other... in the real window: while the user chooses the
// picture's file, the window keeps its own view, grid and page.
#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include "AppFixture.h"
#include "document/WDessin.h"

namespace {

class FileExportPictureTest : public DrawingAppFixture {
 protected:
  QTemporaryDir dir;
};

}  // namespace

TEST_F(FileExportPictureTest, TheWindowKeepsItsViewWhileThePicturesFileIsChosen) {
  Drawn(Tool::Line, {150, 300}, {350, 360});
  Data_Prefs& prefs = *doc->file.w_Data_Prefs;
  prefs.fl_Grid_visible = true;
  const bool page = prefs.fl_DessinePage;
  const double deltax = doc->display.deltax, deltay = doc->display.deltay;
  for (const bool chosen : {false, true}) {
    SCOPED_TRACE(chosen);
    bool asked = false;
    services->duringSave = [&] {
      asked = true;
      QApplication::processEvents();
      EXPECT_EQ(doc->display.deltax, deltax);
      EXPECT_EQ(doc->display.deltay, deltay);
      EXPECT_TRUE(prefs.fl_Grid_visible);
      EXPECT_EQ(prefs.fl_DessinePage, page);
    };
    const QString path = dir.filePath("plan.png");
    services->files.clear();
    if (chosen) services->files = {path};
    Choose("SaveasOther");
    services->duringSave = nullptr;
    EXPECT_TRUE(asked);
    // The drawing's name with the first format's ending.
    EXPECT_EQ(QFileInfo(services->lastSaveProposed).fileName(), doc->file.WName + ".png");
    EXPECT_EQ(QFileInfo::exists(path), chosen);
    EXPECT_EQ(doc->display.deltax, deltax);
    EXPECT_TRUE(prefs.fl_Grid_visible);
    EXPECT_TRUE(Module1::fl_doActiv_WDessin);
    EXPECT_FALSE(Crashed());
  }
}
