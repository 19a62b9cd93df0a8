// The hand-drawn look of the program's icon buttons and selection handles:
// a button's background (pressed or released, light or dark appearance), the
// elements of button icons in the icon colour it leaves behind, and square
// or disc handles of the selected objects.
#pragma once

#include <QtGui/QColor>
#include <cstdint>

class Graphics;

namespace Module1 {

// Paints the whole surface as a button background. Afterwards the icon
// colour is the surface's drawing colour and in mDrawingColor, and offset
// is 1 for a pressed button and 0 for a released one (the icon's shift).
// A button that cannot be chosen draws its icon halfway to the background.
void drawFond_Tool(bool pressed, Graphics& g, std::int64_t& offset, bool enabled = true);

// A square handle of z_dim_handles pixels centred on (x, y), turned by
// angle (radians), white-rimmed when zoom is above 0.9; unturned, on whole
// device pixels (Graphics::FillHandleRect).
void drawHandle(Graphics& g, double x, double y, double angle, double zoom, const QColor& colour);
// The same as a disc; the angle has no effect.
void drawOHandle(Graphics& g, double x, double y, double angle, double zoom, const QColor& colour);

// Icon elements in mDrawingColor, shifted right and down by offset.
void drawShapeLine(Graphics& g, std::int64_t offset, double x1, double y1, double x2, double y2);
void drawShapeOval(Graphics& g, std::int64_t offset, double x, double y, double width,
                   double height);
void drawShapePolygon(Graphics& g, std::int64_t offset, double x1, double y1, double x2, double y2,
                      double x3, double y3, double x4, double y4);
void drawShapeRect(Graphics& g, std::int64_t offset, double left, double top, double width,
                   double height);
// An arrow head filled and outlined in the surface's current colour and pen.
void drawShapeTriangle(Graphics& g, std::int64_t offset, double x1, double y1, double x2, double y2,
                       double x3, double y3);

}  // namespace Module1
