// The styled-text model and its RTF writer and reader.
#include <gtest/gtest.h>

#include <vector>

#include "objects/RTFData.h"
#include "objects/StyledText.h"

namespace {

// "Hello bold world" on two lines, "bold" in bold DejaVu Sans 14 red, the
// second line centred.
StyledText MixedText() {
  StyledText st;
  st.SetText("Hello bold\nworld \\{x}");
  st.SetFontName(0, 100, "DejaVu Sans");
  st.SetSize(0, 100, 12);
  st.SetBold(6, 4, true);
  st.SetSize(6, 4, 14.5f);
  st.SetTextColor(6, 4, QColor(200, 0, 0));
  st.SetItalic(11, 5, true);
  st.SetUnderline(13, 2, true);
  st.SetParagraphAlignment(0, StyledText::AlignLeft);
  st.SetParagraphAlignment(1, StyledText::AlignCenter);
  return st;
}

void ExpectSameContent(const StyledText& a, const StyledText& b) {
  EXPECT_EQ(a.Text(), b.Text());
  ASSERT_EQ(a.StyleRunCount(), b.StyleRunCount());
  for (long i = 0; i < a.StyleRunCount(); ++i) {
    EXPECT_EQ(a.StyleRun(i).Style, b.StyleRun(i).Style) << "run " << i;
    EXPECT_EQ(a.StyleRun(i).End, b.StyleRun(i).End) << "run " << i;
  }
  ASSERT_EQ(a.ParagraphCount(), b.ParagraphCount());
  for (long i = 0; i < a.ParagraphCount(); ++i)
    EXPECT_EQ(a.ParagraphAlignment(i), b.ParagraphAlignment(i)) << "paragraph " << i;
}

TEST(StyledText, RunsAndParagraphsFollowTheRanges) {
  const StyledText st = MixedText();
  // plain "Hello ", bold "bold", plain "\n", italic "wo", italic+ul "rl", italic "d ", plain rest
  ASSERT_EQ(st.StyleRunCount(), 7);
  EXPECT_EQ(st.StyleRun(1).Text, "bold");
  EXPECT_TRUE(st.StyleRun(1).Style.Bold);
  EXPECT_EQ(st.StyleRun(1).End, 10);
  EXPECT_EQ(st.StyleRun(4).Text, "rl");
  EXPECT_TRUE(st.StyleRun(4).Style.Underline);
  EXPECT_EQ(st.ParagraphCount(), 2);
  EXPECT_EQ(st.ParagraphEnd(0), 11);  // the line end belongs to the paragraph
  EXPECT_EQ(st.ParagraphEnd(1), st.Text().size());
  EXPECT_EQ(st.ParagraphAt(10), 0);
  EXPECT_EQ(st.ParagraphAt(11), 1);
}

TEST(StyledText, RangePastTheEndStopsThereAndEqualRunsMerge) {
  StyledText st;
  st.SetText("abc");
  st.SetBold(1, 50, true);
  ASSERT_EQ(st.StyleRunCount(), 2);
  EXPECT_EQ(st.StyleRun(1).End, 3);
  st.SetBold(0, 1, true);
  EXPECT_EQ(st.StyleRunCount(), 1);
  StyledText empty;
  empty.SetText("");
  EXPECT_EQ(empty.StyleRunCount(), 0);
  EXPECT_EQ(empty.ParagraphCount(), 1);
}

TEST(StyledText, RetextedKeepsStylesByPositionCutToTheNewText) {
  const StyledText st = MixedText();  // 21 characters, runs ending 6 10 11 13 15 16 21
  struct Case {
    QString text;
    std::vector<long> ends;  // where the runs end
  };
  const Case cases[] = {
      {"Hello bold\nworld \\{x}", {6, 10, 11, 13, 15, 16, 21}},     // same length: same runs
      {"Hi", {2}},                                                  // cut inside the first run
      {"Hello BOLD", {6, 10}},                                      // cut at a run's end
      {"Hello bold\nworld \\{x}...", {6, 10, 11, 13, 15, 16, 24}},  // the last run goes on
      {"", {}},
  };
  for (const Case& c : cases) {
    const StyledText out = st.Retexted(c.text);
    EXPECT_EQ(out.Text(), c.text);
    ASSERT_EQ(out.StyleRunCount(), static_cast<long>(c.ends.size())) << c.text.toStdString();
    for (long i = 0; i < out.StyleRunCount(); ++i) {
      EXPECT_EQ(out.StyleRun(i).End, c.ends[static_cast<std::size_t>(i)]) << i;
      EXPECT_EQ(out.StyleRun(i).Style, st.StyleRun(i).Style) << i;
    }
  }
  // Paragraphs keep their alignment by number; a new one takes the default.
  const StyledText more = st.Retexted("a\nb\nc");
  ASSERT_EQ(more.ParagraphCount(), 3);
  EXPECT_EQ(more.ParagraphAlignment(0), StyledText::AlignLeft);
  EXPECT_EQ(more.ParagraphAlignment(1), StyledText::AlignCenter);
  EXPECT_EQ(more.ParagraphAlignment(2), StyledText::AlignDefault);
  // A text without runs lays the default style on new characters.
  EXPECT_EQ(StyledText().Retexted("x").StyleRun(0).Style, StyledText::DefaultStyle());
}

TEST(StyledTextRTF, RoundTripKeepsEveryRunAndAlignment) {
  const StyledText st = MixedText();
  const QString rtf = st.RTFData();
  EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
  StyledText back;
  ASSERT_TRUE(back.SetRTFData(rtf));
  ExpectSameContent(st, back);
  EXPECT_EQ(back.StyleRun(1).Style.Size, 14.5f);
  EXPECT_EQ(back.StyleRun(1).Style.TextColor, QColor(200, 0, 0));
}

TEST(StyledTextRTF, RoundTripOfCharactersOutsideAscii) {
  StyledText st;
  st.SetText(QString::fromUtf8("é€α\tz 😀\n\nend"));
  st.SetFontName(0, 20, QString::fromUtf8("Fönt {x}"));
  st.SetParagraphAlignment(2, StyledText::AlignRight);
  StyledText back;
  ASSERT_TRUE(back.SetRTFData(st.RTFData()));
  ExpectSameContent(st, back);
}

TEST(StyledTextRTF, RoundTripAfterSizeScaling) {
  const StyledText st = MixedText();
  StyledText back;
  ASSERT_TRUE(back.SetRTFData(Module1::DuplicateRTFData(st.RTFData(), 2)));
  EXPECT_EQ(back.Text(), st.Text());
  EXPECT_EQ(back.StyleRun(0).Style.Size, 24.0f);
  EXPECT_EQ(back.StyleRun(1).Style.Size, 29.0f);
}

TEST(StyledTextRTF, ReadsForeignRtf) {
  // Tables with charsets and a skipped panose group, \'hh bytes in cp1252,
  // \uN with its fallback, ignorable and unknown groups, \line and \tab.
  const QString rtf = QString::fromLatin1(
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0{\\*\\panose 0202}Times;}"
      "{\\f1\\fswiss Arial}}\r\n{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
      "{\\stylesheet{\\s0 Normal;}}{\\info{\\title secret}}{\\*\\generator x;}"
      "\\pard\\qr\\f1\\fs28\\cf2 caf\\'e9 \\'80\\u8364?\\line\\b B\\b0\\tab{\\i I}\\unknownword7 "
      "\\ul U\\ulnone\\par\\pard x\\{\\}\\\\}");
  StyledText st;
  ASSERT_TRUE(st.SetRTFData(rtf));
  EXPECT_EQ(st.Text(), QString::fromUtf8("café €€\nB\tIU\nx{}\\"));
  const StyledText::Run first = st.StyleRun(0);
  EXPECT_EQ(first.Style.FontName, "Arial");
  EXPECT_EQ(first.Style.Size, 14.0f);
  EXPECT_EQ(first.Style.TextColor, QColor(0, 0, 255));
  ASSERT_EQ(st.ParagraphCount(), 3);
  EXPECT_EQ(st.ParagraphAlignment(0), StyledText::AlignRight);
  EXPECT_EQ(st.ParagraphAlignment(2), StyledText::AlignDefault);
  bool sawBold = false, sawItalic = false, sawUnderline = false;
  for (long i = 0; i < st.StyleRunCount(); ++i) {
    const StyledText::Run r = st.StyleRun(i);
    if (r.Text == "B") sawBold = r.Style.Bold;
    if (r.Text == "I") sawItalic = r.Style.Italic && !r.Style.Bold;
    if (r.Text == "U") sawUnderline = r.Style.Underline;
  }
  EXPECT_TRUE(sawBold);
  EXPECT_TRUE(sawItalic);
  EXPECT_TRUE(sawUnderline);

