// Annotation sheets: a PDF's pages stacked as page pictures beside the
// object list, rendered when drawn at the zoom drawn, kept through save and
// reopen by the PDF's bytes alone.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include "dialogs/DialogRead.h"
#include "document/DrawingFixture.h"
#include "fileformat/DocumentFile.h"
#include "fileformat/PdfFiles.h"
#include "objects/Objet_Picture.h"
#include "pdfprint/PdfSource.h"
#include "platform/Folders.h"
#include "platform/Graphics.h"
#include "platform/HeldFile.h"
#include "platform/Picture.h"
#include "platform/TextEncoding.h"
#include "support/Building.h"
#include "support/PdfFixtures.h"

namespace {

using PdfFixtures::Page;

class AnnotatePdf : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    ASSERT_TRUE(dir.isValid());
  }

  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }

  Ref<WDessin> Sheet(const QByteArray& pdf) {
    Ref<WDessin> d = NewDrawing(false);
    previousWidth = d->display.Largeur_Dessin_initiale;
    PdfFiles::ImportPDFtoAnnotate(*d, Write("source.pdf", pdf));
    return d;
  }

  static QRectF Rect(const Objet_Picture& p) {
    return QRectF(QPointF(p.LPointsX[0], p.LPointsY[0]), QPointF(p.LPointsX[1], p.LPointsY[1]));
  }

  QTemporaryDir dir;
  std::int64_t previousWidth = 0;
};

TEST_F(AnnotatePdf, TwoA4PagesStackFromTenTenWithTheirPdfOnPageOne) {
  const QByteArray pdf = PdfFixtures::Make({{595, 842}, {595, 842}});
  Ref<WDessin> d = Sheet(pdf);
  EXPECT_TRUE(d->pdf.fl_AnnotatePDF);
  EXPECT_FALSE(d->drawing.Fl_Plan);
  EXPECT_FALSE(d->drawing.Cahier_Fl_NPage);
  ASSERT_EQ(d->pdf.Liste_PDFPages.Count(), 2);
  EXPECT_EQ(Rect(*d->pdf.Liste_PDFPages[0]), QRectF(QPointF(10, 10), QPointF(605, 852)));
  EXPECT_EQ(Rect(*d->pdf.Liste_PDFPages[1]), QRectF(QPointF(10, 862), QPointF(605, 1704)));
  EXPECT_EQ(d->display.Hauteur_Dessin_initiale, 1714);
  EXPECT_EQ(d->display.Largeur_Dessin_initiale, std::max<std::int64_t>(previousWidth, 595) + 20);
  // The pages are not drawing objects.
  EXPECT_EQ(d->Dim_Liste, 0);
  for (long i = 0; i < 2; ++i) {
    const Objet_Picture& p = *d->pdf.Liste_PDFPages[i];
    EXPECT_EQ(p.Texte, "fl_AnnotatePDF");
    EXPECT_EQ(p.numPDFPage, i + 1);
    EXPECT_FALSE(p.isSelected);
  }
  // The PDF as the sheet holds it, out of the program's memory: its text
  // is made only when asked for.
  const PdfData& kept = d->pdf.Liste_PDFPages[0]->pdf_data;
  EXPECT_TRUE(kept.Held());
  ASSERT_TRUE(kept.File());
  EXPECT_EQ(kept.File()->Bytes(), pdf);
  EXPECT_TRUE(d->pdf.Liste_PDFPages[1]->pdf_data.isEmpty());
  // 76 characters a line.
  EXPECT_EQ(TextEncoding::DecodeBase64(kept.Text().toLatin1()), pdf);
  EXPECT_EQ(kept.Text().indexOf('\n'), 76);
  EXPECT_EQ(kept.TextSize(), kept.Text().size());
}

