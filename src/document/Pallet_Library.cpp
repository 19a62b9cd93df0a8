#include "document/Pallet_Library.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtCore/QTimer>
#include <QtGui/QColor>
#include <algorithm>
#include <cmath>

#include "core/Module1.h"
#include "core/Tools_Palette.h"
#include "core/Translation.h"
#include "document/DialogAddLibrary.h"
#include "document/DocumentEdit.h"
#include "document/DocumentFiles.h"
#include "document/PaletteRules.h"
#include "document/WDessin.h"
#include "platform/FileEntry.h"
#include "platform/FileGate.h"
#include "platform/Folders.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/Services.h"

namespace {

// A typed name refused: one beep, and for a name refused for what it holds
// (not for being empty) the rule it breaks.
void RefuseLibraryName(const QString& name) {
  Services& ui = Services::instance();
  ui.Beep();
  if (name.isEmpty()) return;
  ui.ShowMessage(QStringLiteral("\"%1\" cannot be used as a name: a name is not \".\" or \"..\" "
                                "and holds no \"/\" or \"\\\".")
                     .arg(QString(name).replace(QChar(0), QChar::ReplacementCharacter)));
}

}  // namespace

const QString Pallet_Library::DragMimeType = QStringLiteral("application/x-tarnwick-symbol");

QMimeData* Pallet_Library::DragData(std::int64_t row) {
  auto* data = new QMimeData;
  data->setData(DragMimeType, QByteArray::number(static_cast<qlonglong>(row)));
  return data;
}

bool Pallet_Library::ReadDragData(const QMimeData& data, std::int64_t& row) {
  if (!data.hasFormat(DragMimeType)) return false;
  const QByteArray payload = data.data(DragMimeType);
  if (payload.isEmpty() || payload.size() > 18) return false;
  std::int64_t value = 0;
  for (const char c : payload) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  row = value;
  return true;
}

// --- The palette's rules ---------------------------------------------------------------

namespace {

const QString LibraryFileExtension = QStringLiteral(".twkd");

bool IsLibraryFileName(const QString& name) {
  return name.size() > 5 && (name.endsWith(".twkd") || name.endsWith(".TWKD"));
}

// Whether path, links resolved, lies inside root (or is root).
bool LibraryInsideRoot(const QString& canonicalRoot, const QString& canonicalPath) {
  if (canonicalRoot.isEmpty() || canonicalPath.isEmpty()) return false;
  if (canonicalPath == canonicalRoot) return true;
  const QString prefix = canonicalRoot.endsWith('/') ? canonicalRoot : canonicalRoot + '/';
  return canonicalPath.startsWith(prefix);
}

bool LibraryShownBefore(const LibraryEntry& a, const LibraryEntry& b) {
  const int c = QString::compare(a.name, b.name, Qt::CaseInsensitive);
  if (c != 0) return c < 0;
  return a.name < b.name;
}

}  // namespace

Pallet_Library::Pallet_Library()
    : headless_(std::make_unique<Pallet_LibraryView>()), view_(headless_.get()) {
  BevelButton3.Caption = "-";
  Update_DeleteButton();
}

Pallet_Library::~Pallet_Library() {
  if (view_ != headless_.get()) view_->PaletteGone();
}

void Pallet_Library::AttachView(Pallet_LibraryView* view) { view_ = view ? view : headless_.get(); }

QString Pallet_Library::DefaultRoot() {
  const QDir documents(Folders::Documents());
  QString candidate;
  QString fallback;
  if (QFileInfo(documents.filePath("Tarnwick")).isDir()) {
    fallback = documents.filePath("Tarnwick");
    candidate = QDir(fallback).filePath("Tarnwick Lib");
  } else {
    QDir beside(QCoreApplication::applicationDirPath());
    if (beside.dirName() == "MacOS") {
      for (int i = 0; i < 3; ++i) beside.cdUp();
    }
    fallback = beside.absolutePath();
    candidate = beside.filePath("Tarnwick Lib");
  }
  return QFileInfo(candidate).isDir() ? candidate : fallback;
}

bool Pallet_Library::IsUsableName(const QString& name) {
  if (name.isEmpty() || name == "." || name == "..") return false;
  return !name.contains('/') && !name.contains('\\') && !name.contains(QChar(0));
}

