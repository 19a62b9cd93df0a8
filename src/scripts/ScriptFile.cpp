#include "scripts/ScriptFile.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>
#include <algorithm>

#include "core/Module1.h"
#include "core/ScriptTools.h"
#include "platform/BoundedRead.h"
#include "platform/Folders.h"
#include "platform/Numbers.h"
#include "platform/Services.h"
#include "platform/TextEncoding.h"
#include "platform/TextLines.h"
#include "platform/SaveCommit.h"
#include "scripts/ScriptProgram.h"
#include "scripts/TScript.h"

namespace ScriptFile {

ReadResult ReadFile(const QString& path, TScript& script, SourceForm form) {
  QFile file(path);
  if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) return ReadResult::Unreadable;
  QByteArray data = ReadBounded(file, MaxFileBytes);
  if (file.error() != QFileDevice::NoError) return ReadResult::Unreadable;
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  TextLines lines(buffer);
  // Pictures and other files stop at a first line of a few kilobytes, before
  // their size is looked at: the folder holds the buttons' pictures too.
  if (lines.Next(TextLines::FirstLineLimit).compare("TWKD script", Qt::CaseInsensitive) != 0)
    return ReadResult::NotAScript;
  if (data.size() > MaxFileBytes) return ReadResult::TooLarge;
  TScript s;
  lines.Next();  // the format version
  s.NameScript = lines.Next();
  s.NameIconUp = lines.Next();
  s.NameIconDown = lines.Next();
  s.NumberUserInput = Numbers::ToInt64(Numbers::Val(lines.Next()));
  s.FlRunImmediatly = lines.Next() == "1";
  s.Fl_TLine = lines.Next() == "1";
  for (QString& prompt : s.DataInput) prompt = lines.Next();
  for (QString& value : s.DefaultInput) value = lines.Next();
  for (const QString* icon : {&s.NameIconUp, &s.NameIconDown})
    if (!icon->isEmpty() && !IsBareFileName(*icon)) return ReadResult::BadIconName;
  if (form == SourceForm::Raw) {
    const QByteArray rest = data.mid(buffer.pos());
    if (rest.size() > Script::Limits::MaxSourceBytes) return ReadResult::TooLarge;
    s.Source = TextEncoding::FromUtf8Kept(rest);
  } else {
    if (data.size() - buffer.pos() > Script::Limits::MaxSourceBytes + 2)
      return ReadResult::TooLarge;
    s.Source = lines.Next();
    while (!lines.AtEnd()) s.Source += "\n" + lines.Next();
  }
  s.FilePath = QFileInfo(path).absoluteFilePath();
  script = s;
  return ReadResult::Read;
}

bool Write(const QString& path, const TScript& script, QString* why) {
  if (QFileInfo(path).isDir()) return false;
  // Lines 1 to 28 hold one value each: a line break inside one would shift
  // every line after it.
  auto line = [](QString text) {
    text.replace('\r', ' ').replace('\n', ' ');
    return text + '\n';
  };
  QString out;
  out += line("TWKD script");
  out += line("1.00");
  out += line(QFileInfo(path).fileName());
  out += line(script.NameIconUp);
  out += line(script.NameIconDown);
  out += line(QString::number(script.NumberUserInput));
  out += line(script.FlRunImmediatly ? "1" : "0");
  out += line(script.Fl_TLine ? "1" : "0");
  for (const QString& prompt : script.DataInput) out += line(prompt);
  for (const QString& value : script.DefaultInput) out += line(value);
  // Bytes that are not UTF-8 go back as they were read.
  const QByteArray head = TextEncoding::ToUtf8Kept(out);
  const QByteArray bytes = head + TextEncoding::ToUtf8Kept(script.Source + '\n');
  // Held to the reader's bounds (the editor's Raw form is the tighter), so
  // that a saved script never vanishes from the palette.
  if (bytes.size() > MaxFileBytes || bytes.size() - head.size() > Script::Limits::MaxSourceBytes) {
    if (why) *why = LeftOutReason(ReadResult::TooLarge);
    return false;
  }
  SaveCommit::RecordedSave file(path);
  if (!file.Open()) return false;
  if (file.File().write(bytes) != bytes.size()) return false;
  return file.Commit();
}

