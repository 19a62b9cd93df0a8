// The decoding of DXF texts: "\U+" and "\M+" escapes, "%%" codes, the
// MTEXT format codes, and the bounds that keep crafted texts harmless.
#include "dxf/DXF_TextDecoding.h"

#include <gtest/gtest.h>

#include "dxf/DXF_Module.h"
#include "dxf/DXF_Pairs.h"

using namespace DXF_Module;

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

TEST(DxfTextDecoding, Escapes) {
  const struct {
    QString in, out;
  } rows[] = {
      {"Caf\\U+00E9", U("Café")},
      {"\\U+00E", "\\U+00E"},
      {"\\U+0041\\U+0042", "AB"},
      // The backslash an escape makes begins an escape with what follows.
      {"\\U+005CU+0041", "A"},
      {"x\\M+18140y", "x?y"},
      {"x\\M+1814", "x\\M+1814"},
      {"\\U+0041 x\\M+18140y", "A x?y"},
      // Never U+0000 or a lone surrogate; a pair of escapes is one character.
      {"a\\U+0000b", "ab"},
      {"a\\U+D800b", U("a\uFFFDb")},
      {"\\U+DE00", U("\uFFFD")},
      {"\\U+D83D\\U+DE00", U("\U0001F600")},
      {"\\u+0041", "\\u+0041"},
      // Exactly four digits: what follows them is text, also where it
      // would make a code beyond U+FFFF (the Greek of U+1F00-U+1FFF before
      // a figure or a letter A-F).
      {"\\U+1f601 \\U+1F002", U("\u1F601 \u1F002")},
      {"\\U+1F600", U("\u1F600")},
      {"\\U+1F60\\U+0030", U("\u1F600")},
      {"\\U+1F60a", U("\u1F60a")},
      {"\\U+039B0", U("\u039B0")},
      {"\\U+220550", U("\u220550")},
  };
  for (const auto& r : rows) EXPECT_EQ(Convert_ASCII(r.in), r.out) << r.in.toStdString();
  // In an MTEXT a written backslash begins no escape, and an escaped one
  // stays a written one.
  const struct {
    QString in, out;
  } mtext[] = {
      {"\\\\U+0041", "\\\\U+0041"},       {"\\\\\\U+0041", "\\\\A"},
      {"\\U+005CU+0041", "\\\\U+0041"},   {"\\U+005C\\P", "\\\\\\P"},
      {"x\\\\M+18140y", "x\\\\M+18140y"}, {"\\U+D83D\\U+DE00", U("\U0001F600")},
      {"\\U+1F642!", U("\u1F642!")},      {"\\\\U+1F642", "\\\\U+1F642"},
  };
  for (const auto& r : mtext) EXPECT_EQ(Convert_MText_ASCII(r.in), r.out) << r.in.toStdString();
}

// One rule for the digits of a "\\U+" escape in every text and name:
// exactly four hexadecimal digits, or eight where the four would give a
// control character and the eight a character beyond U+FFFF (ezdxf's
// escape in files of the older versions); without four digits the escape
// stays as written.
TEST(DxfTextDecoding, OneRuleForTheDigitsOfEveryEscape) {
  const struct {
    const char* in;
    QString out;
  } rows[] = {
      {"\\U+0001f600", U("\U0001F600")},
      {"Plan \\U+0001F642-x", U("Plan \U0001F642-x")},
      {"\\U+0010FFFF.", QString::fromUcs4(U"\U0010FFFF.")},
      {"\\U+00020000\\U+00E9", U("\U00020000\u00e9")},
      // Eight digits only for a character beyond U+FFFF, up to U+10FFFF.
      {"\\U+00110000", QString(QChar(0x11)) + "0000"},
      {"\\U+001F600A", QString(QChar(0x1F)) + "600A"},
      {"\\U+0009ABCD", QString::fromUcs4(U"\U0009ABCD")},
      {"\\U+0001f60", QString(QChar(0x01)) + "f60"},
      {"\\U+0001f60g", QString(QChar(0x01)) + "f60g"},
      // Four digits where they give a character of their own.
      {"\\U+1F600", U("\u1F600")},
      {"\\U+00E9ABCD", U("\u00e9ABCD")},
      {"\\U+4e2d", U("\u4e2d")},
      // Fewer than four digits: as written.
      {"\\U+41", "\\U+41"},
      {"\\U+41 x", "\\U+41 x"},
      {"\\U+00zz", "\\U+00zz"},
      {"\\U+", "\\U+"},
  };
  for (const auto& r : rows) {
    const QString in = QString::fromUtf8(r.in);
    EXPECT_EQ(Convert_ASCII(in), r.out) << r.in;
    EXPECT_EQ(Convert_MText_ASCII(in), r.out) << r.in;
    EXPECT_EQ(Name_Text(QByteArray(r.in)), r.out) << r.in;
  }
  // Where a text and a name differ: U+0000 and a lone surrogate are no
  // characters a text shows, and a name keeps their escapes as written.
  EXPECT_EQ(Convert_ASCII("\\U+0000ffff"), "ffff");
  EXPECT_EQ(Name_Text("\\U+0000ffff"), "\\U+0000ffff");
}