std::vector<LibraryEntry> Pallet_Library::ListFolder(const QString& root, const QString& folder,
                                                     QString* error) {
  std::vector<LibraryEntry> out;
  const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
  const QDir dir(folder);
  if (!dir.exists() || !dir.isReadable()) {
    if (error) *error = "Error: 0";
    return out;
  }
  // Hidden items are not asked for; "." and ".." never come.
  const QFileInfoList children =
      dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
  for (qsizetype i = 0; i < children.size(); ++i) {
    const QFileInfo& child = children[i];
    if (child.isHidden()) continue;
    // A link counts only when what it leads to stays under the root.
    if (child.isSymLink() && !LibraryInsideRoot(canonicalRoot, child.canonicalFilePath())) continue;
    if (child.isDir()) {
      out.push_back({child.fileName(), child.absoluteFilePath(), true});
    } else if (child.isFile() && IsLibraryFileName(child.fileName())) {
      const QString name = child.fileName();
      out.push_back({name.left(name.size() - 5), child.absoluteFilePath(), false});
    }
  }
  std::stable_sort(out.begin(), out.end(), LibraryShownBefore);
  return out;
}

Ref<WDessin> Pallet_Library::NewLibraryDrawing() {
  const bool was = Module1::fl_Is_WLibrary;
  Module1::fl_Is_WLibrary = true;
  Ref<WDessin> d;
  try {
    d = WDessin::Make();
    d->AddMenuHandlers();
    d->Canvas1_Opening();
    d->Event_Opening();
    d->Init_Dessin(true);
    d->Init_Data_Cote();
    d->file.w_Data_Prefs->fl_DessinePage = false;
  } catch (...) {
    Module1::fl_Is_WLibrary = was;
    throw;
  }
  Module1::fl_Is_WLibrary = was;
  return d;
}

void Pallet_Library::CloseLibrary() {
  // Emptied by a fresh drawing: nothing of the last library stays behind.
  Library_WDessin = NewLibraryDrawing();
  Fl_Update_ListBox2 = true;
  ListBox2.clear();
  Fl_Update_ListBox2 = false;
  Row_Selected = -1;
  Label3.Text.clear();
  mfolder.clear();
  damaged_ = false;
  Update_DeleteButton();
  renamesKeptFor_.clear();
  overAgreed_ = false;
  shownRow_ = -1;
}

void Pallet_Library::ListBox1_SelectionChanged(const QString& path, bool libraryRow, bool rootRow) {
  if (reloadingTree_) return;
  Guarded("Pallet_Library:ListBox1.SelectionChanged", [&] {
    const QString was = previousPath;
    CloseLibrary();
    previousPath.clear();
    const bool open = libraryRow && !rootRow && !path.isEmpty() && path != was;
    if (open) {
      QFile file(path);
      QString first;
      bool readable = file.open(QIODevice::ReadOnly);
      if (readable) {
        first = QString::fromUtf8(file.readLine(64)).trimmed();
        file.close();
      }
      if (!readable) {
        // Nothing loaded; the palette stays without a library.
      } else if (first != "TWKD") {
        Services::instance().Beep();
        Services::instance().Beep();
      } else {
        DocumentFiles::links.Open_File(*Library_WDessin, QFileInfo(path), false);
        Library_WDessin->file.MyFile = nullptr;
        mfolder = path;
        previousPath = path;
        const QString name = QFileInfo(path).fileName();
        previousName = name.left(name.size() - 5);
        // A library the reader had anything to say about (damaged, cut
        // short, numbers read as 0, scales mended) is shown for what could
        // be read, and said to be only read: written back, it would carry
        // what the reader put in place of what it could not read.
        const FileState& read = Library_WDessin->file;
        damaged_ =
            read.Read_Incomplete || !read.Read_Problems.isEmpty() || read.Read_Out_Of_Range > 0;
        if (damaged_)
          Services::instance().ShowMessage(
              DocumentFiles::links.Read_Damage_Message(*Library_WDessin, name) +
              QStringLiteral("\rThe library is only read: no symbol is added to it, renamed "
                             "or deleted."));
        Affiche_Liste_Layer();
      }
    }
    Vue_Dessin.Invalidate();
    view().Refresh();
  });
}

