// File > Save as > DWG file... and the batch conversion's export: the
// drawing written as DXF into a private folder, turned into DWG by the
// outside converter, and the target replaced only by a real result, in one
// step, so that a failure leaves an existing target as it was.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtGui/QCursor>

#include "core/CursorId.h"
#include "core/DialogsUp.h"
#include "core/FileTypes.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "document/DocumentHost.h"
#include "document/WDessin.h"
#include "dxf/DXF_Commands.h"
#include "dxf/DXF_Export.h"
#include "dxf/DXF_Module.h"
#include "dxf/OptionsDXF_Write.h"
#include "platform/FileMessages.h"
#include "platform/Folders.h"
#include "platform/OutsideProgram.h"
#include "platform/Services.h"
#include "platform/SaveCommit.h"

namespace {

// What the converter's output file holds before it runs, so that an output
// it never wrote is told from its work.
const QByteArray kPlaceholder = "Tarnwick";

// The converter's output put in place of target; false, target untouched,
// when it cannot be read or written.
bool Replace_Target(const QString& product, const QString& target) {
  QFile in(product);
  if (!in.open(QIODevice::ReadOnly)) return false;
  SaveCommit::RecordedSave out(target);
  if (!out.Open()) return false;
  const QByteArray bytes = in.readAll();
  if (out.File().write(bytes) != bytes.size()) return false;
  return out.Commit();
}

}  // namespace

void DXF_Module::DoSaveasDWGfile(WDessin& d, bool interactive) {
  // The pointer and the activation flag come back on every way out.
  struct Restore {
    WDessin& w;
    ~Restore() {
      Module1::fl_doActiv_WDessin = true;
      w.Update_Mouse_Cursor();
    }
  } restore{d};
  Guarded("WDessin:DoSaveasDWGFile", [&] {
    Services& ui = Services::instance();
    const QString proposed = d.Proposed_File_Name(".dwg");
    QString target;
    if (d.file.MyFile && !interactive) {
      target = QDir(d.file.MyFile->absolutePath()).filePath(proposed);
    } else {
      const QString folder = d.file.MyFile ? d.file.MyFile->absolutePath()
                                           : Folders::DialogStart(Module1::previous_folder);
      const FileType* type = FileTypes::DWG();
      const DialogsUp up;
      target = ui.SaveFile(QString(), QDir(folder).filePath(proposed),
                           type ? type->DialogFilter() : QString(), {QStringLiteral("dwg")});
    }
    if (target.isEmpty()) return;
    if (const QString why = FileMessages::NotReplaceable(target); !why.isEmpty())
      return ui.ShowMessage(FileMessages::About(target, Translation::dc_DWGNotConverted(), why));
    if (interactive && !d.AllLayers_are_visible()) {
      OptionsDXF_Write options;
      options.ShowModal();
      if (options.Cancelled) return;
      DXF_Module::Fl_AllLayers = options.All_Layers;
    } else {
      DXF_Module::Fl_AllLayers = true;
    }
    const QString converter = DXF_Module::Converter();
    if (converter.isEmpty()) {
      ui.Beep();
      ui.Beep();
      ui.ShowMessage(Translation::dc_DWGNotFound());
      return;
    }
    OutsideProgram::PrivateFolder folder;
    const QString dxf = folder.File("TempDXFtoDWG.dxf");
    const QString dwg = folder.File("TempDWG.dwg");
    // A DXF that could not be written completely is not converted; the
    // export has told the user.
    if (!folder.IsValid() || !DXF_Module::DXF_Write_File(d, dxf, target)) return;
    {
      QFile placeholder(dwg);
      if (!placeholder.open(QIODevice::WriteOnly) || placeholder.write(kPlaceholder + "\n") < 0)
        return ui.ShowMessage(Translation::dc_DWGNotConverted());
    }
    Cursors::SetApplicationCursor(QCursor(Qt::WaitCursor));
    Module1::cur_Cursor = Cursor::None;
    const OutsideProgram::Outcome outcome =
        OutsideProgram::Run(converter, {dxf, dwg, "ACAD2000", "DWG"}, folder.Path(),
                            DXF_Module::g_state.Converter_Time_Limit_Ms);
    if (outcome != OutsideProgram::Outcome::Done || !OutsideProgram::IsProduct(dwg, kPlaceholder) ||
        !Replace_Target(dwg, target))
      ui.ShowMessage(Translation::dc_DWGNotConverted());
  });
}
