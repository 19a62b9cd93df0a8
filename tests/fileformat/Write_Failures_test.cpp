// Writes that cannot be made where the user asked, for every kind of file
// (a drawing, a DXF export, a picture): one set of words for each cause,
// the same whatever the file, and the file there stays as it was, with
// nothing left beside it.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>
#include <csignal>
#include <cstdio>
#include <functional>

#include "core/Translation.h"
#include "document/DrawingFixture.h"
#include "dxf/DXF_Export.h"
#include "dxf/DXF_Module.h"
#include "fileformat/DocumentFile.h"
#include "objects/Objet_Polygon.h"
#include "platform/FileEntry.h"
#include "platform/FileGate.h"
#include "platform/FileMessages.h"
#include "platform/PictureFile.h"
#include "platform/Trash.h"
#include "support/AllocationLimit.h"
#include "support/Building.h"
#include "support/TestSupport.h"

namespace {

// The kinds of file written, and how each tells the user.
enum class Writer { Drawing, Dxf, Picture };

// Whether a cause is the disk's room (told as a write's failure) rather
// than a write refused before it begins.
enum class When { Refused, Writing };

class WriteFailuresTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    drawing = NewDrawing();
    // Larger than the small disk below in every kind of file.
    for (int i = 0; i < 3000; ++i)
      TestSupport::Building(*drawing)->Add_Line(i, 0, i + 1, 100 + i, ObjectStyle{.width = 1});
    picture = QImage(512, 512, QImage::Format_RGB32);
    QRandomGenerator noise(7);
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, noise.generate());
  }

  // Writes the file of that kind at path; what the user was told.
  QString Write(Writer writer, const QString& path) {
    ui->messages.clear();
    switch (writer) {
      case Writer::Drawing:
        ui->files = {path};
        EXPECT_FALSE(DocumentFile::Enregistre_Fichier(*drawing, true, false, false));
        break;
      case Writer::Dxf:
        DXF_Module::Fl_AllLayers = true;
        EXPECT_FALSE(DXF_Module::DXF_Write_File(*drawing, path));
        break;
      case Writer::Picture: {
        QString error;
        EXPECT_FALSE(PictureFile::Write(picture, path, "png", error));
        return error;
      }
    }
    return ui->messages.join("|");
  }

  // What each kind of file says around the cause's words.
  static QString Told(Writer writer, When when, const QString& path, const QString& cause) {
    const QString name = "\"" + QFileInfo(path).fileName() + "\"\r";
    switch (writer) {
      case Writer::Drawing:
        return name +
               (when == When::Writing ? QStringLiteral("The drawing was not saved.")
                                      : Translation::dc_ErrorWritingFile()) +
               "\r" + cause;
      case Writer::Dxf:
        return name + (when == When::Writing ? "File error!" : "Error DXF file") + "\r" + cause;
      case Writer::Picture:
        return "\"" + QDir::toNativeSeparators(path) + "\" could not be written: " + cause;
    }
    return {};
  }

  QTemporaryDir dir;
  Ref<WDessin> drawing;
  QImage picture;
};

const char* WriterName(Writer w) {
  return w == Writer::Drawing ? "drawing" : w == Writer::Dxf ? "DXF export" : "picture";
}

}  // namespace

