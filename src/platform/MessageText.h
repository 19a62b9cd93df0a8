// How a message box lays out the text it is given. A long run of
// characters without a space (a path, a file name) gets places to break
// after its separators, and a hyphen inside a name ("CompositeLine-1",
// "plan-north.twkd") holds its two sides together on one line. What the
// box shows then differs from what it was given by those marks alone, and
// a piece of it copied from the box is given back as written.
#pragma once

#include <QtCore/QString>

class QLabel;

namespace MessageText {

// The text as a message box shows it: AsWritten::Shown's cut, a
// zero-width space at each place a long run may break, and each hyphen
// between two characters of a run a non-breaking one.
QString Breakable(const QString& text);

// A piece of what Breakable(written) shows, as written: the marks it
// added taken out. A piece of a text that held such marks of its own is
// given as it is.
QString Written(const QString& shown, const QString& written);

// What is copied from the label (the keys, its menu, a selection), given
// back as written, while the label shows Breakable(written).
void CopiesAsWritten(QLabel& label, const QString& written);

}  // namespace MessageText
