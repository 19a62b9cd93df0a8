// Reading a native document line by line from one buffered device: a line
// ends at LF, CR or CR LF (older documents come from other systems), a read
// past the end gives an empty line, and nothing is ever allocated from a
// count found in the file. Fields of a line are views into it. A reader of
// other programs' files may cap the length of a line, so that a damaged file
// without line ends is never held whole; the program's own files may end
// their reading at a line longer than any the program writes.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QHash>
#include <QtCore/QIODevice>
#include <QtCore/QString>
#include <QtCore/QVarLengthArray>
#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/RuntimeFailure.h"
#include "platform/StoredBytes.h"

class Picture;
class WorkStop;

class DocumentReader {
 public:
  explicit DocumentReader(QIODevice& device) : device_(device) {}

  // The next line without its ending; empty once the device has ended. The
  // view stays valid until the next call.
  QByteArrayView Next() {
    const QByteArrayView line = NextLine();
    if (copies_) copies_->append(line).append('\n');
    return line;
  }
  // While set, every line given is also appended to *into, with LF after it:
  // a section kept as the file held it. Null: none.
  void CopyLinesInto(QByteArray* into) { copies_ = into; }
  // The next line, kept.
  QByteArray NextCopy() { return Next().toByteArray(); }
  // Whether no line is left. Two bytes buffered are always a line to come
  // (a line end waiting to be passed over is one byte): the device is not
  // looked at then.
  bool AtEnd() { return pos_ + 1 < buffer_.size() ? false : AtEndOfBuffer(); }
  // How many lines were read past the end (a damaged or truncated file).
  std::int64_t LinesPastEnd() const { return pastEnd_; }
  // Lines longer than cap bytes come back cut to their first cap bytes; the
  // rest of such a line is passed over without being kept. 0: no cap.
  void SetLineCap(qsizetype cap) { cap_ = cap; }
  // How many lines were cut.
  std::int64_t LinesCut() const { return cut_; }
  // A line longer than limit bytes ends the reading where it is found: the
  // device is read no further, and that line and every later one read as
  // lines past the end. No more than limit bytes and a chunk are held for
  // it. 0: no limit.
  void SetLineLimit(qsizetype limit) { limit_ = limit; }
  // Whether the reading ended at such a line.
  bool Overlong() const { return overlong_; }
  // How many lines ended with CR (alone or before LF) rather than LF alone,
  // as this program writes them.
  std::int64_t LinesEndedByCR() const { return crEnds_; }
  // Whether the last line given ended with a line end (a file written
  // whole ends with one).
  bool LastLineEnded() const { return lastEnded_; }
  // The bytes read from the device and not yet taken: no more than are
  // left, and known without asking the device.
  qint64 BytesBuffered() const { return buffer_.size() - pos_; }
  // Where on the device the next line begins (or the line end before it
  // still to be passed over): for a file read without a cap, its offset.
  // Meaningless on a sequential device.
  qint64 Position() const { return device_.pos() - (buffer_.size() - pos_); }
  // What the reading found of the paths its records name, by path (a
  // reader's own marks): a file named by thousands of records is looked
  // for once in a reading.
  QHash<QString, int>& PathLookups() { return pathLookups_; }
  // The pictures read from those files, by path: a file named by thousands
  // of records is read once, its picture shared by them all.
  QHash<QString, Ref<Picture>>& PicturesRead() { return picturesRead_; }
  // The file the device reads, as the version read, for a reader of a
  // file: what its records leave unread may be copied from there later.
  void SetSource(std::shared_ptr<StoredBytes::Source> source) { source_ = std::move(source); }
  const std::shared_ptr<StoredBytes::Source>& Source() const { return source_; }
  // The reading's own stop, looked at inside a record of millions of
  // points; none for a reading nobody watches.
  void SetStop(WorkStop* stop) { stop_ = stop; }
  WorkStop* Stop() const { return stop_; }
  // The bytes not read yet, buffered or still on the device (0 when the
  // device cannot tell).
  qint64 BytesLeft() const {
    const qint64 onDevice = device_.isSequential()
                                ? device_.bytesAvailable()
                                : std::max<qint64>(0, device_.size() - device_.pos());
    return onDevice + (buffer_.size() - pos_);
  }