TEST_F(AnnotatePdf, PagesRenderWhenDrawnAtTruncatedSizesAndTurned) {
  Page fractional{595.3, 841.5};
  fractional.content = "0 0 1 rg 0 741.5 100 100 re f";  // blue, top left
  Ref<WDessin> d = Sheet(PdfFixtures::Make({fractional, {595, 842, 90}}));
  ASSERT_EQ(d->pdf.Liste_PDFPages.Count(), 2);
  const Objet_Picture& first = *d->pdf.Liste_PDFPages[0];
  const Objet_Picture& turned = *d->pdf.Liste_PDFPages[1];
  EXPECT_EQ(Rect(first), QRectF(QPointF(10, 10), QPointF(605, 851)));
  EXPECT_EQ(Rect(turned), QRectF(QPointF(10, 861), QPointF(852, 1456)));
  EXPECT_EQ(d->display.Hauteur_Dessin_initiale, 1466);
  // Not rendered before it is drawn; then once per zoom.
  EXPECT_FALSE(first.Rendered_Page);
  Picture surface(700, 900, false);
  first.Dessine(&surface.graphics(), 0, 0, 1, false);
  ASSERT_TRUE(first.Rendered_Page);
  EXPECT_EQ(first.Rendered_Page->Width(), 595);
  EXPECT_EQ(first.Rendered_Page->Height(), 841);
  EXPECT_EQ(surface.image().pixelColor(40, 40), QColor(Qt::blue));
  EXPECT_EQ(surface.image().pixelColor(300, 400), QColor(Qt::white));
  first.Dessine(&surface.graphics(), 0, 0, 2, false);
  EXPECT_EQ(first.Rendered_Page->Width(), 1190);
  turned.Dessine(&surface.graphics(), 0, 0, 1, false);
  ASSERT_TRUE(turned.Rendered_Page);
  EXPECT_EQ(turned.Rendered_Page->Width(), 842);
  EXPECT_EQ(turned.Rendered_Page->Height(), 595);
}

TEST_F(AnnotatePdf, AFileThatCannotBeReadLeavesASheetWithoutPages) {
  for (const QByteArray& bytes : {QByteArray(), QByteArray("not a pdf at all")}) {
    Ref<WDessin> d = Sheet(bytes);
    EXPECT_TRUE(d->pdf.fl_AnnotatePDF);
    EXPECT_EQ(d->pdf.Liste_PDFPages.Count(), 0);
    EXPECT_EQ(d->display.Hauteur_Dessin_initiale, 10);
    EXPECT_EQ(d->display.Largeur_Dessin_initiale, previousWidth + 20);
  }
  Ref<WDessin> d = Sheet(PdfFixtures::Make({}));
  EXPECT_EQ(d->pdf.Liste_PDFPages.Count(), 0);
  EXPECT_EQ(d->display.Hauteur_Dessin_initiale, 10);
}

TEST_F(AnnotatePdf, AHugePageKeepsItsPlaceAndRendersUnderThePixelCap) {
  Ref<WDessin> d = Sheet(PdfFixtures::Make({{20000, 20000}, {100, 50}}));
  ASSERT_EQ(d->pdf.Liste_PDFPages.Count(), 2);
  const Objet_Picture& huge = *d->pdf.Liste_PDFPages[0];
  EXPECT_EQ(Rect(huge), QRectF(QPointF(10, 10), QPointF(20010, 20010)));
  EXPECT_EQ(Rect(*d->pdf.Liste_PDFPages[1]), QRectF(QPointF(10, 20020), QPointF(110, 20070)));
  EXPECT_EQ(d->display.Hauteur_Dessin_initiale, 20080);
  Picture surface(200, 200, false);
  huge.Dessine(&surface.graphics(), 0, 0, 0.05, false);
  ASSERT_TRUE(huge.Rendered_Page);
  EXPECT_EQ(huge.Rendered_Page->Width(), 1000);
  // At zoom 1 the page would take 400 million pixels: it is rendered under
  // the cap, to be stretched into its place.
  const QImage capped = Objet_Picture::RenderPDFPage(*d->pdf.pdfGbl, 1, 1);
  ASSERT_FALSE(capped.isNull());
  EXPECT_LT(double(capped.width()) * capped.height(), Objet_Picture::kMaxRenderedPixels);
  EXPECT_EQ(capped.width(), capped.height());
}