// Each cause, for a new file and one that is there, is told in its own
// words by every kind of file: a disk without room (named), a read-only
// disk, a read-only file, a folder that cannot be written and one where
// files may be added and none replaced (append-only). Where this machine
// cannot make a cause (a disk in memory, the administrator's flags), its
// rows are skipped.
TEST_F(WriteFailuresTest, EveryKindOfFileSaysOneSetOfWordsForEachCause) {
  const QByteArray old = "the old file\n" + QByteArray(16 << 10, 'o');
  struct Case {
    const char* what;
    When when;
    bool exists;
    // A disk in memory of this size for the folder, made read-only when
    // told; 0 for none.
    qint64 disk;
    bool readOnlyDisk;
    // Makes the cause where no disk is needed; false where it cannot.
    std::function<bool(const QString&folder, const QString&file)> make, unmake;
    std::function<QString(const QString& folder)> cause;
  };
  const auto room = [](const QString& folder) {
    return "There is no room left for it on the disk of \"" + folder +
           "\" (No space left on device).";
  };
  const auto readOnlyDisk = [](const QString&) {
    return QString("The disk it is on is read-only.");
  };
  const auto none = [](const QString&, const QString&) { return true; };
  std::unique_ptr<TestSupport::UnwritableFolder> closed;
  const std::vector<Case> cases = {
      {"no room, a new file", When::Writing, false, 64 << 10, false, none, none, room},
      {"no room, over a file", When::Writing, true, 64 << 10, false, none, none, room},
      {"a read-only disk, a new file", When::Refused, false, 1 << 20, true, none, none,
       readOnlyDisk},
      {"a read-only disk, over a file", When::Refused, true, 1 << 20, true, none, none,
       readOnlyDisk},
      {"a read-only file", When::Refused, true, 0, false,
       [](const QString&, const QString& file) {
         return QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup);
       },
       [](const QString&, const QString& file) {
         return QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
       },
       [](const QString&) { return QString("The file is read-only."); }},
      {"a folder that cannot be written, over a file", When::Refused, true, 0, false,
       [&](const QString& folder, const QString&) {
         closed = std::make_unique<TestSupport::UnwritableFolder>(folder);
         return closed->Made();
       },
       [&](const QString&, const QString&) {
         closed.reset();
         return true;
       },
       [](const QString& folder) { return "The folder \"" + folder + "\" cannot be written."; }},
      {"an append-only folder, a new file", When::Refused, false, 0, false,
       [](const QString& folder, const QString&) {
         return ::geteuid() == 0 && TestSupport::AppendOnlyFlag(folder, true);
       },
       [](const QString& folder, const QString&) {
         return TestSupport::AppendOnlyFlag(folder, false);
       },
       [](const QString& folder) {
         return "The folder \"" + folder +
                "\" is append-only: files may be added to it, none replaced or removed.";
       }},
  };
  int n = 0;
  for (const Case& c : cases) {
    for (const Writer writer : {Writer::Drawing, Writer::Dxf, Writer::Picture}) {
      SCOPED_TRACE(std::string(c.what) + ", " + WriterName(writer));
      const QString folder = dir.filePath(QString("case%1").arg(++n));
      ASSERT_TRUE(QDir().mkpath(folder));
      const QString file = folder + (writer == Writer::Drawing ? "/plan.twkd"
                                     : writer == Writer::Dxf   ? "/plan.dxf"
                                                               : "/plan.png");
      // What the write told, the file there after it, and what else the
      // folder holds.
      auto writeThere = [&] {
        const QString told = Write(writer, file);
        const QStringList left =
            QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        return (told + "\n" +
                (QFileInfo::exists(file)
                     ? TestSupport::ReadWholeFile(file) == old ? "the old file" : "another file"
                     : "no file") +
                "\n" + left.join(" "))
            .toUtf8();
      };
      auto oldThere = [&] {
        if (c.exists) TestSupport::WriteWholeFile(file, old);
      };
      std::optional<QByteArray> result;
      if (c.disk > 0) {
        result = TestSupport::OnDiskInMemory(folder, c.disk, oldThere, c.readOnlyDisk, writeThere);
        if (!result) continue;
      } else {
        oldThere();
        if (!c.make(folder, file)) {
          c.unmake(folder, file);
          continue;
        }
        result = writeThere();
        c.unmake(folder, file);
      }
      const QString expected = Told(writer, c.when, file, c.cause(folder));
      EXPECT_EQ(QString::fromUtf8(*result).toStdString(),
                (expected + "\n" + (c.exists ? "the old file" : "no file") + "\n" +
                 (c.exists ? QFileInfo(file).fileName() : QString()))
                    .toStdString());
    }
  }
}

