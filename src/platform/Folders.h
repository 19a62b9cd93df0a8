// The user's folders: per-user application data (preferences, recent files,
// crash log), documents, and temporary files. Tests point them all at a
// temporary folder so that no test touches the user's own.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace Folders {

// The per-user application-data folder "Tarnwick", created when missing.
// It stays the user's folder when it cannot be written or made (a read-only
// disk), so that what the user keeps there is still read; only without a
// home folder at all does a private temporary folder of this run stand in.
QString ApplicationData();
// Why ApplicationData cannot be written or made, as the system says it
// ("Read-only file system"); empty when it can.
QString ApplicationDataUnwritable();
// Where the program's own records (the crash log) go: ApplicationData when
// it can be written, else the private temporary folder of this run, made
// when first asked for.
QString LogFolder();
// Whether LogFolder is that temporary stand-in.
bool LogFolderIsStandIn();
// Keeps the stand-in, with all it holds, past the run's end: the user has
// been told of it.
void KeepStandIn();
// At the run's end: the stand-in goes with all it holds, unless it is kept.
// No later run would read it.
void EndStandIn();
// The user's Documents folder.
QString Documents();
// Where a file dialog starts: the folder last used when it still exists,
// else the one the last file dialog was left in, in this run or the last,
// else the user's Documents folder (never the working folder).
QString DialogStart(const QString& lastUsed);
// The user's preferences folder (the same as application data on Linux).
QString Preferences();
// A folder for temporary files.
QString Temporary();

// The names of the files in folder, as QDir's listing of files (hidden ones
// and links to files among them) in the order of its sort by name, but
// without a look at each file unless it is a link: a folder of thousands of
// files is listed at every start.
QStringList FilesIn(const QString& folder);

// The resources shipped with the program ("Scripts", "Scripts_fr", "Others",
// "Tarnwick Lib", "Examples"): the folder "Resources" beside the executable.
QString Resources();

// Redirects every folder above but Resources into root (empty restores the
// real ones).
void RedirectForTests(const QString& root);
// Takes the resources from another folder (empty restores the real one).
void RedirectResourcesForTests(const QString& folder);

}  // namespace Folders
