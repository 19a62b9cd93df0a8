// Files the program holds outside its memory: a copy of a regular file
// whole and unchanged by what later happens to the file, names that lead to
// no file refused without waiting on them (as a picture file's reading
// refuses them), a file past the bound refused with its size, and nothing
// able to change what is held.
#include "platform/HeldFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>

#include "platform/FileEntry.h"
#include "platform/TextEncoding.h"

namespace {

QByteArray HeldTestBytes(qsizetype n, quint32 seed) {
  QByteArray bytes(n, Qt::Uninitialized);
  QRandomGenerator random(seed);
  for (char& c : bytes) c = static_cast<char>(random.bounded(256));
  return bytes;
}

void HeldTestWrite(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

TEST(HeldFile, ACopyIsTheFileAsItWasAndNothingChangesIt) {
  QTemporaryDir dir;
  const QString path = dir.filePath("plan.pdf");
  // More than one step of the copy and of a read.
  const QByteArray bytes = HeldTestBytes((3 << 20) + 17, 7);
  HeldTestWrite(path, bytes);
  const HeldFile::Copy copy = HeldFile::CopyOf(path, bytes.size());
  ASSERT_TRUE(copy.file);
  EXPECT_EQ(copy.refusal, HeldFile::Copy::None);
  EXPECT_EQ(copy.file->Size(), bytes.size());
  EXPECT_EQ(copy.file->Bytes(), bytes);
  char piece[5];
  EXPECT_EQ(copy.file->Read(bytes.size() - 3, piece, 5), 3);
  EXPECT_EQ(QByteArray(piece, 3), bytes.right(3));

  // The user's file rewritten: what is held stays.
  HeldTestWrite(path, "changed");
  EXPECT_EQ(copy.file->Bytes(), bytes);
  // Whoever holds the descriptor cannot write it, nor through its name.
  EXPECT_LT(::pwrite(copy.file->Descriptor(), "x", 1, 0), 0);
  const int again = ::open(QFile::encodeName(copy.file->Path()).constData(), O_RDWR);
  if (again >= 0) {
    EXPECT_LT(::write(again, "x", 1), 0);
    ::close(again);
  }
  QFile byName(copy.file->Path());
  ASSERT_TRUE(byName.open(QIODevice::ReadOnly));
  EXPECT_EQ(byName.readAll(), bytes);
  EXPECT_TRUE(::fcntl(copy.file->Descriptor(), F_GETFD) & FD_CLOEXEC);
}

TEST(HeldFile, NamesLeadingToNoFileAreRefusedWithoutWaitingOnThem) {
  QTemporaryDir dir;
  const QString pipe = dir.filePath("pipe.pdf");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  const QString device = dir.filePath("zero.pdf");
  ASSERT_TRUE(QFile::link("/dev/zero", device));
  const QString big = dir.filePath("big.pdf");
  HeldTestWrite(big, QByteArray(1000, 'x'));
  const struct {
    QString path;
    HeldFile::Copy::Refusal refusal;
    QString reason;
  } cases[] = {
      {pipe, HeldFile::Copy::NotAFile, "it is a named pipe, not a file"},
      {device, HeldFile::Copy::NotAFile,
       "it is a link to \"/dev/zero\", which is a device, not a file"},
      {dir.path(), HeldFile::Copy::NotAFile, "it is a folder, not a file"},
      {dir.filePath("none.pdf"), HeldFile::Copy::CannotOpen, "No such file or directory"},
      {big, HeldFile::Copy::TooLarge, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    const HeldFile::Copy copy = HeldFile::CopyOf(c.path, 999);
    EXPECT_FALSE(copy.file);
    EXPECT_EQ(copy.refusal, c.refusal);
    EXPECT_EQ(copy.reason, c.reason);
    // A picture file's reading takes only regular files the same way.
    QByteArray bytes;
    QString why;
    EXPECT_FALSE(FileEntry::ReadRegular(c.path, 999, bytes, &why));
    if (c.refusal == HeldFile::Copy::NotAFile) {
      EXPECT_EQ(why, c.reason);
    }
    EXPECT_TRUE(bytes.isEmpty());
    if (c.refusal != HeldFile::Copy::TooLarge) {
      EXPECT_TRUE(FileEntry::ReadRegularStart(c.path, 5).isEmpty());
    }
  }
  EXPECT_EQ(HeldFile::CopyOf(big, 999).size, 1000);
  EXPECT_TRUE(HeldFile::CopyOf(big, 1000).file);
  QByteArray whole;
  EXPECT_TRUE(FileEntry::ReadRegular(big, 1000, whole));
  EXPECT_EQ(whole, QByteArray(1000, 'x'));
  EXPECT_EQ(FileEntry::ReadRegularStart(big, 5), "xxxxx");
}

TEST(HeldFile, AWriterHoldsWhatItWasGivenPieceByPiece) {
  HeldFile::Writer w;
  const QByteArray bytes = HeldTestBytes(100000, 3);
  for (qsizetype at = 0; at < bytes.size(); at += 999) EXPECT_TRUE(w.Append(bytes.mid(at, 999)));
  EXPECT_EQ(w.Size(), bytes.size());
  const std::shared_ptr<const HeldFile> held = w.Finish();
  ASSERT_TRUE(held);
  EXPECT_EQ(held->Bytes(), bytes);
  EXPECT_EQ(HeldFile::Of("")->Size(), 0);
}

// Base64 decoded piece by piece is the whole text decoded, whatever the
// pieces, blanks, line breaks, padding or stray bytes in it.
TEST(Base64Decoder, PiecesDecodeAsTheWholeText) {
  const QByteArray bytes = HeldTestBytes(5000, 11);
  const QByteArray lines = TextEncoding::EncodeBase64(bytes, "\n");
  QByteArray odd = lines;
  odd.replace('\n', " \r\n\t");
  const QByteArray texts[] = {lines, odd, "QQ==QQ==", "Q", "QUJD!@#REVG", "====", ""};
  for (const QByteArray& text : texts) {
    for (qsizetype piece : {1, 3, 76, 77, 4096}) {
      SCOPED_TRACE(text.left(20).toStdString() + " in pieces of " + std::to_string(piece));
      TextEncoding::Base64Decoder decoder;
      QByteArray out;
      for (qsizetype at = 0; at < text.size(); at += piece)
        out += decoder.Feed(text.mid(at, piece));
      out += decoder.Finish();
      EXPECT_EQ(out, TextEncoding::DecodeBase64(text));
    }
  }
  EXPECT_EQ(TextEncoding::DecodeBase64(lines), bytes);
}

TEST(Base64Decoder, TheTextSizeIsThatOfTheEncoding) {
  for (qint64 n : {0, 1, 2, 3, 56, 57, 58, 114, 1000, 57 * 4096 + 1}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(TextEncoding::Base64TextSize(n),
              TextEncoding::EncodeBase64(QByteArray(n, 'a'), "\n").size());
  }
}

}  // namespace

namespace {

// Sets the bound on all held files for a while.
struct ScopedHeldTotal {
  explicit ScopedHeldTotal(qint64 limit) : before(HeldFile::TotalLimit()) {
    HeldFile::TotalLimit() = limit;
  }
  ~ScopedHeldTotal() { HeldFile::TotalLimit() = before; }
  qint64 before;
};

}  // namespace

// What all held files take together is bounded: a copy or a writing that
// would pass the bound is refused as such, what is let go is given back,
// and a writing cut short takes nothing.
TEST(HeldFile, AllHeldFilesTogetherStayWithinTheirBound) {
  QTemporaryDir dir;
  const QString path = dir.filePath("plan.pdf");
  const QByteArray bytes = HeldTestBytes(100000, 3);
  HeldTestWrite(path, bytes);
  const qint64 start = HeldFile::TotalHeld();
  ScopedHeldTotal bound(start + 250000);
  HeldFile::Copy first = HeldFile::CopyOf(path, bytes.size());
  HeldFile::Copy second = HeldFile::CopyOf(path, bytes.size());
  ASSERT_TRUE(first.file && second.file);
  EXPECT_EQ(HeldFile::TotalHeld(), start + 200000);
  const HeldFile::Copy third = HeldFile::CopyOf(path, bytes.size());
  EXPECT_FALSE(third.file);
  EXPECT_EQ(third.refusal, HeldFile::Copy::BeyondTotal);
  EXPECT_EQ(third.size, bytes.size());
  {
    HeldFile::Writer w;
    EXPECT_TRUE(w.Append(bytes.first(40000)));
    EXPECT_FALSE(w.Append(bytes.first(40000)));
    EXPECT_TRUE(w.BeyondTotal());
    EXPECT_FALSE(w.Finish());
  }
  EXPECT_EQ(HeldFile::TotalHeld(), start + 200000);
  second.file.reset();
  const HeldFile::Copy again = HeldFile::CopyOf(path, bytes.size());
  ASSERT_TRUE(again.file);
  EXPECT_EQ(again.file->Bytes(), bytes);
  first.file.reset();
  HeldFile::Writer w;
  EXPECT_TRUE(w.Append(bytes));
  const std::shared_ptr<const HeldFile> written = w.Finish();
  ASSERT_TRUE(written);
  EXPECT_EQ(HeldFile::TotalHeld(), start + 200000);
}