// A drawing saved into its file (the saver may not give a new file the
// old one's owner) while another program appends to that file: the save
// is told as not made, with what the file holds now and where this
// version is (never as a matter of permissions), then the file is asked
// about as any changed on disk (cancelled here), and the drawing stays
// changed.
TEST_F(WriteFailuresTest, ADrawingSavedIntoItsFileWhileAnotherProgramAppendsStaysChanged) {
  const QString path = dir.filePath("plan.twkd");
  ui->files = {path};
  ASSERT_TRUE(DocumentFile::Enregistre_Fichier(*drawing, true, false, false));
  TestSupport::Building(*drawing)->Add_Line(0, 0, 50, 50, ObjectStyle{.width = 1});
  drawing->Enregistre_Undo(true);
  ASSERT_TRUE(drawing->file.Fl_Fichiermodifie);
  const QByteArray appended = "\nanother program's line\n";
  const QString said = dir.filePath("said");
  const TestSupport::Cut cut = TestSupport::RunKilledAt(
      [&] {
        FileGate::g_inPlaceStep = [&](FileGate::InPlaceStep step, qint64) {
          if (step != FileGate::InPlaceStep::Cutting) return;
          FileGate::g_inPlaceStep = nullptr;
          QFile f(path);
          if (f.open(QIODevice::Append)) f.write(appended);
        };
        ui->messages.clear();
        ui->questions.clear();
        const bool done = DocumentFile::Enregistre_Fichier(*drawing, false, false, false);
        TestSupport::WriteWholeFile(
            said, QStringList{done ? "saved" : "not saved",
                              drawing->file.Fl_Fichiermodifie ? "changed" : "unchanged",
                              QString::number(ui->questions.size()), ui->messages.join("|")}
                      .join('\n')
                      .toUtf8());
      },
      TestSupport::Call::Link, dir.filePath("nothing"), TestSupport::Disk::NotOwner);
  if (cut == TestSupport::Cut::NoTrace) GTEST_SKIP() << "no tracing of a child here";
  ASSERT_EQ(cut, TestSupport::Cut::Finished);
  const QStringList told = QString::fromUtf8(TestSupport::ReadWholeFile(said)).split('\n');
  ASSERT_GE(told.size(), 4);
  EXPECT_EQ(told[0].toStdString(), "not saved");
  EXPECT_EQ(told[1].toStdString(), "changed");
  EXPECT_EQ(told[2].toStdString(), "1");  // the question about the file on disk
  const QString message = told.mid(3).join('\n');
  EXPECT_TRUE(
      message.startsWith("\"plan.twkd\"\rThe drawing was not saved.\rAnother program wrote "
                         "into the file"))
      << message.toStdString();
  // Appended past the new version, longer than the old one: no version
  // of the other program's can be told, and the file is left as it is.
  EXPECT_TRUE(message.contains("\"plan.twkd\" now holds parts of several versions"))
      << message.toStdString();
  EXPECT_FALSE(message.contains("permissions")) << message.toStdString();
  EXPECT_TRUE(TestSupport::ReadWholeFile(path).endsWith(appended));
  EXPECT_EQ(drawing->file.MyFile->absoluteFilePath(), path);
}

// A drawing saved into its file over a longer version, the save killed as
// it cuts the file to the new size: the file holds the new drawing, its
// end line, then the old version's tail. Another user's program, whose
// record names no such write (here: a copy of the file elsewhere), reads
// it whole as the new drawing, without a word.
TEST_F(WriteFailuresTest, ADrawingWhoseSaveIntoTheFileWasCutBeforeItsCutReadsWhole) {
  const QString path = dir.filePath("plan.twkd");
  ui->files = {path};
  ASSERT_TRUE(DocumentFile::Enregistre_Fichier(*drawing, true, false, false));
  const std::int64_t objects = drawing->Dim_Liste;
  // The new version: its last thousand lines gone.
  {
    DocumentEdit edit(*drawing);
    edit.Remove_Range(objects - 999, 1000);
  }
  const TestSupport::Cut cut = TestSupport::RunKilledAt(
      [&] { DocumentFile::Enregistre_Fichier(*drawing, false, false, false); },
      TestSupport::Call::Truncate, path, TestSupport::Disk::NotOwner);
  if (cut == TestSupport::Cut::NoTrace) GTEST_SKIP() << "no tracing of a child here";
  ASSERT_EQ(cut, TestSupport::Cut::Killed);
  const QString elsewhere = dir.filePath("theirs.twkd");
  ASSERT_TRUE(TestSupport::WriteWholeFile(elsewhere, TestSupport::ReadWholeFile(path)));
  ui->messages.clear();
  Ref<WDessin> back = NewDrawing();
  DocumentFile::Open_File(*back, QFileInfo(elsewhere), true);
  EXPECT_EQ(back->Dim_Liste, objects - 1000);
  EXPECT_FALSE(back->file.Read_Incomplete);
  EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("|").toStdString();
}