 private:
  QByteArrayView NextLine();
  bool Fill();
  bool AtEndOfBuffer();
  QByteArrayView EndOverlong();
  QIODevice& device_;
  std::shared_ptr<StoredBytes::Source> source_;
  QByteArray buffer_;
  qsizetype pos_ = 0;
  bool ended_ = false;
  bool skipLF_ = false;
  std::int64_t pastEnd_ = 0;
  qsizetype cap_ = 0;
  std::int64_t cut_ = 0;
  qsizetype limit_ = 0;
  bool overlong_ = false;
  bool lastEnded_ = true;
  std::int64_t crEnds_ = 0;
  QByteArray* copies_ = nullptr;
  QHash<QString, int> pathLookups_;
  QHash<QString, Ref<Picture>> picturesRead_;
  WorkStop* stop_ = nullptr;
};

namespace DocumentText {
// The number of a line or field (0 when none); its integer part and its
// nearest whole number, both safe for any value. A number is read whole:
// blanks may stand around it, and a null text (a field beyond a line's last
// one, DocumentFields' empty answer) is a missing field, which reads as 0; a
// field that is there but blank (empty, or blanks only) reads as 0 too and is
// counted (BlankValues); anything else beside the number, or in place of it,
// is counted (StrayValues), and the leading number is read.
double Num(QByteArrayView text);
std::int64_t Int(QByteArrayView text);
std::int64_t Round(QByteArrayView text);
// How many numbers these have read, on this thread, that no double holds
// (an infinity or NaN written out, or too large): each reads as 0, and no
// writer of the program writes one, so a record holding one is damaged.
std::int64_t NoValues();
// How many of those held a NUL byte, which no writer writes in a number:
// the bytes of a file lost to a crash or a failing disk read as NULs.
std::int64_t NulValues();
// How many numbers these have read, on this thread, with more beside them
// than blanks (a stray byte: "6x5.5", "5 |00"), and flags other than "1",
// "0" or missing. No writer writes one: the bytes were changed since.
std::int64_t StrayValues();
// How many number fields these have read, on this thread, that were there
// but blank: each reads as 0, as a missing field does, and loses nothing of
// what the file says; the reading tells them once.
std::int64_t BlankValues();
// Whether a flag is set: exactly "1". A flag, or any text, holding a NUL
// byte is counted among the NUL values (CountNul tells whether it held one).
bool Is1(QByteArrayView text);
// A flag as the writers write it: "1", "0", or missing (false). Blanks are
// false and counted among the blank values; any other text is false and
// counted among the stray values.
bool Flag(QByteArrayView text);
// Counts a text where a writer writes a number or a given word among the
// stray values (a field that holds neither).
void NoteStray();
// How many integers these have read that no 64-bit integer holds, and
// values a reader found beyond what its field takes (NoteBeyond): no
// writer writes one.
std::int64_t BeyondValues();
void NoteBeyond();
// Whether a 64-bit integer holds v's whole part: a field read as an integer
// (a dash length) beyond it is such damage, so no writer may write one.
bool IntegerHolds(double v);
bool CountNul(QByteArrayView text);
// Text of a document of the given version: UTF-8 above 3.5, MacRoman at or
// below.
QString Decode(QByteArrayView bytes, double version);
}  // namespace DocumentText

// The fields of a line between single separators, counted from 1; a field
// beyond the last one is empty.
class DocumentFields {
 public:
  DocumentFields(QByteArrayView line, char separator);
  qsizetype Count() const { return fields_.size(); }
  QByteArrayView operator()(qsizetype n) const {
    return n >= 1 && n <= fields_.size() ? fields_[n - 1] : QByteArrayView();
  }
  double Num(qsizetype n) const;
  std::int64_t Int(qsizetype n) const;
  std::int64_t Round(qsizetype n) const;
  bool Is1(qsizetype n) const { return DocumentText::Is1((*this)(n)); }
  bool Flag(qsizetype n) const { return DocumentText::Flag((*this)(n)); }

 private:
  QVarLengthArray<QByteArrayView, 16> fields_;
};

class THachure;
class TTexture;

// What a fill line of a record gives: the filled flag, a hatch or a texture
// (at most one), the hatch line width and the texture scale. A record
// without one (a line, a picture) leaves its object a new one's width and
// scale.
struct DocumentFill {
  bool filled = false;
  Ref<THachure> hatch;
  Ref<TTexture> texture;
  double hatchWidth = 0.25;
  double textureScale = 1;
};
