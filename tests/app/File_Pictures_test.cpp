// Pictures of a drawing in the real windows: a PDF imported by reference
// drawn again at the next opening, with the size the prompt tells being
// what the document would hold; the pictures taken from PDFs that an
// opening cannot draw, stopped for the whole opening by one Escape and told
// in one message, their PDFs kept for the next save; and the files of the
// user's own disk that a drawing from someone else names, read only once
// the user has agreed.
#include <sys/stat.h>

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QLabel>

#include "AppFixture.h"
#include "core/Translation.h"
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
    ASSERT_TRUE(QTest::qWaitForWindowActive(shown, TestSupport::kWaitLimitMs));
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
  // Without the shared stop every picture would wait out this bound, far
  // beyond the moment the one Escape takes.
  renderer.limits().timeMs = 30000;
  renderer.Pause(600000);
  // One press of Escape, once the pictures' drawing shows.
  int escapes = 0;
  QTimer press;
  press.setInterval(20);
  QObject::connect(&press, &QTimer::timeout, [&] {
    if (escapes == 0 && DialogRead::Exists() && DialogRead::Instance().isVisible() &&
        (DialogRead::Instance().Label1.Text() + DialogRead::Instance().Label2.Text())
            .contains("Drawing PDF pictures")) {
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

namespace {

// A drawing whose picture records name the paths given, each on its line
// after "String_Pathname", written to path.
void WritePathPictures(const QString& path, const QStringList& pictures) {
  Ref<WDessin> d = Pallet_Library::NewLibraryDrawing();
  QImage stand(4, 4, QImage::Format_RGB32);
  stand.fill(Qt::white);
  for (qsizetype i = 0; i < pictures.size(); ++i) {
    TestSupport::Building(*d)->Add_Pict(Ref<Picture>::make(stand), 10 + 30 * i, 10, 30 + 30 * i, 30,
                                        QString());
    d->Liste_Objet[d->Dim_Liste].as<Objet_Picture>()->Texte = pictures[i];
  }
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_TRUE(DocumentFile::Write_Document(*d, f, false));
}

QByteArray PngOf(QColor colour) {
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer device(&bytes);
  device.open(QIODevice::WriteOnly);
  image.save(&device, "PNG");
  return bytes;
}

}  // namespace

// A drawing from someone else names pictures of the user's own disk: an
// absolute path, a path climbing out of its folder, one climbing out of the
// program's picture folder, a file that holds no picture and a pipe. None
// is read before the user agrees, in one question that lists them; the
// picture beside the drawing opens as ever. Refused, they stay stand-ins
// that keep their paths, and a save writes the paths back.
TEST_F(FilePicturesTest, PicturesOutsideTheDrawingsFolderAreReadOnlyOnceAgreed) {
  QTemporaryDir elsewhere;
  const QString secret = elsewhere.filePath("secret.png");
  const QString secret2 = elsewhere.filePath("secret2.png");
  const QString secret3 = elsewhere.filePath("secret3.png");
  for (const QString& s : {secret, secret2, secret3}) WriteTestFile(s, PngOf(Qt::red));
  const QString pipe = elsewhere.filePath("pipe.png");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  const QString folder = dir.filePath("from/mail");
  WriteTestFile(QDir(folder).filePath("beside.png"), PngOf(Qt::blue));
  const QString climbing = QDir(folder).relativeFilePath(secret2);
  ASSERT_TRUE(climbing.startsWith("../"));
  const QString outOfPictures =
      "SoutPICT/" +
      QDir(QDir(Folders::Documents()).filePath("Tarnwick/SoutPICT")).relativeFilePath(secret3);
  // A pipe beside the drawing is no picture either, and is not waited on.
  ASSERT_EQ(::mkfifo(QFile::encodeName(QDir(folder).filePath("pipe.png")).constData(), 0600), 0);
  const QStringList named = {"beside.png",  secret, climbing,  outOfPictures,
                             "/etc/passwd", pipe,   "pipe.png"};
  const QString drawing = QDir(folder).filePath("sent.twkd");
  WritePathPictures(drawing, named);

  for (const bool agree : {false, true}) {
    SCOPED_TRACE(agree ? "agreed" : "refused");
    services->questions.clear();
    services->explanations.clear();
    services->messages.clear();
    services->answers = {agree ? 0 : 1};
    services->lastTitle.clear();
    WDessin* d = OpenFromMenu(drawing);
    ASSERT_NE(d, nullptr);
    const std::vector<Ref<Objet_Picture>> p = Pictures(*d);
    ASSERT_EQ(p.size(), 7u);
    EXPECT_EQ(p[0]->MPict->image().pixelColor(2, 2), QColor(Qt::blue));
    EXPECT_NE(p[6]->MPict->image().pixelColor(2, 2), QColor(Qt::blue));
    ASSERT_EQ(services->questions.size(), 1);
    EXPECT_EQ(services->questions[0],
              "\"sent.twkd\" shows pictures from 5 files outside its folder. Read them?");
    for (const QString& listed : QStringList{secret, secret2, secret3, "/etc/passwd", pipe})
      EXPECT_TRUE(services->explanations[0].contains(listed)) << listed.toStdString();
    if (!agree) {
      // Stand-ins that keep their paths: nothing of the files was read,
      // nothing looked for.
      for (std::size_t i = 1; i < 6; ++i) {
        EXPECT_NE(p[i]->MPict->image().pixelColor(2, 2), QColor(Qt::red)) << i;
        EXPECT_FALSE(p[i]->Texte.isEmpty()) << i;
      }
      EXPECT_FALSE(services->lastTitle.startsWith(Translation::dc_MissingPicture()))
          << services->lastTitle.toStdString();
      const QString again = QDir(folder).filePath("again.twkd");
      services->files = {again};
      ChooseIn(*d, "SaveasTarnwickfile");
      QFile saved(again);
      ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
      const QByteArray text = saved.readAll();
      // Each as the drawing wrote it: the climbing path stays relative.
      for (const QString& kept : QStringList{secret, climbing, outOfPictures, "/etc/passwd", pipe})
        EXPECT_TRUE(text.contains("String_Pathname\n" + kept.toUtf8() + "\n"))
            << kept.toStdString();
      EXPECT_FALSE(text.contains(secret2.toUtf8()));
    } else {
      // Read once agreed: the pictures shown; the file that holds none and
      // the pipe are stand-ins, the pipe never waited on nor looked for.
      EXPECT_FALSE(services->lastTitle.startsWith(Translation::dc_MissingPicture()))
          << services->lastTitle.toStdString();
      EXPECT_EQ(p[1]->MPict->image().pixelColor(2, 2), QColor(Qt::red));
      EXPECT_EQ(p[2]->MPict->image().pixelColor(2, 2), QColor(Qt::red));
      EXPECT_EQ(p[3]->MPict->image().pixelColor(2, 2), QColor(Qt::red));
      EXPECT_NE(p[4]->MPict->image().pixelColor(2, 2), QColor(Qt::red));
      EXPECT_NE(p[5]->MPict->image().pixelColor(2, 2), QColor(Qt::red));
      // Their stand-ins keep the paths, so a save loses nothing.
      EXPECT_EQ(p[4]->Texte, "/etc/passwd");
      EXPECT_EQ(p[5]->Texte, pipe);
      EXPECT_EQ(p[2]->Texte, secret2);
      EXPECT_EQ(p[2]->Path_As_Named, climbing);
    }
    EXPECT_FALSE(Crashed());
  }
}

// A drawing's name is shown as it is, whatever it holds: a "%1" in it is no
// place for the count that follows.
TEST_F(FilePicturesTest, ADrawingsNameHoldingPercentSignsIsShownWhole) {
  QTemporaryDir elsewhere;
  const QString one = elsewhere.filePath("one.png"), two = elsewhere.filePath("two.png");
  for (const QString& s : {one, two}) WriteTestFile(s, PngOf(Qt::red));
  const QString drawing = dir.filePath("plan %1 %2.twkd");
  WritePathPictures(drawing, {one, two});
  services->questions.clear();
  services->answers = {1};
  ASSERT_NE(OpenFromMenu(drawing), nullptr);
  ASSERT_EQ(services->questions.size(), 1);
  EXPECT_EQ(services->questions[0],
            "\"plan %1 %2.twkd\" shows pictures from 2 files outside its folder. Read them?");
  EXPECT_FALSE(Crashed());
}

// A drawing holding a PDF picture, opened, nudged with the Right arrow,
// undone and saved: the PDF stays in the file the program holds it in from
// the reading on, each step shares it (the undo gives back that very file),
// and its Base64 text is never made; the save writes it whole.
TEST_F(FilePicturesTest, APdfPictureIsHeldOnceThroughMoveUndoAndSave) {
  const QByteArray pdf = BlackCornerPdf();
  const QString drawing = dir.filePath("held.twkd");
  WritePdfPictures(drawing, pdf, 1);
  WDessin* back = OpenFromMenu(drawing);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(Pictures(*back).size(), 1u);
  const Ref<Objet_Picture> read = Pictures(*back)[0];
  ASSERT_TRUE(read->pdf_data.Held());
  const std::shared_ptr<const HeldFile> held = read->pdf_data.File();
  ASSERT_TRUE(held);
  EXPECT_EQ(held->Bytes(), pdf);
  EXPECT_EQ(read->MPict->image().size(), QSize(200, 100));

  auto* shown = dynamic_cast<WDessinWindow*>(&back->view());
  ASSERT_NE(shown, nullptr);
  shown->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(shown, TestSupport::kWaitLimitMs));
  Module1::mTools_Palette->DoSelectTools(Tool::Arrow);
  back->Selectionne_Objet(1, true);
  const double x = back->Liste_Objet[1]->LPointsX[0];
  const long steps = back->drawing.Array_UndoData.Count();
  services->keysDown = {124};
  QTest::keyPress(shown->canvas(), Qt::Key_Right);
  services->keysDown = {};
  QTest::keyRelease(shown->canvas(), Qt::Key_Right);
  ASSERT_TRUE(
      TestSupport::WaitFor([&] { return back->drawing.Array_UndoData.Count() == steps + 1; }));
  EXPECT_GT(back->Liste_Objet[1]->LPointsX[0], x);
  ChooseIn(*back, "EditUndo");
  const auto undone = back->Liste_Objet[1].as<Objet_Picture>();
  ASSERT_TRUE(undone);
  EXPECT_DOUBLE_EQ(undone->LPointsX[0], x);
  EXPECT_EQ(undone->pdf_data.File(), held);
  EXPECT_TRUE(undone->pdf_data.Held());

  const QString again = dir.filePath("held again.twkd");
  services->files = {again};
  ChooseIn(*back, "SaveasTarnwickfile");
  EXPECT_TRUE(back->Liste_Objet[1].as<Objet_Picture>()->pdf_data.Held());
  WDessin* saved = OpenFromMenu(again);
  ASSERT_NE(saved, nullptr);
  ASSERT_EQ(Pictures(*saved).size(), 1u);
  EXPECT_EQ(Pictures(*saved)[0]->pdf_data.File()->Bytes(), pdf);
  EXPECT_FALSE(Crashed());
}

// A PDF picture past what a drawing keeps of a PDF, between two other
// objects: told once, by the drawing's name and the PDF's size; the
// reading goes on after it, so the line after it, the layers and the
// settings are read whole. File > Save copies the PDF from the file it was
// read from: the saved file holds it byte for byte.
TEST_F(FilePicturesTest, APdfPicturePastTheBoundIsToldAndTheRestOpensWhole) {
  const QByteArray pdf = BlackCornerPdf();
  const QString drawing = dir.filePath("large.twkd");
  {
    Ref<WDessin> d = Pallet_Library::NewLibraryDrawing();
    QImage page(20, 10, QImage::Format_RGB32);
    page.fill(Qt::white);
    TestSupport::Building(*d)->Add_Pict(Ref<Picture>::make(page), 10, 10, 30, 20, QString());
    d->Liste_Objet[1].as<Objet_Picture>()->pdf_data = PdfData(HeldFile::Of(pdf));
    TestSupport::Building(*d)->Add_Line(10, 50, 90, 50, ObjectStyle{});
    d->drawing.Tab_Layers[d->drawing.Actif_Layer]->NameLayer = "Walls";
    QFile f(drawing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(DocumentFile::Write_Document(*d, f, false));
  }
  struct KeptLimit {
    qint64 before = PdfSource::KeptLimit();
    ~KeptLimit() { PdfSource::KeptLimit() = before; }
  } kept;
  PdfSource::KeptLimit() = pdf.size() - 1;
  services->messages.clear();
  WDessin* back = OpenFromMenu(drawing);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->Dim_Liste, 2);
  const auto stand = back->Liste_Objet[1].as<Objet_Picture>();
  ASSERT_TRUE(stand);
  EXPECT_TRUE(stand->pdf_data.isEmpty());
  EXPECT_EQ(back->Liste_Objet[2]->Return_type(), 1);
  EXPECT_FALSE(back->file.Read_Incomplete);
  EXPECT_EQ(back->drawing.Tab_Layers[back->drawing.Actif_Layer]->NameLayer, "Walls");
  const QLocale locale;
  EXPECT_EQ(
      services->messages,
      QStringList{"\"large.twkd\"\rA picture taken from a PDF of " +
                  locale.formattedDataSize(pdf.size()) + " cannot be kept: it is larger than the " +
                  locale.formattedDataSize(pdf.size() - 1) +
                  " a drawing keeps of a PDF. A stand-in shows in its place, and a save "
                  "copies its PDF from this file."})
      << services->messages.join(" | ").toStdString();
  // A change, then File > Save: nothing asked, the PDF saved whole.
  back->Selectionne_Objet(2, true);
  ChooseIn(*back, "EditClear");
  ASSERT_EQ(back->Dim_Liste, 1);
  services->questions.clear();
  ChooseIn(*back, "FileSave");
  EXPECT_TRUE(services->questions.isEmpty()) << services->questions.join(" | ").toStdString();
  EXPECT_FALSE(back->file.Fl_Fichiermodifie);
  QFile file(drawing);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray saved = file.readAll();
  const qsizetype from = saved.indexOf("String_Pdf\n") + 11;
  ASSERT_GT(from, 11);
  EXPECT_EQ(TextEncoding::DecodeBase64(saved.mid(from, saved.indexOf("The_End\n", from) - from)),
            pdf);
  EXPECT_FALSE(saved.contains("String_Picture"));
  EXPECT_FALSE(Crashed());
}

// A drawing naming 200 pictures beside it that are not there: the opening
// asks in one question per file that can find it, skip it or skip the
// rest, never in 200 dialogs. Skipping the rest at once is one dialog;
// finding the first, then skipping the rest, is three. Every picture not
// found stays a stand-in that keeps its path, and a save writes them all.
TEST_F(FilePicturesTest, ManyMissingPicturesAreAskedForInAtMostThreeDialogs) {
  const QString folder = dir.filePath("site");
  QStringList named;
  for (int i = 0; i < 200; ++i) named.append(QString("pics/gone%1.png").arg(i));
  const QString drawing = QDir(folder).filePath("site.twkd");
  ASSERT_TRUE(QDir().mkpath(folder));
  WritePathPictures(drawing, named);
  const QString found = Write("found.png", PngOf(Qt::green));
  struct Case {
    const char* what;
    std::deque<int> answers;
    std::deque<QString> files;
    int dialogs;
  };
  const std::vector<Case> cases = {
      {"skip the rest at once", {2}, {}, 1},
      {"find the first, skip the rest", {0, 2}, {found}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    services->questions.clear();
    services->buttonSets.clear();
    services->openTitles.clear();
    services->answers = c.answers;
    WDessin* d = nullptr;
    // File > Open's own dialog is the first open dialog.
    services->files = {drawing};
    services->files.insert(services->files.end(), c.files.begin(), c.files.end());
    Choose("FileOpen");
    d = Module1::Activ_FDessin;
    ASSERT_TRUE(d && d != doc);
    const qsizetype dialogs = services->questions.size() + services->openTitles.size() - 1;
    EXPECT_EQ(dialogs, c.dialogs);
    ASSERT_FALSE(services->buttonSets.isEmpty());
    EXPECT_EQ(services->buttonSets[0], (QStringList{"Find…", "Skip", "Skip the rest"}));
    EXPECT_EQ(services->questions[0],
              "\"site.twkd\" names 200 pictures whose files cannot be found. Look for " +
                  QDir(folder).filePath("pics/gone0.png") + "?");
    const std::vector<Ref<Objet_Picture>> p = Pictures(*d);
    ASSERT_EQ(p.size(), 200u);
    const bool first = !c.files.empty();
    EXPECT_EQ(p[0]->MPict->image().pixelColor(2, 2) == QColor(Qt::green), first);
    if (first) {
      EXPECT_TRUE(services->openTitles.last().startsWith(Translation::dc_MissingPicture()));
      // Every kind a picture by path can be: a PDF's page among them.
      for (const char* kind : {"*.png", "*.jpg", "*.tif", "*.pdf"})
        EXPECT_TRUE(services->lastFilter.contains(kind)) << services->lastFilter.toStdString();
    }
    for (std::size_t i = first ? 1 : 0; i < p.size(); ++i)
      ASSERT_EQ(p[i]->Texte, QDir(folder).filePath(named[static_cast<qsizetype>(i)])) << i;
    const QString again = dir.filePath(QString("again %1.twkd").arg(first));
    services->files = {again};
    ChooseIn(*d, "SaveasTarnwickfile");
    QFile saved(again);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    EXPECT_EQ(text.count("String_Pathname"), 200);
    EXPECT_FALSE(text.contains("String_Picture"));
    EXPECT_FALSE(Crashed());
    ChooseIn(*d, "FileClose");
  }
}

// A drawing of 10 000 records naming one missing picture, or three: each
// file is asked for once in the opening, its search cancelled, and never
// again for the records after it; every stand-in keeps its path.
TEST_F(FilePicturesTest, APictureNamedTenThousandTimesIsAskedForOnce) {
  const QString folder = dir.filePath("same");
  ASSERT_TRUE(QDir().mkpath(folder));
  struct Case {
    const char* what;
    int files;
  };
  for (const Case& c : {Case{"one file", 1}, Case{"three files", 3}}) {
    SCOPED_TRACE(c.what);
    QStringList named;
    for (int i = 0; i < 10000; ++i) named.append(QString("gone/same-%1.png").arg(i % c.files));
    const QString drawing = QDir(folder).filePath(QString("same %1.twkd").arg(c.files));
    WritePathPictures(drawing, named);
    services->questions.clear();
    services->openTitles.clear();
    services->files = {drawing};  // File > Open's own dialog; then every search cancelled
    Choose("FileOpen");
    WDessin* d = Module1::Activ_FDessin;
    ASSERT_TRUE(d && d != doc);
    EXPECT_EQ(services->questions.size() + services->openTitles.size() - 1, c.files);
    for (qsizetype i = 1; i < services->openTitles.size(); ++i)
      EXPECT_TRUE(services->openTitles[i].startsWith(Translation::dc_MissingPicture()));
    const std::vector<Ref<Objet_Picture>> p = Pictures(*d);
    ASSERT_EQ(p.size(), 10000u);
    EXPECT_EQ(p[9999]->Path_As_Named, named[9999]);
    ChooseIn(*d, "FileClose");
  }
}
