// Operations the drawing-tool press calls that do not act yet (command
// line, composed lines): each leaves the press sound and the drawing as it
// was.
#include "document/WDessin.h"

// --- Command line ------------------------------------------------------------------

// No typed command can wait for its points until the command line is built.
bool WDessin::Command_Waiting() const { return false; }
void WDessin::Command_SetPoint(const QString&, const QString&) {}

// --- Composed lines --------------------------------------------------------------------

// There are no composed-line objects yet: nothing is added, and the press
// that asked for one ends without creating anything.
void WDessin::Add_ComposedLine(std::int64_t, double, double, double, double, const ObjectStyle&) {}