bool Pallet_Library::ListBox1_CellAction(const QString& text) {
  return Guarded("Pallet_Library:ListBox1.CellAction", false, [&] {
    if (text == previousName) return true;
    Services& ui = Services::instance();
    if (previousPath.isEmpty()) {
      ui.Beep();
      return false;
    }
    if (!IsUsableName(text)) {
      RefuseLibraryName(text);
      return false;
    }
    const QFileInfo old(previousPath);
    const QDir parent = old.absoluteDir();
    const QString wanted = text + LibraryFileExtension;
    // A name taken in any letter case is refused: the tree shows Lib.TWKD
    // and Lib.twkd alike as Lib.
    const QStringList present =
        parent.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : present) {
      if (entry.compare(wanted, Qt::CaseInsensitive) == 0 && entry != old.fileName()) {
        ui.Beep();
        return false;
      }
    }
    const QString target = parent.filePath(wanted);
    // The user's own rename: in one step, never over another file, never a
    // copy left behind.
    if (QFileInfo(target).absoluteDir() != parent ||
        !FileGate::RenameAsked(previousPath, target, nullptr)) {
      ui.Beep();
      return false;
    }
    if (renamesKeptFor_ == mfolder) renamesKeptFor_ = target;
    mfolder = target;
    previousPath = target;
    previousName = text;
    return true;
  });
}

void Pallet_Library::Affiche_Liste_Layer() {
  Fl_Update_ListBox2 = true;
  ListBox2.clear();
  if (Library_WDessin)
    for (const Ref<Layer>& layer : Library_WDessin->drawing.Tab_Layers)
      ListBox2.append(layer->NameLayer);
  Fl_Update_ListBox2 = false;
  Update_DeleteButton();
  ListBox2_SelectionChanged(0);
  view().Refresh();
}

void Pallet_Library::Update_DeleteButton() {
  // A library is a document of one symbol a layer, and a document keeps a
  // layer: its last symbol stays, and the tag says so.
  const bool open = !mfolder.isEmpty();
  BevelButton3.Enabled = open && !damaged_ && ListBox2.size() > 1;
  if (!open)
    BevelButton3.HelpTag = QStringLiteral("Deletes the selected symbol of the open library.");
  else if (damaged_)
    BevelButton3.HelpTag =
        QStringLiteral("This library was damaged: it is only read, and no symbol is deleted.");
  else if (ListBox2.size() <= 1)
    BevelButton3.HelpTag = QStringLiteral(
        "A library keeps its last symbol: add another one before deleting this one.");
  else
    BevelButton3.HelpTag = QStringLiteral("Deletes the selected symbol.");
}

void Pallet_Library::ListBox2_SelectionChanged(std::int64_t row) {
  if (Fl_Update_ListBox2 || row < 0 || !Library_WDessin) return;
  WDessin& lib = *Library_WDessin;
  shownRow_ = -1;
  if (row > lib.drawing.Tab_Layers.LastIndex()) return;
  shownRow_ = row;
  Row_Selected = row;
  Label3.Text = Numbers::ShowLocal(lib.drawing.Tab_Layers[row]->Scale);
  FitPreview(PreviewSize.width(), PreviewSize.height());
  Vue_Dessin.Invalidate();
}

bool Pallet_Library::ListBox2_CellAction(std::int64_t row, const QString& text) {
  return Guarded("Pallet_Library:ListBox2.CellAction", false, [&] {
    if (!Library_WDessin || row < 0 || row > Library_WDessin->drawing.Tab_Layers.LastIndex())
      return false;
    Layer& layer = *Library_WDessin->drawing.Tab_Layers[row];
    if (text == layer.NameLayer) return true;
    // The same names as a library's: a symbol's name may name files.
    if (damaged_) {
      Services::instance().Beep();
      return false;
    }
    if (!IsUsableName(text)) {
      RefuseLibraryName(text);
      return false;
    }
    if (!LibraryMayChange()) return false;
    layer.NameLayer = text;
    if (row < ListBox2.size()) ListBox2[row] = text;
    WriteLibrary(true);
    return true;
  });
}

