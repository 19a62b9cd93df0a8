// Operations the drawing-tool press calls that do not act yet (the command
// line): each leaves the press sound and the drawing as it was.
#include "document/WDessin.h"

// --- Command line ------------------------------------------------------------------

// No typed command can wait for its points until the command line is built.
bool WDessin::Command_Waiting() const { return false; }
void WDessin::Command_SetPoint(const QString&, const QString&) {}
