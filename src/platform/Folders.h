// The user's folders: per-user application data (preferences, recent files,
// crash log), documents, and temporary files. Tests point them all at a
// temporary folder so that no test touches the user's own.
#pragma once

#include <QtCore/QString>

namespace Folders {

// The per-user application-data folder "Tarnwick", created when missing.
// When it cannot be made or written (or there is no home folder), a private
// temporary folder of this run stands in for it.
QString ApplicationData();
// Whether ApplicationData is that stand-in.
bool ApplicationDataIsFallback();
// The user's Documents folder.
QString Documents();
// Where a file dialog starts: the folder last used when it still exists,
// otherwise the user's Documents folder (never the working folder).
QString DialogStart(const QString& lastUsed);
// The user's preferences folder (the same as application data on Linux).
QString Preferences();
// A folder for temporary files.
QString Temporary();

// The resources shipped with the program ("Scripts", "Scripts_fr", "Others",
// "Tarnwick Lib", "Examples"): the folder "Resources" beside the executable.
QString Resources();

// Redirects every folder above but Resources into root (empty restores the
// real ones).
void RedirectForTests(const QString& root);
// Takes the resources from another folder (empty restores the real one).
void RedirectResourcesForTests(const QString& folder);

}  // namespace Folders