  // Source line ends inside a word, a font name and a fallback run of two.
  StyledText wrapped;
  ASSERT_TRUE(wrapped.SetRTFData(QString::fromLatin1(
      "{\\rtf1{\\fonttbl\\f0 Cou\r\nrier New;}\\f0 wo\nrd\r two\\uc2\\u8364ab end}")));
  EXPECT_EQ(wrapped.Text(), QString::fromUtf8("word two€ end"));
  EXPECT_EQ(wrapped.StyleRun(0).Style.FontName, "Courier New");
}

TEST(StyledTextRTF, BadInputIsContainedOrRefused) {
  struct Case {
    const char* name;
    QString rtf;
    bool accepted;
  };
  const QString deep = "{\\rtf1 " + QString("{").repeated(5000) + "x" + QString("}").repeated(5000);
  const Case cases[] = {
      {"not rtf", "hello", false},
      {"empty", "", false},
      {"too deep", deep, false},
      {"font and colour indices out of range", "{\\rtf1{\\fonttbl{\\f0 A;}}\\f99999\\cf77 x}",
       true},
      {"huge and zero sizes", "{\\rtf1\\fs99999999999999 a\\fs0 b\\fs-5 c}", true},
      {"unterminated", "{\\rtf1\\b bold {\\i more", true},
      {"stray closing braces", "{\\rtf1 a}}}} b", true},
      {"truncated escapes", "{\\rtf1 a\\'4", true},
      {"lone surrogate", "{\\rtf1 a\\u-10240?b}", true},
      {"binary data", "{\\rtf1 a\\bin5 {{{{{b}", true},
  };
  for (const Case& c : cases) {
    StyledText st;
    st.SetText("keep");
    EXPECT_EQ(st.SetRTFData(c.rtf), c.accepted) << c.name;
    if (!c.accepted) {
      EXPECT_EQ(st.Text(), "keep") << c.name;
      continue;
    }
    for (long i = 0; i < st.StyleRunCount(); ++i) {
      const TextStyle s = st.StyleRun(i).Style;
      EXPECT_GE(s.Size, 1.0f) << c.name;
      EXPECT_LE(s.Size, 1638.0f) << c.name;
      EXPECT_EQ(s.TextColor, QColor(0, 0, 0)) << c.name;
    }
  }
  StyledText st;
  ASSERT_TRUE(st.SetRTFData("{\\rtf1 a\\u-10240?b}"));
  EXPECT_EQ(st.Text(), QString("a") + QChar(0xFFFD) + "b");
  ASSERT_TRUE(st.SetRTFData("{\\rtf1 a\\bin5 {{{{{b}"));
  EXPECT_EQ(st.Text(), "ab");
}

