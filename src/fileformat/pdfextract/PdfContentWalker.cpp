/*
 * Reads PDF content streams operator by operator and reports what they draw as calls on a
 * PdfContentEvents receiver. Walk, WalkPage and WalkContent lead to State::Run, which measures the
 * decoded streams and then lets qpdf parse them; Callbacks gathers operands until an operator
 * comes, charges it to the budget and hands both to State::Operator. State holds the graphics
 * state stack, the pending path, the text matrices and the font cache, and a drawn form goes
 * through Run again with that same State. An operator with unusable operands is counted as skipped
 * and the stream goes on, while a spent budget ends the parsing. Budget, fonts and skipped count
 * last as long as the walker, so they carry over from page to page.
 */
#include "fileformat/pdfextract/PdfContentWalker.h"

#include <QtCore/QByteArray>
#include <QtCore/QStringList>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "fileformat/pdfextract/PdfContentEvents.h"
#include "pdfprint/PdfSource.h"
#include "pdfprint/Qpdf.h"
#include "platform/Numbers.h"
#include "platform/TextEncoding.h"

// The walker's own pieces, named so that they stay apart from the other
// files compiled with this one.
namespace PdfWalk {

// Stands in for a code or glyph name without a known character, so that the code still leaves a
// mark in the text.
constexpr char32_t kReplacement = 0xFFFD;
// Entries read from one font's character maps and width arrays at most: a
// hostile font must not fill the memory.
constexpr std::size_t kMaxFontEntries = 200000;

// Gives false for a non-number, leaving v as it was, and also for an infinite or NaN value, which
// has then been written to v. Callers that want to keep a default on failure therefore read into a
// local first or test the result.
bool Number(QPDFObjectHandle o, double& v) {
  if (!o.isNumber()) return false;
  v = o.getNumericValue();
  return std::isfinite(v);
}

// qpdf keeps the slash in a name, so "/Helvetica" becomes "Helvetica" here. Anything but a name
// gives a null string.
QString NameText(QPDFObjectHandle o) {
  if (!o.isName()) return QString();
  const std::string n = o.getName();
  return QString::fromStdString(n.size() > 1 ? n.substr(1) : std::string());
}

// --- Fonts ----------------------------------------------------------------

// A few glyph names beyond uniXXXX and single letters, as /Differences use
// them.
const std::unordered_map<std::string, char32_t>& GlyphNames() {
  // Built by the lambda at the first call and shared by later ones; C++ guards the initialization
  // of a local static against two threads at once.
  static const std::unordered_map<std::string, char32_t> names = [] {
    std::unordered_map<std::string, char32_t> m = {{"space", ' '},
                                                   {"exclam", '!'},
                                                   {"quotedbl", '"'},
                                                   {"numbersign", '#'},
                                                   {"dollar", '$'},
                                                   {"percent", '%'},
                                                   {"ampersand", '&'},
                                                   {"quotesingle", '\''},
                                                   {"quoteright", 0x2019},
                                                   {"parenleft", '('},
                                                   {"parenright", ')'},
                                                   {"asterisk", '*'},
                                                   {"plus", '+'},
                                                   {"comma", ','},
                                                   {"hyphen", '-'},
                                                   {"minus", 0x2212},
                                                   {"period", '.'},
                                                   {"slash", '/'},
                                                   {"zero", '0'},
                                                   {"one", '1'},
                                                   {"two", '2'},
                                                   {"three", '3'},
                                                   {"four", '4'},
                                                   {"five", '5'},
                                                   {"six", '6'},
                                                   {"seven", '7'},
                                                   {"eight", '8'},
                                                   {"nine", '9'},
                                                   {"colon", ':'},
                                                   {"semicolon", ';'},
                                                   {"less", '<'},
                                                   {"equal", '='},
                                                   {"greater", '>'},
                                                   {"question", '?'},
                                                   {"at", '@'},
                                                   {"bracketleft", '['},
                                                   {"backslash", '\\'},
                                                   {"bracketright", ']'},
                                                   {"asciicircum", '^'},
                                                   {"underscore", '_'},
                                                   {"grave", '`'},
                                                   {"quoteleft", 0x2018},
                                                   {"braceleft", '{'},
                                                   {"bar", '|'},
                                                   {"braceright", '}'},
                                                   {"asciitilde", '~'},
                                                   {"bullet", 0x2022},
                                                   {"endash", 0x2013},
                                                   {"emdash", 0x2014},
                                                   {"quotedblleft", 0x201C},
                                                   {"quotedblright", 0x201D},
                                                   {"ellipsis", 0x2026},
                                                   {"degree", 0xB0},
                                                   {"fi", 0xFB01},
                                                   {"fl", 0xFB02},
                                                   {"Euro", 0x20AC},
                                                   {"copyright", 0xA9},
                                                   {"registered", 0xAE},
                                                   {"trademark", 0x2122},
                                                   {"section", 0xA7},
                                                   {"paragraph", 0xB6},
                                                   {"multiply", 0xD7},
                                                   {"divide", 0xF7},
                                                   {"plusminus", 0xB1},
                                                   {"mu", 0xB5},
                                                   {"germandbls", 0xDF},
                                                   {"nbspace", 0xA0},
                                                   {"sterling", 0xA3},
                                                   {"yen", 0xA5},
                                                   {"cent", 0xA2},
                                                   {"dagger", 0x2020},
                                                   {"daggerdbl", 0x2021}};
    // Accented Latin letters by their glyph names.
    const char* accents[][2] = {
        {"grave", "\u0300"},    {"acute", "\u0301"}, {"circumflex", "\u0302"}, {"tilde", "\u0303"},
        {"dieresis", "\u0308"}, {"ring", "\u030A"},  {"cedilla", "\u0327"}};
    // Tries 7 accents on 16 letters, which saves listing the accented names by hand; the keys
    // follow the pattern of letter plus accent, as in "eacute".
    for (const auto& a : accents) {
      for (char base : std::string("AEIOUYNCaeiouync")) {
        // The letter and the combining accent are joined by normalization form C: e followed by
        // U+0301 becomes the single U+00E9.
        const QString composed = (QString(QChar(base)) + QString::fromUtf8(a[1]))
                                     .normalized(QString::NormalizationForm_C);
        // A pair without a precomposed letter, such as C with a ring, stays two units long and
        // gets no entry.
        if (composed.size() == 1) m[std::string(1, base) + a[0]] = composed.at(0).unicode();
      }
    }
    return m;
  }();
  return names;
}

// Tries the cheapest reading first: a one-character name, then the table, then the hexadecimal
// forms. A name that fits none gives the replacement character, so the code is still treated as
// having a character.
char32_t GlyphToUnicode(const std::string& glyph) {
  // The name "A" stands for U+0041. Going through unsigned char keeps a byte above 127 from
  // turning into a huge value by sign extension.
  if (glyph.size() == 1) return static_cast<unsigned char>(glyph[0]);
  const auto& names = GlyphNames();
  if (auto it = names.find(glyph); it != names.end()) return it->second;
  auto hex = [](const std::string& s, char32_t& out) {
    // Six digits are at most 24 bits, so the multiplication below cannot overflow.
    if (s.empty() || s.size() > 6) return false;
    out = 0;
    for (char ch : s) {
      const int v =
          std::isxdigit(static_cast<unsigned char>(ch))
              ? (std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0'
                                                              : (std::tolower(ch) - 'a' + 10))
              : -1;
      if (v < 0) return false;
      out = out * 16 + static_cast<char32_t>(v);
    }
    // Surrogate halves are refused, as they are no characters by themselves, and so is what lies
    // beyond the last Unicode code point.
    return out <= 0x10FFFF && (out < 0xD800 || out > 0xDFFF);
  };
  char32_t u = 0;
  // "uni20AC" has seven characters and gives U+20AC. A longer name that starts with "uni" fails
  // here and again below, because its "n" is no hexadecimal digit.
  if (glyph.rfind("uni", 0) == 0 && glyph.size() == 7 && hex(glyph.substr(3), u)) return u;
  // Four to six digits may follow the u: "u1F600" gives U+1F600. The lower limit keeps short names
  // such as "ua" from being read as numbers.
  if (glyph.rfind("u", 0) == 0 && glyph.size() >= 5 && hex(glyph.substr(1), u)) return u;
  return kReplacement;
}

// Takes the bytes two by two, high byte first: 00 41 gives A. A surrogate pair passes through as
// two QChars, which is how QString holds it, and an odd last byte is dropped.
QString FromUtf16Be(const std::string& bytes) {
  QString out;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    out.append(QChar(static_cast<char16_t>((static_cast<unsigned char>(bytes[i]) << 8) |
                                           static_cast<unsigned char>(bytes[i + 1]))));
  return out;
}

// What ShowText needs to turn string bytes into text and widths. Simple fonts use encoding,
// widths, firstChar and missingWidth; composite ones use cidWidths and defaultWidth; toUnicode
// comes first for both. LoadFont fills it once, and after that it is shared through the font cache
// and the saved states, so a later change would show in all of them.
struct FontData {
  PdfFontInfo info;
  bool type3 = false;
  // Horizontal scale from glyph units to text units, taken from /FontMatrix. The default equals
  // the thousandth that other fonts use.
  double type3Scale = 0.001;
  // Simple fonts: the character of each code (0: none).
  char32_t encoding[256] = {};
  // From /ToUnicode: (code length << 32 | code) → text.
  std::unordered_map<std::uint64_t, QString> toUnicode;
  // Code lengths (1 to 4) and their ranges, from the map's codespace.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges[5];
  // Set once a range is stored. Without it ShowText takes two bytes per code for a composite font
  // and one for a simple font.
  bool hasRanges = false;
  // Widths in glyph units (thousandths of the size).
  std::vector<double> widths;
  // The code that widths[0] belongs to: with 32 here, code 65 has its width at index 33.
  int firstChar = 0;
  // Used for the codes of a simple font that fall outside widths.
  double missingWidth = 0;
  std::unordered_map<std::uint32_t, double> cidWidths;
  // Used for the codes without an entry in cidWidths; one full size wide unless /DW says
  // otherwise.
  double defaultWidth = 1000;
  // The width of the font's space as a fraction of its size; 0 when the
  // font has no space of known width.
  double spaceEm = 0;
};

// Reads a token such as "<0041>", passing over the brackets and blanks. The value keeps the last
// eight digits, so callers check the length and refuse codes that are not one to four bytes long.
std::uint32_t HexValue(const std::string& hex, int& length) {
  std::uint32_t v = 0;
  length = 0;
  for (char ch : hex) {
    if (!std::isxdigit(static_cast<unsigned char>(ch))) continue;
    v = (v << 4) | static_cast<std::uint32_t>(std::isdigit(static_cast<unsigned char>(ch))
                                                  ? ch - '0'
                                                  : std::tolower(ch) - 'a' + 10);
    ++length;
  }
  // Digits become bytes, rounded up: four digits are two bytes, and so are three.
  length = (length + 1) / 2;
  return v;
}

// Gives the bytes of a hexadecimal token of any length, where HexValue gives a number of at most
// four bytes.
std::string HexBytes(const std::string& hex) {
  std::string out;
  int half = -1;
  for (char ch : hex) {
    if (!std::isxdigit(static_cast<unsigned char>(ch))) continue;
    const int v =
        std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0' : std::tolower(ch) - 'a' + 10;
    if (half < 0) {
      half = v;
    } else {
      out.push_back(static_cast<char>((half << 4) | v));
      half = -1;
    }
  }
  // A missing last digit counts as 0, as in PDF strings: "<4>" is the byte 0x40.
  if (half >= 0) out.push_back(static_cast<char>(half << 4));
  return out;
}

// Reads the bfchar, bfrange and codespace sections of a /ToUnicode map.
void ReadToUnicode(const std::string& data, FontData& font) {
  // All tokens are cut first, because an entry needs a look at the one or two tokens after it. A
  // hexadecimal string keeps its "<", by which isHex tells it from a word.
  std::vector<std::string> tokens;
  for (std::size_t i = 0; i < data.size();) {
    const char ch = data[i];
    if (ch == '<') {
      const std::size_t end = data.find('>', i);
      // A string that is not closed ends the cutting; the tokens before it are still used.
      if (end == std::string::npos) break;
      tokens.push_back(data.substr(i, end - i + 1));
      i = end + 1;
    } else if (ch == '[' || ch == ']') {
      tokens.emplace_back(1, ch);
      ++i;
    } else if (std::isspace(static_cast<unsigned char>(ch))) {
      ++i;
    } else {
      std::size_t end = i;
      // A word also ends at "<" or a bracket, as writers may leave out the blank between them. Its
      // first character is none of these, so the loop moves at least one step and the outer loop
      // cannot hang.
      while (end < data.size() && !std::isspace(static_cast<unsigned char>(data[end])) &&
             data[end] != '<' && data[end] != '[' && data[end] != ']')
        ++end;
      tokens.push_back(data.substr(i, end - i));
      i = end;
    }
    // An entry may take three tokens or more, so the list is allowed four times the entry limit
    // before the cutting stops.
    if (tokens.size() > kMaxFontEntries * 4) break;
  }
  auto isHex = [](const std::string& t) { return !t.empty() && t[0] == '<'; };
  std::size_t entries = 0;
  // Counts calls, not distinct codes, so a map that repeats one code also comes to its limit. A
  // repeated code keeps its last text.
  auto put = [&](std::uint32_t code, int len, const QString& text) {
    if (entries++ >= kMaxFontEntries) return;
    // The length is part of the key because the one-byte code 41 and the two-byte code 0041 are
    // different codes with the same value: 0x100000041 and 0x200000041.
    font.toUnicode[(static_cast<std::uint64_t>(len) << 32) | code] = text;
  };
  // Which section the tokens belong to. Hexadecimal strings outside the three sections are passed
  // over.
  enum { None, Space, Char, Range } section = None;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const std::string& t = tokens[i];
    if (t == "begincodespacerange")
      section = Space;
    else if (t == "beginbfchar")
      section = Char;
    else if (t == "beginbfrange")
      section = Range;
    else if (t.rfind("end", 0) == 0)
      section = None;
    else if (section == Space && isHex(t) && i + 1 < tokens.size() && isHex(tokens[i + 1])) {
      int l1 = 0, l2 = 0;
      // A range is filed under the byte length of its low end, so ShowText can test one length at
      // a time.
      const std::uint32_t lo = HexValue(t, l1), hi = HexValue(tokens[i + 1], l2);
      if (l1 >= 1 && l1 <= 4) {
        font.ranges[l1].push_back({lo, hi});
        font.hasRanges = true;
      }
      ++i;
    } else if (section == Char && isHex(t) && i + 1 < tokens.size() && isHex(tokens[i + 1])) {
      int len = 0;
      const std::uint32_t code = HexValue(t, len);
      // The destination may hold several UTF-16 units: <00660069> gives the two letters "fi" for
      // one code.
      if (len >= 1 && len <= 4) put(code, len, FromUtf16Be(HexBytes(tokens[i + 1])));
      ++i;
    } else if (section == Range && isHex(t) && i + 2 < tokens.size() && isHex(tokens[i + 1])) {
      int len = 0, len2 = 0;
      const std::uint32_t lo = HexValue(t, len), hi = HexValue(tokens[i + 1], len2);
      // Moves on to the destination before the range is checked, so that a refused range with a
      // string destination is passed over whole.
      i += 2;
      // Limits one range to 65536 codes, so a single line of the map cannot start a loop over four
      // billion.
      if (len < 1 || len > 4 || hi < lo || hi - lo > 0xFFFF) continue;
      if (isHex(tokens[i])) {
        // One string for the whole range: <0010> <0012> <0041> maps 10 to A, 11 to B and 12 to C.
        std::string dst = HexBytes(tokens[i]);
        for (std::uint32_t c = lo; c <= hi; ++c) {
          put(c, len, FromUtf16Be(dst));
          // The last UTF-16 unit counts up through the range.
          if (dst.size() >= 2) {
            // The last two bytes are taken as one number so that the low byte carries into the
            // high one: 00FF is followed by 0100. Units before the last stay as they are.
            unsigned v = (static_cast<unsigned char>(dst[dst.size() - 2]) << 8) |
                         static_cast<unsigned char>(dst[dst.size() - 1]);
            ++v;
            dst[dst.size() - 2] = static_cast<char>((v >> 8) & 0xFF);
            dst[dst.size() - 1] = static_cast<char>(v & 0xFF);
          }
          // Leaves before the increment: with hi at 0xFFFFFFFF, c would wrap to 0 and the loop
          // condition would stay true.
          if (c == hi) break;
        }
      } else if (tokens[i] == "[") {
        // The array form gives successive codes a string each. Strings beyond hi are read but
        // dropped, and the loop ends with i on the closing bracket or past the tokens.
        std::uint32_t c = lo;
        while (++i < tokens.size() && tokens[i] != "]") {
          if (isHex(tokens[i]) && c <= hi) put(c++, len, FromUtf16Be(HexBytes(tokens[i])));
        }
      }
    }
  }
}

