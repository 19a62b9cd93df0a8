// The drawing window: the widgets (canvas and scroll bars) that show a
// WDessin and forward Qt's events to its handlers.
#pragma once

#include <QtWidgets/QMainWindow>
#include <QtWidgets/QWidget>

#include "document/DrawingView.h"

class QScrollBar;
class WDessin;

// The drawing canvas: paints through the document's paint handler.
class DrawingCanvas : public QWidget {
 public:
  DrawingCanvas(WDessin& doc, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  WDessin& doc_;
};

class WDessinWindow : public QMainWindow, public DrawingView {
 public:
  // The window shows doc, which it does not own.
  explicit WDessinWindow(WDessin& doc, QWidget* parent = nullptr);
  ~WDessinWindow() override;

  DrawingCanvas* canvas() const { return canvas_; }
  QScrollBar* horizontalBar() const { return hBar_; }
  QScrollBar* verticalBar() const { return vBar_; }

  // DrawingView
  void RefreshCanvas() override;
  int CanvasWidth() const override;
  int CanvasHeight() const override;
  void SetTitle(const QString& title) override;

 private:
  WDessin& doc_;
  DrawingCanvas* canvas_;
  QScrollBar* hBar_;
  QScrollBar* vBar_;
};