TEST(DuplicateRTFData, ScalesOnlyTheSizeDigits) {
  struct Case {
    const char* rtf;
    double factor;
    const char* expected;
  };
  const Case cases[] = {
      {"\\fs24 a", 1.5, "\\fs36 a"},
      {"\\fs24 a", 0.3, "\\fs7 a"},
      {"\\fs7 a", 1 / 0.3, "\\fs23 a"},
      {"\\fs24\\cf0 a", 2, "\\fs48\\cf0 a"},
      // The brace after the size stays: it closes the group.
      {"{\\b\\fs24}{x}", 2, "{\\b\\fs48}{x}"},
      {"{\\fs24}", 0.5, "{\\fs12}"},
      // A font family word that begins with "fs" is no size.
      {"{\\f0\\fswiss Arial;}\\fs20 x", 2, "{\\f0\\fswiss Arial;}\\fs40 x"},
      // A typed backslash before "fs" is text; later sizes still scale.
      {"\\\\fs24 \\fs10 y", 3, "\\\\fs24 \\fs30 y"},
      {"no sizes here", 5, "no sizes here"},
      {"\\fs24 \\fs25 ", 1, "\\fs24 \\fs25 "},
      {"end \\fs", 2, "end \\fs"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Module1::DuplicateRTFData(c.rtf, c.factor, 0), QString(c.expected)) << c.rtf;
}

}  // namespace

// The RTF written is pinned to the character: stored drawings hold it, and
// comparing contents relies on the same content writing the same text.
TEST(StyledTextRTF, WritesTheSameRtfToTheCharacter) {
  StyledText st = MixedText();
  st.SetFontName(17, 3, "Serif;Bold");
  st.SetTextColor(0, 2, QColor(1, 22, 255));
  st.SetSize(0, 1, 0.74f);
  EXPECT_EQ(
      st.RTFData().toStdString(),
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl{\\f0\\fnil DejaVu Sans;}{\\f1\\fnil "
      "SerifBold;}}\n{\\colortbl;\\red1\\green22\\blue255;\\red0\\green0\\blue0;\\red200\\green0"
      "\\blue0;}\n\\pard\\ql\\f0\\fs1\\cf1\\b0\\i0\\ulnone H\\f0\\fs24\\cf1\\b0\\i0\\ulnone "
      "e\\f0\\fs24\\cf2\\b0\\i0\\ulnone llo \\f0\\fs29\\cf3\\b\\i0\\ulnone bold\\f0\\fs24\\cf2"
      "\\b0\\i0\\ulnone \\par\n\\pard\\qc \\f0\\fs24\\cf2\\b0\\i\\ulnone wo\\f0\\fs24\\cf2\\b0"
      "\\i\\ul rl\\f0\\fs24\\cf2\\b0\\i\\ulnone d\\f0\\fs24\\cf2\\b0\\i0\\ulnone  \\f1\\fs24"
      "\\cf2\\b0\\i0\\ulnone \\\\\\{x\\f0\\fs24\\cf2\\b0\\i0\\ulnone \\}}");
}
