#include "fileformat/DocumentLines.h"

#include <QtCore/QLocale>
#include <cstring>

DocumentLines::DocumentLines(QIODevice* target, qint64 longest, qint64 largest)
    : target_(target), longest_(longest), largest_(largest) {
  open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

DocumentLines::~DocumentLines() = default;

qint64 DocumentLines::writeData(const char* data, qint64 size) {
  if (Refused()) return -1;
  if (largest_ > 0 && size > largest_ - total_) {
    tooLarge_ = true;
    setErrorString(Problem());
    return -1;
  }
  // Only the line ends are looked for: the bytes between them are counted
  // at once.
  qint64 line = line_;
  for (qint64 at = 0; at < size;) {
    const void* end = std::memchr(data + at, '\n', static_cast<std::size_t>(size - at));
    const qint64 stop = end ? static_cast<const char*>(end) - data : size;
    line += stop - at;
    if (line > longest_) {
      line_ = line;
      overlong_ = true;
      setErrorString(Problem());
      return -1;
    }
    if (!end) break;
    line = 0;
    at = stop + 1;
  }
  if (target_ && target_->write(data, size) != size) {
    setErrorString(target_->errorString());
    return -1;
  }
  line_ = line;
  total_ += size;
  return size;
}

QString DocumentLines::Problem() const {
  const QLocale locale;
  if (overlong_)
    return QStringLiteral(
               "is too large to be saved: it needs a line of %1, and a line of the file "
               "may hold at most %2, which is all the program reads back.")
        .arg(locale.formattedDataSize(line_), locale.formattedDataSize(longest_));
  if (tooLarge_)
    return QStringLiteral(
               "is too large to be saved: its file may hold at most %1, which is all "
               "the program reads back.")
        .arg(locale.formattedDataSize(largest_));
  return {};
}

QString DocumentLines::ProblemOf(QByteArrayView bytes, qint64 longest, qint64 largest) {
  DocumentLines lines(nullptr, longest, largest);
  lines.write(bytes.data(), bytes.size());
  return lines.Problem();
}
