#include "platform/HeldFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QtCore/QFile>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <vector>

#include "platform/FileEntry.h"

namespace {

int NewHeldDescriptor() { return ::memfd_create("tarnwick-held", MFD_CLOEXEC | MFD_ALLOW_SEALING); }

bool NoRoomError(int error) { return error == ENOSPC || error == ENOMEM || error == EFBIG; }

// What every held file and writer takes, counted as it is written.
std::atomic<qint64> g_heldTotal{0};

// Takes n bytes of the total, unless that passes the limit.
bool TakeHeld(qint64 n) {
  qint64 now = g_heldTotal.load();
  do {
    if (n > 0 && now + n > HeldFile::TotalLimit()) return false;
  } while (!g_heldTotal.compare_exchange_weak(now, now + n));
  return true;
}

void GiveHeld(qint64 n) { g_heldTotal -= n; }

// Copies size bytes from in (read from where it stands) to out; the system
// copies them without passing through this process where it can.
bool CopyBytes(int in, int out, qint64 size, int& error) {
  qint64 left = size;
  bool inKernel = true;
  std::vector<char> buffer;
  while (left > 0) {
    if (inKernel) {
      const ssize_t n =
          ::sendfile(out, in, nullptr, static_cast<size_t>(std::min<qint64>(left, 1 << 30)));
      if (n > 0) {
        left -= n;
        continue;
      }
      if (n == 0) return true;  // the file became shorter: what it holds now
      if (errno == EINTR) continue;
      if (errno != EINVAL && errno != ENOSYS) {
        error = errno;
        return false;
      }
      inKernel = false;
      buffer.resize(1 << 20);
    }
    const ssize_t n =
        ::read(in, buffer.data(), static_cast<size_t>(std::min<qint64>(left, 1 << 20)));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = errno;
      return false;
    }
    if (n == 0) return true;
    if (!FileEntry::WriteAll(out, buffer.data(), n)) {
      error = errno;
      return false;
    }
    left -= n;
  }
  return true;
}

}  // namespace

HeldFile::~HeldFile() {
  if (fd_ >= 0) ::close(fd_);
  GiveHeld(size_);
}

qint64& HeldFile::TotalLimit() {
  static qint64 limit = [] {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long page = ::sysconf(_SC_PAGESIZE);
    // A system that does not tell: as much as two PDFs of the largest a
    // drawing keeps.
    if (pages <= 0 || page <= 0) return qint64{4} << 30;
    return static_cast<qint64>(pages) * page / 2;
  }();
  return limit;
}

qint64 HeldFile::TotalHeld() { return g_heldTotal.load(); }

std::shared_ptr<const HeldFile> HeldFile::Sealed(int fd, qint64 size) {
  // Nothing changes it from now on, whoever holds its descriptor.
  ::fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL);
  ::lseek(fd, 0, SEEK_SET);
  return std::shared_ptr<const HeldFile>(new HeldFile(fd, size));
}

HeldFile::Copy HeldFile::CopyOf(const QString& path, qint64 limit) {
  Copy c;
  const QByteArray name = FileEntry::Native(path);
  // Opened without waiting on whatever a name may lead to: a pipe or a
  // device is told apart before anything is read.
  const int in = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (in < 0) {
    c.refusal = Copy::CannotOpen;
    c.reason = FileEntry::SystemReason(errno);
    return c;
  }
  struct stat st {};
  if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(in);
    c.refusal = Copy::NotAFile;
    c.reason = FileEntry::NotAFile(path);
    if (c.reason.isEmpty()) c.reason = QStringLiteral("it is not a file");
    return c;
  }
  c.size = st.st_size;
  if (st.st_size > limit) {
    ::close(in);
    c.refusal = Copy::TooLarge;
    return c;
  }
  if (!TakeHeld(st.st_size)) {
    ::close(in);
    c.refusal = Copy::BeyondTotal;
    return c;
  }
  const int out = NewHeldDescriptor();
  int error = out < 0 ? errno : 0;
  if (out >= 0 && !CopyBytes(in, out, st.st_size, error)) {
    ::close(out);
    ::close(in);
    GiveHeld(st.st_size);
    c.refusal = NoRoomError(error) ? Copy::NoRoom : Copy::CannotOpen;
    c.reason = FileEntry::SystemReason(error);
    return c;
  }
  ::close(in);
  if (out < 0) {
    GiveHeld(st.st_size);
    c.refusal = Copy::NoRoom;
    c.reason = FileEntry::SystemReason(error);
    return c;
  }
  struct stat held {};
  ::fstat(out, &held);
  // What was copied is what is counted (a file that shrank meanwhile).
  GiveHeld(st.st_size - held.st_size);
  c.file = Sealed(out, held.st_size);
  return c;
}

std::shared_ptr<const HeldFile> HeldFile::Of(QByteArrayView bytes) {
  Writer w;
  w.Append(bytes);
  return w.Finish();
}

HeldFile::Writer::Writer() : fd_(NewHeldDescriptor()) { failed_ = fd_ < 0; }

HeldFile::Writer::~Writer() {
  if (fd_ >= 0) ::close(fd_);
  // What was not finished into a held file is no longer held.
  GiveHeld(counted_);
}

namespace {
constexpr qsizetype kHeldWriteBuffer = qsizetype{1} << 20;
}  // namespace

bool HeldFile::Writer::Flush() {
  if (!failed_ && !buffer_.isEmpty() && !FileEntry::WriteAll(fd_, buffer_.data(), buffer_.size()))
    failed_ = true;
  buffer_.clear();
  return !failed_;
}

bool HeldFile::Writer::Append(QByteArrayView bytes) {
  if (failed_) return false;
  if (!TakeHeld(bytes.size())) {
    failed_ = beyondTotal_ = true;
    return false;
  }
  counted_ += bytes.size();
  size_ += bytes.size();
  if (buffer_.size() + bytes.size() <= kHeldWriteBuffer) {
    if (buffer_.capacity() < kHeldWriteBuffer) buffer_.reserve(kHeldWriteBuffer);
    buffer_.append(bytes);
    return true;
  }
  if (!Flush()) return false;
  if (bytes.size() >= kHeldWriteBuffer) {
    if (!FileEntry::WriteAll(fd_, bytes.data(), bytes.size())) failed_ = true;
    return !failed_;
  }
  buffer_.append(bytes);
  return true;
}

std::shared_ptr<const HeldFile> HeldFile::Writer::Finish() {
  if (!Flush()) return nullptr;
  const int fd = fd_;
  fd_ = -1;
  // The held file counts its bytes from now on.
  counted_ = 0;
  return Sealed(fd, size_);
}

qint64 HeldFile::Read(qint64 offset, char* into, qint64 n) const {
  qint64 done = 0;
  while (done < n) {
    const ssize_t got =
        ::pread(fd_, into + done, static_cast<size_t>(n - done), static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += got;
  }
  return done;
}

QByteArray HeldFile::Bytes() const {
  QByteArray bytes(static_cast<qsizetype>(size_), Qt::Uninitialized);
  const qint64 n = Read(0, bytes.data(), size_);
  bytes.truncate(static_cast<qsizetype>(std::max<qint64>(n, 0)));
  return bytes;
}

QString HeldFile::Path() const { return QStringLiteral("/proc/self/fd/%1").arg(fd_); }
