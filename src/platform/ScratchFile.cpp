/*
 * Holds bytes in an unnamed temporary file through raw descriptor calls and pours them into a
 * QIODevice on request. size_ counts what the file holds, and the descriptor's offset is kept at
 * that same point for the next append; the reads use pread, which leaves the offset alone. Copying
 * and draining share one forward loop, while moving works from the end backwards and shrinks the
 * file as it goes.
 */
#include "platform/ScratchFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QIODevice>
#include <algorithm>
#include <cerrno>

#include "platform/FileEntry.h"

namespace {

int ScratchOpen(const QString& folder) {
  if (folder.isEmpty()) return -1;
  return ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
}

}  // namespace

std::unique_ptr<ScratchFile> ScratchFile::In(const QString& folder) {
  if (const int fd = ScratchOpen(folder); fd >= 0)
    return std::unique_ptr<ScratchFile>(new ScratchFile(fd, true, folder));
  const QString temp = QDir::tempPath();
  if (const int fd = ScratchOpen(temp); fd >= 0)
    return std::unique_ptr<ScratchFile>(new ScratchFile(fd, false, temp));
  return nullptr;
}

ScratchFile::~ScratchFile() { ::close(fd_); }

bool ScratchFile::Fail(int error) {
  why_ = FileEntry::SystemReason(error);
  return false;
}

bool ScratchFile::Append(QByteArrayView bytes) {
  if (bytes.isEmpty()) return true;
  // A negative limit_ means none. With a limit of 10 and 8 bytes held, 3 more make 11 and fail
  // before anything is written.
  if (limit_ >= 0 && size_ + bytes.size() > limit_) return Fail(ENOSPC);
  if (!FileEntry::WriteAll(fd_, bytes.data(), bytes.size())) {
    // Kept first, since the two calls below may overwrite errno.
    const int error = errno;
    // What was written of it is taken back: the file holds whole pieces.
    (void)::ftruncate(fd_, size_);
    (void)::lseek(fd_, size_, SEEK_SET);
    return Fail(error);
  }
  size_ += bytes.size();
  return true;
}

bool ScratchFile::Truncate(qint64 size) {
  if (size >= size_) return true;
  // ftruncate leaves the offset where it was; without the seek the next append would leave a gap
  // of zeros.
  if (::ftruncate(fd_, size) != 0 || ::lseek(fd_, size, SEEK_SET) != size) return Fail(errno);
  size_ = size;
  return true;
}

bool ScratchFile::CopyTo(QIODevice& out) { return Pour(out, false); }

bool ScratchFile::DrainTo(QIODevice& out) { return Pour(out, true); }

bool ScratchFile::Pour(QIODevice& out, bool giveBack) {
  QByteArray piece(1 << 20, Qt::Uninitialized);
  for (qint64 at = 0; at < size_;) {
    const ssize_t n = ::pread(fd_, piece.data(),
                              static_cast<size_t>(std::min<qint64>(piece.size(), size_ - at)), at);
    if (n < 0 && errno == EINTR) continue;
    // A read of 0 bytes before size_ is reached sets no errno, so it is told as EIO.
    if (n <= 0) return Fail(n < 0 ? errno : EIO);
    if (out.write(piece.constData(), n) != n) return false;
    // A file system that cannot punch holes keeps the room until the
    // file goes.
    if (giveBack) (void)::fallocate(fd_, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, at, n);
    at += n;
  }
  return true;
}

bool ScratchFile::MoveTo(QIODevice& out, QIODevice& seekable, qint64 offset,
                         const std::function<bool()>& stop) {
  // Small pieces: the room the bytes take twice for a moment.
  constexpr qint64 kPiece = 1 << 18;
  QByteArray piece(kPiece, Qt::Uninitialized);
  while (size_ > 0) {
    // 600000 bytes go as 337856 to the end, then 75712 to 337856, then 0 to 75712.
    const qint64 at = std::max<qint64>(0, size_ - kPiece);
    const qint64 n = size_ - at;
    for (qint64 got = 0; got < n;) {
      const ssize_t r = ::pread(fd_, piece.data() + got, static_cast<size_t>(n - got), at + got);
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) return Fail(r < 0 ? errno : EIO);
      got += r;
    }
    if (!seekable.seek(offset + at) || out.write(piece.constData(), n) != n) return false;
    // Written: its room here is given back before the next piece takes
    // more there.
    if (!Truncate(at)) return false;
    // Not asked once the file is empty, so a finished move returns true.
    if (stop && size_ > 0 && stop()) return false;
  }
  return true;
}
