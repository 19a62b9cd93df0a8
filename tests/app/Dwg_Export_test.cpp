// Save as > DWG file... and File > Convert... through the fake converter:
// the target replaced only by a real result, an old target kept byte for
// byte on every failure, the activation flag and the pointer back on every
// path, and a folder's drawings converted one by one.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

#include "app/AppFixture.h"
#include "app/Module1_RecentFiles.h"
#include "core/Module1.h"
#include "document/Layer.h"
#include "dxf/DXF_Commands.h"
#include "dxf/DXF_Module.h"
#include "fileformat/DocumentFile.h"
#include "platform/Folders.h"

namespace {

class DwgExport : public DrawingAppFixture {
 protected:
  void SetUp() override {
    DrawingAppFixture::SetUp();
    ASSERT_TRUE(dir.isValid() && tools.isValid());
    const QString program = tools.filePath("TWKDtoDWG");
    ASSERT_TRUE(QFile::copy(TARNWICK_FAKE_CONVERTER, program));
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
    DXF_Module::SetConverterFolderForTests(tools.path());
    services->messages.clear();
    services->beeps = 0;
  }
  void TearDown() override {
    DXF_Module::SetConverterFolderForTests(QString());
    DXF_Module::g_state.Converter_Time_Limit_Ms = 120000;
    DXF_Module::g_state.Wrap_Output = nullptr;
    DrawingAppFixture::TearDown();
  }

  void Mode(const QByteArray& mode) { WriteTestFile(tools.filePath("dwg-mode.txt"), mode + "\n"); }

  static QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  // Every way out gives the activation flag and the tool's pointer back.
  static void ExpectRestored() {
    EXPECT_TRUE(Module1::fl_doActiv_WDessin);
    EXPECT_NE(
        QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor,
        Qt::WaitCursor);
  }

  static QStringList Leftovers() {
    return QDir(Folders::Temporary()).entryList({"TarnwickConvert-*"}, QDir::AllEntries);
  }

  // The drawing saved as a native file under exactly name in the folder.
  QString SavedDrawing(WDessin& d, const QString& name) {
    const QString path = dir.filePath(name);
    services->files.push_back(path);
    EXPECT_TRUE(DocumentFile::Enregistre_Fichier(d, true, false, false));
    EXPECT_TRUE(d.file.MyFile);
    const QString saved = d.file.MyFile ? d.file.MyFile->absoluteFilePath() : QString();
    if (saved != path) {
      QFile::remove(path);
      EXPECT_TRUE(QFile::rename(saved, path));
      d.file.MyFile = Ref<QFileInfo>::make(path);
    }
    return path;
  }

