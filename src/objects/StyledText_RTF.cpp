// RTF export and import of a styled text. The reader takes RTF from
// documents and the clipboard, so it trusts nothing: it walks the text
// without recursion, caps the group depth, checks every font and colour
// index against its table and clamps sizes.
#include <QtCore/QStringDecoder>
#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <utility>

#include "objects/StyledText.h"
#include "platform/TextEncoding.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kMaxGroupDepth = 100;
// Limits the font, character set and colour tables alike. Once a table is full, further entries
// are dropped and reading goes on.
constexpr int kMaxTableEntries = 4096;
// Font sizes in half-points that the reader accepts.
constexpr long kMinHalfPoints = static_cast<long>(StyledText::kSmallestSize * 2);
// RTF counts sizes in half-points, so the range is 2 to 3276: \fs4000 is read as 3276, which is
// 1638 points.
constexpr long kMaxHalfPoints = static_cast<long>(StyledText::kLargestSize * 2);

// ---------------------------------------------------------------------------
// Writer

void WriteEscaped(QString& out, const QString& text) {
  for (const QChar ch : text) {
    const char16_t u = ch.unicode();
    if (u == '\\' || u == '{' || u == '}') {
      out += QLatin1Char('\\');
      out += ch;
    } else if (u == '\t') {
      // The blank ends the control word; without it a letter after the tab would be read as part
      // of the word's name.
      out += "\\tab "_L1;
    } else if (u >= 32 && u < 127) {
      out += ch;
    } else {
      const int n = u > 32767 ? static_cast<int>(u) - 65536 : static_cast<int>(u);
      out += QStringLiteral("\\u%1?").arg(n);
    }
  }
}

QString AlignmentWord(std::int64_t a) {
  switch (a) {
    case StyledText::AlignLeft: return QStringLiteral("\\ql");
    case StyledText::AlignCenter: return QStringLiteral("\\qc");
    case StyledText::AlignRight: return QStringLiteral("\\qr");
    // No word is needed for the default, because the \pard written just before has already reset
    // the alignment.
    default: return QString();
  }
}

// ---------------------------------------------------------------------------
// Reader

QString DecodeBytes(const QByteArray& bytes, int codePage) {
  if (codePage == 10000) return TextEncoding::FromMacRoman(bytes);
  if (codePage == 65001) return QString::fromUtf8(bytes);
  if (codePage == 1252 || codePage == 0) return TextEncoding::FromCp1252(bytes);
  if (codePage != 28591) {
    // The decoder is looked up by name: 1251 gives "windows-1251" and 932 gives "CP932".
    const QByteArray name = codePage >= 1250 && codePage <= 1258
                                ? "windows-" + QByteArray::number(codePage)
                                : "CP" + QByteArray::number(codePage);
    QStringDecoder decoder(name.constData());
    if (decoder.isValid()) {
      QString s = decoder.decode(bytes);
      // A page that is unknown or does not fit the bytes falls through to Latin-1, where each byte
      // still gives a character, so no text is lost.
      if (!decoder.hasError()) return s;
    }
  }
  return QString::fromLatin1(bytes);
}

// The code page of a font's character set, 0 when the document's applies.
int CodePageOfCharset(long charset) {
  // RTF gives a font's character set by number, for example 204 for Cyrillic, whose bytes are then
  // decoded with code page 1251.
  switch (charset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 238: return 1250;
    default: return 0;
  }
}

// Where the characters of the current group go: into the text, into the font or colour table being
// built, or nowhere.
enum class Dest { Text, FontTable, ColorTable, Skip };

// The settings that belong to a group. An opening brace saves a copy and the inner group starts
// from the same values; the closing brace brings the copy back, so formatting set inside a group
// ends with it.
struct GroupState {
  Dest dest = Dest::Text;
  long font = -1;  // -1: the default font
  long halfPoints = 24;
  long colour = 0;  // 0: automatic (black)
  bool bold = false;
  bool italic = false;
  bool underline = false;
  std::int64_t align = StyledText::AlignDefault;
  long uc = 1;
  // The font being defined in the font table.
  long fontDef = -1;
};

