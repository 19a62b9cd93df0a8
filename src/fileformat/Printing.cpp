// File > Page setup... and File > Print...: the page setup kept with the
// drawing, and the drawing printed as a plan's grid of pages or as one
// printable layer per sheet, through the objects' own drawing at the
// printer's resolution.
#include "fileformat/Printing.h"

#include <QtCore/QDir>
#include <QtCore/QEvent>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QSaveFile>
#include <QtGui/QPageLayout>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPageSetupDialog>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QLineEdit>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "core/DialogsUp.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "document/DialogLayers.h"
#include "document/DocumentHost.h"
#include "document/Layer.h"
#include "document/WDessin.h"
#include "objects/Objet_Dessin.h"
#include "platform/FileEntry.h"
#include "platform/FileMessages.h"
#include "platform/Folders.h"
#include "platform/Graphics.h"
#include "platform/Keys.h"
#include "platform/Numbers.h"
#include "platform/PrinterSetup.h"
#include "platform/SaveCommit.h"
#include "platform/Services.h"
#include "platform/WorkStop.h"

namespace {

// Whether a PDF file ends as every whole PDF ends: the printer reports no
// failed write, so a full disk shows only in a file cut short.
bool PdfFileComplete(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const qint64 size = f.size();
  if (size <= 0 || !f.seek(std::max<qint64>(0, size - 1024))) return false;
  return f.readAll().contains("%%EOF");
}

// The view and flags printing replaces: put back on every way out, and
// meanwhile while the windows paint between two steps of the print.
class PrintState {
 public:
  explicit PrintState(WDessin& d) : d_(d), screen_(Take(d)) {}
  ~PrintState() {
    Put(screen_);
    Module1::fl_Imprimante = false;
    d_.display.deltax = -static_cast<double>(d_.display.ScrollBar1.Value);
    d_.display.deltay = -static_cast<double>(d_.display.ScrollBar2.Value);
  }
  PrintState(const PrintState&) = delete;
  PrintState& operator=(const PrintState&) = delete;

  // The screen's values while the events run (true), the print's again
  // after (false).
  void Aside(bool screen) {
    if (screen) {
      print_ = Take(d_);
      Put(screen_);
    } else {
      Put(print_);
    }
  }

 private:
  struct Values {
    double zoom = 1, dx = 0, dy = 0;
    std::int64_t width = 0, height = 0;
    bool zoomWidth = false, printing = false;
  };
  static Values Take(const WDessin& d) {
    return {d.display.Coef_Zoom,      d.display.deltax,
            d.display.deltay,         d.display.Largeur_Dessin,
            d.display.Hauteur_Dessin, d.file.w_Data_Prefs->fl_zoom_lineWidth,
            Module1::fl_Imprimante};
  }
  void Put(const Values& v) {
    d_.display.Coef_Zoom = v.zoom;
    d_.display.deltax = v.dx;
    d_.display.deltay = v.dy;
    d_.display.Largeur_Dessin = v.width;
    d_.display.Hauteur_Dessin = v.height;
    d_.file.w_Data_Prefs->fl_zoom_lineWidth = v.zoomWidth;
    Module1::fl_Imprimante = v.printing;
  }

