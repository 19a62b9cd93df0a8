// Pictures of a drawing in the real windows: a PDF imported by reference
// drawn again at the next opening, with the size the prompt tells being
// what the document would hold; the pictures taken from PDFs that an
// opening cannot draw, stopped for the whole opening by one Escape and told
// in one message, their PDFs kept for the next save.
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QLabel>

#include "AppFixture.h"
#include "dialogs/DialogRead.h"
#include "document/Pallet_Library.h"
#include "fileformat/DocumentFile.h"
#include "fileformat/PictureImport.h"
#include "objects/Objet_Picture.h"
#include "platform/HeldFile.h"
#include "platform/Picture.h"
#include "platform/TextEncoding.h"
#include "support/Building.h"
#include "support/DialogHand.h"
#include "support/PdfFixtures.h"

namespace {

class FilePicturesTest : public DrawingAppFixture {
 protected:
  // A page of 200 × 100 points, black at its top left.
  static QByteArray BlackCornerPdf() {
    PdfFixtures::Page page{200, 100};
    page.content = "0 0 0 rg 0 50 50 50 re f";
    return PdfFixtures::Make({page});
  }

  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    WriteTestFile(path, bytes);
    return path;
  }

  // A drawing of count pictures each taken from pdf, written to path.
  static void WritePdfPictures(const QString& path, const QByteArray& pdf, int count) {
    Ref<WDessin> d = Pallet_Library::NewLibraryDrawing();
    QImage page(20, 10, QImage::Format_RGB32);
    page.fill(Qt::white);
    for (int i = 0; i < count; ++i) {
      TestSupport::Building(*d)->Add_Pict(Ref<Picture>::make(page), 10 + 30 * i, 10, 30 + 30 * i,
                                          20, QString());
      d->Liste_Objet[d->Dim_Liste].as<Objet_Picture>()->pdf_data = PdfData(HeldFile::Of(pdf));
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(DocumentFile::Write_Document(*d, f, false));
  }

  // The drawing File > Open brings to the front from path.
  WDessin* OpenFromMenu(const QString& path) {
    services->files = {path};
    Choose("FileOpen");
    WDessin* d = Module1::Activ_FDessin;
    return d && d != doc ? d : nullptr;
  }

  // A menu item of drawing d's own window, chosen as the user does.
  void ChooseIn(WDessin& d, const char* item) {
    auto* shown = dynamic_cast<WDessinWindow*>(&d.view());
    ASSERT_NE(shown, nullptr);
    shown->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shown));
    MenuBar::Event_MenuBarSelected();
    QAction* a = ItemOf(shown, item);
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->isEnabled()) << item;
    a->trigger();
  }

  static std::vector<Ref<Objet_Picture>> Pictures(const WDessin& d) {
    std::vector<Ref<Objet_Picture>> out;
    for (std::int64_t i = 1; i <= d.Dim_Liste; ++i)
      if (auto p = d.Liste_Objet[i].as<Objet_Picture>()) out.push_back(p);
    return out;
  }

  QTemporaryDir dir;
};

}  // namespace

// File > Import a picture... of a PDF by external reference,
// Save, open again: the page is drawn again from its file, and the prompt
// told the size of the whole PDF in Base64, which the document would hold
// had it been stored inside.
TEST_F(FilePicturesTest, APdfImportedByReferenceIsDrawnAgainAtTheNextOpening) {
  const QByteArray bytes = BlackCornerPdf();
  const QString pdf = Write("plan.pdf", bytes);
  QString shownSize;
  services->files = {pdf};
  services->onModal = [&](QDialog& prompt) {
    if (auto* size = prompt.findChild<QLabel*>("Label5")) shownSize = size->text();
    DialogHand::Press(prompt, "PushButton1");  // by external reference
  };
  Choose("FileImportPicture");
  services->onModal = nullptr;
  ASSERT_EQ(doc->Dim_Liste, 1);
  EXPECT_EQ(doc->Liste_Objet[1].as<Objet_Picture>()->Texte, pdf);
  EXPECT_EQ(shownSize,
            PictureImport::ImportPicture_SizeText(TextEncoding::EncodeBase64(bytes, "\n").size()));

  const QString drawing = dir.filePath("linked.twkd");
  services->files = {drawing};
  Choose("FileSave");
  ASSERT_TRUE(QFileInfo(drawing).isFile());
  services->messages.clear();
  WDessin* back = OpenFromMenu(drawing);
  ASSERT_NE(back, nullptr);
  const std::vector<Ref<Objet_Picture>> pictures = Pictures(*back);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0]->Texte, pdf);
  ASSERT_TRUE(pictures[0]->MPict);
  const QImage shown = pictures[0]->MPict->image();
  ASSERT_EQ(shown.size(), QSize(200, 100));
  EXPECT_LT(qGray(shown.pixel(10, 10)), 60);
  EXPECT_GT(qGray(shown.pixel(150, 80)), 240);
  // Nothing to look for, nothing to tell.
  EXPECT_TRUE(services->files.empty());
  EXPECT_TRUE(services->messages.isEmpty()) << services->messages.join(" | ").toStdString();
  EXPECT_FALSE(Crashed());
}

