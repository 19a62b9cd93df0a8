// File > PDF > Export as pdf...: the source PDF of an annotation sheet
// written again, each page's content as it was, with the objects over that
// page drawn on top as vector PDF. Objects are drawn unmoved into a page the
// size of the page as shown; the PDF layer turns that page with its source.
#include <QtCore/QDir>
#include <QtCore/QSaveFile>
#include <cmath>
#include <vector>

#include "core/DialogsUp.h"
#include "core/FileTypes.h"
#include "core/Module1.h"
#include "core/Module1_LineStyle.h"
#include "core/Translation.h"
#include "document/WDessin.h"
#include "fileformat/PdfFiles.h"
#include "objects/Objet_Picture.h"
#include "pdfprint/PdfDocument.h"
#include "pdfprint/PdfOverlay.h"
#include "pdfprint/PdfPageGraphics.h"
#include "pdfprint/PdfSource.h"
#include "platform/Folders.h"
#include "platform/HeldFile.h"
#include "platform/Services.h"
#include "platform/SaveCommit.h"

namespace {

// Printing colours while the pages are drawn, whatever way the export ends.
class PrintingColours {
 public:
  PrintingColours() { Module1::fl_Imprimante = true; }
  ~PrintingColours() { Module1::fl_Imprimante = false; }
  PrintingColours(const PrintingColours&) = delete;
  PrintingColours& operator=(const PrintingColours&) = delete;
};

}  // namespace

bool PdfFiles::FileExportPDF(WDessin& d) {
  Guarded("WDessin:FileExportPDF", [&] {
    Services& ui = Services::instance();
    if (!d.pdf.fl_AnnotatePDF) {
      ui.ShowMessage(QStringLiteral("Only for annotated pdf!"));
      return;
    }
    const std::shared_ptr<const HeldFile> bytes =
        d.pdf.Liste_PDFPages.empty() ? nullptr : d.pdf.Liste_PDFPages[0]->pdf_data.File();
    if (!bytes || bytes->Size() == 0) {
      ui.ShowMessage(QStringLiteral("No pdf data!"));
      return;
    }
    QString path;
    {
      DialogsUp up;
      const FileType* type = FileTypes::pdf();
      path = ui.SaveFile(QString(),
                         QDir(Folders::DialogStart(Module1::previous_folder))
                             .filePath(d.Proposed_File_Name(".pdf")),
                         type ? type->DialogFilter() : QString(), {QStringLiteral("pdf")});
    }
    if (path.isEmpty()) return;

    // The export's own document: its warnings are asked about afresh.
    PdfSource source;
    if (!source.Open(bytes, d.Title())) return;

    d.Deselect_All(true);
    PdfDocument overlay;
    if (!overlay.CreateNewPDF()) {
      ui.ShowMessage(QStringLiteral("Error: ") + overlay.GetErrorMessage());
      return;
    }
    std::vector<bool> onPage(static_cast<std::size_t>(source.PageCount()), false);
    {
      PrintingColours colours;
      double top = 0;
      for (int i = 1; i <= source.PageCount(); ++i) {
        const QSizeF shown = source.DisplayedSize(i);
        const double W = shown.width(), H = shown.height();
        // Each page's place is its picture's: pictures have whole sizes,
        // which the pages' exact heights would drift from.
        double left = 10;
        top += 10;
        if (i - 1 <= d.pdf.Liste_PDFPages.LastIndex()) {
          const Objet_Picture& p = *d.pdf.Liste_PDFPages[i - 1];
          left = std::min(p.LPointsX[0], p.LPointsX[1]);
          top = std::min(p.LPointsY[0], p.LPointsY[1]);
        }
        if (!overlay.AppendPage(std::ceil(W), std::ceil(H))) {
          ui.ShowMessage(QStringLiteral("Error: ") + overlay.GetErrorMessage());
          return;
        }
        PdfPageGraphics* g = overlay.PageGraphics();
        g->SetLineCap(Module1::SetLineCap(d.file.w_LineCap));
        g->SetLineJoin(Module1::SetLineJoin(d.file.w_LineJoin));
        const double right = left + W, bottom = top + H;
        const std::int64_t dx = static_cast<std::int64_t>(std::trunc(-left));
        const std::int64_t dy = static_cast<std::int64_t>(std::trunc(-top));
        for (std::int64_t j :
             d.Objects_Meeting(left - 0.001, top - 0.001, right + 0.001, bottom + 0.001)) {
          const Objet_Dessin& o = *d.Liste_Objet[j];
          if (!o.ObjetADessiner(left, top, right, bottom)) continue;
          o.Dessine_inPDF(g, &overlay, dx, dy, 1.0, true);
          onPage[static_cast<std::size_t>(i - 1)] = true;
        }
        overlay.EndPage();
        top += H;
      }
      if (!overlay.CloseFile()) {
        ui.ShowMessage(QStringLiteral("Error: ") + overlay.GetErrorMessage());
        return;
      }
    }

    QByteArray out;
    if (!PdfOverlay::Write(source, overlay.GetBuffer(), onPage, QStringLiteral("Tarnwick"),
                           QStringLiteral("Tarnwick, annotated PDF"), out))
      return;
    SaveCommit::RecordedSave file(path);
    if (!file.Open() || file.File().write(out) != out.size() || !file.Commit()) {
      ui.ShowMessage(QStringLiteral("Error: ") + file.ErrorString());
      return;
    }
    Module1::previous_folder = QFileInfo(path).absolutePath();
    ui.OpenWithDefaultApplication(path);
  });
  return true;
}
