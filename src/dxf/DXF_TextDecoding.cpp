#include "dxf/DXF_TextDecoding.h"

#include <QtCore/QStringView>
#include <algorithm>
#include <cmath>
#include <vector>

#include "dxf/DXF_Module.h"
#include "dxf/DXF_Pairs.h"
#include "objects/ObjectStyle.h"
#include "objects/Objet_String.h"
#include "objects/StyledText.h"
#include "platform/Numbers.h"
#include "platform/RuntimeFailure.h"

namespace DXF_Module {

namespace {

int Hex_Digit(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  if (u >= u'A' && u <= u'F') return u - u'A' + 10;
  return -1;
}

// The whole number a text begins with (after blanks, with its sign);
// false when it begins with none.
bool Leading_Number(QStringView s, std::int64_t& value) {
  qsizetype i = 0;
  while (i < s.size() && s[i] == u' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) negative = s[i++] == u'-';
  if (i >= s.size() || !s[i].isDigit()) return false;
  value = 0;
  while (i < s.size() && s[i].isDigit() && value < 1000000000) {
    value = value * 10 + (s[i].unicode() - u'0');
    ++i;
  }
  if (negative) value = -value;
  return true;
}

// The number an argument begins with, truncated; 0 when none. One pass,
// whatever the argument's length.
std::int64_t Leading_Int(QStringView s) {
  return Numbers::ToInt64(std::trunc(Numbers::Val(s.trimmed().toString())), 0);
}

// A text rewritten in one pass: what is behind the cursor is done, and a
// replacement is put back in front of it with the few characters before
// it, so that what it makes together with them and with what follows is
// read again, as a scan restarted from the beginning would read it, at the
// cost of those few characters only.
class Rewriter {
 public:
  explicit Rewriter(const QString& text) : buf_(text) { out_.reserve(text.size()); }

  bool More() const { return pos_ < buf_.size(); }
  qsizetype Left() const { return buf_.size() - pos_; }
  QChar At(qsizetype k) const { return pos_ + k < buf_.size() ? buf_[pos_ + k] : QChar(); }
  QStringView Ahead(qsizetype k, qsizetype n) const {
    return QStringView(buf_).mid(std::min(pos_ + k, buf_.size()), std::max<qsizetype>(0, n));
  }
  bool Starts(QLatin1String s) const { return Ahead(0, s.size()) == s; }
  // Where the next c lies, counted from the cursor; -1 when none.
  qsizetype Find(QChar c, qsizetype from) const {
    const qsizetype j = buf_.indexOf(c, pos_ + from);
    return j < 0 ? -1 : j - pos_;
  }
  void Keep() { out_ += buf_[pos_++]; }
  // The length characters at the cursor replaced by "by" (no longer than
  // them); the lookBack characters before them are read again.
  void Replace(qsizetype length, QStringView by, qsizetype lookBack) {
    length = std::min(length, Left());
    qsizetype p = pos_ + length - by.size();
    for (qsizetype k = 0; k < by.size(); ++k) buf_[p + k] = by[k];
    const qsizetype back = std::min(lookBack, out_.size());
    for (qsizetype k = 0; k < back; ++k) buf_[p - back + k] = out_[out_.size() - back + k];
    out_.chop(back);
    pos_ = p - back;
  }
  QString Done() {
    while (More()) Keep();
    return out_;
  }

 private:
  QString buf_;
  qsizetype pos_ = 0;
  QString out_;
};

}  // namespace

Unicode_Escape Unicode_Escape_Digits(QStringView after) {
  // The value of the first n characters, when all are hexadecimal digits.
  const auto value = [&](qsizetype n, char32_t& code) {
    if (after.size() < n) return false;
    code = 0;
    for (qsizetype k = 0; k < n; ++k) {
      const int d = Hex_Digit(after[k]);
      if (d < 0) return false;
      code = code * 16 + static_cast<char32_t>(d);
    }
    return true;
  };
  char32_t four = 0, eight = 0;
  if (!value(4, four)) return {};
  if (four < 0x20 && value(8, eight) && eight > 0xFFFF && eight <= 0x10FFFF) return {8, eight};
  return {4, four};
}

namespace {

// The escapes of a text decoded. In an MTEXT "\\" is a written backslash:
// it begins no escape, and a backslash an escape makes is written so.
QString Convert_Escapes(const QString& input, bool mtext) {
  const QLatin1String u("\\U+");
  const QLatin1String m("\\M+");
  if (!input.contains(u) && !input.contains(m)) return input;
  // "\U+" escapes first, over the whole text, then "\M+" ones.
  Rewriter w(input);
  while (w.More()) {
    if (mtext && w.Starts(QLatin1String("\\\\"))) {
      w.Keep();
      w.Keep();
      continue;
    }
    const Unicode_Escape e = w.Starts(u) ? Unicode_Escape_Digits(w.Ahead(3, 8)) : Unicode_Escape();
    if (e.digits == 0) {
      w.Keep();
      continue;
    }
    const char32_t code = e.code;
    const char32_t low = e.digits == 4 && QChar::isHighSurrogate(code) && w.Ahead(7, 3) == u
                             ? Unicode_Escape_Digits(w.Ahead(10, 4)).code
                             : 0;
    QChar by[2];
    qsizetype n = 0;
    qsizetype length = 3 + e.digits;
    // A character beyond U+FFFF is its eight digits, or the escapes of its
    // two surrogates, one after the other.
    if (QChar::isHighSurrogate(code) && QChar::isLowSurrogate(low)) {
      by[n++] = QChar(static_cast<char16_t>(code));
      by[n++] = QChar(static_cast<char16_t>(low));
      length = 14;
    } else if (QChar::requiresSurrogates(code)) {
      by[n++] = QChar(QChar::highSurrogate(code));
      by[n++] = QChar(QChar::lowSurrogate(code));
    } else if (QChar::isSurrogate(code)) {
      by[n++] = QChar::ReplacementCharacter;
    } else if (mtext && code == u'\\') {
      by[n++] = QLatin1Char('\\');
      by[n++] = QLatin1Char('\\');
    } else if (code != 0) {
      by[n++] = QChar(static_cast<char16_t>(code));
    }
    // A backslash made here may begin an escape with what follows; in an
    // MTEXT none is made alone.
    w.Replace(length, QStringView(by, n), mtext ? 0 : 2);
  }
  Rewriter w2(w.Done());
  while (w2.More()) {
    if (mtext && w2.Starts(QLatin1String("\\\\"))) {
      w2.Keep();
      w2.Keep();
    } else if (w2.Starts(m) && w2.Left() >= 8) {
      w2.Replace(8, u"?", mtext ? 0 : 2);
    } else {
      w2.Keep();
    }
  }
  return w2.Done();
}

}  // namespace

QString Convert_ASCII(const QString& input) { return Convert_Escapes(input, false); }

QString Convert_MText_ASCII(const QString& input) { return Convert_Escapes(input, true); }

QString Text_Font(const QString& named, QString& asNamed) {
  asNamed.clear();
  if (named.isEmpty()) return named;
  bool installed = false;
  QString font = Objet_String::Installed_Font(named, installed);
  if (!installed && named != font) asNamed = Objet_String::SharedFontName(named);
  return font;
}

const QString& Default_Text_Font() {
  static const QString font = QStringLiteral("Helvetica");
  return font;
}

QString No_Break_Spaces(const QString& text) {
  QString t = text;
  t.replace(QLatin1String("\\~"), QString(QChar(0x00A0)));
  return t;
}

double Text_Size(double height) {
  const double q = height / Coef_Ech * 1.39;
  if (std::isnan(q)) return 9;
  if (q > kLargestTextSize) return kLargestTextSize;
  return static_cast<double>(CalculTailleTexte(Numbers::RoundToInt64(std::max(-1.0, q))));
}

double Text_Size_Bounded(double size) {
  if (std::isnan(size)) return 9;
  return std::clamp(size, 1.0, kLargestTextSize);
}

void Count_Text_Size(double size) {
  if (size > StyledText::kLargestSize) g_state.Texts_Drawn_Smaller += 1;
}

MTextDecoded Decode_MText(const QString& input, std::int64_t colour, const QString& font) {
  MTextDecoded r;
  r.colour = colour;
  r.font = font;
  // A written backslash, "\\", stands aside as a character the text does
  // not hold until every code is read: what follows it is no code.
  QChar backslash;
  QString t = input;
  if (t.contains(QLatin1String("\\\\"))) {
    std::vector<bool> held(0xF8FF - 0xE000 + 1);
    for (const QChar c : t)
      if (c.unicode() >= 0xE000 && c.unicode() <= 0xF8FF) held[c.unicode() - 0xE000] = true;
    for (std::size_t k = 0; k < held.size() && backslash.isNull(); ++k)
      if (!held[k]) backslash = QChar(static_cast<char16_t>(0xE000 + k));
    if (!backslash.isNull()) {
      QString marked;
      marked.reserve(t.size());
      for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] == u'\\' && i + 1 < t.size() && t[i + 1] == u'\\') {
          marked += backslash;
          ++i;
        } else {
          marked += t[i];
        }
      }
      t = std::move(marked);
    }
  }
  t.remove(QLatin1String("\\O"));
  t.remove(QLatin1String("\\o"));
  // Underline off and on: the text object has no underline of its own.
  t.remove(QLatin1String("\\l"));
  t.remove(QLatin1String("\\L"));
  t.replace(QLatin1String("\\~"), QString(QChar(0x00A0)));
  // Written braces stay, grouping ones go; "\~" no longer stands for
  // anything and serves as their marker.
  for (const char* brace : {"{", "}"}) {
    const QString written = QStringLiteral("\\") + QLatin1String(brace);
    t.replace(written, QLatin1String("\\~"));
    t.remove(QLatin1String(brace));
    t.replace(QLatin1String("\\~"), QLatin1String(brace));
  }

  Rewriter w(t);
  while (w.More()) {
    const char16_t c = w.At(1).unicode();
    const bool known = c == u'A' || c == u'H' || c == u'T' || c == u'Q' || c == u'W' || c == u'C' ||
                       c == u'c' || c == u'f' || c == u'F' || c == u'S';
    if (w.At(0) != u'\\' || !known) {
      w.Keep();
      continue;
    }
    qsizetype j = w.Find(u';', 2);
    if (j < 0) j = w.Left();
    const QStringView arg = w.Ahead(2, j - 2);
    QString by;
    if (c == u'C') {
      r.colour = Couleur_PCToMac(Leading_Int(arg));
      r.hex.clear();
      r.trueColour = -1;
      r.coded = true;
    } else if (c == u'c') {
      // A true colour, its red in the lowest byte; one that is no such
      // number changes nothing.
      std::int64_t v = arg.isEmpty() ? -1 : 0;
      for (qsizetype k = 0; k < arg.size() && v >= 0 && v <= 0xFFFFFF; ++k)
        v = arg[k] >= u'0' && arg[k] <= u'9' ? v * 10 + (arg[k].unicode() - u'0') : -1;
      if (v >= 0 && v <= 0xFFFFFF) {
        r.trueColour = ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
        r.colour = True_Colour_Index(r.trueColour, -1, &r.hex);
        r.coded = true;
      }
    } else if (c == u'f' || c == u'F') {
      if (!arg.isEmpty()) {
        const QList<QStringView> fields = arg.split(u'|');
        r.font = fields[0].toString();
        for (qsizetype k = 1; k < fields.size(); ++k) {
          const QStringView f = fields[k];
          if (f.isEmpty()) continue;
          if (f.front() == u'b' && f.back() == u'1') r.bold = true;
          if (f.front() == u'i' && f.back() == u'1') r.italic = true;
        }
      }
    } else if (c == u'S') {
      QString s = arg.toString();
      s.remove(u' ');
      if (!s.isEmpty() && s != QLatin1String("^")) by = QLatin1Char('^') + s;
    }
    // Only the character before the code can begin a new one with what
    // replaces it.
    w.Replace(j + 1, by, 1);
  }
  t = w.Done();
  t.replace(QLatin1String("\\P"), QLatin1String("\r"));
  r.text = Module1::AsciiPCToMac(t);
  if (!backslash.isNull()) {
    r.text.replace(backslash, QLatin1Char('\\'));
    r.font.replace(backslash, QLatin1Char('\\'));
  }
  return r;
}

}  // namespace DXF_Module

