#include "platform/Folders.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

namespace Folders {

namespace {

QString& TestRoot() {
  static QString root;
  return root;
}

QString Ensure(const QString& path) {
  QDir().mkpath(path);
  return path;
}

QString Standard(QStandardPaths::StandardLocation where, const QString& testName) {
  if (!TestRoot().isEmpty()) return Ensure(TestRoot() + "/" + testName);
  QString path = QStandardPaths::writableLocation(where);
  if (path.isEmpty()) path = QDir::homePath();
  return path;
}

}  // namespace

namespace {

bool Writable(const QString& folder) {
  const QFileInfo info(folder);
  return info.isDir() && info.isWritable();
}

// Without a home folder the standard places resolve to the filesystem's
// root; the program's own files then go to a private temporary folder.
bool HomeIsUsable() {
  const QString home = qEnvironmentVariable("HOME");
  return !home.isEmpty() && QDir(home).absolutePath() != QDir::rootPath();
}

QString& FallbackData() {
  static QString path;
  return path;
}

}  // namespace

QString ApplicationData() {
  if (!TestRoot().isEmpty() || HomeIsUsable()) {
    const QString standard =
        Ensure(Standard(QStandardPaths::GenericDataLocation, "AppData") + "/Tarnwick");
    if (Writable(standard)) return standard;
  }
  QString& fallback = FallbackData();
  if (fallback.isEmpty() || !Writable(fallback)) {
    QTemporaryDir dir(QDir::tempPath() + "/Tarnwick-XXXXXX");
    dir.setAutoRemove(false);  // the user is told where it is, and may look later
    fallback = dir.isValid() ? dir.path() : QString();
  }
  return fallback;
}

bool ApplicationDataIsFallback() {
  return !FallbackData().isEmpty() && ApplicationData() == FallbackData();
}

QString Documents() { return Standard(QStandardPaths::DocumentsLocation, "Documents"); }

QString DialogStart(const QString& lastUsed) {
  if (!lastUsed.isEmpty() && QFileInfo(lastUsed).isDir()) return lastUsed;
  return Documents();
}

QString Preferences() { return ApplicationData(); }

QString Temporary() { return Ensure(Standard(QStandardPaths::TempLocation, "Temp")); }

namespace {
QString& ResourcesRedirect() {
  static QString folder;
  return folder;
}
}  // namespace

QString Resources() {
  if (!ResourcesRedirect().isEmpty()) return ResourcesRedirect();
  return QCoreApplication::applicationDirPath() + "/Resources";
}

void RedirectForTests(const QString& root) { TestRoot() = root; }

void RedirectResourcesForTests(const QString& folder) { ResourcesRedirect() = folder; }

}  // namespace Folders
