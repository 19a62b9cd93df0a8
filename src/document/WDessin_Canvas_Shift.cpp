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

// Tries the object the press search took, then the selected objects, then the selectable
// unselected ones, and starts a marquee when none is hit. Points are tested in drawing
// coordinates, with the display offset removed. Only the deselection in the fallback search
// returns false; the other outcomes return true.
bool WDessin::ClicWithArrowAndShift() {
  return Guarded("WDessin:ClicWithArrowAndShift", false, [&]() -> bool {
    gesture.XP = -1;
    gesture.YP = -1;
    const double px = gesture.Pointer.x - display.deltax;
    const double py = gesture.Pointer.y - display.deltay;
    const Ref<Objet_Dessin>& frame = Liste_Objet[0];
    frame->isModif = false;

    // An index left over from an older list names no object: nothing found.
    if (!ToolSupport::ValidObject(*this, snap.First_Attirant)) {
      ToolSupport::StartMarquee(*frame, px, py);
      ToolSupport::DashMarquee(*frame, display.Coef_Zoom);
      Cursors::SetApplicationCursor(QCursor(Qt::PointingHandCursor));
      Module1::cur_Cursor = Cursor::None;
      return true;
    }

    const Ref<Objet_Dessin> found = Liste_Objet[snap.First_Attirant];
    if (found->Clic_On(px, py, snap.sensitivity) &&
        ToolSupport::SelectableLayer(*this, found->Num_Layer)) {
      if (found->isSelected) {
        // Deselectionne_Objet takes a position in Liste_Selected, not an object index: if
        // First_Attirant is 7 and Liste_Selected[2] is 7, it gets 2. The loop stops there, since
        // the removal changes the list being walked.
        for (std::int64_t i = 1; i <= NbSelected; ++i)
          if (Liste_Selected[i] == snap.First_Attirant) {
            Deselectionne_Objet(i);
            UpdateWPictAndRedraw();
            break;
          }
        return true;
      }
      Selectionne_Objet(snap.First_Attirant, true);
      gesture.Objet_Drag = snap.First_Attirant;
      return true;
    }

    // Selected objects come before unselected ones, so where both lie under the pointer the press
    // deselects.
    for (std::int64_t i = 1; i <= NbSelected; ++i)
      if (Liste_Objet[Liste_Selected[i]]->Clic_On(px, py, snap.sensitivity)) {
        Deselectionne_Objet(i);
        UpdateWPictAndRedraw();
        return false;
      }

    // Runs from the highest index down, so of objects 3 and 8 under the pointer, 8 is taken. It
    // stops at 1 because entry 0 is the marquee frame.
    for (std::int64_t n = Dim_Liste; n >= 1; --n) {
      const Ref<Objet_Dessin>& o = Liste_Objet[n];
      if (o->isSelected || !ToolSupport::SelectableLayer(*this, o->Num_Layer)) continue;
      if (o->Clic_On(px, py, snap.sensitivity)) {
        Selectionne_Objet(n, true);
        gesture.Objet_Drag = n;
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
