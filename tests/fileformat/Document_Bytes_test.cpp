// Bytes that are not UTF-8 in a drawing's names and texts: kept as read and
// written back as read, whatever holds them (layers, layouts, views, page
// texts, a text, its styled form and its font, a picture's path), through
// undo, redo, copy and paste; a picture is found by its file name's bytes;
// the screen shows the replacement character in their place.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtWidgets/QLabel>
#include <algorithm>
#include <vector>

#include "dialogs/DialogRead.h"
#include "document/DrawingFixture.h"
#include "document/Layout.h"
#include "document/View_stored.h"
#include "fileformat/DocumentFile.h"
#include "objects/Objet_Picture.h"
#include "objects/Objet_String.h"
#include "platform/AsWritten.h"
#include "platform/FileEntry.h"
#include "platform/Picture.h"
#include "platform/TextEncoding.h"
#include "support/Building.h"
#include "support/TestSupport.h"

namespace {

// Bytes no UTF-8 reader decodes: a byte-order mark of UTF-16, an overlong
// "/", an encoded surrogate, a byte that begins nothing.
const QByteArray kOddBytes = "\xFF\xFE\xC0\xAF\xED\xA0\x80\xE9";

// A file of that name, its bytes given whatever they are: Qt's file
// classes would write it under another name.
bool WriteRawName(const QByteArray& path, const QByteArray& bytes) {
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool whole = ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())) ==
                     static_cast<ssize_t>(bytes.size());
  return ::close(fd) == 0 && whole;
}

QByteArray Png(QColor colour) {
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// The same bytes, or the first line where they differ.
void ExpectSameBytes(const QByteArray& got, const QByteArray& expected) {
  if (got == expected) return;
  const QList<QByteArray> a = got.split('\n'), b = expected.split('\n');
  for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
    const QByteArray x = i < a.size() ? a[i] : "(none)", y = i < b.size() ? b[i] : "(none)";
    if (x != y) {
      ADD_FAILURE() << "line " << i + 1 << ": " << x.toHex(' ').toStdString() << " | "
                    << y.toHex(' ').toStdString() << " (" << x.toStdString() << " | "
                    << y.toStdString() << ")";
      return;
    }
  }
}

class DocumentBytesTest : public DrawingTest {
 protected:
  QString Path(const QString& name) const { return QDir(folder).filePath(name); }

  // A drawing whose every name and text is a mark, with a text in a font
  // that is not installed and a picture linked beside it, saved by the
  // program: the file its marks are replaced in.
  QByteArray MarkedDrawing() {
    Ref<WDessin> d = NewDrawing(false);
    d->drawing.Tab_Layers[0]->NameLayer = "LAYERMARK";
    d->drawing.Cahier_Intitule = "PAGEMARKA ";
    d->drawing.Cahier_Intitule2 = " PAGEMARKB";
    auto layout = Ref<Layout>::make();
    layout->Name = "LAYOUTMARK";
    layout->Tab_Num_Layers = CheckedArray<std::int64_t>{0};
    d->drawing.Layers_Layout.Append(layout);
    auto view = Ref<View_stored>::make();
    view->name_view = "VIEWMARK";
    view->zoom_View = 1;
    d->drawing.Views_stored.Append(view);
    {
      auto building = TestSupport::Building(*d);
      building->Add_String("TEXTMARK and more words", 10, 10,
                           TextFormat{.size = 12, .font = "FONTMARK"}, ObjectStyle{});
      building->Add_Pict(Ref<Picture>::make(QImage::fromData(Png(Qt::red))), 10, 40, 30, 60,
                         Path("PICTMARK.png"));
    }
    EXPECT_TRUE(TestSupport::WriteWholeFile(Path("PICTMARK.png"), Png(Qt::red)));
    return SavedAs(*d, "marked.twkd");
  }

  Ref<WDessin> Open(const QString& path) {
    Ref<WDessin> d = NewDrawing(true);
    DocumentFile::Open_File(*d, QFileInfo(path), true);
    if (DialogRead::Exists()) DialogRead::Instance().Close();
    return d;
  }

  QByteArray SavedAs(WDessin& d, const QString& name) {
    ui->files.push_back(Path(name));
    EXPECT_TRUE(DocumentFile::Enregistre_Fichier(d, true, false, false));
    return TestSupport::ReadWholeFile(Path(name));
  }

  const QString folder = QDir(TestSupport::UserFoldersRoot()).filePath("bytes");
};

