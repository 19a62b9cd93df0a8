// Operations the canvas handlers reach that do not act (parallels, paste
// special, text editing). One that cannot act ends the press itself, so no
// release is awaited.
#include "document/DocumentEdit.h"
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie.h"

void WDessin::Ferme_EditField_NoStyled() {}

// No plain text editor opens: a leader's text stays as it was made and the
// gesture ends as one undo step, as closing an editor would end it.
void WDessin::EditString_NoStyled(double) {
  Guarded("WDessin:EditString_NoStyled", [&] {
    Fl_Create = false;
    NumStringEdit = 0;
    DocumentEdit(*this).Changed();  // one whole step
  });
}
