// A drawing's linked and PDF pictures as an opening finds them: what stands
// for a picture not had keeps the path the drawing named, so that a save
// loses nothing; "beside the drawing" reaches below its folder except from
// the home folder; the PDFs held for drawings are bounded in all; and many
// missing files are asked for once.
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include "core/Translation.h"
#include "dialogs/DialogRead.h"
#include "document/DrawingFixture.h"
#include "fileformat/DocumentFile.h"
#include "objects/Objet_Picture.h"
#include "pdfprint/PdfSource.h"
#include "platform/HeldFile.h"
#include "platform/Picture.h"
#include "support/Building.h"
#include "support/PdfFixtures.h"
#include "support/TestSupport.h"

namespace {

// One linked or PDF picture of a drawing written for a test.
struct DrawnPicture {
  QString path;    // the path the record names, or empty
  QByteArray pdf;  // the PDF it holds, or empty
};

class DocumentPicturesTest : public DrawingTest {
 protected:
  // A drawing of these pictures side by side, written by the program's own
  // writer to path.
  void WriteDrawing(const QString& path, const std::vector<DrawnPicture>& pictures) {
    Ref<WDessin> d = NewDrawing(true);
    QImage stand(4, 4, QImage::Format_RGB32);
    stand.fill(Qt::white);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      const double x = 10 + 30 * static_cast<double>(i);
      TestSupport::Building(*d)->Add_Pict(Ref<Picture>::make(stand), x, 10, x + 20, 30, QString());
      auto p = d->Liste_Objet[d->Dim_Liste].as<Objet_Picture>();
      p->Texte = pictures[i].path;
      if (!pictures[i].pdf.isEmpty()) p->pdf_data = PdfData(HeldFile::Of(pictures[i].pdf));
    }
    QFile f(path);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(DocumentFile::Write_Document(*d, f, false));
  }

  Ref<WDessin> Open(const QString& path, bool interactive) {
    Ref<WDessin> d = NewDrawing(true);
    DocumentFile::Open_File(*d, QFileInfo(path), interactive);
    if (DialogRead::Exists()) DialogRead::Instance().Close();
    return d;
  }

  static Ref<Objet_Picture> PictureAt(const WDessin& d, std::int64_t i) {
    return d.Liste_Objet[i].as<Objet_Picture>();
  }

  static void Png(const QString& path, QColor colour) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path, "PNG"));
  }

  QTemporaryDir dir;
};

// A missing file whose search is cancelled, a path naming a folder beside
// the drawing and a file there that holds no picture: each a stand-in
// that keeps its path, which the next save writes back.
TEST_F(DocumentPicturesTest, AStandInKeepsItsPathAtTheNextSave) {
  const QString folder = dir.filePath("plans");
  ASSERT_TRUE(QDir().mkpath(folder + "/pics"));
  QFile notes(folder + "/notes.png");
  ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
  notes.write("no picture in here");
  notes.close();
  const QStringList named = {folder + "/pics/gone.png", folder + "/pics", folder + "/notes.png"};
  const QString drawing = folder + "/plan.twkd";
  WriteDrawing(drawing, {{named[0], {}}, {named[1], {}}, {named[2], {}}});
  ui->files.clear();
  ui->openTitles.clear();
  Ref<WDessin> d = Open(drawing, false);
  ASSERT_EQ(d->Dim_Liste, 3);
  EXPECT_EQ(ui->openTitles, QStringList{Translation::dc_MissingPicture() + " " + named[0]});
  for (std::int64_t i = 1; i <= 3; ++i) EXPECT_EQ(PictureAt(*d, i)->Texte, named[i - 1]) << i;
  const QString again = dir.filePath("again.twkd");
  QFile out(again);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  ASSERT_TRUE(DocumentFile::Write_Document(*d, out, false));
  out.close();
  QFile saved(again);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QByteArray text = saved.readAll();
  for (const QString& path : named)
    EXPECT_TRUE(text.contains("String_Pathname\n" + QFile::encodeName(path) + "\n"))
        << path.toStdString();
  EXPECT_FALSE(text.contains("String_Picture"));
}