TEST_F(DocumentBytesTest, EveryNameAndTextKeepsItsBytesThroughOpenAndSave) {
  ASSERT_TRUE(QDir().mkpath(folder));
  const QByteArray marked = MarkedDrawing();
  ASSERT_FALSE(marked.isEmpty());
  // What the program writes of it once read (a text's place is measured
  // again when it is read).
  const QByteArray again = SavedAs(*Open(Path("marked.twkd")), "marked-again.twkd");
  struct Case {
    const char* what;
    QByteArray mark;
  };
  const std::vector<Case> cases = {
      {"a layer's name", "LAYERMARK"},
      {"the first page text", "PAGEMARKA"},
      {"the second page text", "PAGEMARKB"},
      {"a layout's name", "LAYOUTMARK"},
      {"a view's name", "VIEWMARK"},
      {"a text", "TEXTMARK"},
      // In the font line and in the styled text's table of fonts.
      {"a text's font", "FONTMARK"},
      // The picture is read from the file of that name.
      {"a picture's path", "PICTMARK"},
  };
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(marked.contains(c.mark));
    QByteArray odd = marked;
    odd.replace(c.mark, kOddBytes);
    QByteArray expected = again;
    expected.replace(c.mark, kOddBytes);
    const QString name = QString("odd-%1").arg(k++);
    ASSERT_TRUE(WriteRawName(FileEntry::Native(Path(name + ".twkd")), odd));
    if (c.mark == "PICTMARK") {
      ASSERT_TRUE(
          WriteRawName(QFile::encodeName(folder) + "/" + kOddBytes + ".png", Png(Qt::blue)));
    }
    ui->lastTitle.clear();
    Ref<WDessin> d = Open(Path(name + ".twkd"));
    EXPECT_TRUE(ui->lastTitle.isEmpty()) << "asked for " << ui->lastTitle.toStdString();
    EXPECT_FALSE(d->file.Read_Incomplete);
    ASSERT_EQ(d->Dim_Liste, 2);
    if (c.mark == "PICTMARK") {
      // Found by its bytes, and read.
      auto picture = d->Liste_Objet[2].as<Objet_Picture>();
      ASSERT_TRUE(picture && picture->MPict);
      EXPECT_EQ(picture->MPict->image().pixelColor(1, 1), QColor(Qt::blue));
      EXPECT_TRUE(TextEncoding::HasKeptBytes(picture->Texte));
    }
    if (c.mark == "LAYERMARK") {
      const QString layer = d->drawing.Tab_Layers[0]->NameLayer;
      EXPECT_TRUE(TextEncoding::HasKeptBytes(layer));
      // Shown with the replacement character in the bytes' place, one a
      // byte.
      EXPECT_EQ(TextEncoding::Shown(layer), QString(8, QChar::ReplacementCharacter));
    }
    const QByteArray saved = SavedAs(*d, name + "-saved.twkd");
    ExpectSameBytes(saved, expected);
    // Every place that held them holds them again.
    EXPECT_EQ(saved.count(kOddBytes), odd.count(kOddBytes));
  }
}

// A picture named relative to the drawing by a name in another encoding
// (Latin-1, as old archives hold them) is found beside the drawing, and
// written back as named; one not found keeps its name's bytes too.
TEST_F(DocumentBytesTest, APictureIsFoundByItsFileNamesBytes) {
  ASSERT_TRUE(QDir().mkpath(folder + "/sub"));
  const QByteArray native = QFile::encodeName(folder);
  ASSERT_TRUE(WriteRawName(native + "/caf\xE9.png", Png(Qt::green)));
  ASSERT_TRUE(WriteRawName(native + "/sub/\xE9t\xE9.png", Png(Qt::blue)));
  const QByteArray layers = "0 1 0\nA\t1\t7\t1\t1\t0\t1\t1\t1\t\t100\n";
  auto record = [](const QByteArray& path) {
    return "6\n0\n1\n1 100\n0\n0\n9\n9\nString_Pathname\n" + path + "\n0\n0 0\n0\n0\n";
  };
  const QByteArray drawing = "TWKD\n5.40\n3\n" + record("caf\xE9.png") +
                             record("sub/\xE9t\xE9.png") + record("gone/l\xE0.png") + layers;
  ASSERT_TRUE(TestSupport::WriteWholeFile(Path("latin.twkd"), drawing));
  ui->lastTitle.clear();
  Ref<WDessin> d = Open(Path("latin.twkd"));
  ASSERT_EQ(d->Dim_Liste, 3);
  const QColor expected[] = {Qt::green, Qt::blue};
  for (int i = 0; i < 2; ++i) {
    auto picture = d->Liste_Objet[i + 1].as<Objet_Picture>();
    ASSERT_TRUE(picture && picture->MPict);
    EXPECT_EQ(picture->MPict->image().pixelColor(1, 1), expected[i]) << i;
  }
  // The missing one was asked for by its name.
  EXPECT_TRUE(
      TextEncoding::Shown(ui->lastTitle).contains(QString::fromUtf8("gone/l\xEF\xBF\xBD.png")))
      << TextEncoding::Shown(ui->lastTitle).toStdString();
  const QByteArray saved = SavedAs(*d, "latin-saved.twkd");
  for (const QByteArray& named :
       {QByteArray("\ncaf\xE9.png\n"), QByteArray("\nsub/\xE9t\xE9.png\n"),
        QByteArray("\ngone/l\xE0.png\n")})
    EXPECT_TRUE(saved.contains(named)) << named.toStdString();
}

