#include "fileformat/DocumentReader.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/Numbers.h"
#include "platform/TextEncoding.h"

namespace {
constexpr qint64 kDocumentChunk = 1 << 16;
// A byte's value in every byte of a word.
constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;
}  // namespace

bool DocumentReader::Fill() {
  if (ended_) return false;
  // Keep the unread part at the start, then append one chunk: the buffer
  // keeps its room from chunk to chunk instead of growing at its end.
  if (pos_ > 0) {
    const qsizetype left = buffer_.size() - pos_;
    if (left > 0) std::memmove(buffer_.data(), buffer_.constData() + pos_, left);
    buffer_.resize(left);
    pos_ = 0;
  }
  const qsizetype had = buffer_.size();
  // No more room than the device has left (and one byte to see its end):
  // a small file or buffer is read without a chunk's allocation.
  qint64 chunk = kDocumentChunk;
  if (!device_.isSequential()) {
    const qint64 left = device_.size() - device_.pos();
    if (left >= 0 && left < chunk) chunk = left + 1;
  }
  buffer_.resize(had + chunk);
  const qint64 got = device_.read(buffer_.data() + had, chunk);
  buffer_.resize(had + (got > 0 ? got : 0));
  if (got <= 0) ended_ = true;
  return got > 0;
}

bool DocumentReader::AtEndOfBuffer() {
  for (;;) {
    if (pos_ < buffer_.size()) {
      if (skipLF_ && buffer_[pos_] == '\n') {
        ++pos_;
        skipLF_ = false;
        continue;
      }
      skipLF_ = false;
      return false;
    }
    if (!Fill()) return true;
  }
}

QByteArrayView DocumentReader::EndOverlong() {
  overlong_ = true;
  ended_ = true;
  skipLF_ = false;
  buffer_ = QByteArray();
  pos_ = 0;
  ++pastEnd_;
  return QByteArrayView();
}

QByteArrayView DocumentReader::NextLine() {
  // A line end still to pass over, or nothing buffered: the careful way.
  if ((skipLF_ || pos_ >= buffer_.size()) && AtEndOfBuffer()) {
    ++pastEnd_;
    return QByteArrayView();
  }
  qsizetype scan = pos_;
  // The line as kept: all of it, or its first cap_ bytes.
  const auto kept = [&](qsizetype length) {
    if (cap_ > 0 && length > cap_) {
      ++cut_;
      return cap_;
    }
    return length;
  };
  for (;;) {
    const char* data = buffer_.constData();
    const qsizetype size = buffer_.size();
    for (; scan < size; ++scan) {
      // Eight bytes at a time pass while none is a line end; the first
      // that is stops the words. (The lowest byte a zero test flags is a
      // true zero, so the first line end is found exactly, and other low
      // bytes, such as the NULs of a damaged file, do not stop the words.)
      if constexpr (std::endian::native == std::endian::little) {
        while (size - scan >= 8) {
          std::uint64_t word;
          std::memcpy(&word, data + scan, sizeof word);
          const std::uint64_t lf = word ^ (kEveryByte * '\n');
          const std::uint64_t cr = word ^ (kEveryByte * '\r');
          const std::uint64_t low = ((lf - kEveryByte) & ~lf) | ((cr - kEveryByte) & ~cr);
          if ((low & (kEveryByte * 0x80)) == 0) {
            scan += 8;
            continue;
          }
          scan += std::countr_zero(low & (kEveryByte * 0x80)) / 8;
          break;
        }
        if (scan >= size) break;
      }
      const char c = data[scan];
      if (static_cast<unsigned char>(c) > '\r') continue;
      if (c == '\n' || c == '\r') {
        if (limit_ > 0 && scan - pos_ > limit_) return EndOverlong();
        lastEnded_ = true;
        const QByteArrayView line(data + pos_, kept(scan - pos_));
        pos_ = scan + 1;
        // The LF of a CR LF is passed over at once when it is buffered;
        // else at the next look.
        skipLF_ = false;
        if (c == '\r') {
          ++crEnds_;
          if (pos_ < size)
            pos_ += data[pos_] == '\n' ? 1 : 0;
          else
            skipLF_ = true;
        }
        return line;
      }
    }
    // No line end in the buffer: read on, keeping the line's start (and of
    // a line beyond the cap only the part that is kept).
    if (cap_ > 0 && scan - pos_ > cap_) {
      buffer_.resize(pos_ + cap_ + 1);
      scan = buffer_.size();
    }
    if (limit_ > 0 && scan - pos_ > limit_) return EndOverlong();
    const qsizetype offset = scan - pos_;
    if (!Fill()) {
      if (limit_ > 0 && buffer_.size() - pos_ > limit_) return EndOverlong();
      lastEnded_ = false;
      const QByteArrayView line(buffer_.constData() + pos_, kept(buffer_.size() - pos_));
      pos_ = buffer_.size();
      return line;
    }
    scan = pos_ + offset;
  }
}

DocumentFields::DocumentFields(QByteArrayView line, char separator) {
  qsizetype from = 0;
  for (qsizetype i = 0; i < line.size(); ++i) {
    if (line[i] != separator) continue;
    fields_.append(line.sliced(from, i - from));
    from = i + 1;
  }
  fields_.append(line.sliced(from));
}

