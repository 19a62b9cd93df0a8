// Bytes a reader left where they were, in the file it read, rather than take
// them in: a picture's PDF past what the program keeps of PDFs, or picture
// data it could not show. They are Base64 lines of a record; the file is
// known by the version read (its identity and the digest of its bytes), so
// that a save copies them from there, piece by piece and never whole in
// memory, but only while that file is still that version. A save that wrote
// them into another file points them there.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QTextStream>
#include <memory>

#include "platform/FileGate.h"

class StoredBytes {
 public:
  // The file they lie in, as the version read or written: shared by the
  // stored bytes of one reading or one save.
  struct Source {
    QString path;
    FileGate::Identity id;
    QByteArray digest;  // FileGate::kDigest of its bytes; empty when not known
  };
  // What they are: the marker their record writes before them.
  enum class Form { Pdf, Picture };

  // length bytes of source from offset on, text that decodes to size bytes,
  // without the line end after its last line. asWritten: every line of it
  // ends with LF alone, as the program writes them, and is copied as it is;
  // any other text is decoded and written anew.
  StoredBytes(Form form, std::shared_ptr<Source> source, qint64 offset, qint64 length, qint64 size,
              bool asWritten);

  Form What() const { return form_; }
  // The bytes they decode to.
  qint64 Size() const { return size_; }
  const Source& From() const { return *source_; }

  // Whether their file still holds them: the version read, by its identity,
  // or, where that changed (a touch, a change of permissions), by its bytes;
  // known is a version of the same file that its owner knows for its own
  // (the drawing's file on disk, identity and digest), which spares reading
  // it again. Where the bytes tell, the identity seen is remembered.
  bool Available(const FileGate::Identity* known = nullptr, const QByteArray& knownDigest = {});
  // Whether the file is there at all, for a message that says why not.
  bool SourceThere() const;

  // Their text written to stream (no line end after its last line), read
  // from their file, which must be the version and stay it to the end: as
  // it lies there, or, for text of other line ends, decoded and written as
  // Base64 in lines of 76 characters. False, with the stream's status
  // WriteFailed, when the file is not the version or cannot be read.
  bool WriteText(QTextStream& stream);
  // The length of that text.
  qint64 TextSize() const;

  // A save wrote their text into another file at offset: they are read
  // from there from now on.
  void Moved(std::shared_ptr<Source> source, qint64 offset);

 private:
  // Their file opened as the version (-1 when it is not).
  int OpenVersion(const FileGate::Identity* known, const QByteArray& knownDigest);
  Form form_;
  std::shared_ptr<Source> source_;
  qint64 offset_;
  qint64 length_;
  qint64 size_;
  bool asWritten_;
};