// What undo and redo give back, and what a copy pasted holds, keeps the
// bytes: a save after them writes them as the file held them.
TEST_F(DocumentBytesTest, UndoRedoAndCopyPasteKeepTheBytes) {
  ASSERT_TRUE(QDir().mkpath(folder));
  QByteArray marked = MarkedDrawing();
  for (const char* mark : {"LAYERMARK", "TEXTMARK", "FONTMARK", "PICTMARK"})
    marked.replace(mark, kOddBytes);
  ASSERT_TRUE(WriteRawName(FileEntry::Native(Path("odd.twkd")), marked));
  // What a save writes of it as read.
  const QByteArray asRead = SavedAs(*Open(Path("odd.twkd")), "as-read.twkd");
  ASSERT_TRUE(WriteRawName(QFile::encodeName(folder) + "/" + kOddBytes + ".png", Png(Qt::blue)));
  Ref<WDessin> d = Open(Path("odd.twkd"));
  ASSERT_EQ(d->Dim_Liste, 2);
  // Copied, deleted, and the deletion undone, redone and undone again:
  // the drawing as read.
  d->Selectionne_Objet(1, true);
  d->Selectionne_Objet(2, true);
  ASSERT_TRUE(d->HandleMenuItem("EditCopy"));
  ASSERT_TRUE(d->HandleMenuItem("EditClear"));
  ASSERT_EQ(d->Dim_Liste, 0);
  ASSERT_TRUE(d->HandleMenuItem("EditUndo"));
  ASSERT_TRUE(d->HandleMenuItem("EditRedo"));
  ASSERT_EQ(d->Dim_Liste, 0);
  ASSERT_TRUE(d->HandleMenuItem("EditUndo"));
  ASSERT_EQ(d->Dim_Liste, 2);
  ExpectSameBytes(SavedAs(*d, "undone.twkd"), asRead);
  // The copies pasted into another drawing keep their text, styled text,
  // font and path, and a save writes their bytes.
  Ref<WDessin> other = NewDrawing(true);
  ASSERT_TRUE(other->HandleMenuItem("EditPaste"));
  ASSERT_EQ(other->Dim_Liste, 2);
  const QByteArray pasted = SavedAs(*other, "pasted.twkd");
  auto text = other->Liste_Objet[1].as<Objet_String>();
  auto picture = other->Liste_Objet[2].as<Objet_Picture>();
  ASSERT_TRUE(text && picture);
  EXPECT_TRUE(pasted.contains("\n" + kOddBytes + " and more words\n"));
  EXPECT_TRUE(pasted.contains("\n" + kOddBytes + "\n"));
  EXPECT_TRUE(pasted.contains("\\fnil " + kOddBytes + ";"));
  EXPECT_TRUE(pasted.contains("\n" + QFile::encodeName(folder) + "/" + kOddBytes + ".png\n"));
  EXPECT_EQ(text->mFont, Objet_String::Stand_In_Font);
}

// Labels, titles, help tags and captions show each byte kept as the
// replacement character; the text itself keeps them.
TEST_F(DocumentBytesTest, WhatShowsOnScreenIsTheReplacementCharacter) {
  const QString name = TextEncoding::FromUtf8Kept("Plan \xFF & <b>x</b> [*]");
  const QString shown = QString::fromUtf8("Plan \xEF\xBF\xBD & <b>x</b> [*]");
  EXPECT_EQ(AsWritten::Caption(name), QString(shown).replace("&", "&&"));
  EXPECT_EQ(AsWritten::Title(name), QString(shown).replace("[*]", "[*][*]"));
  EXPECT_FALSE(AsWritten::ToolTip(name).contains(QChar(0xDCFF)));
  EXPECT_TRUE(AsWritten::ToolTip(name).contains(QChar::ReplacementCharacter));
  QWidget parent;
  QLabel* label = AsWritten::Label(name, &parent);
  EXPECT_EQ(label->text(), shown);
  EXPECT_EQ(name, TextEncoding::FromUtf8Kept("Plan \xFF & <b>x</b> [*]"));
}

}  // namespace