  QTemporaryDir dir;
  QTemporaryDir tools;
};

TEST_F(DwgExport, ASuccessfulConversionReplacesTheTargetAndLeavesNoTemporaryFile) {
  const QStringList before = Leftovers();
  const QString target = dir.filePath("plan.dwg");
  WriteTestFile(target, "old drawing");
  // The name typed without its extension is that of the old target: the
  // user is asked, and agrees.
  services->files.push_back(dir.filePath("plan"));
  services->answers = {0};
  ASSERT_TRUE(doc->HandleMenuItem("SaveasDWGfile"));
  ASSERT_EQ(services->questions.size(), 1);
  EXPECT_TRUE(services->questions[0].startsWith("\"plan.dwg\" already exists."));
  const QByteArray written = Read(target);
  ASSERT_TRUE(written.startsWith("DWG\n")) << written.left(40).toStdString();
  // The converter's input was the whole DXF export.
  EXPECT_TRUE(written.trimmed().endsWith("EOF"));
  EXPECT_TRUE(services->messages.isEmpty()) << services->messages.join('|').toStdString();
  QFile argsFile(tools.filePath("args.txt"));
  ASSERT_TRUE(argsFile.open(QIODevice::ReadOnly));
  const QStringList args = QString::fromUtf8(argsFile.readAll()).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(args.size(), 4);
  EXPECT_TRUE(args[0].endsWith("/TempDXFtoDWG.dxf"));
  EXPECT_TRUE(args[1].endsWith("/TempDWG.dwg"));
  EXPECT_EQ(args.mid(2), QStringList({"ACAD2000", "DWG"}));
  EXPECT_EQ(Leftovers(), before);
  ExpectRestored();
}

TEST_F(DwgExport, AFailedConversionKeepsTheOldTargetByteForByteAndSaysSo) {
  const QByteArray old("old\r\ndrawing\0bytes", 18);
  for (const char* mode : {"nothing", "exit1", "hang"}) {
    SCOPED_TRACE(mode);
    // A converter that hangs is given up after a moment; the others end
    // within the program's own bound, far beyond what they take.
    DXF_Module::g_state.Converter_Time_Limit_Ms = QByteArray(mode) == "hang" ? 1000 : 120000;
    Mode(mode);
    const QString target = dir.filePath(QString("plan-%1.dwg").arg(mode));
    WriteTestFile(target, old);
    services->files.push_back(target);
    services->messages.clear();
    ASSERT_TRUE(doc->HandleMenuItem("SaveasDWGfile"));
    EXPECT_EQ(Read(target), old);
    EXPECT_EQ(services->messages, QStringList{"This DWG file could not be converted."});
    ExpectRestored();
  }
  // Nothing was written where there was no file either.
  Mode("nothing");
  services->files.push_back(dir.filePath("new.dwg"));
  doc->HandleMenuItem("SaveasDWGfile");
  EXPECT_FALSE(QFile::exists(dir.filePath("new.dwg")));
}

// Refuses every write.
class RefusingDevice : public QIODevice {
 public:
  RefusingDevice() { open(WriteOnly); }
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char*, qint64) override { return -1; }
};

// The DXF written on the way fails: nothing is converted, the DWG there
// stays, and the message names the DWG the user asked for, not the DXF.
TEST_F(DwgExport, ADxfThatCouldNotBeWrittenIsNeverConverted) {
  const QString target = dir.filePath("plan.dwg");
  WriteTestFile(target, "old drawing");
  DXF_Module::g_state.Wrap_Output = [](QIODevice&) { return std::make_unique<RefusingDevice>(); };
  services->files.push_back(target);
  doc->HandleMenuItem("SaveasDWGfile");
  DXF_Module::g_state.Wrap_Output = nullptr;
  EXPECT_FALSE(QFile::exists(tools.filePath("args.txt")));
  EXPECT_EQ(Read(target), "old drawing");
  EXPECT_EQ(services->messages,
            QStringList{"\"plan.dwg\"\rFile error!\rThe new version could not be written "
                        "whole: the disk may be full."});
  ExpectRestored();
}

TEST_F(DwgExport, WithoutTheConverterOrATargetNothingChanges) {
  const QString target = dir.filePath("plan.dwg");
  WriteTestFile(target, "old drawing");
  // Cancelled save dialog.
  services->files.push_back(QString());
  ASSERT_TRUE(doc->HandleMenuItem("SaveasDWGfile"));
  EXPECT_FALSE(QFile::exists(tools.filePath("args.txt")));
  EXPECT_TRUE(services->messages.isEmpty());
  ExpectRestored();
  // The converter gone since start-up.
  QFile::remove(tools.filePath("TWKDtoDWG"));
  services->files.push_back(target);
  ASSERT_TRUE(doc->HandleMenuItem("SaveasDWGfile"));
  EXPECT_EQ(services->beeps, 2);
  EXPECT_EQ(services->messages, QStringList{"DWG module not found."});
  EXPECT_EQ(Read(target), "old drawing");
  ExpectRestored();
}

