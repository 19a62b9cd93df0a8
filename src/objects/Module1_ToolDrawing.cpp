/*
 * Paints tool buttons and their icons, and the handles shown on objects. drawFond_Tool comes first
 * for a button: it draws the background, puts the icon colour in the shared mDrawingColor and
 * returns the offset that its caller passes on to the drawShape functions. Those add the offset to
 * their coordinates, so the icon moves with the pressed button. The handle functions stand apart:
 * they take their colour as an argument and leave it set on the surface.
 */
#include "objects/Module1_ToolDrawing.h"

#include <cmath>
#include <vector>

#include "core/Module1.h"
#include "objects/PixelDrawing.h"
#include "platform/Graphics.h"

namespace Module1 {

namespace {

QColor Grey(int level) { return QColor(level, level, level); }

struct ButtonColours {
  QColor fill, topLeft, bottomRight, border, icon;
};

// The edge colours make the relief: a raised button has its lighter edge at the top left, a
// pressed one its darker edge there. A pressed fill is 30 levels lighter while fl_SelectOneTime is
// set, 137 against 107 in light mode.
ButtonColours ColoursOf(bool pressed) {
  if (!g_IsDarkMode) {
    if (!pressed) return {greyLight, white, grey, black, black};
    return {Grey(fl_SelectOneTime ? 137 : 107), greyDark, greyLight, black, black};
  }
  if (!pressed) return {Grey(80), greyLight, grey, grey, Grey(238)};
  return {Grey(fl_SelectOneTime ? 190 : 160), greyDark, greyLight, Grey(29), Grey(29)};
}

// The four corners of a handle square turned by angle, at distance r from
// its centre, and the first corner again.
std::vector<QPointF> TurnedSquare(double x, double y, double angle, double r) {
  const double pi = 3.141592653589793;
  // A quarter of pi. With angle 0, centre (0, 0) and r = 3√2 the corners are (-3, -3), (3, -3),
  // (3, 3), (-3, 3): each is next to the following one, so the outline does not cross itself.
  const double q = 0.78539816339745;
  const double phi[4] = {angle + pi + q, angle - q, angle + q, angle + pi - q};
  std::vector<QPointF> pts;
  for (double a : phi) pts.emplace_back(x + r * std::cos(a), y + r * std::sin(a));
  pts.push_back(pts.front());
  return pts;
}

// Fills and outlines a closed figure in the icon colour, as a vector shape
// with the given border width; the surface's own colour and pen are kept.
void IconFigure(Graphics& g, const std::vector<QPointF>& pts, double borderWidth) {
  const QColor colour = g.state().DrawingColor;
  const double pen = g.state().PenSize;
  g.SetColor(mDrawingColor);
  g.SetPenSize(borderWidth);
  g.FillPolygon(pts);
  g.DrawPolygon(pts);
  g.SetPenSize(pen);
  g.SetColor(colour);
}

}  // namespace

void drawFond_Tool(bool pressed, Graphics& g, std::int64_t& offset, bool enabled) {
  const double W = g.Width();
  const double H = g.Height();
  ButtonColours c = ColoursOf(pressed);
  // A disabled icon is halfway between icon and fill: 238 on 80 gives 159 for a raised button in
  // dark mode.
  if (!enabled)
    c.icon = QColor((c.icon.red() + c.fill.red()) / 2, (c.icon.green() + c.fill.green()) / 2,
                    (c.icon.blue() + c.fill.blue()) / 2);
  g.ClearRectangle(0, 0, W, H);
  g.SetColor(c.fill);
  offset = pressed ? 1 : 0;
  g.FillRectangle(0, 0, W, H);
  g.SetColor(c.topLeft);
  PixelDrawing::Line(g, 1, 1, W - 1, 1);
  PixelDrawing::Line(g, 1, 1, 1, H - 1);
  g.SetColor(c.bottomRight);
  // The pressed edges start at 2 to leave the corners to the top-left lines; the raised ones start
  // at 0, where the border drawn afterwards covers them.
  if (pressed) {
    PixelDrawing::Line(g, 2, H - 2, W - 1, H - 2);
    PixelDrawing::Line(g, W - 2, 2, W - 2, H - 1);
  } else {
    PixelDrawing::Line(g, 0, H - 2, W - 1, H - 2);
    PixelDrawing::Line(g, W - 2, 0, W - 2, H - 1);
  }
  g.SetColor(c.border);
  PixelDrawing::Rect(g, 0, 0, W, H);
  mDrawingColor = c.icon;
  g.SetColor(c.icon);
}

// At a zoom of 0.9 or less the white rim is left out, but the coloured part keeps its size, d - 2.
void drawHandle(Graphics& g, double x, double y, double angle, double zoom, const QColor& colour) {
  const double d = static_cast<double>(z_dim_handles);
  const double h = d / 2;
  if (angle == 0) {
    if (zoom > 0.9) {
      g.SetColor(white);
      g.FillHandleRect(x - h, y - h, d, d);
    }
    g.SetColor(colour);
    g.FillHandleRect(x - h + 1, y - h + 1, d - 2, d - 2);
    return;
  }
  // Centre-to-corner distance, shortened by about √2 so that each side moves in by one, as in the
  // straight case: d = 8 gives 4.243, a side of 6.
  const double r = h * std::sqrt(2.0) - 1.414;
  if (zoom > 0.9) {
    g.SetColor(white);
    g.FillPolygon(TurnedSquare(x, y, angle, r + 1.414));
  }
  g.SetColor(colour);
  g.FillPolygon(TurnedSquare(x, y, angle, r));
}

// The angle is ignored because a turned disc looks the same.
void drawOHandle(Graphics& g, double x, double y, double /*angle*/, double zoom,
                 const QColor& colour) {
  const double d = static_cast<double>(z_dim_handles);
  const double h = d / 2;
  if (zoom > 0.9) {
    g.SetColor(white);
    g.FillHandleDisc(x - h, y - h, d, d);
  }
  g.SetColor(colour);
  g.FillHandleDisc(x - h + 1, y - h + 1, d - 2, d - 2);
}

void drawShapeLine(Graphics& g, std::int64_t offset, double x1, double y1, double x2, double y2) {
  const double o = static_cast<double>(offset);
  const QColor colour = g.state().DrawingColor;
  g.SetColor(mDrawingColor);
  g.DrawLine(x1 + o, y1 + o, x2 + o, y2 + o);
  g.SetColor(colour);
}

// x and y are the centre here, whereas drawShapeRect takes the top left corner.
void drawShapeOval(Graphics& g, std::int64_t offset, double x, double y, double width,
                   double height) {
  const double o = static_cast<double>(offset);
  const QColor colour = g.state().DrawingColor;
  const double pen = g.state().PenSize;
  g.SetColor(mDrawingColor);
  g.FillOval(x - width / 2 + o, y - height / 2 + o, width, height);
  g.SetPenSize(0.1);
  g.DrawOval(x - width / 2 + o, y - height / 2 + o, width, height);
  g.SetPenSize(pen);
  g.SetColor(colour);
}

void drawShapePolygon(Graphics& g, std::int64_t offset, double x1, double y1, double x2, double y2,
                      double x3, double y3, double x4, double y4) {
  const double o = static_cast<double>(offset);
  IconFigure(g, {{x1 + o, y1 + o}, {x2 + o, y2 + o}, {x3 + o, y3 + o}, {x4 + o, y4 + o}}, 1);
}

void drawShapeRect(Graphics& g, std::int64_t offset, double left, double top, double width,
                   double height) {
  const double o = static_cast<double>(offset);
  IconFigure(g,
             {{left + o, top + o},
              {left + width + o, top + o},
              {left + width + o, top + height + o},
              {left + o, top + height + o}},
             1);
}

// Uses the surface's current colour and pen, not mDrawingColor, so a colour set since
// drawFond_Tool shows here.
void drawShapeTriangle(Graphics& g, std::int64_t offset, double x1, double y1, double x2, double y2,
                       double x3, double y3) {
  const double o = static_cast<double>(offset);
  const std::vector<QPointF> pts = {{x1 + o, y1 + o}, {x2 + o, y2 + o}, {x3 + o, y3 + o}};
  g.FillPolygon(pts);
  g.DrawPolygon(pts);
}

}  // namespace Module1
