// Division of drawing objects into pieces of equal length, the work of
// Action > "Divide..." (Division::DoDivide) once the number of parts is known.
// Lines and composed lines give lines, arcs give arcs of equal sweep, every
// other outline (boxes, ovals, polygons, Bezier curves, splines) gives open
// polygons walked along its points.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/RuntimeFailure.h"

class Objet_Dessin;
class WDessin;

namespace Division {

// The pieces of source in parts (at least 2) pieces, from its start to its
// end, made as the drawing makes new objects (its active layer, its scale,
// the layer's colour when the layer draws in its own), each selected and
// carrying the source's dash, arrow heads and last group. Not yet in the
// drawing's list. Empty when the source is left whole: a kind that is not
// divided, an outline without length, or a last side of no length.
std::vector<Ref<Objet_Dessin>> Pieces(const WDessin& d, const Ref<Objet_Dessin>& source,
                                      std::int64_t parts);

// Replaces every selected object of the drawing by its pieces, as one undo
// step: the pieces join the end of the active layer's run in the order
// they were made (the sources visited from the end of the list), the
// sources leave the list, and the selection becomes what is flagged
// selected. A failure while dividing is reported as "WDessin:DoDivide";
// the objects divided before it stay divided and the step is still taken.
// A division that would make more than MaxPieces pieces is refused before
// anything is made, with a beep and a message: the drawing, its selection
// and its undo stay as they were.
void Selection(WDessin& d, std::int64_t parts);

// The most pieces one division makes: each is an object of its own, and a
// few millions of them are as many as a drawing holds in all.
inline constexpr std::int64_t MaxPieces = 2'000'000;
// How many pieces dividing the selection into parts would make (parts for
// each selected object of a kind that divides), without making them.
std::int64_t PiecesEstimate(const WDessin& d, std::int64_t parts);

// Action > "Divide...": asks the number of parts and divides the selection.
void DoDivide(WDessin& d);

}  // namespace Division
