// Multi-line text areas that take a paste, a middle-button paste or a drop
// of nothing in peace. The widgets' own insertion reads the first of the
// offered formats without looking whether there is one, and a clipboard
// that no program owns offers none: every text area of the program is one
// of these. Rich text pasted or dropped that names no font takes the font
// typing there takes.
#pragma once

#include <QtCore/QMimeData>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>
#include <algorithm>
#include <utility>
#include <vector>

namespace TextAreas {

inline bool OffersSomething(const QMimeData* source) {
  return source && !source->formats().isEmpty();
}

// Gives the characters from..to of the document that name no font the
// font families given.
inline void NameUnnamedFonts(QTextDocument& document, int from, int to,
                             const QStringList& families) {
  // The stretches first: a format merged splits the fragments walked.
  std::vector<std::pair<int, int>> unnamed;
  for (QTextBlock b = document.findBlock(from); b.isValid() && b.position() < to; b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      const int start = std::max(from, f.position());
      const int end = std::min(to, f.position() + f.length());
      if (f.isValid() && start < end && f.charFormat().fontFamilies().toStringList().isEmpty())
        unnamed.emplace_back(start, end);
    }
  QTextCharFormat named;
  named.setFontFamilies(families);
  for (const auto& [start, end] : unnamed) {
    QTextCursor c(&document);
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    c.mergeCharFormat(named);
  }
}

}  // namespace TextAreas

class TextArea : public QTextEdit {
 public:
  using QTextEdit::QTextEdit;

 protected:
  void insertFromMimeData(const QMimeData* source) override {
    if (!TextAreas::OffersSomething(source)) return;
    // HTML from a browser may name no font: it would show, and be kept, in
    // the area's default face rather than the text's.
    const int from = textCursor().selectionStart();
    const QStringList families = currentCharFormat().fontFamilies().toStringList();
    QTextEdit::insertFromMimeData(source);
    const int to = textCursor().position();
    if (!families.isEmpty() && to > from)
      TextAreas::NameUnnamedFonts(*document(), from, to, families);
  }
};

class PlainTextArea : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;

 protected:
  void insertFromMimeData(const QMimeData* source) override {
    if (TextAreas::OffersSomething(source)) QPlainTextEdit::insertFromMimeData(source);
  }
};