// Decodes all 256 byte values in one call, so that position i of the text is the character of code
// i. Any name but MacRoman starts from code page 1252; the standard encoding is then adjusted at
// two codes.
void SetBaseEncoding(FontData& font, const std::string& name) {
  QByteArray all(256, 0);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<char>(i);
  QString text;
  if (name == "/MacRomanEncoding")
    text = TextEncoding::FromMacRoman(all);
  else
    text = TextEncoding::FromCp1252(all);
  // Codes below 32 get 0, meaning no character, and show as the replacement character unless
  // /Differences or /ToUnicode names them. The test of the size keeps the loop inside a shorter
  // decoded text.
  for (int i = 0; i < 256 && i < text.size(); ++i)
    font.encoding[i] = (i < 32) ? 0 : text.at(i).unicode();
  if (name == "/StandardEncoding") {
    // In the standard encoding these two codes are the curly quotes, where code page 1252 has the
    // straight quote and the grave accent.
    font.encoding[0x27] = 0x2019;
    font.encoding[0x60] = 0x2018;
  }
}

// Reads the two forms of a /W array: a first code with a list, or a first code, a last code and
// one width. [3 [500 600] 10 12 700] gives 500 to code 3, 600 to code 4 and 700 to codes 10 to 12.
// A part that fits neither form ends the reading, and the widths before it stay.
void ReadWidthArray(QPDFObjectHandle w, FontData& font) {
  if (!w.isArray()) return;
  const int n = w.getArrayNItems();
  std::size_t entries = 0;
  for (int i = 0; i < n && entries < kMaxFontEntries;) {
    double first = 0;
    if (!Number(w.getArrayItem(i), first) || first < 0) return;
    QPDFObjectHandle next = w.getArrayItem(i + 1);
    if (next.isArray()) {
      const int m = next.getArrayNItems();
      // k counts items that are no numbers too, so the widths after a bad one still go to the
      // right codes.
      for (int k = 0; k < m && entries < kMaxFontEntries; ++k, ++entries) {
        double v = 0;
        if (Number(next.getArrayItem(k), v))
          font.cidWidths[static_cast<std::uint32_t>(first) + static_cast<std::uint32_t>(k)] = v;
      }
      i += 2;
    } else {
      double last = 0, v = 0;
      if (!Number(next, last) || !Number(w.getArrayItem(i + 2), v) || last < first) return;
      // The entry limit is tested inside the range as well, since three numbers can name a range
      // of any width.
      for (double c = first; c <= last && entries < kMaxFontEntries; ++c, ++entries)
        font.cidWidths[static_cast<std::uint32_t>(c)] = v;
      i += 3;
    }
  }
}

