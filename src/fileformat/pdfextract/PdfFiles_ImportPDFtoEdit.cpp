// File > PDF > Extract from a pdf...: every page of a PDF as editable
// objects, a layer per page, the pages stacked one below another.
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRectF>
#include <cmath>
#include <optional>

#include "core/Translation.h"
#include "document/DocumentEdit.h"
#include "document/LayerNames.h"
#include "document/WDessin.h"
#include "fileformat/DocumentFile.h"
#include "fileformat/PdfFiles.h"
#include "fileformat/pdfextract/PdfContentParser.h"
#include "fileformat/pdfextract/PdfContentWalker.h"
#include "fileformat/pdfextract/PdfExtract.h"
#include "objects/Objet_Texture.h"
#include "pdfprint/PdfSource.h"
#include "platform/HeldFile.h"
#include "platform/Numbers.h"
#include "platform/Services.h"
#include "platform/WorkStop.h"
#include "tools/Transforms.h"

namespace PdfExtract {

PagesRead ReadPages(WDessin& d, PdfSource& source) {
  PagesRead read;
  PdfContentParser parser;
  parser.wDes = &d;
  parser.pdf = &source;
  DocumentEdit edit(d, DocumentEdit::NoUndo);
  parser.edit = &edit;
  const int n = source.PageCount();
  read.pages = n;
  d.pdf.pdfOffsetY = 0;
  // The names are kept from one page to the next, and the list is put in
  // layer order once at the end: a page per layer stays linear in pages.
  LayerNames names(d);
  // One budget for the whole file, across its pages and forms.
  PdfContentWalker::Budget budget;
  // The extraction's own stop, in its progress window as a print's: the
  // bar moves with the pages, and its Cancel, or Escape, stops the
  // extraction at its next step.
  const auto pageText = [n](int i) {
    return QStringLiteral("Page %1 of %2").arg(Numbers::Count(i), Numbers::Count(n));
  };
  std::optional<WorkStop> stop(std::in_place, Translation::dc_ExtractPDfprogress(), pageText(1));
  stop->SetProgress(0, n);
  budget.stopAsked = [&stop] { return stop->Step(); };
  for (int i = 1; i <= n; ++i) {
    stop->SetText(pageText(i));
    stop->SetProgress(i - 1, n);
    if (i > 1) {
      Layers::Append_New(d, names);
      d.drawing.Actif_Layer = d.drawing.Tab_Layers.LastIndex();
    }
    // The shown box, y upward: its lower-left corner is the page's origin.
    const QRectF box = source.CropBox(i);
    d.pdf.pdfOffsetY = d.pdf.pdfOffsetY + 10;
    d.pdf.pdfHPage = std::fabs(box.bottom() - box.top());
    const double width = std::fabs(box.right() - box.left());
    if (static_cast<double>(d.display.Largeur_Dessin_initiale) < width)
      d.display.Largeur_Dessin_initiale = Numbers::ToInt64(std::trunc(width));
    read.offsets.push_back(d.pdf.pdfOffsetY);
    read.heights.push_back(d.pdf.pdfHPage);
    // Each page starts from the initial graphics state, its origin at the
    // lower-left corner of its shown box.
    parser.Start_Page(PdfMatrix(1, 0, 0, 1, -box.left(), -box.top()));
    PdfContentWalker walker(parser, budget);
    if (!walker.WalkPage(source, i)) ++read.failedPages;
    if (budget.reached == PdfContentWalker::Budget::Stopped)
      parser.Drop_Text();
    else
      parser.Flush_Text();
    edit.Objects_Changed();
    d.pdf.pdfOffsetY = d.pdf.pdfOffsetY + d.pdf.pdfHPage;
    if (budget.Reached()) break;
    if (walker.Stopped() || source.ReportWarnings() < 0) break;
  }
  read.limit = budget.reached;
  read.passedOver = budget.PassedOver();
  // Its window gone first: the message is the last word of the work.
  budget.stopAsked = nullptr;
  stop.reset();
  if (budget.Reached()) {
    // The time the message waits for the user is not the reading's.
    Services& ui = Services::instance();
    const std::int64_t shown = ui.Ticks();
    ui.ShowMessage(budget.Message());
    source.Events().AskedTicks += ui.Ticks() - shown;
  }
  return read;
}

void ReadContent(WDessin& d, const QByteArray& content) {
  PdfContentParser parser;
  parser.wDes = &d;
  DocumentEdit edit(d, DocumentEdit::NoUndo);
  parser.edit = &edit;
  d.pdf.pdfOffsetY = 10;
  d.pdf.pdfHPage = 842;
  parser.Start_Page(PdfMatrix());
  PdfContentWalker walker(parser);
  walker.WalkContent(content);
  parser.Flush_Text();
  edit.Objects_Changed();
}

void EndPages(WDessin& d) {
  d.pdf.fl_AnnotatePDF = false;
  d.drawing.Fl_Plan = true;
  d.drawing.Actif_Layer = 0;
  d.display.Largeur_Dessin_initiale = d.display.Largeur_Dessin_initiale + 20;
  d.display.Hauteur_Dessin_initiale = Numbers::ToInt64(std::trunc(10 + d.pdf.pdfOffsetY));
}

void Finish(WDessin& d, int pages, int turn) {
  {
    DocumentEdit edit(d, DocumentEdit::NoUndo);
    DocumentFile::Fini_OpenFile(d, true, 0);
    d.Ordonne_Liste();
    if (pages == 1 && turn != 0) Transforms::DoRotateAll(d, turn / 57.29577951308232);
    d.CalculDimDessin(5);
    d.UpDate_Dim_Dessin();
    if (pages == 1) d.DoZoomObjects();
    edit.Objects_Changed();
    edit.Redraw_Whole();
  }
  // The history restarts with the drawing as read, unchanged.
  d.Reset_UndoData();
}

std::int64_t EquivalentLines(const WDessin& d) {
  std::int64_t total = 0;
  for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) {
    const Objet_Dessin& o = *d.Liste_Objet[i];
    switch (o.Return_type()) {
      case 1: total += 1; break;
      case 2: total += 4; break;
      case 7: total += static_cast<std::int64_t>(o.LPointsX.LastIndex()) + 1; break;
      case 10: {
        const auto* t = dynamic_cast<const Objet_Texture*>(&o);
        if (t) total += (static_cast<std::int64_t>(t->Tabx.LastIndex()) + 1) / 2;
        break;
      }
      default: break;
    }
  }
  return total;
}