// Words whose group holds data and not body text. The match is exact and case-sensitive, and the
// caller asks just for a word that opens its group.
bool IsSkippedDestination(QStringView word) {
  static constexpr QLatin1StringView kSkipped[] = {"stylesheet"_L1,   "info"_L1,
                                                   "pict"_L1,         "object"_L1,
                                                   "header"_L1,       "headerl"_L1,
                                                   "headerr"_L1,      "headerf"_L1,
                                                   "footer"_L1,       "footerl"_L1,
                                                   "footerr"_L1,      "footerf"_L1,
                                                   "footnote"_L1,     "fldinst"_L1,
                                                   "xe"_L1,           "tc"_L1,
                                                   "themedata"_L1,    "colorschememapping"_L1,
                                                   "latentstyles"_L1, "datastore"_L1,
                                                   "listtable"_L1,    "listoverridetable"_L1,
                                                   "rsidtbl"_L1,      "generator"_L1,
                                                   "pntext"_L1,       "pntxta"_L1,
                                                   "pntxtb"_L1,       "xmlnstbl"_L1,
                                                   "mmathPr"_L1,      "filetbl"_L1,
                                                   "revtbl"_L1,       "bkmkstart"_L1,
                                                   "bkmkend"_L1,      "annotation"_L1,
                                                   "atnid"_L1,        "atnauthor"_L1,
                                                   "operator"_L1,     "comment"_L1,
                                                   "title"_L1,        "subject"_L1,
                                                   "author"_L1,       "keywords"_L1,
                                                   "doccomm"_L1,      "company"_L1,
                                                   "nonshppict"_L1,   "shppict"_L1,
                                                   "shp"_L1,          "template"_L1};
  for (const QLatin1StringView w : kSkipped)
    if (word == w) return true;
  return false;
}

// Parse walks the source and sends control words to controlWord and characters to put, which
// delivers them by the group's destination. Bytes written as \'hh wait in bytes_ and must be
// flushed before characters are added or the style, font or group changes, or they would land out
// of order or in the wrong style. The result grows in text_ and reaches the caller just when Parse
// succeeds.
class Reader {
 public:
  explicit Reader(const QString& rtf) : s_(rtf) {}

  bool Parse(StyledText& out);

 private:
  void flushBytes();
  void put(const QString& chars);
  void putChar(char16_t c) { put(QString(QChar(c))); }
  void endParagraph();
  void controlWord(QStringView word, bool hasParam, long param);
  TextStyle currentStyle() const;
  int currentCodePage() const;

  // Held by reference, so the source string must outlive the reader.
  const QString& s_;
  std::vector<GroupState> stack_;
  GroupState st_;
  bool groupStart_ = false;  // the next control word opens the group
  long skipChars_ = 0;       // fallback characters still to drop after \uN
  QByteArray bytes_;         // \'hh bytes waiting to be decoded together
  int codePage_ = 1252;
  long defaultFont_ = 0;
  std::map<long, QString> fonts_;
  std::map<long, int> fontCodePages_;
  QString fontName_;  // the name being read in the font table
  // An entry without red, green or blue is empty and means the automatic colour.
  // "{\colortbl;\red255\green0\blue0;}" gives an empty entry 0 and red as entry 1, so \cf1 selects
  // red.
  std::vector<std::optional<QColor>> colours_;
  int red_ = 0, green_ = 0, blue_ = 0;
  bool colourSeen_ = false;
  StyledText text_;
  std::vector<std::int64_t> aligns_;
};

TextStyle Reader::currentStyle() const {
  TextStyle t = StyledText::DefaultStyle();
  const long f = st_.font >= 0 ? st_.font : defaultFont_;
  // A font number missing from the table leaves the default style's font name.
  if (auto it = fonts_.find(f); it != fonts_.end()) t.FontName = it->second;
  t.Size = static_cast<float>(st_.halfPoints) / 2.0f;
  // Number 0, a number outside the table and an empty entry all leave the default colour.
  if (st_.colour > 0 && st_.colour < static_cast<long>(colours_.size()) &&
      colours_[static_cast<std::size_t>(st_.colour)])
    t.TextColor = *colours_[static_cast<std::size_t>(st_.colour)];
  t.Bold = st_.bold;
  t.Italic = st_.italic;
  t.Underline = st_.underline;
  return t;
}

int Reader::currentCodePage() const {
  const long f = st_.font >= 0 ? st_.font : defaultFont_;
  // A font's own code page goes before the document's; 0 means its character set named none.
  if (auto it = fontCodePages_.find(f); it != fontCodePages_.end() && it->second != 0)
    return it->second;
  return codePage_;
}

void Reader::flushBytes() {
  if (bytes_.isEmpty()) return;
  // Decoded in one go because a character can span several bytes, as in code page 932, where two
  // \'hh in a row may form one character.
  const QByteArray b = bytes_;
  bytes_.clear();
  put(DecodeBytes(b, currentCodePage()));
}

