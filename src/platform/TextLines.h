// Reading a text file line by line: UTF-8, each byte that is not kept as
// TextEncoding::FromUtf8Kept keeps it, each line without its ending (a line
// feed, with or without a carriage return before it), and empty lines once
// the file has ended.
#pragma once

#include <QtCore/QByteArrayView>
#include <QtCore/QIODevice>
#include <QtCore/QString>

#include "platform/TextEncoding.h"

class TextLines {
 public:
  // The most a "first line" test reads, whatever the file holds.
  static constexpr qint64 FirstLineLimit = 4096;

  explicit TextLines(QIODevice& device) : device_(&device) {}
  // The lines of bytes already in memory, which must outlive the reader:
  // no device, no copy of a line before its decoding.
  explicit TextLines(QByteArrayView bytes) : bytes_(bytes) {}

  // The next line; with a limit, at most that many bytes of it are read
  // (the rest of a longer line is left for the next call).
  QString Next(qint64 limit = 0) {
    if (!device_) return TextEncoding::FromUtf8Kept(NextBytes(limit));
    const QByteArray bytes = limit > 0 ? device_->readLine(limit + 1) : device_->readLine();
    return TextEncoding::FromUtf8Kept(WithoutEnding(bytes));
  }
  bool AtEnd() const { return device_ ? device_->atEnd() : at_ >= bytes_.size(); }
  // How far into the bytes the lines read reach (the device's own position
  // for a device).
  qint64 Pos() const { return device_ ? device_->pos() : at_; }

 private:
  static QByteArrayView WithoutEnding(QByteArrayView line) {
    qsizetype n = line.size();
    if (n > 0 && line[n - 1] == '\n') --n;
    if (n > 0 && line[n - 1] == '\r') --n;
    return line.first(n);
  }
  // As QIODevice::readLine takes it: up to and with the line feed, or limit
  // bytes when the line is longer.
  QByteArrayView NextBytes(qint64 limit) {
    const QByteArrayView rest = bytes_.sliced(std::min<qsizetype>(at_, bytes_.size()));
    qsizetype n = rest.indexOf('\n');
    n = n < 0 ? rest.size() : n + 1;
    if (limit > 0 && n > limit) n = static_cast<qsizetype>(limit);
    at_ += n;
    return WithoutEnding(rest.first(n));
  }

  QIODevice* device_ = nullptr;
  QByteArrayView bytes_;
  qsizetype at_ = 0;
};
