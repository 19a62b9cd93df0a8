// How the drawing reaches its file routines, which live above it: the
// periodic save, the close question, the status bar's save button, the
// question about a file changed on disk and the library palette save and
// open through these. Start-up fills them with the native document file's
// routines and the application's opening; until then a save writes nothing
// and answers false (a window asked to close stays open), an open reads
// nothing.
#pragma once

#include <QtCore/QString>
#include <functional>

#include "platform/RuntimeFailure.h"

class QFileInfo;
class WDessin;

namespace DocumentFiles {

struct Links {
  // Saves the drawing; true when it was written.
  std::function<bool(WDessin&, bool saveAs, bool keepMenuItem, bool asModel)> Enregistre_Fichier =
      [](WDessin&, bool, bool, bool) { return false; };
  // Reads a drawing or model file into a new drawing.
  std::function<void(WDessin&, const QFileInfo&, bool interactive)> Open_File =
      [](WDessin&, const QFileInfo&, bool) {};
  // Opens the drawing's file again, in a window of its own in this one's
  // place, and closes this one once the file was read whole; false when
  // it was not, and this drawing stays as it was.
  std::function<bool(WDessin&)> Reopen = [](WDessin&) { return false; };
  // What the reader says of a file it read damaged or cut.
  std::function<QString(const WDessin&, const QString& name)> Read_Damage_Message =
      [](const WDessin&, const QString& name) { return name; };
  // What the reader says of the file at path when a save into it was cut
  // short; empty for any other.
  std::function<QString(const QString& path)> Cut_Save_Said = [](const QString&) {
    return QString();
  };
};
inline Links links;

// The opening of the file at path ran short of memory (its reading, or the
// making of its window, made or not): what the drawing made for it holds
// goes first, so that the words can be told, then the user is told which
// file and why, before its window closes (while the message is up the
// program must not find itself without a drawing and end). The front
// drawing becomes front again; made is left empty. Told: the shortfall was
// told already (by a handler the opening went through), and is not again.
void Refuse_Short_Of_Memory(Ref<WDessin>& made, const QString& path, WDessin* front,
                            bool told = false);

}  // namespace DocumentFiles
