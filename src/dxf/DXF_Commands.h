// The DXF and DWG saves of a drawing window, and their command rows,
// registered at start-up.
#pragma once

class WDessin;

namespace DXF_Module {

// File > Save as > DXF file...: the drawing as a DXF file, all layers or
// the visible ones.
bool SaveasDXFfile(WDessin& d);
// File > Save as > DWG file...: the DXF export turned into DWG by the
// outside converter; interactive false (batch conversion) asks nothing
// when the drawing has a file. The target is replaced only by a
// converted file; on any failure the user is told and it stays as it was.
void DoSaveasDWGfile(WDessin& d, bool interactive);

// Adds the DXF and DWG saves' rows to the drawing's command table.
void Register();

}  // namespace DXF_Module