namespace Module1 {

QString AsciiPCToMac(const QString& input) {
  return Guarded("Module1:AsciiPCToMac", QString(), [&] {
    if (!input.contains(QLatin1String("%%"))) return input;
    DXF_Module::Rewriter w(input);
    while (w.More()) {
      if (!w.Starts(QLatin1String("%%"))) {
        w.Keep();
        continue;
      }
      const QChar c = w.At(2).toLower();
      QChar by[1];
      qsizetype n = 0;
      qsizetype length = 3;
      std::int64_t code = 0;
      if (c == u'd') {
        by[n++] = QChar(0x00B0);
      } else if (c == u'p') {
        by[n++] = QChar(0x00B1);
      } else if (c == u'c') {
        by[n++] = QChar(0x00D8);
      } else if (c == u'%') {
        by[n++] = QChar(u'%');
      } else if (c == u'u' || c == u'o' || c == u'k') {
        // Underline, overline and strike-through: a text object has one
        // style for all of it.
      } else if (DXF_Module::Leading_Number(w.Ahead(2, 3), code)) {
        length = 5;
        if (code > 0) by[n++] = QChar(static_cast<char16_t>(code));
      } else {
        w.Keep();
        continue;
      }
      // A "%" made here may begin a code with the "%" before it.
      w.Replace(length, QStringView(by, n), 1);
    }
    return w.Done();
  });
}

}  // namespace Module1
