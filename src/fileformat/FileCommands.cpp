// The file commands' rows in the drawing's command table: item name,
// caption, shortcut, enabling and handler.
#include "fileformat/FileCommands.h"

#include "core/Translation.h"
#include "document/DocumentFiles.h"
#include "document/DrawingCommands.h"
#include "document/WDessin.h"
#include "fileformat/DocumentFile.h"

namespace FileCommands {

void Register() {
  using namespace Commands;
  using namespace Translation;
  using DrawingCommands::Cmd;
  DrawingCommands::Register({
      Cmd("FileSave", dc_Save, "Cmd+S", Idle(Drawing), DocumentFile::FileSave),
      Cmd("SaveasTarnwickfile", dc_TarnwickFile, "", Idle(Drawing),
          DocumentFile::SaveasTarnwickfile),
      Cmd("SaveasTarnwickmodel", dc_Tarnwickmodel, "", Idle(Drawing, On),
          DocumentFile::SaveasTarnwickmodel),
  });
  DocumentFiles::links.Enregistre_Fichier = DocumentFile::Enregistre_Fichier;
  DocumentFiles::links.Open_File = DocumentFile::Open_File;
  DocumentFiles::links.Read_Damage_Message = DocumentFile::Read_Damage_Message;
}

}  // namespace FileCommands
