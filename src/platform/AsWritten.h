// Texts shown as they are written. A file's words (paths, names, layer
// names, kinds, a reader's words) may look like markup, hold an ampersand or
// Qt's "[*]": none of them is taken for anything but its characters, and
// markup naming a picture never makes Qt read one. Bytes a name holds that
// are not UTF-8 show as the replacement character (TextEncoding::Shown).
#pragma once

#include <QtCore/QString>

class QLabel;
class QMessageBox;
class QWidget;

namespace AsWritten {

// A label that shows its text as written, whatever it is set to later.
QLabel* Label(const QString& text, QWidget* parent);
// A label made elsewhere (by a dialog of Qt's) made to do the same.
void Keep(QLabel& label);
// Every label of a message box, its explanation's included.
void Keep(QMessageBox& box);
// A help tag that shows as written: Qt shows one that looks like markup
// as rich text.
QString ToolTip(const QString& text);
// A window title that shows as written: Qt takes "[*]" for the place of
// the changed mark.
QString Title(const QString& text);
// A menu item's, button's or check box's caption that shows "&" as itself
// rather than as the mark of a shortcut letter.
QString Caption(const QString& text);

}  // namespace AsWritten
