/*
 * Finds the scripts folder and reads its script files into Tab_Script. Load_Scripts and
 * GetFolderIconScript both ask GetFolderScripts anew at each call, so the folder is never
 * remembered. A script file is read strictly line by line, so the order of the reads is the file
 * format.
 */
#include "app/Module1_Scripts.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include "app/TextLines.h"
#include "core/Module1.h"
#include "platform/Folders.h"
#include "platform/Numbers.h"
#include "scripts/TScript.h"

namespace Module1 {

QString GetFolderScripts() {
  const QFileInfo user(Folders::Documents() + "/Tarnwick/Scripts");
  if (user.exists()) return user.canonicalFilePath();
  // Beside the program, never the current folder, which could be anywhere.
  return QCoreApplication::applicationDirPath() + "/scripts";
}

QString GetFolderIconScript(const QString& name) {
  const QString path = GetFolderScripts() + "/" + name;
  const QFileInfo info(path);
  // canonicalFilePath is empty for a missing file, hence the plain joined path then.
  return info.exists() ? info.canonicalFilePath() : path;
}

void Load_Scripts() {
  // Emptied outside the guard: a failure later leaves the scripts appended before it.
  Tab_Script.clear();
  Guarded("Module1:Load_Scripts", [&] {
    const QFileInfo folder(GetFolderScripts());
    // The name tested is the one after links are resolved, in any case: "scripts" beside the
    // program passes too.
    if (!folder.isDir() || folder.fileName().compare("Scripts", Qt::CaseInsensitive) != 0) return;
    const QFileInfoList entries =
        QDir(folder.filePath()).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& entry : entries) {
      QFile file(entry.filePath());
      if (!file.open(QIODevice::ReadOnly)) continue;
      TextLines lines(file);
      // Pictures and other files stop at a first line of a few kilobytes.
      if (lines.Next().compare("TWKD script", Qt::CaseInsensitive) != 0) continue;
      auto script = Ref<TScript>::make();
      lines.Next();  // the format version
      script->NameScript = lines.Next();
      script->NameIconUp = lines.Next();
      script->NameIconDown = lines.Next();
      script->NumberUserInput = Numbers::ToInt64(Numbers::Val(lines.Next()));
      // Exactly "1" sets a flag; any other text leaves it false.
      script->FlRunImmediatly = lines.Next() == "1";
      script->Fl_TLine = lines.Next() == "1";
      for (QString& prompt : script->DataInput) prompt = lines.Next();
      for (QString& value : script->DefaultInput) value = lines.Next();
      // The rest of the file is the source, joined without a final line break.
      script->Source = lines.Next();
      while (!lines.AtEnd()) script->Source += "\n" + lines.Next();
      Tab_Script.Append(script);
    }
  });
}

}  // namespace Module1
