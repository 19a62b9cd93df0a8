// Moving the selection by an offset, the primitive behind placements that
// first select objects and then shift them into place.
#include <QtGui/QCursor>

#include "core/CursorId.h"
#include "document/DocumentEdit.h"
#include "document/DocumentHost.h"
#include "document/WDessin.h"
#include "document/WDessin_ToolSupport.h"

void WDessin::Liste_Move(double dx, double dy, bool refreshCanvas, bool withUndo) {
  Guarded("WDessin:Liste_move", [&] {
    DocumentEdit edit(*this, (withUndo ? DocumentEdit::Default : DocumentEdit::NoUndo) |
                                 (refreshCanvas ? DocumentEdit::Default : DocumentEdit::NoRepaint));
    if (withUndo) {
      Cursors::SetApplicationCursor(QCursor(Qt::WaitCursor));
      Module1::cur_Cursor = Cursor::None;
    }
    // A locked object beeps and stays; the others go on moving.
    for (std::int64_t i = 1; i <= NbSelected; ++i) Liste_Objet[Liste_Selected[i]]->Deplace(dx, dy);
    edit.Objects_Changed();
    // A move records a whole snapshot.
    edit.Changed();
    if (withUndo) Update_Mouse_Cursor();
  });
}
