// A picture file written with its encoding on the program's pool: the bytes
// of an encoding on the calling thread, in every format, with one pool
// thread and two; a stop, a full disk, a folder that cannot be written and a
// shortfall of memory on the pool's thread keep the file that was there,
// leave nothing beside it and say what a write here says.
#include "platform/PictureFile.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <memory>
#include <optional>

#include "platform/WorkThreads.h"
#include "support/AllocationLimit.h"
#include "support/TestSupport.h"

namespace {

class PictureFileAwayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // Noise beside white, as a drawing's picture: several pieces of bytes in
    // every format but JPEG, and a file under a megabyte (whose digest is
    // taken on the writing thread), so that the encoding is the one job
    // handed over.
    picture = QImage(600, 400, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QRandomGenerator noise(11);
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width() / 2; ++x) picture.setPixel(x, y, noise.generate());
  }
  void TearDown() override { WorkThreads::Set_Threads(0); }

  static QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static void Put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QStringList Left() const {
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  }

  QTemporaryDir dir;
  QImage picture;
};

}  // namespace

TEST_F(PictureFileAwayTest, EncodedOnThePoolEachFormatWritesTheBytesOfAnEncodingHere) {
  for (const int threads : {1, 2}) {
    WorkThreads::Set_Threads(threads);
    for (const char* format : {"png", "jpeg", "bmp", "tiff"}) {
      SCOPED_TRACE(std::string(format) + ", threads " + std::to_string(threads));
      const QString here = dir.filePath("here." + QString::fromLatin1(format));
      const QString away = dir.filePath("away." + QString::fromLatin1(format));
      QString error;
      std::uint64_t handed = WorkThreads::Jobs_Handed;
      ASSERT_TRUE(PictureFile::Write(picture, here, format, error)) << error.toStdString();
      EXPECT_EQ(WorkThreads::Jobs_Handed - handed, 0u);
      std::int64_t steps = 0, lastWritten = -1;
      handed = WorkThreads::Jobs_Handed;
      ASSERT_TRUE(PictureFile::Write(picture, away, format, error, [&](std::int64_t written) {
        ++steps;
        lastWritten = written;
        return false;
      })) << error.toStdString();
      EXPECT_EQ(WorkThreads::Jobs_Handed - handed, 1u);
      const QByteArray bytes = Read(here);
      // Several pieces of bytes (a JPEG of it is one).
      if (std::string(format) != "jpeg") {
        ASSERT_GT(bytes.size(), 256 << 10);
      }
      EXPECT_TRUE(Read(away) == bytes);
      EXPECT_GE(steps, 1);
      // Every byte went through the writing thread, the last step after it
      // (a TIFF's header twice).
      EXPECT_GE(lastWritten, bytes.size());
      EXPECT_LE(lastWritten, bytes.size() + 64);
      if (std::string(format) != "jpeg") {
        EXPECT_EQ(QImage(away).convertToFormat(QImage::Format_RGB32), picture);
      }
    }
  }
}

// Stopped at its first step, or once its copy holds part of the picture:
// the file there keeps what it held, nothing is left beside it, and the
// pool is free for the next write (with one thread, the stopped encoding
// ends before the next begins).
TEST_F(PictureFileAwayTest, AStopKeepsTheOldFileWholeAndLeavesNothingBeside) {
  const QString path = dir.filePath("plan.tif");
  const QByteArray old = "the old picture";
  for (const int threads : {1, 2}) {
    WorkThreads::Set_Threads(threads);
    for (const bool partWritten : {false, true}) {
      SCOPED_TRACE(std::string(partWritten ? "part written" : "first step") + ", threads " +
                   std::to_string(threads));
      Put(path, old);
      QByteArray during;
      std::int64_t writtenAtStop = -1;
      QString error = "not cleared";
      EXPECT_FALSE(PictureFile::Write(picture, path, "tiff", error, [&](std::int64_t written) {
        if (partWritten && written == 0) return false;
        during = Read(path);
        writtenAtStop = written;
        return true;
      }));
      EXPECT_TRUE(error.isEmpty()) << error.toStdString();
      // The name held the old file while the copy was being written.
      EXPECT_EQ(during, old);
      if (partWritten) {
        EXPECT_GT(writtenAtStop, 0);
      }
      EXPECT_EQ(Read(path), old);
      EXPECT_EQ(Left(), QStringList{"plan.tif"});
    }
    QString error;
    ASSERT_TRUE(PictureFile::Write(picture, path, "tiff", error, [](std::int64_t) {
      return false;
    })) << error.toStdString();
    EXPECT_EQ(QImage(path).size(), picture.size());
  }
}