// Pictures taken from PDFs whose drawing goes on long: one Escape stops the
// drawing of every one of them for this opening, one message says how many
// were not drawn, and a save keeps the PDF of each.
TEST_F(FilePicturesTest, OneEscapeStopsThePdfPicturesOfTheOpening) {
  const QByteArray pdf = BlackCornerPdf();
  const QString drawing = dir.filePath("four.twkd");
  WritePdfPictures(drawing, pdf, 4);
  PdfFixtures::ScopedRenderer renderer;
  renderer.limits().longAfterMs = 0;
  // Without the shared stop every picture would wait out this bound.
  renderer.limits().timeMs = 4000;
  renderer.Pause(600000);
  // One press of Escape, once the pictures' drawing shows.
  int escapes = 0;
  QTimer press;
  press.setInterval(20);
  QObject::connect(&press, &QTimer::timeout, [&] {
    if (escapes == 0 && DialogRead::Exists() && DialogRead::Instance().isVisible() &&
        (DialogRead::Instance().Label1.Text() + DialogRead::Instance().Label2.Text())
            .contains("taken from PDFs")) {
      ++escapes;
      QTest::keyClick(&DialogRead::Instance(), Qt::Key_Escape);
    }
  });
  press.start();
  services->messages.clear();
  WDessin* back = OpenFromMenu(drawing);
  press.stop();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(escapes, 1);
  ASSERT_EQ(Pictures(*back).size(), 4u);
  for (const Ref<Objet_Picture>& p : Pictures(*back)) {
    EXPECT_FALSE(p->pdf_data.isEmpty());
    EXPECT_EQ(p->pdf_data.File()->Bytes(), pdf);
  }
  EXPECT_EQ(services->messages,
            QStringList{"\"four.twkd\"\rThe drawing of the pictures taken from PDFs was stopped: 4 "
                        "of them show as stand-ins, and a save keeps their PDFs."});
  EXPECT_FALSE(DialogRead::Exists() && DialogRead::Instance().isVisible());

  const QString again = dir.filePath("again.twkd");
  renderer.Pause(0);
  services->files = {again};
  ChooseIn(*back, "SaveasTarnwickfile");
  ASSERT_TRUE(QFileInfo(again).isFile());
  services->messages.clear();
  WDessin* saved = OpenFromMenu(again);
  ASSERT_NE(saved, nullptr);
  ASSERT_EQ(Pictures(*saved).size(), 4u);
  for (const Ref<Objet_Picture>& p : Pictures(*saved))
    EXPECT_EQ(p->MPict->image().size(), QSize(200, 100));
  EXPECT_TRUE(services->messages.isEmpty()) << services->messages.join(" | ").toStdString();
}

// Pictures whose pages need more memory than a page may take: each is
// tried, and one message says how many and why.
TEST_F(FilePicturesTest, PdfPicturesBeyondTheirBoundsAreToldInOneMessage) {
  PdfFixtures::ScopedRenderer renderer;
  renderer.limits().memoryBytes = PdfFixtures::kBombMemory;
  const QString drawing = dir.filePath("bombs.twkd");
  WritePdfPictures(drawing, PdfFixtures::PagesBeyondMemory()[1].bytes, 2);
  services->messages.clear();
  WDessin* back = OpenFromMenu(drawing);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(Pictures(*back).size(), 2u);
  ASSERT_EQ(services->messages.size(), 1) << services->messages.join(" | ").toStdString();
  EXPECT_TRUE(services->messages[0].startsWith(
      "\"bombs.twkd\"\r2 pictures taken from PDFs cannot be drawn; the first: it needs more "
      "memory than a page may take"))
      << services->messages[0].toStdString();
  EXPECT_FALSE(Crashed());
}
