// The rounded rectangle on a screen surface and on a PDF page: its outline
// polygon draws fill, fill strokes and outline; the stroke set it builds
// becomes the rounded rectangle's own.
#include "geometry/Geometrie.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Texture.h"
#include "objects/TPointille.h"

void Objet_RRect::PrepareOutline() {
  // Never given Min_Max: the outline takes the stored diameters as they are.
  if (!mPolygon) {
    mPolygon = Geometrie::DoConvertRRectToPolygon(Self());
    mPolygon->isSelected = false;
  }
  Objet_Polygon& p = *mPolygon;
  p.Ep_Trait = Ep_Trait;
  p.CLine = CLine;
  p.CFond = CFond;
  p.TrLine = TrLine;
  p.TrFond = TrFond;
  p.isRempli = isRempli;
  p.hexColorLine = hexColorLine;
  p.hexColorBack = hexColorBack;
  if (isPointille) {
    p.isPointille = true;
    p.SPointille = Ref<TPointille>::make();
    p.SPointille->Affecte(SPointille->valeurs.vec());
  } else {
    p.isPointille = false;
  }
  p.mType_Hatch = mType_Hatch;
  p.mType_Texture = mType_Texture;
  p.textureScale = textureScale;
  // The strokes are made again at every drawing.
  p.baseX0 = -1;
  p.mObj_Texture = nullptr;
}

void Objet_RRect::Dessine(Graphics* g, std::int64_t dx, std::int64_t dy, double z, bool zoomWidth) {
  if (g == nullptr) return;
  Guarded("Objet_RRect:Dessine", [&] {
    PrepareOutline();
    mPolygon->Dessine(g, dx, dy, z, zoomWidth);
    mObj_Texture = mPolygon->mObj_Texture;
    if (isSelected) Dessine_Poignees(g, dx, dy, z);
  });
}

void Objet_RRect::Dessine_inPDF(Graphics* g, PdfDocument* pdf, std::int64_t dx, std::int64_t dy,
                                double z, bool zoomWidth) {
  if (g == nullptr || pdf == nullptr) return;
  Guarded("Objet_RRect:Dessine_inPDF", [&] {
    PrepareOutline();
    mPolygon->Dessine_inPDF(g, pdf, dx, dy, z, zoomWidth);
    mObj_Texture = mPolygon->mObj_Texture;
  });
}