// The width of the space of a loaded font, as a fraction of its size: the
// glyph its codes map to a blank, or for a standard font without widths the
// standard one; 0 when there is none.
double SpaceEm(const FontData& font) {
  // Glyph units to a fraction of the size: a width of 250 is 0.25, while a Type 3 font goes by its
  // own scale.
  auto em = [&](double w) { return font.type3 ? w * font.type3Scale : w / 1000.0; };
  if (font.info.Composite) {
    // The first single blank with a positive width serves. The map has no order, so which of
    // several blanks comes first is not fixed.
    for (const auto& [key, text] : font.toUnicode) {
      if (text.size() != 1 || !text[0].isSpace()) continue;
      // The lower half of the key is the code; the length in the upper half is dropped, since
      // cidWidths goes by the code alone.
      auto cw = font.cidWidths.find(static_cast<std::uint32_t>(key & 0xFFFFFFFFu));
      const double w = cw != font.cidWidths.end() ? cw->second : font.defaultWidth;
      if (w > 0) return em(w);
    }
    return 0;
  }
  // A /ToUnicode entry overrules the encoding, in the same order as ShowText looks up text.
  // Otherwise a blank found here might not be the one that is shown.
  auto isBlank = [&](int code) {
    auto u = font.toUnicode.find((std::uint64_t{1} << 32) | static_cast<std::uint32_t>(code));
    return u != font.toUnicode.end() ? u->second.size() == 1 && u->second[0].isSpace()
                                     : font.encoding[code] == ' ';
  };
  for (int k = 0; k < 256; ++k) {
    // Swaps 0 and 32, so that 32 is tried first and each of the 256 codes still has its turn once.
    const int code = k == 0 ? 32 : (k == 32 ? 0 : k);  // the usual code first
    if (!isBlank(code)) continue;
    const int index = code - font.firstChar;
    if (index >= 0 && index < static_cast<int>(font.widths.size()) &&
        font.widths[static_cast<std::size_t>(index)] > 0)
      return em(font.widths[static_cast<std::size_t>(index)]);
  }
  // Goes by the name only when the file gives no widths at all. A font with widths but no usable
  // blank answers 0, and ShowText then assumes a third of the size.
  if (font.widths.empty() && !font.type3) {
    const QString& name = font.info.BaseFont;
    if (name.contains(QLatin1String("Courier"))) return 0.6;
    if (name.contains(QLatin1String("Times")) || name.contains(QLatin1String("Symbol")))
      return 0.25;
    if (name.contains(QLatin1String("Helvetica")) || name.contains(QLatin1String("Arial")))
      return 0.278;
  }
  return 0;
}

// Returns a usable font for any input, never null; ShowText and Operator rely on that. The kind of
// font is settled first because the later steps depend on it, and SpaceEm comes last because it
// reads the maps and widths filled before it.
std::shared_ptr<FontData> LoadFont(QPDFObjectHandle dict, const QString& resourceName) {
  auto font = std::make_shared<FontData>();
  // Holds until /BaseFont is found, so a font without that key is still reported by its resource
  // name.
  font->info.BaseFont = resourceName;
  // A font that is missing from the resources becomes a Windows-encoded one whose characters are
  // all half the size wide, so its text is kept and roughly placed.
  if (!dict.isDictionary()) {
    SetBaseEncoding(*font, "/WinAnsiEncoding");
    font->missingWidth = 500;
    return font;
  }
  if (dict.getKey("/BaseFont").isName()) font->info.BaseFont = NameText(dict.getKey("/BaseFont"));
  const std::string subtype =
      dict.getKey("/Subtype").isName() ? dict.getKey("/Subtype").getName() : std::string();
  font->info.Composite = subtype == "/Type0";
  font->type3 = subtype == "/Type3";
  if (font->type3) {
    QPDFObjectHandle fm = dict.getKey("/FontMatrix");
    double a = 0;
    // Only the first number counts, as it scales the horizontal advance. A matrix of another
    // length leaves the default of a thousandth.
    if (fm.isArray() && fm.getArrayNItems() == 6 && Number(fm.getArrayItem(0), a))
      font->type3Scale = a;
  }
  QPDFObjectHandle tu = dict.getKey("/ToUnicode");
  if (tu.isStream()) {
    // A map that cannot be decoded does not cost the font: a simple font still has its encoding,
    // and a composite one shows replacement characters with proper widths.
    try {
      std::shared_ptr<Buffer> data = tu.getStreamData(qpdf_dl_generalized);
      ReadToUnicode(std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize()),
                    *font);
    } catch (const std::exception&) {
    }
  }
  if (font->info.Composite) {
    QPDFObjectHandle desc = dict.getKey("/DescendantFonts");
    if (desc.isArray() && desc.getArrayNItems() > 0) {
      // A composite font keeps its widths in its descendant, not in its own dictionary.
      QPDFObjectHandle cid = desc.getArrayItem(0);
      if (cid.isDictionary()) {
        double dw = 1000;
        if (Number(cid.getKey("/DW"), dw)) font->defaultWidth = dw;
        ReadWidthArray(cid.getKey("/W"), *font);
      }
    }
    // Composite fonts are done here; what follows fills the one-byte tables, which ShowText does
    // not consult for them.
    font->spaceEm = SpaceEm(*font);
    return font;
  }
  // Simple font: base encoding, then the differences.
  QPDFObjectHandle enc = dict.getKey("/Encoding");
  // Used when the font names no encoding, and also when its encoding dictionary has only
  // differences.
  std::string base = "/WinAnsiEncoding";
  if (enc.isName()) base = enc.getName();
  if (enc.isDictionary() && enc.getKey("/BaseEncoding").isName())
    base = enc.getKey("/BaseEncoding").getName();
  SetBaseEncoding(*font, base);
  if (enc.isDictionary() && enc.getKey("/Differences").isArray()) {
    QPDFObjectHandle diff = enc.getKey("/Differences");
    // A number sets the code and each name takes it and moves on: [65 /A /B 100 /bullet] sets 65,
    // 66 and 100.
    int code = 0;
    const int n = diff.getArrayNItems();
    for (int i = 0; i < n; ++i) {
      QPDFObjectHandle item = diff.getArrayItem(i);
      double v = 0;
      // A number may go up to 256, one past the table. Names after too large a number are then
      // dropped by the test below, where a limit of 255 would let them overwrite the last code.
      if (Number(item, v))
        code = static_cast<int>(std::clamp(v, 0.0, 256.0));
      else if (item.isName() && code < 256)
        font->encoding[code++] = GlyphToUnicode(item.getName().substr(1));
    }
  }
  double first = 0;
  if (Number(dict.getKey("/FirstChar"), first))
    font->firstChar = static_cast<int>(std::clamp(first, 0.0, 255.0));
  QPDFObjectHandle widths = dict.getKey("/Widths");
  if (widths.isArray()) {
    // One-byte codes have no use for more than 256 widths.
    const int n = std::min(widths.getArrayNItems(), 256);
    for (int i = 0; i < n; ++i) {
      double v = 0;
      // An entry that is no number is stored as 0 rather than left out, since the place in the
      // list decides which code a width belongs to.
      font->widths.push_back(Number(widths.getArrayItem(i), v) ? v : 0);
    }
  }
  QPDFObjectHandle fd = dict.getKey("/FontDescriptor");
  double mw = 0;
  if (fd.isDictionary() && Number(fd.getKey("/MissingWidth"), mw)) font->missingWidth = mw;
  // The standard fonts come without widths: a fixed pitch stands in, that of
  // the monospaced ones, half the size for the others.
  if (font->widths.empty() && !font->type3)
    font->missingWidth = font->info.BaseFont.contains("Courier") ? 600 : 500;
  font->spaceEm = SpaceEm(*font);
  return font;
}

// --- The walker's state ---------------------------------------------------

struct ColourSpace {
  // Goes to the receiver with each colour set in this space.
  PdfColorSpace space;
  // How many numbers InitialColour sends: 3 for RGB, 4 for CMYK, and 0 for patterns, which have no
  // initial colour.
  int components = 1;
};

ColourSpace DeviceSpace(const char* name, int n) {
  ColourSpace cs;
  cs.space.TypeString = QString::fromLatin1(name);
  cs.components = n;
  return cs;
}

// The text settings that q and Q save and restore. The text matrices are not among them; they live
// in State.
struct TextState {
  // Null until the first Tf, in which case ShowText uses a font of its own making.
  std::shared_ptr<FontData> font;
  double size = 12;
  // scale is a factor, not the percentage that Tz gives; rise moves the text up without moving the
  // line.
  double charSpacing = 0, wordSpacing = 0, scale = 1, leading = 0, rise = 0;
};

// What one q keeps. It holds the values the walker itself needs again; line widths, dashes and
// matrices go out as events, and the receiver learns of saves and restores by events too. The font
// is a shared pointer, so a copy costs little.
struct SavedState {
  TextState text;
  ColourSpace fill = DeviceSpace("DeviceGray", 1);
  ColourSpace stroke = DeviceSpace("DeviceGray", 1);
};

// One path operator with its numbers, in the order of the stream. The letter is that of the
// operator, with 'r' for re, and unused numbers are 0.
struct PathElement {
  char op;
  double v[6];
};

// Named after the operators themselves; those C++ cannot spell take a word, such as fStar for f*
// and Quote for the apostrophe.
enum class Op {
  q,
  Q,
  cm,
  w,
  J,
  j,
  M,
  d,
  gs,
  ri,
  i,
  g,
  G,
  rg,
  RG,
  k,
  K,
  cs,
  CS,
  sc,
  SC,
  scn,
  SCN,
  m,
  l,
  c,
  v,
  y,
  re,
  h,
  S,
  s,
  f,
  F,
  fStar,
  B,
  BStar,
  b,
  bStar,
  n,
  W,
  WStar,
  BT,
  ET,
  Td,
  TD,
  Tm,
  TStar,
  Tf,
  Tc,
  Tw,
  Tz,
  TL,
  Tr,
  Ts,
  Tj,
  TJ,
  Quote,
  DoubleQuote,
  Do,
  sh,
  BI,
  ID,
  EI,
  BDC,
  BMC,
  EMC,
  Unknown
};

