#include "platform/TextEncoding.h"

#include <QtCore/QHash>
#include <QtCore/QIODevice>
#include <QtCore/QTextStream>
#include <atomic>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace TextEncoding {

namespace {

// The lone surrogates that stand for bytes kept.
constexpr char16_t kKeptFirst = 0xDC80, kKeptLast = 0xDCFF;

// Whether a decoding of this run has kept a byte. No text holds one before
// (Qt's decoders never give a lone surrogate): until then the writers
// need not look for any, and a save of a drawing read as UTF-8 costs what
// it did.
std::atomic<bool> g_keptRead{false};

bool IsSurrogate(char16_t u) { return static_cast<char16_t>(u - 0xD800) < 0x800; }
bool IsHighSurrogate(char16_t u) { return static_cast<char16_t>(u - 0xD800) < 0x400; }
bool IsLowSurrogate(char16_t u) { return static_cast<char16_t>(u - 0xDC00) < 0x400; }

// Whether any unit is a surrogate, sixteen at a time where the processor
// compares vectors: every record a save writes is looked at, and texts
// without one (almost all) need no closer look.
bool AnySurrogate(QStringView text) {
  // Qt's own test, the quickest there is, for texts of Latin-1 only: the
  // numbers a record is mostly made of.
  if (QtPrivate::isLatin1(text)) return false;
  const char16_t* p = text.utf16();
  const qsizetype n = text.size();
  qsizetype i = 0;
#if defined(__SSE2__)
  const __m128i top = _mm_set1_epi16(static_cast<short>(0xF800));
  const __m128i surrogate = _mm_set1_epi16(static_cast<short>(0xD800));
  for (; i + 16 <= n; i += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 8));
    const __m128i hit = _mm_or_si128(_mm_cmpeq_epi16(_mm_and_si128(a, top), surrogate),
                                     _mm_cmpeq_epi16(_mm_and_si128(b, top), surrogate));
    if (_mm_movemask_epi8(hit) != 0) return true;
  }
#endif
  for (; i < n; ++i)
    if (IsSurrogate(p[i])) return true;
  return false;
}

// The length of the valid UTF-8 sequence at bytes[i], 0 when the byte there
// begins none (a stray continuation, an overlong form, a surrogate, past
// U+10FFFF, cut short).
int ValidSequence(const unsigned char* b, qsizetype i, qsizetype n, char32_t& code) {
  const unsigned char c = b[i];
  if (c < 0x80) {
    code = c;
    return 1;
  }
  auto cont = [&](qsizetype k) { return k < n && (b[k] & 0xC0) == 0x80; };
  if (c >= 0xC2 && c <= 0xDF) {
    if (!cont(i + 1)) return 0;
    code = char32_t(c & 0x1F) << 6 | (b[i + 1] & 0x3F);
    return 2;
  }
  if (c >= 0xE0 && c <= 0xEF) {
    if (!cont(i + 1) || !cont(i + 2)) return 0;
    code = char32_t(c & 0x0F) << 12 | char32_t(b[i + 1] & 0x3F) << 6 | (b[i + 2] & 0x3F);
    if (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (!cont(i + 1) || !cont(i + 2) || !cont(i + 3)) return 0;
    code = char32_t(c & 0x07) << 18 | char32_t(b[i + 1] & 0x3F) << 12 |
           char32_t(b[i + 2] & 0x3F) << 6 | (b[i + 3] & 0x3F);
    if (code < 0x10000 || code > 0x10FFFF) return 0;
    return 4;
  }
  return 0;
}

// Unicode for the MacRoman bytes 0x80 to 0xFF; below 0x80 it is ASCII.
const char16_t kHighHalf[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3,
    0x00E5, 0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3,
    0x00A7, 0x2022, 0x00B6, 0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA,
    0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D,
    0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, 0x00CB, 0x00C8, 0x00CD, 0x00CE,
    0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

// cp1252 where it differs from Latin-1 (0x80 to 0x9F); 0 marks an unused byte.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

const QHash<char16_t, char>& ReverseTable() {
  static const QHash<char16_t, char> table = [] {
    QHash<char16_t, char> t;
    for (int i = 0; i < 128; ++i) t.insert(kHighHalf[i], char(0x80 + i));
    return t;
  }();
  return table;
}

}  // namespace

QString FromUtf8Kept(QByteArrayView bytes) {
  // ASCII (almost every name and text of a drawing) reads as Latin-1,
  // Qt's quickest decoding; other valid UTF-8 as Qt decodes it. Only a text
  // that then holds U+FFFD (a byte Qt could not decode, or the character
  // itself), or that begins with a byte-order mark, which Qt passes over,
  // is decoded again here. Nothing (a null text, or an empty one) reads as
  // Qt reads it.
  if (QtPrivate::isAscii(QLatin1StringView(bytes.data(), bytes.size())))
    return QString::fromLatin1(bytes);
  if (!bytes.startsWith("\xEF\xBB\xBF")) {
    QString fast = QString::fromUtf8(bytes);
    if (!fast.contains(QChar::ReplacementCharacter)) return fast;
  }
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  const qsizetype n = bytes.size();
  QString out;
  out.reserve(n);
  for (qsizetype i = 0; i < n;) {
    char32_t code = 0;
    const int length = ValidSequence(b, i, n, code);
    if (length == 0) {
      g_keptRead.store(true, std::memory_order_relaxed);
      out.append(QChar(char16_t(0xDC00 + b[i])));
      ++i;
      continue;
    }
    if (code >= 0x10000) {
      out.append(QChar(QChar::highSurrogate(code)));
      out.append(QChar(QChar::lowSurrogate(code)));
    } else {
      out.append(QChar(char16_t(code)));
    }
    i += length;
  }
  return out;
}

QByteArray ToUtf8Kept(QStringView text) {
  if (!g_keptRead.load(std::memory_order_relaxed) || !AnySurrogate(text)) return text.toUtf8();
  QByteArray out;
  out.reserve(text.size() * 3);
  const char16_t* p = text.utf16();
  const qsizetype n = text.size();
  // A run without a byte kept is encoded as Qt encodes it.
  qsizetype run = 0;
  auto flush = [&](qsizetype end) {
    if (end > run) out.append(QStringView(p + run, end - run).toUtf8());
  };
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t u = p[i];
    if (IsHighSurrogate(u) && i + 1 < n && IsLowSurrogate(p[i + 1])) {
      ++i;
      continue;
    }
    if (u >= kKeptFirst && u <= kKeptLast) {
      flush(i);
      out.append(char(u - 0xDC00));
      run = i + 1;
    }
  }
  flush(n);
  return out;
}

