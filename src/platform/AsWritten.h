// Texts shown as they are written. A file's words (paths, names, layer
// names, kinds, a reader's words) may look like markup, hold an ampersand or
// Qt's "[*]": none of them is taken for anything but its characters, and
// markup naming a picture never makes Qt read one. Bytes a name holds that
// are not UTF-8 show as the replacement character (TextEncoding::Shown).
//
// A file's words are also kept whole but shown short: a name of megabytes
// laid out whole freezes Qt for minutes, and one in a window's title
// overflows the X server's request and ends the program. Whatever shows a
// name shows a few hundred characters of it at most, its start and its end
// around "…": a list or a label NameShown (Name), a title or a message
// LineShown. The titles, captions, help tags and messages below cut what
// they are given, so that a caller that forgets to cut a name still shows
// a short text.
#pragma once

#include <QtCore/QString>

class QLabel;
class QMessageBox;
class QWidget;

namespace AsWritten {

// The most characters of one name shown, the ellipsis included: a file's
// name (255 bytes at most) shows whole.
inline constexpr qsizetype NameShown = 256;
// The most characters of a window title, and of a run without a space in a
// message (a path, a name in quotes).
inline constexpr qsizetype LineShown = 2 * NameShown;
// The most characters of one line of a message or a help tag, which wraps,
// and the most lines shown.
inline constexpr qsizetype ParagraphShown = 8 * NameShown;
inline constexpr qsizetype LinesShown = 400;

// The text whole when it has at most `most` characters; else its start and
// its end around "…", `most` characters in all. A cut never falls inside a
// character (a surrogate pair, a letter and its accents).
QString Cut(const QString& text, qsizetype most);
// A name or a path as it is shown: cut to NameShown.
QString Name(const QString& text);
// A text of lines (a message, a help tag) as it is shown: each run of
// characters without a space cut to LineShown (a path), each line to
// ParagraphShown and the lines to LinesShown, the middle ones left out.
QString Shown(const QString& text);

// A label that shows its text as written, whatever it is set to later.
QLabel* Label(const QString& text, QWidget* parent);
// A label made elsewhere (by a dialog of Qt's) made to do the same.
void Keep(QLabel& label);
// Every label of a message box, its explanation's included.
void Keep(QMessageBox& box);
// A help tag that shows as written, and short (Shown): Qt shows one that
// looks like markup as rich text.
QString ToolTip(const QString& text);
// A window title that shows as written, cut to LineShown: Qt takes "[*]"
// for the place of the changed mark.
QString Title(const QString& text);
// A menu item's, button's or check box's caption that shows "&" as itself
// rather than as the mark of a shortcut letter, cut to NameShown, on one
// line: a tab would start the text Qt shows as the item's shortcut, and a
// line break would make the item two lines high.
QString Caption(const QString& text);

}  // namespace AsWritten