bool Pallet_Library::LibraryMayChange() {
  if (mfolder.isEmpty() || !Library_WDessin) return true;
  WDessin& lib = *Library_WDessin;
  if (!lib.file.Disk_Identity) return true;
  const QString resolved = FileEntry::Resolved(mfolder);
  const std::optional<FileGate::Identity> now = FileGate::IdentityAt(resolved);
  // Removed (or moved away) by another program: written back only when the
  // user says so. Something there that cannot be looked at: the write says
  // why it cannot be made.
  if (!now) {
    if (FileEntry::KindOf(resolved) != FileEntry::Kind::Absent) return true;
    const int again = Services::instance().Ask(
        QStringLiteral("\"%1\" was removed from disk since the library palette read it.")
            .arg(QFileInfo(mfolder).fileName()),
        QStringLiteral(
            "Another program, another window or a sync tool removed or moved it.\n\n"
            "Write it back: the palette's library, with this change, is written under its name "
            "again.\n"
            "Leave it removed: the library is closed in the palette, and this change is not "
            "made."),
        {QStringLiteral("Write it back"), QStringLiteral("Leave it removed")}, 1, 1);
    if (again == 0) return true;
    // Once the command that asked is over: its list rows are the library's.
    QTimer::singleShot(0, [path = mfolder] {
      Pallet_Library* palette = Module1::mPallet_Library;
      if (!palette || palette->mfolder != path) return;
      palette->CloseLibrary();
      palette->previousPath.clear();
      // Its row goes from the tree.
      palette->view().TreeReset(true);
      palette->Vue_Dessin.Invalidate();
      palette->view().Refresh();
    });
    return false;
  }
  // Only touched: nothing of another's is replaced.
  if (FileGate::SameVersion(*now, *lib.file.Disk_Identity) || lib.Holds_Own_Bytes(resolved, *now))
    return true;
  const int answer = Services::instance().Ask(
      QStringLiteral("\"%1\" was changed on disk since the library palette read it.")
          .arg(QFileInfo(mfolder).fileName()),
      QStringLiteral(
          "Another program, another window or a sync tool wrote it.\n\n"
          "Save over it: the palette's library, with this change, takes its place, and the "
          "version on disk is kept in the Trash, or beside the file under its dated name when "
          "the Trash is on another disk.\n"
          "Reopen: the version on disk is shown in the palette, and this change is not made."),
      {QStringLiteral("Save over it"), QStringLiteral("Reopen")}, 1, 1);
  if (answer == 0) {
    overAgreed_ = true;
    return true;
  }
  // Once the command that asked is over: its list rows are the old
  // library's.
  QTimer::singleShot(0, [path = mfolder] {
    Pallet_Library* palette = Module1::mPallet_Library;
    if (!palette || palette->mfolder != path) return;
    palette->previousPath.clear();
    palette->ListBox1_SelectionChanged(path, true, false);
  });
  return false;
}

void Pallet_Library::WriteLibrary(bool rename) {
  if (mfolder.isEmpty() || !Library_WDessin || damaged_) return;
  // Renames one after another keep in the Trash the library as it was
  // before the first, not a copy per keystroke of naming; another
  // program's version is always kept.
  const bool keepOld = !rename || renamesKeptFor_ != mfolder || overAgreed_;
  overAgreed_ = false;
  Library_WDessin->file.MyFile = Ref<QFileInfo>::make(mfolder);
  Library_WDessin->file.Trash_Old_Version = keepOld;
  DocumentFiles::links.Enregistre_Fichier(*Library_WDessin, false, true, false);
  Library_WDessin->file.Trash_Old_Version = true;
  Library_WDessin->file.MyFile = nullptr;
  renamesKeptFor_ = rename ? mfolder : QString();
}

void Pallet_Library::FitPreview(double width, double height) {
  PreviewSize = QSizeF(width, height);
  if (!Library_WDessin) return;
  WDessin& lib = *Library_WDessin;
  double minX = 1e9, minY = 1e9, maxX = 0, maxY = 0;
  bool any = false;
  if (shownRow_ >= 0 && shownRow_ <= lib.drawing.Tab_Layers.LastIndex()) {
    const Layer& layer = *lib.drawing.Tab_Layers[shownRow_];
    for (std::int64_t i = std::max<std::int64_t>(layer.first_object, 1);
         i < layer.first_object + layer.nombre_object && i <= lib.Dim_Liste; ++i) {
      const Objet_Dessin& o = *lib.Liste_Objet[i];
      minX = std::min(minX, o.Min_x);
      minY = std::min(minY, o.Min_y);
      maxX = std::max(maxX, o.Max_x);
      maxY = std::max(maxY, o.Max_y);
      any = true;
    }
  }
  Objet_Dessin& box = *lib.Liste_Objet[0];
  if (box.LPointsX.LastIndex() < 1) box.LPointsX.Redim(1);
  if (box.LPointsY.LastIndex() < 1) box.LPointsY.Redim(1);
  if (!any) {
    box.LPointsX[0] = box.LPointsY[0] = box.LPointsX[1] = box.LPointsY[1] = 0;
    PreviewZoom = 1;
    return;
  }
  const double x0 = minX > 10 ? minX - 10 : 0;
  const double y0 = minY > 10 ? minY - 10 : 0;
  const double x1 = maxX + 10;
  const double y1 = maxY + 10;
  box.LPointsX[0] = x0;
  box.LPointsY[0] = y0;
  box.LPointsX[1] = x1;
  box.LPointsY[1] = y1;
  double zoom = 1;
  const double bw = x1 - x0;
  const double bh = y1 - y0;
  if ((bw != 0 || bh != 0) && width > 0 && height > 0) {
    zoom = 1 / std::max(bw / width, bh / height);
    if (zoom < 1) {
      const double cut = std::floor(zoom * 100);
      if (cut != 0) zoom = cut / 100;
    }
  }
  if (!std::isfinite(zoom)) zoom = 1;
  PreviewZoom = std::clamp(zoom, 0.0001, 1000.0);
}

