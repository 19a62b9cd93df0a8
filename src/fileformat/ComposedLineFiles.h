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
// digits count, links never; a file that cannot be read is skipped. When
// the folder is missing, the whole library that an earlier version's save,
// cut while it swapped its sibling folders ".new" and ".old" in, left there
// is read from that sibling, which stays as it is.
std::optional<Library> Load(const QString& folder);

// A drawing that is never shown, only to read records into: made as the
// symbol library makes its own, outside the window list.
Ref<WDessin> ScratchDrawing();
// One model read from a model file's text, its records read into scratch;
// none when the text is another model: a record refused (counted in
// scratch's Read_Out_Of_Range) or bytes no number has in the file's own
// lines (numbersDamaged set).
Ref<Objet_ComposedLine> ReadModel(WDessin& scratch, QIODevice& device,
                                  bool* numbersDamaged = nullptr);

// One model as its file's text.
QByteArray ModelFileText(Objet_ComposedLine& model);

// Writes each model to its file in the folder (made when missing), or in
// the folder a link there leads to, each file replaced whole in one step
// and only when its text changed; the files of models no longer in the
// library go to the trash. Everything else there (the user's notes,
// backups, folders) stays. A model's name held by anything but a regular
// file (a folder, a link) stops the save before any file is written, and
// so does a model whose text fails; a disk that refuses a write leaves the
// models of that batch of files as they were. Anything but a folder or a
// link to one under the folder's own name is left as it is. False when the
// library was not saved whole; one message then names the folder and what
// stopped the save (a failure of a model's own text is reported as such).
bool Save(const QString& folder, const Library& library);

}  // namespace ComposedLineFiles
