// File > Save as > DXF file...: the file chosen in the save dialog, the
// layers chosen when some are hidden, then the export.
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include "core/DialogsUp.h"
#include "core/FileTypes.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "document/WDessin.h"
#include "dxf/DXF_Commands.h"
#include "dxf/DXF_Export.h"
#include "dxf/DXF_Module.h"
#include "dxf/OptionsDXF_Write.h"
#include "platform/Folders.h"
#include "platform/Services.h"

bool DXF_Module::SaveasDXFfile(WDessin& d) {
  // The pointer comes back on every way out.
  struct Restore {
    WDessin& w;
    ~Restore() { w.Update_Mouse_Cursor(); }
  } restore{d};
  return Guarded("WDessin:SaveasDXFFile", false, [&] {
    Services& ui = Services::instance();
    const QString proposed = d.Proposed_File_Name(".dxf");
    const QString folder = d.file.MyFile ? d.file.MyFile->absolutePath()
                                         : Folders::DialogStart(Module1::previous_folder);
    const FileType* type = FileTypes::DXF();
    QString chosen;
    {
      const DialogsUp up;
      chosen = ui.SaveFile(QString(), QDir(folder).filePath(proposed),
                           type ? type->DialogFilter() : QString(), {QStringLiteral("dxf")});
    }
    if (chosen.isEmpty()) return true;
    if (d.AllLayers_are_visible()) {
      DXF_Module::Fl_AllLayers = true;
    } else {
      OptionsDXF_Write options;
      options.ShowModal();
      if (options.Cancelled) return true;
      DXF_Module::Fl_AllLayers = options.All_Layers;
    }
    DXF_Module::DXF_Write_File(d, chosen);
    return true;
  });
}
