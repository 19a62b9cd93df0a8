// The first print of a new drawing through File > Print, as a user meets
// it: the page setup, the drawing size it proposes, the print dialog, and
// the pages that come out.
#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPageLayout>
#include <QtPdf/QPdfDocument>
#include <QtPrintSupport/QPageSetupDialog>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include "app/AppFixture.h"
#include "core/Module1.h"
#include "platform/PrinterSetup.h"
#include "support/Building.h"

namespace {

class FilePrintApp : public DrawingAppFixture {
 protected:
  void SetUp() override {
    // The default printer's page: A4 upright, as on a machine set up for it.
    PrinterSetup::SetDefaultLayoutSource(
        [] { return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()); });
    DrawingAppFixture::SetUp();
    ASSERT_TRUE(dir.isValid());
  }
  void TearDown() override {
    DrawingAppFixture::TearDown();
    PrinterSetup::SetDefaultLayoutSource({});
  }
  // Metres of the plan in points of paper, at the drawing's scale.
  double M(double metres) const { return metres * Module1::rex / doc->file.w_Data_Prefs->echelle; }
  // Whether a page shows ink (anything darker than the paper).
  static bool Inked(const QImage& page) {
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x)
        if (qGray(page.pixel(x, y)) < 128) return true;
    return false;
  }

  QTemporaryDir dir;
};

// A new drawing (A4, 1:50) with a 10 m plan: walls from 2 m to 12 m and a
// dimension line at 13 m, wider than a page inside the margins. The first
// print proposes the pages the plan needs, and every part of it prints.
TEST_F(FilePrintApp, TheFirstPrintOfAPlanLargerThanAPageProposesThePagesItNeeds) {
  ASSERT_EQ(doc->file.w_Data_Prefs->unite, 1);
  ASSERT_EQ(doc->file.w_Data_Prefs->echelle, 50);
  {
    const TestSupport::Building b(*doc);
    b->Add_Rect(M(2), M(2), M(12), M(12), ObjectStyle{.width = 2});
    b->Add_Line(M(13), M(2), M(13), M(12), ObjectStyle{.width = 2});
  }
  doc->Hierarchise_Objets(doc->Dim_Liste);
  ASSERT_GT(M(13), 595 - 72);  // past one page across
  ASSERT_LT(M(12), 842 - 72);  // within one page down

  const QString path = dir.filePath("plan.pdf");
  QString width, height;
  services->onModal = [&](QDialog& dialog) {
    if (auto* setup = dynamic_cast<QPageSetupDialog*>(&dialog)) {
      setup->printer()->setPageMargins(QMarginsF(36, 36, 36, 36), QPageLayout::Point);
      setup->accept();
    } else if (auto* print = dynamic_cast<QPrintDialog*>(&dialog)) {
      // Printed to a PDF file; done, not accept, which would take the
      // dialog's own fields over the printer.
      print->printer()->setOutputFormat(QPrinter::PdfFormat);
      print->printer()->setOutputFileName(path);
      print->done(QDialog::Accepted);
    } else if (auto* ok = dialog.findChild<QPushButton*>("PushButton1")) {
      width = dialog.findChild<QLineEdit*>("EditField1")->text();
      height = dialog.findChild<QLineEdit*>("EditField2")->text();
      ok->click();
    }
  };
  Choose("FileImp");
  services->onModal = nullptr;

  EXPECT_EQ(width.toStdString(), "*2");
  EXPECT_EQ(height.toStdString(), "*1");
  EXPECT_EQ(doc->display.nb_pages_H, 2);
  EXPECT_GE(static_cast<double>(doc->display.Largeur_Dessin_initiale), M(13));
  QPdfDocument pdf;
  ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
  ASSERT_EQ(pdf.pageCount(), 2);
  // The right part of the room and the dimension are on the second page.
  const QSizeF points = pdf.pagePointSize(1);
  EXPECT_TRUE(Inked(pdf.render(1, points.toSize())));
  EXPECT_FALSE(Crashed());
}

}  // namespace
