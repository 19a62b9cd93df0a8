/*
 * Does no work for an oval: the drawing stays as it was.
 */
#include "document/WDessin.h"

void WDessin::CutTextureWithOval(const Ref<Objet_Dessin>&, bool, bool, double) {}
