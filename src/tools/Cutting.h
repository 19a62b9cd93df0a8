// Cutting lines: by the first closed object of the selection (or every
// line of the visible layers), and by each other, with the trimmers that cut
// one line to one outline.
#pragma once

#include <cstdint>

#include "platform/RuntimeFailure.h"

class Objet_Dessin;
class Objet_Spline;
class TTexture;
class WDessin;

namespace Cutting {

void DoCutLineswithRO(WDessin& d);
void DoCutLineswithLines(WDessin& d);
// Trims all lines of the visible layers, or the selected ones, by the first
// closed object of the selection, then deletes what the trimmers marked.
// Gives how many lines there were to trim (0 also without a closed object).
std::int64_t CutLineswithRO(WDessin& d, bool allLines, bool deleteInside, bool deleteOutside,
                    bool prolongation);
// The trimmers: each may move the line's ends, append pieces after the
// last object and mark the line (its isSelected) for deletion; nothing else.
void CutLinesWithOval(WDessin& d, std::int64_t index, const Ref<Objet_Dessin>& outline,
                      bool deleteInside, bool deleteOutside, bool prolongation, double tolerance);
void CutLinesWithRect(WDessin& d, std::int64_t index, const Ref<Objet_Dessin>& outline,
                      bool deleteInside, bool deleteOutside, bool prolongation, double tolerance);
void CutLinesWithArc(WDessin& d, std::int64_t index, const Ref<Objet_Dessin>& outline,
                     bool deleteInside, bool deleteOutside, bool prolongation, double tolerance);
void CutLinesWithPolygon(WDessin& d, std::int64_t index, const Ref<Objet_Dessin>& outline,
                         bool deleteInside, bool deleteOutside, bool prolongation);
void CutLinesWithSpline(WDessin& d, std::int64_t index, const Ref<Objet_Spline>& outline,
                        bool deleteInside, bool deleteOutside, bool prolongation);

}  // namespace Cutting