  WDessin& d_;
  Values screen_;
  Values print_;
};

// Pages of size page along a drawing of size total, at least one.
std::int64_t PagesAlong(double page, double total) {
  if (page >= total) return 1;
  std::int64_t n = static_cast<std::int64_t>(std::trunc(total / page));
  if (static_cast<double>(n) * page < total) n += 1;
  return n;
}

// How far a plan's printed objects (those of its visible layers) reach
// from the print area's corner: the farthest right and down, (0, 0) when
// it has none, and whether any lies left of or above that corner, where
// no page of the grid reaches.
struct PrintedReach {
  QSizeF farthest;
  bool beforeCorner = false;
};

PrintedReach ReachOfObjects(const WDessin& d) {
  PrintedReach reach;
  double right = 0, bottom = 0;
  const double dx = static_cast<double>(d.display.Print_dx);
  const double dy = static_cast<double>(d.display.Print_dy);
  for (long m = 0; m <= d.drawing.Tab_Layers.LastIndex(); ++m) {
    const Layer& layer = *d.drawing.Tab_Layers[m];
    if (!layer.Fl_Visible) continue;
    for (std::int64_t i = layer.first_object; i < layer.first_object + layer.nombre_object; ++i) {
      const Objet_Dessin& o = *d.Liste_Objet[i];
      right = std::max(right, o.Max_x - dx);
      bottom = std::max(bottom, o.Max_y - dy);
      if (o.Min_x < dx || o.Min_y < dy) reach.beforeCorner = true;
    }
  }
  reach.farthest = {right, bottom};
  return reach;
}

// The most pages the drawing-size dialog takes each way.
constexpr std::int64_t kProposedPagesMax = 1000;

// More pages than a person would want printed without being asked.
constexpr std::int64_t kPagesWithoutAsking = 50;

// Objects drawn on one sheet between two steps of the print.
constexpr std::int64_t kObjectsBetweenSteps = 2048;

// a × b, or the largest count when it is larger.
std::int64_t PagesTimes(std::int64_t a, std::int64_t b) {
  if (a > 0 && b > std::numeric_limits<std::int64_t>::max() / a)
    return std::numeric_limits<std::int64_t>::max();
  return a * b;
}

// Whether the user prints that many pages: asked only of more than a
// person would want.
bool PrintThatMany(std::int64_t pages, const QString& why) {
  if (pages <= kPagesWithoutAsking) return true;
  const int print = 0, back = 1;
  return Services::instance().Ask(
             QStringLiteral("This print takes %1 pages.").arg(QLocale().toString(pages)), why,
             {QStringLiteral("Print them"), QStringLiteral("Go back")}, back, back) == print;
}

}  // namespace

bool Printing::FileFimp(WDessin& d) {
  return Guarded("WDessin:FileImp", false, [&] {
    DialogsUp up;
    Do_FImp(d);
    return true;
  });
}

bool Printing::FileImp(WDessin& d) {
  return Guarded("WDessin:FileImp", false, [&] {
    Imprime_Dessin(d);
    return true;
  });
}

bool Printing::Do_FImp(WDessin& d) {
  PrinterSetup setup;
  // Option or Command held starts from the defaults; a stored text of
  // another platform's form is never handed to the dialog.
  if (!Keys::IsAlt_Option_Command_KeyDown() && !d.file.MySetupString.isEmpty() &&
      !d.file.MySetupString.startsWith(QLatin1String("<?xml")))
    setup.SetSetupString(d.file.MySetupString);
  QPrinter printer;
  setup.ApplyTo(printer);
  QPageSetupDialog dialog(&printer);
  if (Services::instance().RunModal(dialog) != QDialog::Accepted) return false;
  setup.TakeFrom(printer);
  d.file.MySetupString = setup.SetupString();
  d.file.SetupAsRead.clear();
  // The page the user sets is the drawing's from now on: its DXF export
  // leaves the paper of the file it was read from for the program's sheet.
  d.file.File_Paper = {};
  // A drawing one page large, as a new one is (the size of its page, or of
  // one page by "*1"), is proposed one page of the page set up: the page
  // it had may be the whole paper, larger than what prints inside the
  // margins, and would print on four sheets, three of them blank.
  const auto onePageOf = [&](double page, std::int64_t size) {
    return size == Numbers::ToInt64(page) || size == Numbers::ToInt64(page - 1);
  };
  const bool onePage = !d.display.fl_onePage && d.display.nb_pages_H <= 0 &&
                       d.display.nb_pages_V <= 0 &&
                       onePageOf(d.display.PageW, d.display.Largeur_Dessin_initiale) &&
                       onePageOf(d.display.PageH, d.display.Hauteur_Dessin_initiale);
  if (!d.display.fl_onePage) {
    d.display.PageW = setup.PrintableWidth();
    d.display.PageH = setup.PrintableHeight();
  }
  QSizeF proposed, pages;
  if (onePage && d.display.PageW > 1 && d.display.PageH > 1) {
    proposed = QSizeF(std::trunc(d.display.PageW - 1), std::trunc(d.display.PageH - 1));
    // A plan whose objects reach past that page is proposed the pages they
    // need: one page would print it cut, without a word.
    if (d.drawing.Fl_Plan) {
      const PrintedReach reach = ReachOfObjects(d);
      const std::int64_t across =
          std::min(PagesAlong(d.display.PageW, reach.farthest.width()), kProposedPagesMax);
      const std::int64_t down =
          std::min(PagesAlong(d.display.PageH, reach.farthest.height()), kProposedPagesMax);
      if (across > 1 || down > 1)
        pages = QSizeF(static_cast<double>(across), static_cast<double>(down));
      // No count of pages takes in what lies before the first page: said
      // before the sizes are chosen, with the one choice that takes it in.
      if (reach.beforeCorner)
        Services::instance().ShowMessage(QStringLiteral(
            "Some objects lie left of or above the first page and would not be printed: "
            "\"At best with margin\" takes them in."));
    }
  }
  d.DoEditDrawingSize_Proposing(proposed, pages);
  return true;
}

