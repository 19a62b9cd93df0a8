// The user's scripts folder and loading its scripts into the script table.
#pragma once

#include <QtCore/QString>

namespace Module1 {

// "Scripts" in Documents/Tarnwick when it exists; else the folder "scripts"
// beside the program, whether or not it exists.
QString GetFolderScripts();
// The file of that name in the scripts folder (not tested for existence).
QString GetFolderIconScript(const QString& name);
// Rebuilds Module1::Tab_Script from the script files of the scripts folder,
// in name order; other files are skipped silently.
void Load_Scripts();

}  // namespace Module1
