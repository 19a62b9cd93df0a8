// A drawing's linked and PDF pictures as an opening finds them: what stands
// for a picture not had keeps the path the drawing named, so that a save
// loses nothing, and a path named relative to the drawing is written as it
// was named; "beside the drawing" reaches below its folder except from the
// home folder; the PDFs held for drawings are bounded in all, and a save
// copies those not held from the file they were read from, or asks first
// where it cannot; and missing files are asked for once each.
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <sys/stat.h>
#include <deque>
#include <optional>

#include "core/Translation.h"
#include "dialogs/DialogRead.h"
#include "document/DrawingFixture.h"
#include "fileformat/DocumentFile.h"
#include "objects/Objet_Picture.h"
#include "pdfprint/PdfSource.h"
#include "platform/HeldFile.h"
#include "platform/Picture.h"
#include "support/Building.h"
#include "support/KilledWork.h"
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

  // Saves the drawing to its file, as File > Save does; with path, under
  // that name through the save dialog.
  bool Save(WDessin& d, const QString& path = {}) {
    if (path.isEmpty()) return DocumentFile::Enregistre_Fichier(d, false, false, false);
    ui->files.push_back(path);
    return DocumentFile::Enregistre_Fichier(d, true, false, false);
  }

  // The PDFs a drawing file holds, each block decoded, in the order written.
  static QList<QByteArray> PdfBlocks(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QList<QByteArray> blocks;
    std::optional<QByteArray> block;
    while (!f.atEnd()) {
      const QByteArray line = f.readLine().chopped(1);
      if (!block && line == "String_Pdf") {
        block.emplace();
      } else if (block && line == "The_End") {
        blocks.append(QByteArray::fromBase64(*block));
        block.reset();
      } else if (block) {
        *block += line;
      }
    }
    return blocks;
  }

  // The path lines a drawing file holds, in the order written.
  static QStringList PathLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList paths;
    bool next = false;
    while (!f.atEnd()) {
      const QByteArray line = f.readLine().chopped(1);
      if (next) paths.append(QString::fromUtf8(line));
      next = line == "String_Pathname";
    }
    return paths;
  }

  static QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  static QByteArray ColourPdf(const char* colour) {
    PdfFixtures::Page page{200, 100};
    page.content = QByteArray(colour) + " rg 0 50 50 50 re f";
    return PdfFixtures::Make({page});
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

// A picture file that is there but is not shown (too large for the
// program, or holding no picture) is a stand-in, as a missing one is, and
// the opening says why for each; the stand-ins keep their paths.
TEST_F(DocumentPicturesTest, APictureThereButNotShownIsToldWhy) {
  const QString folder = dir.filePath("plans");
  ASSERT_TRUE(QDir().mkpath(folder));
  // A PNG of 30 000 by 30 000 pixels of one bit, its rows cut short: what
  // a reader learns of its size comes before any pixel.
  const QByteArray huge = QByteArray::fromHex(
      "89504e470d0a1a0a0000000d49484452000075300000753001000000004e5cc5170000000c4944"
      "4154789c6360a00c000000400001b7347cef0000000049454e44ae426082");
  const std::pair<QString, QByteArray> files[] = {{"huge.png", huge}, {"notes.png", "no picture"}};
  for (const auto& [name, bytes] : files) {
    QFile f(folder + "/" + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  const QString drawing = folder + "/plan.twkd";
  WriteDrawing(drawing, {{folder + "/huge.png", {}}, {folder + "/notes.png", {}}});
  ui->messages.clear();
  ui->openTitles.clear();
  Ref<WDessin> d = Open(drawing, true);
  ASSERT_EQ(d->Dim_Liste, 2);
  EXPECT_TRUE(ui->openTitles.isEmpty());  // neither is looked for as missing
  ASSERT_EQ(ui->messages.size(), 1);
  const QString told = ui->messages.front();
  EXPECT_TRUE(told.contains("\"huge.png\" is not shown")) << told.toStdString();
  EXPECT_TRUE(told.contains("pixels it is larger than the program shows")) << told.toStdString();
  EXPECT_TRUE(told.contains("\"notes.png\" is not shown: it cannot be read as a picture"))
      << told.toStdString();
  EXPECT_EQ(PictureAt(*d, 1)->Texte, folder + "/huge.png");
  EXPECT_EQ(PictureAt(*d, 2)->Texte, folder + "/notes.png");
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
// is a stand-in, told with its size, and the reading goes on. A save
// copies the PDFs of the stand-ins from the file they were read from,
// holding none of them: a save in place, the next one (which copies them
// from the file the first wrote), one under another name and the next one
// there once the first file is gone each hold all four PDFs, byte for byte.
TEST_F(DocumentPicturesTest, ThePdfsOfDrawingsAreBoundedInAllAndSavesKeepThoseNotHeld) {
  const QList<QByteArray> pdfs = {ColourPdf("1 0 0"), ColourPdf("0 1 0"), ColourPdf("0 0 1"),
                                  ColourPdf("1 1 0")};
  const QString drawing = dir.filePath("four.twkd");
  WriteDrawing(drawing,
               {{{}, pdfs[0]}, {{}, pdfs[1]}, {"gone.png", {}}, {{}, pdfs[2]}, {{}, pdfs[3]}});
  struct TotalBack {
    qint64 before = HeldFile::TotalLimit();
    ~TotalBack() { HeldFile::TotalLimit() = before; }
  } total;
  HeldFile::TotalLimit() = HeldFile::TotalHeld() + pdfs[0].size() * 5 / 2;
  ui->messages.clear();
  Ref<WDessin> d = Open(drawing, true);
  ASSERT_EQ(d->Dim_Liste, 5);
  ASSERT_TRUE(PictureAt(*d, 1)->pdf_data.File());
  EXPECT_EQ(PictureAt(*d, 1)->pdf_data.File()->Bytes(), pdfs[0]);
  EXPECT_EQ(PictureAt(*d, 3)->Texte, dir.filePath("gone.png"));
  for (const std::int64_t i : {4, 5}) {
    EXPECT_TRUE(PictureAt(*d, i)->pdf_data.isEmpty()) << i;
    EXPECT_TRUE(PictureAt(*d, i)->Stored_Content) << i;
  }
  const QLocale locale;
  const QString told =
      "A picture taken from a PDF of " + locale.formattedDataSize(pdfs[2].size()) +
      " cannot be kept: the PDFs this program holds would take more than the " +
      locale.formattedDataSize(HeldFile::TotalLimit()) +
      " it keeps of PDFs in all. A stand-in shows in its place, and a save copies its PDF from "
      "this file.";
  EXPECT_EQ(ui->messages, QStringList{"\"four.twkd\"\r" + told})
      << ui->messages.join(" | ").toStdString();

  const qint64 held = HeldFile::TotalHeld();
  const QString elsewhere = dir.filePath("elsewhere/four.twkd");
  ASSERT_TRUE(QDir().mkpath(QFileInfo(elsewhere).absolutePath()));
  ui->questions.clear();
  struct Step {
    const char* what;
    QString saveAs;  // none: File > Save
    QString written;
  };
  const Step steps[] = {{"saved in place", {}, drawing},
                        {"saved again, its records written straight to the file", {}, drawing},
                        {"saved elsewhere", elsewhere, elsewhere},
                        {"saved again, the first file gone", {}, elsewhere}};
  struct KeptBack {
    qint64 before = DocumentFile::RecordsKeptInMemory();
    ~KeptBack() { DocumentFile::RecordsKeptInMemory() = before; }
  } kept;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    DocumentFile::RecordsKeptInMemory() =
        std::string(step.what).find("straight") != std::string::npos ? pdfs[0].size() : kept.before;
    if (step.written == elsewhere && step.saveAs.isEmpty()) {
      ASSERT_TRUE(QFile::remove(drawing));
    }
    ASSERT_TRUE(Save(*d, step.saveAs));
    EXPECT_EQ(PdfBlocks(step.written), pdfs);
    EXPECT_EQ(HeldFile::TotalHeld(), held);
  }
  EXPECT_TRUE(ui->questions.isEmpty()) << ui->questions.join(" | ").toStdString();
  // Read back whole once the bound allows it.
  HeldFile::TotalLimit() = total.before;
  Ref<WDessin> back = Open(elsewhere, false);
  ASSERT_EQ(back->Dim_Liste, 5);
  EXPECT_EQ(PictureAt(*back, 5)->pdf_data.File()->Bytes(), pdfs[3]);
}

// A save that must write into the file itself (the saver may not give a new
// file the old one's owner) still copies the stand-ins' PDFs from the
// version opened, and the next save copies them from the file so written.
TEST_F(DocumentPicturesTest, ASaveIntoTheFileItselfKeepsWhatItsStandInsHold) {
  const QList<QByteArray> pdfs = {ColourPdf("1 0 0"), ColourPdf("0 1 0"), ColourPdf("0 0 1")};
  const QString drawing = dir.filePath("owned.twkd");
  WriteDrawing(drawing, {{{}, pdfs[0]}, {{}, pdfs[1]}, {{}, pdfs[2]}});
  struct TotalBack {
    qint64 before = HeldFile::TotalLimit();
    ~TotalBack() { HeldFile::TotalLimit() = before; }
  } total;
  const auto inode = [&] {
    struct stat st {};
    return ::stat(QFile::encodeName(drawing).constData(), &st) == 0 ? st.st_ino : ino_t{0};
  };
  const ino_t before = inode();
  const QString said = dir.filePath("said");
  // Opened here, saved in the traced child: the child starts no process of
  // its own (a page renderer started after a fork could wait for ever).
  HeldFile::TotalLimit() = HeldFile::TotalHeld() + pdfs[0].size() * 3 / 2;
  Ref<WDessin> d = Open(drawing, true);
  ASSERT_EQ(d->Dim_Liste, 3);
  const TestSupport::Cut cut = TestSupport::RunKilledAt(
      [&] {
        const bool standIn = PictureAt(*d, 2)->pdf_data.isEmpty();
        const bool once = Save(*d, {}) && PdfBlocks(drawing) == pdfs;
        const bool twice = Save(*d, {}) && PdfBlocks(drawing) == pdfs;
        TestSupport::WriteWholeFile(said, QByteArray(standIn ? "stand-in " : "held ") +
                                              (once ? "once " : "lost ") +
                                              (twice ? "twice" : "lost"));
      },
      TestSupport::Call::Link, dir.filePath("nothing"), TestSupport::Disk::NotOwner);
  if (cut == TestSupport::Cut::NoTrace) GTEST_SKIP() << "no tracing of a child here";
  ASSERT_EQ(cut, TestSupport::Cut::Finished);
  EXPECT_EQ(TestSupport::ReadWholeFile(said), "stand-in once twice");
  EXPECT_EQ(PdfBlocks(drawing), pdfs);
  EXPECT_EQ(inode(), before);  // written into, not replaced
}

// A stand-in's PDF is copied as its file holds it where its lines end as
// this program writes them (LF alone), whatever their length; lines ended
// by CR LF or CR are decoded and written anew, in lines of 76 characters.
// Either way the saved PDF is the one read, and the next save copies it
// from the file the first wrote.
TEST_F(DocumentPicturesTest, AStandInsPdfIsCopiedAsWrittenOrWrittenAnew) {
  const QByteArray pdf = ColourPdf("0 0 1");
  struct TotalBack {
    qint64 before = HeldFile::TotalLimit();
    ~TotalBack() { HeldFile::TotalLimit() = before; }
  } total;
  const QString base64 = QString::fromLatin1(pdf.toBase64());
  struct Case {
    const char* what;
    QByteArray lineEnd;
    int lineLength;
    int savedLineLength;
  };
  const Case cases[] = {
      {"LF, lines of 60", "\n", 60, 60}, {"CR LF", "\r\n", 76, 76}, {"CR", "\r", 50, 76}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeldFile::TotalLimit() = total.before;
    const QString drawing = dir.filePath("ends.twkd");
    WriteDrawing(drawing, {{{}, pdf}});
    // The PDF's lines at the length given, then every line end as given.
    QByteArray text = ReadFile(drawing);
    const qsizetype from = text.indexOf("String_Pdf\n") + 11;
    const qsizetype to = text.indexOf("\nThe_End\n");
    QStringList lines;
    for (qsizetype i = 0; i < base64.size(); i += c.lineLength)
      lines.append(base64.mid(i, c.lineLength));
    text = text.left(from) + lines.join('\n').toLatin1() + text.mid(to);
    text.replace("\n", c.lineEnd);
    {
      QFile f(drawing);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(text);
    }
    HeldFile::TotalLimit() = HeldFile::TotalHeld() + pdf.size() / 2;
    Ref<WDessin> d = Open(drawing, false);
    ASSERT_EQ(d->Dim_Liste, 1);
    ASSERT_TRUE(PictureAt(*d, 1)->Stored_Content);
    const QString saved = dir.filePath("ends saved.twkd");
    for (const QString& again : {saved, QString()}) {
      ASSERT_TRUE(Save(*d, again));
      EXPECT_EQ(PdfBlocks(saved), QList<QByteArray>{pdf});
      const QByteArray written = ReadFile(saved);
      const qsizetype at = written.indexOf("String_Pdf\n") + 11;
      EXPECT_EQ(written.indexOf('\n', at) - at, c.savedLineLength);
      EXPECT_FALSE(written.contains('\r'));
    }
  }
}

// A save whose stand-ins' file no longer holds what they keep (another
// version written there, or the file gone) says so before anything is
// written, naming the pictures: Cancel writes nothing; Save without them
// writes stand-ins in their place, after which no save asks again; Save
// as... writes them so under the name chosen, asking once.
TEST_F(DocumentPicturesTest, ASaveThatWouldLoseWhatStandInsKeepAsksFirst) {
  const QByteArray pdf = ColourPdf("1 0 0");
  struct TotalBack {
    qint64 before = HeldFile::TotalLimit();
    ~TotalBack() { HeldFile::TotalLimit() = before; }
  } total;
  const QByteArray other = "TWKD\n5.40\n0\n";
  struct Case {
    const char* what;
    bool gone;                // the file removed, else another version written there
    std::deque<int> answers;  // the questions' answers, in order
    int questions;
    bool written;    // the drawing's file holds the drawing afterwards
    bool elsewhere;  // saved under another name
  };
  const std::vector<Case> cases = {
      {"changed, saved over, then cancelled", false, {0, 2}, 2, false, false},
      {"gone, cancelled", true, {2}, 1, false, false},
      {"gone, saved without them", true, {0}, 1, true, false},
      {"changed, saved over, then saved as", false, {0, 1}, 2, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString drawing = dir.filePath("stand-ins.twkd");
    const QString again = dir.filePath("again.twkd");
    QFile::remove(again);
    HeldFile::TotalLimit() = total.before;
    WriteDrawing(drawing, {{{}, pdf}, {"a.png", {}}, {{}, pdf}});
    Png(dir.filePath("a.png"), Qt::red);
    HeldFile::TotalLimit() = HeldFile::TotalHeld() + pdf.size() / 2;
    Ref<WDessin> d = Open(drawing, false);
    ASSERT_EQ(d->Dim_Liste, 3);
    ASSERT_TRUE(PictureAt(*d, 3)->Stored_Content);
    if (c.gone) {
      ASSERT_TRUE(QFile::remove(drawing));
    } else {
      QFile f(drawing);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(other);
    }
    ui->questions.clear();
    ui->explanations.clear();
    ui->buttonSets.clear();
    ui->answers = c.answers;
    if (c.elsewhere) ui->files.push_back(again);
    Save(*d);
    ASSERT_EQ(ui->questions.size(), c.questions) << ui->questions.join(" | ").toStdString();
    EXPECT_EQ(ui->questions.last(),
              "\"stand-ins.twkd\" would be saved without what 2 of its pictures hold.");
    EXPECT_EQ(ui->buttonSets.last(), (QStringList{"Save without them", "Save as...", "Cancel"}));
    const QString& why = ui->explanations.last();
    EXPECT_TRUE(
        why.contains("\"" + drawing + (c.gone ? "\" is no longer there." : "\" has changed")))
        << why.toStdString();
    const QString size = QLocale().formattedDataSize(pdf.size());
    const QString pictures = "Object 1: a picture taken from a PDF of " + size +
                             "\rObject 3: a picture taken from a PDF of " + size;
    EXPECT_TRUE(why.contains(pictures)) << why.toStdString();
    if (!c.written && !c.elsewhere) {
      // Nothing written: the file as it was, the stand-ins as they were.
      if (c.gone) {
        EXPECT_FALSE(QFileInfo::exists(drawing));
      } else {
        EXPECT_EQ(ReadFile(drawing), other);
      }
      EXPECT_TRUE(PictureAt(*d, 3)->Stored_Content);
      continue;
    }
    const QString saved = c.elsewhere ? again : drawing;
    EXPECT_TRUE(PdfBlocks(saved).isEmpty());
    EXPECT_TRUE(ReadFile(saved).contains("String_Picture"));
    if (c.elsewhere) {
      EXPECT_EQ(ReadFile(drawing), other);
    }
    EXPECT_FALSE(PictureAt(*d, 3)->Stored_Content);
    // Nothing is left to ask about.
    ui->questions.clear();
    ASSERT_TRUE(Save(*d));
    EXPECT_TRUE(ui->questions.isEmpty()) << ui->questions.join(" | ").toStdString();
  }
}

// A picture named by a path relative to the drawing is written as it was
// named, byte for byte, whether its file was found or is missing and its
// search cancelled; the drawing moved with its folder of pictures keeps
// its links. Saved into another folder, each path leads from there to the
// same file, still relative; an absolute path stays as it was.
TEST_F(DocumentPicturesTest, PathsNamedRelativeToTheDrawingAreWrittenAsNamed) {
  const QString first = dir.filePath("site/one");
  Png(first + "/sub/here.png", Qt::red);
  Png(dir.filePath("fixed/abs.png"), Qt::blue);
  const QStringList named = {"sub/here.png", "gone/missing-00000.png", "./sub//here.png",
                             dir.filePath("fixed/abs.png")};
  WriteDrawing(first + "/plan.twkd",
               {{named[0], {}}, {named[1], {}}, {named[2], {}}, {named[3], {}}});
  const auto open = [&](const QString& path) {
    ui->files.clear();
    Ref<WDessin> d = Open(path, false);
    EXPECT_EQ(d->Dim_Liste, 4);
    return d;
  };
  {
    Ref<WDessin> d = open(first + "/plan.twkd");
    EXPECT_EQ(PictureAt(*d, 1)->Texte, first + "/sub/here.png");
    EXPECT_EQ(PictureAt(*d, 1)->MPict->image().pixelColor(1, 1), QColor(Qt::red));
    ASSERT_TRUE(Save(*d));
    EXPECT_EQ(PathLines(first + "/plan.twkd"), named);
  }
  // The folder moved whole, pictures and all.
  const QString moved = dir.filePath("moved/one");
  ASSERT_TRUE(QDir().mkpath(moved + "/sub"));
  ASSERT_TRUE(QFile::copy(first + "/plan.twkd", moved + "/plan.twkd"));
  ASSERT_TRUE(QFile::copy(first + "/sub/here.png", moved + "/sub/here.png"));
  Ref<WDessin> d = open(moved + "/plan.twkd");
  EXPECT_EQ(PictureAt(*d, 1)->Texte, moved + "/sub/here.png");
  EXPECT_EQ(PictureAt(*d, 3)->MPict->image().pixelColor(1, 1), QColor(Qt::red));
  ASSERT_TRUE(Save(*d));
  EXPECT_EQ(PathLines(moved + "/plan.twkd"), named);
  // Saved into another folder: from there to the same files.
  const QString other = dir.filePath("other/deeper");
  ASSERT_TRUE(QDir().mkpath(other));
  ASSERT_TRUE(Save(*d, other + "/copy.twkd"));
  EXPECT_EQ(PathLines(other + "/copy.twkd"),
            (QStringList{"../../moved/one/sub/here.png", "../../moved/one/gone/missing-00000.png",
                         "../../moved/one/sub/here.png", named[3]}));
  // They lead out of its folder: read once agreed.
  ui->answers = {0};
  Ref<WDessin> copy = Open(other + "/copy.twkd", true);
  ASSERT_EQ(copy->Dim_Liste, 4);
  EXPECT_EQ(PictureAt(*copy, 1)->MPict->image().pixelColor(1, 1), QColor(Qt::red));
}

// A picture file beside the drawing named by a thousand records, by two
// spellings of its path, and a file there that holds no picture named by a
// thousand more: the picture is read once, one bitmap shared by all its
// records, each keeping its path; the other file stands in for each.
TEST_F(DocumentPicturesTest, AFileNamedByManyRecordsIsReadOnceAndShared) {
  QImage page(60, 80, QImage::Format_RGB32);
  page.fill(Qt::darkCyan);
  ASSERT_TRUE(page.save(dir.filePath("page.png")));
  QFile notes(dir.filePath("notes.png"));
  ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
  notes.write("no picture in here");
  notes.close();
  std::vector<DrawnPicture> pictures;
  for (int i = 0; i < 2000; ++i)
    pictures.push_back({i % 2 ? "notes.png" : i % 4 ? "./page.png" : "page.png", {}});
  const QString drawing = dir.filePath("pages.twkd");
  WriteDrawing(drawing, pictures);
  Ref<WDessin> d = Open(drawing, false);
  ASSERT_EQ(d->Dim_Liste, 2000);
  const Picture* shared = PictureAt(*d, 1)->MPict.get();
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->Width(), 60);
  const Picture* standIn = PictureAt(*d, 2)->MPict.get();
  EXPECT_NE(standIn, shared);
  for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) {
    const Ref<Objet_Picture> p = PictureAt(*d, i);
    ASSERT_EQ(p->MPict.get(), i % 2 ? shared : standIn) << i;
    EXPECT_EQ(p->Path_As_Named, pictures[static_cast<std::size_t>(i - 1)].path) << i;
  }
}

// Missing files, in a reading that asks nothing else (as a symbol
// library's): a few are asked for as their records come, each file once
// however many records name it and whatever its search gave; many are
// asked for in one question per file, and skipping the rest asks nothing
// more.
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
      {"a few", {"a.png", "a.png", "b.png", "./a.png", "b.png"}, {}, 0, 2},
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
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) {
      EXPECT_EQ(PictureAt(*d, i)->Texte, QDir::cleanPath(dir.filePath(c.named[i - 1]))) << i;
      EXPECT_EQ(PictureAt(*d, i)->Path_As_Named, c.named[i - 1]) << i;
    }
  }
}

}  // namespace