namespace {

// Fills the print dialog's file field once the dialog has filled it itself
// (as it is shown).
class PrintFileProposal : public QObject {
 public:
  explicit PrintFileProposal(QString path) : path_(std::move(path)) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Show)
      if (auto* field = watched->findChild<QLineEdit*>("filename")) field->setText(path_);
    return false;
  }

 private:
  QString path_;
};

}  // namespace

void Printing::Imprime_Dessin(WDessin& d) {
  Guarded("WDessin:Imprime_Dessin", [&] {
    QPrinter printer(QPrinter::HighResolution);
    {
      DialogsUp up;
      if (d.file.MySetupString.isEmpty()) Do_FImp(d);
      PrinterSetup setup;
      if (!d.file.MySetupString.isEmpty()) setup.SetSetupString(d.file.MySetupString);
      if (std::max(setup.PrintableWidth(), setup.PrintableHeight()) < 1) {
        Do_FImp(d);
        setup = PrinterSetup();
        if (!d.file.MySetupString.isEmpty()) setup.SetSetupString(d.file.MySetupString);
      }
      setup.ApplyTo(printer);
      // The drawing's name, which the dialog proposes for a print to a file
      // (rather than "print.pdf") and the print queue shows.
      printer.setDocName(QFileInfo(d.Proposed_File_Name(QString())).fileName());
      QPrintDialog dialog(&printer);
      // A print to a file is proposed beside the drawing's own file (a new
      // drawing's in the folder last used), rather than in the home or start
      // folder.
      const QString folder = d.file.MyFile ? d.file.MyFile->absolutePath()
                                           : Folders::DialogStart(Module1::previous_folder);
      PrintFileProposal proposal(QDir(folder).filePath(d.Proposed_File_Name(".pdf")));
      dialog.installEventFilter(&proposal);
      if (Services::instance().RunModal(dialog) != QDialog::Accepted) {
        Services::instance().Beep();
        return;
      }
    }
    const bool all = printer.printRange() != QPrinter::PageRange;
    Print_To(d, printer, all ? 0 : printer.fromPage(), all ? 0 : printer.toPage());
  });
}

