#include "objects/RTFData.h"

#include <cmath>

namespace Module1 {

QString DuplicateRTFData(const QString& rtf, double factor, std::int64_t /*mode*/) {
  QString out;
  out.reserve(rtf.size());
  const qsizetype n = rtf.size();
  qsizetype copy = 0;
  qsizetype search = 0;
  while (true) {
    const qsizetype at = rtf.indexOf(QLatin1String("\\fs"), search);
    if (at < 0) break;
    search = at + 3;
    if (at > 0 && rtf[at - 1] == QLatin1Char('\\')) continue;  // a typed backslash, not a word
    // Only the number itself is replaced: whatever follows it (a blank, a
    // backslash or a closing brace) is copied as it was.
    qsizetype end = search;
    if (end < n && rtf[end] == QLatin1Char('-')) ++end;
    const qsizetype digitsStart = end;
    while (end < n && rtf[end].unicode() >= '0' && rtf[end].unicode() <= '9') ++end;
    if (end == digitsStart) continue;  // another word that begins with "fs", or no size
    const double size = std::trunc(rtf.mid(search, end - search).toDouble());
    const double scaled = std::round(size * factor);
    if (!std::isfinite(scaled) || std::abs(scaled) > 9.0e15) continue;
    out += QStringView(rtf).mid(copy, search - copy);
    out += QString::number(static_cast<long long>(scaled));
    copy = end;
    search = end;
  }
  out += QStringView(rtf).mid(copy);
  return out;
}

}  // namespace Module1