// The table is built once, at the first call. A name that is not in it gives Unknown, which
// Operator passes over without counting it as skipped.
Op OpOf(const std::string& name) {
  static const std::unordered_map<std::string, Op> ops = {{"q", Op::q},
                                                          {"Q", Op::Q},
                                                          {"cm", Op::cm},
                                                          {"w", Op::w},
                                                          {"J", Op::J},
                                                          {"j", Op::j},
                                                          {"M", Op::M},
                                                          {"d", Op::d},
                                                          {"gs", Op::gs},
                                                          {"ri", Op::ri},
                                                          {"i", Op::i},
                                                          {"g", Op::g},
                                                          {"G", Op::G},
                                                          {"rg", Op::rg},
                                                          {"RG", Op::RG},
                                                          {"k", Op::k},
                                                          {"K", Op::K},
                                                          {"cs", Op::cs},
                                                          {"CS", Op::CS},
                                                          {"sc", Op::sc},
                                                          {"SC", Op::SC},
                                                          {"scn", Op::scn},
                                                          {"SCN", Op::SCN},
                                                          {"m", Op::m},
                                                          {"l", Op::l},
                                                          {"c", Op::c},
                                                          {"v", Op::v},
                                                          {"y", Op::y},
                                                          {"re", Op::re},
                                                          {"h", Op::h},
                                                          {"S", Op::S},
                                                          {"s", Op::s},
                                                          {"f", Op::f},
                                                          {"F", Op::F},
                                                          {"f*", Op::fStar},
                                                          {"B", Op::B},
                                                          {"B*", Op::BStar},
                                                          {"b", Op::b},
                                                          {"b*", Op::bStar},
                                                          {"n", Op::n},
                                                          {"W", Op::W},
                                                          {"W*", Op::WStar},
                                                          {"BT", Op::BT},
                                                          {"ET", Op::ET},
                                                          {"Td", Op::Td},
                                                          {"TD", Op::TD},
                                                          {"Tm", Op::Tm},
                                                          {"T*", Op::TStar},
                                                          {"Tf", Op::Tf},
                                                          {"Tc", Op::Tc},
                                                          {"Tw", Op::Tw},
                                                          {"Tz", Op::Tz},
                                                          {"TL", Op::TL},
                                                          {"Tr", Op::Tr},
                                                          {"Ts", Op::Ts},
                                                          {"Tj", Op::Tj},
                                                          {"TJ", Op::TJ},
                                                          {"'", Op::Quote},
                                                          {"\"", Op::DoubleQuote},
                                                          {"Do", Op::Do},
                                                          {"sh", Op::sh},
                                                          {"BI", Op::BI},
                                                          {"ID", Op::ID},
                                                          {"EI", Op::EI},
                                                          {"BDC", Op::BDC},
                                                          {"BMC", Op::BMC},
                                                          {"EMC", Op::EMC}};
  auto it = ops.find(name);
  return it == ops.end() ? Op::Unknown : it->second;
}

// Thrown from anywhere below Operator to drop the current operator, and caught in
// Callbacks::handleObject. It does not derive from std::exception, so it needs a catch of its own
// there.
struct BadOperands {};

}  // namespace PdfWalk

using namespace PdfWalk;

// Counts a stream's decoded bytes without keeping them, and gives up past
// the bound: a small stream that inflates to gigabytes is told by its
// first bytes beyond the bound.
class BoundedCount : public Pipeline {
 public:
  explicit BoundedCount(std::int64_t bound) : Pipeline("bounded count", nullptr), bound_(bound) {}
  void write(unsigned char const*, size_t len) override {
    total_ += static_cast<std::int64_t>(len);
    // A stream of exactly the bound still passes. The flag is set before the throw because callers
    // swallow the exception, as they do other decoding errors, and then ask Over() to tell the two
    // apart.
    if (total_ > bound_) {
      over_ = true;
      throw std::length_error("decoded stream beyond its bound");
    }
  }
  void finish() override {}
  bool Over() const { return over_; }

 private:
  std::int64_t bound_;
  std::int64_t total_ = 0;
  bool over_ = false;
};

// All that a walk remembers between operators. Forms drawn with Do run in the same State, so
// DrawXObject must put aside and bring back what belongs to the content around them.
struct PdfContentWalker::State {
  // The walker's own budget is made in either case; the reference picks the caller's when there is
  // one.
  State(PdfContentEvents& e, Budget* b) : events(e), budget(b ? *b : own) {}
  PdfContentEvents& events;
  // The budget of a walker made without one (declared before the
  // reference that may name it).
  Budget own;
  // A caller's budget is used in place, not copied: it must outlive the walker, and its counts go
  // on from what it held before.
  Budget& budget;
  // Streams found within the decoded bound: a form drawn many times is
  // decoded for the check once.
  std::set<QPDFObjGen> checkedStreams;
  // The current state; stack holds the earlier ones, the innermost last.
  SavedState gs;
  std::vector<SavedState> stack;
  // Saves refused at the depth limit. The same number of restores is swallowed, so that each later
  // Q still meets its own q.
  int ignoredSaves = 0;
  int saveFloor = 0;  // saves of the enclosing forms, not to be restored here
  // Held back until a painting operator, since only then is it known whether the path clips,
  // paints or both.
  std::vector<PathElement> path;
  bool pathClosed = false;
  int clip = 0;  // 0 none, 1 W, 2 W*
  // The text matrix and the matrix of the line start. Showing text moves tm alone; a new line is
  // measured from tlm, and then both are the same.
  PdfMatrix tm, tlm;
  std::vector<bool> marked;  // per open marked-content: an optional-content layer
  // Marked content opened beyond the depth limit, to be matched by as many EMC.
  int ignoredMarks = 0;
  int formDepth = 0;
  // The forms being drawn right now, outermost to innermost; meeting one of them again means that
  // it draws itself.
  std::set<QPDFObjGen> activeForms;
  // Kept by object number, so a font selected many times is loaded once.
  std::map<QPDFObjGen, std::shared_ptr<FontData>> fonts;
  int skipped = 0;
  bool stopped = false;

  void Run(QPDFObjectHandle contents, QPDFObjectHandle resources);
  // A form left out, counted with every form drawing it would have made.
  void LeftOut(QPDFObjectHandle form, QPDFObjectHandle resources);
  // One operator more against the budget; false once it is spent.
  bool Spend() {
    // The first reason to stop is kept: once it is set, nothing is counted or tested again.
    if (budget.Reached()) return false;
    // Counts before comparing: with a maximum of 1000 the operator 1001 ends the walk and is not
    // carried out.
    if (++budget.operators > budget.maxOperators) {
      budget.reached = Budget::Operators;
    } else if (events.ObjectsMade() >= budget.maxObjects) {
      budget.reached = Budget::Objects;
    } else if (budget.stopAsked && budget.operators % Budget::StopCheck == 0 &&
               budget.stopAsked()) {
      // The caller is asked once in StopCheck operators, not each time, so a stop may take effect
      // up to that many operators later.
      budget.reached = Budget::Stopped;
    }
    return !budget.Reached();
  }
  // Whether every stream of contents decodes within the bound; a stream
  // beyond it spends the budget.
  bool WithinBound(QPDFObjectHandle contents);
  void Operator(Op op, std::vector<QPDFObjectHandle>& a, QPDFObjectHandle& resources);

  void Save() {
    // At the limit the save is counted but not kept, and the receiver hears nothing of it, so its
    // saves and restores stay in pairs.
    if (static_cast<int>(stack.size()) >= PdfContentWalker::MaxSaveDepth) {
      ++ignoredSaves;
      ++budget.deepSaves;
      return;
    }
    stack.push_back(gs);
    events.Event_SaveGraphicState();
  }
  void Restore() {
    // The refused saves are the innermost ones, so they are the first to be undone.
    if (ignoredSaves > 0) {
      --ignoredSaves;
      return;
    }
    // A Q without its q does nothing. Inside a form the floor stops it from taking away a state of
    // the content around the form.
    if (static_cast<int>(stack.size()) <= saveFloor) return;
    gs = stack.back();
    stack.pop_back();
    events.Event_RestoreGraphicState();
  }

  // Sends the path without clearing it, because Paint may need it twice. The curves v and y give
  // two points only, and each has its own event to say which end point doubles as a control point.
  void EmitPath() {
    for (const PathElement& e : path) {
      const double* v = e.v;
      switch (e.op) {
        case 'm': events.Event_MoveTo(0, v[0], v[1]); break;
        case 'l': events.Event_LineTo(0, v[0], v[1]); break;
        case 'c': events.Event_BezierTo3(0, v[0], v[1], v[2], v[3], v[4], v[5]); break;
        case 'v': events.Event_BezierTo2(0, v[0], v[1], v[2], v[3]); break;
        case 'y': events.Event_BezierTo1(0, v[0], v[1], v[2], v[3]); break;
        case 'r': events.Event_Rectangle(0, v[0], v[1], v[2], v[3]); break;
      }
    }
  }
  // The painting operator: the clip first, then the painting itself.
  void Paint(int mode, bool closes) {
    // The path is sent once for the clip and again for the painting, so that each event has a
    // whole path before it.
    if (clip != 0) {
      EmitPath();
      events.Event_ClipPath(0, clip == 2, 0);
    }
    // A mode of -1 is the operator n, which paints nothing but still lets the clip above take
    // effect.
    if (mode >= 0 && !path.empty()) {
      EmitPath();
      // Closes the path ahead of the painting; the mode CloseStroke is left out because it closes
      // by itself.
      if ((pathClosed || closes) && mode != PdfPaint::CloseStroke)
        events.Event_ClosePath(0, PdfPaint::CloseNoPaint);
      events.Event_ClosePath(0, mode);
    }
    // Cleared even if nothing was painted, so that neither the path nor a pending W reaches the
    // next painting operator.
    path.clear();
    pathClosed = false;
    clip = 0;
  }

  std::shared_ptr<FontData> Font(QPDFObjectHandle resources, QPDFObjectHandle name) {
    QPDFObjectHandle dict;
    QPDFObjectHandle fonts_ = resources.isDictionary() ? resources.getKey("/Font") : dict;
    if (fonts_.isDictionary() && name.isName()) dict = fonts_.getKey(name.getName());
    // A dictionary written directly in the resources has no object number to go by, so such a font
    // is loaded anew at each Tf.
    const QPDFObjGen id = dict.isIndirect() ? dict.getObjGen() : QPDFObjGen();
    if (id.isIndirect()) {
      if (auto it = fonts.find(id); it != fonts.end()) return it->second;
    }
    auto font = LoadFont(dict, NameText(name));
    if (id.isIndirect()) fonts[id] = font;
    return font;
  }

