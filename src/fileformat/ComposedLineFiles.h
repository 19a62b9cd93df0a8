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

// Files larger than this are no model file: they are left out unread.
inline constexpr qint64 kMaxFileBytes = qint64{16} << 20;
// A model's number is its place in the library: a file of a higher number
// names no place the library has, and is left out.
inline constexpr qulonglong kMaxModels = 10000;

// The library in the folder, each model at the place its file's number
// gives; nothing when the folder does not exist (the library in memory
// stays). A number below the last model file's that holds no model (a file
// that could not be read whole, a folder, a link, nothing) is a place
// without a model (a nil entry), so that every model keeps its number. The
// folder may be a link to a folder; only regular files named
// "CompositeLine" and a number without leading zeros count, links never.
// A model file that cannot be read whole (damaged, too large, closed to
// the user) is left out and left as it is, and one message names each with
// why. When the folder is missing, the whole library that an earlier
// version's save, cut while it swapped its sibling folders ".new" and
// ".old" in, left there is read from that sibling, which stays as it is.
// What was read is remembered for the folder's next Save.
std::optional<Library> Load(const QString& folder);

// A drawing that is never shown, only to read records into: made as the
// symbol library makes its own, outside the window list.
Ref<WDessin> ScratchDrawing();
// One model read from a model file's text, its records read into scratch;
// none when the text is another model: a record refused (counted in
// scratch's Read_Out_Of_Range) or bytes no number has in the file's own
// lines (numbersDamaged set), or only a part of one: a file that ends
// before its records or options do, a record of a kind no writer writes
// (why, when given, says which).
Ref<Objet_ComposedLine> ReadModel(WDessin& scratch, QIODevice& device,
                                  bool* numbersDamaged = nullptr, QString* why = nullptr);

// One model as its file's text.
QByteArray ModelFileText(Objet_ComposedLine& model);

// Writes the library into the folder (made when missing), or into the
// folder a link there leads to, each model at the number of its place,
// each file replaced whole in one step. A model read from a file of the
// folder (by Load, or written by the last Save) and not changed since is
// not written: its file stays byte for byte, or, where the model now has
// another number (a model before it was deleted), its bytes move there. A
// place without a model writes nothing and touches nothing at its number.
// The files of models no longer in the library go to the trash (one whose
// number another model takes is kept there by that model's save); nothing
// else leaves the folder. Everything else there (the user's notes,
// backups, folders, files the start could not read, files put there since)
// stays: a model whose number is held by one of those, by a folder or by a
// link stops the save before any file is written, and so does a model
// whose text fails; a disk that refuses a write leaves the models of that
// batch of files as they were. Anything but a folder or a link to one
// under the folder's own name is left as it is. False when the library was
// not saved whole; one message then names the folder and what stopped the
// save (a failure of a model's own text is reported as such).
bool Save(const QString& folder, const Library& library);

// Forgets what Load and Save remembered of every folder (a fresh start).
void Forget();

}  // namespace ComposedLineFiles