TEST(DxfTextDecoding, PercentCodes) {
  const struct {
    QString in, out;
  } rows[] = {
      {"%%176", U("°")},   {"%%176C", U("°C")},
      {"%%0415", ")5"},    {"%%1234", QString(QChar(123)) + "4"},
      {"%%d", U("°")},     {"%%p0.1", U("±0.1")},
      {"10%%c", U("10Ø")}, {"%%C50", U("Ø50")},
      {"50%%%", "50%"},    {"%%uunder%%u %%oover %%kstruck", "under over struck"},
      {"%%x", "%%x"},      {"%%", "%%"},
      {"%%000a", "a"},     {"%%-12a", "a"},
      {"%%%%%%c", U("Ø")}, {"%%%x%%%x", "%x%x"},
  };
  for (const auto& r : rows) EXPECT_EQ(Module1::AsciiPCToMac(r.in), r.out) << r.in.toStdString();
}

TEST(DxfTextDecoding, MTextFormatCodes) {
  const struct {
    QString in, out, font;
    std::int64_t colour;
    bool bold, italic;
  } rows[] = {
      {"{\\fArial|b1;Hello}", "Hello", "Arial", 7, true, false},
      {"\\fTimes|b0|i1;x", "x", "Times", 7, false, true},
      {"\\f|i1;x", "x", "", 7, false, true},
      {"\\f;x", "x", "Helvetica", 7, false, false},
      {"\\fA|b1;x\\fB|b0;y", "xy", "B", 7, true, false},
      {"\\C1;a\\C3;b", "ab", "Helvetica", Couleur_PCToMac(3), false, false},
      {"\\C;a", "a", "Helvetica", Couleur_PCToMac(0), false, false},
      {"\\H2.5x;big\\W0.8;text", "bigtext", "Helvetica", 7, false, false},
      {"text\\A1", "text", "Helvetica", 7, false, false},
      {"\\S1/2;", "^1/2", "Helvetica", 7, false, false},
      {"\\S 3 ^ 4;", "^3^4", "Helvetica", 7, false, false},
      {"\\S2^;", "^2^", "Helvetica", 7, false, false},
      {"\\S^;|\\S ;|", "||", "Helvetica", 7, false, false},
      {"Line1\\PLine2", "Line1\rLine2", "Helvetica", 7, false, false},
      {"50\\~%", U("50\u00A0%"), "Helvetica", 7, false, false},
      {"\\{a\\}", "{a}", "Helvetica", 7, false, false},
      {"{a}", "a", "Helvetica", 7, false, false},
      {"\\K", "\\K", "Helvetica", 7, false, false},
      // "\\" is a written backslash: what follows it is no code.
      {"\\\\A1;x", "\\A1;x", "Helvetica", 7, false, false},
      {"C:\\\\temp\\\\new", "C:\\temp\\new", "Helvetica", 7, false, false},
      {"a\\\\Pb", "a\\Pb", "Helvetica", 7, false, false},
      {"a\\\\\\Pb", "a\\\rb", "Helvetica", 7, false, false},
      {"{\\\\}\\\\\\\\", "\\\\\\", "Helvetica", 7, false, false},
      {"\\fC:\\\\f;x", "x", "C:\\f", 7, false, false},
      {"\\S1^2;%%176", U("^1^2°"), "Helvetica", 7, false, false},
      {"\\Oo\\o\\lk", "ok", "Helvetica", 7, false, false},
      {"\\Lunder\\lline", "underline", "Helvetica", 7, false, false},
  };
  for (const auto& r : rows) {
    const MTextDecoded m = Decode_MText(r.in, 9, "Helvetica");
    EXPECT_EQ(m.text, r.out) << r.in.toStdString();
    EXPECT_EQ(m.font, r.font) << r.in.toStdString();
    EXPECT_EQ(m.colour, r.colour == 7 && !r.in.contains("\\C") ? 9 : r.colour)
        << r.in.toStdString();
    EXPECT_EQ(m.bold, r.bold) << r.in.toStdString();
    EXPECT_EQ(m.italic, r.italic) << r.in.toStdString();
  }
}