  // Takes the device names and their short forms first, then looks into the resources. A space
  // that cannot be found or read throws, so the operator is skipped and the earlier space stays in
  // force.
  ColourSpace Space(QPDFObjectHandle resources, QPDFObjectHandle name) {
    const QString n = NameText(name);
    if (n == "DeviceGray" || n == "G") return DeviceSpace("DeviceGray", 1);
    if (n == "DeviceRGB" || n == "RGB") return DeviceSpace("DeviceRGB", 3);
    if (n == "DeviceCMYK" || n == "CMYK") return DeviceSpace("DeviceCMYK", 4);
    if (n == "Pattern") return DeviceSpace("Pattern", 0);
    QPDFObjectHandle def;
    if (resources.isDictionary() && resources.getKey("/ColorSpace").isDictionary() && name.isName())
      def = resources.getKey("/ColorSpace").getKey(name.getName());
    if (def.isName()) {
      // A name defined as itself would be looked up without end.
      if (def.getName() == name.getName()) throw BadOperands();
      // Passes no resources on, so the second name must be a device space or Pattern. This keeps
      // two names that point at each other from recursing.
      return Space(QPDFObjectHandle(), def);
    }
    if (!def.isArray() || def.getArrayNItems() < 1 || !def.getArrayItem(0).isName())
      throw BadOperands();
    const QString family = NameText(def.getArrayItem(0));
    // One component suits the families not treated below, such as Separation, Indexed and CalGray.
    ColourSpace cs = DeviceSpace("", 1);
    cs.space.TypeString = family;
    if (family == "CalRGB" || family == "Lab") cs.components = 3;
    if (family == "Pattern") cs.components = 0;
    // One component for each colorant named: [/DeviceN [/Cyan /Spot] ...] has two.
    if (family == "DeviceN" && def.getArrayNItems() > 1 && def.getArrayItem(1).isArray())
      cs.components = std::max(1, def.getArrayItem(1).getArrayNItems());
    if (family == "ICCBased") {
      // Three unless the profile stream gives an /N from 1 to 4.
      cs.components = 3;
      QPDFObjectHandle stream = def.getArrayNItems() > 1 ? def.getArrayItem(1) : QPDFObjectHandle();
      double nc = 0;
      if (stream.isStream() && Number(stream.getDict().getKey("/N"), nc) && nc >= 1 && nc <= 4)
        cs.components = static_cast<int>(nc);
    }
    return cs;
  }

  // The first four numbers go out singly, with 0 for those that are missing, and the list goes out
  // whole. The count n is that of the list and can be above four.
  void SendColour(bool fill, const std::vector<double>& c, const ColourSpace& cs) {
    double v[4] = {0, 0, 0, 0};
    for (std::size_t k = 0; k < c.size() && k < 4; ++k) v[k] = c[k];
    const int n = static_cast<int>(c.size());
    if (fill)
      events.Event_SetFillColor(n, v[0], v[1], v[2], v[3], c, 0, &cs.space);
    else
      events.Event_SetStrokeColor(n, v[0], v[1], v[2], v[3], c, 0, &cs.space);
  }

  // The initial colour a space selection sets: black in every space whose
  // black is plain (tints and patterns have none to send).
  void InitialColour(bool fill, const ColourSpace& cs) {
    const QString& t = cs.space.TypeString;
    if (t == "Separation" || t == "DeviceN" || t == "Pattern" || cs.components < 1) return;
    std::vector<double> c(static_cast<std::size_t>(cs.components), 0.0);
    // Black in CMYK is 0 0 0 1; all zeros would be white.
    if (cs.components == 4) c[3] = 1;
    SendColour(fill, c, cs);
  }

  // Shows the strings and displacements of one text-showing operator as one
  // text, placed at the text matrix of its start, and moves the text matrix
  // past it.
  void ShowText(std::vector<QPDFObjectHandle> items) {
    // Each string becomes one record, and the numbers between strings become the gap before the
    // next record. Positions are counted along the line in text units from the start matrix.
    const TextState& t = gs.text;
    FontData* font = t.font.get();
    std::shared_ptr<FontData> fallback;
    if (!font) {
      fallback = LoadFont(QPDFObjectHandle(), QString());
      font = fallback.get();
    }
    // The rise goes into the start of this text but not into tm; otherwise it would add up from
    // one text to the next.
    const PdfMatrix start = PdfMatrix::Multiply(PdfMatrix(1, 0, 0, 1, 0, t.rise), tm);
    std::vector<PdfTextRecord> records;
    double advance = 0;
    double displaced = 0;  // by the numbers since the last string
    // A font that gives no space width counts one of a third of its size.
    const double space = (font->spaceEm > 0 ? font->spaceEm : 1.0 / 3.0) * t.size * t.scale;
    for (QPDFObjectHandle item : items) {
      double num = 0;
      if (Number(item, num)) {
        // Numbers are thousandths of the size and count backwards: -250 at size 12 and scale 1
        // moves 3 units forward.
        const double d = -num / 1000.0 * t.size * t.scale;
        advance += d;
        if (std::isfinite(d)) displaced += d;
        continue;
      }
      if (!item.isString()) continue;
      const std::string bytes = item.getStringValue();
      PdfTextRecord record;
      // The gap since the last string, which lets the receiver compare it with SpaceWidth and
      // judge whether words are apart.
      record.Advance = displaced;
      record.SpaceWidth = std::isfinite(space) ? space : 0;
      displaced = 0;
      const double before = advance;
      for (std::size_t i = 0; i < bytes.size();) {
        // The code length when the map gives no codespace, or when no range fits the bytes.
        int len = font->info.Composite ? 2 : 1;
        if (font->hasRanges) {
          // The shortest length that fits wins. With ranges 00 to 80 and 8140 to FEFE, the byte 41
          // is a code by itself, while 81 fits no one-byte range and is taken together with the
          // byte after it.
          for (int l = 1; l <= 4; ++l) {
            if (i + static_cast<std::size_t>(l) > bytes.size()) break;
            std::uint32_t code = 0;
            for (int k = 0; k < l; ++k)
              code = (code << 8) | static_cast<unsigned char>(bytes[i + k]);
            bool in = false;
            for (const auto& r : font->ranges[l]) in = in || (code >= r.first && code <= r.second);
            if (in) {
              len = l;
              break;
            }
          }
        }
        // A string may end in the middle of a code; what is left is then taken as a shorter code.
        // At least one byte is used, so the loop comes to an end.
        len = static_cast<int>(
            std::min<std::size_t>(static_cast<std::size_t>(len), bytes.size() - i));
        std::uint32_t code = 0;
        for (int k = 0; k < len; ++k) code = (code << 8) | static_cast<unsigned char>(bytes[i + k]);
        i += static_cast<std::size_t>(len);
        // The map is asked first, by exact length and code, then the encoding of a simple font. If
        // neither knows the code, a replacement character marks its place.
        auto u = font->toUnicode.find((static_cast<std::uint64_t>(len) << 32) | code);
        if (u != font->toUnicode.end()) {
          record.Text += u->second;
        } else if (!font->info.Composite && code < 256 && font->encoding[code] != 0) {
          const char32_t ch = font->encoding[code];
          record.Text += QString::fromUcs4(&ch, 1);
        } else {
          record.Text += QChar(static_cast<char16_t>(kReplacement));
        }
        double w = 0;
        if (font->info.Composite) {
          auto cw = font->cidWidths.find(code);
          w = cw != font->cidWidths.end() ? cw->second : font->defaultWidth;
        } else {
          const int index = static_cast<int>(code) - font->firstChar;
          w = (index >= 0 && index < static_cast<int>(font->widths.size()))
                  ? font->widths[static_cast<std::size_t>(index)]
                  : font->missingWidth;
        }
        // The width as a fraction of the size: 500 gives 0.5.
        const double w0 = font->type3 ? w * font->type3Scale : w / 1000.0;
        // With a width of 500, size 12 and a character spacing of 0.5 this is 6.5. The horizontal
        // scale is applied afterwards, to the spacing as well as to the glyph.
        double tx = w0 * t.size + t.charSpacing;
        // PDF adds word spacing to the one-byte code 32, whatever character it shows, and not to a
        // two-byte 0020.
        if (len == 1 && code == 32) tx += t.wordSpacing;
        // A step that is not finite is left out, so one bad value does not spoil the position of
        // all later text.
        if (std::isfinite(tx)) advance += tx * t.scale;
      }
      // Includes the character and word spacing behind the last glyph, since that is part of the
      // advance.
      record.Width = std::isfinite(advance - before) ? advance - before : 0;
      // The blank some writers map to a tab or a line end is a blank.
      for (QChar& ch : record.Text)
        if (ch.isSpace() && ch.unicode() < 0x20) ch = QLatin1Char(' ');
      records.push_back(std::move(record));
    }
    // An array of numbers alone shows nothing and sends no event, but it moves the text matrix all
    // the same.
    if (!records.empty())
      events.Event_ShowTextArrayW({}, start, records, 0, std::isfinite(advance) ? advance : 0,
                                  false);
    if (std::isfinite(advance)) tm = PdfMatrix::Multiply(PdfMatrix(1, 0, 0, 1, advance, 0), tm);
  }

  // Goes down from the start of the line, not from the end of the text shown: with a leading of 14
  // the line matrix moves by -14.
  void NextLine() {
    tlm = PdfMatrix::Multiply(PdfMatrix(1, 0, 0, 1, 0, -gs.text.leading), tlm);
    tm = tlm;
  }

