// What the file and colour dialogs remember from one run to the next: the
// file dialogs' folder, history, view, sidebar and columns, the colour
// dialog's custom colours, and where each drawing's window was when it
// closed, kept in the program's own settings folder and
// written at the quit as its other settings are. Qt keeps the same in a
// file that every Qt program of the user shares and writes under a lock
// file; a kill at the wrong moment leaves that lock, which holds up the
// next dialog of every one of them. So Qt's own per-user settings are sent
// where nothing can be written, and this program writes none of them.
#pragma once

#include <QtCore/QRect>
#include <QtCore/QString>

class QFileDialog;

namespace DialogMemory {

// Points Qt's per-user settings at a place where no file can be made, so
// that no Qt component of the program reads or writes the shared file.
// Called once at start, before any dialog.
void KeepQtSettingsAway();

// The file: "Dialogs" in the application-data folder.
QString FilePath();

// Reads the file, at start: the custom colours are set at once, the file
// dialogs' state is kept for the next one. A file that is missing, larger
// than any the program writes or not one of its own leaves the dialogs as
// Qt starts them (and is never written over).
void Load();

// Writes the file when what the dialogs remember changed since it was read,
// through a recorded save; true when nothing needed writing. False, with
// why, when it could not be written.
bool Save(QString* why = nullptr);

// Forgets what was read or remembered, and puts back the custom colours
// Qt started with: the runtime's reset.
void Forget();

// A file dialog as the last one was left: its folder, history, view,
// sidebar and columns (the caller's folder and name are applied after).
void Restore(QFileDialog& dialog);
// Takes a closing file dialog's state, for the next one and the next run.
void Remember(QFileDialog& dialog);
// The folder the last file dialog was left in, in this run or the last;
// empty when none was.
QString Folder();

// Where the window of the drawing kept in path was when it closed, in this
// run or an earlier one (the last 50 drawings); empty when it never was.
void RememberWindow(const QString& path, const QRect& bounds);
QRect WindowOf(const QString& path);

}  // namespace DialogMemory
