// The application becoming active and inactive: the palettes hide while it
// is inactive and the checked ones come back; on the way back a vector
// picture on the system clipboard becomes the in-application clipboard's
// content, and a native document or DXF text may become a new drawing.
#include <QtCore/QFile>
#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include "app/AppPalettes.h"
#include "app/MenuDescription.h"
#include "app/Module1_Documents.h"
#include "app/Module1_Open.h"
#include "app/Tarnwick.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "document/DocumentEdit.h"
#include "document/DrawingView.h"
#include "document/WDessin.h"
#include "dxf/DXF_Module.h"
#include "fileformat/PictureImport.h"
#include "pdfprint/VectorPicture.h"
#include "platform/FileGate.h"
#include "platform/Services.h"
#include "platform/TextEncoding.h"

namespace {

// Line n (from 1) of a text split at line feeds; empty beyond its end.
// Only the text up to that line is looked at, whatever its size.
QString ClipboardTextLine(const QString& text, int n) {
  qsizetype start = 0;
  for (int i = 1; i < n; ++i) {
    const qsizetype next = text.indexOf('\n', start);
    if (next < 0) return {};
    start = next + 1;
  }
  qsizetype end = text.indexOf('\n', start);
  if (end < 0) end = text.size();
  return text.mid(start, end - start);
}

// The clipboard's text as the program that put it there wrote it: the bytes
// of its plain-text form, which a drawing's reader decodes itself, keeping
// what is not UTF-8 (TextEncoding::FromUtf8Kept); QMimeData::text() would
// have made each such byte U+FFFD. A text offered only as characters (a
// platform's own string types) comes as their UTF-8.
QByteArray ClipboardTextBytes(const QMimeData& data) {
  const QStringList formats = data.formats();
  for (const char* format : {"text/plain;charset=utf-8", "text/plain"}) {
    if (formats.contains(QLatin1String(format))) {
      const QByteArray bytes = data.data(QLatin1String(format));
      if (!bytes.isEmpty()) return bytes;
    }
  }
  return data.hasText() ? data.text().toUtf8() : QByteArray();
}

// Whether text is DXF: its sixth line "$ACADVER", counted after the
// comments (group 999 and its line) a DXF may begin with, as this
// program's own exports do.
bool ClipboardIsDxf(const QString& text) {
  int first = 1;
  for (int comments = 0; comments < 16 && ClipboardTextLine(text, first).trimmed() == "999";
       ++comments)
    first += 2;
  return ClipboardTextLine(text, first + 5).trimmed().compare("$ACADVER", Qt::CaseInsensitive) ==
         0;
}

// The type under which drawing programs on this platform offer a vector
// picture, and the most of it that is read (as for an imported file).
const char* const kVectorPictureType = "image/svg+xml";
constexpr qsizetype kMaxClipboardPictureBytes = 256LL * 1024 * 1024;

// A vector picture on the clipboard becomes copies of its objects in the
// in-application clipboard, through a drawing that is never shown. One that
// cannot be read, or gives no object, leaves that clipboard as it was.
void ImportClipboardPicture(const QMimeData& data) {
  if (!data.hasFormat(kVectorPictureType)) return;
  const QByteArray bytes = data.data(kVectorPictureType);
  if (bytes.isEmpty() || bytes.size() > kMaxClipboardPictureBytes) return;
  VectorPicture picture;
  QString error;
  if (!VectorPictureReader::ReadSvg(bytes, picture, error)) return;

  WDessin* const front = Module1::Activ_FDessin;
  const Ref<WDessin> hidden = Module1::New_Dessin(false, true);
  if (!hidden) return;
  // The drawing goes however the conversion ends, without a question: it
  // holds nothing of the user's.
  struct Close {
    const Ref<WDessin>& d;
    ~Close() {
      d->file.Fl_Fichiermodifie = false;
      d->view().CloseWindow();
    }
  } close{hidden};
  {
    DocumentEdit edit(*hidden, DocumentEdit::Quiet);
    const std::int64_t first = hidden->Dim_Liste + 1;
    PictureImport::ImportPicture(*hidden, picture);
    if (hidden->Dim_Liste >= first) {
      hidden->Hierarchise_Objets(first);
      edit.Objects_Changed();
    }
  }
  hidden->Select_All();
  hidden->Liste_Copy();
  // The edit palette counts the front drawing's selection, not this one's.
  if (Module1::mEdit_Palette) {
    if (front)
      Module1::mEdit_Palette->Update_NbSelected(front->gesture.Num_Displayed, front->NbSelected);
    else
      Module1::mEdit_Palette->Update_NbSelected(0, 0);
  }
}

}  // namespace

void Tarnwick::ApplicationStateChanged(Qt::ApplicationState state) {
  const bool active = state == Qt::ApplicationActive;
  const bool was = wasActive_;
  wasActive_ = active;
  // Without a window manager the platform may never call the application
  // active: only a real change between the two states hides or shows.
  if (!Module1::fl_Ouverture_finie || Module1::fl_AppIsQuitting || active == was) return;
  if (active)
    Event_Activated();
  else
    Event_Deactivated();
}