QString LeftOutReason(ReadResult result) {
  switch (result) {
    case ReadResult::TooLarge:
      return QStringLiteral("it is larger than 1 MB, the most a script may hold");
    case ReadResult::Unreadable: return QStringLiteral("it cannot be read");
    case ReadResult::BadIconName:
      return QStringLiteral("it names a button picture outside the scripts folder");
    case ReadResult::NotAScript:
    case ReadResult::Read: break;
  }
  return {};
}

bool IsBareFileName(const QString& name) {
  if (name.isEmpty() || name == "." || name == "..") return false;
  return !name.contains('/') && !name.contains('\\') && !name.contains(QChar(0));
}

QImage ReadIcon(const QString& path) {
  constexpr int kMaxSide = 1024;
  if (path.isEmpty() || !QFileInfo(path).isFile()) return {};
  QImageReader reader(path);
  const QSize size = reader.size();
  if (!size.isValid() || size.width() > kMaxSide || size.height() > kMaxSide) return {};
  return reader.read();
}

QImage BuiltInIcon(bool down) {
  QImage image(28, 24, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QColor(90, 90, 90));
  p.setBrush(down ? QColor(170, 185, 215) : QColor(245, 245, 245));
  p.drawRect(5, 2, 17, 19);
  p.setPen(down ? QColor(30, 40, 90) : QColor(60, 60, 60));
  for (int y = 7; y <= 16; y += 3) p.drawLine(8, y, 19, y);
  return image;
}

}  // namespace ScriptFile

namespace Module1 {

QString GetFolderScripts() {
  const QFileInfo user(Folders::Documents() + "/Tarnwick/Scripts");
  if (user.exists()) return user.canonicalFilePath();
  // Beside the program, never the current folder, which could be anywhere.
  return QCoreApplication::applicationDirPath() + "/scripts";
}

QString GetFolderIconScript(const QString& name) {
  if (!ScriptFile::IsBareFileName(name)) return {};
  const QString folder = GetFolderScripts();
  const QString path = folder + "/" + name;
  const QFileInfo info(path);
  if (!info.exists()) return path;
  // A link in the folder that leads out of it names no picture of ours.
  const QString real = info.canonicalFilePath();
  const QString realFolder = QFileInfo(folder).canonicalFilePath();
  if (QFileInfo(real).absolutePath() != realFolder) return {};
  return real;
}

void Load_Scripts() {
  Tab_Script.clear();
  QStringList leftOut;
  Guarded("Module1:Load_Scripts", [&] {
    const QFileInfo folder(GetFolderScripts());
    if (!folder.isDir() || folder.fileName().compare("Scripts", Qt::CaseInsensitive) != 0) return;
    const QFileInfoList entries =
        QDir(folder.filePath()).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& entry : entries) {
      auto script = Ref<TScript>::make();
      const ScriptFile::ReadResult read =
          ScriptFile::ReadFile(entry.filePath(), *script, ScriptFile::SourceForm::JoinedLines);
      if (read != ScriptFile::ReadResult::Read) {
        const QString why = ScriptFile::LeftOutReason(read);
        const QString line = QStringLiteral("\"%1\": %2.").arg(entry.fileName(), why);
        const QString key = entry.absoluteFilePath() + '\n' + why;
        if (!why.isEmpty() && !ScriptFile::toldLeftOut.contains(key)) {
          ScriptFile::toldLeftOut << key;
          leftOut << line;
        }
        continue;
      }
      // The input dialog has ten rows.
      script->NumberUserInput = std::clamp<std::int64_t>(script->NumberUserInput, 0, 10);
      Tab_Script.Append(script);
    }
  });
  if (mScriptTools) mScriptTools->Reload();
  if (!leftOut.isEmpty())
    Services::instance().ShowMessage(
        QStringLiteral("These files of the scripts folder have no button:\n") + leftOut.join('\n'));
}

}  // namespace Module1
