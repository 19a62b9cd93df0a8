// A path for a PDF page, built point by point in the page's coordinates. It
// is a QPainterPath, so the page's graphics surface (any Graphics) strokes
// it with DrawPath and fills it with FillPath. Stroking leaves it open: a
// closed outline repeats its first point.
#pragma once

#include <QtGui/QPainterPath>

class PdfGraphicsPath : public QPainterPath {
 public:
  void MoveToPoint(double x, double y) { moveTo(x, y); }
  // A path without a current point starts at (x, y).
  void AddLineToPoint(double x, double y) {
    if (elementCount() == 0)
      moveTo(x, y);
    else
      lineTo(x, y);
  }
};
