// Picture files written from the drawing: the formats offered, the writer
// format a chosen name asks for, and the write itself, which replaces a file
// only once the whole picture is on disk.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QImage>

namespace PictureFile {

// The file dialog filter of the export formats, PNG first.
QString ExportFilter();
// The writer format for the path's suffix ("png", "jpeg", "bmp", "tiff");
// empty when the suffix names none of them.
QByteArray FormatForPath(const QString& path);
// The suffixes of the formats, PNG's first: what a name typed without one
// is given.
QStringList Suffixes();
// Writes image to path in format; false with error set when it fails,
// and then a file that was there is left as it was.
bool Write(const QImage& image, const QString& path, const QByteArray& format, QString& error);

}  // namespace PictureFile
