// Page setup and printing into PDF files: a plan's grid of pages and its
// page range, a workbook's sheets with their numbers, the view put back
// also after a failure, and the stored setup given to the dialog.
#include "fileformat/Printing.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtPdf/QPdfDocument>
#include <QtPrintSupport/QPageSetupDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QPushButton>

#include "core/Module1_Colors.h"
#include "document/DrawingFixture.h"
#include "document/Layer.h"
#include "pdfprint/Qpdf.h"
#include "platform/FileEntry.h"
#include "platform/PrinterSetup.h"
#include "platform/RuntimeFailure.h"
#include "platform/WorkStop.h"
#include "support/Building.h"
#include "support/TestSupport.h"

namespace {

class PrintingTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    if (Module1::mColors.empty()) Module1::SetPalStandart();
    ASSERT_TRUE(dir.isValid());
  }

  // A printer writing a PDF of 200 × 100-point pages, one pixel a point.
  static void ToPdf(QPrinter& p, const QString& path) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(path);
    p.setResolution(72);
    p.setPageLayout(QPageLayout(QPageSize(QSizeF(200, 100), QPageSize::Point),
                                QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  }

  static void Box(WDessin& d, double x1, double y1, double x2, double y2) {
    TestSupport::Building(d)->Add_Rect(
        x1, y1, x2, y2, ObjectStyle{.width = 1, .lineColour = 7, .fillColour = 7, .filled = true});
    d.Hierarchise_Objets(d.Dim_Liste);
  }

  // The pages of a PDF rendered one pixel a point.
  static std::vector<QImage> Pages(const QString& path) {
    QPdfDocument pdf;
    pdf.load(path);
    std::vector<QImage> pages;
    for (int i = 0; i < pdf.pageCount(); ++i) pages.push_back(pdf.render(i, QSize(200, 100)));
    return pages;
  }
  // Whether every page of a PDF draws with path operators and holds no
  // picture: printing writes vectors, not a bitmap of the page.
  static bool VectorPages(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = f.readAll();
    QPDF pdf;
    pdf.processMemoryFile("printed", bytes.constData(), static_cast<size_t>(bytes.size()));
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
      Pl_Buffer out("content");
      page.pipeContents(&out);
      std::unique_ptr<Buffer> data(out.getBuffer());
      const std::string content(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
      if (content.find(" re") == std::string::npos && content.find(" l\n") == std::string::npos)
        return false;
      if (!page.getImages().empty()) return false;
    }
    return true;
  }
  static bool Dark(const QImage& img, int x, int y) {
    return qAlpha(img.pixel(x, y)) > 200 && qGray(img.pixel(x, y)) < 80;
  }

  // A plan 2 × 2 pages large: the top-right quarter holds a box on its
  // left, the bottom-left one a box on its right, the others full boxes.
  Ref<WDessin> Plan() {
    Ref<WDessin> d = NewDrawing(true);
    d->display.Largeur_Dessin_initiale = 400;
    d->display.Hauteur_Dessin_initiale = 200;
    d->display.fl_onePage = false;
    Box(*d, 10, 10, 190, 90);
    Box(*d, 210, 10, 260, 90);
    Box(*d, 140, 110, 190, 190);
    Box(*d, 210, 110, 390, 190);
    d->display.Coef_Zoom = 1.5;
    d->display.ScrollBar1.Value = 7;
    d->display.deltax = -7;
    d->file.w_Data_Prefs->fl_zoom_lineWidth = false;
    return d;
  }

  void ExpectViewBack(const WDessin& d) {
    EXPECT_EQ(d.display.Coef_Zoom, 1.5);
    EXPECT_EQ(d.display.deltax, -7);
    EXPECT_EQ(d.display.deltay, 0);
    EXPECT_FALSE(Module1::fl_Imprimante);
    EXPECT_FALSE(d.file.w_Data_Prefs->fl_zoom_lineWidth);
    EXPECT_TRUE(Module1::fl_doActiv_WDessin);
  }

  QTemporaryDir dir;
};

}  // namespace

