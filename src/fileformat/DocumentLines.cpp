#include "fileformat/DocumentLines.h"

#include <algorithm>
#include <cstring>

#include "platform/Numbers.h"

DocumentLines::DocumentLines(QIODevice* target, qint64 longest, qint64 largest)
    : target_(target), longest_(longest), largest_(largest) {
  open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

DocumentLines::~DocumentLines() = default;

qint64 DocumentLines::writeData(const char* data, qint64 size) {
  if (Refused()) {
    // Nothing more is written, but the line that passed the bound is
    // measured to its end, for the message.
    if (overlong_ && !lineEnded_) {
      const void* end = std::memchr(data, '\n', static_cast<std::size_t>(size));
      line_ += end ? static_cast<const char*>(end) - data : size;
      lineEnded_ = end != nullptr;
    }
    return -1;
  }
  if (largest_ > 0 && size > largest_ - total_) {
    tooLarge_ = true;
    setErrorString(Problem());
    return -1;
  }
  // Only where a line could pass the bound are its ends looked for: a
  // chunk that fits in what the current line may still take needs only its
  // last line end, found from its end, and a save of millions of short
  // lines costs one look a chunk.
  qint64 line = line_;
  for (qint64 at = 0; at < size;) {
    if (line + (size - at) <= longest_) {
      qint64 last = size - 1;
      while (last >= at && data[last] != '\n') --last;
      line = last >= at ? size - last - 1 : line + (size - at);
      break;
    }
    // The next line end must come within what the line may still take.
    const qint64 window = std::min(size - at, longest_ - line + 1);
    const void* end = std::memchr(data + at, '\n', static_cast<std::size_t>(window));
    if (!end) {
      const void* next =
          std::memchr(data + at + window, '\n', static_cast<std::size_t>(size - at - window));
      line_ = line + (next ? static_cast<const char*>(next) - (data + at) : size - at);
      lineEnded_ = next != nullptr;
      overlong_ = true;
      setErrorString(Problem());
      return -1;
    }
    at = static_cast<const char*>(end) - data + 1;
    line = 0;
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
  if (overlong_)
    return QStringLiteral(
               "is too large to be saved: it needs a line of %1, and a line of the file "
               "may hold at most %2, which is all the program reads back.")
        .arg(Numbers::Size(line_), Numbers::Size(longest_));
  if (tooLarge_)
    return QStringLiteral(
               "is too large to be saved: its file may hold at most %1, which is all "
               "the program reads back.")
        .arg(Numbers::Size(largest_));
  return {};
}

QString DocumentLines::ProblemOf(QByteArrayView bytes, qint64 longest, qint64 largest) {
  DocumentLines lines(nullptr, longest, largest);
  lines.write(bytes.data(), bytes.size());
  return lines.Problem();
}
