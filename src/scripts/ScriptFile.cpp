#include "scripts/ScriptFile.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QSemaphore>
#include <QtCore/QThreadPool>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>
#include <algorithm>
#include <atomic>
#include <functional>
#include <vector>

#include "core/Module1.h"
#include "core/ScriptTools.h"
#include "platform/FileEntry.h"
#include "platform/Folders.h"
#include "platform/Numbers.h"
#include "platform/SaveCommit.h"
#include "platform/Services.h"
#include "platform/TextEncoding.h"
#include "platform/TextLines.h"
#include "platform/WorkThreads.h"
#include "scripts/ScriptProgram.h"
#include "scripts/TScript.h"

namespace {

// work(i) for every i below count, on a few threads of the program's pool
// side by side once there are hundreds; back when all are done. work must
// touch nothing but what its i names.
void EachOf(std::size_t count, const std::function<void(std::size_t)>& work) {
  // A few hundred files are read at once on this thread.
  constexpr std::size_t kAlone = 256;
  QThreadPool* pool = &WorkThreads::Pool();
  const std::size_t threads =
      count < kAlone
          ? 1
          : std::clamp<std::size_t>(static_cast<std::size_t>(pool->maxThreadCount()), 1, 8);
  std::atomic<std::size_t> next{0};
  // Files are taken in runs from one counter: a slow file holds up one
  // thread only.
  auto run = [&] {
    constexpr std::size_t kRun = 64;
    for (std::size_t from = next.fetch_add(kRun); from < count; from = next.fetch_add(kRun))
      for (std::size_t i = from; i < std::min(count, from + kRun); ++i) work(i);
  };
  QSemaphore done;
  std::size_t started = 0;
  // A helper the pool has no room for leaves its files to the others: a
  // failure to start one must not leave those begun reading what this
  // frame holds.
  for (std::size_t k = 1; k < threads; ++k) {
    bool taken = false;
    try {
      taken = pool->tryStart([&] {
        run();
        done.release();
      });
    } catch (const std::bad_alloc&) {
      break;
    }
    if (taken) ++started;
  }
  run();
  done.acquire(static_cast<int>(started));
}

}  // namespace

namespace ScriptFile {

ReadResult ReadFile(const QString& path, TScript& script, SourceForm form) {
  // One byte past the bound tells a file larger than a script may be.
  QByteArray data;
  if (!FileEntry::ReadRegularStart(path, MaxFileBytes + 1, data)) return ReadResult::Unreadable;
  // Lines cut from the bytes read: a folder of thousands of scripts is read
  // at every start.
  TextLines lines{QByteArrayView(data)};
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
    const QByteArray rest = data.mid(lines.Pos());
    if (rest.size() > Script::Limits::MaxSourceBytes) return ReadResult::TooLarge;
    s.Source = TextEncoding::FromUtf8Kept(rest);
  } else {
    if (data.size() - lines.Pos() > Script::Limits::MaxSourceBytes + 2)
      return ReadResult::TooLarge;
    // The lines joined by line feeds, as reading them one by one and
    // joining them gives: each line's ending (a line feed, with or without a
    // carriage return before it) one line feed, none after the last.
    QByteArray rest = data.mid(lines.Pos());
    if (rest.endsWith('\n')) rest.chop(1);
    if (rest.endsWith('\r')) rest.chop(1);
    char* const bytes = rest.data();
    const qsizetype n = rest.size();
    qsizetype kept = 0;
    for (qsizetype k = 0; k < n; ++k)
      if (bytes[k] != '\r' || k + 1 >= n || bytes[k + 1] != '\n') bytes[kept++] = bytes[k];
    rest.truncate(kept);
    s.Source = TextEncoding::FromUtf8Kept(rest);
  }
  s.FilePath = QDir::isAbsolutePath(path) ? QDir::cleanPath(path) : QFileInfo(path).absoluteFilePath();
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
      return QStringLiteral("it is larger than %1, the most a script may hold")
          .arg(Numbers::Size(Script::Limits::MaxSourceBytes));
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
    // Names alone: the reading tells a folder or a file it cannot read.
    const QString at = folder.absoluteFilePath() + '/';
    const QStringList names = Folders::FilesIn(at);
    const auto count = static_cast<std::size_t>(names.size());
    std::vector<TScript> scripts(count);
    std::vector<ScriptFile::ReadResult> results(count, ScriptFile::ReadResult::Unreadable);
    // A folder of thousands of scripts is read at every start: its files
    // are read side by side, most of each one's time being the system's.
    EachOf(count, [&](std::size_t i) {
      results[i] = ScriptFile::ReadFile(at + names[static_cast<qsizetype>(i)], scripts[i],
                                        ScriptFile::SourceForm::JoinedLines);
    });
    Tab_Script.reserve(static_cast<std::int64_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
      const ScriptFile::ReadResult read = results[i];
      const QString& name = names[static_cast<qsizetype>(i)];
      if (read != ScriptFile::ReadResult::Read) {
        const QString why = ScriptFile::LeftOutReason(read);
        const QString key = at + name + '\n' + why;
        if (!why.isEmpty() && !ScriptFile::toldLeftOut.contains(key)) {
          ScriptFile::toldLeftOut.insert(key);
          leftOut << QStringLiteral("\"%1\": %2.").arg(name, why);
        }
        continue;
      }
      auto script = Ref<TScript>::make(std::move(scripts[i]));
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