  void DrawXObject(QPDFObjectHandle resources, QPDFObjectHandle name) {
    QPDFObjectHandle xobjects =
        resources.isDictionary() ? resources.getKey("/XObject") : QPDFObjectHandle();
    if (!xobjects.isDictionary() || !name.isName()) throw BadOperands();
    QPDFObjectHandle x = xobjects.getKey(name.getName());
    if (!x.isStream()) throw BadOperands();
    QPDFObjectHandle dict = x.getDict();
    const std::string subtype =
        dict.getKey("/Subtype").isName() ? dict.getKey("/Subtype").getName() : "";
    if (subtype == "/Image") {
      PdfImageInfo info;
      // A size that is missing leaves the value info was made with; the image is reported either
      // way.
      Number(dict.getKey("/Width"), info.Width);
      Number(dict.getKey("/Height"), info.Height);
      events.Event_InsertImage(info);
      return;
    }
    if (subtype != "/Form") return;
    const QPDFObjGen id = x.getObjGen();
    // Drawing the form again here would never end, so this one drawing is counted and left out.
    if (activeForms.count(id)) {
      ++budget.selfForms;
      return;
    }
    if (formDepth >= PdfContentWalker::MaxFormDepth) {
      LeftOut(x, resources);
      return;
    }
    PdfMatrix m;
    QPDFObjectHandle mo = dict.getKey("/Matrix");
    // A matrix with a wrong length or a bad number is ignored as a whole; a half-read one would
    // distort the form.
    if (mo.isArray() && mo.getArrayNItems() == 6) {
      double v[6];
      bool ok = true;
      for (int k = 0; k < 6; ++k) ok = ok && Number(mo.getArrayItem(k), v[k]);
      if (ok) m = PdfMatrix(v[0], v[1], v[2], v[3], v[4], v[5]);
    }
    PdfRect box;
    QPDFObjectHandle bb = dict.getKey("/BBox");
    if (bb.isRectangle()) {
      const QPDFObjectHandle::Rectangle r = bb.getArrayAsRectangle();
      // The order is left, top, right, bottom, while PDF names the lower corner first.
      box = PdfRect{r.llx, r.ury, r.urx, r.lly};
    }
    // Tested before anything is sent, because the Save below must really push: the Restore at the
    // end takes that very state back.
    if (static_cast<int>(stack.size()) >= PdfContentWalker::MaxSaveDepth) {
      LeftOut(x, resources);
      return;
    }
    events.Event_BeginTemplate(0, 0, box, m);
    // This save belongs to the drawing, not to the form, so it is made before the floor is raised
    // above it.
    Save();
    const int floor = saveFloor;
    const int ignored = ignoredSaves;
    const PdfMatrix keepTm = tm, keepTlm = tlm;
    // From here on a Q in the form cannot go below the states that exist now.
    saveFloor = static_cast<int>(stack.size());
    ignoredSaves = 0;
    // A path begun before the Do does not flow into the form, and below one left unfinished by the
    // form does not flow out.
    path.clear();
    pathClosed = false;
    clip = 0;
    events.Event_MulMatrix(0, m);
    ++formDepth;
    activeForms.insert(id);
    QPDFObjectHandle formResources = dict.getKey("/Resources");
    try {
      // A form without resources of its own uses those of the content that draws it.
      Run(x, formResources.isDictionary() ? formResources : resources);
    } catch (...) {
      // On any exception the form must leave the active set and the depth count, or its next
      // drawing would be taken for one inside itself.
      activeForms.erase(id);
      --formDepth;
      throw;
    }
    activeForms.erase(id);
    --formDepth;
    // The form's own saves end with it, balanced or not.
    while (static_cast<int>(stack.size()) > saveFloor) {
      gs = stack.back();
      stack.pop_back();
      events.Event_RestoreGraphicState();
    }
    // The floor comes down before the Restore below; with the form's floor still in place, that
    // Restore would do nothing.
    saveFloor = floor;
    ignoredSaves = ignored;
    // Saved states do not hold the text matrices, so they are brought back by hand.
    tm = keepTm;
    tlm = keepTlm;
    path.clear();
    pathClosed = false;
    clip = 0;
    Restore();
    events.Event_EndTemplate();
  }
};

namespace PdfWalk {

// Receives the objects of one content stream from qpdf. PDF writes operands first, so they pile up
// in operands_ until their operator comes.
class Callbacks : public QPDFObjectHandle::ParserCallbacks {
 public:
  Callbacks(PdfContentWalker::State& s, QPDFObjectHandle resources)
      : s_(s), resources_(std::move(resources)) {}
  void handleObject(QPDFObjectHandle obj) override {
    if (obj.isOperator()) {
      // terminateParsing leaves by an exception that qpdf's parser catches, so the lines below do
      // not run. In a form this ends the form's stream, and the outer stream ends at its next
      // operator, because the budget stays spent.
      if (!s_.Spend()) terminateParsing();
      const Op op = OpOf(obj.getOperatorValue());
      if (!overflow_) {
        try {
          s_.Operator(op, operands_, resources_);
        } catch (const BadOperands&) {
          // One bad operator costs only itself; the stream goes on behind it.
          ++s_.skipped;
        } catch (const std::exception&) {
          ++s_.skipped;
        }
      } else {
        ++s_.skipped;
      }
      // Cleared after each operator, used or not, so that leftovers never become operands of the
      // next one.
      operands_.clear();
      overflow_ = false;
      return;
    }
    // The image data is no operand; the image is reported when its EI arrives.
    if (obj.isInlineImage()) return;
    // With operands missing from the list the operator could be misread, so it is dropped as a
    // whole once it comes.
    if (operands_.size() >= static_cast<std::size_t>(PdfContentWalker::MaxOperands)) {
      overflow_ = true;
      return;
    }
    operands_.push_back(std::move(obj));
  }
  void handleEOF() override {}

 private:
  PdfContentWalker::State& s_;
  QPDFObjectHandle resources_;
  std::vector<QPDFObjectHandle> operands_;
  bool overflow_ = false;
};

}  // namespace PdfWalk

// Decodes each stream once for its size before the parser sees it. The bound holds for each stream
// of an array by itself, not for their sum.
bool PdfContentWalker::State::WithinBound(QPDFObjectHandle contents) {
  std::vector<QPDFObjectHandle> streams;
  if (contents.isArray()) {
    for (int k = 0; k < contents.getArrayNItems(); ++k) streams.push_back(contents.getArrayItem(k));
  } else {
    streams.push_back(contents);
  }
  for (QPDFObjectHandle& stream : streams) {
    if (!stream.isStream()) continue;
    const QPDFObjGen id = stream.getObjGen();
    if (id.isIndirect() && checkedStreams.count(id)) continue;
    BoundedCount count(budget.maxStreamBytes);
    try {
      // Warnings are suppressed in this trial run, because the parser decodes the same stream
      // again afterwards.
      stream.pipeStreamData(&count, 0, qpdf_dl_specialized, true);
    } catch (const std::exception&) {
      // A stream that cannot be decoded is the parser's to report.
    }
    if (count.Over()) {
      // Recorded in the budget, not thrown, so that all enclosing streams stop through Spend as
      // well.
      budget.reached = Budget::StreamSize;
      return false;
    }
    if (id.isIndirect()) checkedStreams.insert(id);
  }
  return true;
}

namespace PdfWalk {

// The names a content stream draws with Do, read without drawing.
class DrawnNames : public QPDFObjectHandle::ParserCallbacks {
 public:
  // The counter belongs to the budget and is shared by all forms that are counted, so the limit
  // holds for them together.
  explicit DrawnNames(std::int64_t& operators) : operators_(operators) {}
  void handleObject(QPDFObjectHandle obj) override {
    if (obj.isOperator()) {
      if (++operators_ > kMaxLeftOutOperators) terminateParsing();
      // The operand of Do is the object right before it. A form drawn twice is listed twice, as it
      // makes two drawings.
      if (obj.getOperatorValue() == "Do" && last_.isName()) names.push_back(last_.getName());
      last_ = QPDFObjectHandle();
      return;
    }
    last_ = obj;
  }
  void handleEOF() override {}
  std::vector<std::string> names;
  // What the counting of the forms left out may read in a whole file.
  static constexpr std::int64_t kMaxLeftOutOperators = 1000000;

 private:
  std::int64_t& operators_;
  QPDFObjectHandle last_;
};

}  // namespace PdfWalk

