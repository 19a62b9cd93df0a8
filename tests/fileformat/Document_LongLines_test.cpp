// A save never writes a line longer than the reader reads back: a drawing
// or a composed-line model that would need one is refused with a message
// naming what is too large, and the file it had stays. The longest line is
// made small here, for the writers and the reader alike.
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QTemporaryDir>

#include "document/DrawingFixture.h"
#include "fileformat/ComposedLineFiles.h"
#include "fileformat/DocumentFile.h"
#include "fileformat/DocumentLines.h"
#include "objects/Objet_ComposedLine.h"
#include "objects/Objet_Picture.h"
#include "objects/Objet_String.h"
#include "support/LooseObjects.h"
#include "support/TestSupport.h"

namespace {

constexpr qsizetype kLongLinesLimit = 4096;

QString LongLinesPath(const QString& name) {
  return QDir(TestSupport::UserFoldersRoot()).filePath(name);
}

QByteArray LongLinesRead(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What the message says after the name and the refusal, for a line of
// length bytes.
QString LongLinesProblem(qint64 length) {
  const QLocale locale;
  return QString(
             "is too large to be saved: it needs a line of %1, and a line of the file may hold "
             "at most %2, which is all the program reads back.")
      .arg(locale.formattedDataSize(length), locale.formattedDataSize(kLongLinesLimit));
}

class LongLinesTest : public DrawingTest {
 protected:
  bool SaveAs(WDessin& d, const QString& path) {
    ui->files.push_back(path);
    return DocumentFile::Enregistre_Fichier(d, true, false, false);
  }
  Ref<WDessin> Open(const QString& path) {
    Ref<WDessin> d = NewDrawing(true);
    DocumentFile::Open_File(*d, QFileInfo(path), false);
    return d;
  }

  DocumentFile::ScopedLongestLine limit{kLongLinesLimit};
};

}  // namespace

// Each way a line of a drawing grows past the bound: a text, a composed
// line whose model holds a picture, a layer's name. The save is refused
// naming it; the file keeps its last version, nothing goes to the Trash,
// and the drawing stays changed.
TEST_F(LongLinesTest, ASaveThatNeedsALineTooLongIsRefusedAndTheFileKept) {
  const QString path = LongLinesPath("long.twkd");
  struct Case {
    const char* what;
    std::function<void(WDessin&)> grow;
    QString named;
  };
  const std::vector<Case> cases = {
      {"a long text",
       [](WDessin& d) {
         TestSupport::Building(d)->Add_String(QString(kLongLinesLimit, 'a'), 20, 20,
                                              TextFormat{.size = 12}, ObjectStyle{});
       },
       "Object 2 of the drawing, a text, "},
      {"a composed line holding a picture",
       [](WDessin& d) {
         auto model = Objet_Dessin::Make<Objet_ComposedLine>();
         auto picture = Objet_Dessin::Make<Objet_Picture>();
         // Noise, which no compression makes small: its Base64 takes
         // more than the longest line.
         QImage noise(64, 64, QImage::Format_RGB32);
         std::uint32_t seed = 12345;
         for (int y = 0; y < 64; ++y)
           for (int x = 0; x < 64; ++x) noise.setPixel(x, y, seed = seed * 1664525 + 1013904223);
         picture->MPict = Ref<Picture>::make(noise);
         picture->LPointsX[1] = 10;
         picture->LPointsY[1] = 10;
         picture->Min_Max();
         model->listObjects.Append(picture);
         model->optionObjects.Append(0);
         model->baseLength = 10;
         TestSupport::Building(d)->Add_ComposedLine(model, 0, 0, 100, 0, ObjectStyle{});
       },
       "Object 2 of the drawing, a composed line, "},
      {"a layer's long name",
       [](WDessin& d) { d.drawing.Tab_Layers[0]->NameLayer = QString(kLongLinesLimit, 'L'); },
       "A name or text of the drawing's layers "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ref<WDessin> d = NewDrawing(true);
    TestSupport::Building(*d)->Add_Line(10, 10, 50, 50, ObjectStyle{.width = 1});
    ASSERT_TRUE(SaveAs(*d, path));
    const QByteArray before = LongLinesRead(path);
    const QStringList beside = QDir(LongLinesPath("")).entryList(QDir::Files);
    c.grow(*d);
    d->file.Fl_Fichiermodifie = true;
    ui->messages.clear();
    EXPECT_FALSE(DocumentFile::Enregistre_Fichier(*d, false, false, false));
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].startsWith("\"long.twkd\"\rThe drawing was not saved.\r" + c.named +
                                           "is too large to be saved: it needs a line"))
        << ui->messages[0].toStdString();
    EXPECT_TRUE(ui->messages[0].endsWith("and a line of the file may hold at most " +
                                         QLocale().formattedDataSize(kLongLinesLimit) +
                                         ", which is all the program reads back."));
    EXPECT_EQ(LongLinesRead(path), before);
    EXPECT_EQ(QDir(LongLinesPath("")).entryList(QDir::Files), beside);
    EXPECT_TRUE(d->file.Fl_Fichiermodifie);
  }
}

