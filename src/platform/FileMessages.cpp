#include "platform/FileMessages.h"

#include <QtCore/QFileInfo>
#include <QtCore/QIODevice>

namespace FileMessages {

QString About(const QString& path, const QString& text, const QString& reason) {
  QString message = "\"" + QFileInfo(path).fileName() + "\"\r" + text;
  if (!reason.isEmpty()) message += "\r" + reason;
  return message;
}

QString WriteFailure(const QIODevice& file) {
  const QString e = file.errorString();
  if (e.isEmpty() || e == QLatin1String("Unknown error") ||
      e == QLatin1String("Writing canceled by application"))
    return QStringLiteral("The new version could not be written whole: the disk may be full.");
  return e;
}

}  // namespace FileMessages
