#include "platform/FileMessages.h"

#include <QtCore/QFileInfo>
#include <QtCore/QIODevice>

#include "platform/FileEntry.h"

namespace FileMessages {

QString About(const QString& path, const QString& text, const QString& reason) {
  QString message = "\"" + QFileInfo(path).fileName() + "\"\r" + text;
  if (!reason.isEmpty()) message += "\r" + reason;
  return message;
}

QString WriteFailure(const QIODevice& file) { return WriteFailure(file.errorString()); }

QString WriteFailure(const QString& e) {
  if (e.isEmpty() || e == QLatin1String("Unknown error") ||
      e == QLatin1String("Writing canceled by application"))
    return QStringLiteral("The new version could not be written whole: the disk may be full.");
  return e;
}

QString NotReplaceable(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists() || info.isFile()) return {};
  QString why = FileEntry::NotAFile(path);
  if (why.isEmpty()) return {};
  why[0] = why[0].toUpper();
  return why + ".";
}

}  // namespace FileMessages
