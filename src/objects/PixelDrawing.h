// One-pixel lines and outlines that cover whole pixel cells, as the
// interface's hand-drawn elements are designed: a line from (x1, y) to
// (x2, y) colours the pixels x1 to x2 of row y, and the outline of
// (x, y, w, h) the border pixels inside that rectangle.
#pragma once

#include "platform/Graphics.h"

namespace PixelDrawing {

inline void Line(Graphics& g, double x1, double y1, double x2, double y2) {
  const Graphics::LineCap cap = g.state().Cap;
  g.SetLineCap(Graphics::LineCap::Square);
  g.DrawLine(x1 + 0.5, y1 + 0.5, x2 + 0.5, y2 + 0.5);
  g.SetLineCap(cap);
}

inline void Rect(Graphics& g, double x, double y, double w, double h) {
  g.DrawRectangle(x + 0.5, y + 0.5, w - 1, h - 1);
}

inline void RoundRect(Graphics& g, double x, double y, double w, double h, double arcW,
                      double arcH) {
  g.DrawRoundRectangle(x + 0.5, y + 0.5, w - 1, h - 1, arcW, arcH);
}

inline void Oval(Graphics& g, double x, double y, double w, double h) {
  g.DrawOval(x + 0.5, y + 0.5, w - 1, h - 1);
}

}  // namespace PixelDrawing