// Beside the drawing is its folder and the folders below it, except where
// that folder is the home folder: a drawing saved straight into the home
// reads only the pictures in the home itself unasked.
TEST_F(DocumentPicturesTest, BesideTheDrawingReachesBelowItsFolderExceptFromTheHome) {
  const QString home = dir.filePath("home");
  const QByteArray savedHome = qgetenv("HOME");
  qputenv("HOME", QFile::encodeName(home));
  struct HomeBack {
    QByteArray value;
    ~HomeBack() { qputenv("HOME", value); }
  } back{savedHome};
  Png(home + "/top.png", Qt::red);
  Png(home + "/plans/sub/deep.png", Qt::red);
  struct Case {
    const char* what;
    QString drawing;
    QStringList named;
    QList<bool> read;  // each picture shown without the question
  };
  const std::vector<Case> cases = {
      {"in the home", home + "/mine.twkd", {"top.png", "plans/sub/deep.png"}, {true, false}},
      {"below the home", home + "/plans/mine.twkd", {"sub/deep.png"}, {true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<DrawnPicture> pictures;
    for (const QString& n : c.named) pictures.push_back({n, {}});
    WriteDrawing(c.drawing, pictures);
    ui->questions.clear();
    ui->answers = {1};  // not read
    Ref<WDessin> d = Open(c.drawing, true);
    ASSERT_EQ(d->Dim_Liste, c.named.size());
    EXPECT_EQ(ui->questions.size(), c.read.contains(false) ? 1 : 0);
    for (qsizetype i = 0; i < c.named.size(); ++i) {
      const Ref<Objet_Picture> p = PictureAt(*d, i + 1);
      EXPECT_EQ(p->MPict->image().pixelColor(1, 1) == QColor(Qt::red), c.read[i]) << i;
      EXPECT_FALSE(p->Texte.isEmpty()) << i;
    }
  }
}

// The PDFs held for drawings sit outside the address-space limit, so what
// they take together is bounded: a picture whose PDF would pass the bound
// is a stand-in, told with its size, and the reading goes on.
TEST_F(DocumentPicturesTest, ThePdfsOfDrawingsAreBoundedInAll) {
  PdfFixtures::Page page{200, 100};
  page.content = "0 0 0 rg 0 50 50 50 re f";
  const QByteArray pdf = PdfFixtures::Make({page});
  const QString drawing = dir.filePath("two.twkd");
  WriteDrawing(drawing, {{{}, pdf}, {{}, pdf}, {"gone.png", {}}});
  struct TotalBack {
    qint64 before = HeldFile::TotalLimit();
    ~TotalBack() { HeldFile::TotalLimit() = before; }
  } total;
  HeldFile::TotalLimit() = HeldFile::TotalHeld() + pdf.size() * 3 / 2;
  ui->messages.clear();
  Ref<WDessin> d = Open(drawing, true);
  ASSERT_EQ(d->Dim_Liste, 3);
  ASSERT_TRUE(PictureAt(*d, 1)->pdf_data.File());
  EXPECT_EQ(PictureAt(*d, 1)->pdf_data.File()->Bytes(), pdf);
  EXPECT_TRUE(PictureAt(*d, 2)->pdf_data.isEmpty());
  EXPECT_EQ(PictureAt(*d, 3)->Texte, dir.filePath("gone.png"));
  const QLocale locale;
  EXPECT_EQ(ui->messages,
            QStringList{"\"two.twkd\"\rA picture taken from a PDF of " +
                        locale.formattedDataSize(pdf.size()) +
                        " cannot be kept: the PDFs this program holds would take more than the " +
                        locale.formattedDataSize(HeldFile::TotalLimit()) +
                        " it keeps of PDFs in all. A stand-in shows in its place, and a save would "
                        "keep the stand-in."})
      << ui->messages.join(" | ").toStdString();
}

// Missing files, in a reading that asks nothing else (as a symbol
// library's): a few are asked for record by record, a path named twice
// asked twice when the first search is cancelled; many are asked for in
// one question per file, and skipping the rest asks nothing more.
TEST_F(DocumentPicturesTest, ManyMissingPicturesAreAskedOnceAFewRecordByRecord) {
  struct Case {
    const char* what;
    QStringList named;
    std::deque<int> answers;
    int questions, fileDialogs;
  };
  QStringList many;
  for (int i = 0; i < 200; ++i) many.append(QString("gone%1.png").arg(i % 150));
  const std::vector<Case> cases = {
      {"a few", {"a.png", "a.png", "b.png"}, {}, 0, 3},
      {"many, the rest skipped", many, {2}, 1, 0},
      {"many, two skipped, one looked for, then the rest", many, {1, 1, 0, 2}, 4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<DrawnPicture> pictures;
    for (const QString& n : c.named) pictures.push_back({n, {}});
    const QString drawing = dir.filePath("library.twkd");
    WriteDrawing(drawing, pictures);
    ui->questions.clear();
    ui->openTitles.clear();
    ui->answers = c.answers;
    ui->files.clear();
    Ref<WDessin> d = Open(drawing, false);
    ASSERT_EQ(d->Dim_Liste, c.named.size());
    EXPECT_EQ(ui->questions.size(), c.questions);
    EXPECT_EQ(ui->openTitles.size(), c.fileDialogs);
    if (c.questions > 0) {
      EXPECT_EQ(ui->questions[0], "\"library.twkd\" names 150 pictures whose files cannot be "
                                  "found. Look for " +
                                      dir.filePath("gone0.png") + "?");
      EXPECT_TRUE(ui->explanations.last().startsWith(QString("Picture %1 of 150.").arg(c.questions)))
          << ui->explanations.last().toStdString();
    }
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i)
      EXPECT_EQ(PictureAt(*d, i)->Texte, dir.filePath(c.named[i - 1])) << i;
  }
}

}  // namespace

namespace {

// Object records past what a save keeps in memory are counted first, then
// written straight to the file: the drawing written so is the one written
// through memory, byte for byte.
TEST_F(DocumentPicturesTest, RecordsTooLargeToKeepAreWrittenStraightToTheFile) {
  PdfFixtures::Page page{200, 100};
  const QByteArray pdf = PdfFixtures::Make({page});
  const QString drawing = dir.filePath("pdf.twkd");
  WriteDrawing(drawing, {{{}, pdf}, {"a.png", {}}, {{}, pdf}});
  Ref<WDessin> d = Open(drawing, false);
  ASSERT_EQ(d->Dim_Liste, 3);
  QBuffer whole;
  whole.open(QIODevice::WriteOnly);
  ASSERT_TRUE(DocumentFile::Write_Document(*d, whole, false));
  struct KeptBack {
    qint64 before = DocumentFile::RecordsKeptInMemory();
    ~KeptBack() { DocumentFile::RecordsKeptInMemory() = before; }
  } kept;
  DocumentFile::RecordsKeptInMemory() = pdf.size();
  QBuffer straight;
  straight.open(QIODevice::WriteOnly);
  ASSERT_TRUE(DocumentFile::Write_Document(*d, straight, false));
  EXPECT_EQ(straight.data(), whole.data());
  EXPECT_TRUE(PictureAt(*d, 1)->pdf_data.Held());
}

}  // namespace
