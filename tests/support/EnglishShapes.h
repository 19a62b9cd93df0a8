// What every English text the program shows is checked against: the
// shapes of French typography and of questions and titles that do not say
// what they are, and the labels that would take a text for markup. The
// scripted services check each message, question, button, window title and
// modal dialog a test brings up; TestMain each window shown.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class QWidget;

namespace TestSupport {

// The shapes of a text that no English text takes: a blank before a colon,
// an exclamation mark or a question mark (where French sets one); a
// question that trails off ("Do you want...", "Do you want:") rather than
// asking what it asks; French word order ("Option chamfer").
QStringList NotEnglishShapes(const QString& text);

// The same for a window's title, which also keeps whole the caption of the
// command that opens it when it is titled by it, "..." included.
QStringList NotATitle(const QString& title);

// A failure of the running test for each shape found in what it shows.
void ExpectEnglish(const char* what, const QString& text);
void ExpectTitle(const QString& title);
// A failure for each label of the window (one of the program's, not a
// dialog of Qt's) that would take its text for markup: every label the
// program shows is plain text, so that a file's words in one are shown as
// written.
void ExpectPlainLabels(const QWidget& window);
// Whether a window is one of Qt's own dialogs (files, colours, printing),
// whose texts are Qt's.
bool QtsOwnDialog(const QWidget& w);

}  // namespace TestSupport
