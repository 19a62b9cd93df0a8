#include "platform/StoredBytes.h"

#include <fcntl.h>
#include <unistd.h>

#include <QtCore/QFile>
#include <algorithm>
#include <cerrno>

#include "platform/TextEncoding.h"

namespace {

// Read from the file at a time.
constexpr qint64 kStoredChunk = qint64{1} << 20;
// Encoded at a time: a whole number of lines, so that the pieces join into
// the text EncodeBase64 makes of the whole.
constexpr qint64 kStoredPiece = 57 * 4096;

}  // namespace

StoredBytes::StoredBytes(Form form, std::shared_ptr<Source> source, qint64 offset, qint64 length,
                         qint64 size, bool asWritten)
    : form_(form),
      source_(std::move(source)),
      offset_(offset),
      length_(length),
      size_(size),
      asWritten_(asWritten) {}

int StoredBytes::OpenVersion(const FileGate::Identity* known, const QByteArray& knownDigest) {
  Source& s = *source_;
  // A link at the name is followed, as the drawing's own file is; a pipe
  // put there is not waited on.
  const int fd = ::open(QFile::encodeName(s.path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  const std::optional<FileGate::Identity> now = FileGate::IdentityOf(fd);
  if (now && FileGate::SameVersion(*now, s.id)) return fd;
  if (now && !s.digest.isEmpty() && now->size == s.id.size) {
    bool same = known && knownDigest == s.digest && FileGate::SameVersion(*now, *known);
    if (!same && FileGate::DigestOf(fd) == s.digest) {
      // Read whole as it was: not while another write changed it.
      const std::optional<FileGate::Identity> after = FileGate::IdentityOf(fd);
      same = after && FileGate::SameVersion(*after, *now);
    }
    if (same) {
      s.id = *now;
      return fd;
    }
  }
  ::close(fd);
  return -1;
}

bool StoredBytes::Available(const FileGate::Identity* known, const QByteArray& knownDigest) {
  const int fd = OpenVersion(known, knownDigest);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool StoredBytes::SourceThere() const {
  return ::access(QFile::encodeName(source_->path).constData(), F_OK) == 0;
}

qint64 StoredBytes::TextSize() const {
  return asWritten_ ? length_ : TextEncoding::Base64TextSize(size_);
}

bool StoredBytes::WriteText(QTextStream& stream) {
  const auto fail = [&] {
    stream.setStatus(QTextStream::WriteFailed);
    return false;
  };
  QIODevice* out = stream.device();
  if (!out) return fail();
  const int fd = OpenVersion(nullptr, {});
  if (fd < 0) return fail();
  struct Close {
    int fd;
    ~Close() { ::close(fd); }
  } close{fd};
  const std::optional<FileGate::Identity> seen = FileGate::IdentityOf(fd);
  // What the stream holds goes first; the text then goes to its device
  // directly, in pieces, as the stream would have written it.
  stream.flush();
  if (stream.status() != QTextStream::Ok) return false;
  QByteArray chunk(static_cast<qsizetype>(kStoredChunk), Qt::Uninitialized);
  // Each piece read from at, or false.
  const auto read = [&](qint64 at, qint64 end) -> qint64 {
    for (;;) {
      const ssize_t n =
          ::pread(fd, chunk.data(), static_cast<size_t>(std::min(kStoredChunk, end - at)),
                  static_cast<off_t>(at));
      if (n < 0 && errno == EINTR) continue;
      return n;
    }
  };
  // The very bytes read, from a file no write changed meanwhile.
  const auto unchanged = [&] {
    const std::optional<FileGate::Identity> after = FileGate::IdentityOf(fd);
    return seen && after && FileGate::SameVersion(*after, *seen);
  };
  if (asWritten_) {
    for (qint64 at = offset_, end = offset_ + length_; at < end;) {
      const qint64 n = read(at, end);
      if (n <= 0 || out->write(chunk.constData(), n) != n) return fail();
      at += n;
    }
    return unchanged() || fail();
  }
  TextEncoding::Base64Decoder decoder;
  QByteArray pending;
  qint64 decoded = 0;
  bool first = true;
  const auto put = [&](qsizetype n) {
    QByteArray text = TextEncoding::EncodeBase64(pending.first(n), "\n");
    if (!first) text.prepend('\n');
    first = false;
    pending.remove(0, n);
    return out->write(text) == text.size();
  };
  const auto take = [&](const QByteArray& bytes) {
    decoded += bytes.size();
    pending += bytes;
    while (pending.size() >= kStoredPiece)
      if (!put(static_cast<qsizetype>(kStoredPiece))) return false;
    return true;
  };
  for (qint64 at = offset_, end = offset_ + length_; at < end;) {
    const qint64 n = read(at, end);
    if (n <= 0) return fail();
    if (!take(decoder.Feed(QByteArrayView(chunk.constData(), n)))) return fail();
    at += n;
  }
  if (!take(decoder.Finish())) return fail();
  if (!pending.isEmpty() && !put(pending.size())) return fail();
  return (decoded == size_ && unchanged()) || fail();
}

void StoredBytes::Moved(std::shared_ptr<Source> source, qint64 offset) {
  // What was written there is text of lines ending with LF.
  length_ = TextSize();
  asWritten_ = true;
  source_ = std::move(source);
  offset_ = offset;
}
