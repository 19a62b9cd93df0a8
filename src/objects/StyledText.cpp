/*
 * Keeps a styled text as three lists that must agree: the characters, runs that hold just a style
 * and a length, and one alignment per paragraph. The run lengths add up to the number of
 * characters, and there is one more alignment than there are line feeds, so an empty text has one
 * paragraph and no run. Changing the characters updates all three, while the style setters share
 * one splitting pass that leaves text and paragraphs alone. Start positions are not stored: they
 * are found by walking from the beginning.
 */
#include "objects/StyledText.h"

#include <algorithm>

#include "platform/RuntimeFailure.h"
#include "platform/WorkCount.h"

TextStyle StyledText::DefaultStyle() { return TextStyle{}; }

void StyledText::SetText(const QString& text) {
  text_ = text;
  runs_.clear();
  if (!text_.isEmpty()) runs_.push_back({DefaultStyle(), static_cast<long>(text_.size())});
  // Back to a single entry first, because resizeParagraphs alone would keep the old text's
  // alignments.
  align_.assign(1, AlignDefault);
  resizeParagraphs();
}

StyledText StyledText::Retexted(const QString& text) const {
  StyledText out;
  out.text_ = text;
  const long n = static_cast<long>(text.size());
  long pos = 0;
  for (const Piece& p : runs_) {
    if (pos >= n) break;
    const long length = std::min(p.Length, n - pos);
    out.runs_.push_back({p.Style, length});
    pos += length;
  }
  // With runs of 3 and 4 characters, a new text of 5 gets runs of 3 and 2. A text of 9 gets 3, 4
  // and 2 more in the last style, which mergeRuns then joins into 3 and 6.
  if (pos < n) out.runs_.push_back({runs_.empty() ? DefaultStyle() : runs_.back().Style, n - pos});
  out.mergeRuns();
  out.resizeParagraphs();
  for (std::size_t i = 0; i < std::min(out.align_.size(), align_.size()); ++i)
    out.align_[i] = align_[i];
  return out;
}

void StyledText::Append(const QString& chars, const TextStyle& style) {
  if (chars.isEmpty()) return;
  text_ += chars;
  const long n = static_cast<long>(chars.size());
  if (!runs_.empty() && runs_.back().Style == style)
    runs_.back().Length += n;
  else
    runs_.push_back({style, n});
  align_.resize(align_.size() + static_cast<std::size_t>(chars.count(QLatin1Char('\n'))),
                AlignDefault);
}

void StyledText::resizeParagraphs() {
  const long count = static_cast<long>(text_.count(QLatin1Char('\n'))) + 1;
  align_.resize(static_cast<std::size_t>(count), AlignDefault);
}

long StyledText::ParagraphEnd(long i) const {
  if (i < 0 || i >= ParagraphCount()) throw OutOfBoundsException();
  long p = 0;
  // The range check ensures that each of these searches finds a line feed, so a failed search's -1
  // never sends the walk back to 0.
  for (long k = 0; k < i; ++k) p = static_cast<long>(text_.indexOf(QLatin1Char('\n'), p)) + 1;
  WorkCount::Add(p);  // the characters passed to reach the paragraph
  return ParagraphEndFrom(p);
}

long StyledText::ParagraphEndFrom(long start) const {
  const long lf = static_cast<long>(text_.indexOf(QLatin1Char('\n'), start));
  const long end = lf < 0 ? static_cast<long>(text_.size()) : lf + 1;
  WorkCount::Add(std::max(end - start, 0L));
  return end;
}

std::int64_t StyledText::ParagraphAlignment(long i) const {
  if (i < 0 || i >= ParagraphCount()) throw OutOfBoundsException();
  return align_[static_cast<std::size_t>(i)];
}

void StyledText::SetParagraphAlignment(long i, std::int64_t alignment) {
  if (i < 0 || i >= ParagraphCount()) throw OutOfBoundsException();
  align_[static_cast<std::size_t>(i)] = alignment;
}

long StyledText::ParagraphAt(long position) const {
  // The line feeds before the position give the index: in "ab\ncd" position 2, the line feed
  // itself, is still in paragraph 0, and position 3 is in paragraph 1.
  const long upto = std::clamp(position, 0L, static_cast<long>(text_.size()));
  return static_cast<long>(QStringView(text_).left(upto).count(QLatin1Char('\n')));
}

StyledText::Run StyledText::StyleRun(long i) const {
  if (i < 0 || i >= StyleRunCount()) throw OutOfBoundsException();
  long start = 0;
  for (long k = 0; k < i; ++k) start += runs_[static_cast<std::size_t>(k)].Length;
  const Piece& p = runs_[static_cast<std::size_t>(i)];
  return {p.Style, text_.mid(start, p.Length), start, start + p.Length};
}

template <class F>
void StyledText::applyOnRange(long start, long length, F&& change) {
  const long size = static_cast<long>(text_.size());
  // The part before the text is cut off, not shifted: start -2 with length 5 covers characters 0
  // to 2.
  if (start < 0) {
    length += start;
    start = 0;
  }
  const long end = std::min(size, start + std::max(0L, length));
  if (start >= end) return;
  std::vector<Piece> out;
  long pos = 0;
  for (const Piece& p : runs_) {
    const long a = pos, b = pos + p.Length;
    pos = b;
    // The parts of this run before, inside and after the range.
    const long ia = std::max(a, start), ib = std::min(b, end);
    if (ia >= ib) {
      out.push_back(p);
      continue;
    }
    if (ia > a) out.push_back({p.Style, ia - a});
    // A run of 10 characters with a range of 4 from its position 3 becomes pieces of 3, 4 and 3,
    // and just the middle one is changed.
    Piece mid{p.Style, ib - ia};
    change(mid.Style);
    out.push_back(mid);
    if (b > ib) out.push_back({p.Style, b - ib});
  }
  runs_ = std::move(out);
  mergeRuns();
}

// Restores the rule that runs are not empty and neighbours differ in style, which a setter breaks
// when it gives a piece the style of the run beside it.
void StyledText::mergeRuns() {
  std::vector<Piece> out;
  for (const Piece& p : runs_) {
    if (p.Length <= 0) continue;
    if (!out.empty() && out.back().Style == p.Style)
      out.back().Length += p.Length;
    else
      out.push_back(p);
  }
  runs_ = std::move(out);
}

void StyledText::SetFontName(long start, long length, const QString& name) {
  applyOnRange(start, length, [&](TextStyle& s) { s.FontName = name; });
}
void StyledText::SetSize(long start, long length, float size) {
  applyOnRange(start, length, [&](TextStyle& s) { s.Size = size; });
}
void StyledText::SetTextColor(long start, long length, const QColor& colour) {
  applyOnRange(start, length, [&](TextStyle& s) { s.TextColor = colour; });
}
void StyledText::SetBold(long start, long length, bool on) {
  applyOnRange(start, length, [&](TextStyle& s) { s.Bold = on; });
}
void StyledText::SetItalic(long start, long length, bool on) {
  applyOnRange(start, length, [&](TextStyle& s) { s.Italic = on; });
}
void StyledText::SetUnderline(long start, long length, bool on) {
  applyOnRange(start, length, [&](TextStyle& s) { s.Underline = on; });
}
