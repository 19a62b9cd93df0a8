/*
 * Leaves the drawing untouched for a polygon, whatever the two flags say.
 */
#include "document/WDessin.h"

void WDessin::CutTextureWithPolygon(const Ref<Objet_Dessin>&, bool, bool) {}
