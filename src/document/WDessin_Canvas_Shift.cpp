// The arrow tool's press with Shift held: adds objects to the selection or
// takes them out, or starts a marquee that keeps the selection.
#include <QtGui/QCursor>
#include <vector>

#include "core/CursorId.h"
#include "core/TPointille.h"
#include "document/DocumentHost.h"
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie.h"
#include "platform/Numbers.h"

bool WDessin::ClicWithArrowAndShift() {
  return Guarded("WDessin:ClicWithArrowAndShift", false, [&]() -> bool {
    XP = -1;
    YP = -1;
    const double px = Pointer.x - deltax;
    const double py = Pointer.y - deltay;
    const Ref<Objet_Dessin>& frame = Liste_Objet[0];
    frame->isModif = false;

    // An index left over from an older list names no object: nothing found.
    if (!ToolSupport::ValidObject(*this, First_Attirant)) {
      ToolSupport::StartMarquee(*frame, px, py);
      ToolSupport::DashMarquee(*frame, Coef_Zoom);
      Cursors::SetApplicationCursor(QCursor(Qt::PointingHandCursor));
      Module1::cur_Cursor = Cursor::None;
      return true;
    }

    const Ref<Objet_Dessin> found = Liste_Objet[First_Attirant];
    if (found->Clic_On(px, py, sensitivity) &&
        ToolSupport::SelectableLayer(*this, found->Num_Layer)) {
      if (found->isSelected) {
        for (std::int64_t i = 1; i <= NbSelected; ++i)
          if (Liste_Selected[i] == First_Attirant) {
            Deselectionne_Objet(i);
            UpdateWPictAndRedraw();
            break;
          }
        return true;
      }
      Selectionne_Objet(First_Attirant, true);
      Objet_Drag = First_Attirant;
      return true;
    }

    for (std::int64_t i = 1; i <= NbSelected; ++i)
      if (Liste_Objet[Liste_Selected[i]]->Clic_On(px, py, sensitivity)) {
        Deselectionne_Objet(i);
        UpdateWPictAndRedraw();
        return false;
      }

    for (std::int64_t n = Dim_Liste; n >= 1; --n) {
      const Ref<Objet_Dessin>& o = Liste_Objet[n];
      if (o->isSelected || !ToolSupport::SelectableLayer(*this, o->Num_Layer)) continue;
      if (o->Clic_On(px, py, sensitivity)) {
        Selectionne_Objet(n, true);
        Objet_Drag = n;
        return true;
      }
    }

    ToolSupport::StartMarquee(*frame, px, py);
    Cursors::SetApplicationCursor(QCursor(Qt::PointingHandCursor));
    Module1::cur_Cursor = Cursor::None;
    Dessine_All();
    return true;
  });
}
