// What every English text the program shows is checked against: the
// shapes of French typography and of questions and titles that do not say
// what they are. The scripted services check each message, question,
// button and window title a test brings up; TestMain each window shown.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace TestSupport {

// The shapes of a text that no English text takes: a blank before a colon,
// an exclamation mark or a question mark (where French sets one); a
// question that trails off ("Do you want...", "Do you want:") rather than
// asking what it asks; French word order ("Option chamfer").
QStringList NotEnglishShapes(const QString& text);

// The same for a window's title, which also names the window by what it is
// rather than keep the "..." of the command that opens it.
QStringList NotATitle(const QString& title);

// A failure of the running test for each shape found in what it shows.
void ExpectEnglish(const char* what, const QString& text);
void ExpectTitle(const QString& title);

}  // namespace TestSupport
