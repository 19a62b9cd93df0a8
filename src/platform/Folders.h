// The user's folders: per-user application data (preferences, recent files,
// crash log), documents, and temporary files. Tests point them all at a
// temporary folder so that no test touches the user's own.
#pragma once

#include <QtCore/QString>

namespace Folders {

// The per-user application-data folder "Tarnwick", created when missing.
QString ApplicationData();
// The user's Documents folder.
QString Documents();
// The user's preferences folder (the same as application data on Linux).
QString Preferences();
// A folder for temporary files.
QString Temporary();

// Redirects every folder above into root (empty restores the real ones).
void RedirectForTests(const QString& root);

}  // namespace Folders