TEST_F(DwgExport, TheBatchExportNamesTheTargetAfterTheDrawingWithoutAsking) {
  const struct {
    const char* file;
    const char* dwg;
  } cases[] = {{"Plan.twkd", "Plan.dwg"},
               {"Plan2.TWKD", "Plan2.dwg"},
               {"Plan.bak", "Plan.bak.dwg"},
               {"Plan3", "Plan3.dwg"}};
  // A hidden layer: the batch still exports all layers, without the window.
  doc->drawing.Tab_Layers[0]->Fl_Visible = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    SavedDrawing(*doc, c.file);
    services->modals.clear();
    DXF_Module::DoSaveasDWGfile(*doc, false);
    EXPECT_TRUE(Read(dir.filePath(c.dwg)).startsWith("DWG\n"));
    EXPECT_TRUE(services->modals.isEmpty()) << services->modals.join('|').toStdString();
    EXPECT_TRUE(DXF_Module::Fl_AllLayers);
  }
}

TEST_F(DwgExport, FileConvertTurnsEachDrawingOfTheFolderIntoDwgAndNothingElse) {
  SavedDrawing(*doc, "a.twkd");
  SavedDrawing(*doc, "b.TWKD");
  const QString c = SavedDrawing(*doc, "c");
  QByteArray model = Read(c);
  model.replace(0, 4, "MTWKD");
  WriteTestFile(dir.filePath("m.mtwkd"), model);
  ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
  ASSERT_TRUE(QFile::copy(c, dir.filePath("sub/d.twkd")));
  WriteTestFile(dir.filePath("b.dwg"), "old");
  doc->file.MyFile = Ref<QFileInfo>();

  QMenuBar* bar = qobject_cast<QMainWindow*>(window)->menuBar();
  const auto recent = [&] {
    QStringList out;
    for (QAction* a : Module1::OpenRecentMenu(bar)->actions()) out << a->text();
    return out;
  };
  const QStringList recentBefore = recent();
  const std::int64_t untitled = Module1::Num_untitled;
  const qsizetype windows = Drawings(false).size();
  for (const bool present : {true, false}) {
    SCOPED_TRACE(present ? "converter present" : "converter removed");
    for (const char* dwg : {"a.dwg", "b.dwg", "c.dwg"}) QFile::remove(dir.filePath(dwg));
    if (!present) QFile::remove(tools.filePath("TWKDtoDWG"));
    services->messages.clear();
    services->beeps = 0;
    services->files.push_back(dir.path());
    App().DoConvert_Files();
    for (const char* dwg : {"a.dwg", "b.dwg", "c.dwg"})
      EXPECT_EQ(Read(dir.filePath(dwg)).startsWith("DWG\n"), present) << dwg;
    EXPECT_FALSE(QFile::exists(dir.filePath("m.dwg")));
    EXPECT_FALSE(QFile::exists(dir.filePath("m.mtwkd.dwg")));
    EXPECT_FALSE(QFile::exists(dir.filePath("sub.dwg")));
    EXPECT_FALSE(QFile::exists(dir.filePath("sub/d.dwg")));
    QStringList expected;
    if (!present) expected = QStringList(3, "DWG module not found.");
    expected << "3 converted files.";
    EXPECT_EQ(services->messages, expected);
    EXPECT_EQ(services->beeps, present ? 0 : 6);
    EXPECT_EQ(Module1::Num_untitled, untitled);
    EXPECT_EQ(recent(), recentBefore);
    EXPECT_FALSE(Module1::fl_Conversion);
    EXPECT_EQ(Drawings(false).size(), windows);
    EXPECT_EQ(Module1::FDessin, doc);
    ExpectRestored();
  }
}

TEST_F(DwgExport, FileConvertOfACancelledOrEmptyChoiceDoesNothing) {
  QTemporaryDir empty;
  for (const QString& choice : {QString(), empty.path(), dir.filePath("missing")}) {
    services->files.push_back(choice);
    App().DoConvert_Files();
    EXPECT_TRUE(services->messages.isEmpty());
    EXPECT_FALSE(Module1::fl_Conversion);
    ExpectRestored();
  }
}

}  // namespace
