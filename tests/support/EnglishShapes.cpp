#include "support/EnglishShapes.h"

#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>

namespace TestSupport {

QStringList NotEnglishShapes(const QString& text) {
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
  if (title.trimmed().endsWith("...") || title.trimmed().endsWith(QChar(0x2026)))
    found << "the \"...\" of a command";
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

}  // namespace TestSupport