bool OpenSource(PdfSource& source, const QString& file) {
  QString refused;
  std::shared_ptr<const HeldFile> held = PdfSource::Hold(file, refused);
  if (!held) {
    Services::instance().ShowMessage(refused);
    return false;
  }
  return source.Open(std::move(held), QFileInfo(file).fileName());
}

}  // namespace PdfExtract

std::int64_t PdfFiles::ImportPDFtoEdit(WDessin& d, const QString& file) {
  // A file that cannot be read gives no pages.
  PdfSource source;
  PdfExtract::OpenSource(source, file);
  return ImportPDFtoEdit(d, source);
}

std::int64_t PdfFiles::ImportPDFtoEdit(WDessin& d, PdfSource& source, QString* passedOver) {
  d.pdf.fl_AnnotatePDF = true;
  d.drawing.Fl_Plan = false;
  d.drawing.Cahier_Fl_NPage = false;
  if (source.IsOpen()) {
    const PdfExtract::PagesRead read = PdfExtract::ReadPages(d, source);
    if (passedOver) *passedOver = read.passedOver;
  }
  const int n = source.PageCount();
  const int turn = n == 1 ? source.Rotation(1) : 0;

  PdfExtract::EndPages(d);
  PdfExtract::Finish(d, n, turn);
  return PdfExtract::EquivalentLines(d);
}
