// The one conversion between a StyledText and the rich text document that a
// text area edits. The round trip is exact: the same characters, style runs
// and paragraph alignments come back, so the RTF written from them is the same.
#pragma once

#include "objects/StyledText.h"

class QTextBlockFormat;
class QTextDocument;

// Replaces the document's whole content by the styled text. Each size
// becomes pointsPerSize times as many points: a text area that shows sizes
// as pixels on a screen of d dots per inch takes 72 / d.
void StyledTextToDocument(const StyledText& text, QTextDocument& document,
                          double pointsPerSize = 1);

// The document's content as a styled text. Paragraph and line separators
// become line feeds; a character without a size, font or colour of its own
// takes the default style's.
StyledText StyledTextFromDocument(const QTextDocument& document, double pointsPerSize = 1);

// Gives a paragraph's format the alignment of a StyledText alignment code,
// "default" clearing any of its own.
void SetBlockAlignment(QTextBlockFormat& block, std::int64_t alignment);
