#include "platform/PictureFile.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtGui/QImageWriter>
#include <array>

#include "platform/FileMessages.h"
#include "platform/SaveCommit.h"

namespace PictureFile {

namespace {

struct Format {
  const char* writer;
  const char* caption;
  std::array<const char*, 2> suffixes;
};

constexpr std::array<Format, 4> kFormats = {{
    {"png", "PNG", {"png", nullptr}},
    {"jpeg", "JPEG", {"jpg", "jpeg"}},
    {"bmp", "BMP", {"bmp", nullptr}},
    {"tiff", "TIFF", {"tif", "tiff"}},
}};

}  // namespace

QString ExportFilter() {
  QStringList parts;
  for (const Format& f : kFormats) {
    QStringList patterns;
    for (const char* s : f.suffixes)
      if (s) patterns << QStringLiteral("*.") + QLatin1String(s);
    parts << QStringLiteral("%1 (%2)").arg(QLatin1String(f.caption), patterns.join(' '));
  }
  return parts.join(QStringLiteral(";;"));
}

QByteArray FormatForPath(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  for (const Format& f : kFormats)
    for (const char* s : f.suffixes)
      if (s && suffix == QLatin1String(s)) return f.writer;
  return {};
}

QStringList Suffixes() {
  QStringList all;
  for (const Format& f : kFormats)
    for (const char* s : f.suffixes)
      if (s) all << QLatin1String(s);
  return all;
}

bool Write(const QImage& image, const QString& path, const QByteArray& format, QString& error) {
  if (!QImageWriter::supportedImageFormats().contains(format)) {
    error =
        QStringLiteral("No writer for %1 pictures is installed.").arg(QString::fromLatin1(format));
    return false;
  }
  // The reasons the system gives name no file: the message does.
  auto failed = [&](const QString& reason) {
    error = QStringLiteral("\"%1\" could not be written: %2")
                .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), reason);
    return false;
  };
  if (const QString why = FileMessages::NotReplaceable(path); !why.isEmpty()) return failed(why);
  SaveCommit::RecordedSave file(path);
  if (!file.Open()) return failed(file.ErrorString());
  QImageWriter writer(&file.File(), format);
  // The writer's words for a device that failed say nothing; a full disk
  // is told as every write tells it.
  if (!writer.write(image))
    return failed(
        FileMessages::WriteFailureIn(QFileInfo(path).absolutePath(), writer.errorString()));
  if (!file.Commit()) return failed(FileMessages::WriteFailure(file.ErrorString()));
  return true;
}

}  // namespace PictureFile