TEST_F(PrintingTest, APlanPrintsItsGridOfPagesInTheRangeChosen) {
  Ref<WDessin> d = Plan();
  const QString range = dir.filePath("range.pdf");
  {
    QPrinter printer;
    ToPdf(printer, range);
    ASSERT_TRUE(::Printing::Print_To(*d, printer, 2, 3));
  }
  ExpectViewBack(*d);
  std::vector<QImage> pages = Pages(range);
  ASSERT_EQ(pages.size(), 2u);
  // Page 2, the top-right quarter: its box on the left.
  EXPECT_TRUE(Dark(pages[0], 35, 50));
  EXPECT_FALSE(Dark(pages[0], 165, 50));
  // Page 3, the bottom-left quarter: its box on the right.
  EXPECT_TRUE(Dark(pages[1], 165, 50));
  EXPECT_FALSE(Dark(pages[1], 35, 50));
  EXPECT_TRUE(VectorPages(range));

  const QString all = dir.filePath("all.pdf");
  {
    QPrinter printer;
    ToPdf(printer, all);
    ASSERT_TRUE(::Printing::Print_To(*d, printer, 0, 0));
  }
  pages = Pages(all);
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_TRUE(Dark(pages[0], 100, 50));
  EXPECT_TRUE(Dark(pages[3], 100, 50));
}

TEST_F(PrintingTest, AWorkbookPrintsOneSheetPerPrintableLayerWithItsNumber) {
  Ref<WDessin> d = NewDrawing(false);
  FillLayers(*d, {1, 1, 1, 1});
  for (long i = 0; i <= d->drawing.Tab_Layers.LastIndex(); ++i)
    d->drawing.Tab_Layers[i]->Fl_AImprimer = i < 3;
  d->drawing.Cahier_Fl_NPage = true;
  d->drawing.Cahier_Fl_Sauf1 = true;
  d->drawing.Cahier_Intitule = "P";
  d->drawing.Cahier_Intitule2 = "of 3";
  d->drawing.Cahier_Number = 1;
  d->drawing.Cahier_Position = 4;
  d->file.w_Data_Prefs->s_DFSize = 12;
  const QString path = dir.filePath("book.pdf");
  {
    QPrinter printer;
    ToPdf(printer, path);
    ASSERT_TRUE(::Printing::Print_To(*d, printer, 0, 0));
  }
  QPdfDocument pdf;
  pdf.load(path);
  ASSERT_EQ(pdf.pageCount(), 3);
  EXPECT_FALSE(pdf.getAllText(0).text().contains("P"));
  EXPECT_EQ(pdf.getAllText(1).text().simplified(), "P1 of 3");
  EXPECT_EQ(pdf.getAllText(2).text().simplified(), "P2 of 3");
}

TEST_F(PrintingTest, TheViewComesBackAfterAFailureAndNothingPrintsWithoutASize) {
  Ref<WDessin> d = Plan();
  {
    // A step of the print fails, as a printer failing mid-job would.
    WorkStop::Stepped() = [](WorkStop&) { throw RuntimeException("the printer went away"); };
    QPrinter printer;
    ToPdf(printer, dir.filePath("failed.pdf"));
    EXPECT_THROW(::Printing::Print_To(*d, printer, 0, 0), RuntimeException);
    WorkStop::Stepped() = nullptr;
  }
  ExpectViewBack(*d);

  // A drawing of no size scaled into one page: a beep, no division by zero.
  d->display.fl_onePage = true;
  d->display.Largeur_Dessin_initiale = 0;
  QPrinter printer;
  ToPdf(printer, dir.filePath("none.pdf"));
  const int beeps = ui->beeps;
  EXPECT_FALSE(::Printing::Print_To(*d, printer, 0, 0));
  EXPECT_EQ(ui->beeps, beeps + 1);
  ExpectViewBack(*d);
}

