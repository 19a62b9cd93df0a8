// Annotation sheets: a PDF's pages as page pictures under the drawing, one
// drawing unit per point, stacked from (10, 10) with 10 units between pages.
// Pages render from the PDF when first drawn, at the zoom they are drawn at,
// by the page renderer (pdfprint/PdfPageProcess.h).
#include <QtCore/QFileInfo>
#include <cmath>

#include "document/WDessin.h"
#include "fileformat/PdfFiles.h"
#include "objects/Objet_Picture.h"
#include "pdfprint/PdfSource.h"
#include "platform/HeldFile.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "platform/Services.h"

namespace {

// What a page shows until it is first drawn: white, stretched over the page.
Ref<Picture> BlankPage() {
  static const Ref<Picture> blank = [] {
    QImage white(1, 1, QImage::Format_RGB32);
    white.fill(Qt::white);
    return Ref<Picture>::make(white);
  }();
  return blank;
}

}  // namespace

void PdfFiles::ImportPDFtoAnnotate(WDessin& d, const QString& file) {
  QString error;
  std::shared_ptr<const HeldFile> held = PdfSource::Hold(file, error);
  auto pdf = Ref<PdfSource>::make();
  // A file refused (the user has been told) leaves a sheet without pages.
  if (held && held->Size() > 0)
    pdf->Open(std::move(held), QFileInfo(file).fileName());
  else if (!error.isEmpty())
    Services::instance().ShowMessage(error);
  ImportPDFtoAnnotate(d, pdf);
}

void PdfFiles::ImportPDFtoAnnotate(WDessin& d, const Ref<PdfSource>& pdf) {
  d.pdf.fl_AnnotatePDF = true;
  d.drawing.Fl_Plan = false;
  d.drawing.Cahier_Fl_NPage = false;
  d.pdf.pdfGbl = pdf;
  d.pdf.Liste_PDFPages.clear();
  d.pdf.Stored_PDF.reset();
  const int n = pdf->PageCount();
  double top = 0;
  for (int i = 1; i <= n; ++i) {
    // Whole points, as a page rendered at zoom 1 would measure.
    const QSizeF size = pdf->DisplayedSize(i);
    const double w = std::max(1.0, std::trunc(size.width()));
    const double h = std::max(1.0, std::trunc(size.height()));
    top += 10;
    d.Add_PDFPage(BlankPage(), 10, top, w + 10, h + top, QString());
    top += h;
    if (static_cast<double>(d.display.Largeur_Dessin_initiale) < w)
      d.display.Largeur_Dessin_initiale = Numbers::ToInt64(w);
    Objet_Picture& page = *d.pdf.Liste_PDFPages[i - 1];
    // The PDF as the source holds it: its text is made as a save writes it.
    if (i == 1) page.pdf_data = PdfData(pdf->File());
    page.Texte = QStringLiteral("fl_AnnotatePDF");
    page.numPDFPage = i;
    page.pdfSource = pdf.shared();
  }
  d.display.Largeur_Dessin_initiale += 20;
  d.display.Hauteur_Dessin_initiale = Numbers::ToInt64(std::trunc(top + 10));
  // A page that comes after the paint that asked for it is shown by the
  // sheet's next paint; the source may outlive the sheet.
  pdf->SetPageDrawn([sheet = d.weak_from_this()] {
    if (const std::shared_ptr<WDessin> d = sheet.lock()) d->PDFPages_Drawn();
  });
  d.Objects_Changed();
}
