#include <array>
#include <charconv>
#include <cmath>

#include "dxf/DXF_Export.h"
#include "dxf/DXF_Pairs.h"
#include "platform/ScratchFile.h"
#include "platform/TextEncoding.h"
#include "platform/WorkStop.h"

namespace DXF_Module {

namespace {

// The cp1252 byte of each character from U+0080 upwards that cp1252 holds,
// read off the decoder once.
const QHash<char16_t, char>& DxfCp1252Bytes() {
  static const QHash<char16_t, char> table = [] {
    QHash<char16_t, char> t;
    for (int b = 0x80; b <= 0xFF; ++b) {
      const char byte = static_cast<char>(b);
      const QString c = TextEncoding::FromCp1252(QByteArrayView(&byte, 1));
      // The five unused bytes decode to controls: no character of ours.
      if (c.size() == 1 && !(c[0].unicode() >= 0x80 && c[0].unicode() < 0xA0))
        t.insert(c[0].unicode(), byte);
    }
    return t;
  }();
  return table;
}

void DxfAppendHex(QByteArray& out, std::int64_t value) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<unsigned long long>(value), 16);
  for (char* p = buf; p < r.ptr; ++p)
    if (*p >= 'a' && *p <= 'f') *p = static_cast<char>(*p - 'a' + 'A');
  out.append(buf, r.ptr - buf);
}

void DxfAppendNumber(QByteArray& out, double value) {
  if (!std::isfinite(value) || value == 0) {
    out.append('0');
    return;
  }
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, r.ptr - buf);
}

void DxfAppendEscape(QByteArray& out, char16_t code) {
  static const char hex[] = "0123456789ABCDEF";
  out.append("\\U+");
  for (int shift = 12; shift >= 0; shift -= 4) out.append(hex[(code >> shift) & 0xF]);
}

// Characters the code page lacks as "\U+" and the four digits of their
// code; one beyond U+FFFF as the escapes of its two surrogates.
void DxfAppendText(QByteArray& out, const QString& value) {
  const QHash<char16_t, char>& high = DxfCp1252Bytes();
  for (const QChar c : value) {
    const char16_t u = c.unicode();
    if (u < 0x80) {
      out.append(static_cast<char>(u));
      continue;
    }
    const auto it = high.constFind(u);
    if (it != high.constEnd())
      out.append(*it);
    else
      DxfAppendEscape(out, u);
  }
}

// The length of what begins at k of a written text: an escape ("\\", "\P",
// "\U+XXXX", two of them for a surrogate pair) or one byte.
qsizetype Escape_Length(const QByteArray& text, qsizetype k) {
  if (text[k] != '\\' || k + 1 >= text.size()) return 1;
  if (text[k + 1] != 'U' || k + 2 >= text.size() || text[k + 2] != '+') return 2;
  // The export writes its digits in capitals: a high surrogate is D800-DBFF.
  const bool high =
      k + 7 <= text.size() && text[k + 3] == 'D' && text[k + 4] >= '8' && text[k + 4] <= 'B';
  const bool pair =
      high && k + 14 <= text.size() && QByteArrayView(text).sliced(k + 7, 3) == "\\U+";
  return pair ? 14 : 7;
}

}  // namespace

// Bytes a name or text kept from a file, not being UTF-8, go to a DXF file
// as the replacement character they show as: no other program reads the
// lone surrogates that hold them.
QByteArray Text_Bytes(const QString& value) {
  QByteArray out;
  DxfAppendText(out, TextEncoding::Shown(value));
  return out;
}

bool In_Cp1252(QChar c) { return c.unicode() < 0x80 || DxfCp1252Bytes().contains(c.unicode()); }

QByteArray Handle_Text(std::int64_t value) {
  QByteArray out;
  DxfAppendHex(out, value);
  return out;
}

void DXF_Stream::Take_Back(qint64 size) {
  if (size >= spilled) {
    bytes.truncate(static_cast<qsizetype>(size - spilled));
    return;
  }
  bytes.truncate(0);
  if (!spill->Truncate(size)) spillFailed = true;
  spilled = size;
}

void DXF_Stream::Code(int code) {
  if (work && !stopped && Size() >= nextStep) {
    nextStep = Size() + (qint64{4} << 20);
    if (work->Step()) stopped = true;
  }
  if (stopped) return;
  if (bytes.size() >= spillBytes && spill && !spillStopped) {
    // Set aside at the start of a pair: each piece holds whole lines.
    if (bytes.size() > mostHeld) mostHeld = bytes.size();
    if (!spillFailed && !spill->Append(bytes)) {
      // A scratch file elsewhere than the file's disk that fills up: the
      // rest is held here.
      if (spillMayStop)
        spillStopped = true;
      else
        spillFailed = true;
    }
    if (!spillStopped) {
      spilled += bytes.size();
      bytes.truncate(0);
    }
  }
  char buf[16];
  const auto r = std::to_chars(buf, buf + sizeof buf, code);
  bytes.append(buf, r.ptr - buf);
  bytes.append('\n');
}

void DXF_Stream::Number(int code, double value) {
  if (stopped) return;
  if (!std::isfinite(value)) nonFinite = true;
  Code(code);
  DxfAppendNumber(bytes, value);
  bytes.append('\n');
}

void DXF_Stream::Int(int code, std::int64_t value) {
  Code(code);
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  bytes.append(buf, r.ptr - buf);
  bytes.append('\n');
}

void DXF_Stream::Hex(int code, std::int64_t value) {
  Code(code);
  DxfAppendHex(bytes, value);
  bytes.append('\n');
}

void DXF_Stream::Text(int code, const QString& value) {
  Code(code);
  DxfAppendText(bytes, TextEncoding::Shown(value));
  bytes.append('\n');
}

void DXF_Stream::Chunked_Text(const QString& value) {
  constexpr qsizetype kChunk = 250;
  QByteArray text;
  DxfAppendText(text, TextEncoding::Shown(value));
  qsizetype at = 0;
  while (text.size() - at >= kChunk) {
    // The chunk ends before the escape that would cross its end: escapes
    // are read from the start, a backslash and the character after it, or
    // a character's "\U+XXXX", the two of a surrogate pair together, since
    // a reader may decode each chunk on its own.
    qsizetype end = at;
    for (qsizetype k = at; k < at + kChunk;) {
      const qsizetype step = Escape_Length(text, k);
      if (k + step > at + kChunk) break;
      k += step;
      end = k;
    }
    Code(3);
    bytes.append(QByteArrayView(text).sliced(at, end - at));
    bytes.append('\n');
    at = end;
  }
  Code(1);
  bytes.append(QByteArrayView(text).sliced(at));
  bytes.append('\n');
}

}  // namespace DXF_Module