double DocumentFields::Num(qsizetype n) const { return DocumentText::Num((*this)(n)); }
std::int64_t DocumentFields::Int(qsizetype n) const { return DocumentText::Int((*this)(n)); }
std::int64_t DocumentFields::Round(qsizetype n) const { return DocumentText::Round((*this)(n)); }

namespace DocumentText {

namespace {

thread_local std::int64_t g_noValues = 0;
thread_local std::int64_t g_nulValues = 0;
thread_local std::int64_t g_strayValues = 0;
thread_local std::int64_t g_blankValues = 0;
thread_local std::int64_t g_beyondValues = 0;

// Whether a text read as 0 spells a number no double holds: an infinity or
// NaN written out, or digits (not all zeros) with a power of ten too large.
// A tiny number is 0 indeed.
bool NoValue(QByteArrayView t) {
  qsizetype i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  const QByteArrayView rest = t.sliced(i);
  if (rest.size() >= 3) {
    const QByteArray word = rest.first(3).toByteArray().toLower();
    if (word == "inf" || word == "nan") return true;
  }
  bool nonZero = false;
  while (i < t.size() && ((t[i] >= '0' && t[i] <= '9') || t[i] == '.')) {
    nonZero = nonZero || (t[i] >= '1' && t[i] <= '9');
    ++i;
  }
  if (!nonZero || i >= t.size() || (t[i] != 'e' && t[i] != 'E')) return false;
  return !(i + 1 < t.size() && t[i + 1] == '-');
}

// Whether the text after a number is blanks only, as the writers may leave
// around a number; almost always there is nothing after it.
bool OnlyBlanks(QByteArrayView text, qsizetype from) {
  for (qsizetype i = from; i < text.size(); ++i)
    if (text[i] != ' ' && text[i] != '\t') return false;
  return true;
}

double Read(QByteArrayView text) {
  if (CountNul(text)) return 0;
  qsizetype end = 0;
  const double v = Numbers::Val(text, end);
  if (v == 0 && NoValue(text))
    ++g_noValues;
  else if (end < text.size() && !OnlyBlanks(text, end))
    ++g_strayValues;
  else if (end == 0 && !text.isNull())
    // A field that is there but holds no number: blank (empty, or blanks
    // where a writer wrote one), it reads as 0 as a missing one does; any
    // other text is a number changed since.
    ++(OnlyBlanks(text, 0) ? g_blankValues : g_strayValues);
  return v;
}

// An integer written as the writers write one (decimal digits, "-" before a
// negative one), read exactly: a double would take 2^63 - 1 for 2^63. One
// beyond 64 bits is counted and kept at the nearest limit.
bool ReadInteger(QByteArrayView text, std::int64_t& value) {
  const char* first = text.data();
  const char* last = first + text.size();
  if (first == last) return false;
  const char* digits = *first == '-' ? first + 1 : first;
  if (digits == last) return false;
  for (const char* p = digits; p < last; ++p)
    if (*p < '0' || *p > '9') return false;
  const auto result = std::from_chars(first, last, value);
  if (result.ec == std::errc::result_out_of_range) {
    ++g_beyondValues;
    value = *first == '-' ? std::numeric_limits<std::int64_t>::min()
                          : std::numeric_limits<std::int64_t>::max();
  }
  return true;
}

// A number read as an integer: one no 64-bit integer holds is counted.
std::int64_t Counted(double v, std::int64_t integer) {
  if (!DocumentText::IntegerHolds(v)) ++g_beyondValues;
  return integer;
}

}  // namespace

std::int64_t NoValues() { return g_noValues; }
std::int64_t NulValues() { return g_nulValues; }
std::int64_t StrayValues() { return g_strayValues; }
std::int64_t BlankValues() { return g_blankValues; }
void NoteStray() { ++g_strayValues; }
std::int64_t BeyondValues() { return g_beyondValues; }
bool IntegerHolds(double v) {
  constexpr double kBeyond = 9223372036854775808.0;  // 2^63
  return v < kBeyond && v >= -kBeyond;
}
void NoteBeyond() { ++g_beyondValues; }

bool CountNul(QByteArrayView text) {
  if (!text.contains('\0')) return false;
  ++g_noValues;
  ++g_nulValues;
  return true;
}

bool Is1(QByteArrayView text) { return !CountNul(text) && text == QByteArrayView("1"); }

bool Flag(QByteArrayView text) {
  if (CountNul(text)) return false;
  if (text == QByteArrayView("1")) return true;
  if (!text.isEmpty() && text != QByteArrayView("0"))
    ++(OnlyBlanks(text, 0) ? g_blankValues : g_strayValues);
  return false;
}

double Num(QByteArrayView text) { return Read(text); }
std::int64_t Int(QByteArrayView text) {
  std::int64_t n = 0;
  if (ReadInteger(text, n)) return n;
  const double v = Read(text);
  return Counted(v, Numbers::ToInt64(v));
}

std::int64_t Round(QByteArrayView text) {
  std::int64_t n = 0;
  if (ReadInteger(text, n)) return n;
  const double v = Read(text);
  return Counted(std::round(v), Numbers::RoundToInt64(v));
}

QString Decode(QByteArrayView bytes, double version) {
  if (version > 3.5) return TextEncoding::FromUtf8Kept(bytes);
  return TextEncoding::FromMacRoman(bytes.toByteArray());
}

}  // namespace DocumentText