namespace {

// The print's zoom and size, and the step from one page to the next.
struct PrintPageLayout {
  double W = 0, H = 0;          // the printer's page, cut to whole pixels
  double stepW = 0, stepH = 0;  // from one page to the next
  double zoom = 1;
  std::int64_t width = 0, height = 0;  // the drawing at that zoom
};

// Worked out before the view takes it: the question of the pages lets the
// windows paint. None where nothing can print.
std::optional<PrintPageLayout> PrintLayoutOf(const WDessin& d, const QPrinter& printer) {
  PrintPageLayout l;
  l.W = std::trunc(static_cast<double>(printer.width()));
  l.H = std::trunc(static_cast<double>(printer.height()));
  // From one page to the next, the page layout's own size in device pixels:
  // the printer's width and height are cut to whole pixels, at times one
  // short of it, and a plan sized in whole pages took a row or a column more
  // for that sliver.
  const QRectF paint = printer.pageLayout().paintRect(QPageLayout::Point);
  const double perPoint = static_cast<double>(printer.resolution()) / 72.0;
  const auto stepOf = [](double exact, double whole) {
    return exact >= whole && exact <= whole + 1 + 1e-6 ? exact : whole;
  };
  l.stepW = stepOf(paint.width() * perPoint, l.W);
  l.stepH = stepOf(paint.height() * perPoint, l.H);
  l.zoom = printer.resolution() / 72.0;
  if (d.display.fl_onePage) {
    // The whole drawing into one page: a drawing of no size cannot be.
    if (d.display.Largeur_Dessin_initiale <= 0 || d.display.Hauteur_Dessin_initiale <= 0)
      return std::nullopt;
    l.zoom = std::min(l.W / static_cast<double>(d.display.Largeur_Dessin_initiale),
                      l.H / static_cast<double>(d.display.Hauteur_Dessin_initiale));
  }
  if (l.W < 1 || l.H < 1 || !(l.zoom > 0) || !std::isfinite(l.zoom)) return std::nullopt;
  l.width =
      Numbers::ToInt64(std::round(static_cast<double>(d.display.Largeur_Dessin_initiale) * l.zoom));
  l.height =
      Numbers::ToInt64(std::round(static_cast<double>(d.display.Hauteur_Dessin_initiale) * l.zoom));
  return l;
}

// The pages that print: a plan's grid (all of it, or the range asked) or
// one sheet per printable layer.
struct PrintPages {
  bool plan = false;
  std::int64_t columns = 0, rows = 0, total = 0;
  bool all = true;
  std::int64_t first = 0, last = 0;
};

// Counted and, when there are many, asked about before anything is
// written; none when the user went back.
std::optional<PrintPages> PrintPagesAsked(const WDessin& d, const PrintPageLayout& l,
                                          std::int64_t firstPage, std::int64_t lastPage) {
  PrintPages pages;
  pages.plan = d.drawing.Fl_Plan;
  pages.all = firstPage == 0 && lastPage == 0;
  pages.first = firstPage;
  pages.last = lastPage;
  QString why;
  if (pages.plan) {
    pages.columns = PagesAlong(l.stepW, static_cast<double>(l.width));
    pages.rows = PagesAlong(l.stepH, static_cast<double>(l.height));
    const std::int64_t grid = PagesTimes(pages.columns, pages.rows);
    pages.total = pages.all
                      ? grid
                      : std::max<std::int64_t>(
                            0, std::min(lastPage, grid) - std::max<std::int64_t>(firstPage, 1) + 1);
    // The dialog named by the menu that opens it, in the menu's own words.
    why = QStringLiteral(
              "At its drawing size the drawing is %1 pages across and %2 down. To print it on "
              "fewer, go back and give it a smaller size, or \"In one printer page\", in the "
              "drawing-size dialog (%3 > %4), or print a range of pages.")
              .arg(QLocale().toString(pages.columns), QLocale().toString(pages.rows),
                   Translation::dc_Edit(), Translation::dc_MDrawingSize());
  } else {
    for (long m = 0; m <= d.drawing.Tab_Layers.LastIndex(); ++m)
      if (d.drawing.Tab_Layers[m]->Fl_AImprimer) ++pages.total;
    why = QStringLiteral(
        "Each layer marked to print is a sheet: fewer can be marked in the layers window.");
  }
  if (!PrintThatMany(pages.total, why)) return std::nullopt;
  return pages;
}

QString PrintPageText(std::int64_t printed, std::int64_t total) {
  return QStringLiteral("Page %1 of %2")
      .arg(QLocale().toString(std::min(printed + 1, total)), QLocale().toString(total));
}

// The sheets as they print: each begun on a page of its own, told when
// done, and the print's stop asked between sheets and every so many
// objects within one.
class PrintSheetRun {
 public:
  PrintSheetRun(QPrinter& printer, WorkStop& stop, std::int64_t total)
      : printer_(printer), stop_(stop), total_(total) {}