// A write refused for a permission it had when it began, on a disk found
// full (a FAT disk through FUSE answers no room so), is told as no room on
// that disk; on a disk with room the system's words stand, and so do words
// that blame neither.
TEST(WriteFailureWords, APermissionRefusedOnAFullDiskIsToldAsNoRoom) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  using FileEntry::SystemReason;
  struct Case {
    const char* what;
    QString words;
    bool full;
    bool room;  // told as no room
  };
  const std::vector<Case> cases = {
      {"not permitted, full", SystemReason(EPERM), true, true},
      {"not permitted in Qt's words, full", "Cannot open file: " + SystemReason(EPERM), true, true},
      {"denied, full", SystemReason(EACCES), true, true},
      {"no words, full", QString(), true, true},
      {"no space, with room", SystemReason(ENOSPC), false, true},
      {"not permitted, with room", SystemReason(EPERM), false, false},
      {"an input error, full", SystemReason(EIO), true, false},
  };
  for (const bool full : {true, false}) {
    const QString folder = dir.filePath(full ? "full" : "room");
    ASSERT_TRUE(QDir().mkpath(folder));
    const std::optional<QByteArray> said = TestSupport::OnDiskInMemory(
        folder, 256 << 10,
        [&] {
          // Filled to its last block.
          QFile fill(folder + "/fill");
          if (full && fill.open(QIODevice::WriteOnly))
            while (fill.write(QByteArray(4096, 'f')) == 4096 && fill.flush()) {
            }
        },
        false,
        [&] {
          QStringList told;
          for (const Case& c : cases)
            if (c.full == full) told << FileMessages::WriteFailureIn(folder, c.words);
          return told.join('\n').toUtf8();
        });
    if (!said) GTEST_SKIP() << "no disk in memory can be made here";
    const QStringList told = QString::fromUtf8(*said).split('\n');
    int n = 0;
    for (const Case& c : cases) {
      if (c.full != full) continue;
      SCOPED_TRACE(c.what);
      ASSERT_LT(n, told.size());
      const QString& words = told[n++];
      EXPECT_EQ(FileMessages::NoRoom(words), c.room) << words.toStdString();
      if (c.room) {
        EXPECT_TRUE(words.startsWith("There is no room left for it on the disk of \"" + folder))
            << words.toStdString();
      } else {
        EXPECT_EQ(words, c.words);
      }
    }
  }
}

// Memory running out while a drawing is saved is told as this save's, in
// words of memory, not as a failure to report: the file keeps what it held,
// nothing is left beside it, and the drawing stays as it was, still to save.
// The save runs in a child whose address space ends a little above what it
// holds, as a limit set on the program does: 24 MB, which the drawing's
// text far exceeds, and under AddressSanitizer 64 MB more, whose own
// bookkeeping maps memory as the program allocates and ends the process
// where it cannot (the save's last large request, not that bookkeeping,
// is then what meets the limit).
TEST_F(WriteFailuresTest, ADrawingSaveThatRunsOutOfMemoryKeepsTheFileAndSaysWhy) {
  const QString path = dir.filePath("plan.twkd");
  ui->files = {path};
  ASSERT_TRUE(DocumentFile::Enregistre_Fichier(*drawing, true, false, false));
  const QByteArray before = TestSupport::ReadWholeFile(path);
  const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
  // A polygon whose record takes far more than the room left.
  auto polygon = Objet_Dessin::Make<Objet_Polygon>();
  CheckedArray<double> xs, ys;
  for (int k = 0; k < 2'000'000; ++k) {
    xs.Append(k + 0.123456789);
    ys.Append(k % 977 + 0.987654321);
  }
  polygon->LPointsX = xs;
  polygon->LPointsY = ys;
  TestSupport::Building(*drawing)->Add_StoredObject(polygon, ObjectStyle{});
  const std::int64_t objects = drawing->Dim_Liste;
  drawing->file.Fl_Fichiermodifie = true;
  ui->messages.clear();
  const QString said = dir.filePath("said");
  const pid_t child = ::fork();
  if (child == 0) {
    long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
      if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
      std::fclose(statm);
    }
    if (pages <= 0) ::_exit(3);
    const rlim_t margin =
        rlim_t{24 << 20} + (TestSupport::kAddressSanitized ? rlim_t{64 << 20} : 0);
    const rlim_t room = static_cast<rlim_t>(pages) * ::sysconf(_SC_PAGESIZE) + margin;
    const struct rlimit limit = {room, RLIM_INFINITY};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(3);
    const bool saved = DocumentFile::Enregistre_Fichier(*drawing, false, false, false);
    const bool modified = drawing->file.Fl_Fichiermodifie;
    const bool kept = drawing->Dim_Liste == objects && drawing->file.WName == "plan.twkd";
    const struct rlimit unlimited = {RLIM_INFINITY, RLIM_INFINITY};
    ::setrlimit(RLIMIT_AS, &unlimited);
    const QByteArray text = QByteArray(saved ? "saved" : "not saved") +
                            (modified ? " modified" : "") + (kept ? " kept" : "") + "|" +
                            ui->messages.join("|").toUtf8();
    ::_exit(TestSupport::WriteWholeFile(said, text) ? 0 : 2);
  }
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_TRUE(TestSupport::WaitChild(child, &status));
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "no address-space limit here";
  ASSERT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(QString::fromUtf8(TestSupport::ReadWholeFile(said)),
            "not saved modified kept|\"plan.twkd\"\rThe drawing was not saved.\rThere is not "
            "enough memory to save it; a file of that name keeps what it held, and the drawing "
            "is as it was.");
  QFile::remove(said);
  EXPECT_EQ(TestSupport::ReadWholeFile(path), before);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), files);
}

