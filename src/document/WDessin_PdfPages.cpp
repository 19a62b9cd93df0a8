// The page pictures of an annotation sheet: kept beside the object list, in
// no layer's run and never selected.
#include "document/WDessin.h"
#include "objects/Objet_Picture.h"

void WDessin::Add_PDFPage(const Ref<Picture>& picture, double x1, double y1, double x2, double y2,
                          const QString& text) {
  Guarded("WDessin:Add_PDFPage", [&] {
    auto page = Objet_Dessin::Make<Objet_Picture>();
    page->MPict = picture;
    page->Ech_Obj = file.w_Data_Prefs->echelle;
    page->LPointsX[0] = x1;
    page->LPointsY[0] = y1;
    page->LPointsX[1] = x2;
    page->LPointsY[1] = y2;
    page->Texte = text;
    page->Num_Layer = drawing.Actif_Layer;
    page->Min_Max();
    pdf.Liste_PDFPages.Append(page);
  });
}
