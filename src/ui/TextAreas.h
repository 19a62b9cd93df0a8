// Multi-line text areas that take a paste, a middle-button paste or a drop
// of nothing in peace. The widgets' own insertion reads the first of the
// offered formats without looking whether there is one, and a clipboard
// that no program owns offers none: every text area of the program is one
// of these.
#pragma once

#include <QtCore/QMimeData>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>

namespace TextAreas {

inline bool OffersSomething(const QMimeData* source) {
  return source && !source->formats().isEmpty();
}

}  // namespace TextAreas

class TextArea : public QTextEdit {
 public:
  using QTextEdit::QTextEdit;

 protected:
  void insertFromMimeData(const QMimeData* source) override {
    if (TextAreas::OffersSomething(source)) QTextEdit::insertFromMimeData(source);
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