TEST_F(AnnotatePdf, SaveAndReopenGiveTheSamePagesAndLeaveNoTemporaryFile) {
  const QByteArray pdf = PdfFixtures::Make({{595, 842}, {300, 200, 90}, {595, 842}});
  Ref<WDessin> d = Sheet(pdf);
  TestSupport::Building(*d)->Add_Line(20, 20, 200, 300, ObjectStyle{.width = 2});
  d->display.Coef_Zoom = 2;  // the zoom at saving plays no part
  const QString path = dir.filePath("annotated.twkd");
  ui->files.push_back(path);
  ASSERT_TRUE(DocumentFile::Enregistre_Fichier(*d, true, false, false));
  // The PDF went to the file piece by piece: its text was never made whole.
  EXPECT_TRUE(d->pdf.Liste_PDFPages[0]->pdf_data.Held());
  const QStringList before = QDir(Folders::Temporary()).entryList(QDir::Files);

  Ref<WDessin> back = NewDrawing(true);
  DocumentFile::Open_File(*back, QFileInfo(path), true);
  if (DialogRead::Exists()) DialogRead::Instance().Close();
  EXPECT_TRUE(back->pdf.fl_AnnotatePDF);
  ASSERT_EQ(back->pdf.Liste_PDFPages.Count(), 3);
  // Read back line by line into a file the program holds, not into memory.
  EXPECT_TRUE(back->pdf.Liste_PDFPages[0]->pdf_data.Held());
  EXPECT_EQ(back->pdf.Liste_PDFPages[0]->pdf_data.File()->Bytes(), pdf);
  for (long i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Rect(*back->pdf.Liste_PDFPages[i]), Rect(*d->pdf.Liste_PDFPages[i]));
    EXPECT_EQ(back->pdf.Liste_PDFPages[i]->pdf_data, d->pdf.Liste_PDFPages[i]->pdf_data);
    EXPECT_EQ(back->pdf.Liste_PDFPages[i]->numPDFPage, i + 1);
  }
  EXPECT_EQ(back->display.Hauteur_Dessin_initiale, d->display.Hauteur_Dessin_initiale);
  EXPECT_EQ(back->Dim_Liste, 1);
  EXPECT_EQ(QDir(Folders::Temporary()).entryList(QDir::Files), before);
}

// A sheet whose PDF is past what a drawing keeps of a PDF opens without
// its pages, and says so; its next save copies the PDF from the file it was
// read from, so that the sheet reopens whole once the PDF may be kept.
TEST_F(AnnotatePdf, APdfPastWhatIsKeptIsSavedFromTheFileItWasReadFrom) {
  const QByteArray pdf = PdfFixtures::Make({{595, 842}, {300, 200}});
  Ref<WDessin> d = Sheet(pdf);
  TestSupport::Building(*d)->Add_Line(20, 20, 200, 300, ObjectStyle{.width = 2});
  const QString path = dir.filePath("annotated.twkd");
  ui->files.push_back(path);
  ASSERT_TRUE(DocumentFile::Enregistre_Fichier(*d, true, false, false));
  struct KeptLimit {
    qint64 before = PdfSource::KeptLimit();
    ~KeptLimit() { PdfSource::KeptLimit() = before; }
  } kept;
  PdfSource::KeptLimit() = pdf.size() - 1;
  ui->messages.clear();
  Ref<WDessin> small = NewDrawing(true);
  DocumentFile::Open_File(*small, QFileInfo(path), true);
  if (DialogRead::Exists()) DialogRead::Instance().Close();
  EXPECT_TRUE(small->pdf.fl_AnnotatePDF);
  EXPECT_EQ(small->pdf.Liste_PDFPages.Count(), 0);
  ASSERT_EQ(small->Dim_Liste, 1);
  ASSERT_FALSE(ui->messages.isEmpty());
  EXPECT_TRUE(
      ui->messages[0].endsWith(" Its pages do not show; a save copies the PDF from this "
                               "file."))
      << ui->messages[0].toStdString();
  ASSERT_TRUE(DocumentFile::Enregistre_Fichier(*small, false, false, false));

  PdfSource::KeptLimit() = kept.before;
  Ref<WDessin> back = NewDrawing(true);
  DocumentFile::Open_File(*back, QFileInfo(path), true);
  if (DialogRead::Exists()) DialogRead::Instance().Close();
  EXPECT_TRUE(back->pdf.fl_AnnotatePDF);
  ASSERT_EQ(back->pdf.Liste_PDFPages.Count(), 2);
  EXPECT_EQ(back->pdf.Liste_PDFPages[0]->pdf_data.File()->Bytes(), pdf);
  EXPECT_EQ(back->Dim_Liste, 1);
}

}  // namespace
