// Opening DXF drawings, and DWG drawings through the outside converter.
#pragma once

#include <QtCore/QString>

namespace DXF_Module {

// Reads the DXF file (ending ".dxf") or converts and reads the DWG file
// (ending ".dwg", any letter case) into a new drawing window.
void Do_Open_DWg_DXF_File(const QString& path, const QString& ending);

}  // namespace DXF_Module
