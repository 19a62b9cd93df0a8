// A DXF file as the import reads it: pairs of lines, a group-code line and a
// value line, from one buffered device. Lines end at CR, LF or CR LF. The
// end marker (code 0, "EOF") ends the file: whatever follows it is no part
// of the drawing. Past the end both lines are empty, so the code reads 0
// and every loop that stops at a code 0 also stops there. The code is taken as a whole number
// when it is read; the value stays the line's bytes until a reader asks for
// a number or a text.
#pragma once

#include <QtCore/QByteArrayAlgorithms>
#include <QtCore/QByteArrayView>
#include <QtCore/QElapsedTimer>
#include <QtCore/QIODevice>
#include <QtCore/QString>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "fileformat/DocumentReader.h"

namespace DXF_Module {

class PairReader {
 public:
  // maxLine: the longest line kept (longer ones are cut), 0 for no limit.
  PairReader(QIODevice& device, qsizetype maxLine);

  // Reads the next pair into LVariant1 and LVariant2.
  void Read();
  // Whether no line is left to read, or the end marker was read.
  bool AtEnd() { return marker_ || lines_.AtEnd(); }
  // Whether the end marker was read.
  bool Marker_Read() const { return marker_; }

  // The group code of the pair read last: the leading number of its line,
  // truncated ("1.0" is 1, " 10" is 10, a line without a number 0).
  std::int64_t LVariant1 = 0;
  // The value line of the pair read last, as read; valid until the next
  // Read.
  QByteArrayView LVariant2;

  // The value compared whole with a name, letter case ignored.
  // Inline, so that a literal's length is known where it is written.
  bool Is(const char* name) const { return Is(QByteArrayView(name)); }
  bool Is(QByteArrayView name) const {
    if (LVariant2.size() != name.size()) return false;
    if (name.isEmpty()) return true;
    return std::memcmp(LVariant2.data(), name.data(), static_cast<std::size_t>(name.size())) == 0 ||
           qstrnicmp(LVariant2.data(), LVariant2.size(), name.data(), name.size()) == 0;
  }
  // The value as a number (its leading number, 0 when it has none) and as
  // a whole number (its number truncated, safely). A value that is no
  // number as a whole (empty, a word, "nan", "0x10", "1,5", "12abc") or a
  // number too large for a double reads so, and is counted; blanks around
  // a number are no fault.
  double Num() const;
  // The value, a number passed on without being read, counted as Num
  // counts it.
  void Note_Number() const;
  std::int64_t Int() const;
  // The value as text: UTF-8 when it is valid UTF-8, else cp1252.
  QString Text() const;

  // Pairs read so far, and the bytes of their lines (a line end counted
  // as one).
  std::int64_t Pairs() const { return pairs_; }
  std::int64_t Bytes_Read() const { return bytes_; }
  // Values taken as numbers so far that spell none: the entity that holds
  // one is damaged.
  std::int64_t Not_Numbers() const { return notNumbers_; }
  // Lines longer than the limit that were cut.
  std::int64_t LinesCut() const { return lines_.LinesCut(); }
  // The share of the device read, from 0 to 1 (0 when its size is unknown).
  double ShareRead() const;

  // Called with the share read every intervalMs of reading, the clock
  // being looked at every few thousand pairs.
  void SetWatcher(std::function<void(double)> watcher, qint64 intervalMs) {
    watcher_ = std::move(watcher);
    interval_ = intervalMs;
  }
  // Whether intervalMs have passed since the watcher was last called (or
  // due): a long step between two pairs (a block's expansion) then calls
  // the watcher itself, with a share of its own.
  bool Watch_Due();
  void Watch_Now(double share) {
    if (watcher_) watcher_(share);
  }
  // A stop asked while reading (the user's stop keys, a cap reached): the
  // loops that may end early (the section loop and the ENTITIES loop) end
  // as at the end of the file; the reader itself reads on.
  void RequestStop() { stopped_ = true; }
  bool Stopped() const { return stopped_; }
  // End of the file or a stop asked.
  bool Finished() { return stopped_ || AtEnd(); }

 private:
  void Watch();

  QIODevice& device_;
  DocumentReader lines_;
  // The value's bytes, in storage that only grows: one plain copy a pair,
  // with no bookkeeping of a shared array. Never empty storage, so that an
  // empty value is an empty view, not a null one.
  std::vector<char> value_ = std::vector<char>(256);
  std::int64_t pairs_ = 0;
  std::int64_t bytes_ = 0;
  mutable std::int64_t notNumbers_ = 0;
  bool marker_ = false;
  bool stopped_ = false;
  std::function<void(double)> watcher_;
  qint64 interval_ = 0;
  QElapsedTimer clock_;
  qint64 lastWatch_ = 0;
};

// A name or value of the file as text: valid UTF-8 as UTF-8, anything else
// as cp1252.
QString Decode(QByteArrayView bytes);
// A layer, line-type or style name as text: decoded, and each "\U+XXXX"
// (how DXF writers spell a character their code page lacks, its digits read
// as every text's are: Unicode_Escape_Digits) made that character, the
// escapes of a surrogate pair one character; one of U+0000 or of a lone
// surrogate stays as written.
QString Name_Text(QByteArrayView bytes);

}  // namespace DXF_Module
