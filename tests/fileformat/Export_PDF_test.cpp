// File > PDF > Export as pdf...: the source pages kept byte for byte, the
// drawing over them as a form XObject of vector paths, turned pages too,
// and the refusals that write nothing.
#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPainter>
#include <QtPdf/QPdfDocument>

#include "core/Module1.h"
#include "core/Module1_Colors.h"
#include "document/DrawingFixture.h"
#include "fileformat/PdfFiles.h"
#include "objects/Objet_Picture.h"
#include "pdfprint/Qpdf.h"
#include "support/Building.h"
#include "support/PdfFixtures.h"

namespace {

using PdfFixtures::Page;

std::string Raw(QPDFObjectHandle stream) {
  std::shared_ptr<Buffer> b = stream.getRawStreamData();
  return std::string(reinterpret_cast<const char*>(b->getBuffer()), b->getSize());
}

std::string Decoded(QPDFObjectHandle stream) {
  std::shared_ptr<Buffer> b = stream.getStreamData();
  return std::string(reinterpret_cast<const char*>(b->getBuffer()), b->getSize());
}

QImage Render(const QByteArray& pdf, int page) {
  QByteArray copy = pdf;
  QBuffer device(&copy);
  device.open(QIODevice::ReadOnly);
  QPdfDocument doc;
  doc.load(&device);
  const QImage image = doc.render(page, doc.pagePointSize(page).toSize());
  QImage out(image.size(), QImage::Format_RGB32);
  out.fill(Qt::white);
  QPainter p(&out);
  p.drawImage(0, 0, image);
  return out;
}

bool Dark(const QImage& image, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (qGray(image.pixel(x + dx, y + dy)) < 100) return true;
  return false;
}

class ExportPdf : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    if (Module1::mColors.empty()) Module1::SetPalStandart();
    ASSERT_TRUE(dir.isValid());
  }

  Ref<WDessin> Sheet(const QByteArray& pdf) {
    const QString path = dir.filePath("source.pdf");
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pdf);
    f.close();
    Ref<WDessin> d = NewDrawing(false);
    PdfFiles::ImportPDFtoAnnotate(*d, path);
    return d;
  }

  // Exports through the scripted save dialog; the written bytes, empty when
  // no file was written.
  QByteArray Export(WDessin& d) {
    const QString out = dir.filePath("out.pdf");
    QFile::remove(out);
    ui->files.push_back(out);
    EXPECT_TRUE(d.HandleMenuItem("FileExportPDF"));
    QFile f(out);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir dir;
};

