/*
 * Matches shown texts against patterns and reports what it finds as non-fatal failures, so the
 * running test goes on. The checks that return a list give one description per problem, an empty
 * list meaning none; the Expect functions join that list into a single failure. A title goes
 * through the general text check first, then a comparison with the program's own captions. Labels
 * are judged by their text format, not their wording.
 */
#include "support/EnglishShapes.h"

#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>
#include <utility>

#include "core/Translation.h"

namespace TestSupport {

QStringList NotEnglishShapes(const QString& text) {
  // The question pattern needs no "?" between the phrase and the end: "Do you want:" matches, "Do
  // you want to save?" does not. The last pattern is case-sensitive, so "Option chamfer" matches
  // and "Option Chamfer" does not.
  static const struct {
    QRegularExpression pattern;
    const char* shape;
  } kShapes[] = {
      {QRegularExpression("\\S :(\\s|$)"), "a blank before a colon"},
      {QRegularExpression("\\S !(\\s|$)"), "a blank before an exclamation mark"},
      {QRegularExpression("\\S \\?(\\s|$)"), "a blank before a question mark"},
      {QRegularExpression("\\b(do|would) you (want|like)\\b[^?]*$",
                          QRegularExpression::CaseInsensitiveOption),
       "a question that trails off"},
      {QRegularExpression("^Options? [a-z]"), "French word order"},
  };
  QStringList found;
  for (const auto& s : kShapes)
    if (s.pattern.match(text).hasMatch()) found << s.shape;
  return found;
}

QStringList NotATitle(const QString& title) {
  QStringList found = NotEnglishShapes(title);
  // A window titled by a command's caption keeps the caption whole, its
  // "..." included ("Preferences...", "Arrows..."): a title that is such a
  // caption cut of its dots, and no text of the program itself, lost them.
  static const auto captions = [] {
    // A row "Arrows..." puts "Arrows..." in whole and "Arrows" in cut. The title "Arrows" is then
    // reported, unless another row reads exactly "Arrows". Both sets are built once, on the first
    // call.
    QSet<QString> whole, cut;
    for (const Translation::NamedText& row : Translation::EnglishTexts()) {
      const QString text = QString::fromUtf8(row.englishDefault).trimmed();
      whole.insert(text);
      if (text.endsWith("...")) cut.insert(text.chopped(3).trimmed());
    }
    return std::pair{whole, cut};
  }();
  const QString t = title.trimmed();
  if (captions.second.contains(t) && !captions.first.contains(t))
    found << "a command's caption without its \"...\"";
  return found;
}

void ExpectEnglish(const char* what, const QString& text) {
  const QStringList found = NotEnglishShapes(text);
  if (!found.isEmpty())
    ADD_FAILURE() << what << " \"" << text.toStdString()
                  << "\" reads as no English text: " << found.join(", ").toStdString();
}

void ExpectTitle(const QString& title) {
  const QStringList found = NotATitle(title);
  if (!found.isEmpty())
    ADD_FAILURE() << "The window title \"" << title.toStdString()
                  << "\" reads as no title: " << found.join(", ").toStdString();
}

bool QtsOwnDialog(const QWidget& w) {
  // Matching by class name also accepts subclasses.
  for (const char* qt : {"QFileDialog", "QColorDialog", "QFontDialog", "QPrintDialog",
                         "QPageSetupDialog", "QPrintPreviewDialog"})
    if (w.inherits(qt)) return true;
  return false;
}

void ExpectPlainLabels(const QWidget& window) {
  for (const QLabel* l : window.findChildren<QLabel*>()) {
    // Any format but PlainText counts, including QLabel's default, AutoText, which guesses from
    // the text.
    if (l->text().isEmpty() || l->textFormat() == Qt::PlainText) continue;
    // Qt's own dialogs (a colour picker inside a palette too) show their
    // own captions.
    bool qts = false;
    // The walk starts at the label and may climb past the window to its parents.
    for (const QWidget* w = l; w && !qts; w = w->parentWidget()) qts = QtsOwnDialog(*w);
    if (qts) continue;
    ADD_FAILURE() << "The label \"" << l->objectName().toStdString() << "\" of \""
                  << window.windowTitle().toStdString() << "\" ("
                  << window.metaObject()->className() << ") may take its text \""
                  << l->text().left(40).toStdString() << "\" for markup";
  }
}

}  // namespace TestSupport
