// A whole plain text file read into a string or written from one, on the
// file the drawing holds for it (GlobalPathFile). An overwritten file goes
// to the Trash under a name dated by its last change, once the new content
// has safely taken its place.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

#include "core/DialogsUp.h"
#include "core/FileTypes.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "document/WDessin.h"
#include "platform/Folders.h"
#include "platform/Services.h"
#include "platform/TextEncoding.h"
#include "platform/SaveCommit.h"

namespace {

QString TextFilter() {
  const FileType* type = FileTypes::TextPlain();
  return type ? type->DialogFilter() : QString();
}

// The old file's name in the Trash: its name, "_", then the hour, minute
// and second of its last change, without leading zeros.
QString TextBackupName(const QFileInfo& old) {
  const QTime t = old.lastModified().time();
  return old.fileName() + "_" + QString::number(t.hour()) + "-" + QString::number(t.minute()) +
         "-" + QString::number(t.second());
}

// A file marked read-only stays so even for a user the system lets write
// anything.
bool Writable(const QFileInfo& f) {
  const QFile::Permissions write = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
  return f.isWritable() && (f.permissions() & write);
}

class WriteFailure : public RuntimeException {
 public:
  WriteFailure() : RuntimeException("IOException") {}
};

}  // namespace

QString WDessin::ReadTextFile(bool askAgain) {
  return Guarded("WDessin:ReadTextFile", QString(), [&]() -> QString {
    Services& ui = Services::instance();
    if (!script.GlobalPathFile || askAgain) {
      const QString chosen =
          ui.OpenFile(QString(), Folders::DialogStart(Module1::previous_folder), TextFilter());
      script.GlobalPathFile = chosen.isEmpty() ? Ref<QFileInfo>() : Ref<QFileInfo>::make(chosen);
    }
    if (!script.GlobalPathFile) return QString();
    const QFileInfo source(script.GlobalPathFile->absoluteFilePath());
    // Missing, unreadable and read-only files give nothing, and no message.
    if (!source.isFile() || !source.isReadable() || !Writable(source)) return QString();
    QFile file(source.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly)) {
      ui.ShowMessage(QStringLiteral("Error accessing file."));
      return QString();
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
      file.close();
      ui.ShowMessage(QStringLiteral("Error accessing file."));
      return QString();
    }
    return TextEncoding::FromMacRoman(bytes);
  });
}

void WDessin::WriteTextFile(bool askAgain, const QString& text) {
  Guarded("WDessin:WriteTextFile", [&] {
    {
      const DialogsUp up;
      if (!script.GlobalPathFile || askAgain) {
        const QString proposed = QDir(Folders::DialogStart(Module1::previous_folder))
                                     .filePath(Translation::dc_defautfilename() + ".txt");
        const QString chosen = Services::instance().SaveFile(QString(), proposed, TextFilter());
        script.GlobalPathFile = chosen.isEmpty() ? Ref<QFileInfo>() : Ref<QFileInfo>::make(chosen);
      }
    }
    if (!script.GlobalPathFile) return;
    const QFileInfo target(script.GlobalPathFile->absoluteFilePath());
    if (target.exists() && !(target.isFile() && Writable(target))) throw WriteFailure();
    // The new content is complete before the old file moves: a write that
    // fails leaves the old one where it was.
    SaveCommit::RecordedSave file(target.absoluteFilePath());
    const QByteArray bytes = text.toUtf8();
    if (!file.Open()) throw WriteFailure();
    if (file.File().write(bytes) != bytes.size()) throw WriteFailure();
    if (!file.ReplaceKeepingOld(TextBackupName)) throw WriteFailure();
  });
}