void Pallet_Library::PaintPreview(Graphics& g, double width, double height) const {
  // The preview is a white sheet whatever the system's appearance: a dark
  // one would turn the symbol's black into white on it, and show nothing.
  struct PaperColours {
    const bool system = Module1::g_IsDarkMode;
    PaperColours() { Module1::g_IsDarkMode = false; }
    ~PaperColours() { Module1::g_IsDarkMode = system; }
  } paper;
  g.SetColor(QColor(255, 255, 255));
  g.FillRectangle(0, 0, width, height);
  if (!Library_WDessin) return;
  const WDessin& lib = *Library_WDessin;
  const Objet_Dessin& box = *lib.Liste_Objet[0];
  if (box.LPointsX.LastIndex() < 1 || box.LPointsY.LastIndex() < 1) return;
  const double zoom = PreviewZoom;
  // The box's centre at the canvas's centre.
  const double cx = (box.LPointsX[0] + box.LPointsX[1]) / 2;
  const double cy = (box.LPointsY[0] + box.LPointsY[1]) / 2;
  const auto dx = static_cast<std::int64_t>(std::lround(width / 2 / zoom - cx));
  const auto dy = static_cast<std::int64_t>(std::lround(height / 2 / zoom - cy));
  if (shownRow_ >= 0 && shownRow_ <= lib.drawing.Tab_Layers.LastIndex()) {
    const Layer& layer = *lib.drawing.Tab_Layers[shownRow_];
    for (std::int64_t i = std::max<std::int64_t>(layer.first_object, 1);
         i < layer.first_object + layer.nombre_object && i <= lib.Dim_Liste; ++i)
      lib.Liste_Objet[i]->Dessine(&g, dx, dy, zoom, true);
  }
}

QSizeF Pallet_Library::DragSize() const {
  const WDessin* front = Module1::Activ_FDessin;
  if (!front || !Library_WDessin || Row_Selected < 0 ||
      Row_Selected > Library_WDessin->drawing.Tab_Layers.LastIndex())
    return {};
  if (Library_WDessin->drawing.Tab_Layers[Row_Selected]->nombre_object <= 0) return {};
  const Objet_Dessin& box = *Library_WDessin->Liste_Objet[0];
  double w = std::trunc(box.LPointsX[1] - box.LPointsX[0]);
  double h = std::trunc(box.LPointsY[1] - box.LPointsY[0]);
  w = std::trunc(front->display.Coef_Zoom * w);
  h = std::trunc(front->display.Coef_Zoom * h);
  if (CheckBox1.Value && front->drawing.Actif_Layer >= 0 &&
      front->drawing.Actif_Layer <= front->drawing.Tab_Layers.LastIndex()) {
    const double s = Numbers::ValTyped(Label3.Text).value_or(0);
    const double t = front->drawing.Tab_Layers[front->drawing.Actif_Layer]->Scale;
    if (s > 0 && t > 0 && std::isfinite(s / t)) {
      w = std::trunc(s * w / t);
      h = std::trunc(s * h / t);
    }
  }
  if (!(w > 0) || !(h > 0)) return {};
  return QSizeF(w, h);
}

void Pallet_Library::BevelButton1_Pressed() {
  Guarded("Pallet_Library:BevelButton1.Pressed", [&] {
    const QString folder = Services::instance().SelectFolder(QString(), initial_folder);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return;
    initial_folder = QFileInfo(folder).absoluteFilePath();
    // The open library belongs to the old tree: it closes with it.
    CloseLibrary();
    previousPath.clear();
    view().TreeReset(false);
    Vue_Dessin.Invalidate();
    view().Refresh();
  });
}