TEST_F(ExportPdf, SourcePagesStayAsTheyWereWithTheDrawingOnTopAsVectors) {
  Page first{595, 842};
  first.content = "0 0 1 rg 400 600 50 50 re f";
  Page turned{595, 842, 90};
  turned.content = "0 1 0 rg 10 10 30 30 re f";
  const QByteArray source = PdfFixtures::Make({first, turned});
  Ref<WDessin> d = Sheet(source);
  ASSERT_EQ(d->pdf.Liste_PDFPages.Count(), 2);
  // Page 1 at (10, 10)-(605, 852); page 2, turned, at (10, 862)-(852, 1457).
  TestSupport::Building(*d)->Add_Line(110, 110, 300, 110, ObjectStyle{.width = 2, .lineColour = 7});
  TestSupport::Building(*d)->Add_Line(110, 962, 300, 962, ObjectStyle{.width = 2, .lineColour = 7});
  TestSupport::Building(*d)->Add_Rect(200, 800, 400, 900,
                                      ObjectStyle{.width = 2, .lineColour = 7, .selected = true});
  TestSupport::Building(*d)->Add_Line(
      700, 20, 800, 20, ObjectStyle{.width = 2, .lineColour = 7});  // right of page 1 only
  std::vector<std::vector<double>> before;
  for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) {
    const Objet_Dessin& o = *d->Liste_Objet[i];
    before.push_back({o.Min_x, o.Min_y, o.Max_x, o.Max_y});
  }

  const QByteArray out = Export(*d);
  ASSERT_FALSE(out.isEmpty());
  EXPECT_EQ(ui->opened, QStringList{dir.filePath("out.pdf")});
  EXPECT_EQ(d->NbSelected, 0);
  for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) {
    const Objet_Dessin& o = *d->Liste_Objet[i];
    EXPECT_EQ((std::vector<double>{o.Min_x, o.Min_y, o.Max_x, o.Max_y}), before[i - 1]);
  }
  EXPECT_FALSE(Module1::fl_Imprimante);

  QPDF in, back;
  in.processMemoryFile("in", source.constData(), source.size());
  back.setSuppressWarnings(true);
  back.processMemoryFile("out", out.constData(), out.size());
  const auto inPages = QPDFPageDocumentHelper(in).getAllPages();
  auto outPages = QPDFPageDocumentHelper(back).getAllPages();
  ASSERT_EQ(outPages.size(), 2u);
  for (std::size_t p = 0; p < 2; ++p) {
    SCOPED_TRACE(p);
    QPDFPageObjectHelper inPage = inPages[p], outPage = outPages[p];
    EXPECT_EQ(outPage.getMediaBox().unparse(), inPage.getMediaBox().unparse());
    EXPECT_EQ(outPage.getCropBox().unparse(), inPage.getCropBox().unparse());
    EXPECT_EQ(outPage.getAttribute("/Rotate", false).unparse(),
              inPage.getAttribute("/Rotate", false).unparse());
    // The source's streams are there unchanged, between q and Q.
    const std::vector<QPDFObjectHandle> original = inPage.getPageContents();
    const std::vector<QPDFObjectHandle> now = outPage.getPageContents();
    ASSERT_EQ(now.size(), original.size() + 2);
    EXPECT_EQ(Raw(now.front()), "q\n");
    for (std::size_t s = 0; s < original.size(); ++s) EXPECT_EQ(Raw(now[s + 1]), Raw(original[s]));
    EXPECT_EQ(Raw(now.back()).rfind("\nQ\n", 0), 0u);
    // The drawing is a form XObject of path operators, no picture.
    QPDFObjectHandle xobjects = outPage.getAttribute("/Resources", false).getKey("/XObject");
    ASSERT_TRUE(xobjects.isDictionary());
    int forms = 0;
    for (const std::string& key : xobjects.getKeys()) {
      QPDFObjectHandle x = xobjects.getKey(key);
      if (x.getDict().getKey("/Subtype").unparse() != "/Form") continue;
      ++forms;
      const std::string content = Decoded(x);
      EXPECT_NE(content.find(" l"), std::string::npos);
      EXPECT_NE(content.find(" m"), std::string::npos);
      EXPECT_EQ(content.find(" Do"), std::string::npos);
    }
    EXPECT_EQ(forms, 1);
  }
  EXPECT_FALSE(back.anyWarnings());
  QPDFObjectHandle info = back.getTrailer().getKey("/Info");
  EXPECT_TRUE(info.getKey("/Producer").isString());
  EXPECT_TRUE(info.getKey("/Creator").isString());

  // Shown as a viewer shows them: page 1 upright, page 2 turned.
  const QImage one = Render(out, 0);
  ASSERT_EQ(one.size(), QSize(595, 842));
  EXPECT_TRUE(Dark(one, 200, 100));  // the line
  EXPECT_FALSE(Dark(one, 200, 130));
  EXPECT_TRUE(Dark(one, 190, 820));  // the rectangle's left side, above the gap
  EXPECT_EQ(one.pixelColor(425, 217), QColor(Qt::blue));  // the source's own square
  const QImage two = Render(out, 1);
  ASSERT_EQ(two.size(), QSize(842, 595));
  EXPECT_TRUE(Dark(two, 200, 100));
  EXPECT_FALSE(Dark(two, 200, 130));
  EXPECT_TRUE(Dark(two, 190, 20));  // below the gap
  EXPECT_FALSE(Dark(two, 190, 60));
}

