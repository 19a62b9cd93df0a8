// The oval on a screen surface and on a PDF page: its outline polygon draws
// the fill and the outline, then the oval draws its fill strokes over them,
// clipped to the exact ellipse.
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_Texture.h"
#include "objects/TPointille.h"

namespace {

// The oval's current look, copied into its outline so that a change shows
// without a new outline.
void CopyLook(const Objet_Dessin& from, Objet_Dessin& to) {
  to.Ep_Trait = from.Ep_Trait;
  to.CLine = from.CLine;
  to.CFond = from.CFond;
  to.TrLine = from.TrLine;
  to.TrFond = from.TrFond;
  to.isRempli = from.isRempli;
  to.hexColorLine = from.hexColorLine;
  to.hexColorBack = from.hexColorBack;
  if (from.isPointille) {
    to.isPointille = true;
    to.SPointille = Ref<TPointille>::make();
    to.SPointille->Affecte(from.SPointille->valeurs.vec());
  } else {
    to.isPointille = false;
  }
}

}  // namespace

void Objet_Oval::Dessine(Graphics* g, std::int64_t dx, std::int64_t dy, double z, bool zoomWidth) {
  if (g == nullptr) return;
  Guarded("Objet_Oval:Dessine", [&] {
    // An oval never given Min_Max gets a coarser outline here.
    if (!mPolygon) BuildOutline(0.06);
    CopyLook(*this, *mPolygon);
    mPolygon->Dessine(g, dx, dy, z, zoomWidth);
    Update_FillStrokes(true);
    if (mObj_Texture) mObj_Texture->Dessine(g, dx, dy, z, zoomWidth);
    if (isSelected) Dessine_Poignees(g, dx, dy, z);
  });
}

void Objet_Oval::Dessine_inPDF(Graphics* g, PdfDocument* pdf, std::int64_t dx, std::int64_t dy,
                               double z, bool zoomWidth) {
  if (g == nullptr || pdf == nullptr) return;
  Guarded("Objet_Oval:Dessine_inPDF", [&] {
    // An oval never given Min_Max gets a coarser outline here.
    if (!mPolygon) BuildOutline(0.06);
    CopyLook(*this, *mPolygon);
    mPolygon->Dessine_inPDF(g, pdf, dx, dy, z, zoomWidth);
    Update_FillStrokes(true);
    if (mObj_Texture) mObj_Texture->Dessine_inPDF(g, pdf, dx, dy, z, zoomWidth);
  });
}
