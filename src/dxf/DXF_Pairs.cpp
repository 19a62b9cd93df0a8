#include "dxf/DXF_Pairs.h"

#include <QtCore/QByteArrayAlgorithms>
#include <QtCore/QStringDecoder>
#include <algorithm>
#include <cstring>

#include "dxf/DXF_TextDecoding.h"
#include "platform/Numbers.h"
#include "platform/TextEncoding.h"

namespace DXF_Module {

namespace {
// Pairs between two looks at the clock.
constexpr std::int64_t kPairsPerLook = 4096;

// A group code: nearly always a few digits after some spaces, read here at
// once; anything else (a sign, a fraction, an exponent, text after the
// digits, more digits than a double holds exactly) is read as any number
// and truncated, with the same result.
std::int64_t CodeOf(QByteArrayView line) {
  const char* p = line.data();
  const char* end = p + line.size();
  while (p < end && (*p == ' ' || *p == '\t')) ++p;
  const char* digits = p;
  std::int64_t code = 0;
  while (p < end && *p >= '0' && *p <= '9' && p - digits < 15) code = code * 10 + (*p++ - '0');
  if (p == end && p > digits) return code;
  return Numbers::ToInt64(Numbers::Val(line));
}

// Whether the text after a number is blanks only, as writers may leave
// after it; almost always there is nothing after it.
bool Only_Blanks_After(QByteArrayView value, qsizetype from) {
  for (qsizetype i = from; i < value.size(); ++i)
    if (value[i] != ' ' && value[i] != '\t') return false;
  return true;
}

// Whether a number that read as 0 is one too large for a double ("1e999",
// four hundred digits), which reads as 0 rather than as an infinity: a
// digit that is not 0, standing at a power of ten of 0 or more. The zeros
// files hold ("0", "0.0") are told at once by their length; a tiny number
// is 0 indeed.
bool Too_Large(QByteArrayView number) {
  if (number.size() < 5) return false;
  const char* p = number.data();
  const char* end = p + number.size();
  while (p < end && (*p == ' ' || *p == '\t' || *p == '+' || *p == '-')) ++p;
  // The power of ten of the first digit that is not 0.
  std::int64_t power = 0;
  bool found = false, point = false;
  for (; p < end && ((*p >= '0' && *p <= '9') || *p == '.'); ++p) {
    if (*p == '.') {
      point = true;
    } else if (found) {
      if (!point) ++power;
    } else if (*p != '0' || point) {
      found = *p != '0';
      if (point) --power;
    }
  }
  if (!found) return false;
  std::int64_t exponent = 0;
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '+' || *p == '-')) ++p;
    for (; p < end && *p >= '0' && *p <= '9'; ++p)
      if (exponent < 100000) exponent = exponent * 10 + (*p - '0');
    if (negative) exponent = -exponent;
  }
  return power + exponent >= 0;
}

}  // namespace

PairReader::PairReader(QIODevice& device, qsizetype maxLine) : device_(device), lines_(device) {
  lines_.SetLineCap(maxLine);
  clock_.start();
}

void PairReader::Read() {
  if (marker_) {
    // Past the end marker, as past the end of the device.
    LVariant1 = 0;
    LVariant2 = QByteArrayView(value_.data(), 0);
    return;
  }
  const QByteArrayView code = lines_.Next();
  bytes_ += code.size() + 1;
  LVariant1 = CodeOf(code);
  // The line reader's view lasts until it next looks at the device. With
  // two bytes still buffered nothing before the next Read makes it look
  // (AtEnd included): the view serves as it is. Else the value is kept.
  const QByteArrayView line = lines_.Next();
  bytes_ += line.size() + 1;
  if (lines_.BytesBuffered() >= 2) {
    LVariant2 = line;
  } else {
    const std::size_t n = static_cast<std::size_t>(line.size());
    if (value_.size() < n) value_.resize(std::max(n, 2 * value_.size()));
    if (n > 0) std::memcpy(value_.data(), line.data(), n);
    LVariant2 = QByteArrayView(value_.data(), line.size());
  }
  if (LVariant1 == 0 && Is("EOF")) marker_ = true;
  if ((++pairs_ % kPairsPerLook) == 0) Watch();
}

bool PairReader::Watch_Due() {
  if (!watcher_) return false;
  const qint64 now = clock_.elapsed();
  if (now - lastWatch_ < interval_) return false;
  lastWatch_ = now;
  return true;
}

void PairReader::Watch() {
  if (Watch_Due()) watcher_(ShareRead());
}

double PairReader::ShareRead() const {
  const qint64 size = device_.isSequential() ? 0 : device_.size();
  if (size <= 0) return 0;
  const qint64 left = std::clamp<qint64>(lines_.BytesLeft(), 0, size);
  return static_cast<double>(size - left) / static_cast<double>(size);
}

double PairReader::Num() const {
  qsizetype end = 0;
  const double v = Numbers::Val(LVariant2, end);
  // A value that is no number as a whole (none at all, "nan", "1.#INF",
  // "0x10", "1,5", "12abc"), or one too large for a double, is counted:
  // its entity is damaged.
  if (end == 0 || !Only_Blanks_After(LVariant2, end) || (v == 0 && Too_Large(LVariant2.first(end))))
    ++notNumbers_;
  return v;
}

void PairReader::Note_Number() const { (void)Num(); }

std::int64_t PairReader::Int() const { return Numbers::ToInt64(Num()); }

QString PairReader::Text() const { return Decode(LVariant2); }

QString Decode(QByteArrayView bytes) {
  if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; }))
    return QString::fromLatin1(bytes);
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (!utf8.hasError()) return text;
  return TextEncoding::FromCp1252(bytes);
}

QString Name_Text(QByteArrayView bytes) {
  QString text = Decode(bytes);
  const QLatin1String mark("\\U+");
  // The escape at, with the digits every text's escapes are read by; none
  // when at holds no mark.
  const auto escaped = [&](qsizetype at) {
    if (text.size() < at + 3 || text.mid(at, 3).compare(mark, Qt::CaseInsensitive) != 0)
      return Unicode_Escape();
    return Unicode_Escape_Digits(QStringView(text).mid(at + 3, 8));
  };
  qsizetype at = text.indexOf(mark, 0, Qt::CaseInsensitive);
  while (at >= 0) {
    // A character beyond U+FFFF is its eight digits, or the escapes of its
    // two surrogates, one after the other; a name keeps an escape of U+0000
    // or of a lone surrogate as written.
    const Unicode_Escape e = escaped(at);
    const Unicode_Escape low =
        e.digits == 4 && QChar::isHighSurrogate(e.code) ? escaped(at + 7) : Unicode_Escape();
    if (low.digits == 4 && QChar::isLowSurrogate(low.code)) {
      const QChar pair[2] = {QChar(static_cast<char16_t>(e.code)),
                             QChar(static_cast<char16_t>(low.code))};
      text.replace(at, 14, pair, 2);
      at = text.indexOf(mark, at + 2, Qt::CaseInsensitive);
    } else if (e.digits > 0 && e.code > 0 && !QChar::isSurrogate(e.code)) {
      const QString by = QString::fromUcs4(&e.code, 1);
      text.replace(at, 3 + e.digits, by);
      at = text.indexOf(mark, at + by.size(), Qt::CaseInsensitive);
    } else {
      at = text.indexOf(mark, at + 3, Qt::CaseInsensitive);
    }
  }
  return text;
}

}  // namespace DXF_Module