// Works out how many form drawings are lost with a form that is not drawn and adds them to
// deepForms. If A draws B twice and B draws none, B counts 1 and A counts 1 + 1 + 1 = 3. Totals
// are kept in the budget, so a form reached by many ways is read once.
void PdfContentWalker::State::LeftOut(QPDFObjectHandle form, QPDFObjectHandle resources) {
  using Id = std::pair<int, int>;
  auto idOf = [](QPDFObjectHandle x) {
    const QPDFObjGen g = x.getObjGen();
    return Id{g.getObj(), g.getGen()};
  };
  // Stops at the largest value instead of overflowing. If each form draws the next one twice, 64
  // levels already exceed 63 bits.
  auto add = [](std::int64_t a, std::int64_t b) {
    return a > std::numeric_limits<std::int64_t>::max() - b
               ? std::numeric_limits<std::int64_t>::max()
               : a + b;
  };
  // The forms a form draws, read from its content within the bounds.
  auto drawnBy = [&](QPDFObjectHandle x, QPDFObjectHandle inherited) {
    std::vector<std::pair<QPDFObjectHandle, QPDFObjectHandle>> forms;
    // Once the reading allowance is used up, further forms count as one drawing each.
    if (budget.leftOutOperators > DrawnNames::kMaxLeftOutOperators) return forms;
    QPDFObjectHandle own = x.getDict().getKey("/Resources");
    // Follows the same rule as DrawXObject: own resources first, else those of the drawing
    // content. They are returned with each child, which may need them in turn.
    QPDFObjectHandle r = own.isDictionary() ? own : inherited;
    QPDFObjectHandle xobjects = r.isDictionary() ? r.getKey("/XObject") : QPDFObjectHandle();
    if (!xobjects.isDictionary()) return forms;
    // A form that would inflate beyond the bound of a drawn stream counts
    // without what it draws.
    BoundedCount count(budget.maxStreamBytes);
    try {
      x.pipeStreamData(&count, 0, qpdf_dl_specialized, true);
    } catch (const std::exception&) {
    }
    if (count.Over()) return forms;
    DrawnNames drawn(budget.leftOutOperators);
    try {
      QPDFObjectHandle::parseContentStream(x, &drawn);
    } catch (const std::exception&) {
    }
    for (const std::string& name : drawn.names) {
      QPDFObjectHandle child = xobjects.getKey(name);
      if (!child.isStream()) continue;
      QPDFObjectHandle subtype = child.getDict().getKey("/Subtype");
      if (subtype.isName() && subtype.getName() == "/Form") forms.emplace_back(child, r);
    }
    return forms;
  };
  // Depth first, without recursion (a chain may be thousands deep): each
  // form's drawings are itself and those of the forms it draws; a form met
  // again inside itself adds nothing.
  struct Frame {
    Id id;
    std::vector<std::pair<QPDFObjectHandle, QPDFObjectHandle>> children;
    // The next child to look at, so that a frame goes on where it left off when a nested form is
    // done.
    std::size_t next = 0;
    // Starts with the drawing of the form itself.
    std::int64_t drawings = 1;
  };
  std::vector<Frame> stack;
  std::set<Id> open;
  // Opens a form unless its total is known or it is already open further down the stack, which is
  // how circles end.
  auto enter = [&](QPDFObjectHandle x, QPDFObjectHandle inherited) {
    const Id id = idOf(x);
    if (budget.leftOutDrawings.count(id) || open.count(id)) return false;
    open.insert(id);
    stack.push_back(Frame{id, drawnBy(x, inherited)});
    return true;
  };
  std::int64_t total = 0;
  const Id top = idOf(form);
  if (enter(form, resources)) {
    while (!stack.empty()) {
      Frame& f = stack.back();
      if (f.next < f.children.size()) {
        // Copied out of the frame: enter may grow the stack and move its frames, so f must not be
        // used after that call either.
        auto [child, inherited] = f.children[f.next++];
        const Id id = idOf(child);
        // A known total is added at once. That of a newly entered form is added when its frame is
        // taken off below.
        if (auto known = budget.leftOutDrawings.find(id); known != budget.leftOutDrawings.end())
          f.drawings = add(f.drawings, known->second);
        else if (!open.count(id))
          enter(child, inherited);
        continue;
      }
      const Frame done = std::move(stack.back());
      stack.pop_back();
      open.erase(done.id);
      // Stored only when all children are done, so a total found in the map is final.
      budget.leftOutDrawings[done.id] = done.drawings;
      if (!stack.empty()) stack.back().drawings = add(stack.back().drawings, done.drawings);
    }
  }
  if (auto known = budget.leftOutDrawings.find(top); known != budget.leftOutDrawings.end())
    total = known->second;
  // Counts at least 1, for the form that was left out.
  budget.deepForms = add(budget.deepForms, std::max<std::int64_t>(total, 1));
}

// The size check must come before the parsing, which would decode the stream in full. Errors of
// the parser pass through to the caller.
void PdfContentWalker::State::Run(QPDFObjectHandle contents, QPDFObjectHandle resources) {
  if (budget.Reached() || !WithinBound(contents)) return;
  Callbacks callbacks(*this, std::move(resources));
  QPDFObjectHandle::parseContentStream(contents, &callbacks);
}

// Gives one sentence for the limit that ended the walk, or an empty string when none was reached.
QString PdfContentWalker::Budget::Message() const {
  switch (reached) {
    case Objects:
      if (maxObjects == 1)
        return QStringLiteral(
            "The drawing holds the first object of the PDF; the rest was not read.");
      return QStringLiteral(
                 "The drawing holds the first %1 objects of the PDF; the rest was not read.")
          .arg(Numbers::Count(maxObjects));
    case Operators:
      return QStringLiteral(
                 "The PDF draws more than %1 operations: the extraction stopped there; the "
                 "rest was not read.")
          .arg(maxOperators);
    case StreamSize:
      return QStringLiteral(
                 "A content stream of the PDF is larger than %1 once decoded: the extraction "
                 "stopped there; the rest was not read.")
          .arg(Numbers::Size(maxStreamBytes));
    case Stopped:
      return QStringLiteral(
          "The extraction was stopped: the drawing holds what was read before the stop.");
    case None: break;
  }
  return QString();
}

// Gives one line for each kind of content left out, and an empty string when there was none.
// Unlike Message, it also has something to say after a walk that went to its end.
QString PdfContentWalker::Budget::PassedOver() const {
  QStringList lines;
  if (deepForms > 0)
    lines << QStringLiteral("Forms nested more than %1 deep, left out: %2.")
                 .arg(MaxFormDepth)
                 .arg(deepForms);
  if (selfForms > 0)
    lines << QStringLiteral("Forms that draw themselves, left out where they repeat: %1.")
                 .arg(selfForms);
  if (deepSaves > 0)
    lines << QStringLiteral(
                 "Graphics states saved more than %1 deep, not kept: %2; what follows them "
                 "may be out of place.")
                 .arg(MaxSaveDepth)
                 .arg(deepSaves);
  return lines.join(QLatin1Char('\n'));
}