// Memory running out at any one allocation of a save, with none to be had
// while that failure unwinds: each ends with the drawing saved, or with the
// shortfall told in words of memory and the file as it was; nothing is left
// beside the file, nothing is reported as a crash, and the program goes on
// (a clean-up that needs memory it cannot have would end it). Every
// allocation of a small save is tried, in a child, which writes down which
// one it tries so that an end of the child names it.
TEST_F(WriteFailuresTest, ASaveShortOfMemoryAtAnyAllocationIsMadeOrToldAndTheProgramGoesOn) {
  Ref<WDessin> small = NewDrawing();
  TestSupport::Building(*small)->Add_Line(0, 0, 10, 10, ObjectStyle{.width = 1});
  TestSupport::Building(*small)->Add_Line(5, 0, 5, 50, ObjectStyle{.width = 2});
  // An outline whose record is written in pieces, memory asked for between
  // them while the stream holds part of it.
  auto polygon = Objet_Dessin::Make<Objet_Polygon>();
  CheckedArray<double> xs, ys;
  for (int k = 0; k < 3000; ++k) {
    xs.Append(k * 0.5);
    ys.Append(k % 17 * 0.25);
  }
  polygon->LPointsX = xs;
  polygon->LPointsY = ys;
  TestSupport::Building(*small)->Add_StoredObject(polygon, ObjectStyle{});
  const QString path = dir.filePath("small.twkd");
  ui->files = {path};
  ASSERT_TRUE(DocumentFile::Enregistre_Fichier(*small, true, false, false));
  // A save of an unchanged drawing writes the same bytes again.
  small->file.Fl_Fichiermodifie = true;
  ASSERT_TRUE(DocumentFile::Enregistre_Fichier(*small, false, false, false));
  const QByteArray bytes = TestSupport::ReadWholeFile(path);
  // A save made keeps the version it replaced beside the file where the
  // trash could not take it; one not made leaves the folder as it was.
  auto listed = [&](bool kept) {
    QStringList there = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    if (!kept) there.removeIf([](const QString& e) { return e.startsWith("small.twkd_"); });
    return there;
  };
  QStringList files = listed(true);
  const QString memoryWords =
      "\"small.twkd\"\rThe drawing was not saved.\rThere is not enough memory to save it; a file "
      "of that name keeps what it held, and the drawing is as it was.";
  const QTemporaryDir notes;
  ASSERT_TRUE(notes.isValid());
  const QString trying = notes.filePath("trying"), faults = notes.filePath("faults");
  const pid_t child = ::fork();
  if (child == 0) {
    QByteArray found;
    std::size_t tried = 0;
    for (std::size_t n = 1;; ++n) {
      if (!TestSupport::WriteWholeFile(trying, QByteArray::number(qulonglong(n)))) ::_exit(2);
      small->file.Fl_Fichiermodifie = true;
      ui->messages.clear();
      bool saved = false, failed = false;
      {
        const TestSupport::FailingAllocation fail(n);
        saved = DocumentFile::Enregistre_Fichier(*small, false, false, false);
        failed = fail.Failed();
      }
      if (!failed) break;
      ++tried;
      const QString told = ui->messages.join("|");
      QStringList wrong;
      if (saved ? !told.isEmpty() : told != memoryWords) wrong << "told: " + told;
      if (saved == small->file.Fl_Fichiermodifie) wrong << "modified as not saved";
      if (TestSupport::ReadWholeFile(path) != bytes) wrong << "the file changed";
      if (saved ? listed(false) != QStringList{"small.twkd"} : listed(true) != files)
        wrong << "left: " + listed(true).join(" ");
      files = listed(true);
      if (!wrong.isEmpty() && found.count('\n') < 8)
        found += (saved ? "saved, " : "not saved, ") + QByteArray("allocation ") +
                 QByteArray::number(qulonglong(n)) + ": " + wrong.join("; ").toUtf8() + "\n";
    }
    // The sweep reached past the save's last allocation, through many.
    if (tried < 100) found += "only " + QByteArray::number(qulonglong(tried)) + " tried\n";
    ::_exit(TestSupport::WriteWholeFile(faults, found) ? 0 : 2);
  }
  TestSupport::ExpectSweepChildClean(child, trying, faults);
}

