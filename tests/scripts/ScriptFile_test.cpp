// The script files' folder and reader: picture names stay inside the
// scripts folder, and the editor's reading of the program text keeps it as
// the file has it.
#include "scripts/ScriptFile.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>

#include "core/Module1.h"
#include "platform/Folders.h"
#include "platform/TextEncoding.h"
#include "scripts/TScript.h"
#include "support/TestSupport.h"

namespace {

class ScriptFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = Folders::Documents() + "/Tarnwick/Scripts";
    existed = QFileInfo(folder).exists();
    QDir().mkpath(folder);
  }
  void TearDown() override {
    if (!existed) QDir(folder).removeRecursively();
  }
  QString folder;
  bool existed = false;
};

TEST_F(ScriptFileTest, PictureNamesAreBareFileNamesInTheFolder) {
  const QString real = QFileInfo(folder).canonicalFilePath();
  EXPECT_EQ(Module1::GetFolderIconScript("up.png"), real + "/up.png");
  for (const char* bad : {"../up.png", "/etc/passwd", "sub/up.png", "..", ".", "", "a\\b.png"})
    EXPECT_EQ(Module1::GetFolderIconScript(bad), QString()) << bad;
  // A link in the folder that leads out of it is no picture of the folder.
  const QString outside = Folders::Documents() + "/outside-picture.png";
  QFile(outside).open(QIODevice::WriteOnly);
  QFile::link(outside, folder + "/link.png");
  EXPECT_EQ(Module1::GetFolderIconScript("link.png"), QString());
  QFile::remove(folder + "/link.png");
  QFile::remove(outside);
}

TEST_F(ScriptFileTest, TheTwoFormsOfTheProgramText) {
  const QString path = folder + "/two forms";
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  QByteArray bytes = "TWKD script\n1.00\nName\n\n\n0\n1\n0\n";
  for (int i = 0; i < 20; ++i) bytes += "\n";
  bytes += "line 1\r\nline 2\nline 3";
  f.write(bytes);
  f.close();
  TScript joined, raw;
  ASSERT_TRUE(ScriptFile::Read(path, joined, ScriptFile::SourceForm::JoinedLines));
  ASSERT_TRUE(ScriptFile::Read(path, raw, ScriptFile::SourceForm::Raw));
  EXPECT_EQ(joined.Source, "line 1\nline 2\nline 3");
  EXPECT_EQ(raw.Source, "line 1\r\nline 2\nline 3");
  EXPECT_TRUE(joined.FlRunImmediatly);
  // The joined form is the lines one by one, each without its ending.
  const struct {
    QByteArray rest;
    QString joined;
  } endings[] = {{"", ""},           {"\n", ""},          {"a\n", "a"},     {"a\r\n", "a"},
                 {"a\r", "a"},       {"a\n\r", "a\n"},    {"a\n\n", "a\n"}, {"a\r\r\n", "a\r"},
                 {"\r\n\r\n", "\n"}, {"a\rb\r\nc", "a\rb\nc"}};
  for (const auto& e : endings) {
    SCOPED_TRACE(e.rest.toStdString());
    ASSERT_TRUE(TestSupport::WriteWholeFile(path, bytes.first(bytes.indexOf("line 1")) + e.rest));
    TScript s;
    ASSERT_TRUE(ScriptFile::Read(path, s, ScriptFile::SourceForm::JoinedLines));
    EXPECT_EQ(s.Source, e.joined);
  }
  QFile::remove(path);
}

// A folder of hundreds of scripts, read side by side, gives the table in
// the order of the names, whatever else the folder holds: pictures and
// notes, a folder, a link to a script, hidden files.
TEST_F(ScriptFileTest, AFolderOfManyScriptsIsReadWholeInNameOrder) {
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  QStringList expected;
  for (int i = 0; i < 700; ++i) {
    const QString name = QString(i % 3 ? "s%1" : ".S%1").arg(i, 4, 10, QChar('0'));
    QByteArray bytes = "TWKD script\n1.00\n" + name.toUtf8() + "\n\n\n3\n0\n0\n";
    for (int k = 0; k < 20; ++k) bytes += "\n";
    ASSERT_TRUE(TestSupport::WriteWholeFile(folder + "/" + name, bytes + "Beep ' " + name.toUtf8()));
    expected << name;
  }
  ASSERT_TRUE(TestSupport::WriteWholeFile(folder + "/notes.txt", "my notes"));
  QDir(folder).mkdir("a folder");
  QFile::link(folder + "/s0001", folder + "/link to s0001");
  expected << "s0001";
  Module1::Load_Scripts();
  QStringList read;
  for (const Ref<TScript>& s : Module1::Tab_Script) {
    read << s->NameScript;
    EXPECT_EQ(s->Source, "Beep ' " + s->NameScript);
  }
  // QDir's own listing says the order.
  QStringList byName = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  byName.removeAll("notes.txt");
  ASSERT_EQ(read.size(), expected.size());
  for (qsizetype i = 0; i < byName.size(); ++i)
    EXPECT_EQ(read[i], byName[i] == "link to s0001" ? "s0001" : byName[i]) << i;
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  Module1::Load_Scripts();
}

// Bytes that are not UTF-8 in any line of a script file are kept as read
// (TextEncoding::FromUtf8Kept) in both forms, and written back as they were.
TEST_F(ScriptFileTest, BytesThatAreNotUtf8AreKeptThroughReadingAndWriting) {
  const QString path = folder + "/Latin";
  QByteArray bytes = "TWKD script\n1.00\nLatin\nup\xE9.png\n\n1\n1\n0\nPr\xE9nom\n";
  for (int i = 0; i < 9; ++i) bytes += "\n";
  bytes +=
      "d\xE9"
      "faut\n";
  for (int i = 0; i < 9; ++i) bytes += "\n";
  const QByteArray source = "GblScriptString1 = \"caf\xE9 \xFF\xFE\"\n";
  ASSERT_TRUE(TestSupport::WriteWholeFile(path, bytes + source));
  for (const auto form : {ScriptFile::SourceForm::Raw, ScriptFile::SourceForm::JoinedLines}) {
    TScript s;
    ASSERT_TRUE(ScriptFile::Read(path, s, form));
    EXPECT_EQ(TextEncoding::ToUtf8Kept(s.NameIconUp), "up\xE9.png");
    EXPECT_EQ(TextEncoding::ToUtf8Kept(s.DataInput[0]), "Pr\xE9nom");
    EXPECT_EQ(TextEncoding::ToUtf8Kept(s.DefaultInput[0]),
              "d\xE9"
              "faut");
    EXPECT_TRUE(TextEncoding::ToUtf8Kept(s.Source).startsWith(source.chopped(1)));
  }
  TScript raw;
  ASSERT_TRUE(ScriptFile::Read(path, raw, ScriptFile::SourceForm::Raw));
  ASSERT_TRUE(ScriptFile::Write(path, raw));
  EXPECT_EQ(TestSupport::ReadWholeFile(path), bytes + source + "\n");
  QFile::remove(path);
}

}  // namespace
