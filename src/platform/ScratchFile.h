// Bytes set aside on disk while a larger file is made (an export's body,
// written before the header that follows from it): a file of the program's
// own without a name, on the file system of a given folder, gone with its
// descriptor however the program ends, so that nothing is ever left to
// clear.
#pragma once

#include <QtCore/QByteArrayView>
#include <QtCore/QString>
#include <functional>
#include <memory>

class QIODevice;

class ScratchFile {
 public:
  // One on the file system of folder, or of the system's temporary folder
  // where that one makes none (a file system without unnamed files, a
  // folder that cannot be written); null when neither does.
  static std::unique_ptr<ScratchFile> In(const QString& folder);
  ~ScratchFile();
  // Whether it lies on the file system of the folder asked for (else in
  // the temporary folder), and that folder.
  bool OnFolder() const { return onFolder_; }
  QString Folder() const { return folder_; }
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
  // As CopyTo, each piece's room on disk given back once written (where
  // the file system can), so that the bytes take their room there about
  // once; the file is unreadable after.
  bool DrainTo(QIODevice& out);
  // Every byte moved to out at offset, the last piece (of a quarter of a
  // megabyte) first, each piece
  // taken off this file once written, so that the bytes take their room on
  // disk once, not twice: out then holds them from offset on, and this
  // file is empty. out is positioned through seekable, the device out
  // writes to. False when a piece could not be read (Why() then says why)
  // or written; this file then holds what was not moved. stop, when given,
  // is asked after each piece (a long work's step): true ends the move
  // there, false returned with no words in Why().
  bool MoveTo(QIODevice& out, QIODevice& seekable, qint64 offset,
              const std::function<bool()>& stop = {});
  // For tests: a disk with room for no more than bytes in this file.
  void LimitForTests(qint64 bytes) { limit_ = bytes; }
  // The system's words for the last failure.
  QString Why() const { return why_; }

 private:
  ScratchFile(int fd, bool onFolder, const QString& folder)
      : fd_(fd), onFolder_(onFolder), folder_(folder) {}
  bool Fail(int error);
  // Copies the bytes to out, giving each piece's room back once written
  // when asked.
  bool Pour(QIODevice& out, bool giveBack);
  int fd_;
  bool onFolder_;
  QString folder_;
  qint64 size_ = 0;
  qint64 limit_ = -1;
  QString why_;
};