// A drawing saved into its file (the saver may not give a new file the
// old one's owner), killed once its bytes are in and before its last step:
// the file bears the save's mark, and another reader (another user's copy
// of the program, which knows nothing of this user's record) tells it for
// a save cut short and reads none of it. The saver's next start finishes
// the save, whose every byte was in, and the file then reads as the new
// drawing without a word.
TEST_F(WriteFailuresTest, ADrawingSaveIntoItsFileCutShortIsToldByEveryReaderUntilSettled) {
  const QString path = dir.filePath("plan.twkd");
  ui->files = {path};
  ASSERT_TRUE(DocumentFile::Enregistre_Fichier(*drawing, true, false, false));
  TestSupport::Building(*drawing)->Add_Line(0, 0, 50, 50, ObjectStyle{.width = 1});
  drawing->Enregistre_Undo(true);
  const std::int64_t objects = drawing->Dim_Liste;
  const TestSupport::Cut cut = TestSupport::RunKilledAt(
      [&] {
        FileGate::g_inPlaceStep = [](FileGate::InPlaceStep step, qint64) {
          if (step == FileGate::InPlaceStep::Written) ::kill(::getpid(), SIGKILL);
        };
        DocumentFile::Enregistre_Fichier(*drawing, false, false, false);
      },
      TestSupport::Call::Link, dir.filePath("nothing"), TestSupport::Disk::NotOwner);
  if (cut == TestSupport::Cut::NoTrace) GTEST_SKIP() << "no tracing of a child here";
  ASSERT_EQ(cut, TestSupport::Cut::Finished);
  ASSERT_TRUE(TestSupport::ReadWholeFile(path).startsWith("TWKD\nCUT!"));
  auto read = [&](std::int64_t expected, bool told) {
    Ref<WDessin> other = NewDrawing();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ui->messages.clear();
    DocumentFile::Open_Device(*other, file, true);
    EXPECT_EQ(other->Dim_Liste, expected);
    EXPECT_EQ(other->file.Read_Incomplete, told);
    ASSERT_EQ(ui->messages.size(), told ? 1 : 0) << ui->messages.join("|").toStdString();
    if (told) {
      EXPECT_TRUE(ui->messages[0].contains("A save into it was cut short"))
          << ui->messages[0].toStdString();
    }
  };
  read(0, true);
  Trash::ClearOwnLeftovers();
  read(objects, false);
  // At most the version the save replaced, kept as any replaced version is.
  const QStringList left = Trash::OnRecord(path);
  EXPECT_LE(left.size(), 1) << left.join(" ").toStdString();
  for (const QString& e : left) EXPECT_TRUE(QFileInfo(e).fileName().startsWith("plan.twkd_"));
}

