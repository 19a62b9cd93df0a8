// Decoding the texts of DXF entities: "\U+" and "\M+" escapes, "%%" codes
// and the inline format codes of MTEXT. Each pass resumes just before what
// it replaced, so a crafted text costs linear time, and none yields U+0000
// or a lone surrogate.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringView>
#include <cstdint>

namespace DXF_Module {

// The digits of a "\U+" escape, from the text after its mark: exactly four
// hexadecimal digits, or eight where the four would give a control
// character (below U+0020) and the eight a character beyond U+FFFF, up to
// U+10FFFF (as ezdxf writes such characters in files of the older
// versions); digits 0 where the escape has neither. One rule for every
// text and name a DXF file holds.
struct Unicode_Escape {
  qsizetype digits = 0;
  char32_t code = 0;
};
Unicode_Escape Unicode_Escape_Digits(QStringView after);

// "\U+XXXX" (or its eight digits) becomes its character (two escapes of a
// surrogate pair one character; a lone surrogate U+FFFD; U+0000 nothing);
// one without its digits stays as written; "\M+" and five characters
// become "?".
QString Convert_ASCII(const QString& text);
// The same for the text of an MTEXT, where "\\" is a written backslash:
// it begins no escape, and an escaped backslash comes out as "\\".
QString Convert_MText_ASCII(const QString& text);

// What the format codes of an MTEXT leave: its plain text, with line breaks
// and each "\\" a backslash, and the colour, font and style they set for
// the whole text. The colour is the last colour code's: "\C" a DXF colour
// number, "\c" a true colour (0xBBGGRR, as a decimal number).
struct MTextDecoded {
  QString text;
  std::int64_t colour = 7;
  // A colour code set the colour; the text of a true colour the table
  // lacks (colour then -1); the true colour of a "\c" code (0xRRGGBB,
  // -1 after a "\C").
  bool coded = false;
  QString hex;
  std::int64_t trueColour = -1;
  QString font;
  bool bold = false;
  bool italic = false;
};
MTextDecoded Decode_MText(const QString& text, std::int64_t colour, const QString& font);

// Every "\~" of a text made a no-break space.
QString No_Break_Spaces(const QString& text);

// The font a text of the file is drawn in: the installed family its style
// or format code names, else the stand-in, as the native reader takes a
// font not installed, with asNamed the name as the file gave it (empty
// when the font is installed or no name is given), which a save writes.
// So a file of many styles whose fonts are not installed costs one search
// for a fallback font, not one a style.
QString Text_Font(const QString& named, QString& asNamed);

// The font of a text whose style names none: one string, shared by every
// text that takes it rather than a copy in each.
const QString& Default_Text_Font();
// The largest size a text read from a file takes, in points (some 350 m
// of the sheet): a height past it is a file's fault, not a label.
inline constexpr double kLargestTextSize = 1e6;
// A text size in points from a DXF height: height / Coef_Ech × 1.39,
// rounded, then at least 1 (CalculTailleTexte) and at most the largest; 9
// for a height that is no number.
double Text_Size(double height);
// A size worked out in points (an aligned text's, a copy's) kept within 1
// and the largest.
double Text_Size_Bounded(double size);
// Counts a text made at that size for the end message when it is larger
// than a text is drawn (StyledText::kLargestSize): its size stays, for the
// export to write back, but it shows smaller.
void Count_Text_Size(double size);

}  // namespace DXF_Module

namespace Module1 {

// "%%d", "%%p", "%%c" become "°", "±", "Ø"; "%%%" "%"; "%%u", "%%o" and
// "%%k" go; "%%" and a number of up to three digits the character of that
// code; any other "%%" stays.
QString AsciiPCToMac(const QString& text);

}  // namespace Module1
