// The menu commands that belong to no single drawing window: new drawings,
// opening files, the about box, special selection, preferences, and the
// editors of the application's style tables.
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtGui/QCursor>
#include <QtWidgets/QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/AppCommands.h"
#include "app/AppDialogs.h"
#include "app/AppPalettes.h"
#include "app/MenuDescription.h"
#include "app/Module1_Documents.h"
#include "app/Module1_Open.h"
#include "app/Tarnwick.h"
#include "app/WAbout.h"
#include "core/Attribut_Palette.h"
#include "core/CursorId.h"
#include "core/DialogsUp.h"
#include "core/FileTypes.h"
#include "core/Module1.h"
#include "core/THachure.h"
#include "core/ToolId.h"
#include "core/Tools_Palette.h"
#include "core/Translation.h"
#include "core/TypedReading.h"
#include "dialogs/DialogArrow.h"
#include "dialogs/DialogLineThickness.h"
#include "dialogs/DialogPointille.h"
#include "dialogs/DialogRead.h"
#include "document/DialogConstrainAngles.h"
#include "document/DialogHachure.h"
#include "document/DocumentEdit.h"
#include "document/DocumentHost.h"
#include "document/DrawingTool.h"
#include "document/Text_Palette.h"
#include "document/TextureChooser.h"
#include "document/WDessin.h"
#include "dxf/DXF_Commands.h"
#include "fileformat/DocumentFile.h"
#include "fileformat/PdfFiles.h"
#include "fileformat/pdfextract/PdfExtract.h"
#include "objects/Objet_Dessin.h"
#include "pdfprint/PdfSource.h"
#include "platform/Folders.h"
#include "platform/HeldFile.h"
#include "platform/Numbers.h"
#include "platform/Services.h"
#include "ui/Module1_Cursors.h"
#include "ui/Module1_InterfaceHelpers.h"

void Tarnwick::AddMenuHandlers() {
  auto& handlers = MenuBar::AppHandlers();
  for (const AppCommands::Command& c : AppCommands::All())
    handlers[c.name] = [&c] { return c.run(App()); };
}

// --- New drawings and opening -------------------------------------------------------

bool Tarnwick::CNewPlan() {
  return Guarded("App1:FileNew", false, [&] {
    Module1::FDessin = Module1::New_Dessin(true, true).get();
    return true;
  });
}

bool Tarnwick::CNewCahier() {
  return Guarded("App1:FileNew", false, [&] {
    Module1::FDessin = Module1::New_Dessin(true, false).get();
    return true;
  });
}

bool Tarnwick::FileOpen() {
  return Guarded("App1:OpenTarnwickfile", false, [&] {
    Module1::fl_doActiv_WDessin = false;
    // Every kind the opening reads, then any file (a drawing whose name
    // lost its extension).
    const QString types =
        Module1::fL_DWg_available ? "TWKD;MTWKD;DXF;DWG;PLIST" : "TWKD;MTWKD;DXF;PLIST";
    const QString chosen = Services::instance().OpenFile(
        Translation::dc_Open(), Folders::DialogStart(Module1::previous_folder),
        FileTypesFilter::DialogFilters(types) + ";;All files (*)");
    Module1::fl_doActiv_WDessin = true;
    Module1::Test_and_Open(chosen);
    return true;
  });
}

