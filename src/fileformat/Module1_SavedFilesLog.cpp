#include "fileformat/Module1_SavedFilesLog.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QSaveFile>

#include "core/Module1.h"
#include "core/Translation.h"
#include "platform/Folders.h"
#include "platform/Services.h"
#include "platform/SaveCommit.h"

namespace Module1 {

QString Saved_Files_LogName(const QDate& day) {
  QString name = Translation::dc_Saved_Files() + QLocale().toString(day, QLocale::ShortFormat);
  name.replace('/', '_');
  return name;
}

void Update_Log_Saved_Files(const QString& path) {
  Guarded("Module1:Update_Log_saved_Files", [&] {
    Services& ui = Services::instance();
    // With the other files of the program, not beside the program, which
    // the user may not be able to write.
    const QString logPath =
        Folders::ApplicationData() + "/" + Saved_Files_LogName(QDate::currentDate());
    const QFileInfo log(logPath);
    if (log.exists() ? !log.isWritable() : !QFileInfo(log.absolutePath()).isWritable()) {
      ui.ShowMessage("The log cannot be written.");
      return;
    }
    QStringList lines;
    if (log.exists()) {
      QFile in(logPath);
      if (!in.open(QIODevice::ReadOnly)) {
        ui.ShowMessage("Error when writing log");
        return;
      }
      lines = QString::fromUtf8(in.readAll()).split('\n');
      in.close();
      for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines[i].compare(path, Qt::CaseInsensitive) == 0) lines.removeAt(i);
    } else {
      lines.append(QString());  // the line ending after the one path
    }
    lines.insert(0, path);

    // Written whole beside the old log and put in its place, so that a
    // failed write leaves yesterday's content, not half of it.
    SaveCommit::RecordedSave out(logPath, SaveCommit::RecordedSave::Copy::Program);
    if (!out.Open()) {
      ui.Beep();
      ui.Beep();
      return;
    }
    out.File().write(lines.join('\n').toUtf8());
    if (!out.Commit()) ui.ShowMessage("Error when writing log");
  });
}

}  // namespace Module1
