#include "platform/DialogMemory.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QSettings>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QFileDialog>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/FileEntry.h"
#include "platform/FileGate.h"
#include "platform/FileMessages.h"
#include "platform/Folders.h"
#include "platform/SaveCommit.h"
#include "platform/Services.h"

namespace DialogMemory {

namespace {

const QByteArray kHeader = "TarnwickDialogs 1";
// Far more than the dialogs' state takes (a few kilobytes): a larger file
// is none of the program's.
constexpr qint64 kMaxFileBytes = qint64{1} << 20;
// The folders a file dialog's list of recent places keeps.
constexpr qsizetype kHistory = 20;
// The drawings whose windows' places are kept.
constexpr qsizetype kWindows = 50;
// A window's place and size as the file keeps them, within what a screen
// can hold.
constexpr int kExtentMax = 1 << 16;

QStringList CurrentColours() {
  QStringList colours;
  for (int i = 0; i < QColorDialog::customCount(); ++i)
    colours << QColorDialog::customColor(i).name(QColor::HexArgb);
  return colours;
}

// The custom colours Qt starts with, taken before any is set.
const QStringList& InitialColours() {
  static const QStringList colours = CurrentColours();
  return colours;
}

void SetColours(const QStringList& colours) {
  for (int i = 0; i < QColorDialog::customCount() && i < colours.size(); ++i)
    QColorDialog::setCustomColor(i, QColor::fromString(colours[i]));
}

struct Memory {
  // The file there is not one of the program's: it is never written over.
  bool foreign = false;
  QByteArray files, filesRead;
  // The folder the last file dialog was left in, which the next dialog of
  // a command that proposes none starts in.
  QString folder, folderRead;
  // The drawings' windows, the last closed last.
  QList<std::pair<QString, QRect>> windows, windowsRead;
  QStringList coloursRead = InitialColours();
};

Memory& Remembered() {
  static Memory memory;
  return memory;
}

// The file's text; nothing, foreign set, when the file holds bytes the
// program never writes, or unreadable set when what is there is no file it
// can read; empty when nothing is there.
std::optional<QByteArray> ReadOwnFile(bool& unreadable, bool& foreign) {
  foreign = unreadable = false;
  const QString path = FilePath();
  if (FileEntry::KindOf(path) == FileEntry::Kind::Absent) return QByteArray();
  QFile file(path);
  if (!FileEntry::NotAFile(path).isEmpty() || !file.open(QIODevice::ReadOnly)) {
    unreadable = true;
    return std::nullopt;
  }
  QByteArray bytes = file.read(kMaxFileBytes + 1);
  if (bytes.size() > kMaxFileBytes || !(bytes + '\n').startsWith(kHeader + '\n')) {
    // An empty file holds nothing to lose.
    foreign = !bytes.isEmpty();
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

void KeepQtSettingsAway() {
  // Beneath a device, where no folder can be made, by the administrator
  // either: Qt then finds nothing to read and writes nothing, not even its
  // lock file.
  const QString nowhere = QStringLiteral("/dev/null/settings");
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, nowhere);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, nowhere);
  InitialColours();
}

QString FilePath() { return QDir(Folders::ApplicationData()).filePath(QStringLiteral("Dialogs")); }

void Load() {
  Memory& m = Remembered();
  m = Memory();
  bool unreadable = false;
  const std::optional<QByteArray> text = ReadOwnFile(unreadable, m.foreign);
  if (unreadable) {
    // No file to set aside (a folder, a device): left as it is, not
    // written over, and said, or the dialogs would forget for good without
    // a word.
    m.foreign = true;
    Services::instance().ShowMessage(FileMessages::About(
        FilePath(), QStringLiteral("This is not a file the program can read or write, so it is "
                                   "left as it is and the file dialogs remember nothing this "
                                   "time.")));
    return;
  }
  // Bytes the program never writes (another's, random, too many) are
  // damage, set aside as the preferences' are.
  bool damaged = m.foreign;
  m.foreign = false;
  const QList<QByteArray> lines = text ? text->split('\n') : QList<QByteArray>();
  // A line the program never writes: a key of a later version (lower-case
  // letters) is passed over, anything else is damage.
  for (qsizetype n = 1; n < lines.size(); ++n) {
    const QByteArray& line = lines[n];
    if (line.isEmpty()) continue;
    const qsizetype space = line.indexOf(' ');
    if (space < 0) {
      damaged = true;
      continue;
    }
    const QByteArray key = line.left(space), value = line.mid(space + 1).trimmed();
    if (key == "files") {
      const QByteArray::FromBase64Result state =
          QByteArray::fromBase64Encoding(value, QByteArray::AbortOnBase64DecodingErrors);
      if (state)
        m.files = m.filesRead = *state;
      else
        damaged = true;
    } else if (key == "window") {
      // A window's place and size, then its drawing's path.
      const QList<QByteArray> f = value.split(' ');
      if (f.size() != 5) {
        damaged = true;
        continue;
      }
      int n[4];
      bool valid = true;
      for (int i = 0; i < 4; ++i) {
        bool read = false;
        n[i] = f[i].toInt(&read);
        valid = valid && read && std::abs(n[i]) <= kExtentMax;
      }
      const QByteArray::FromBase64Result path =
          QByteArray::fromBase64Encoding(f[4], QByteArray::AbortOnBase64DecodingErrors);
      if (!valid || !path || n[2] <= 0 || n[3] <= 0) {
        damaged = true;
        continue;
      }
      if (m.windows.size() >= kWindows) continue;
      m.windows.append({QString::fromUtf8(*path), QRect(n[0], n[1], n[2], n[3])});
      m.windowsRead = m.windows;
    } else if (key == "folder") {
      const QByteArray::FromBase64Result path =
          QByteArray::fromBase64Encoding(value, QByteArray::AbortOnBase64DecodingErrors);
      if (path)
        m.folder = m.folderRead = QString::fromUtf8(*path);
      else
        damaged = true;
    } else if (key == "colours") {
      const QStringList colours = QString::fromLatin1(value).split(' ', Qt::SkipEmptyParts);
      bool valid = colours.size() == QColorDialog::customCount();
      for (const QString& c : colours) valid = valid && QColor::fromString(c).isValid();
      if (valid) {
        SetColours(colours);
        m.coloursRead = CurrentColours();
      } else {
        damaged = true;
      }
    } else if (!std::all_of(key.begin(), key.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
      damaged = true;
    }
  }
  if (!damaged) return;
  // Kept for a look, as the preferences are, and told; what could be read
  // of it is kept, and the quit writes a whole file.
  QString aside, why;
  const QString path = FilePath();
  if (FileGate::SetAsideAsBad(path, &aside, &why)) {
    Services::instance().ShowMessage(FileMessages::About(
        path, "What the file dialogs remember is damaged: it was set aside as \"" +
                  QDir::toNativeSeparators(aside) + "\", and what could be read of it is kept."));
  } else {
    m.foreign = true;
    Services::instance().ShowMessage(FileMessages::About(
        path, "What the file dialogs remember is damaged, and could not be set aside (" + why +
                  "): it stays as it is, and is not written over in this session."));
  }
}

bool Save(QString* why) {
  Memory& m = Remembered();
  const QStringList colours = CurrentColours();
  if (m.foreign || (m.files == m.filesRead && m.folder == m.folderRead &&
                    m.windows == m.windowsRead && colours == m.coloursRead))
    return true;
  QByteArray text = kHeader + '\n';
  if (!m.files.isEmpty()) text += "files " + m.files.toBase64() + '\n';
  if (!m.folder.isEmpty()) text += "folder " + m.folder.toUtf8().toBase64() + '\n';
  for (const auto& [path, r] : m.windows)
    text += "window " + QByteArray::number(r.x()) + ' ' + QByteArray::number(r.y()) + ' ' +
            QByteArray::number(r.width()) + ' ' + QByteArray::number(r.height()) + ' ' +
            path.toUtf8().toBase64() + '\n';
  text += "colours " + colours.join(' ').toLatin1() + '\n';
  QString reason;
  const QString real = FileEntry::ReplaceableFile(FilePath(), &reason);
  if (!real.isEmpty()) {
    // A cut write leaves a copy the next write, or start, knows for its own.
    SaveCommit::RecordedSave file(real, SaveCommit::RecordedSave::Copy::Program);
    if (file.Open() && file.File().write(text) == text.size() && file.Commit()) {
      m.filesRead = m.files;
      m.folderRead = m.folder;
      m.windowsRead = m.windows;
      m.coloursRead = colours;
      return true;
    }
    reason = file.ErrorString();
  }
  if (why) *why = reason;
  return false;
}

void Forget() {
  Remembered() = Memory();
  SetColours(InitialColours());
}

void Restore(QFileDialog& dialog) {
  const Memory& m = Remembered();
  if (!m.files.isEmpty()) dialog.restoreState(m.files);
}

void Remember(QFileDialog& dialog) {
  const QStringList history = dialog.history();
  if (history.size() > kHistory) dialog.setHistory(history.mid(history.size() - kHistory));
  Remembered().files = dialog.saveState();
  Remembered().folder = dialog.directory().absolutePath();
}

QString Folder() { return Remembered().folder; }

void RememberWindow(const QString& path, const QRect& bounds) {
  if (path.isEmpty() || !bounds.isValid() || std::abs(bounds.x()) > kExtentMax ||
      std::abs(bounds.y()) > kExtentMax || bounds.width() > kExtentMax ||
      bounds.height() > kExtentMax)
    return;
  QList<std::pair<QString, QRect>>& windows = Remembered().windows;
  windows.removeIf([&](const std::pair<QString, QRect>& w) { return w.first == path; });
  windows.append({path, bounds});
  while (windows.size() > kWindows) windows.removeFirst();
}

QRect WindowOf(const QString& path) {
  for (const auto& [kept, bounds] : Remembered().windows)
    if (kept == path) return bounds;
  return {};
}

}  // namespace DialogMemory