void Tarnwick::Do_OpenBA() {
  Guarded("App1:Do_OpenBA", [&] {
    auto handOver = [](const QString& path) {
      const QFileInfo folder(path);
      if (!folder.isDir()) return false;
      const QFileInfoList items = QDir(path).entryInfoList(
          QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
      // What another program handed over is not this program's own: it is
      // opened, and left where it was.
      for (auto it = items.rbegin(); it != items.rend(); ++it) Module1::Do_OpenFile(it->filePath());
      return true;
    };
    handOver(QDir::rootPath() + "WINDOWS/TempFilesBA");
    const QString second = Folders::Preferences() + "/TempFilesBA";
    if (QFileInfo(second).isDir()) {
      Module1::fl_Ouverture_finie = false;
      handOver(second);
      Module1::fl_Ouverture_finie = true;
    }
  });
}

// --- About, fonts, special selection ---------------------------------------------------

bool Tarnwick::AppleAbout() {
  // The about box stays until a key or a click: a splash timer still
  // running from start-up must not close it.
  WAbout& about = WAbout::Instance();
  about.Timer1.stop();
  Services::instance().RunModal(about);
  if (WAbout::Exists()) WAbout::Instance().close();
  return true;
}

bool Tarnwick::EditSelectSpecial() {
  WDessin* front = Module1::Activ_FDessin;
  if (!front) return true;
  // A pick left pending in another window ends: the criteria go to this one.
  for (WDessin* other : DocumentHost::instance().Open_Drawings())
    if (other && other != front && other->Awaits(PointWait::Pick))
      other->Point_Tool()->Cancel(*other);
  AppDialogs& dialogs = AppDialogs::instance();
  const AppDialogs::SelectSpecial answer = dialogs.ShowSelectSpecial();
  if (!answer.IsOk) {
    dialogs.CloseSelectSpecial();
    return true;
  }
  const SelectSpecialCriteria criteria = dialogs.SelectSpecialChoices();
  // A width that could be meant otherwise than it reads selects nothing:
  // told, as the dialog's other refusals are.
  if (criteria.PenSizeOn && !criteria.PenSizeAsOpened && !Numbers::FromTyped(criteria.PenSize)) {
    TypedReading(true).Leading(criteria.PenSize, 0);
    dialogs.CloseSelectSpecial();
    return true;
  }
  front->gesture.SelectSpecial_Criteria = criteria;
  front->gesture.SelectSpecial_Criteria.WithMouse = answer.WithMouse;
  Cursors::SetApplicationCursor(QCursor(Qt::WaitCursor));
  Module1::cur_Cursor = Cursor::None;
  if (answer.DeselectBefore && front->NbSelected > 0) front->Deselect_All(true);
  if (answer.WithMouse) {
    // The dialog keeps its criteria until the rectangle is drawn.
    front->Await_SelectSpecial();
    if (Module1::mTools_Palette) Module1::mTools_Palette->DoSelectTools(Tool::Arrow);
    front->Update_Mouse_Cursor();
    return true;
  }
  front->DoSelectSpecial();
  return true;
}

// --- Preferences -----------------------------------------------------------------------

bool Tarnwick::EditPref() {
  using namespace Module1;
  delay_minimize = 0;
  if (mTools_Palette) mTools_Palette->DoSelectTools(Tool::Arrow);
  if (Activ_FDessin) Activ_FDessin->Deselect_All(true);
  delay_minimize = 1000;
  const bool helpTags = fl_HelpTags;
  const bool isometric = g_Data_Prefs->fl_Grid_Isometric;

  AppDialogs& dialogs = AppDialogs::instance();
  if (dialogs.ShowPrefNew()) {
    if (g_Data_Prefs->fl_Grid_Isometric != isometric) {
      if (g_Data_Prefs->fl_Grid_Isometric) {
        Tab_ConstrainAngle_niso = Tab_ConstrainAngle;
        Tab_ConstrainAngle = CheckedArray<double>{0, 30, 90, 150};
      } else {
        // With no angles put aside, the ones the dialog set stay.
        if (!Tab_ConstrainAngle_niso.empty()) Tab_ConstrainAngle = Tab_ConstrainAngle_niso;
        Tab_ConstrainAngle_niso.clear();
      }
    }
    if (WDessin* front = Activ_FDessin) {
      // The drawing takes up its new settings: scroll step, unit labels,
      // status bar and picture.
      front->UpdatePrefGeneral();
      front->UpDate_Ruler();
    }
  }
  dialogs.ClosePrefNew();

  using AppPalettes::Palette;
  // How each checked palette is shown again when the help tags changed:
  // 0 not at all, 1 only while visible, 2 also while hidden (for a moment).
  const struct {
    const char* item;
    Palette palette;
    int redisplay;
  } palettes[] = {
      {"WindowsEdit", Palette::Edit, 0},        {"WindowsLayers", Palette::Layers, 2},
      {"WindowsAttirances", Palette::Attir, 2}, {"WindowsMouseposition", Palette::MousePosition, 0},
      {"WindowAttribut", Palette::Attribut, 1}, {"WindowsText", Palette::Text, 1},
      {"WindowsTools", Palette::Tools, 1},      {"WindowsLibrary", Palette::Library, 1}};
  for (const auto& p : palettes) {
    QAction* item = MenuBar::Item(p.item);
    QWidget* window = AppPalettes::Window(p.palette);
    if (!item || !item->isChecked() || !window) continue;
    setWindowTransparent(window, static_cast<float>(Pallet_Tranparency));
    if (fl_HelpTags == helpTags || p.redisplay == 0) continue;
    if (window->isVisible()) {
      AppPalettes::Hide(p.palette);
      AppPalettes::Show(p.palette);
    } else if (p.redisplay == 2) {
      AppPalettes::Show(p.palette);
      AppPalettes::Hide(p.palette);
    } else {
      continue;
    }
    item->setChecked(true);
  }
  return true;
}

// --- Editors of the style tables and the other file commands -----------------------------

// Every use builds a fresh dialog, so none is left over from applying a
// hatch; the mode is set before it opens. The dialog writes the set itself.
void Tarnwick::DoEditHatch() {
  Module1::fl_EditHT = true;
  DialogHachure dialog;
  dialog.ShowModal();
}

bool Tarnwick::EditTextures() {
  return Guarded("App1:EditTextures", false, [&] {
    DoEditTextures();
    return true;
  });
}

// File > PDF > Extract from a pdf...: the PDF's pages as objects of a new
// window, then how much came in and how long the reading took. A file the
// PDF reader refuses has been reported by it, and a PDF that yields nothing
// is said to; neither makes a window.
bool Tarnwick::FileExtractDF() {
  return Guarded("App1:FileExtractPDF", false, [&] {
    Services& ui = Services::instance();
    QString chosen;
    {
      const DialogsUp up;
      chosen = ui.OpenFile(Translation::dc_Open(), Folders::DialogStart(Module1::previous_folder),
                           FileTypesFilter::DialogFilters("application/pdf"));
    }
    if (chosen.isEmpty()) return true;
    const std::int64_t start = ui.Ticks();
    const QString name = QFileInfo(chosen).fileName();
    PdfSource source;
    if (!PdfExtract::OpenSource(source, chosen)) return true;

    WDessin* const front = Module1::FDessin;
    const Ref<WDessin> made = Module1::New_Dessin(false, true);
    if (!made) return true;
    WDessin& d = *made;
    Module1::FDessin = &d;
    // The extraction shows its own progress, page by page, with its Cancel.
    std::int64_t lines = 0;
    QString passedOver;
    try {
      lines = PdfFiles::ImportPDFtoEdit(d, source, &passedOver);
    } catch (...) {
      d.view().ShowWindow();
      // What came in before the failure stays, unsaved.
      if (d.Dim_Liste > 0) d.Mark_Imported();
      throw;
    }
    // The questions put to the user while reading are not the reading's.
    const std::int64_t ticks = ui.Ticks() - start - source.Events().AskedTicks;
    if (d.Dim_Liste == 0) {
      d.view().CloseWindow();
      Module1::Num_untitled -= 1;
      Module1::FDessin = front;
      ui.ShowMessage(QStringLiteral("No objects could be extracted from \"%1\".").arg(name));
      return true;
    }
    d.view().ShowWindow();
    d.UpdateWPictAndRedraw();
    // What came in is on no disk as a drawing yet.
    d.Mark_Imported();
    const double elapsed =
        std::round(static_cast<double>(std::max<std::int64_t>(0, ticks)) / 6) / 10;
    QString told =
        Numbers::Count(d.Dim_Liste) +
        (d.Dim_Liste == 1 ? Translation::dc_pdfImport1One() : Translation::dc_pdfImport1()) +
        Numbers::Count(lines) +
        (lines == 1 ? Translation::dc_pdfimport2One() : Translation::dc_pdfimport2()) +
        QLocale().toString(elapsed, 'g', QLocale::FloatingPointShortest) + "s.";
    if (!passedOver.isEmpty()) told += QLatin1Char('\n') + passedOver;
    ui.ShowMessage(told);
    return true;
  });
}

// File > PDF > Annotate: the chosen PDF's pages become the page pictures of
// a new workbook. A file the PDF reader refuses has been reported by it and
// makes no window.
bool Tarnwick::FileAnnotadePDF() {
  Module1::fl_doActiv_WDessin = false;
  const bool handled = Guarded("App1:FileAnnotatePDF", false, [&] {
    Services& ui = Services::instance();
    const QString chosen =
        ui.OpenFile(QString(), Folders::DialogStart(Module1::previous_folder),
                    FileTypesFilter::DialogFilters(QStringLiteral("application/pdf")));
    if (chosen.isEmpty()) {
      ui.Beep();
      return true;
    }
    const QFileInfo file(chosen);
    Module1::previous_folder = file.absolutePath();
    // Held by the program once, outside its memory: the drawing keeps it,
    // qpdf and the page renderer read it where it is held.
    QString refused;
    std::shared_ptr<const HeldFile> held = PdfSource::Hold(chosen, refused);
    if (!held) {
      ui.ShowMessage(refused);
      return true;
    }
    auto pdf = Ref<PdfSource>::make();
    if (!pdf->Open(std::move(held), file.fileName())) return true;
    Cursors::Apply(QCursor(Qt::WaitCursor));
    Module1::cur_Cursor = -1;
    DialogRead& progress = DialogRead::Instance();
    progress.Show();
    progress.ProgressBar1.SetIndeterminate(true);
    QCoreApplication::processEvents();
    const Ref<WDessin> drawing = Module1::New_Dessin(true, false);
    Module1::FDessin = drawing.get();
    PdfFiles::ImportPDFtoAnnotate(*drawing, pdf);
    drawing->Ordonne_Liste();
    drawing->UpDate_Dim_Dessin();
    progress.Close();
    return true;
  });
  if (DialogRead::Exists()) DialogRead::Instance().Close();
  Module1::fl_doActiv_WDessin = true;
  return handled;
}
// File > Convert...: every drawing directly in the chosen folder exported
// as DWG beside itself, from the last entry to the first. A drawing whose
// reading or export fails is reported and the batch goes on; the progress
// window, the batch flag and the pointer come back whatever happens.
void Tarnwick::DoConvert_Files() {
  Services& ui = Services::instance();
  QString chosen;
  {
    const DialogsUp up;
    chosen = ui.SelectFolder(QString(), QString());
  }
  if (chosen.isEmpty() || !QFileInfo(chosen).isDir()) return;
  const QFileInfoList entries = QDir(chosen).entryInfoList(
      QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
      QDir::Name | QDir::IgnoreCase);
  if (entries.isEmpty()) return;
  struct Restore {
    ~Restore() {
      if (DialogRead::Exists()) DialogRead::Instance().Close();
      Module1::fl_Conversion = false;
      Module1::fl_doActiv_WDessin = true;
      if (Module1::FDessin)
        Module1::FDessin->Update_Mouse_Cursor();
      else
        Cursors::Apply(QCursor(Qt::ArrowCursor));
    }
  } restore;
  Cursors::Apply(QCursor(Qt::WaitCursor));
  Module1::cur_Cursor = Cursor::None;
  Module1::fl_Conversion = true;
  DialogRead& progress = DialogRead::Instance();
  progress.setWindowTitle(Translation::dc_Convert());
  progress.ProgressBar1.SetMaximum(2 * static_cast<std::int64_t>(entries.size()));
  progress.ProgressBar1.SetValue(0);
  progress.Show();
  WDessin* const active = Module1::FDessin;
  std::int64_t count = 0;
  for (qsizetype i = entries.size() - 1; i >= 0; --i) {
    const QFileInfo entry(entries[i].canonicalFilePath().isEmpty()
                              ? entries[i].absoluteFilePath()
                              : entries[i].canonicalFilePath());
    if (entry.isDir()) continue;
    {
      QFile file(entry.absoluteFilePath());
      if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
      const QByteArray first = file.readLine(64).trimmed();
      if (first.compare("TWKD", Qt::CaseInsensitive) != 0) continue;
    }
    progress.Label1.SetText(entries[i].fileName());
    progress.Label1.Refresh();
    Guarded("App1:DoConvert_Files", [&] {
      const Ref<WDessin> doc = Module1::New_Dessin(false, true);
      if (!doc) return;
      // The window goes and the untitled numbering comes back even when
      // the reading or the export fails.
      struct Close {
        const Ref<WDessin>& doc;
        ~Close() {
          doc->view().CloseWindow();
          Module1::Num_untitled -= 1;
        }
      } close{doc};
      DocumentFile::Open_File(*doc, entry, false);
      progress.ProgressBar1.SetValue(2 * count + 1);
      progress.ProgressBar1.Refresh();
      QCoreApplication::processEvents();
      DXF_Module::DoSaveasDWGfile(*doc, false);
    });
    Module1::FDessin = active;
    count += 1;
    progress.ProgressBar1.SetValue(2 * count);
    progress.ProgressBar1.Refresh();
    QCoreApplication::processEvents();
    progress.Label2.SetText(QString::number(count) + " " + Translation::dc_converted_files());
    progress.Label2.Refresh();
  }
  progress.Close();
  Module1::fl_Conversion = false;
  if (count > 1) ui.ShowMessage(QString::number(count) + " " + Translation::dc_converted_files());
}
// The dialog rewrites the table itself on OK.
void Tarnwick::DoEditConstrainAngles() {
  DialogConstrainAngles dialog;
  dialog.ShowModal();
}

// The arrow and dash editors write their tables themselves; each use builds
// a fresh dialog on entry 0.
void Tarnwick::DoEditArrow() {
  DialogArrow dialog;
  dialog.ShowModal();
}

void Tarnwick::DoEditDottedLines() {
  DialogPointille dialog;
  dialog.ShowModal();
}

namespace {

// The size lists' editor in its mode, over a drawing with nothing selected.
void EditSizeList(bool lines) {
  DialogLineThickness dialog;
  dialog.Fl_Is_Lines = lines;
  if (WDessin* front = Module1::Activ_FDessin) front->Deselect_All(true);
  dialog.ShowModal();
}

}  // namespace

// The menus that list the sizes are rebuilt whether the user confirmed or
// not.
void Tarnwick::DoEditLinesThickness() {
  EditSizeList(true);
  if (Module1::mAttribut_Palette) Module1::mAttribut_Palette->Update_PopupMenu1();
}

void Tarnwick::DoEditTextSizes() {
  EditSizeList(false);
  if (Module1::mText_Palette) Module1::mText_Palette->Update_PopupMenu2();
  MenuBar::Update_MenuTextSize();
}

// --- Editing a texture as a drawing ----------------------------------------------------

// The chosen texture opens in a drawing of its own: the tile as a rectangle
// and each segment as a line, moved together so that the content starts at
// (5, 5), zoomed by a power of two to fit. The window's role, not its name,
// ties it to the texture when it closes.
void Tarnwick::DoEditTextures() {
  Module1::fl_EditHT = true;
  DialogTexture chooser;
  chooser.ShowModal();
  if (!chooser.IsOK) return;
  Cursors::SetApplicationCursor(QCursor(Qt::WaitCursor));
  Module1::cur_Cursor = -1;
  const std::int64_t n = chooser.STex;
  if (n < 0 || n > 35) throw OutOfBoundsException();
  const TTexture& t = *Module1::Tab_Textures[static_cast<long>(n)];

  // Not an untitled drawing: the counter of those stays.
  const std::int64_t untitled = Module1::Num_untitled;
  const Ref<WDessin> made = Module1::New_Dessin(false, true);
  Module1::Num_untitled = untitled;
  if (!made) return;
  WDessin& d = *made;
  Module1::FDessin = &d;
  d.file.Texture_Edited = n;
  d.file.WName = "Edit texture number " + QString::number(n);
  d.SetTitle(d.file.WName);
  DocumentHost::instance().RenameWindowItem(d, d.file.WName);
  d.file.w_Data_Prefs->echelle = 1.0;
  d.drawing.Tab_Layers[0]->Scale = 1.0;

  {
    // The new window's drawing is built as a reader builds one: no step.
    DocumentEdit edit(d, DocumentEdit::Quiet);
    d.Add_Rect(5, 5, 5 + t.PasdeduplicationX, 5 + t.PasdeduplicationY,
               ObjectStyle{.width = 0.2, .lineColour = 250, .fillColour = 0, .filled = false});
    for (const TLine& l : t.TabLines)
      d.Add_Line(l.Pt1X + 5, l.Pt1Y + 5, l.Pt2X + 5, l.Pt2Y + 5,
                 ObjectStyle{.width = 0.5, .lineColour = 7});
  }

  d.Ordonne_Liste();
  d.Select_All();
  d.Calcul_RectSelect(true);
  const Objet_Dessin& bounds = *d.Liste_Objet[0];
  const double W = bounds.LPointsX[1] - bounds.LPointsX[0];
  const double H = bounds.LPointsY[1] - bounds.LPointsY[0];
  d.Liste_Move(5 - bounds.LPointsX[0], 5 - bounds.LPointsY[0], false, false);
  d.Deselect_All(true);

  // The largest power of two below the fit, halved; 32 at most.
  auto fit = [](std::int64_t canvas, double size) {
    const std::int64_t room = Numbers::ToInt64(size + 10);
    return std::abs(room == 0 ? canvas : canvas / room);
  };
  const std::int64_t limit =
      std::min(fit(d.view().CanvasWidth(), W), fit(d.view().CanvasHeight(), H));
  std::int64_t k = 1;
  while (k < limit) k *= 2;
  d.display.Coef_Zoom = std::min(static_cast<double>(k) * 0.5, 32.0);
  d.Ordonne_Liste();
  d.UpDate_Coef_Zoom(1.0, 0.0, 0.0);
  d.view().ShowWindow();
  d.UpdateWPictAndRedraw();
}
