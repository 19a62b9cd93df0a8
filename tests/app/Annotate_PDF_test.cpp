// File > PDF > Annotate a pdf... and Export as pdf... in the real windows:
// a new workbook of page pictures, refusals without a window, the export
// enabled only for an annotation sheet, and pages past the bounds of memory
// or time, or stopped with Escape, shown as frames while the program and
// the other drawings go on.
#include <QtCore/QTemporaryDir>

#include "AppFixture.h"
#include "dialogs/DialogRead.h"
#include "objects/Objet_Picture.h"
#include "pdfprint/PdfSource.h"
#include "platform/Picture.h"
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
  ASSERT_TRUE(QTest::qWaitForWindowActive(sheetWindow, TestSupport::kWaitLimitMs));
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
  ASSERT_TRUE(QTest::qWaitForWindowActive(window, TestSupport::kWaitLimitMs));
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

// A PDF larger than a drawing keeps is told with its name and its size,
// before anything of it is read; the drawing left unsaved stays as it was.
TEST_F(AnnotateCommand, APdfBeyondWhatADrawingKeepsIsToldByNameAndSize) {
  struct KeptLimit {
    KeptLimit() : before(PdfSource::KeptLimit()) { PdfSource::KeptLimit() = 10000; }
    ~KeptLimit() { PdfSource::KeptLimit() = before; }
    const qint64 before;
  } limit;
  TestSupport::Building(*doc)->Add_Line(10, 10, 100, 100, ObjectStyle{.width = 2});
  doc->Mark_Modified();
  QByteArray pdf = PdfFixtures::Make({{595, 842}});
  pdf += QByteArray(20000 - pdf.size(), '\n');  // a valid file, padded after its end
  services->messages.clear();
  services->files.push_back(Write("big.pdf", pdf));
  Choose("FileAnnotadePDF");
  EXPECT_EQ(Drawings().size(), 1);
  EXPECT_EQ(services->messages,
            QStringList{
                QStringLiteral("\"big.pdf\" cannot be taken in: at %1 it is larger than "
                               "the %2 a drawing keeps of a PDF.")
                    .arg(QLocale().formattedDataSize(20000), QLocale().formattedDataSize(10000))});
  ASSERT_EQ(doc->Dim_Liste, 1);
  EXPECT_TRUE(doc->file.Fl_Fichiermodifie);
  EXPECT_TRUE(Module1::fl_doActiv_WDessin);
  EXPECT_FALSE(DialogRead::Exists() && DialogRead::Instance().isVisible());
  EXPECT_FALSE(Crashed());
}

// Pages of a few kilobytes that would take all memory: the sheet opens, the
// page shows as a frame, the user is told naming the file, and the drawing
// left unsaved beside it is as it was.
TEST_F(AnnotateCommand, APageBeyondTheMemoryBoundIsAFrameAndTheUnsavedDrawingStays) {
  PdfFixtures::ScopedRenderer renderer;
  renderer.limits().memoryBytes = PdfFixtures::kBombMemory;
  TestSupport::Building(*doc)->Add_Line(10, 10, 100, 100, ObjectStyle{.width = 2});
  doc->Mark_Modified();
  for (const PdfFixtures::NamedPdf& c : PdfFixtures::PagesBeyondMemory()) {
    SCOPED_TRACE(c.name);
    services->messages.clear();
    services->files.push_back(Write(c.name, c.bytes));
    Choose("FileAnnotadePDF");
    WDessin* sheet = Module1::FDessin;
    ASSERT_NE(sheet, doc);
    ASSERT_TRUE(TestSupport::WaitFor([&] { return !services->messages.isEmpty(); }));
    EXPECT_TRUE(services->messages[0].startsWith(
        QStringLiteral("Page 1 of \"%1\" cannot be drawn").arg(QLatin1String(c.name))))
        << services->messages[0].toStdString();
    EXPECT_EQ(sheet->pdf.pdfGbl->PageForPainting(1, sheet->display.Coef_Zoom, 0).state,
              PdfSource::Shown::Undrawable);
    ASSERT_EQ(doc->Dim_Liste, 1);
    EXPECT_EQ(doc->Liste_Objet[1]->LPointsX[1], 100);
    EXPECT_TRUE(doc->file.Fl_Fichiermodifie);
    EXPECT_FALSE(Crashed());
  }
}

// A page that takes long follows the paint that asked for it: the window
// shows that it is being drawn, Escape stops it (a frame at that zoom, and
// nothing more said), and at another zoom it is drawn and shown.
TEST_F(AnnotateCommand, ALongPageDrawingShowsAndEscapeStopsIt) {
  PdfFixtures::ScopedRenderer renderer;
  renderer.limits().paintWaitMs = 0;
  renderer.limits().longAfterMs = 0;
  renderer.Pause(600000);
  services->messages.clear();
  services->files.push_back(Write("heavy.pdf", PdfFixtures::Make({{595, 842}})));
  Choose("FileAnnotadePDF");
  WDessin* sheet = Module1::FDessin;
  ASSERT_NE(sheet, doc);
  ASSERT_EQ(sheet->pdf.Liste_PDFPages.Count(), 1);
  const Objet_Picture& page = *sheet->pdf.Liste_PDFPages[0];
  ASSERT_TRUE(TestSupport::WaitFor([] { return ShownWorkWindow(); }));
  WorkWindow& shown = *ShownWorkWindow();
  EXPECT_TRUE(shown.Label1.Text().contains("heavy.pdf"));
  // The sheet stays usable meanwhile.
  EXPECT_EQ(shown.windowModality(), Qt::NonModal);
  QTest::keyClick(&shown, Qt::Key_Escape);
  ASSERT_TRUE(TestSupport::WaitFor([] { return !ShownWorkWindow(); }));
  EXPECT_EQ(sheet->pdf.pdfGbl->PageForPainting(1, sheet->display.Coef_Zoom, 0).state,
            PdfSource::Shown::Undrawable);
  EXPECT_FALSE(page.Rendered_Page);
  QApplication::processEvents();
  EXPECT_TRUE(services->messages.isEmpty());

  renderer.Pause(0);
  sheet->display.Coef_Zoom = 1.5;
  sheet->UpDate_Coef_Zoom(1, 0, 0);
  ASSERT_TRUE(
      TestSupport::WaitFor([&] { return page.Rendered_Page && page.Rendered_Zoom == 1.5; }));
  EXPECT_EQ(page.Rendered_Page->Width(), 892);
  EXPECT_FALSE(Crashed());
}

}  // namespace
