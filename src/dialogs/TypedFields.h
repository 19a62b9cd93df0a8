// The fields of a dialog that take numbers, looked at as its confirming
// button is pressed: a number typed so that it could be meant otherwise
// than it reads ("1,500" in English, "2.250" in German) keeps the window
// open at that field, its text selected, told why in the words of the
// rule, so that nothing is taken from a number that was not read.
#pragma once

#include <QtCore/QString>
#include <functional>

class QDialog;

namespace TypedFields {

// The first field shown in window that takes a number (by its object name)
// and holds one refused: beeps, tells why and gives it the focus with its
// text selected. False when every such field can be read.
bool Refused(QDialog& window, const std::function<bool(const QString&)>& takesNumber);

}  // namespace TypedFields
