// The conversion commands of the selection: to lines, to polygons, to
// splines, and the conversions of one object they are made of.
#pragma once

#include <cstdint>
#include <functional>

class WDessin;
class Objet_Dessin;

namespace Conversion {

void DoConverttoLines(WDessin& d);
// step, when given, is told of the work done, about a unit for each line
// handled, so that a long work the conversion is part of steps there. A
// stop it throws (anything but a runtime failure) leaves the conversion at
// once, what it changed for the caller to take back.
void DoConverttoPolygon(WDessin& d, bool replace, bool finish,
                        const std::function<void(std::int64_t work)>& step = nullptr);
void DoConverttoSpline(WDessin& d, bool finish);
// The object at index replaced in place by its polygon (rectangles,
// rounded rectangles, ovals, arcs, splines, Bezier curves); others stay.
void DoConvertObjectToPolygon(WDessin& d, std::int64_t index);
// Appends the lines of the object at index's outline at the end of the
// list, flagged selected but unlisted (a composed line gives one plain,
// unflagged line); the object stays. False when it is not converted.
bool DoConvertObjectToLines(WDessin& d, std::int64_t index);
// At most how many lines DoConvertObjectToLines makes of the object (a
// rough count from above for curves, exact for polygons), read without
// converting it.
double LinesOf(const Objet_Dessin& o);
// More lines than this from one command would take the drawing past the
// memory it can have: the command is refused before it starts.
inline constexpr double kMaxLines = 1000000;
// The lines converting the selected objects would make, summed.
double SelectionLines(const WDessin& d);
// How the selected line at position k meets the other selected lines: 0
// not at all, 10 once at its start, 11 once at its end, 2 more than once.
std::int64_t NbSommetsCommuns(WDessin& d, std::int64_t k);

}  // namespace Conversion
