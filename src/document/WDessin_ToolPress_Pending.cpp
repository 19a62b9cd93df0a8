// Operations the drawing-tool press calls that do not act yet (command
// line, composed lines, dimension tools): each leaves the press sound and
// the drawing as it was.
#include "core/Module1.h"
#include "core/ToolId.h"
#include "core/Tools_Palette.h"
#include "document/WDessin.h"
#include "objects/Objet_Arc.h"
#include "platform/Services.h"

// --- Command line ------------------------------------------------------------------

// No typed command can wait for its points until the command line is built.
bool WDessin::Command_Waiting() const { return false; }
void WDessin::Command_SetPoint(const QString&, const QString&) {}

// --- Composed lines --------------------------------------------------------------------

// There are no composed-line objects yet: nothing is added, and the press
// that asked for one ends without creating anything.
void WDessin::Add_ComposedLine(std::int64_t, double, double, double, double, const ObjectStyle&) {}

// --- Dimension tools -----------------------------------------------------------------

void WDessin::DoToolCotation() {
  Guarded("WDessin:DoToolCotation", [&] {
    if (Fl_CoteS || Fl_CoteM) return;
    const Ref<Objet_Dessin> line = Liste_Objet[Dim_Liste];
    Clic_x1 = line->LPointsX[0];
    Clic_y1 = line->LPointsY[0];
    Clic_x2 = line->LPointsX[1];
    Clic_y2 = line->LPointsY[1];
    dim_Liste_ -= 1;
    liste_Objet_.Remove(Dim_Liste + 1);
    Objects_Changed();
    nbSelected_ = 0;
    liste_Selected_.Redim(0);
    if (!Module1::mTools_Palette) throw NilObjectException();
    const std::int64_t tool = Module1::mTools_Palette->Tool_Selected;
    const bool arcSnapped = Last_Attirant >= 0 && Last_Attirant <= Dim_Liste &&
                            Liste_Objet[Last_Attirant].as<Objet_Arc>();
    if (Clic_x1 == Clic_x2 && Clic_y1 == Clic_y2 &&
        (tool != Tool::DimensionAngular || !arcSnapped)) {
      Module1::mTools_Palette->DoSelectTools(Tool::Arrow);
      Update_Mouse_Cursor();
    } else if (tool == Tool::DimensionSingle) {
      Fl_CoteS = true;
    } else if (tool == Tool::DimensionMultiple) {
      Fl_CoteS = true;
      Fl_CoteM = true;
    } else if (tool == Tool::DimensionAngular && Last_Attirant > 0) {
      Fl_Cote_Angulaire = DoToolCotation_Angulaire();
    }
  });
}

// Angular dimensions cannot be built yet: no pair of objects qualifies.
bool WDessin::DoToolCotation_Angulaire() {
  Services::instance().Beep();
  Services::instance().Beep();
  return false;
}
