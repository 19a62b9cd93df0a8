// The DXF and DWG saves' rows in the drawing's command table.
#include "dxf/DXF_Commands.h"

#include "core/Module1.h"
#include "core/Translation.h"
#include "document/DrawingCommands.h"
#include "document/WDessin.h"

namespace DXF_Module {

namespace {

// The DWG save needs the outside converter.
bool DwgAvailable(const WDessin&) { return Module1::fL_DWg_available; }

}  // namespace

void Register() {
  using namespace Commands;
  using namespace Translation;
  using DrawingCommands::Cmd;
  using DrawingCommands::Do;
  DrawingCommands::Register({
      Cmd("SaveasDWGfile", dc_DWGfile, "", Front(DwgAvailable),
          Do([](WDessin& d) { DoSaveasDWGfile(d, true); })),
      Cmd("SaveasDXFfile", dc_DXFFile, "", Front(Commands::Drawing), SaveasDXFfile),
  });
}

}  // namespace DXF_Module
