// The file commands' rows in the drawing's command table: item name,
// caption, shortcut, enabling and handler.
#include "fileformat/FileCommands.h"

#include "core/Translation.h"
#include "document/DocumentFiles.h"
#include "document/DrawingCommands.h"
#include "document/WDessin.h"
#include "fileformat/DocumentFile.h"
#include "fileformat/PdfFiles.h"
#include "fileformat/PictureExport.h"
#include "fileformat/PictureImport.h"
#include "fileformat/Printing.h"

namespace FileCommands {

namespace {

// Enabling test for the PDF export row. It reads the flag that ImportPDFtoAnnotate sets on a
// sheet, and FileExportPDF tests the same flag again before it writes.
bool AnnotatedPdf(const WDessin& d) { return d.pdf.fl_AnnotatePDF; }

}  // namespace

void Register() {
  using namespace Commands;
  using namespace Translation;
  using DrawingCommands::Cmd;
  using DrawingCommands::Do;
  // Captions are passed as functions, without being called, so no caption text is fixed here.
  // DoSaveasOther returns nothing and goes through Do, while FileExportPDF returns a bool and is
  // handed over directly.
  DrawingCommands::Register({
      Cmd("FileSave", dc_Save, "Cmd+S", Idle(Drawing), DocumentFile::FileSave),
      Cmd("FileImportPicture", dc_ImportPicture, "", Idle(Drawing),
          PictureImport::FileImportPicture),
      // Page setup needs no drawing: it is offered with none in front.
      Cmd("FileFimp", dc_PageSetUp, "Cmd+Shift+P", Always(), Printing::FileFimp),
      Cmd("FileImp", dc_Print, "Cmd+P", Front(Drawing), Printing::FileImp),
      Cmd("SaveasTarnwickfile", dc_TarnwickFile, "", Idle(Drawing),
          DocumentFile::SaveasTarnwickfile),
      Cmd("SaveasTarnwickmodel", dc_Tarnwickmodel, "", Idle(Drawing, On),
          DocumentFile::SaveasTarnwickmodel),
      Cmd("SaveasOther", dc_MOther, "", Front(Drawing), Do(PictureExport::DoSaveasOther)),
      Cmd("FileExportPDF", dc_ExportPDF, "", Front(AnnotatedPdf, On), PdfFiles::FileExportPDF),
  });
  // The drawing's side reaches saving and opening through these pointers, without naming the file
  // format's routines itself. They must be set before a drawing is first saved or opened through
  // them.
  DocumentFiles::links.Enregistre_Fichier = DocumentFile::Enregistre_Fichier;
  DocumentFiles::links.Open_File = DocumentFile::Open_File;
  DocumentFiles::links.Read_Damage_Message = DocumentFile::Read_Damage_Message;
  DocumentFiles::links.Cut_Save_Said = DocumentFile::Cut_Save_Said;
}

}  // namespace FileCommands