  void NewSheet() {
    if (!first_) printer_.newPage();
    first_ = false;
  }
  // True when the print stops here.
  bool SheetDone() {
    ++printed_;
    stop_.SetText(PrintPageText(printed_, total_));
    stop_.SetProgress(printed_, total_);
    return stop_.Step();
  }
  bool ObjectStep() {
    return stop_.Asked() || (++drawn_ % kObjectsBetweenSteps == 0 && stop_.Step());
  }

 private:
  QPrinter& printer_;
  WorkStop& stop_;
  std::int64_t total_;
  std::int64_t printed_ = 0, drawn_ = 0;
  bool first_ = true;
};

// A plan's grid of pages, row by row, each drawing the visible layers'
// objects that meet it.
void PrintPlanPages(WDessin& d, Graphics& g, const PrintPageLayout& l, const PrintPages& pages,
                    PrintSheetRun& run) {
  const bool zoomWidth = d.file.w_Data_Prefs->fl_zoom_lineWidth;
  bool cancelled = false;
  for (std::int64_t k = 1; k <= pages.rows && !cancelled; ++k) {
    d.display.deltay = -(l.stepH * static_cast<double>(k - 1)) / d.display.Coef_Zoom -
                       static_cast<double>(d.display.Print_dy);
    for (std::int64_t j = 1; j <= pages.columns && !cancelled; ++j) {
      d.display.deltax = -(l.stepW * static_cast<double>(j - 1)) / d.display.Coef_Zoom -
                         static_cast<double>(d.display.Print_dx);
      const std::int64_t n = PagesTimes(pages.columns, k - 1) + j;
      // The pages before the range are passed over; none after it prints.
      if (!pages.all && n < pages.first) continue;
      if (!pages.all && n > pages.last) {
        cancelled = true;
        break;
      }
      run.NewSheet();
      const double right = l.W / d.display.Coef_Zoom - d.display.deltax,
                   bottom = l.H / d.display.Coef_Zoom - d.display.deltay;
      const std::int64_t dx = Numbers::ToInt64(d.display.deltax),
                         dy = Numbers::ToInt64(d.display.deltay);
      // Only the objects meeting the page are asked, from the index.
      const std::vector<std::int64_t> meeting = d.Objects_Meeting(
          -d.display.deltax - 0.001, -d.display.deltay - 0.001, right + 0.001, bottom + 0.001);
      for (long m = 0; m <= d.drawing.Tab_Layers.LastIndex() && !cancelled; ++m) {
        const Layer& layer = *d.drawing.Tab_Layers[m];
        if (!layer.Fl_Visible) continue;
        const std::int64_t end = layer.first_object + layer.nombre_object;
        for (auto it = std::lower_bound(meeting.begin(), meeting.end(), layer.first_object);
             it != meeting.end() && *it < end; ++it) {
          if (run.ObjectStep()) {
            cancelled = true;
            break;
          }
          const Ref<Objet_Dessin>& o = d.Liste_Objet[*it];
          if (!o->ObjetADessiner(-d.display.deltax, -d.display.deltay, right, bottom)) continue;
          if (layer.Fl_Color)
            o->Dessine(&g, dx, dy, d.display.Coef_Zoom, zoomWidth, layer.Couleur, layer.hexCouleur,
                       layer.Trans);
          else
            o->Dessine(&g, dx, dy, d.display.Coef_Zoom, zoomWidth);
        }
      }
      if (run.SheetDone()) cancelled = true;
    }
  }
}

// A booklet's page label, at the place the layers window's page options
// give it.
void PrintSheetLabel(const WDessin& d, Graphics& g, const PrintPageLayout& l, long m) {
  const QString label = d.Cahier_PageLabel(m);
  g.state() = Graphics::State();
  g.state().FontName = d.file.w_Data_Prefs->s_DFName;
  g.state().FontSize =
      static_cast<float>(static_cast<double>(d.file.w_Data_Prefs->s_DFSize) * d.display.Coef_Zoom);
  g.SetColor(Module1::black);
  const double tw = std::round(g.TextWidth(label));
  const double a = g.TextAscent(), th = g.TextHeight();
  const std::int64_t pos = std::clamp<std::int64_t>(d.drawing.Cahier_Position, 0, 5);
  const double x = pos % 3 == 0   ? 2
                   : pos % 3 == 1 ? std::round(l.W * 0.5 - tw * 0.5)
                                  : l.W - tw - 2;
  const double y = pos < 3 ? a + 2 : a + (l.H - 2) - th;
  g.DrawText(label, std::trunc(x), std::trunc(y));
}

// A booklet: each layer marked to print on a sheet of its own.
void PrintLayerSheets(WDessin& d, Graphics& g, const PrintPageLayout& l, PrintSheetRun& run) {
  const bool zoomWidth = d.file.w_Data_Prefs->fl_zoom_lineWidth;
  d.display.deltax = 0;
  d.display.deltay = 0;
  // The page options being typed in the layers window count: it writes
  // them into the drawing it shows, when that is this one.
  if (Module1::mDialogLayers && Module1::Activ_FDessin == &d &&
      DocumentHost::instance().IsMenuChecked("WindowsLayers"))
    Module1::mDialogLayers->Lit_Donnees();
  for (long m = 0; m <= d.drawing.Tab_Layers.LastIndex(); ++m) {
    const Layer& layer = *d.drawing.Tab_Layers[m];
    if (!layer.Fl_AImprimer) continue;
    run.NewSheet();
    for (std::int64_t i = layer.first_object; i < layer.first_object + layer.nombre_object; ++i) {
      if (run.ObjectStep()) break;
      d.Liste_Objet[i]->Dessine(&g, 0, 0, d.display.Coef_Zoom, zoomWidth);
    }
    if (d.drawing.Cahier_Fl_NPage && (!d.drawing.Cahier_Fl_Sauf1 || m > 0))
      PrintSheetLabel(d, g, l, m);
    if (run.SheetDone()) break;
  }
}

// The print ended: a PDF file's copy takes the file's name only when
// whole, and a print that could not finish says so. False when it did not.
bool PrintEnded(QPrinter& printer, QPainter& painter, std::optional<SaveCommit::RecordedSave>& copy,
                const QString& pdfPath) {
  Services& ui = Services::instance();
  const bool ended = painter.end();
  if (copy) {
    const bool whole = ended && PdfFileComplete(printer.outputFileName());
    if (!whole || !copy->Commit()) {
      // The printer wrote the copy itself, and says nothing of why it
      // stopped: a disk without room left is named as every write names it.
      const QString room =
          FileMessages::WriteFailureIn(QFileInfo(pdfPath).absolutePath(), QString());
      ui.ShowMessage("\"" + QFileInfo(pdfPath).fileName() + "\" could not be written whole: " +
                     (whole                        ? copy->ErrorString()
                      : FileMessages::NoRoom(room) ? room
                                                   : QStringLiteral("the disk may be full or the "
                                                                    "folder closed to writing.")) +
                     (QFileInfo::exists(pdfPath) ? QStringLiteral(" The file there is unchanged.")
                                                 : QString()));
      return false;
    }
  } else if (!pdfPath.isEmpty()) {
    if (!ended || !PdfFileComplete(pdfPath)) {
      // Written directly only where the name is no file of its own (a
      // device, a pipe): what is there is not the program's to remove.
      ui.ShowMessage("\"" + QFileInfo(pdfPath).fileName() +
                     "\" could not be written whole: the disk may be full or the folder "
                     "closed to writing.");
      return false;
    }
  } else if (!ended) {
    ui.ShowMessage(QStringLiteral("The printer could not finish the print."));
    return false;
  }
  return true;
}

}  // namespace