bool HasKeptBytes(QStringView text) {
  if (!AnySurrogate(text)) return false;
  const char16_t* p = text.utf16();
  for (qsizetype i = 0, n = text.size(); i < n; ++i) {
    if (IsHighSurrogate(p[i]) && i + 1 < n && IsLowSurrogate(p[i + 1])) {
      ++i;
      continue;
    }
    if (p[i] >= kKeptFirst && p[i] <= kKeptLast) return true;
  }
  return false;
}

QString Shown(const QString& text) {
  if (!g_keptRead.load(std::memory_order_relaxed) || !HasKeptBytes(text)) return text;
  QString out = text;
  char16_t* p = reinterpret_cast<char16_t*>(out.data());
  for (qsizetype i = 0, n = out.size(); i < n; ++i) {
    if (IsHighSurrogate(p[i]) && i + 1 < n && IsLowSurrogate(p[i + 1])) {
      ++i;
      continue;
    }
    if (p[i] >= kKeptFirst && p[i] <= kKeptLast) p[i] = QChar::ReplacementCharacter;
  }
  return out;
}

QTextStream& operator<<(QTextStream& stream, Kept kept) {
  QIODevice* device = stream.device();
  if (!device || !g_keptRead.load(std::memory_order_relaxed) || !HasKeptBytes(kept.text))
    return stream << kept.text;
  // The stream would encode the bytes kept as U+FFFD: what it holds goes
  // to its device first, then the text's own bytes.
  stream.flush();
  if (stream.status() != QTextStream::Ok) return stream;
  const QByteArray bytes = ToUtf8Kept(kept.text);
  if (device->write(bytes) != bytes.size()) stream.setStatus(QTextStream::WriteFailed);
  return stream;
}

QString FromMacRoman(const QByteArray& bytes) {
  QString out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    out.append(b < 0x80 ? QChar(b) : QChar(kHighHalf[b - 0x80]));
  }
  return out;
}

QByteArray ToMacRoman(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  for (QChar ch : text) {
    const char16_t u = ch.unicode();
    if (u < 0x80) {
      out.append(char(u));
    } else {
      out.append(ReverseTable().value(u, '?'));
    }
  }
  return out;
}

QString FromCp1252(QByteArrayView bytes) {
  QString out(bytes.size(), Qt::Uninitialized);
  QChar* d = out.data();
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    *d++ = b >= 0x80 && b <= 0x9F && kCp1252High[b - 0x80] != 0 ? QChar(kCp1252High[b - 0x80])
                                                                : QChar(b);
  }
  return out;
}

QByteArray ToCp1252(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  for (const QChar ch : text) {
    const char16_t u = ch.unicode();
    char b = '?';
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      b = static_cast<char>(u);
    } else {
      for (int i = 0; i < 32; ++i) {
        // An unused byte reads as its control: that control writes as it.
        if (kCp1252High[i] == u || (kCp1252High[i] == 0 && u == 0x80 + i)) {
          b = static_cast<char>(0x80 + i);
          break;
        }
      }
    }
    out.append(b);
  }
  return out;
}

QByteArray EncodeBase64(const QByteArray& data, const QByteArray& lineBreak) {
  const QByteArray flat = data.toBase64();
  QByteArray out;
  out.reserve(flat.size() + flat.size() / 76 * lineBreak.size());
  for (qsizetype i = 0; i < flat.size(); i += 76) {
    if (i > 0) out.append(lineBreak);
    out.append(flat.mid(i, 76));
  }
  return out;
}

QByteArray DecodeBase64(const QByteArray& text) {
  QByteArray clean;
  clean.reserve(text.size());
  for (char c : text)
    if (c != '\n' && c != '\r' && c != ' ' && c != '\t') clean.append(c);
  return QByteArray::fromBase64(clean);
}

qint64 Base64TextSize(qint64 bytes) {
  const qint64 characters = (bytes + 2) / 3 * 4;
  return characters == 0 ? 0 : characters + (characters - 1) / 76;
}

QByteArray Base64Decoder::Feed(QByteArrayView text) {
  // Only the alphabet's characters carry bits (the decoding skips every
  // other one, padding included): four of them are three whole bytes.
  for (char c : text)
    if (IsBase64Character(c)) pending_.append(c);
  // Decoded in runs of some length rather than line by line.
  if (pending_.size() < 65536) return {};
  const qsizetype whole = pending_.size() / 4 * 4;
  QByteArray out = QByteArray::fromBase64(pending_.first(whole));
  pending_.remove(0, whole);
  return out;
}

QByteArray Base64Decoder::Finish() {
  QByteArray out = QByteArray::fromBase64(pending_);
  pending_.clear();
  return out;
}

}  // namespace TextEncoding
