// Duplicate and move: the move prompt and its operation, and the circular
// duplication about a centre typed or clicked on the canvas.
#pragma once

#include <cstdint>

class WDessin;

namespace MoveTools {

// Action > Duplicate and move...: the move prompt, then its operation,
// again while its "Again" box is on.
void DoMove(WDessin& d);
// The end of a move or copy operation: palettes, cursor, one undo step
// (reported: the operation told the edit what it changed).
void End_Move(WDessin& d, bool reported = false);
void DoDuplicCircular(WDessin& d, double x, double y);
// The same; false when the prompt's input is refused (nothing changed).
bool DuplicCircular(WDessin& d, double x, double y);
// Whether the drawing waits for the centre of a circular duplication (its
// tool, tools/MoveTools.cpp, is the drawing's Point_Tool).
bool AwaitsCentre(const WDessin& d);

}  // namespace MoveTools
