// The conversion between a styled text and a text area's document.
#include <gtest/gtest.h>

#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>

#include "objects/RTFData.h"
#include "objects/StyledText.h"
#include "objects/StyledTextDocument.h"

namespace {

// Two fonts, sizes 9 and 12.5, bold, italic, underline, two colours, and the
// four alignments, "default" apart from "left".
StyledText RichText() {
  StyledText st;
  st.SetText("Left bold\ncentred it\nright ul\ndefault end");
  st.SetFontName(0, 100, "DejaVu Sans");
  st.SetFontName(10, 7, "DejaVu Serif");
  st.SetSize(0, 100, 9);
  st.SetSize(5, 4, 12.5f);
  st.SetBold(5, 4, true);
  st.SetItalic(18, 2, true);
  st.SetUnderline(27, 2, true);
  st.SetTextColor(0, 100, QColor(0, 0, 0));
  st.SetTextColor(10, 12, QColor(200, 10, 30));
  st.SetParagraphAlignment(0, StyledText::AlignLeft);
  st.SetParagraphAlignment(1, StyledText::AlignCenter);
  st.SetParagraphAlignment(2, StyledText::AlignRight);
  st.SetParagraphAlignment(3, StyledText::AlignDefault);
  return st;
}

StyledText PlainText(const QString& text) {
  StyledText st;
  st.SetText(text);
  return st;
}

StyledText ThroughDocument(const StyledText& st) {
  QTextDocument doc;
  StyledTextToDocument(st, doc);
  return StyledTextFromDocument(doc);
}

TEST(StyledTextDocument, RoundTripGivesTheSameRtfBytes) {
  StyledText styledBreak = PlainText("ab\ncd\n");
  styledBreak.SetBold(2, 1, true);  // the line feed's own style
  styledBreak.SetParagraphAlignment(2, StyledText::AlignRight);
  const struct {
    const char* name;
    StyledText text;
  } cases[] = {
      {"rich", RichText()},
      {"empty", PlainText("")},
      {"trailing and doubled line feeds", PlainText("a\n\nb\n")},
      {"styled line feed and empty last paragraph", styledBreak},
      {"outside ascii and tabs", PlainText(QString::fromUtf8("é\t€ 😀"))},
  };
  for (const auto& c : cases) {
    const StyledText back = ThroughDocument(c.text);
    EXPECT_EQ(back.Text(), c.text.Text()) << c.name;
    ASSERT_EQ(back.StyleRunCount(), c.text.StyleRunCount()) << c.name;
    for (long i = 0; i < back.StyleRunCount(); ++i) {
      EXPECT_EQ(back.StyleRun(i).Style, c.text.StyleRun(i).Style) << c.name << " run " << i;
      EXPECT_EQ(back.StyleRun(i).End, c.text.StyleRun(i).End) << c.name << " run " << i;
    }
    ASSERT_EQ(back.ParagraphCount(), c.text.ParagraphCount()) << c.name;
    for (long i = 0; i < back.ParagraphCount(); ++i)
      EXPECT_EQ(back.ParagraphAlignment(i), c.text.ParagraphAlignment(i)) << c.name << " " << i;
    EXPECT_EQ(back.RTFData(), c.text.RTFData()) << c.name;
  }
}

// What an in-place editor does at the window's zoom: sizes scaled into the
// editor and back at the commit.
TEST(StyledTextDocument, EditorRoundTripAtAZoomKeepsTheStoredRtf) {
  const QString stored = RichText().RTFData();
  for (double zoom : {1.0, 2.0}) {
    StyledText shown;
    ASSERT_TRUE(shown.SetRTFData(Module1::DuplicateRTFData(stored, zoom)));
    const QString back = Module1::DuplicateRTFData(ThroughDocument(shown).RTFData(), 1 / zoom);
    EXPECT_EQ(back, stored) << "zoom " << zoom;
  }
  StyledText twelve = PlainText("x");
  twelve.SetSize(0, 1, 12);
  StyledText shown;
  ASSERT_TRUE(shown.SetRTFData(Module1::DuplicateRTFData(twelve.RTFData(), 0.3)));
  StyledText back;
  ASSERT_TRUE(
      back.SetRTFData(Module1::DuplicateRTFData(ThroughDocument(shown).RTFData(), 1 / 0.3)));
  EXPECT_EQ(back.StyleRun(0).Style.Size, 11.5f);  // 23 half-points
}

// Typing in the area: paragraph and line separators end paragraphs, a new
// block without an alignment of its own stays "default", and a style set on
// a selected word stays on that word.
TEST(StyledTextDocument, EditedDocumentReadsAsTyped) {
  QTextDocument doc;
  StyledTextToDocument(PlainText("one two"), doc);
  QTextCursor c(&doc);
  c.setPosition(4);
  c.setPosition(7, QTextCursor::KeepAnchor);
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  c.mergeCharFormat(bold);
  c.movePosition(QTextCursor::End);
  QTextBlockFormat left;
  left.setAlignment(Qt::AlignLeft);
  c.insertBlock(left);
  c.insertText(QString("three") + QChar(QChar::LineSeparator) + "four");
  c.insertBlock(QTextBlockFormat());
  const StyledText st = StyledTextFromDocument(doc);
  EXPECT_EQ(st.Text(), "one two\nthree\nfour\n");
  ASSERT_EQ(st.ParagraphCount(), 4);
  EXPECT_EQ(st.ParagraphAlignment(0), StyledText::AlignDefault);
  EXPECT_EQ(st.ParagraphAlignment(1), StyledText::AlignLeft);
  EXPECT_EQ(st.ParagraphAlignment(2), StyledText::AlignLeft);  // same block
  EXPECT_EQ(st.ParagraphAlignment(3), StyledText::AlignDefault);
  EXPECT_FALSE(st.StyleRun(0).Style.Bold);
  EXPECT_EQ(st.StyleRun(0).End, 4);
  EXPECT_TRUE(st.StyleRun(1).Style.Bold);
  EXPECT_TRUE(st.StyleRun(1).Text.startsWith("two"));
}

}  // namespace
