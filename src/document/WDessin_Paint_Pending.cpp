// Operations that painting and its previews call that draw or compute
// nothing yet (parallels, dimensions).
#include "document/WDessin.h"

// Makes no copies yet: the parallels preview stays empty.
void WDessin::DoParallele(std::int64_t, double, std::int64_t, double) {}

// No dimension preview is drawn yet.
void WDessin::Dessine_CoteS_Temp(Graphics&, double, double) const {}
void WDessin::Dessine_CoteM_Temp(Graphics&, double, double) const {}
void WDessin::Dessine_Cote_Angulaire_Temp(Graphics&, double, double) const {}
void WDessin::Dessine_CoteRD_Temp(Graphics&, double, double) const {}
