/*
 * Returns at once for a rectangle, reading none of its four arguments.
 */
#include "document/WDessin.h"

void WDessin::CutTextureWithRect(const Ref<Objet_Dessin>&, bool, bool, double) {}
