// Qt's file dialog is a small file manager: its list deletes (the Delete
// key, the context menu; folders with all they hold, for good), renames
// (F2, the context menu) and moves what is dragged onto a folder, all by
// its own model, around the gate every removal and move of the program
// takes (platform/FileGate.h). The program's file dialogs choose a name and
// nothing more: none of them offers these. The dialog's New Folder stays,
// with the naming of the folder it has just made, offered once the folder
// shown is read in; the list is read as a folder is entered, not again on
// each change on disk, whose late readings would undo what the dialog did.
#pragma once

class QFileDialog;

namespace FileDialogs {

// Takes Delete, Rename and drag-and-drop out of a file dialog of Qt's own
// widgets; a dialog of the desktop's has none of its widgets and is left.
void KeepFilesWhole(QFileDialog& dialog);

// Does the same for every file dialog that shows in the program, Qt's own
// included (the print dialog's choice of a file). Called once at start.
void Watch();

}  // namespace FileDialogs
