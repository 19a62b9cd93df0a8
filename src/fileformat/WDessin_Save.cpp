// Saving a native document: choosing the file, writing every section through
// a file that replaces the old one only once it is complete, the dated copy
// of the old version in the Trash, and the save commands.
#include <QtCore/QBuffer>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QTextStream>
#include <QtGui/QCursor>
#include <QtWidgets/QMenu>

#include "core/CursorId.h"
#include "core/FileTypes.h"
#include "core/Module1.h"
#include "core/Module1_Colors.h"
#include "core/TArrow.h"
#include "core/TPointille.h"
#include "core/Translation.h"
#include "document/DocumentHost.h"
#include "document/WDessin.h"
#include "fileformat/Module1_SavedFilesLog.h"
#include "objects/Objet_Dessin.h"
#include "objects/Objet_Picture.h"
#include "platform/Folders.h"
#include "platform/Numbers.h"
#include "platform/Services.h"
#include "platform/TextEncoding.h"
#include "platform/Trash.h"

namespace {

QString SaveFlag(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }
QString SaveNum(double v) { return Numbers::Str(v); }

// Whether an existing file is marked read-only: no write permission for
// anyone, which holds for the administrator too, or none for this user.
bool SaveFileReadOnly(const QFileInfo& info) {
  const QFile::Permissions write = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
  return !info.isWritable() || !(info.permissions() & write);
}

// Whether a save may write path: an existing file that is not read-only, or
// a new file in a writable folder.
bool SaveTargetWritable(const QString& path) {
  const QFileInfo info(path);
  if (info.exists()) return info.isFile() && !SaveFileReadOnly(info);
  const QFileInfo folder(info.absolutePath());
  return folder.isDir() && folder.isWritable();
}

// The old file's dated name: its name, "_", then the date and time of its
// last change without leading zeros.
QString SaveBackupName(const QFileInfo& old) {
  const QDateTime t = old.lastModified();
  return old.fileName() + "_" + QString::number(t.date().year()) + "-" +
         QString::number(t.date().month()) + "-" + QString::number(t.date().day()) + "-" +
         QString::number(t.time().hour()) + "-" + QString::number(t.time().minute()) + "-" +
         QString::number(t.time().second());
}

}  // namespace

