// The page pictures of an annotation sheet: kept beside the object list, in
// no layer's run and never selected.
#include "document/CanvasRenderer.h"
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

void WDessin::Ask_PDFPages_In_View() const {
  if (!pdf.fl_AnnotatePDF) return;
  Guarded("WDessin:Ask_PDFPages_In_View", [&] {
    // As the picture's drawing culls and scales them.
    const double zoom = display.Coef_Zoom * static_cast<double>(display.hiDPI_scale);
    // Zoom divides below. Written as a negated test, this also turns away a NaN, which zoom <= 0
    // would let through.
    if (!(zoom > 0)) return;
    // The right edge of the view in drawing coordinates: a picture 2000 pixels wide at zoom 2 with
    // deltax -100 spans 100 to 1100.
    const double xmax =
        static_cast<double>(CanvasRenderer::Picture_Width(*this)) / zoom - display.deltax;
    const double ymax =
        static_cast<double>(CanvasRenderer::Picture_Height(*this)) / zoom - display.deltay;
    for (long p = 0; p <= pdf.Liste_PDFPages.LastIndex(); ++p) {
      const Ref<Objet_Picture>& page = pdf.Liste_PDFPages[p];
      if (page->ObjetADessiner(-display.deltax, -display.deltay, xmax, ymax)) page->Ask_Page(zoom);
    }
  });
}

// The flag is set first because Show_PDFPages_Drawn does nothing without it. While the view holds
// its picture the flag stays up, so several notices end in a single redraw.
void WDessin::PDFPages_Drawn() {
  pdf.pagesWaiting = true;
  if (!view().HoldsPicture()) Show_PDFPages_Drawn();
}

bool WDessin::Show_PDFPages_Drawn() {
  if (!pdf.pagesWaiting) return false;
  // Lowered before the redraw, so a notice that comes in during it raises the flag again and is
  // not lost.
  pdf.pagesWaiting = false;
  Everything_Changed();
  UpdateWPictAndRedraw();
  return true;
}
