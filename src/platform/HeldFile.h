// Bytes the program keeps outside its own address space: a file of its own
// without a name (a memfd), written once and then sealed, so that a PDF of
// hundreds of megabytes costs the program no memory of its own to keep, and
// a helper process can be handed it by its descriptor rather than its bytes.
// What the user later does to the file it was copied from does not reach it.
// What all held files take together is bounded (TotalLimit): they sit
// outside the address-space limit, but not outside the computer's memory.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QString>
#include <memory>

class HeldFile {
 public:
  ~HeldFile();
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

  // A copy of the regular file at path (a link at its name followed), of at
  // most limit bytes, read without ever blocking on a pipe or a device.
  struct Copy {
    enum Refusal { None, CannotOpen, NotAFile, TooLarge, NoRoom, BeyondTotal };
    std::shared_ptr<const HeldFile> file;  // null when refused
    Refusal refusal = None;
    qint64 size = 0;  // the file's, when it was seen
    QString reason;   // why, as the system or the file says it
  };
  static Copy CopyOf(const QString& path, qint64 limit);
  // Bytes of memory held so; null when there is no room for them.
  static std::shared_ptr<const HeldFile> Of(QByteArrayView bytes);

  // The most all held files take together, those being written included:
  // half the computer's memory (tests lower it). A copy or a writer that
  // would pass it is refused (BeyondTotal, Writer::BeyondTotal).
  static qint64& TotalLimit();
  // What they take now.
  static qint64 TotalHeld();

  // A held file made piece by piece (a decoding), then finished.
  class Writer {
   public:
    Writer();
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    // False once a piece could not be kept (no room): the rest is not.
    // Small pieces are kept together first, so a failure may be known
    // only at a later piece or at Finish.
    bool Append(QByteArrayView bytes);
    qint64 Size() const { return size_; }
    bool Failed() const { return failed_; }
    // Whether it failed for TotalLimit rather than for the system's room.
    bool BeyondTotal() const { return beyondTotal_; }
    // What was written; null after a failure.
    std::shared_ptr<const HeldFile> Finish();

   private:
    bool Flush();
    int fd_ = -1;
    qint64 size_ = 0;
    qint64 counted_ = 0;  // of the total, until a held file takes them
    bool failed_ = false;
    bool beyondTotal_ = false;
    QByteArray buffer_;  // small pieces go to the file together
  };

  // The open descriptor (close-on-exec), for a helper process given it.
  int Descriptor() const { return fd_; }
  qint64 Size() const { return size_; }
  // Up to n bytes from offset, fewer at the end; -1 when they cannot be read.
  qint64 Read(qint64 offset, char* into, qint64 n) const;
  // The whole, in memory: for what is known to be small.
  QByteArray Bytes() const;
  // A name under which this process opens it anew, with a reading place of
  // its own.
  QString Path() const;

 private:
  HeldFile(int fd, qint64 size) : fd_(fd), size_(size) {}
  static std::shared_ptr<const HeldFile> Sealed(int fd, qint64 size);
  int fd_;
  qint64 size_;
};
