#include "platform/BoundedRead.h"

#include <QtCore/QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool ReadBoundedFile(const QString& path, qint64 limit, QByteArray& data) {
  data.clear();
  const QByteArray name = QFile::encodeName(path);
  int fd = -1;
  do {
    fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) return false;
  // A file of known size is read in one go, and one byte more tells a file
  // that grew past the bound; others read on in steps.
  qint64 room = S_ISREG(info.st_mode) ? std::clamp<qint64>(info.st_size, 0, limit) + 1 : 64 << 10;
  qint64 have = 0;
  while (have <= limit) {
    if (data.size() < have + room) data.resize(std::min<qint64>(have + room, limit + 1));
    const qint64 want = data.size() - have;
    if (want <= 0) break;
    const ssize_t got = ::read(fd, data.data() + have, static_cast<size_t>(want));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      data.clear();
      return false;
    }
    if (got == 0) break;
    have += got;
    room = qint64{64} << 10;
  }
  data.truncate(have);
  return true;
}
