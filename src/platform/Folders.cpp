#include "platform/Folders.h"

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>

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

QString ApplicationData() {
  return Ensure(Standard(QStandardPaths::GenericDataLocation, "AppData") + "/Tarnwick");
}

QString Documents() { return Standard(QStandardPaths::DocumentsLocation, "Documents"); }

QString Preferences() { return ApplicationData(); }

QString Temporary() { return Ensure(Standard(QStandardPaths::TempLocation, "Temp")); }

void RedirectForTests(const QString& root) { TestRoot() = root; }

}  // namespace Folders