bool Printing::Print_To(WDessin& d, QPrinter& printer, std::int64_t firstPage,
                        std::int64_t lastPage) {
  Services& ui = Services::instance();
  const std::optional<PrintPageLayout> layout = PrintLayoutOf(d, printer);
  if (!layout) {
    ui.Beep();
    return false;
  }
  const PrintPageLayout& l = *layout;
  const std::optional<PrintPages> pages = PrintPagesAsked(d, l, firstPage, lastPage);
  if (!pages) return false;

  PrintState restore(d);
  Module1::fl_Imprimante = true;
  d.file.w_Data_Prefs->fl_zoom_lineWidth = true;
  d.Deselect_All(true);
  d.display.Coef_Zoom = l.zoom;
  d.display.Largeur_Dessin = l.width;
  d.display.Hauteur_Dessin = l.height;

  // A PDF file is printed into a copy beside the file, which takes its name
  // only once it is whole, as a save does: the file there before stays
  // whole until then, and as it was when the print is stopped. The printer
  // writes the copy through its handle. A name that is no file of its own
  // (a device) is written directly.
  const QString pdfPath =
      printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
  std::optional<SaveCommit::RecordedSave> copy;
  if (!pdfPath.isEmpty() && (FileEntry::KindOf(pdfPath) == FileEntry::Kind::Absent ||
                             FileEntry::NotAFile(pdfPath).isEmpty())) {
    copy.emplace(pdfPath);
    if (!copy->Open()) {
      ui.ShowMessage("\"" + QFileInfo(pdfPath).fileName() +
                     "\" could not be written: " + copy->ErrorString());
      return false;
    }
    printer.setOutputFileName("/proc/self/fd/" + QString::number(copy->File().handle()));
  }
  // The printer names the user's file again on every way out, once it has
  // ended.
  struct NameBack {
    QPrinter& printer;
    QString name;
    bool named;
    ~NameBack() {
      if (named && printer.printerState() != QPrinter::Active) printer.setOutputFileName(name);
    }
  } nameBack{printer, pdfPath, copy.has_value()};

  QPainter painter;
  if (!painter.begin(&printer)) {
    ui.ShowMessage(QStringLiteral("The printer could not be started."));
    return false;
  }
  Graphics g(&painter, l.W, l.H);

  // The print's own stop, in its progress window; between two steps the
  // windows paint with their own view.
  WorkStop stop(QStringLiteral("Printing \"%1\"").arg(d.file.WName),
                PrintPageText(0, pages->total));
  stop.SetProgress(0, pages->total);
  stop.SetAside([&restore](bool screen) { restore.Aside(screen); });
  PrintSheetRun run(printer, stop, pages->total);
  if (pages->plan)
    PrintPlanPages(d, g, l, *pages, run);
  else
    PrintLayerSheets(d, g, l, run);
  // A print stopped is no print: the printer's job is given up, and a PDF
  // file's copy never takes the file's name.
  if (stop.Asked()) {
    printer.abort();
    if (painter.isActive()) painter.end();
    return false;
  }
  return PrintEnded(printer, painter, copy, pdfPath);
}
