#include "platform/Folders.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/DialogMemory.h"
#include "platform/FileEntry.h"
#include "platform/FileGate.h"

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

// Without a home folder the standard places resolve to the filesystem's
// root; the program's own files then go to a private temporary folder.
bool HomeIsUsable() {
  const QString home = qEnvironmentVariable("HOME");
  return !home.isEmpty() && QDir(home).absolutePath() != QDir::rootPath();
}

bool Writable(const QString& folder) {
  const QFileInfo info(folder);
  return info.isDir() && info.isWritable();
}

// The private temporary folder of this run. No later run reads it (each
// makes its own), so it goes at the run's end, but for one the user was
// told of: a crash log written there.
std::unique_ptr<FileGate::PrivateFolder>& StandInFolder() {
  static std::unique_ptr<FileGate::PrivateFolder> folder;
  return folder;
}

QString StandIn() { return StandInFolder() ? StandInFolder()->Path() : QString(); }

// The private temporary folder of this run, made once (again when the
// system cleared it).
QString MadeStandIn() {
  std::unique_ptr<FileGate::PrivateFolder>& standIn = StandInFolder();
  if (!standIn || !Writable(standIn->Path())) {
    const QString parent = TestRoot().isEmpty() ? QDir::tempPath() : TestRoot();
    standIn = std::make_unique<FileGate::PrivateFolder>(parent, QStringLiteral("Tarnwick-"));
  }
  return standIn->Path();
}

}  // namespace

QString ApplicationData() {
  if (!TestRoot().isEmpty() || HomeIsUsable())
    return Ensure(Standard(QStandardPaths::GenericDataLocation, "AppData") + "/Tarnwick");
  return MadeStandIn();
}

QString ApplicationDataUnwritable() {
  const QString folder = ApplicationData();
  // A folder that could not be made: what stood in the way is the nearest
  // folder above it that is there.
  QString existing = folder;
  while (!QFileInfo(existing).isDir()) {
    const QString up = QFileInfo(existing).absolutePath();
    if (up == existing) return QString::fromLocal8Bit(std::strerror(ENOENT));
    existing = up;
  }
  if (const QString why = FileEntry::FolderUnwritable(existing); !why.isEmpty()) return why;
  return existing == folder ? QString() : QString::fromLocal8Bit(std::strerror(ENOENT));
}

QString LogFolder() {
  const QString folder = ApplicationData();
  return ApplicationDataUnwritable().isEmpty() ? folder : MadeStandIn();
}

bool LogFolderIsStandIn() { return !StandIn().isEmpty() && LogFolder() == StandIn(); }

void KeepStandIn() {
  if (StandInFolder()) StandInFolder()->Keep();
}

void EndStandIn() { StandInFolder().reset(); }

QString Documents() { return Standard(QStandardPaths::DocumentsLocation, "Documents"); }

QString DialogStart(const QString& lastUsed) {
  if (!lastUsed.isEmpty() && QFileInfo(lastUsed).isDir()) return lastUsed;
  const QString left = DialogMemory::Folder();
  if (!left.isEmpty() && QFileInfo(left).isDir()) return left;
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

QStringList FilesIn(const QString& folder) {
  QStringList names;
  const QByteArray at = QFile::encodeName(folder);
  DIR* dir = ::opendir(at.constData());
  if (!dir) return names;
  const std::unique_ptr<DIR, int (*)(DIR*)> closer(dir, ::closedir);
  const int fd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    const char* name = entry->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    bool file = entry->d_type == DT_REG;
    // A link counts as what it leads to; a disk that keeps no types is
    // asked.
    if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
      struct stat info {};
      file = ::fstatat(fd, name, &info, 0) == 0 && S_ISREG(info.st_mode);
    }
    if (file) names.append(QFile::decodeName(name));
  }
  std::sort(names.begin(), names.end(),
            [](const QString& a, const QString& b) { return a.compare(b) < 0; });
  return names;
}

}  // namespace Folders