// Operands are read from the end of the list, so extra ones in front do no harm. Each case checks
// its operands before it changes the state or sends an event, so a skipped operator leaves nothing
// half done.
void PdfContentWalker::State::Operator(Op op, std::vector<QPDFObjectHandle>& a,
                                       QPDFObjectHandle& resources) {
  // The last n operands as finite numbers.
  auto nums = [&](std::size_t n) {
    if (a.size() < n) throw BadOperands();
    std::vector<double> v(n);
    // With the operands 9 1 2 and n = 2 this reads 1 and 2.
    for (std::size_t k = 0; k < n; ++k)
      if (!Number(a[a.size() - n + k], v[k])) throw BadOperands();
    return v;
  };
  auto last = [&]() -> QPDFObjectHandle {
    if (a.empty()) throw BadOperands();
    return a.back();
  };
  auto pathOp = [&](char kind, std::size_t n) {
    const std::vector<double> v = nums(n);
    // A path of more than a million elements keeps its first million.
    if (path.size() >= 1000000) return;
    PathElement e{kind, {0, 0, 0, 0, 0, 0}};
    std::copy(v.begin(), v.end(), e.v);
    path.push_back(e);
  };
  // The numbers of a colour operator: all operands, which must be numbers.
  auto components = [&]() {
    std::vector<double> v;
    // Here the count is not fixed, since it depends on the colour space; a single operand that is
    // no number drops the operator.
    for (QPDFObjectHandle o : a) {
      double x = 0;
      if (!Number(o, x)) throw BadOperands();
      v.push_back(x);
    }
    return v;
  };
  auto setColour = [&](bool fill, const char* space, std::size_t n) {
    const std::vector<double> v = nums(n);
    ColourSpace& cs = fill ? gs.fill : gs.stroke;
    // These operators choose the space along with the colour, so a later sc or scn is reported in
    // this space.
    cs = DeviceSpace(space, static_cast<int>(n));
    SendColour(fill, v, cs);
  };
  auto colourN = [&](bool fill) {
    // A name at the end selects a pattern; the numbers that may stand before it are not passed on.
    if (!a.empty() && a.back().isName()) {
      events.Event_ApplyPattern(0, 0, 0);
      return;
    }
    SendColour(fill, components(), fill ? gs.fill : gs.stroke);
  };

  switch (op) {
    case Op::q: Save(); break;
    case Op::Q: Restore(); break;
    case Op::cm: {
      const std::vector<double> v = nums(6);
      events.Event_MulMatrix(0, PdfMatrix(v[0], v[1], v[2], v[3], v[4], v[5]));
      break;
    }
    case Op::w: events.Event_SetLineWidth(0, nums(1)[0]); break;
    case Op::J:
      // The valid styles are 0 to 2. The clamp keeps the conversion to int in range and still
      // leaves a wrong value outside them: 7 becomes 3.
      events.Event_SetLineCapStyle(0, static_cast<int>(std::clamp(nums(1)[0], -1.0, 3.0)));
      break;
    case Op::j:
      events.Event_SetLineJoinStyle(0, static_cast<int>(std::clamp(nums(1)[0], -1.0, 3.0)));
      break;
    case Op::M: events.Event_SetMiterLimit(0, nums(1)[0]); break;
    case Op::d: {
      // In "[3 2] 0 d" the dash array is the last but one operand and the phase is the last.
      if (a.size() < 2 || !a[a.size() - 2].isArray()) throw BadOperands();
      double phase = 0;
      if (!Number(a.back(), phase)) throw BadOperands();
      QPDFObjectHandle arr = a[a.size() - 2];
      std::vector<double> dash;
      const int n = std::min(arr.getArrayNItems(), MaxOperands);
      for (int k = 0; k < n; ++k) {
        double x = 0;
        if (!Number(arr.getArrayItem(k), x)) throw BadOperands();
        dash.push_back(x);
      }
      events.Event_SetLineDashPattern(0, dash, static_cast<int>(dash.size()), phase);
      break;
    }
    case Op::gs: {
      QPDFObjectHandle states =
          resources.isDictionary() ? resources.getKey("/ExtGState") : QPDFObjectHandle();
      if (!states.isDictionary() || !last().isName()) throw BadOperands();
      QPDFObjectHandle dict = states.getKey(last().getName());
      if (!dict.isDictionary()) throw BadOperands();
      PdfExtGStateValues values;
      double x = 0;
      // Only the values the dictionary gives are set; the others stay as the struct makes them.
      if (Number(dict.getKey("/ca"), x)) values.FillAlpha = static_cast<float>(x);
      if (Number(dict.getKey("/CA"), x)) values.StrokeAlpha = static_cast<float>(x);
      events.Event_SetExtGState(0, values);
      break;
    }
    case Op::g: setColour(true, "DeviceGray", 1); break;
    case Op::G: setColour(false, "DeviceGray", 1); break;
    case Op::rg: setColour(true, "DeviceRGB", 3); break;
    case Op::RG: setColour(false, "DeviceRGB", 3); break;
    case Op::k: setColour(true, "DeviceCMYK", 4); break;
    case Op::K: setColour(false, "DeviceCMYK", 4); break;
    case Op::cs:
    case Op::CS: {
      const bool fill = op == Op::cs;
      ColourSpace cs = Space(resources, last());
      (fill ? gs.fill : gs.stroke) = cs;
      InitialColour(fill, cs);
      break;
    }
    case Op::sc:
    case Op::scn: colourN(true); break;
    case Op::SC:
    case Op::SCN: colourN(false); break;
    case Op::m: pathOp('m', 2); break;
    case Op::l: pathOp('l', 2); break;
    case Op::c: pathOp('c', 6); break;
    case Op::v: pathOp('v', 4); break;
    case Op::y: pathOp('y', 4); break;
    case Op::re: pathOp('r', 4); break;
    case Op::h: pathClosed = true; break;
    case Op::S: Paint(PdfPaint::Stroke, false); break;
    case Op::s: Paint(PdfPaint::CloseStroke, true); break;
    case Op::f:
    case Op::F: Paint(PdfPaint::Fill, false); break;
    case Op::fStar: Paint(PdfPaint::FillEvenOdd, false); break;
    case Op::B: Paint(PdfPaint::FillStroke, false); break;
    case Op::BStar: Paint(PdfPaint::FillStrokeEvenOdd, false); break;
    // The modes used here do not close the path themselves, so Paint is told to send the closing
    // first.
    case Op::b: Paint(PdfPaint::FillStroke, true); break;
    case Op::bStar: Paint(PdfPaint::FillStrokeEvenOdd, true); break;
    case Op::n: Paint(-1, false); break;
    // Only noted here: in PDF the clip takes effect with the next painting operator, where Paint
    // sends it.
    case Op::W: clip = 1; break;
    case Op::WStar: clip = 2; break;
    // Both matrices start afresh with each text object.
    case Op::BT: tm = tlm = PdfMatrix(); break;
    case Op::ET: break;
    case Op::Td:
    case Op::TD: {
      const std::vector<double> v = nums(2);
      if (op == Op::TD) {
        // The leading is the downward step: "0 -14 TD" sets 14, and a following T* goes down by
        // the same amount.
        gs.text.leading = -v[1];
        events.Event_SetLeading(0, gs.text.leading);
      }
      // The offset counts from the start of the current line, so text already shown on it makes no
      // difference.
      tlm = PdfMatrix::Multiply(PdfMatrix(1, 0, 0, 1, v[0], v[1]), tlm);
      tm = tlm;
      break;
    }
    case Op::Tm: {
      const std::vector<double> v = nums(6);
      tm = tlm = PdfMatrix(v[0], v[1], v[2], v[3], v[4], v[5]);
      break;
    }
    case Op::TStar: NextLine(); break;
    case Op::Tf: {
      if (a.size() < 2) throw BadOperands();
      // The size is read before the font is looked up, so a bad size leaves the current font as it
      // was.
      const double size = nums(1)[0];
      gs.text.font = Font(resources, a[a.size() - 2]);
      gs.text.size = size;
      events.Event_SetFont(0, 0, false, gs.text.font->info.BaseFont, 0, size, 0,
                           gs.text.font->info);
      break;
    }
    case Op::Tc:
      gs.text.charSpacing = nums(1)[0];
      events.Event_SetCharSpacing(0, gs.text.charSpacing);
      break;
    case Op::Tw:
      gs.text.wordSpacing = nums(1)[0];
      events.Event_SetWordSpacing(0, gs.text.wordSpacing);
      break;
    case Op::Tz: {
      const double z = nums(1)[0];
      // The state keeps a factor while the event gets the percentage: 80 is stored as 0.8.
      gs.text.scale = z / 100.0;
      events.Event_SetTextScale(0, z);
      break;
    }
    case Op::TL:
      gs.text.leading = nums(1)[0];
      events.Event_SetLeading(0, gs.text.leading);
      break;
    case Op::Tr:
      // The valid modes are 0 to 7; values outside them end up as -1 or 8.
      events.Event_SetTextDrawMode(0, static_cast<int>(std::clamp(nums(1)[0], -1.0, 8.0)));
      break;
    // No event of its own: the rise reaches the receiver through the start matrix of the next
    // text.
    case Op::Ts: gs.text.rise = nums(1)[0]; break;
    case Op::Tj:
      if (!last().isString()) throw BadOperands();
      ShowText({last()});
      break;
    case Op::TJ: {
      if (!last().isArray()) throw BadOperands();
      std::vector<QPDFObjectHandle> items = last().getArrayAsVector();
      ShowText(items);
      break;
    }
    case Op::Quote:
      if (!last().isString()) throw BadOperands();
      // The apostrophe is T* followed by Tj, so the line must move before the text is placed.
      NextLine();
      ShowText({last()});
      break;
    case Op::DoubleQuote: {
      if (a.size() < 3 || !a.back().isString()) throw BadOperands();
      double aw = 0, ac = 0;
      if (!Number(a[a.size() - 3], aw) || !Number(a[a.size() - 2], ac)) throw BadOperands();
      // The two spacings stay in force after this text, as if set by Tw and Tc, and must be set
      // before ShowText measures with them.
      gs.text.wordSpacing = aw;
      gs.text.charSpacing = ac;
      events.Event_SetWordSpacing(0, aw);
      events.Event_SetCharSpacing(0, ac);
      NextLine();
      ShowText({a.back()});
      break;
    }
    case Op::Do: DrawXObject(resources, last()); break;
    case Op::sh: events.Event_DrawShading(0, 0, 0); break;
    case Op::EI: {
      PdfImageInfo info;
      info.Inline = true;
      events.Event_InsertImage(info);
      break;
    }
    case Op::BDC:
    case Op::BMC: {
      // Counted instead of stored, so that the matching EMC does not close an outer layer.
      if (marked.size() >= static_cast<std::size_t>(MaxSaveDepth)) {
        ++ignoredMarks;
        break;
      }
      // Only BDC with the tag /OC opens a layer. Other marked content is pushed as false, because
      // EMC does not say what it closes.
      const bool layer = op == Op::BDC && a.size() >= 2 && a[a.size() - 2].isName() &&
                         a[a.size() - 2].getName() == "/OC";
      marked.push_back(layer);
      if (layer) events.Event_BeginLayer(0, false);
      break;
    }
    case Op::EMC:
      if (ignoredMarks > 0) {
        --ignoredMarks;
      } else if (!marked.empty()) {
        const bool layer = marked.back();
        marked.pop_back();
        if (layer) events.Event_EndLayer(0, false);
      }
      break;
    case Op::ri:
    case Op::i:
    case Op::BI:
    case Op::ID:
    case Op::Unknown: break;
  }
}

PdfContentWalker::PdfContentWalker(PdfContentEvents& events, Budget& budget)
    : s_(std::make_unique<State>(events, &budget)) {}

// Without a caller's budget the walker spends its own, which can be read through Spent().
PdfContentWalker::PdfContentWalker(PdfContentEvents& events)
    : s_(std::make_unique<State>(events, nullptr)) {}

const PdfContentWalker::Budget& PdfContentWalker::Spent() const { return s_->budget; }

// Defined where State is complete, as the unique_ptr needs the whole type to delete it.
PdfContentWalker::~PdfContentWalker() = default;

int PdfContentWalker::Skipped() const { return s_->skipped; }

// False means that an exception ended the walk. Skipped operators and a spent budget still give
// true and are told by Skipped() and Spent(). Events sent before a failure are not taken back.
bool PdfContentWalker::Walk(QPDFObjectHandle contents, QPDFObjectHandle resources) {
  try {
    s_->Run(contents, resources);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

bool PdfContentWalker::WalkPage(PdfSource& source, int n) {
  // Pages count from 1.
  if (!source.IsOpen() || n < 1 || n > source.PageCount()) return false;
  try {
    QPDFPageObjectHelper page = source.QpdfPage(n);
    QPDFObjectHandle contents = page.getObjectHandle().getKey("/Contents");
    if (!contents.isStream() && !contents.isArray()) return true;  // a blank page
    // Resources may be inherited from the page tree, which getAttribute follows upwards; the
    // page's own dictionary might lack them.
    s_->Run(contents, page.getAttribute("/Resources", false));
  } catch (const std::exception& e) {
    // What came before the failure stays; the user decides whether the
    // other pages are read.
    if (source.ReportPageFailure(e, n) < 0) s_->stopped = true;
    return false;
  }
  return true;
}

// Tells of a stop decided after a page failed. A stop asked for through the budget shows in
// Spent() instead.
bool PdfContentWalker::Stopped() const { return s_->stopped; }

// Walks bare content without a file, using a small fixed set of resources: the font /F1, the state
// /GS0, the colour spaces /CS0 and /CS1 and the form /Fm0.
bool PdfContentWalker::WalkContent(const QByteArray& content) {
  try {
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    // The new streams must belong to a document, so an empty one is made. It lives until the walk
    // has returned, as the handles depend on it.
    pdf.emptyPDF();
    const std::string data(content.constData(), static_cast<std::size_t>(content.size()));
    QPDFObjectHandle form = QPDFObjectHandle::newStream(&pdf, data);
    // The form's matrix moves it by 10 in both directions, so what it draws can be told from the
    // same content drawn directly.
    form.replaceDict(QPDFObjectHandle::parse(
        "<< /Type /XObject /Subtype /Form /BBox [0 0 595 842] /Matrix [1 0 0 1 10 10] >>"));
    QPDFObjectHandle resources = QPDFObjectHandle::parse(
        "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> "
        "/ExtGState << /GS0 << /ca 0.5 /CA 0.25 >> >> "
        "/ColorSpace << /CS0 [/ICCBased 0] /CS1 [/Separation /Spot /DeviceGray 0] >> >>");
    QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
    xobjects.replaceKey("/Fm0", form);
    resources.replaceKey("/XObject", xobjects);
    // The form draws with the page's resources, itself included.
    form.getDict().replaceKey("/Resources", resources);
    // The same bytes serve as page and as form. Content that draws /Fm0 is walked a second time
    // inside the form, and the /Fm0 met there is counted in selfForms and left out.
    return Walk(QPDFObjectHandle::newStream(&pdf, data), resources);
  } catch (const std::exception&) {
    return false;
  }
}