// The bound is the reader's own: a line of exactly the longest length is
// written and read back whole; one byte more and the save is refused.
TEST_F(LongLinesTest, ALineOfTheLongestLengthSavesAndOpensWhole) {
  for (const qsizetype length : {kLongLinesLimit, kLongLinesLimit + 1}) {
    SCOPED_TRACE(length);
    Ref<WDessin> d = NewDrawing(true);
    TestSupport::Building(*d)->Add_Line(10, 10, 50, 50, ObjectStyle{.width = 1});
    // A stored view's name is a line of its own.
    auto view = Ref<View_stored>::make();
    view->name_view = QString(length, 'v');
    view->zoom_View = 1;
    d->drawing.Views_stored.Append(view);
    const QString path = LongLinesPath(QString("view%1.twkd").arg(length));
    ui->messages.clear();
    const bool saved = SaveAs(*d, path);
    if (length > kLongLinesLimit) {
      EXPECT_FALSE(QFileInfo::exists(path));
      EXPECT_EQ(ui->messages,
                QStringList{"\"" + QFileInfo(path).fileName() +
                            "\"\rThe drawing was not saved.\rA name or text of the drawing's "
                            "stored views " +
                            LongLinesProblem(length)});
      continue;
    }
    ASSERT_TRUE(saved);
    Ref<WDessin> back = Open(path);
    EXPECT_FALSE(back->file.Read_Incomplete);
    ASSERT_EQ(back->drawing.Views_stored.Count(), 1);
    EXPECT_EQ(back->drawing.Views_stored[0]->name_view.size(), length);
    EXPECT_EQ(back->Dim_Liste, 1);
  }
}

// A composed-line model file the library would pass over at its next start
// (larger than it reads) is not written: the save says so and the models
// saved before stay as they were.
TEST_F(LongLinesTest, AModelTooLargeForItsFileIsNotSavedAndTheFolderKept) {
  QTemporaryDir dir;
  const QString folder = QDir(dir.path()).filePath("CompositeLines");
  auto model = [](qsizetype textLength) {
    auto m = Objet_Dessin::Make<Objet_ComposedLine>();
    auto text = Objet_Dessin::Make<Objet_String>();
    text->Texte = QString(textLength, 't');
    m->listObjects.Append(TestSupport::LooseLine(0, 0, 10, 0));
    m->listObjects.Append(text);
    m->optionObjects.Append(0);
    m->optionObjects.Append(0);
    m->baseLength = 10;
    return m;
  };
  ComposedLineFiles::Library library;
  library.Append(model(10));
  ASSERT_TRUE(ComposedLineFiles::Save(folder, library));
  const QByteArray before = LongLinesRead(QDir(folder).filePath("CompositeLine0"));
  library.Append(model(ComposedLineFiles::kMaxFileBytes));
  ui->messages.clear();
  EXPECT_FALSE(ComposedLineFiles::Save(folder, library));
  ASSERT_EQ(ui->messages.size(), 1);
  EXPECT_TRUE(
      ui->messages[0].contains("a model is too large to be saved: its file may hold at most " +
                               QLocale().formattedDataSize(ComposedLineFiles::kMaxFileBytes)))
      << ui->messages[0].toStdString();
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"CompositeLine0"});
  EXPECT_EQ(LongLinesRead(QDir(folder).filePath("CompositeLine0")), before);
}

// The bound holds wherever the writes cut the lines: a line of exactly the
// longest length passes, one byte more fails and nothing of that write goes
// on, and the whole is held to its own bound.
TEST(DocumentLines, TheBoundHoldsWhereverTheWritesCutTheLines) {
  struct Case {
    const char* what;
    QByteArray text;
    qint64 largest;
    bool refused;
  };
  const QByteArray longest(16, 'x');
  const std::vector<Case> cases = {
      {"short lines", "ab\ncd\n\nef\n", 0, false},
      {"a line of the longest length", "a\n" + longest + "\nb\n", 0, false},
      {"one byte more", "a\n" + longest + "y\nb\n", 0, true},
      {"the longest last, with no end", "a\n" + longest, 0, false},
      {"one byte more last, with no end", "a\n" + longest + "y", 0, true},
      {"the whole at its bound", "ab\ncd\n", 6, false},
      {"the whole one byte beyond", "ab\ncd\ne", 6, true},
  };
  for (const Case& c : cases) {
    for (const qsizetype piece : {1, 3, 7, 4096}) {
      SCOPED_TRACE(std::string(c.what) + ", written " + std::to_string(piece) + " at a time");
      QBuffer target;
      target.open(QIODevice::WriteOnly);
      DocumentLines lines(&target, longest.size(), c.largest);
      bool failed = false;
      for (qsizetype at = 0; at < c.text.size(); at += piece) {
        const QByteArray part = c.text.mid(at, piece);
        if (lines.write(part) != part.size()) failed = true;
      }
      EXPECT_EQ(failed, c.refused);
      EXPECT_EQ(lines.Refused(), c.refused);
      EXPECT_EQ(lines.Problem().isEmpty(), !c.refused);
      // What went on is what came before the refusing write.
      EXPECT_TRUE(c.text.startsWith(target.data()));
      if (!c.refused) {
        EXPECT_EQ(target.data(), c.text);
      }
    }
  }
  // The line that passed the bound is measured to its end for the message.
  QBuffer target;
  target.open(QIODevice::WriteOnly);
  DocumentLines lines(&target, 4);
  lines.write("ab\nabcdef");
  lines.write("ghij\nk");
  EXPECT_TRUE(lines.Overlong());
  EXPECT_EQ(lines.LineSeen(), 10);
}