void Pallet_Library::BevelButton2_Pressed() {
  Guarded("Pallet_Library:BevelButton2.Pressed", [&] {
    Services& ui = Services::instance();
    Tools_Palette* tools = Module1::mTools_Palette;
    if (!tools || tools->Dim_Copie <= 0) {
      ui.ShowMessage(Translation::dc_noObjectCopied());
      return;
    }
    DialogAddLibrary choice;
    choice.PushButton2_Enabled = !mfolder.isEmpty() && Library_WDessin && !damaged_;
    const std::int64_t b = choice.Run();
    if (b != 1 && b != 2) return;
    AskName ask;
    Ref<WDessin> target = Library_WDessin;
    QString file;
    // The open library's symbols as they were: the new one is pasted as
    // the active layer, then the one the file had active is again.
    std::vector<bool> wasActive;
    std::int64_t wasActiveLayer = -1;
    if (b == 1) {
      ask.Title = Translation::dc_nameOfNewLibrary();
      ask.TextField1 = Translation::dc_defautfilename();
      const QString name = ask.Run();
      if (name.isEmpty()) return;
      if (!IsUsableName(name)) {
        RefuseLibraryName(name);
        return;
      }
      file = QDir(initial_folder).filePath(name + LibraryFileExtension);
      // A library of that name is replaced only when the user says so, as
      // a save over a drawing asks.
      if (QFileInfo::exists(file) &&
          ui.Ask(QString("\"%1\" already exists. Do you want to replace it?")
                     .arg(name + LibraryFileExtension),
                 QString("Its symbols will be lost: it goes to the Trash."),
                 {Translation::dc_Remplacer(), Translation::dc_CancelButton()}, 1, 1) != 0)
        return;
      // Built aside: the open library stays until the symbol is named.
      target = NewLibraryDrawing();
    } else {
      // Only a sound open library takes a symbol: a damaged one is never
      // written.
      if (mfolder.isEmpty() || !target || damaged_) {
        ui.Beep();
        return;
      }
      file = mfolder;
      if (!LibraryMayChange()) return;
      for (const Ref<Layer>& layer : target->drawing.Tab_Layers)
        wasActive.push_back(layer->Fl_Actif);
      wasActiveLayer = target->drawing.Actif_Layer;
      // Put last, its run after the others': the symbols stay in their runs
      // as read, whatever their objects' layer lines say.
      target->New_Layer(false, true);
      DocumentEdit(*target, DocumentEdit::Quiet)
          .Place_Run(*target->drawing.Tab_Layers[target->drawing.Tab_Layers.LastIndex()],
                     target->Dim_Liste + 1, 0);
    }
    WDessin& lib = *target;
    const long n = lib.drawing.Tab_Layers.LastIndex();
    ask.Title = Translation::dc_nameOfNewSymbol();
    ask.TextField1 = lib.drawing.Tab_Layers[n]->NameLayer;
    const QString symbol = ask.Run();
    // A symbol's name follows the rule a rename keeps: it may name files.
    if (symbol.isEmpty() || !IsUsableName(symbol)) {
      if (b == 2 && n > 0 && lib.drawing.Tab_Layers[n]->nombre_object == 0)
        lib.drawing.Tab_Layers.Remove(n);
      if (!symbol.isEmpty()) RefuseLibraryName(symbol);
      return;
    }
    for (long k = 0; k < n; ++k) lib.drawing.Tab_Layers[k]->Fl_Actif = false;
    lib.drawing.Tab_Layers[n]->Fl_Actif = true;
    lib.drawing.Tab_Layers[n]->NameLayer = symbol;
    lib.drawing.Tab_Layers[n]->Scale = tools->Liste_Copie[1]->Ech_Obj;
    lib.drawing.Actif_Layer = n;
    lib.Liste_Paste(false);
    if (b == 2 && wasActiveLayer >= 0 && wasActiveLayer < n &&
        static_cast<long>(wasActive.size()) == n) {
      for (long k = 0; k < n; ++k) lib.drawing.Tab_Layers[k]->Fl_Actif = wasActive[k];
      lib.drawing.Tab_Layers[n]->Fl_Actif = false;
      lib.drawing.Actif_Layer = wasActiveLayer;
    }
    lib.file.MyFile = Ref<QFileInfo>::make(file);
    DocumentFiles::links.Enregistre_Fichier(lib, false, true, false);
    lib.file.MyFile = nullptr;
    overAgreed_ = false;
    if (b == 2) renamesKeptFor_.clear();
    lib.Deselect_All(false);
    if (b == 1) {
      Library_WDessin = target;
      mfolder = file;
      damaged_ = false;
      renamesKeptFor_.clear();
      previousPath.clear();
      // The tree is rebuilt without closing the library just made.
      reloadingTree_ = true;
      view().TreeReset(true);
      reloadingTree_ = false;
    }
    Affiche_Liste_Layer();
  });
}