// The colour codes: "\C" a colour number, "\c" a true colour (red in its
// lowest byte), the last one in the text giving the whole text's colour;
// a "\c" that is no such number changes nothing. None is left in the text.
TEST(DxfTextDecoding, MTextColourCodes) {
  const struct {
    QString in, out;
    std::int64_t colour;
    QString hex;
    bool coded;
  } rows[] = {
      {"\\c4235280;ab", "ab", -1, "&h10A040", true},
      {"{\\c16777215;ab}", "ab", 0, "", true},
      {"\\c16711680;ab", "ab", 5, "", true},
      {"\\C1;a\\c4235280;b", "ab", -1, "&h10A040", true},
      {"\\c4235280;a{\\C3;b}", "ab", 3, "", true},
      {"{\\C1;red} \\c4235280;x", "red x", -1, "&h10A040", true},
      {"\\c;ab", "ab", 9, "", false},
      {"\\c-5;ab", "ab", 9, "", false},
      {"\\c16777216;ab", "ab", 9, "", false},
      {"\\c12x;ab", "ab", 9, "", false},
      {"a\\cb", "a", 9, "", false},
      {"\\\\c12;ab", "\\c12;ab", 9, "", false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.in.toStdString());
    const MTextDecoded m = Decode_MText(r.in, 9, "Helvetica");
    EXPECT_EQ(m.text, r.out);
    EXPECT_EQ(m.colour, r.colour);
    EXPECT_EQ(m.hex, r.hex);
    EXPECT_EQ(m.coded, r.coded);
  }
}

// Each pass resumes where it replaced: a text of many codes costs time in
// proportion to its length.
TEST(DxfTextDecoding, CraftedTextsDecodeInLinearTime) {
  QString escapes, percents, codes;
  for (int i = 0; i < 200000; ++i) {
    escapes += "\\U+005C";
    percents += "%%%x";
    codes += "\\A1;";
  }
  EXPECT_EQ(Convert_ASCII(escapes + "U+0041"), QString(199999, u'\\') + "A");
  EXPECT_EQ(Module1::AsciiPCToMac(percents), QString("%x").repeated(200000));
  EXPECT_EQ(Decode_MText(codes + "x", 7, "").text, "x");
  // A colour argument of 200 000 number-like characters is read once.
  EXPECT_EQ(Decode_MText("\\C" + QString("1e").repeated(100000) + ";x", 7, "").text, "x");
}

TEST(DxfTextDecoding, TextSizesAreBounded) {
  Coef_Ech = 1;
  EXPECT_EQ(Text_Size(2.5), 3);
  EXPECT_EQ(Text_Size(0.2), 1);
  EXPECT_EQ(Text_Size(-5), 1);
  EXPECT_EQ(Text_Size(1e300), kLargestTextSize);
  // A text of a metre's height at 1:1 in metres keeps its size.
  EXPECT_EQ(Text_Size(10000), 13900);
  EXPECT_EQ(Text_Size_Bounded(0.5), 1);
  EXPECT_EQ(Text_Size_Bounded(12.25), 12.25);
  EXPECT_EQ(Text_Size_Bounded(1e300), kLargestTextSize);
  EXPECT_EQ(Text_Size(std::nan("")), 9);
  EXPECT_EQ(CalculTailleTexte(0), 1);
  EXPECT_EQ(CalculTailleTexte(-5), 1);
  EXPECT_EQ(CalculTailleTexte(12), 12);
}
