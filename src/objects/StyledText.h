// A styled text: plain characters with runs of one font, size, colour and
// style, and paragraphs with an alignment, exported to and imported from RTF.
// Positions are 0-based character indices; every line end is one line feed,
// which belongs to the paragraph it ends.
#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>
#include <cstdint>
#include <vector>

// The attributes of one style run.
struct TextStyle {
  QString FontName;
  float Size = 12;
  QColor TextColor = QColor(0, 0, 0);
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;

  bool operator==(const TextStyle&) const = default;
};

class StyledText {
 public:
  // Paragraph alignment codes.
  enum Alignment : std::int64_t {
    AlignDefault = 0,
    AlignLeft = 1,
    AlignCenter = 2,
    AlignRight = 3
  };

  // The sizes a styled text takes, in points: a content read (its RTF)
  // holds its runs within them, so that a text is drawn at most this size.
  static constexpr double kSmallestSize = 1;
  static constexpr double kLargestSize = 1638;

  // One style run as the text reports it.
  struct Run {
    TextStyle Style;
    QString Text;
    long Start = 0;
    long End = 0;  // one past the run's last character
  };

  QString Text() const { return text_; }
  // Replaces the whole content: one run of the default style, every
  // paragraph at the default alignment.
  void SetText(const QString& text);

  long ParagraphCount() const { return static_cast<long>(align_.size()); }
  // One past the paragraph's last character (its line end included).
  long ParagraphEnd(long i) const;
  // The same for the paragraph that starts at start (the end of the one
  // before): a walk over the paragraphs steps from one end to the next.
  long ParagraphEndFrom(long start) const;
  std::int64_t ParagraphAlignment(long i) const;
  void SetParagraphAlignment(long i, std::int64_t alignment);
  // The paragraph that holds the position (the last one past the end).
  long ParagraphAt(long position) const;

  long StyleRunCount() const { return static_cast<long>(runs_.size()); }
  Run StyleRun(long i) const;

  // Style setters on the range (start, length); a range reaching past the
  // end stops at the end.
  void SetFontName(long start, long length, const QString& name);
  void SetSize(long start, long length, float size);
  void SetTextColor(long start, long length, const QColor& colour);
  void SetBold(long start, long length, bool on);
  void SetItalic(long start, long length, bool on);
  void SetUnderline(long start, long length, bool on);

  // The whole content as RTF.
  QString RTFData() const;
  // Replaces the whole content from RTF. False, with the content left as it
  // was, when the text is not RTF or is nested too deeply to trust.
  bool SetRTFData(const QString& rtf);

  // A styled text holding `text` with this one's styles laid on by
  // position, as after a change of its characters: each run keeps its start
  // and length, cut at the new end; characters past every run take the last
  // run's style; paragraph i keeps paragraph i's alignment.
  StyledText Retexted(const QString& text) const;

  // Building blocks for readers: appends characters in a style (merging with
  // the last run when the style is the same).
  void Append(const QString& chars, const TextStyle& style);

  // The style of a new text and of characters without a style of their own.
  static TextStyle DefaultStyle();

 private:
  struct Piece {
    TextStyle Style;
    long Length = 0;
  };
  template <class F>
  void applyOnRange(long start, long length, F&& change);
  void mergeRuns();
  void resizeParagraphs();

  QString text_;
  std::vector<Piece> runs_;
  std::vector<std::int64_t> align_{AlignDefault};
};
