/*
 * Backs out of a file opening that ran out of memory: it restores the front drawing, empties the
 * one being made, tells the user unless that was done, and then closes and releases it.
 */
#include "document/DocumentFiles.h"

#include <QtCore/QFileInfo>

#include "core/Module1.h"
#include "document/DocumentEdit.h"
#include "document/DrawingView.h"
#include "document/WDessin.h"
#include "platform/Services.h"

namespace DocumentFiles {

void Refuse_Short_Of_Memory(Ref<WDessin>& made, const QString& path, WDessin* front,
                            bool told) {
  Module1::Activ_FDessin = front;
  if (made) {
    // Cleared only when it points at this drawing; a pointer to another is kept.
    if (Module1::FDessin == made.get()) Module1::FDessin = nullptr;
    // What the drawing holds is let go before the message asks for more.
    Guarded("WDessin:Open_File", [&] {
      DocumentEdit edit(*made, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
      edit.Truncate(0);
    });
  }
  if (!told)
    Services::instance().ShowMessage(QFileInfo(path).fileName() + "\r" +
                                     "There is not enough memory to read this file; it was not "
                                     "opened.");
  if (made) Guarded("WDessin:Open_File", [&] { made->view().CloseWindow(); });
  // Released last, since closing the window still goes through this reference.
  made = Ref<WDessin>();
}

}  // namespace DocumentFiles
