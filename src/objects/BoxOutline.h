// What the boxes drawn through an outline polygon (ovals and rounded
// rectangles) share: containment, highlight and points of the outline, and
// the perimeter of an ellipse.
#pragma once

#include <QtCore/QPointF>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/RuntimeFailure.h"

class Graphics;
class Objet_4Poignees;
class Objet_Dessin;
class Objet_Polygon;

namespace BoxOutline {

// Where a click falls on a box drawn through its outline: away from it
// (off the box's bounds, or no outline yet), on the outline (or inside it,
// filled), or near it elsewhere, where the kind has more to test.
enum class Hit { Away, Outline, Near };
Hit ClicOn(Objet_4Poignees& box, const Ref<Objet_Polygon>& outline, double x, double y,
           double tolerance);
// A selected box's corner handles, which lie off its outline.
bool OnCornerHandle(const Objet_4Poignees& box, double x, double y, double tolerance);

// Inside r by its bounds or, turned, by its outline's, which fit it more
// closely than its box's.
bool InRect(Objet_4Poignees& box, const Ref<Objet_Polygon>& outline, const Ref<Objet_Dessin>& r);
// The outline's highlight band; nothing without an outline.
void Highlight(const Ref<Objet_Polygon>& outline, Graphics* g, std::int64_t dx, std::int64_t dy,
               double zoom, bool zoomWidth);
// The kept points of the outline, or of one made for a single drawing when
// the box has none yet.
std::vector<QPointF> Points(const Ref<Objet_Polygon>& outline,
                            const std::function<Ref<Objet_Polygon>()>& makeOne);
// The perimeter of the ellipse of diameters d1 and d2 by the Gauss-Kummer
// series cut after its fifth term.
double EllipsePerimeter(double d1, double d2);

}  // namespace BoxOutline
