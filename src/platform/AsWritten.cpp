#include "platform/AsWritten.h"

#include <QtGui/QTextDocument>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <vector>

#include "platform/TextEncoding.h"

namespace AsWritten {

namespace {

constexpr QChar kEllipsis(0x2026);

// Whether a cut before position i would split a character: the second half
// of a surrogate pair, or an accent that belongs to the letter before it.
bool SplitsCharacter(const QString& t, qsizetype i) {
  if (i <= 0 || i >= t.size()) return false;
  const QChar c = t.at(i);
  if (c.isLowSurrogate()) return t.at(i - 1).isHighSurrogate();
  char32_t code = c.unicode();
  if (c.isHighSurrogate() && i + 1 < t.size() && t.at(i + 1).isLowSurrogate())
    code = QChar::surrogateToUcs4(c, t.at(i + 1));
  switch (QChar::category(code)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing: return true;
    default: return code == 0x200D;  // a zero-width joiner binds its neighbours
  }
}

// A run of characters holding no space, cut to LineShown.
void AppendRun(QString& out, QStringView run) {
  if (run.size() <= LineShown)
    out += run;
  else
    out += Cut(run.toString(), LineShown);
}

// One line: its runs cut, then the line itself.
QString ShownLine(QStringView line) {
  QString out;
  qsizetype from = 0;
  for (qsizetype i = 0; i <= line.size(); ++i) {
    if (i < line.size() && !line.at(i).isSpace()) continue;
    AppendRun(out, line.mid(from, i - from));
    if (i < line.size()) out += line.at(i);
    from = i + 1;
  }
  return Cut(out, ParagraphShown);
}

bool IsLineBreak(QChar c) {
  return c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

}  // namespace

QString Cut(const QString& text, qsizetype most) {
  if (text.size() <= most) return text;
  if (most <= 1) return most == 1 ? QString(kEllipsis) : QString();
  const qsizetype room = most - 1;
  qsizetype head = (room + 1) / 2;
  qsizetype tail = text.size() - (room - head);
  // A character of many accents is cut before its letter; a run of accents
  // without end is cut where it must.
  for (int steps = 0; steps < 32 && head > 0 && SplitsCharacter(text, head); ++steps) --head;
  if (head > 0 && text.at(head).isLowSurrogate() && text.at(head - 1).isHighSurrogate()) --head;
  for (int steps = 0; steps < 32 && tail < text.size() && SplitsCharacter(text, tail); ++steps)
    ++tail;
  if (tail < text.size() && text.at(tail).isLowSurrogate() && text.at(tail - 1).isHighSurrogate())
    ++tail;
  QString out;
  out.reserve(head + 1 + text.size() - tail);
  out += QStringView(text).left(head);
  out += kEllipsis;
  out += QStringView(text).mid(tail);
  return out;
}

QString Name(const QString& text) { return TextEncoding::Shown(Cut(text, NameShown)); }

QString Shown(const QString& text) {
  if (text.size() <= LineShown) return TextEncoding::Shown(text);
  // Each line with the break that ends it.
  struct LineSpan {
    qsizetype from, to, end;
  };
  std::vector<LineSpan> lines;
  qsizetype from = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (!IsLineBreak(text.at(i))) continue;
    qsizetype end = i + 1;
    if (text.at(i) == u'\r' && end < text.size() && text.at(end) == u'\n') ++end;
    lines.push_back({from, i, end});
    from = end;
    i = end - 1;
  }
  lines.push_back({from, text.size(), text.size()});
  const QStringView all(text);
  QString out;
  auto append = [&](const LineSpan& l) {
    out += ShownLine(all.mid(l.from, l.to - l.from));
    out += all.mid(l.to, l.end - l.to);
  };
  const qsizetype count = static_cast<qsizetype>(lines.size());
  if (count <= LinesShown) {
    for (const LineSpan& l : lines) append(l);
    return TextEncoding::Shown(out);
  }
  const qsizetype first = LinesShown / 2, last = LinesShown - first - 1;
  for (qsizetype k = 0; k < first; ++k) append(lines[static_cast<std::size_t>(k)]);
  // The left-out lines show as one line of an ellipsis, ended as the
  // last line before it.
  const LineSpan& before = lines[static_cast<std::size_t>(first - 1)];
  out += kEllipsis;
  out += all.mid(before.to, before.end - before.to);
  for (qsizetype k = count - last; k < count; ++k) append(lines[static_cast<std::size_t>(k)]);
  return TextEncoding::Shown(out);
}

QLabel* Label(const QString& text, QWidget* parent) {
  auto* label = new QLabel(parent);
  // Before the text: an automatic format would already have parsed it.
  label->setTextFormat(Qt::PlainText);
  label->setText(TextEncoding::Shown(text));
  return label;
}

void Keep(QLabel& label) { label.setTextFormat(Qt::PlainText); }

void Keep(QMessageBox& box) {
  box.setTextFormat(Qt::PlainText);
  for (QLabel* label : box.findChildren<QLabel*>()) Keep(*label);
}

QString ToolTip(const QString& text) {
  const QString shown = Shown(text);
  // Written as the markup of that text, which shows it as it stands.
  return Qt::mightBeRichText(shown) ? Qt::convertFromPlainText(shown, Qt::WhiteSpaceNoWrap) : shown;
}

QString Title(const QString& text) {
  QString t = TextEncoding::Shown(Cut(text, LineShown));
  return t.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

QString Caption(const QString& text) {
  QString t = TextEncoding::Shown(Cut(text, NameShown));
  for (QChar& c : t)
    if (c == u'\t' || IsLineBreak(c)) c = u' ';
  return t.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace AsWritten
