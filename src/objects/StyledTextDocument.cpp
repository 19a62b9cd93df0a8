/*
 * Converts a styled text to a Qt text document and back. On the way out, each line feed becomes a
 * new block that carries its paragraph's alignment, and the line feed's own style is kept as that
 * block's character format. On the way back, each block after the first yields a line feed in that
 * stored style, followed by its fragments. The same pointsPerSize must be used in both directions,
 * since one multiplies the sizes by it and the other divides.
 */
#include "objects/StyledTextDocument.h"

#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>

// "Default" is a block without an alignment of its own, apart from "left".
// Left and right are the page's, as the canvas draws them, whatever the
// writing direction.
void SetBlockAlignment(QTextBlockFormat& block, std::int64_t alignment) {
  switch (alignment) {
    case StyledText::AlignLeft: block.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute); break;
    case StyledText::AlignCenter: block.setAlignment(Qt::AlignHCenter); break;
    case StyledText::AlignRight: block.setAlignment(Qt::AlignRight | Qt::AlignAbsolute); break;
    default: block.clearProperty(QTextFormat::BlockAlignment);
  }
}

namespace {

QTextCharFormat toFormat(const TextStyle& s, double pointsPerSize) {
  QTextCharFormat f;
  // No name is the default font, the area's own, as the canvas draws it.
  if (!s.FontName.isEmpty()) f.setFontFamilies(QStringList{s.FontName});
  f.setFontPointSize(s.Size * pointsPerSize);
  f.setForeground(QBrush(s.TextColor));
  f.setFontWeight(s.Bold ? QFont::Bold : QFont::Normal);
  f.setFontItalic(s.Italic);
  f.setFontUnderline(s.Underline);
  return f;
}

TextStyle fromFormat(const QTextCharFormat& f, double pointsPerSize) {
  TextStyle s = StyledText::DefaultStyle();
  const QStringList families = f.fontFamilies().toStringList();
  if (!families.isEmpty()) s.FontName = families.front();
  // A size is taken just when the format sets one; otherwise the default style's size stays, not
  // divided by the scale.
  if (f.hasProperty(QTextFormat::FontPointSize))
    s.Size = static_cast<float>(f.fontPointSize() / pointsPerSize);
  if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
    s.TextColor = f.foreground().color();
  // Weights from DemiBold up count as bold, so a heavier or slightly lighter face than Bold comes
  // back as plain Bold.
  s.Bold = f.fontWeight() >= QFont::DemiBold;
  s.Italic = f.fontItalic();
  s.Underline = f.fontUnderline();
  return s;
}

QTextBlockFormat toBlockFormat(std::int64_t alignment) {
  QTextBlockFormat b;
  SetBlockAlignment(b, alignment);
  return b;
}

std::int64_t fromBlockFormat(const QTextBlockFormat& b) {
  // The property is tested first because alignment() reports left for a block that sets none,
  // which would turn "default" into "left".
  if (!b.hasProperty(QTextFormat::BlockAlignment)) return StyledText::AlignDefault;
  const Qt::Alignment a = b.alignment() & Qt::AlignHorizontal_Mask;
  if (a & Qt::AlignHCenter) return StyledText::AlignCenter;
  if (a & Qt::AlignRight) return StyledText::AlignRight;
  if (a & (Qt::AlignLeft | Qt::AlignJustify)) return StyledText::AlignLeft;
  return StyledText::AlignDefault;
}

bool isParagraphEnd(QChar c) {
  return c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == QLatin1Char('\n');
}

}  // namespace

void StyledTextToDocument(const StyledText& text, QTextDocument& document, double pointsPerSize) {
  document.clear();
  QTextCursor cursor(&document);
  // A cleared document still has one empty block, so the first paragraph is formatted in place and
  // insertBlock serves the later ones.
  cursor.setBlockFormat(toBlockFormat(text.ParagraphAlignment(0)));
  if (text.StyleRunCount() > 0)
    cursor.setBlockCharFormat(toFormat(text.StyleRun(0).Style, pointsPerSize));
  long paragraph = 0;
  for (long r = 0; r < text.StyleRunCount(); ++r) {
    const StyledText::Run run = text.StyleRun(r);
    const QTextCharFormat format = toFormat(run.Style, pointsPerSize);
    qsizetype from = 0;
    for (;;) {
      const qsizetype lf = run.Text.indexOf(QLatin1Char('\n'), from);
      // A length of -1 takes the rest of the run when no line feed is left in it.
      const QString chars = run.Text.mid(from, lf < 0 ? -1 : lf - from);
      if (!chars.isEmpty()) cursor.insertText(chars, format);
      if (lf < 0) break;
      // The line feed's own style rides on the block it opens.
      ++paragraph;
      cursor.insertBlock(toBlockFormat(text.ParagraphAlignment(paragraph)), format);
      from = lf + 1;
    }
  }
}

StyledText StyledTextFromDocument(const QTextDocument& document, double pointsPerSize) {
  StyledText out;
  std::vector<std::int64_t> alignments;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const std::int64_t alignment = fromBlockFormat(block.blockFormat());
    // The first block has no line feed before it. For the others this reads back the style that
    // StyledTextToDocument gave insertBlock.
    if (block != document.begin())
      out.Append(QStringLiteral("\n"), fromFormat(block.charFormat(), pointsPerSize));
    alignments.push_back(alignment);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      QString chars = fragment.text();
      // Embedded objects such as images stand in the text as this character, and a styled text has
      // no place for them.
      chars.remove(QChar::ObjectReplacementCharacter);
      const TextStyle style = fromFormat(fragment.charFormat(), pointsPerSize);
      qsizetype from = 0;
      for (qsizetype i = 0; i < chars.size(); ++i) {
        if (!isParagraphEnd(chars[i])) continue;
        // A separator inside a block also ends a paragraph, and the new one repeats the block's
        // alignment. This keeps alignments at one entry per paragraph of out.
        out.Append(chars.mid(from, i - from) + QLatin1Char('\n'), style);
        alignments.push_back(alignment);
        from = i + 1;
      }
      out.Append(chars.mid(from), style);
    }
  }
  for (long i = 0; i < out.ParagraphCount() && i < static_cast<long>(alignments.size()); ++i)
    out.SetParagraphAlignment(i, alignments[static_cast<std::size_t>(i)]);
  return out;
}
