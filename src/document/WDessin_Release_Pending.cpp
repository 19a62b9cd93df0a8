// Operations the drags and releases of the drawing tools reach that act
// only in part or not yet: each keeps the drawing sound (no object left
// outside the layer runs, no stale selection).
#include "document/DocumentEdit.h"
#include "document/WDessin.h"

// --- Scripts and parallels ------------------------------------------------------------------

void WDessin::Call_Scripter() {}
void WDessin::DoMouseDrag_Para(double, double) {}
