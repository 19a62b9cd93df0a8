// Operations that painting and its previews call that draw or compute
// nothing yet (parallels).
#include "document/WDessin.h"

// Makes no copies yet: the parallels preview stays empty.
void WDessin::DoParallele(std::int64_t, double, std::int64_t, double) {}
