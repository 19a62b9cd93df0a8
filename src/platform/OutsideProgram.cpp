/*
 * Runs a program to its end or its time limit and sorts the result into an Outcome; two separate
 * checks tell whether a file starts like DXF and whether it holds more than a placeholder.
 */
#include "platform/OutsideProgram.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <algorithm>
#include <limits>

#include "platform/Folders.h"

namespace OutsideProgram {

Outcome Run(const QString& program, const QStringList& arguments, const QString& folder,
            qint64 limitMs) {
  QProcess process;
  process.setProgram(program);
  process.setArguments(arguments);
  process.setWorkingDirectory(folder);
  // Nothing to read from us, and output nobody reads must not fill a pipe
  // and hold the program.
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  process.start();
  // A limit of 0 or less becomes 1 ms, since QProcess takes -1 as no limit at all.
  const int wait =
      static_cast<int>(std::clamp<qint64>(limitMs, 1, std::numeric_limits<int>::max()));
  if (!process.waitForStarted(std::min(wait, 60000))) return Outcome::NotStarted;
  if (!process.waitForFinished(wait)) {
    // waitForFinished also answers false for a process that has already ended; only one still
    // running counts as timed out, the other is judged by its exit below.
    if (process.state() != QProcess::NotRunning) {
      process.kill();
      process.waitForFinished(5000);
      return Outcome::TimedOut;
    }
  }
  if (process.exitStatus() == QProcess::CrashExit) return Outcome::Crashed;
  return process.exitCode() == 0 ? Outcome::Done : Outcome::Failed;
}

PrivateFolder::PrivateFolder()
    : FileGate::PrivateFolder(Folders::Temporary(), QStringLiteral("TarnwickConvert-")) {}

bool BeginsLikeDxf(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  QByteArray code;
  while (!file.atEnd() && code.isEmpty()) code = file.readLine(256).trimmed();
  if (code == "999") return true;
  if (code != "0") return false;
  return file.readLine(256).trimmed().compare("SECTION", Qt::CaseInsensitive) == 0;
}

bool IsProduct(const QString& path, const QByteArray& placeholder) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() == 0) return false;
  // Two bytes allow for a CRLF: with a placeholder of 5 bytes, a file of 8 is a product unread,
  // one of 7 is compared.
  if (file.size() > placeholder.size() + 2) return true;
  return file.readAll().trimmed() != placeholder;
}

}  // namespace OutsideProgram
