// File > PDF > Annotate a pdf... and Export as pdf... in the real windows:
// a new workbook of page pictures, refusals without a window, and the
// export enabled only for an annotation sheet.
#include <QtCore/QTemporaryDir>

#include "AppFixture.h"
#include "dialogs/DialogRead.h"
#include "objects/Objet_Picture.h"
#include "support/Building.h"
#include "support/PdfFixtures.h"

namespace {

class AnnotateCommand : public DrawingAppFixture {
 protected:
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = folder.filePath(name);
    WriteTestFile(path, bytes);
    return path;
  }
  QTemporaryDir folder;
};

TEST_F(AnnotateCommand, APdfBecomesANewSheetOfItsPagesAndCanBeExported) {
  const QString pdf = Write("two.pdf", PdfFixtures::Make({{595, 842}, {595, 842}}));
  services->files.push_back(pdf);
  Choose("FileAnnotadePDF");
  QApplication::processEvents();
  ASSERT_EQ(Drawings().size(), 2);
  WDessin* sheet = Module1::FDessin;
  ASSERT_NE(sheet, doc);
  EXPECT_TRUE(sheet->pdf.fl_AnnotatePDF);
  EXPECT_FALSE(sheet->drawing.Fl_Plan);
  ASSERT_EQ(sheet->pdf.Liste_PDFPages.Count(), 2);
  EXPECT_EQ(sheet->pdf.Liste_PDFPages[1]->LPointsY[0], 862);
  EXPECT_EQ(sheet->display.Hauteur_Dessin_initiale, 1714);
  EXPECT_EQ(Module1::previous_folder, QFileInfo(pdf).absolutePath());
  EXPECT_TRUE(Module1::fl_doActiv_WDessin);
  EXPECT_FALSE(DialogRead::Exists());
  EXPECT_FALSE(Crashed());

  // Export is offered for the sheet, not for the plain drawing.
  auto* sheetWindow = dynamic_cast<WDessinWindow*>(&sheet->view());
  ASSERT_NE(sheetWindow, nullptr);
  sheetWindow->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(sheetWindow));
  MenuBar::Event_MenuBarSelected();
  QAction* exportItem = ItemOf(sheetWindow, "FileExportPDF");
  ASSERT_NE(exportItem, nullptr);
  EXPECT_TRUE(exportItem->isEnabled());
  TestSupport::Building(*sheet)->Add_Line(20, 20, 200, 20, ObjectStyle{.width = 2});
  const QString out = folder.filePath("annotated.pdf");
  services->files.push_back(out);
  exportItem->trigger();
  EXPECT_TRUE(QFileInfo(out).isFile());
  EXPECT_EQ(services->opened, QStringList{out});

  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  MenuBar::Event_MenuBarSelected();
  EXPECT_FALSE(ItemOf(window, "FileExportPDF")->isEnabled());
}

TEST_F(AnnotateCommand, CancelBeepsOnceAndARefusedFileMakesNoWindow) {
  Module1::previous_folder = folder.path();
  Choose("FileAnnotadePDF");
  EXPECT_EQ(services->beeps, 1);
  EXPECT_EQ(Drawings().size(), 1);
  EXPECT_EQ(Module1::previous_folder, folder.path());
  EXPECT_TRUE(Module1::fl_doActiv_WDessin);

  // A file the reader refuses is told once, with the reason; nothing is
  // asked, since nothing could go on.
  const struct {
    QByteArray bytes;
    QString message;  // how the one message starts
  } cases[] = {
      {"not a pdf", "\"bad.pdf\" cannot be read as a PDF document: "},
      {PdfFixtures::Locked(PdfFixtures::Make({{100, 100}}), "pw"),
       "\"bad.pdf\" is protected by a password."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    services->questions.clear();
    services->messages.clear();
    services->files.push_back(Write("bad.pdf", c.bytes));
    Choose("FileAnnotadePDF");
    EXPECT_EQ(Drawings().size(), 1);
    EXPECT_TRUE(services->questions.isEmpty());
    ASSERT_EQ(services->messages.size(), 1);
    EXPECT_TRUE(services->messages[0].startsWith(c.message)) << services->messages[0].toStdString();
    EXPECT_TRUE(Module1::fl_doActiv_WDessin);
    EXPECT_FALSE(Crashed());
  }
}

}  // namespace