namespace {

// Object records past what a save keeps in memory go on to a scratch file
// and are made once; where no scratch file is to be had, they are counted
// first, then made again straight into the file. Either way the drawing
// written is the one written through memory, byte for byte.
TEST_F(DocumentPicturesTest, RecordsTooLargeToKeepAreWrittenStraightToTheFile) {
  PdfFixtures::Page page{200, 100};
  const QByteArray pdf = PdfFixtures::Make({page});
  const QString drawing = dir.filePath("pdf.twkd");
  WriteDrawing(drawing, {{{}, pdf}, {"a.png", {}}, {{}, pdf}});
  Ref<WDessin> d = Open(drawing, false);
  ASSERT_EQ(d->Dim_Liste, 3);
  QBuffer whole;
  whole.open(QIODevice::WriteOnly);
  std::int64_t made = DocumentFile::Records_Made;
  ASSERT_TRUE(DocumentFile::Write_Document(*d, whole, false));
  EXPECT_EQ(DocumentFile::Records_Made - made, 3);
  struct KeptBack {
    qint64 before = DocumentFile::RecordsKeptInMemory();
    bool spill = DocumentFile::Records_Spill_To_Disk;
    qint64 room = DocumentFile::Records_Spill_Room;
    ~KeptBack() {
      DocumentFile::RecordsKeptInMemory() = before;
      DocumentFile::Records_Spill_To_Disk = spill;
      DocumentFile::Records_Spill_Room = room;
    }
  } kept;
  DocumentFile::RecordsKeptInMemory() = pdf.size();
  const struct {
    const char* what;
    bool spill;
    qint64 room;
    std::int64_t made;
  } cases[] = {{"kept on disk", true, -1, 3},
               {"no scratch file", false, -1, 6},
               {"the scratch file's disk full", true, pdf.size() / 2, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DocumentFile::Records_Spill_To_Disk = c.spill;
    DocumentFile::Records_Spill_Room = c.room;
    QBuffer straight;
    straight.open(QIODevice::WriteOnly);
    made = DocumentFile::Records_Made;
    ASSERT_TRUE(DocumentFile::Write_Document(*d, straight, false));
    EXPECT_EQ(DocumentFile::Records_Made - made, c.made);
    EXPECT_EQ(straight.data(), whole.data());
  }
  EXPECT_TRUE(PictureAt(*d, 1)->pdf_data.Held());
}

}  // namespace
