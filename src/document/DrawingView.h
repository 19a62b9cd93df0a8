// What the drawing document needs of its window: repaint requests and the
// canvas's size. The headless view serves tests and documents opened
// without a window.
#pragma once

#include <QtCore/QString>

class DrawingView {
 public:
  virtual ~DrawingView() = default;
  // Asks for the canvas to be painted again.
  virtual void RefreshCanvas() {}
  virtual int CanvasWidth() const { return width; }
  virtual int CanvasHeight() const { return height; }
  virtual void SetTitle(const QString&) {}

  // The size a headless canvas reports.
  int width = 800;
  int height = 600;
};
