// The composed-line library on disk: one text file "CompositeLine<p>" per
// model p in a folder, each its length, its object count, its objects as
// document records and one option per object.
#pragma once

#include <QtCore/QString>
#include <optional>

class QIODevice;
class WDessin;

#include "objects/Objet_ComposedLine.h"

namespace ComposedLineFiles {

using Library = CheckedArray<Ref<Objet_ComposedLine>>;

// Files larger than this are no model file: they are skipped unread.
inline constexpr qint64 kMaxFileBytes = qint64{16} << 20;

// The library in the folder, in the order of the files' numbers; nothing
// when the folder does not exist (the library in memory stays). The folder
// may be a link to a folder; only regular files named "CompositeLine" and
// digits count, links never; a file that cannot be read is skipped. A save
// cut between its two renames is first taken back: a missing folder beside
// a whole ".new" or ".old" takes that folder's place.
std::optional<Library> Load(const QString& folder);

// A drawing that is never shown, only to read records into: made as the
// symbol library makes its own, outside the window list.
Ref<WDessin> ScratchDrawing();
// One model read from a model file's text, its records read into scratch.
Ref<Objet_ComposedLine> ReadModel(WDessin& scratch, QIODevice& device);

// One model as its file's text.
QByteArray ModelFileText(Objet_ComposedLine& model);

// Writes the whole library into a sibling folder first and puts it in the
// folder's place only once every file is written, so that a save failing
// part-way leaves the previous folder whole. A link to a folder is written
// through: its model files are replaced once all are written, and the
// user's other files there stay. Anything else under the name (a file, a
// link to no folder) is left as it is. Nothing is removed through a link.
// False when nothing changed; one message then names the folder and what
// stopped the save (a failure of a model's own text is reported as such).
bool Save(const QString& folder, const Library& library);

}  // namespace ComposedLineFiles
