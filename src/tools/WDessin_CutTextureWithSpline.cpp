/*
 * Takes an Objet_Spline reference, not the base type, and changes nothing.
 */
#include "document/WDessin.h"
#include "objects/Objet_Spline.h"

void WDessin::CutTextureWithSpline(const Ref<Objet_Spline>&, bool, bool) {}