void Tarnwick::Event_Activated() {
  Guarded("App1:Activate", [&] { ClipboardImport(); });
  // The palettes come back even when the clipboard step failed.
  Guarded("App1:Activate", [&] { ShowCheckedPalettes(); });
}

void Tarnwick::Event_Deactivated() {
  for (AppPalettes::Palette p : AppPalettes::All) AppPalettes::Hide(p);
}

void Tarnwick::ShowCheckedPalettes() {
  using AppPalettes::Palette;
  auto checked = [](const char* item) { return MenuBar::IsChecked(item); };
  if (checked("WindowsText")) AppPalettes::Show(Palette::Text);
  if (checked("WindowsLayers"))
    AppPalettes::Show(AppPalettes::LayersMinimized() ? Palette::LittleLayers : Palette::Layers);
  if (checked("WindowsAttirances")) {
    if (Module1::g_Data_Prefs->fl_auto_retractable) {
      AppPalettes::Hide(Palette::Attir);
      AppPalettes::Show(Palette::LittleAttir);
    } else {
      AppPalettes::Hide(Palette::LittleAttir);
      AppPalettes::Show(Palette::Attir);
    }
  }
  if (checked("WindowsMouseposition")) AppPalettes::Show(Palette::MousePosition);
  if (checked("WindowAttribut")) AppPalettes::Show(Palette::Attribut);
  if (checked("WindowsTools")) AppPalettes::Show(Palette::Tools);
  if (checked("WindowsEdit")) AppPalettes::Show(Palette::Edit);
  if (checked("WindowScript")) AppPalettes::Show(Palette::Script);
  if (checked("WindowsLibrary")) AppPalettes::Show(Palette::Library);
}

void Tarnwick::ClipboardImport() {
  // One question at a time: an activation while it is up asks nothing.
  if (asking_) return;
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return;
  const QMimeData* data = clipboard->mimeData();
  if (!data) return;
  ImportClipboardPicture(*data);
  // Paste and Paste special follow the in-application clipboard.
  MenuBar::Refresh();
  // The picture's conversion may have let the clipboard change.
  data = clipboard->mimeData();
  if (!data) return;
  const QByteArray clipped = ClipboardTextBytes(*data);
  if (clipped.isEmpty()) return;
  const QString text = TextEncoding::FromUtf8Kept(clipped);

  enum class Kind { None, Native, Dxf } kind = Kind::None;
  if (ClipboardTextLine(text, 1).compare("TWKD", Qt::CaseInsensitive) == 0)
    kind = Kind::Native;
  else if (ClipboardIsDxf(text))
    kind = Kind::Dxf;
  if (kind == Kind::None) return;

  Services& ui = Services::instance();
  // Held through the reading too: a reader that lets events run would
  // otherwise see the same text at the next activation and read it again.
  struct Asking {
    bool& flag;
    explicit Asking(bool& f) : flag(f) { flag = true; }
    ~Asking() { flag = false; }
  } asking(asking_);
  const int answer = ui.Ask(
      kind == Kind::Native ? Translation::dc_TWKD_clipboard() : Translation::dc_DXF_clipboard(),
      QString(), {Translation::dc_yes(), Translation::dc_No()}, 0, 1);
  if (answer != 0) return;

  const QString folder = TemporaryFolder();
  if (folder.isEmpty()) return;
  // Named as the drawing about to be made would be named anyway, so that a
  // reader that names its window after the file leaves it untitled.
  const QString path = folder + "/" + Translation::dc_defautfilename() + " " +
                       QString::number(Module1::Num_untitled + 1);
  tempDir_->Remove(path);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    ui.Beep();
    ui.Beep();
    return;
  }
  // A drawing's bytes go to its reader as they came; a DXF text is written
  // in the code page the DXF reader takes.
  QByteArray bytes = kind == Kind::Native ? clipped : TextEncoding::ToCp1252(text);
  // A text handed from program to program may lose the line end that
  // ends every drawing file; without it the reader would take the drawing
  // for one cut short.
  if (kind == Kind::Native && !bytes.endsWith('\n') && !bytes.endsWith('\r')) bytes += '\n';
  file.write(bytes);
  file.close();

  // Only a drawing the opener makes now may be changed below.
  Module1::FDessin = nullptr;
  if (kind == Kind::Native)
    Module1::Do_OpenTWKDFile(path);
  else
    DXF_Module::Do_Open_DWg_DXF_File(path, ".dxf");
  if (WDessin* drawing = Module1::FDessin) {
    drawing->file.MyFile = nullptr;
    drawing->Mark_Imported();
  }
  // The folder may have gone with the system's temporary space meanwhile.
  if (tempDir_) tempDir_->Remove(path);
  clipboard->setText(QString());
}
