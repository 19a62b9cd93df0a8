// Bytes set aside on disk while a larger file is made (an export's body,
// written before the header that follows from it): a file of the program's
// own without a name, on the file system of a given folder, gone with its
// descriptor however the program ends, so that nothing is ever left to
// clear.
#pragma once

#include <QtCore/QByteArrayView>
#include <QtCore/QString>
#include <memory>

class QIODevice;

class ScratchFile {
 public:
  // One on the file system of folder, or of the system's temporary folder
  // where that one makes none (a file system without unnamed files, a
  // folder that cannot be written); null when neither does.
  static std::unique_ptr<ScratchFile> In(const QString& folder);
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  // The bytes after those written. False, with Why() said, when they could
  // not all be written (a full disk).
  bool Append(QByteArrayView bytes);
  // The file cut back to its first size bytes, the next Append after them.
  bool Truncate(qint64 size);
  qint64 Size() const { return size_; }
  // Every byte, in order, written to out in pieces of a megabyte. False
  // when one could not be read (Why() then says why) or written.
  bool CopyTo(QIODevice& out);
  // The system's words for the last failure.
  QString Why() const { return why_; }

 private:
  explicit ScratchFile(int fd) : fd_(fd) {}
  bool Fail(int error);
  int fd_;
  qint64 size_ = 0;
  QString why_;
};
