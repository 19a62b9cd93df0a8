#include "platform/MessageText.h"

#include <QtCore/QList>
#include <QtCore/QTextBoundaryFinder>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QLabel>
#include <algorithm>

#include "platform/AsWritten.h"

namespace {

constexpr QChar kBreak(0x200B);   // zero-width space
constexpr QChar kJoined(0x2011);  // non-breaking hyphen

bool HoldsMarks(const QString& text) { return text.contains(kBreak) || text.contains(kJoined); }

// A text's line ends all alike: a label's selection gives them as
// paragraph separators, the clipboard as line feeds.
QString LinesAlike(QString text) {
  for (const QChar end : {QChar(0x2029), QChar(0x2028), QChar(u'\r')}) text.replace(end, u'\n');
  return text;
}

}  // namespace

namespace MessageText {

// Given a run too long for any line, Qt's message box wraps its text
// anywhere but keeps the height it measured by words, and cuts off the
// lines below it (the reason of the message); with the breaks, it wraps
// and measures alike. Breaks go between whole characters, never inside
// one, and never right after a hyphen, which joins the parts of a name:
// there Qt's own rule would break too, so the hyphen shown is one that
// does not break.
QString Breakable(const QString& whole) {
  // A name of megabytes would be laid out whole, for minutes.
  const QString text = AsWritten::Shown(whole);
  // A text with marks of its own keeps them as they are, and its hyphens.
  const bool join = !HoldsMarks(text);
  constexpr qsizetype kLongestRun = 24;  // far narrower than any box
  auto separates = [](QChar c) {
    return c == u'/' || c == u'\\' || c == u'_' || c == u'.' || c == u',';
  };
  QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
  QList<qsizetype> ends;  // of each character
  for (qsizetype at = characters.toNextBoundary(); at > 0; at = characters.toNextBoundary())
    ends << at;
  QString out;
  qsizetype from = 0;
  for (qsizetype i = 0; i < ends.size();) {
    // The run of characters from i that holds no space.
    qsizetype j = i;
    while (j < ends.size() && !text.at(ends[j] - 1).isSpace()) ++j;
    if (j == i) {
      out += QStringView(text).mid(from, ends[i] - from);
      from = ends[i++];
      continue;
    }
    const bool tooLong = j - i > kLongestRun;
    // The part of the run from `part` to the next separator.
    qsizetype part = i;
    bool partTooLong = false;
    for (qsizetype k = i; k < j; ++k) {
      if (k == part) {
        qsizetype end = k;
        while (end < j && !separates(text.at(ends[end] - 1))) ++end;
        part = std::min(end + 1, j);
        partTooLong = part - k > kLongestRun;
      }
      const QStringView character = QStringView(text).mid(from, ends[k] - from);
      const bool inside = k > i && k + 1 < j;
      if (join && inside && character == QStringView(u"-"))
        out += kJoined;
      else
        out += character;
      from = ends[k];
      const bool separator = separates(text.at(ends[k] - 1));
      if (tooLong && k + 1 < j && (separator || partTooLong)) out += kBreak;
    }
    i = j;
  }
  return out;
}

QString Written(const QString& shown, const QString& written) {
  if (HoldsMarks(AsWritten::Shown(written))) return shown;
  QString out = shown;
  out.remove(kBreak);
  out.replace(kJoined, QLatin1Char('-'));
  return out;
}

void CopiesAsWritten(QLabel& label, const QString& written) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard || HoldsMarks(AsWritten::Shown(written))) return;
  // Qt's label copies what it shows, from its keys, its menu and, on X11,
  // a selection made with the mouse: whatever it copies is put back as
  // written, in the same place. Once given back it holds no mark, and the
  // watch leaves it.
  QObject::connect(clipboard, &QClipboard::changed, &label,
                   [&label, written](QClipboard::Mode mode) {
                     QClipboard* board = QGuiApplication::clipboard();
                     const QString copied = board->text(mode);
                     if (!HoldsMarks(copied) || !label.hasSelectedText() ||
                         LinesAlike(label.selectedText()) != LinesAlike(copied))
                       return;
                     board->setText(Written(copied, written), mode);
                   });
}

}  // namespace MessageText