void Reader::put(const QString& chars) {
  switch (st_.dest) {
    case Dest::Text: text_.Append(chars, currentStyle()); break;
    case Dest::FontTable:
      for (const QChar c : chars) {
        // The semicolon completes an entry. The name is collected in fontName_ since it may arrive
        // in several pieces, split by escapes or source line ends.
        if (c == QLatin1Char(';')) {
          if (st_.fontDef >= 0 && static_cast<long>(fonts_.size()) < kMaxTableEntries)
            fonts_[st_.fontDef] = fontName_.trimmed();
          fontName_.clear();
        } else {
          fontName_ += c;
        }
      }
      break;
    case Dest::ColorTable:
      for (const QChar c : chars) {
        if (c != QLatin1Char(';')) continue;
        if (static_cast<long>(colours_.size()) < kMaxTableEntries)
          colours_.push_back(colourSeen_ ? std::optional<QColor>(QColor(red_, green_, blue_))
                                         : std::nullopt);
        // Cleared for the next entry, so that one naming just some components takes 0 for the
        // others.
        red_ = green_ = blue_ = 0;
        colourSeen_ = false;
      }
      break;
    case Dest::Skip: break;
  }
}

void Reader::endParagraph() {
  flushBytes();
  if (st_.dest != Dest::Text) return;
  putChar(u'\n');
  // The alignment in force at the paragraph's end counts for the whole of it, so \qc works even
  // when it comes after some of the text.
  aligns_.push_back(st_.align);
}

void Reader::controlWord(QStringView w, bool hasParam, long p) {
  const bool opening = groupStart_;
  groupStart_ = false;
  if (w == "u"_L1) {
    flushBytes();
    const long n = hasParam ? (p < 0 ? p + 65536 : p) : 0;
    if (n >= 0 && n <= 0xFFFF) putChar(static_cast<char16_t>(n));
    skipChars_ = st_.uc;
    return;
  }
  // Any other control word counts as one fallback character.
  if (skipChars_ > 0) {
    --skipChars_;
    return;
  }
  // These words change the destination just at the start of a group, and the closing brace
  // restores the one before.
  if (opening) {
    if (w == "fonttbl"_L1) {
      st_.dest = Dest::FontTable;
      return;
    }
    if (w == "colortbl"_L1) {
      st_.dest = Dest::ColorTable;
      return;
    }
    if (IsSkippedDestination(w)) {
      st_.dest = Dest::Skip;
      return;
    }
  }
  if (st_.dest == Dest::Skip) return;
  if (w == "bin"_L1) return;  // the caller skips the data

  if (st_.dest == Dest::FontTable) {
    // Inside the table \f names the entry being defined, whereas in the text it selects a font.
    if (w == "f"_L1 && hasParam) {
      st_.fontDef = p;
      fontName_.clear();
    } else if (w == "fcharset"_L1 && hasParam && st_.fontDef >= 0 &&
               static_cast<long>(fontCodePages_.size()) < kMaxTableEntries) {
      fontCodePages_[st_.fontDef] = CodePageOfCharset(p);
    }
    return;
  }
  if (st_.dest == Dest::ColorTable) {
    // A component without a number arrives as 0, and one above 255 is held at 255.
    const int v = static_cast<int>(std::clamp(p, 0L, 255L));
    if (w == "red"_L1)
      red_ = v, colourSeen_ = true;
    else if (w == "green"_L1)
      green_ = v, colourSeen_ = true;
    else if (w == "blue"_L1)
      blue_ = v, colourSeen_ = true;
    return;
  }

  // Waiting bytes belong to the style and code page that held before this word, so they go out
  // before it changes either.
  flushBytes();
  const bool on = !hasParam || p != 0;
  if (w == "par"_L1 || w == "line"_L1)
    endParagraph();
  else if (w == "tab"_L1)
    putChar(u'\t');
  else if (w == "f"_L1)
    st_.font = hasParam ? p : defaultFont_;
  else if (w == "fs"_L1)
    st_.halfPoints = std::clamp(hasParam ? p : 24L, kMinHalfPoints, kMaxHalfPoints);
  else if (w == "cf"_L1)
    st_.colour = hasParam ? p : 0;
  else if (w == "b"_L1)
    st_.bold = on;
  else if (w == "i"_L1)
    st_.italic = on;
  else if (w == "ulnone"_L1)
    st_.underline = false;
  else if (w == "ul"_L1)
    st_.underline = on;
  else if (w.startsWith("ul"_L1) && w.size() > 2 && w != "ulc"_L1)
    st_.underline = on;
  else if (w == "plain"_L1) {
    // Resets the character attributes and leaves the alignment, which belongs to \pard.
    st_.font = -1;
    st_.halfPoints = 24;
    st_.colour = 0;
    st_.bold = st_.italic = st_.underline = false;
  } else if (w == "pard"_L1)
    st_.align = StyledText::AlignDefault;
  else if (w == "ql"_L1)
    st_.align = StyledText::AlignLeft;
  else if (w == "qc"_L1)
    st_.align = StyledText::AlignCenter;
  else if (w == "qr"_L1)
    st_.align = StyledText::AlignRight;
  else if (w == "qj"_L1)
    st_.align = StyledText::AlignDefault;
  else if (w == "uc"_L1)
    st_.uc = std::clamp(hasParam ? p : 1L, 0L, 10L);
  else if (w == "deff"_L1)
    defaultFont_ = p;
  else if (w == "ansicpg"_L1 && hasParam)
    codePage_ = static_cast<int>(p);
  else if (w == "mac"_L1)
    codePage_ = 10000;
  else if (w == "pc"_L1)
    codePage_ = 437;
  else if (w == "pca"_L1)
    codePage_ = 850;
  else if (w == "emdash"_L1)
    putChar(0x2014);
  else if (w == "endash"_L1)
    putChar(0x2013);
  else if (w == "bullet"_L1)
    putChar(0x2022);
  else if (w == "lquote"_L1)
    putChar(0x2018);
  else if (w == "rquote"_L1)
    putChar(0x2019);
  else if (w == "ldblquote"_L1)
    putChar(0x201C);
  else if (w == "rdblquote"_L1)
    putChar(0x201D);
}