void Pallet_Library::BevelButton3_Pressed() {
  Guarded("Pallet_Library:BevelButton3.Pressed", [&] {
    if (!Library_WDessin) return;
    Services& ui = Services::instance();
    WDessin& lib = *Library_WDessin;
    const std::int64_t r = Row_Selected;
    // A library keeps one symbol at least (the button is off then), and a
    // damaged one is not written.
    if (r < 0 || r > lib.drawing.Tab_Layers.LastIndex() || lib.drawing.Tab_Layers.Count() < 2 ||
        damaged_) {
      ui.Beep();
      return;
    }
    // What cannot be undone is not what Return does.
    const int answer = ui.Ask(QString("Deletes the symbol \"%1\" and its objects.")
                                  .arg(lib.drawing.Tab_Layers[r]->NameLayer),
                              Translation::dc_noUndo(),
                              {Translation::dc_Delete(), QStringLiteral("Cancel")}, 1, 1);
    if (answer != 0 || !LibraryMayChange()) return;
    // The drawing refuses to delete its active layer: another one takes
    // that part first while there is another.
    if (r == lib.drawing.Actif_Layer && lib.drawing.Tab_Layers.Count() > 1) {
      const std::int64_t other = r == 0 ? 1 : 0;
      lib.drawing.Tab_Layers[r]->Fl_Actif = false;
      lib.drawing.Tab_Layers[other]->Fl_Actif = true;
      lib.drawing.Actif_Layer = other;
    }
    if (!lib.Delete_Layer(r, true)) return;
    Affiche_Liste_Layer();
    WriteLibrary();
  });
}

void Pallet_Library::Event_Opening() {
  Guarded("Pallet_Library:Open", [&] {
    if (!Library_WDessin) Library_WDessin = NewLibraryDrawing();
    if (Module1::DLibrary_w != 0 && Module1::DLibrary_h != 0) {
      view().SetBounds(
          QRect(static_cast<int>(Module1::DLibrary_x), static_cast<int>(Module1::DLibrary_y),
                static_cast<int>(Module1::DLibrary_w), static_cast<int>(Module1::DLibrary_h)));
    }
    PaletteWindow::KeepOnScreen(view(), 4, 57);
    view().SetOpacity(Module1::Pallet_Tranparency);
    if (initial_folder.isEmpty()) initial_folder = DefaultRoot();
    view().TreeReset(false);
  });
}

void Pallet_Library::Event_Moved() {
  if (!view().IsVisible()) return;
  const QRect r = view().Bounds();
  if (r.width() <= 0 || r.height() <= 0) return;
  Module1::DLibrary_x = r.left();
  Module1::DLibrary_y = r.top();
  Module1::DLibrary_w = r.width();
  Module1::DLibrary_h = r.height();
}

void Pallet_Library::Event_MouseEnter() {
  if (Module1::fl_doActiv_WDessin) view().SetOpacity(1.0);
}

void Pallet_Library::Event_MouseExit() {
  view().SetOpacity(static_cast<float>(Module1::Pallet_Tranparency));
}

bool Pallet_Library::Event_KeyDown(const QString& key) { return PaletteWindow::RouteKey(key); }

bool Pallet_Library::Event_CancelClosing(bool appQuitting) {
  // Closed, the palette's session of renames ends: the next one keeps a
  // copy again.
  renamesKeptFor_.clear();
  const QRect r = view().Bounds();
  Module1::DLibrary_x = r.left();
  Module1::DLibrary_y = r.top();
  Module1::DLibrary_w = r.width();
  Module1::DLibrary_h = r.height();
  if (appQuitting) return false;
  return PaletteWindow::CancelClosing(view(), false, "WindowsLibrary");
}