bool WDessin::Write_Document(QIODevice& out, bool asModel) {
  // The records first, into memory: the count line that precedes them
  // counts the records actually written.
  QByteArray records;
  std::int64_t count = 0;
  {
    QBuffer buffer(&records);
    buffer.open(QIODevice::WriteOnly);
    QTextStream rec(&buffer);
    auto writeRecord = [&](const Ref<Objet_Dessin>& obj) {
      const qint64 before = buffer.pos();
      obj->Fichier_Texte2(rec);
      rec.flush();
      if (rec.status() != QTextStream::Ok) return false;
      if (buffer.pos() > before) ++count;
      return true;
    };
    if (pdf.fl_AnnotatePDF && !pdf.Liste_PDFPages.empty()) {
      if (!writeRecord(Ref<Objet_Dessin>(pdf.Liste_PDFPages[0]))) return false;
    }
    for (std::int64_t i = 1; i <= Dim_Liste; ++i)
      if (!writeRecord(Liste_Objet[i])) return false;
  }

  QTextStream s(&out);
  s << (asModel ? "MTWKD" : "TWKD") << '\n';
  if (drawing.Fl_Plan) {
    s << "5.40\n";
  } else if (pdf.fl_AnnotatePDF && !pdf.Liste_PDFPages.empty()) {
    s << "5.40-AnnotatePDF\n";
  } else {
    s << "5.40c" << (drawing.Cahier_Fl_NPage ? "V" : "F") << (drawing.Cahier_Fl_Sauf1 ? "V" : "F")
      << drawing.Cahier_Intitule << "//" << drawing.Cahier_Number << "//" << drawing.Cahier_Position
      << "//" << drawing.Cahier_Intitule2 << '\n';
  }
  s << count << '\n';
  s.flush();
  out.write(records);

  // Layers.
  s << drawing.Tab_Layers.LastIndex() << ' ' << SaveFlag(drawing.Fl_SelectWALayers) << ' '
    << SaveFlag(drawing.Fl_AttirWALayers) << '\n';
  for (const Ref<Layer>& layer : drawing.Tab_Layers) {
    s << layer->Fichier_Texte() << '\n';
    if (layer->Fl_Actif) SetTitle(file.WName + "-" + layer->NameLayer);
  }

  // Drawing settings.
  const Data_Prefs& P = *file.w_Data_Prefs;
  const Data_Cote& C = *file.w_Data_Cote;
  const std::int64_t gridColour =
      P.grid_Color >= 0
          ? P.grid_Color
          : Module1::RGBColorToPalette(Module1::returnColor(P.grid_Color, P.grid_hexColor, 100));
  s << SaveNum(P.pas_Grille) << ' ' << SaveFlag(Module1::fl_AttirGrille) << ' '
    << SaveFlag(P.fl_Grid_visible) << ' ' << SaveFlag(P.fl_Grid_dotted) << ' ' << SaveNum(P.grid_X)
    << ' ' << SaveNum(P.grid_Y) << ' ' << P.grid_Divisions << ' ' << gridColour << ' '
    << SaveFlag(P.fl_Grid_Isometric) << ' ' << P.grid_hexColor << ' ' << file.w_mode_display
    << '\n';
  s << SaveNum(P.unite) << '\n' << SaveNum(P.unite_Angle) << '\n' << P.nb_virgule << '\n';
  s << P.frac_Denominator << '\n' << SaveFlag(P.fl_Affiche_Unite) << '\n';
  s << C.Cote_L1 << ' ' << C.Cote_TextFont << ' ' << C.Cote_TextSize << ' ' << C.Cote_Option1 << ' '
    << SaveNum(C.Cote_LineSize) << ' ' << "7 100 7 100 0 " << C.Cote_Frac_Denominator << ' '
    << file.fl_AttrFreeLine << '\n';
  s << C.Cote_L2;
  if (C.mPointille) s << ' ' << C.mPointille->Fichier_Texte();
  s << '\n';
  s << C.Cote_L3 << ' ' << C.Cote_L4 << "/QV/" << C.Cote_AdText_R << "/QV/" << C.Cote_AdText_D
    << "/QV/" << SaveFlag(C.Cote_Flag_RD_G) << '\n';
  s << SaveFlag(C.Cote_L2Fixed) << '\n' << SaveFlag(C.Cote_AfficheU) << '\n';
  s << (C.Cote_Fleche ? C.Cote_Fleche->Fichier_Texte() : TArrow().Fichier_Texte()) << '\n';
  s << P.s_DFName << '\n';
  s << SaveNum(C.Cote_Unite) << '\n' << C.Cote_Nb_virgule << '\n';
  s << display.Largeur_Dessin_initiale << ' ' << SaveNum(display.dx_origine) << ' '
    << display.Print_dx << ' ' << SaveNum(display.deltax) << ' ' << SaveNum(display.Coef_Zoom)
    << ' ' << SaveNum(display.nb_pages_H) << ' ' << SaveFlag(display.fl_onePage) << '\n';
  s << display.Hauteur_Dessin_initiale << ' ' << SaveNum(display.dy_origine) << ' '
    << display.Print_dy << ' ' << SaveNum(display.deltay) << ' ' << file.Elapsed_Time << ' '
    << SaveNum(display.nb_pages_V) << '\n';

  // Layouts; an active layout beyond the list is none.
  std::int64_t layouts = 0;
  for (const Ref<Layout>& layout : drawing.Layers_Layout)
    if (layout) ++layouts;
  s << layouts - 1 << '\n';
  for (const Ref<Layout>& layout : drawing.Layers_Layout)
    if (layout) s << layout->Fichier_Texte() << '\n';
  s << std::min<std::int64_t>(drawing.Activ_Layout, layouts - 1) << '\n';

  // Stored views.
  s << drawing.Views_stored.LastIndex() << '\n';
  for (const Ref<View_stored>& view : drawing.Views_stored) {
    s << view->name_view << '\n'
      << SaveNum(view->deltaX_view) << '\n'
      << SaveNum(view->deltaY_view) << '\n'
      << SaveNum(view->zoom_View) << '\n';
  }

  // The printer setup, to the end of the file.
  s << QString::fromLatin1(TextEncoding::EncodeBase64(file.MySetupString.toUtf8())) << '\n';
  s.flush();
  return s.status() == QTextStream::Ok;
}