bool Reader::Parse(StyledText& out) {
  const long n = static_cast<long>(s_.size());
  long i = 0;
  while (i < n && s_[i].isSpace()) ++i;
  // Leading blanks are allowed, but the first group must open with \rtf, otherwise the text is
  // refused before anything is read.
  if (!QStringView(s_).mid(i).startsWith("{\\rtf"_L1)) return false;

  bool started = false;
  while (i < n) {
    const char16_t c = s_[i].unicode();
    if (c == '{') {
      flushBytes();
      // The document's own brace saves no state, so an empty stack at a closing brace means that
      // the document ends there. Inside it, up to 100 groups may be open at once; one more makes
      // the whole read fail.
      if (started) {
        if (static_cast<int>(stack_.size()) >= kMaxGroupDepth) return false;
        stack_.push_back(st_);
      }
      started = true;
      groupStart_ = true;
      ++i;
      continue;
    }
    if (c == '}') {
      // Flushed while the group's state still holds, since the bytes need its font and style. A
      // fallback still being skipped also ends with its group.
      flushBytes();
      skipChars_ = 0;
      groupStart_ = false;
      if (st_.dest == Dest::FontTable) {
        // A font entry may end with its group instead of a ";".
        if (st_.fontDef >= 0 && !fontName_.trimmed().isEmpty() &&
            static_cast<long>(fonts_.size()) < kMaxTableEntries)
          fonts_[st_.fontDef] = fontName_.trimmed();
        fontName_.clear();
      }
      // Whatever follows the document's closing brace is ignored.
      if (stack_.empty()) break;  // the document's own group ends
      st_ = stack_.back();
      stack_.pop_back();
      ++i;
      continue;
    }
    if (c == '\\') {
      ++i;
      if (i >= n) break;
      const char16_t d = s_[i].unicode();
      const bool letter = (d >= 'a' && d <= 'z') || (d >= 'A' && d <= 'Z');
      if (!letter) {
        ++i;
        if (d == '\'') {
          // A byte in the document's code page, two hexadecimal digits.
          bool ok = i + 2 <= n && isxdigit(s_[i].unicode() < 128 ? s_[i].toLatin1() : 'x') &&
                    isxdigit(s_[i + 1].unicode() < 128 ? s_[i + 1].toLatin1() : 'x');
          // \'e9 gives byte 233. When the two characters are not hexadecimal, the position stays
          // before them and they are read as ordinary text.
          const int byte = ok ? s_.mid(i, 2).toInt(&ok, 16) : 0;
          if (ok) i += 2;
          groupStart_ = false;
          // The whole escape counts as one fallback character, so it is dropped without reaching
          // bytes_.
          if (skipChars_ > 0) {
            --skipChars_;
            continue;
          }
          if (ok) bytes_.append(static_cast<char>(byte));
          continue;
        }
        if (d == '*') {
          // \* marks a group that a reader may ignore. groupStart_ stays set, so a \fonttbl or
          // \colortbl directly after it still opens its table; after other words the group stays
          // skipped.
          st_.dest = Dest::Skip;
          continue;
        }
        groupStart_ = false;
        if (skipChars_ > 0) {
          --skipChars_;
          continue;
        }
        if (d == '\\' || d == '{' || d == '}') {
          flushBytes();
          putChar(d);
        } else if (d == '~') {
          flushBytes();
          putChar(0x00A0);
        } else if (d == '_') {
          flushBytes();
          putChar(0x2011);
        } else if (d == '\n' || d == '\r') {
          // A backslash before a line end acts as \par. With a carriage return and line feed, the
          // second one is then dropped as a source line end, so one paragraph ends and not two.
          endParagraph();
        }
        continue;
      }
      long start = i;
      auto isLetter = [&](long k) {
        const char16_t e = s_[k].unicode();
        return (e >= 'a' && e <= 'z') || (e >= 'A' && e <= 'Z');
      };
      while (i < n && i - start < 32 && isLetter(i)) ++i;
      const QStringView word = QStringView(s_).mid(start, i - start);
      bool neg = false, hasParam = false;
      long long value = 0;
      if (i < n && s_[i] == QLatin1Char('-')) {
        neg = true;
        ++i;
      }
      int digits = 0;
      while (i < n && s_[i].unicode() >= '0' && s_[i].unicode() <= '9') {
        // Ten digits at most are added up, so the value cannot overflow; the rest are still
        // consumed. 99999999999 is cut to 9999999999 and then limited to 2147483647, which fits a
        // long of 32 bits.
        if (digits < 10) value = value * 10 + (s_[i].unicode() - '0');
        ++digits;
        ++i;
        hasParam = true;
      }
      if (i < n && s_[i] == QLatin1Char(' ')) ++i;  // the delimiter belongs to the word
      value = std::min(value, 2147483647LL);
      const long param = static_cast<long>(neg ? -value : value);
      controlWord(word, hasParam, param);
      if (word == "bin"_L1 && hasParam && param > 0)
        i = std::min(n, i + param);  // binary data, skipped whole
      continue;
    }
    ++i;
    if (c == '\r' || c == '\n') continue;  // line ends in RTF source are not text
    groupStart_ = false;
    // Fallback characters are dropped one by one here, before the run below is gathered, so a run
    // never swallows characters that should be skipped.
    if (skipChars_ > 0) {
      --skipChars_;
      continue;
    }
    flushBytes();
    // The plain characters up to the next control or group go in one piece:
    // nothing between them changes the style.
    long end = i;
    while (end < n) {
      const char16_t e = s_[end].unicode();
      if (e == '\\' || e == '{' || e == '}' || e == '\r' || e == '\n') break;
      ++end;
    }
    if (end == i) {
      putChar(c);
    } else {
      QString piece{QChar(c)};
      piece += QStringView(s_).mid(i, end - i);
      put(piece);
      i = end;
    }
  }
  flushBytes();
  // The last paragraph has no \par of its own, so its alignment is recorded here.
  aligns_.push_back(st_.align);

  // Unpaired halves of surrogate pairs cannot be shown. The text is copied
  // only when one is found.
  QString t = text_.Text();
  bool repaired = false;
  for (long k = 0; k < static_cast<long>(t.size()); ++k) {
    const QChar ch = std::as_const(t)[k];
    if (ch.isHighSurrogate() && k + 1 < static_cast<long>(t.size()) &&
        std::as_const(t)[k + 1].isLowSurrogate()) {
      // A proper pair is stepped over as a whole, or its second half would be taken for a stray
      // one.
      ++k;
    } else if (ch.isSurrogate()) {
      // One unit replaces one unit, so the length and the run positions used below stay valid.
      t[k] = QChar(0xFFFD);
      repaired = true;
    }
  }
  if (repaired) {
    // A styled text cannot change characters in place, so the runs are laid again from the
    // repaired string. Alignments are set after this, because the rebuilt text starts with default
    // ones.
    StyledText fixed;
    for (long r = 0; r < text_.StyleRunCount(); ++r) {
      const StyledText::Run run = text_.StyleRun(r);
      fixed.Append(t.mid(run.Start, run.End - run.Start), run.Style);
    }
    text_ = fixed;
  }
  for (long p = 0; p < text_.ParagraphCount() && p < static_cast<long>(aligns_.size()); ++p)
    text_.SetParagraphAlignment(p, aligns_[static_cast<std::size_t>(p)]);
  out = std::move(text_);
  return true;
}

}  // namespace

