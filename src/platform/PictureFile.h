// Picture files written from the drawing: the formats offered, the writer
// format a chosen name asks for, and the write itself, which replaces a file
// only once the whole picture is on disk, its encoding away from the window's
// thread for long work.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QImage>
#include <cstdint>
#include <functional>

namespace PictureFile {

// The file dialog filter of the export formats, PNG first.
QString ExportFilter();
// The writer format for the path's suffix ("png", "jpeg", "bmp", "tiff");
// empty when the suffix names none of them.
QByteArray FormatForPath(const QString& path);
// The suffixes of the formats, PNG's first: what a name typed without one
// is given.
QStringList Suffixes();
// What a write asks between two pieces of its bytes, with the bytes written
// so far: true stops it there.
using WriteStep = std::function<bool(std::int64_t written)>;

// Writes image to path in format; false with error set when it fails
// (memory running short among the causes), and then a file that was there
// is left as it was. With step, the picture is encoded on the program's
// pool (WorkThreads) while this thread writes its bytes into the copy and
// asks step between pieces, so that a large picture's encoding holds no
// window: stopped, false with error empty, nothing written. The bytes are
// those an encoding here writes.
bool Write(const QImage& image, const QString& path, const QByteArray& format, QString& error,
           const WriteStep& step = {});

// For tests: runs an encoding away on the pool's thread, around it (a limit
// on that thread's memory). Nothing in the program sets it.
inline std::function<void(const std::function<void()>& encode)> g_aroundEncoding;

}  // namespace PictureFile
