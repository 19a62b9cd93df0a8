// File names as the system holds them: bytes, which are not always text.
#pragma once

#include <QtCore/QString>

namespace FileNames {

// Whether path stands for a name its folder holds in bytes that are not
// UTF-8 text. Such a name reaches the program with a stand-in character in
// place of those bytes, and the path made of it leads to no file; a path
// without the stand-in character is never looked for.
bool NotText(const QString& path);

}  // namespace FileNames