// A PDF whose writes fail (a full disk) is told, naming the file, and the
// print does not count as done.
TEST_F(PrintingTest, APdfThatCannotBeWrittenWholeIsTold) {
  if (!QFileInfo::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  Ref<WDessin> d = Plan();
  QPrinter printer;
  ToPdf(printer, "/dev/full");
  ui->messages.clear();
  EXPECT_FALSE(::Printing::Print_To(*d, printer, 0, 0));
  ASSERT_EQ(ui->messages.size(), 1);
  EXPECT_TRUE(ui->messages[0].startsWith("\"full\" could not be written whole"))
      << ui->messages[0].toStdString();
  EXPECT_TRUE(QFileInfo::exists("/dev/full"));
  ExpectViewBack(*d);

  // A whole one says nothing.
  const QString path = dir.filePath("whole.pdf");
  QPrinter whole;
  ToPdf(whole, path);
  ui->messages.clear();
  EXPECT_TRUE(::Printing::Print_To(*d, whole, 0, 0));
  EXPECT_TRUE(ui->messages.isEmpty());
  EXPECT_EQ(Pages(path).size(), 4u);
}

// A PDF printed over an existing one on a disk that fills on the way: the
// old PDF stays whole under its name, nothing else is left beside it, and
// the message says so. A print that is whole then takes its place.
TEST_F(PrintingTest, APdfThatCannotBeWrittenWholeLeavesTheOldOneWhole) {
  Ref<WDessin> d = Plan();
  const QString path = dir.filePath("plan.pdf");
  {
    QPrinter printer;
    ToPdf(printer, path);
    ASSERT_TRUE(::Printing::Print_To(*d, printer, 2, 2));
  }
  const QByteArray old = TestSupport::ReadWholeFile(path);
  ASSERT_EQ(Pages(path).size(), 1u);
  {
    QPrinter printer;
    ToPdf(printer, path);
    ui->messages.clear();
    {
      const TestSupport::FileSizeLimit full(old.size() / 2);
      EXPECT_FALSE(::Printing::Print_To(*d, printer, 0, 0));
    }
    EXPECT_EQ(printer.outputFileName(), path);
  }
  EXPECT_EQ(TestSupport::ReadWholeFile(path), old);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"plan.pdf"});
  ASSERT_EQ(ui->messages.size(), 1);
  EXPECT_TRUE(ui->messages[0].startsWith("\"plan.pdf\" could not be written whole"))
      << ui->messages[0].toStdString();
  ExpectViewBack(*d);

  QPrinter whole;
  ToPdf(whole, path);
  EXPECT_TRUE(::Printing::Print_To(*d, whole, 0, 0));
  EXPECT_EQ(Pages(path).size(), 4u);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"plan.pdf"});
}

// A PDF printed over one that has a second hard link takes the name as a
// save does: the name holds the new PDF, the other link the old one, whole.
TEST_F(PrintingTest, APdfPrintedOverOneWithASecondLinkReplacesTheNameOnly) {
  Ref<WDessin> d = Plan();
  const QString path = dir.filePath("plan.pdf"), other = dir.filePath("sent.pdf");
  {
    QPrinter printer;
    ToPdf(printer, path);
    ASSERT_TRUE(::Printing::Print_To(*d, printer, 2, 2));
  }
  const QByteArray old = TestSupport::ReadWholeFile(path);
  ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
  QPrinter printer;
  ToPdf(printer, path);
  ASSERT_TRUE(::Printing::Print_To(*d, printer, 0, 0));
  EXPECT_EQ(Pages(path).size(), 4u);
  EXPECT_EQ(TestSupport::ReadWholeFile(other), old);
  EXPECT_FALSE(FileEntry::SameFile(path, other));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
            QStringList({"plan.pdf", "sent.pdf"}));
}

TEST_F(PrintingTest, PageSetupStartsFromTheStoredSetupUnlessItIsForeign) {
  struct Case {
    QString stored;
    QPageSize::PageSizeId shown;
  };
  for (const Case& c :
       {Case{"paper=A3\norientation=portrait\nleft=20", QPageSize::A3},
        Case{"<?xml version=\"1.0\"?><dict/>",
             PrinterSetup().PageWidth() > 600 ? QPageSize::Letter : QPageSize::A4}}) {
    SCOPED_TRACE(c.stored.toStdString());
    Ref<WDessin> d = NewDrawing(true);
    d->file.MySetupString = c.stored;
    QPageSize::PageSizeId seen = QPageSize::Custom;
    ui->onModal = [&](QDialog& dialog) {
      if (auto* setup = dynamic_cast<QPageSetupDialog*>(&dialog)) {
        seen = setup->printer()->pageLayout().pageSize().id();
        setup->accept();
      }
    };
    d->HandleMenuItem("FileFimp");
    EXPECT_EQ(seen, c.shown);
    EXPECT_TRUE(Module1::fl_doActiv_WDessin);
    // The confirmed setup is kept, in the text the document stores.
    PrinterSetup kept;
    kept.SetSetupString(d->file.MySetupString);
    EXPECT_GT(kept.PageHeight(), 0);
    EXPECT_EQ(d->display.PageW, kept.PrintableWidth());
  }
  // Margins and a printer name survive the text.
  PrinterSetup s;
  s.SetSetupString(
      "paper=A4\norientation=portrait\nleft=36\ntop=18\nright=36\nbottom=18\nprinter=Lab");
  EXPECT_EQ(s.PrintableWidth(), s.PageWidth() - 72);
  EXPECT_EQ(s.PrintableHeight(), s.PageHeight() - 36);
  PrinterSetup again;
  again.SetSetupString(s.SetupString());
  EXPECT_EQ(again.SetupString(), s.SetupString());
}