QString StyledText::RTFData() const {
  // The tables list each font and colour once, in order of first use.
  QStringList fonts;
  std::vector<QColor> colours;
  for (const Piece& p : runs_) {
    if (!fonts.contains(p.Style.FontName)) fonts.append(p.Style.FontName);
    // Converted to RGB so that one colour held in two colour models makes a single table entry;
    // the lookup for each run converts the same way.
    const QColor c = p.Style.TextColor.toRgb();
    if (std::find(colours.begin(), colours.end(), c) == colours.end()) colours.push_back(c);
  }
  // An empty text has no runs, but \deff0 in the header still needs a font 0 to point to.
  if (fonts.isEmpty()) fonts.append(DefaultStyle().FontName);

  QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl");
  for (long f = 0; f < fonts.size(); ++f) {
    out += "{\\f"_L1;
    out += QString::number(f);
    out += "\\fnil "_L1;
    QString name = fonts[f];
    // A semicolon would end the table entry early. The fonts list keeps the full name, so the
    // runs' lookup still finds it.
    name.remove(QLatin1Char(';'));
    WriteEscaped(out, name);
    out += ";}"_L1;
  }
  // The leading semicolon makes entry 0, the automatic colour, so the listed colours count from 1
  // and each run's index is raised by one.
  out += "}\n{\\colortbl;"_L1;
  // Appended piece by piece: an import writes this for each of its
  // thousands of texts.
  for (const QColor& c : colours) {
    out += "\\red"_L1;
    out += QString::number(c.red());
    out += "\\green"_L1;
    out += QString::number(c.green());
    out += "\\blue"_L1;
    out += QString::number(c.blue());
    out += QLatin1Char(';');
  }
  out += "}\n"_L1;

  long para = 0;
  auto startParagraph = [&] {
    // \pard clears the alignment of the paragraph before, which would otherwise carry over to one
    // with the default.
    out += "\\pard"_L1 + AlignmentWord(align_[static_cast<std::size_t>(para)]);
  };
  startParagraph();
  long pos = 0;
  for (const Piece& p : runs_) {
    const TextStyle& s = p.Style;
    const long colour =
        static_cast<long>(std::find(colours.begin(), colours.end(), s.TextColor.toRgb()) -
                          colours.begin()) +
        1;
    // Each run states every attribute, including the "off" forms, so it depends on nothing left by
    // the run before.
    out += "\\f"_L1;
    out += QString::number(fonts.indexOf(s.FontName));
    out += "\\fs"_L1;
    // Half-points again: a size of 10.5 is written as \fs21.
    out += QString::number(std::lround(static_cast<double>(s.Size) * 2.0));
    out += "\\cf"_L1;
    out += QString::number(colour);
    out += s.Bold ? "\\b"_L1 : "\\b0"_L1;
    out += s.Italic ? "\\i"_L1 : "\\i0"_L1;
    out += s.Underline ? "\\ul "_L1 : "\\ulnone "_L1;
    const QString chunk = text_.mid(pos, p.Length);
    pos += p.Length;
    long from = 0;
    for (long k = 0; k < static_cast<long>(chunk.size()); ++k) {
      if (chunk[k] != QLatin1Char('\n')) continue;
      WriteEscaped(out, chunk.mid(from, k - from));
      from = k + 1;
      out += "\\par\n"_L1;
      // Counted across all runs, since a paragraph may span several runs and a run several
      // paragraphs.
      ++para;
      startParagraph();
      // Ends the alignment word, so that the paragraph's first letters are not read as part of it.
      // The run's font and style need no repeating, because \pard resets just paragraph settings.
      out += QLatin1Char(' ');
    }
    WriteEscaped(out, chunk.mid(from));
  }
  out += "}"_L1;
  return out;
}

bool StyledText::SetRTFData(const QString& rtf) {
  StyledText parsed;
  Reader reader(rtf);
  // The reader fills a separate text, so a failure partway through leaves this one untouched.
  if (!reader.Parse(parsed)) return false;
  *this = std::move(parsed);
  return true;
}