TEST_F(ExportPdf, RefusalsAndCancelWriteNothing) {
  Ref<WDessin> plain = NewDrawing(true);
  TestSupport::Building(*plain)->Add_Line(0, 0, 10, 10, ObjectStyle{});
  EXPECT_TRUE(Export(*plain).isEmpty());
  EXPECT_EQ(ui->messages, QStringList{"Only for annotated pdf!"});
  EXPECT_EQ(ui->files.size(), 1u);  // no save dialog was shown
  ui->files.clear();
  ui->messages.clear();

  Ref<WDessin> d = Sheet(PdfFixtures::Make({{200, 100}}));
  d->pdf.Liste_PDFPages[0]->pdf_data.clear();
  EXPECT_TRUE(Export(*d).isEmpty());
  EXPECT_EQ(ui->messages, QStringList{"No pdf data!"});
  ui->files.clear();
  ui->messages.clear();

  // Data that is not a PDF: the reader's error, and no file.
  d->pdf.Liste_PDFPages[0]->pdf_data = PdfData(QStringLiteral("bm90IGEgcGRm"));
  EXPECT_TRUE(Export(*d).isEmpty());
  ASSERT_FALSE(ui->messages.isEmpty());
  EXPECT_TRUE(ui->messages.last().contains("cannot be read as a PDF document: "))
      << ui->messages.last().toStdString();
  EXPECT_TRUE(ui->opened.isEmpty());

  // Cancelled save dialog.
  Ref<WDessin> ok = Sheet(PdfFixtures::Make({{200, 100}}));
  EXPECT_TRUE(ok->HandleMenuItem("FileExportPDF"));
  EXPECT_TRUE(ui->opened.isEmpty());
  EXPECT_TRUE(Module1::fl_doActiv_WDessin);
}

TEST_F(ExportPdf, AFailedWriteKeepsTheFileThatWasThere) {
  Ref<WDessin> d = Sheet(PdfFixtures::Make({{200, 100}}));
  TestSupport::Building(*d)->Add_Line(20, 20, 100, 20, ObjectStyle{.width = 2, .lineColour = 7});
  // A folder where the file would go: nothing can be written there.
  const QString blocked = dir.filePath("blocked.pdf");
  ASSERT_TRUE(QDir().mkpath(blocked));
  ui->files.push_back(blocked);
  EXPECT_TRUE(d->HandleMenuItem("FileExportPDF"));
  ASSERT_FALSE(ui->messages.isEmpty());
  EXPECT_TRUE(ui->messages.last().startsWith("Error: "));
  EXPECT_TRUE(QFileInfo(blocked).isDir());
  EXPECT_TRUE(ui->opened.isEmpty());
  EXPECT_FALSE(Module1::fl_Imprimante);
}

// A name typed without ".pdf" gets it, as the other saves give theirs, so
// that the file opens in the PDF viewer; one typed with it keeps its own.
TEST_F(ExportPdf, ANameTypedWithoutItsExtensionGetsPdf) {
  Ref<WDessin> d = Sheet(PdfFixtures::Make({{200, 100}}));
  const struct {
    const char *typed, *written;
  } cases[] = {{"annotated", "annotated.pdf"}, {"plan.", "plan.pdf"}, {"Kept.PDF", "Kept.PDF"}};
  for (const auto& c : cases) {
    ui->files.push_back(dir.filePath(c.typed));
    ui->opened.clear();
    EXPECT_TRUE(d->HandleMenuItem("FileExportPDF"));
    EXPECT_EQ(ui->opened, QStringList{dir.filePath(c.written)}) << c.typed;
    EXPECT_TRUE(QFileInfo(dir.filePath(c.written)).isFile()) << c.typed;
  }
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("annotated")));
}

TEST_F(ExportPdf, AnEmptyPageListExportsNoPagesButStillWrites) {
  Ref<WDessin> d = Sheet(PdfFixtures::Make({{200, 100}}));
  // A source of no pages, as stored by a sheet made from it.
  const QByteArray none = PdfFixtures::Make({});
  d->pdf.Liste_PDFPages[0]->pdf_data = PdfData(QString::fromLatin1(none.toBase64()));
  const QByteArray out = Export(*d);
  ASSERT_FALSE(out.isEmpty());
  QPDF back;
  back.processMemoryFile("out", out.constData(), out.size());
  EXPECT_EQ(QPDFPageDocumentHelper(back).getAllPages().size(), 0u);
}

}  // namespace