// A new drawing is the size of the whole paper. The page set up before its
// first print has margins: the drawing-size dialog that follows proposes
// one page inside them, which prints on one sheet, not on four. A drawing
// sized otherwise is proposed its own size.
TEST_F(PrintingTest, TheFirstPageSetupProposesOnePageInsideTheMargins) {
  const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
  PrinterSetup::SetDefaultLayoutSource([&] { return a4; });
  struct Case {
    double unit;
    std::int64_t width, height;  // 0: as made
    bool proposed;
    double step;  // what the unit's decimals show of a size, in points
  };
  const Case cases[] = {{-1, 0, 0, true, 1}, {-3, 0, 0, true, 7.2}, {-1, 300, 200, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.unit << " " << c.width);
    Ref<WDessin> d = NewDrawing(true);
    ASSERT_NEAR(d->display.PageW, a4.fullRectPoints().width(), 1e-9);
    d->file.w_Data_Prefs->unite = c.unit;
    if (c.width > 0) {
      d->display.Largeur_Dessin_initiale = c.width;
      d->display.Hauteur_Dessin_initiale = c.height;
    }
    const std::int64_t width = d->display.Largeur_Dessin_initiale;
    const std::int64_t height = d->display.Hauteur_Dessin_initiale;
    Box(*d, 20, 20, 120, 80);
    ui->onModal = [&](QDialog& dialog) {
      if (auto* setup = dynamic_cast<QPageSetupDialog*>(&dialog)) {
        setup->printer()->setPageMargins(QMarginsF(36, 36, 36, 36), QPageLayout::Point);
        setup->accept();
      } else if (auto* ok = dialog.findChild<QPushButton*>("PushButton1")) {
        ok->click();
      }
    };
    d->HandleMenuItem("FileFimp");
    ui->onModal = nullptr;
    ASSERT_NEAR(d->display.PageW, a4.fullRectPoints().width() - 72, 1e-6);
    if (!c.proposed) {
      EXPECT_EQ(d->display.Largeur_Dessin_initiale, width);
      EXPECT_EQ(d->display.Hauteur_Dessin_initiale, height);
      continue;
    }
    EXPECT_LT(d->display.Largeur_Dessin_initiale, d->display.PageW);
    EXPECT_LT(d->display.Hauteur_Dessin_initiale, d->display.PageH);
    EXPECT_GT(d->display.Largeur_Dessin_initiale, d->display.PageW - 2 - c.step);
    EXPECT_GT(d->display.Hauteur_Dessin_initiale, d->display.PageH - 2 - c.step);
    // Printed as the setup says, on one sheet.
    PrinterSetup setup;
    setup.SetSetupString(d->file.MySetupString);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = dir.filePath("first.pdf");
    printer.setOutputFileName(path);
    setup.ApplyTo(printer);
    ASSERT_TRUE(::Printing::Print_To(*d, printer, 0, 0));
    QPdfDocument pdf;
    pdf.load(path);
    EXPECT_EQ(pdf.pageCount(), 1);
  }
  PrinterSetup::SetDefaultLayoutSource({});
}

TEST_F(PrintingTest, AGivenDefaultPageStandsForTheDefaultPrintersUntilTakenBack) {
  const QPageLayout a3(QPageSize(QPageSize::A3), QPageLayout::Landscape, QMarginsF());
  int asked = 0;
  PrinterSetup::SetDefaultLayoutSource([&] {
    ++asked;
    return a3;
  });
  const PrinterSetup given;
  Ref<WDessin> d = NewDrawing(true);
  PrinterSetup::SetDefaultLayoutSource({});
  EXPECT_NEAR(given.PageWidth(), a3.fullRectPoints().width(), 1e-9);
  EXPECT_NEAR(d->display.PageW, a3.fullRectPoints().width(), 1e-9);
  EXPECT_NEAR(d->display.PageH, a3.fullRectPoints().height(), 1e-9);
  EXPECT_EQ(asked, 2);
  // Taken back, the platform is asked again (its default page is upright).
  EXPECT_LT(PrinterSetup().PageWidth(), a3.fullRectPoints().width());
  EXPECT_EQ(asked, 2);
}