// Save as over a file already there (a Tarnwick file, a DXF file), memory
// short at each allocation of the command in turn: each run ends with the
// file written as an unhindered run writes it and nothing said, or told
// once in words of memory with the old file whole and the folder as it
// was, and the program goes on.
TEST_F(WriteFailuresTest, ASaveAsShortOfMemoryAtAnyAllocationIsMadeOrToldAndTheOldFileStays) {
  struct Case {
    const char* item;
    const char* name;
    // A layer hidden: the export asks which layers go, its window made and
    // answered OK in every run. Only the program's own allocations fail
    // then, as Qt's libraries cannot unwind a failure of their own.
    bool hidden;
  };
  const Case cases[] = {{"SaveasTarnwickfile", "plan.twkd", false},
                        {"SaveasDXFfile", "plan.dxf", false},
                        {"SaveasDXFfile", "layers.dxf", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<WDessin> small = NewDrawing();
    TestSupport::Building(*small)->Add_Line(0, 0, 10, 10, ObjectStyle{.width = 1});
    TestSupport::Building(*small)->Add_Rect(5, 0, 25, 50, ObjectStyle{.width = 2});
    small->drawing.Tab_Layers[0]->Fl_Visible = !c.hidden;
    ui->onModal = [](QDialog& box) {
      if (auto* ok = box.findChild<QPushButton*>("PushButton1")) ok->click();
    };
    const QString path = dir.filePath(c.name);
    const QByteArray old = "the old file\n";
    // The folder holds the old file alone before each run.
    const auto setUp = [&] {
      for (const QString& e : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
        if (e != c.name) QFile::remove(dir.filePath(e));
      ASSERT_TRUE(TestSupport::WriteWholeFile(path, old));
      small->file.Fl_Fichiermodifie = true;
      ui->files = {path};
      ui->messages.clear();
      // An hour apart: the same words are told again, not taken for a
      // repeat.
      ui->ticks += 60 * 60 * 60;
      DXF_Module::Hex_Handle = 77;
    };
    setUp();
    ui->modals.clear();
    ASSERT_TRUE(small->HandleMenuItem(c.item));
    ASSERT_TRUE(ui->messages.isEmpty()) << ui->messages.join("|").toStdString();
    EXPECT_EQ(ui->modals.size(), c.hidden ? 1 : 0);
    const QByteArray written = TestSupport::ReadWholeFile(path);
    ASSERT_NE(written, old);
    const QTemporaryDir notes;
    ASSERT_TRUE(notes.isValid());
    const QString trying = notes.filePath("trying"), faults = notes.filePath("faults");
    const bool failingBefore = ::testing::Test::HasFailure();
    const pid_t child = ::fork();
    if (child == 0) {
      QByteArray found;
      std::size_t tried = 0, told = 0;
      for (std::size_t n = 1;; ++n) {
        if (!TestSupport::WriteWholeFile(trying, QByteArray::number(qulonglong(n)))) ::_exit(2);
        setUp();
        const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        bool failed = false;
        {
          const TestSupport::FailingAllocation fail(n, c.hidden);
          (void)small->HandleMenuItem(c.item);
          failed = fail.Failed();
        }
        if (!failed) break;
        ++tried;
        QStringList wrong;
        const QByteArray now = TestSupport::ReadWholeFile(path);
        if (now == written) {
          if (!ui->messages.isEmpty()) wrong << "written, told: " + ui->messages.join("|");
        } else {
          ++told;
          if (ui->messages.size() != 1 || !ui->messages[0].contains("not enough memory") ||
              ui->messages[0].contains("Crash!"))
            wrong << "told: " + ui->messages.join("|");
          if (now != old) wrong << "the old file changed";
          if (QDir(dir.path()).entryList(QDir::Files | QDir::Hidden) != before)
            wrong << "left: " + QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(" ");
        }
        if (!wrong.isEmpty() && found.count('\n') < 8)
          found += "allocation " + QByteArray::number(qulonglong(n)) + ": " +
                   wrong.join("; ").toUtf8() + "\n";
      }
      if (tried < 30 || told == 0)
        found += "tried " + QByteArray::number(qulonglong(tried)) + ", told " +
                 QByteArray::number(qulonglong(told)) + "\n";
      if (!failingBefore && ::testing::Test::HasFailure())
        found += "a check failed in the child (told above)\n";
      ::_exit(TestSupport::WriteWholeFile(faults, found) ? 0 : 2);
    }
    TestSupport::ExpectSweepChildClean(child, trying, faults);
    ui->onModal = nullptr;
  }
}
