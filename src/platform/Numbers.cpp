#include "platform/Numbers.h"

#include <QtCore/QLocale>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace Numbers {

double Val(const QString& text) { return Val(QByteArrayView(text.toLatin1())); }

double Val(QByteArrayView text) {
  qsizetype end = 0;
  return Val(text, end);
}

double Val(QByteArrayView text, qsizetype& numberEnd) {
  numberEnd = 0;
  const char* s = text.data();
  const char* end = s + text.size();
  if (!s) return 0;
  while (s < end && (*s == ' ' || *s == '\t')) ++s;

  // Scan the longest prefix with the shape of a number, then convert only it,
  // so that no locale, hexadecimal or "inf"/"nan" form is ever accepted.
  // The scan also gathers the digits as an integer and the power of ten
  // they are scaled by.
  const char* p = s;
  const bool negative = p < end && *p == '-';
  if (p < end && (*p == '+' || *p == '-')) ++p;
  std::uint64_t mantissa = 0;
  int digits = 0;  // significant digits gathered, leading zeros left out
  int scale = 0;   // the power of ten the mantissa is multiplied by
  const auto gather = [&](char c) {
    if (digits < 19) {
      mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
      if (mantissa != 0) ++digits;
      return true;
    }
    digits = 20;  // too many digits for the quick way
    return false;
  };
  const char* digitsStart = p;
  while (p < end && *p >= '0' && *p <= '9') {
    if (!gather(*p)) ++scale;
    ++p;
  }
  bool any = p > digitsStart;
  if (p < end && *p == '.') {
    const char* f = p + 1;
    while (f < end && *f >= '0' && *f <= '9') {
      if (gather(*f)) --scale;
      ++f;
    }
    any = any || f > p + 1;
    p = f;
  }
  if (!any) return 0;
  bool smallExponent = true;
  if (p < end && (*p == 'e' || *p == 'E')) {
    const char* e = p + 1;
    const bool expNegative = e < end && *e == '-';
    if (e < end && (*e == '+' || *e == '-')) ++e;
    const char* expDigits = e;
    int exponent = 0;
    while (e < end && *e >= '0' && *e <= '9') {
      if (exponent < 1000) exponent = exponent * 10 + (*e - '0');
      ++e;
    }
    if (e > expDigits) {
      p = e;
      if (exponent >= 1000) smallExponent = false;
      scale += expNegative ? -exponent : exponent;
    }
  }

  numberEnd = p - text.data();

  // Most numbers in files have few digits: when the digits fit a double
  // exactly and so does the power of ten, one multiplication or division
  // rounds once, to the same double as the full conversion gives.
  constexpr std::uint64_t kExactInteger = std::uint64_t{1} << 53;
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (smallExponent && digits <= 19 && mantissa <= kExactInteger && scale >= -22 && scale <= 22) {
    double value = static_cast<double>(mantissa);
    value = scale < 0 ? value / kPowers[-scale] : value * kPowers[scale];
    return negative ? -value : value;
  }
  // Up to 19 digits (coordinates are mostly written with 17): in extended
  // precision the digits and the power of ten are still exact and the one
  // operation rounds to 64 bits. Rounding that to a double is right unless
  // the 11 bits it drops lie next to the halfway point; then the full
  // conversion decides.
  if constexpr (std::numeric_limits<long double>::digits == 64) {
    if (smallExponent && digits <= 19 && scale >= -27 && scale <= 27) {
      static const auto kLongPowers = [] {
        std::array<long double, 28> p{};
        p[0] = 1;
        for (std::size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * 10;  // exact up to 1e27
        return p;
      }();
      const long double power = kLongPowers[static_cast<std::size_t>(scale < 0 ? -scale : scale)];
      const long double m = static_cast<long double>(mantissa);
      const long double q = scale < 0 ? m / power : m * power;
      std::uint64_t bits = 0;
      std::memcpy(&bits, &q, sizeof bits);  // the 64-bit significand
      const std::uint64_t dropped = bits & 0x7FF;
      if (dropped < 0x3FF || dropped > 0x401) {
        const double value = static_cast<double>(q);
        return negative ? -value : value;
      }
    }
  }

  // from_chars takes no leading "+".
  const char* first = (*s == '+') ? s + 1 : s;
  double value = 0;
  const auto result = std::from_chars(first, p, value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // Underflow is a tiny number: 0 is its nearest; overflow has no value.
    return 0;
  }
  if (result.ec != std::errc() || !std::isfinite(value)) return 0;
  return value;
}

QString Str(double value) {
  QString out;
  AppendStr(out, value);
  return out;
}

namespace {

// Appends the ASCII digits widened in place: a writer appends millions of
// numbers, and this is several times cheaper than appending a Latin-1 view.
void AppendDigits(QString& out, const char* digits, const char* end) {
  const qsizetype n = end - digits;
  const qsizetype at = out.size();
  out.resize(at + n);
  QChar* d = out.data() + at;
  for (qsizetype i = 0; i < n; ++i) d[i] = QLatin1Char(digits[i]);
}

}  // namespace

void AppendStr(QString& out, double value) {
  // Not finite is "0", and so is -0.
  if (!std::isfinite(value) || value == 0) {
    out += QLatin1Char('0');
    return;
  }
  char buf[64];
  const auto result = std::to_chars(buf, buf + sizeof buf, value);
  AppendDigits(out, buf, result.ptr);
}

void AppendInt(QString& out, std::int64_t value) {
  char buf[24];
  const auto result = std::to_chars(buf, buf + sizeof buf, value);
  AppendDigits(out, buf, result.ptr);
}

namespace {

bool IsAsciiDigit(QChar c) { return c >= '0' && c <= '9'; }

// Whether the number text[first, last) of FromTyped's runs could be meant
// otherwise than its decimal sign reads: more than one sign, or the one sign
// a digit group's separator in the user's region.
bool AmbiguousNumber(const QString& text, qsizetype first, qsizetype last, QChar group) {
  qsizetype sign = -1;
  for (qsizetype i = first; i < last; ++i) {
    if (IsAsciiDigit(text[i])) continue;
    if (sign >= 0) return true;
    sign = i;
  }
  if (sign < 0 || text[sign] != group) return false;
  const qsizetype before = sign - first;
  const qsizetype after = last - sign - 1;
  return before >= 1 && before <= 3 && text[first] != '0' && after == 3;
}

}  // namespace

std::optional<QString> FromTyped(const QString& text) {
  const QLocale locale;
  QString t = text;
  // Signs first: a locale's sign may carry a direction mark.
  if (locale.negativeSign() != QLatin1String("-")) t.replace(locale.negativeSign(), "-");
  if (locale.positiveSign() != QLatin1String("+")) t.replace(locale.positiveSign(), "+");
  const QString point = locale.decimalPoint();
  if (point != QLatin1String(".") && point != QLatin1String(",")) t.replace(point, ".");
  const QString exponent = locale.exponential();
  if (exponent.compare(QLatin1String("e"), Qt::CaseInsensitive) != 0) t.replace(exponent, "e");
  QString out;
  out.reserve(t.size());
  for (const QChar c : t) {
    if (c == QChar(0x200E) || c == QChar(0x200F) || c == QChar(0x061C)) continue;
    if (c.isDigit())
      out += QChar('0' + c.digitValue());
    else if (c == QChar(0x066B))
      out += '.';
    else
      out += c;
  }
  // Only a point or a comma can be read as a digit group's separator.
  const QString groupText = locale.groupSeparator();
  const QChar group =
      groupText == QLatin1String(".") || groupText == QLatin1String(",") ? groupText[0] : QChar();
  const auto inNumber = [](QChar c) { return IsAsciiDigit(c) || c == '.' || c == ','; };
  for (qsizetype i = 0; i < out.size();) {
    if (!inNumber(out[i])) {
      ++i;
      continue;
    }
    qsizetype end = i;
    while (end < out.size() && inNumber(out[end])) ++end;
    if (AmbiguousNumber(out, i, end, group)) return std::nullopt;
    for (qsizetype k = i; k < end; ++k)
      if (out[k] == ',') out[k] = '.';
    i = end;
  }
  return out;
}

std::optional<double> ValTyped(const QString& text) {
  const std::optional<QString> t = FromTyped(text);
  if (!t) return std::nullopt;
  return Val(*t);
}

std::optional<double> WholeTyped(const QString& text) {
  const std::optional<QString> t = FromTyped(text);
  if (!t) return std::nullopt;
  bool ok = false;
  const double value = t->trimmed().toDouble(&ok);  // the C locale, as Val
  if (ok && std::isfinite(value)) return value;
  return std::nullopt;
}

QString TypedRule() {
  return QStringLiteral("a number has one decimal sign, a point or a comma, and no digit groups");
}

QString ShowLocal(double value, int significant) {
  // No group separators: a typed-back "1.234,5" is refused.
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  if (!std::isfinite(value)) return locale.toString(0);
  return locale.toString(value, 'g',
                         significant > 0 ? significant : QLocale::FloatingPointShortest);
}

QString Count(std::int64_t n) { return QLocale().toString(static_cast<qlonglong>(n)); }

QString Size(qint64 bytes) { return QLocale().formattedDataSize(bytes); }

QString CountOf(double n) {
  if (!std::isfinite(n)) return QStringLiteral("∞");
  return QLocale().toString(std::trunc(n), 'f', 0);
}

std::int64_t ToInt64(double value, std::int64_t fallback) {
  if (std::isnan(value)) return fallback;
  constexpr double lo = -9223372036854775808.0;  // -2^63, exact
  constexpr double hi = 9223372036854775808.0;   // 2^63, one past the top
  if (value <= lo) return std::numeric_limits<std::int64_t>::min();
  if (value >= hi) return std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(value);
}

int ToInt(double value, int fallback) {
  if (std::isnan(value)) return fallback;
  if (value <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (value >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

std::int64_t RoundToInt64(double value, std::int64_t fallback) {
  if (std::isnan(value)) return fallback;
  return ToInt64(std::round(value), fallback);
}

int RoundToInt(double value, int fallback) {
  if (std::isnan(value)) return fallback;
  return ToInt(std::round(value), fallback);
}

}  // namespace Numbers