bool WDessin::Enregistre_Fichier(bool saveAs, bool keepMenuItem, bool asModel) {
  bool saved = false;
  Guarded("WDessin:Enregistre_Fichier", [&] {
    Services& ui = Services::instance();
    auto writeError = [&] {
      ui.Beep();
      ui.Beep();
      ui.ShowMessage(Translation::dc_ErrorWritingFile());
    };
    QString path = file.MyFile ? file.MyFile->absoluteFilePath() : QString();
    // A drawing whose file cannot be written is saved elsewhere, under its
    // own name, once the user knows why the dialog comes.
    const bool blocked = file.MyFile && !SaveTargetWritable(path);
    if (!file.MyFile || saveAs || blocked || asModel) {
      if (blocked && !saveAs && !asModel) {
        const QFileInfo old(path);
        ui.ShowMessage((old.exists() ? QStringLiteral("\"%1\" is read-only.")
                                     : QStringLiteral("\"%1\" cannot be written in its folder."))
                           .arg(old.fileName()) +
                       QStringLiteral(" Choose another name or folder to save the drawing."));
      }
      QString proposed;
      if (asModel)
        proposed = Translation::dc_defautfilename() + ".mtwkd";
      else if (file.MyFile)
        proposed = file.MyFile->fileName();
      else if (!file.ImportedName.isEmpty())
        proposed = file.ImportedName + ".twkd";
      else
        proposed = Translation::dc_defautfilename() + ".twkd";
      const FileType* type = asModel ? FileTypes1::Tarnwickmodel() : FileTypes1::Tarnwickfile();
      Module1::fl_doActiv_WDessin = false;
      const QString chosen = ui.SaveFile(
          QString(), QDir(Folders::DialogStart(Module1::previous_folder)).filePath(proposed),
          type ? type->DialogFilter() : QString());
      Module1::fl_doActiv_WDessin = true;
      // Cancelled: the drawing keeps the file it had.
      if (chosen.isEmpty()) return;
      path = chosen;
    }
    // The final name, extension included, is settled before anything is
    // written, so that no other file is renamed over.
    const QString extension = asModel ? QStringLiteral(".mtwkd") : QStringLiteral(".twkd");
    if (!QFileInfo(path).fileName().toLower().endsWith(extension)) path += extension;
    const QFileInfo target(path);
    Module1::previous_folder = target.absolutePath();
    if (!SaveTargetWritable(target.absoluteFilePath())) {
      writeError();
      return;
    }

    QSaveFile file(target.absoluteFilePath());
    if (!file.open(QIODevice::WriteOnly)) {
      writeError();
      return;
    }
    Cursors::SetApplicationCursor(QCursor(Qt::WaitCursor));
    Module1::cur_Cursor = Cursor::None;
    struct CursorBack {
      ~CursorBack() { Cursors::SetApplicationCursor(QCursor(Qt::ArrowCursor)); }
    } cursorBack;

    if (ObjetsHierarchises() != Dim_Liste) {
      ui.Beep();
      ui.Beep();
      Ordonne_Liste();
    }

    const QString oldName = this->file.WName;
    const QString oldTitle = Title();
    if (!keepMenuItem) this->file.WName = target.fileName();
    if (!Write_Document(file, asModel)) {
      file.cancelWriting();
      this->file.WName = oldName;
      SetTitle(oldTitle);
      writeError();
      return;
    }

    // The old version goes to the Trash under its dated name, once the new
    // one is complete; should the new one fail to take its place, the old
    // one comes back. Without a usable Trash, or with the file on another
    // file system than the Trash, it stays beside the file under that name.
    // A write whose old version is in the Trash already only takes the name.
    const bool replaced = this->file.Trash_Old_Version
                              ? Trash::ReplaceKeepingOld(file, SaveBackupName)
                              : file.commit();
    if (!replaced) {
      this->file.WName = oldName;
      SetTitle(oldTitle);
      writeError();
      return;
    }

    this->file.MyFile = Ref<QFileInfo>::make(target.absoluteFilePath());
    if (!keepMenuItem) {
      DocumentHost::instance().RenameWindowItem(*this, this->file.WName);
      QString title = this->file.WName;
      for (const Ref<Layer>& layer : drawing.Tab_Layers)
        if (layer->Fl_Actif) title = this->file.WName + "-" + layer->NameLayer;
      SetTitle(title);
    }
    this->file.Fl_Fichiermodifie = false;
    Restart_PeriodicSave();
    view_->SetDocumentEdited(false);
    Reset_UndoData();
    if (Module1::fl_Log_Saved_Files)
      Module1::Update_Log_Saved_Files(this->file.MyFile->absoluteFilePath());
    Update_Mouse_Cursor();
    // The creation date of the replaced file is not carried over: this
    // system keeps no settable creation date.
    saved = true;
  });
  return saved;
}

bool WDessin::FileSave() {
  return Guarded("WDessin:FileSave", false, [&] {
    // A model window is saved into the library of composed lines, not to
    // a file of its own.
    if (file.ComposedLine_ModelWindow) return Store_ComposedLineModel(false);
    Enregistre_Fichier(false, false, false);
    return true;
  });
}

bool WDessin::SaveasTarnwickfile() {
  return Guarded("WDessin:SaveasTarnwickfile", false, [&] {
    Enregistre_Fichier(true, false, false);
    return true;
  });
}

bool WDessin::SaveasTarnwickmodel() {
  return Guarded("WDessin:SaveasTarnwickmodel", false, [&] {
    Enregistre_Fichier(true, false, true);
    return true;
  });
}
