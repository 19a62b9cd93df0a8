#include "platform/FileMessages.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <cerrno>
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

bool NoRoom(const QString& e) {
  for (const int error : {ENOSPC, EDQUOT, EFBIG})
    if (e.contains(FileEntry::SystemReason(error))) return true;
  return false;
}

QString WriteFailureIn(const QString& folder, const QString& e) {
  if (!NoRoom(e)) return WriteFailure(e);
  return "There is no room left for it on the disk of \"" + QDir::toNativeSeparators(folder) +
         "\" (" + e + ").";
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
