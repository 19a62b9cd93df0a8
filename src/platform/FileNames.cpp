/*
 * Decodes each raw entry of the path's folder as UTF-8, looking for a malformed one that yields
 * the path's last name.
 */
#include "platform/FileNames.h"

#include <dirent.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringDecoder>

namespace FileNames {

bool NotText(const QString& path) {
  const QFileInfo info(path);
  const QString name = info.fileName();
  if (!name.contains(QChar::ReplacementCharacter)) return false;
  // Qt's own listing leaves such names out: the folder is read as bytes.
  DIR* folder = ::opendir(QFile::encodeName(info.absolutePath()).constData());
  if (!folder) return false;
  bool found = false;
  while (const dirent* entry = ::readdir(folder)) {
    const QByteArray raw(entry->d_name);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8(raw);
    // Equal text is not enough: a valid name may itself hold U+FFFD (bytes EF BF BD), which
    // decodes without error.
    if (utf8.hasError() && decoded == name) {
      found = true;
      break;
    }
  }
  ::closedir(folder);
  return found;
}

}  // namespace FileNames
