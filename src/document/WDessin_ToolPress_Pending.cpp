// Operations the drawing-tool press calls that do not act yet (composed
// lines): each leaves the press sound and the drawing as it was.
#include "document/WDessin.h"

// There are no composed-line objects yet: nothing is added, and the press
// that asked for one ends without creating anything.
void WDessin::Add_ComposedLine(std::int64_t, double, double, double, double, const ObjectStyle&) {}
