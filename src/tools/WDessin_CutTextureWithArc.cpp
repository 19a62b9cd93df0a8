/*
 * Accepts an arc outline, two flags and a number, and changes nothing.
 */
#include "document/WDessin.h"

void WDessin::CutTextureWithArc(const Ref<Objet_Dessin>&, bool, bool, double) {}
