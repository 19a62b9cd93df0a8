// The line tools' construction snaps: the line being drawn turned
// perpendicular or tangent to the object under its dragged end.
#pragma once

#include <cstdint>

class WDessin;

namespace ConstructionLines {

void Ligne_Perpendiculaire(WDessin& d, std::int64_t i, double x, double y);
void Ligne_Tangente(WDessin& d, std::int64_t i, double x, double y);
// Whether the object under the dragged end and the reference are both circles.
bool Test_tangente_2_cercles(WDessin& d);

}  // namespace ConstructionLines
