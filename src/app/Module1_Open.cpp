#include "app/Module1_Open.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QCursor>
#include <QtWidgets/QMenu>
#include <algorithm>
#include <cstdint>
#include <new>

#include "app/MenuDescription.h"
#include "app/Module1_Documents.h"
#include "core/CursorId.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "dialogs/DialogRead.h"
#include "document/DocumentFiles.h"
#include "document/WDessin.h"
#include "dxf/DXF_Module.h"
#include "fileformat/DocumentFile.h"
#include "import/PCXML_class.h"
#include "platform/DialogMemory.h"
#include "platform/FileEntry.h"
#include "platform/FileNames.h"
#include "platform/Numbers.h"
#include "platform/Services.h"
#include "platform/TextLines.h"
#include "ui/Module1_Cursors.h"

namespace Module1 {

namespace {

// Whether an open drawing's Window-menu item bears the name.
bool DrawingNameIsOpen(const QString& name) {
  const QList<QAction*> items = MenuBar::MenuWindows()->actions();
  bool open = false;
  for (std::int64_t p = 17; p <= 16 + Nb_0penWindows && p < items.size(); ++p)
    if (MenuBar::CaptionOf(items[static_cast<qsizetype>(p)]).compare(name, Qt::CaseInsensitive) ==
        0)
      open = true;
  return open;
}

}  // namespace

void Test_and_Open(const QString& path) {
  if (path.isEmpty()) return;
  Guarded("App1:Test_and_Open", [&] {
    const QFileInfo file(path);
    previous_folder = file.absolutePath();
    // Each refusal names the file, since several may be handed over at
    // once, and says why.
    auto refuse = [&](const QString& why) {
      Services& ui = Services::instance();
      ui.Beep();
      ui.Beep();
      ui.ShowMessage(file.absoluteFilePath() + "\r" + why);
    };
    if (!file.exists()) {
      refuse(FileNames::NotText(file.absoluteFilePath())
                 ? QStringLiteral("The name of this file holds bytes that are not "
                                  "UTF-8 text, by which the program cannot reach "
                                  "it. Rename the file, then open it.")
                 : Translation::dc_FileMissing());
      return;
    }
    if (file.isDir()) {
      refuse(Translation::dc_FileNotADrawing());
      return;
    }
    // A pipe or a device is no drawing, whatever its name, and reading one
    // could wait for ever.
    if (const QString notAFile = FileEntry::NotAFile(file.absoluteFilePath());
        !notAFile.isEmpty()) {
      refuse("This file cannot be opened: " + notAFile + ".");
      return;
    }
    if (!file.isReadable()) {
      refuse(Translation::dc_FileAuthorisationRead());
      return;
    }
    if (DrawingNameIsOpen(file.fileName())) {
      const int answer =
          Services::instance().Ask(Translation::dc_already_opened(), Translation::dc_open_anyway(),
                                   {Translation::dc_Open(), Translation::dc_CancelButton()}, 0, 1);
      if (answer != 0) return;
    }
    if (!Do_OpenFile(file.absoluteFilePath())) refuse(Translation::dc_FileNotADrawing());
  });
}

bool Do_OpenFile(const QString& path) {
  // A failure has been reported already: the file counts as taken, so that
  // no second message follows.
  return Guarded("App1:Do_OpenFile", true, [&] {
    const QString name = QFileInfo(path).fileName();
    if (name.right(6).toLower() == ".plist") {
      PCXML_class::Do_Open_PCXML_File(path);
      return true;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QString first = TextLines(file).Next(TextLines::FirstLineLimit);
    file.close();
    if (first.compare("TWKD", Qt::CaseInsensitive) == 0 ||
        first.compare("MTWKD", Qt::CaseInsensitive) == 0) {
      Do_OpenTWKDFile(path);
      return true;
    }
    const QString ending = name.right(4);
    if (ending.compare(".dwg", Qt::CaseInsensitive) == 0 ||
        ending.compare(".dxf", Qt::CaseInsensitive) == 0) {
      DXF_Module::Do_Open_DWg_DXF_File(path, ending);
      return true;
    }
    return false;
  });
}

int FittedExtent(int current, double wanted, int minimum) {
  int extent = current;
  if (extent > wanted) extent = Numbers::ToInt(wanted, extent);
  if (extent < minimum) extent = minimum;
  return extent;
}

void Do_OpenTWKDFile(const QString& path) {
  WDessin* const front = Activ_FDessin;
  Ref<WDessin> doc;
  bool done = false;
  bool memoryShort = false;
  // A shortfall told by a handler the opening went through (an event of
  // the window shown, its resize): nothing is built on what it left.
  const std::uint64_t told = RuntimeFailure::Shortfalls_Told();
  try {
    // Memory running out while the window is begun, the file read or the
    // window finished is told as this file's, and no window is left on it:
    // a part of the file in a window tied to it would be saved over the
    // whole.
    const RuntimeFailure::MemoryShortfallScope shortfall;
    Guarded("Module1:Do_OpenTWKDFile", [&] {
      // The progress window and the drawing's are made where their room
      // is, or not begun (Room_For_Window).
      if (!Room_For_Window()) throw std::bad_alloc();
      DialogRead& progress = DialogRead::Instance();
      progress.ProgressBar1.SetValue(-1);
      progress.Show();
      Cursors::SetApplicationCursor(QCursor(Qt::WaitCursor));
      cur_Cursor = Cursor::None;

      doc = New_Dessin(false, true);
      // Its making told why it failed.
      if (!doc) return;
      DocumentFile::Open_File(*doc, QFileInfo(path), true);
      // Showing the window and drawing it take room of their own, beside
      // what any change of the drawing will ask.
      if (!Room_For_Window()) throw std::bad_alloc();

      DrawingView& view = doc->view();
      const QRect bounds = view.Bounds();
      if (const QRect kept = DialogMemory::WindowOf(QFileInfo(path).absoluteFilePath());
          !kept.isEmpty()) {
        // As it was when it closed (kept whole on the screen).
        view.SetBounds(kept.left(), kept.top(), kept.width(), kept.height());
      } else if (!OpenAtNewDrawingSize) {
        // Fitted to the drawing, never so narrow that its command line or
        // bottom bar is cut.
        const double wantedWidth =
            static_cast<double>(doc->display.Print_dx) +
            doc->display.Coef_Zoom * static_cast<double>(doc->display.Largeur_Dessin_initiale) +
            20;
        const double wantedHeight =
            static_cast<double>(doc->display.Print_dy) +
            doc->display.Coef_Zoom * static_cast<double>(doc->display.Hauteur_Dessin_initiale) +
            20;
        const int width = FittedExtent(bounds.width(), wantedWidth,
                                       std::max(WDessin::MinWidth, view.NarrowestWhole()));
        const int height = FittedExtent(bounds.height(), wantedHeight, WDessin::MinHeight);
        if (width != bounds.width() || height != bounds.height())
          view.SetBounds(bounds.left(), bounds.top(), width, height);
      }

      progress.Close();
      doc->Update_Menu_Views();
      doc->Update_Menu_LayersLayout();
      Cursors::SetApplicationCursor(QCursor(Qt::ArrowCursor));
      doc->Everything_Changed();
      view.ShowWindow();
      FDessin = doc.get();
      // The window came to the front before the file filled it.
      doc->Show_Layers_Again();
      doc->Show_Own_Units();
      doc->Show_Own_Scale();
      done = RuntimeFailure::Shortfalls_Told() == told;
    });
  } catch (const std::bad_alloc&) {
    memoryShort = true;
  }
  if (done) return;
  // A failed open must not leave the progress window (which has no close
  // box) nor the wait pointer behind.
  if (DialogRead::Exists()) DialogRead::Instance().Close();
  Cursors::SetApplicationCursor(QCursor(Qt::ArrowCursor));
  if (memoryShort || RuntimeFailure::Shortfalls_Told() != told)
    DocumentFiles::Refuse_Short_Of_Memory(doc, path, front,
                                          RuntimeFailure::Shortfalls_Told() != told);
}

bool Reopen_Drawing(WDessin& drawing) {
  if (!drawing.file.MyFile) return false;
  const Ref<WDessin> keep = drawing.Self();
  const QString path = drawing.file.MyFile->absoluteFilePath();
  const QRect place = drawing.view().Bounds();
  FDessin = nullptr;
  Do_OpenTWKDFile(path);
  WDessin* opened = FDessin;
  if (!opened || opened == &drawing) return false;
  opened->view().SetBounds(place.left(), place.top(), place.width(), place.height());
  // A version on disk read damaged or cut leaves the drawing as it was,
  // beside what could be read of it.
  if (opened->file.Read_Incomplete) return false;
  drawing.view().CloseWindow();
  return true;
}

}  // namespace Module1
