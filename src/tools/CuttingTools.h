// The cutting tools' actions on the drawing: cut lines and the scissors act
// at their press; cut and extend, the chamfer and the fillet at the release
// of their stroke, which is the last object and leaves the drawing first.
#pragma once

#include <cstdint>

#include "geometry/Geometrie.h"

class WDessin;

namespace CuttingTools {

// The presses of the cut-lines tool and the scissors: the whole action;
// true lets the press go on to its release.
bool DoToolDecoupe(WDessin& d);
// Cuts the line at index between the nearest crossings around the click
// (drawing units), the cut registers reset.
bool DoToolDecoupe_Line(WDessin& d, std::int64_t index, const Geometrie::SnapPoint& click);
bool DoToolScissors(WDessin& d);
void DoToolIntersection(WDessin& d);
void DoToolChanfrein(WDessin& d);
void DoToolConge(WDessin& d);
// Extends the line among the objects first and second to its crossing
// with the other, or cuts it there, by the tool's mode; (x1, y1) and
// (x2, y2) are the stroke's ends snapped to them.
void ProlongAndCutLines(WDessin& d, double x1, double y1, double x2, double y2, std::int64_t first,
                        std::int64_t second);

}  // namespace CuttingTools
