// The line tools' construction snaps: the line being drawn turned
// perpendicular or tangent to the object under its dragged end.
#pragma once

#include <cstdint>

#include "platform/SmallDoubleArray.h"

class WDessin;
class Objet_Dessin;

namespace ConstructionLines {

void Ligne_Perpendiculaire(WDessin& d, std::int64_t i, double x, double y);
// The same line dropped onto the sides of the outline X, Y, which need not
// be in the list; side is the side used last, as Ref_Perp_Poly is.
void Perpendicular_To_Outline(Objet_Dessin& line, DoubleView X, DoubleView Y, std::int64_t& side,
                              double x, double y);
void Ligne_Tangente(WDessin& d, std::int64_t i, double x, double y);
// Whether the object under the dragged end and the reference are both circles.
bool Test_tangente_2_cercles(WDessin& d);

}  // namespace ConstructionLines
