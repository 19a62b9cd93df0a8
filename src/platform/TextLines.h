// Reading a text file line by line: UTF-8, each byte that is not kept as
// TextEncoding::FromUtf8Kept keeps it, each line without its ending (a line
// feed, with or without a carriage return before it), and empty lines once
// the file has ended.
#pragma once

#include <QtCore/QIODevice>
#include <QtCore/QString>

#include "platform/TextEncoding.h"

class TextLines {
 public:
  // The most a "first line" test reads, whatever the file holds.
  static constexpr qint64 FirstLineLimit = 4096;

  explicit TextLines(QIODevice& device) : device_(device) {}

  // The next line; with a limit, at most that many bytes of it are read
  // (the rest of a longer line is left for the next call).
  QString Next(qint64 limit = 0) {
    const QByteArray bytes = limit > 0 ? device_.readLine(limit + 1) : device_.readLine();
    qsizetype n = bytes.size();
    if (n > 0 && bytes[n - 1] == '\n') --n;
    if (n > 0 && bytes[n - 1] == '\r') --n;
    return TextEncoding::FromUtf8Kept(QByteArrayView(bytes.constData(), n));
  }
  bool AtEnd() const { return device_.atEnd(); }

 private:
  QIODevice& device_;
};
