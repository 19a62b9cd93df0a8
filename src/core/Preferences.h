// The preferences file that carries the settings, style tables and palette
// positions from one run to the next, and the recent-files list file. Both
// are positional text, one value or small record per line, in the
// application-data folder; both are replaced whole and atomically.
//
// The application object's Ecrit_Preferences, Lit_Preferences and
// Save_OpenRecent are these functions; what they need of windows and menus
// goes through PrefsHost.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <cstdint>

namespace Preferences {

inline const QString FileName = QStringLiteral("TarnwickPrefV5.00");
inline const QString OldFileName = QStringLiteral("TarnwickPrefV4.90");
inline const QString Header = QStringLiteral("TarnwickPref V5.10");
inline const QString RecentFileName = QStringLiteral("TarnwickOpenRecent");
// The most a preferences file may hold: its lines and a long list of font
// names take a few hundred kilobytes at most.
inline constexpr qint64 MaxFileBytes = qint64{4} << 20;
// A preferences file that could not be read is moved aside under this suffix.
inline const QString BadSuffix = QStringLiteral(".bad");

// Moves a file that cannot be read aside for a look, under the first of
// "name.bad", "name.2.bad", "name.3.bad"… that nothing holds (what an
// earlier start set aside stays), and says where it went, or why it
// stayed, as a sentence for a message. A link stays, and the file it names
// too: its bytes as read (whole, when given) are kept under that name
// instead, and the file is written through the link again. stays, when
// given, is set when the file is where it was and kept nowhere else:
// nothing is to be written over it in this run.
QString SetAside(const QString& path, const QByteArray* whole = nullptr, bool* stays = nullptr);
// The file last set aside for path (by its time of change), empty when none.
QString LastSetAside(const QString& path);

// The current preferences file: "TarnwickPrefV5.00" in the application-data
// folder "Tarnwick".
QString FilePath();

// The whole preferences text for the current state, every line ended by a
// line feed. Raises a runtime failure when a record it needs is missing.
QByteArray Preferences_Text();

// Writes the preferences file at quit. A file that cannot be written gets two
// beeps and one message, "Unable to write preferences" with the file's name
// and the reason; any failure leaves the previous file whole. The
// preferences and the recent-files list replace a regular file, or the
// user's own regular file that a link at their name leads to; a folder, a
// device or a link to anything else is left as it is, and the same message
// names each such file.
void Ecrit_Preferences();
// The damaged preferences file this run read and could not set aside,
// which the quit does not write over; empty when none.
QString& LeftDamaged();

// Reads the preferences at start-up (the current name, else the older one),
// unless Option or Command is held, then builds the font menu, creates and
// shows the palettes and corrects an impossible scale or unit. A file that
// fails to read is moved aside, the values it changed are put back, and the
// start-up steps still run. A damaged file (see ApplyText), or one larger
// than MaxFileBytes, is not a failure: one message names it, says why and
// where it went, and what it held before the damage is kept.
void Lit_Preferences();
// Whether the last Lit_Preferences read a file, and with it the palettes'
// places: false at a first start (or one with Option or Command held),
// where the palettes stand at the factory's places.
bool PlacesWereRead();

// Applies a preferences text to the state, line by line, as at start-up;
// no menus, palettes or final corrections. screenTop raises palette tops
// above it. Raises a runtime failure when something it needs is missing.
// A text the writer cannot have written (no header, a number or flag with
// other characters, a NUL byte, an end before the last setting, lines after
// it) is applied up to the damage: the answer then says what it is, for a
// message; empty for a whole text.
QString ApplyText(const QByteArray& text, std::int64_t screenTop);

// The recent-files list text: the count, then path and name of each entry.
QByteArray OpenRecent_Text();
// The most a recent-files list may hold: fifty entries of two lines, each a
// path or a name, take a few hundred kilobytes at most.
inline constexpr qint64 MaxRecentBytes = qint64{1} << 20;

// Writes the recent-files list at quit; silent when it cannot (a name that
// is no regular file was named by Ecrit_Preferences, a list start-up could
// not read was named then, and is left as it is).
void Save_OpenRecent();

}  // namespace Preferences
