// An area of a dialog that the dialog draws itself and that reports presses
// in its own coordinates: lists of patterns, previews, pictograms. It never
// takes the keyboard focus, and each paint and press runs guarded under the
// origin given.
#pragma once

#include <QtWidgets/QWidget>
#include <functional>
#include <string>

class Graphics;

class PaintCanvas : public QWidget {
 public:
  PaintCanvas(QWidget* parent, const QString& name, const QRect& bounds);

  // Draws the area; w and h are its current size in points.
  std::function<void(Graphics& g, double w, double h)> paint;
  std::function<void(double x, double y)> press;
  std::string paintOrigin;
  std::string pressOrigin;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
};