// Memory short on the pool's thread, in the encoder's own allocation
// (its rows' table) or in a piece of its bytes: told in the memory words,
// the old file as it was, nothing beside it; with the memory back, written.
TEST_F(PictureFileAwayTest, MemoryShortWhileEncodingKeepsTheOldFileAndSaysSo) {
  if (TestSupport::kAddressSanitized) GTEST_SKIP() << "the sanitizer's allocator is its own";
  const QString path = dir.filePath("plan.png");
  const QByteArray old = "the old picture";
  std::size_t refused = 0;
  std::size_t largest = 0;
  PictureFile::g_aroundEncoding = [&](const std::function<void()>& encode) {
    TestSupport::ScopedAllocationLimit limit(largest, 1);
    encode();
    refused = limit.Refused();
  };
  struct Back {
    ~Back() { PictureFile::g_aroundEncoding = nullptr; }
  } back;
  for (const std::size_t most : {std::size_t{1} << 10, std::size_t{200} << 10}) {
    SCOPED_TRACE(most);
    largest = most;
    Put(path, old);
    QString error;
    EXPECT_FALSE(
        PictureFile::Write(picture, path, "png", error, [](std::int64_t) { return false; }));
    EXPECT_EQ(refused, 1u);
    EXPECT_EQ(error.toStdString(), ("\"" + QDir::toNativeSeparators(path) +
                                    "\" could not be written: There is not enough memory to "
                                    "write this file; it was not saved, and a file of that "
                                    "name keeps what it held.")
                                       .toStdString());
    EXPECT_EQ(Read(path), old);
    EXPECT_EQ(Left(), QStringList{"plan.png"});
  }
  PictureFile::g_aroundEncoding = nullptr;
  QString error;
  ASSERT_TRUE(PictureFile::Write(picture, path, "png", error, [](std::int64_t) { return false; }))
      << error.toStdString();
  EXPECT_EQ(QImage(path).size(), picture.size());
}

// A disk without room (the file size bounded, as a full disk refuses) and a
// folder that cannot be written, for a new file and over one: encoded away,
// the write says the words a write here says, the old file stays as it was
// and nothing is left beside it.
TEST_F(PictureFileAwayTest, AFailedWriteSaysWhatAWriteHereSaysAndKeepsTheOldFile) {
  const QByteArray old = "the old picture";
  int n = 0;
  for (const bool full : {true, false}) {
    for (const bool exists : {false, true}) {
      SCOPED_TRACE(std::string(full ? "full disk" : "folder not writable") +
                   (exists ? ", over a file" : ", a new file"));
      QStringList told;
      const QString folder = dir.filePath(QString("case%1").arg(++n));
      ASSERT_TRUE(QDir().mkpath(folder));
      const QString path = folder + "/plan.png";
      if (exists) Put(path, old);
      for (const bool away : {false, true}) {
        std::optional<TestSupport::UnwritableFolder> closed;
        if (!full) {
          closed.emplace(folder);
          if (!closed->Made()) GTEST_SKIP() << "this machine writes any folder";
        }
        QString error;
        {
          std::optional<TestSupport::FileSizeLimit> limit;
          if (full) limit.emplace(64 << 10);
          const PictureFile::WriteStep step = [](std::int64_t) { return false; };
          EXPECT_FALSE(PictureFile::Write(picture, path, "png", error, away ? step : nullptr));
        }
        closed.reset();
        told << error;
        EXPECT_EQ(Read(path), exists ? old : QByteArray());
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  exists ? QStringList{"plan.png"} : QStringList{});
      }
      ASSERT_EQ(told.size(), 2);
      EXPECT_EQ(told[1].toStdString(), told[0].toStdString());
      // A bounded file size leaves the disk its room: told as a write cut
      // short, the disk perhaps full.
      EXPECT_TRUE(told[1].contains(full ? "could not be written whole: the disk may be full."
                                        : "cannot be written."))
          << told[1].toStdString();
    }
  }
}
