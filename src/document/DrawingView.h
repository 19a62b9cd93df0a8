// What the drawing document needs of its window: repaint requests, the
// canvas's and the window's size and placement, showing, hiding and closing,
// and word that the controls the document drives (scroll bars, zoom pop-up,
// timers, rulers, command line) have new values to show. The headless view
// serves tests and documents opened without a window: it only remembers.
#pragma once

#include <QtCore/QRect>
#include <QtCore/QString>

class DrawingView {
 public:
  virtual ~DrawingView() = default;

  // Asks for the canvas to be painted again.
  virtual void RefreshCanvas() {}
  virtual int CanvasWidth() const { return width; }
  virtual int CanvasHeight() const { return height; }
  virtual void SetTitle(const QString&) {}

  // The window's content size and its placement on the screen.
  virtual int WindowWidth() const { return windowWidth; }
  virtual int WindowHeight() const { return windowHeight; }
  virtual void SetBounds(int left, int top, int w, int h) {
    bounds = QRect(left, top, w, h);
    windowWidth = w;
    windowHeight = h;
  }
  virtual QRect Bounds() const { return bounds; }
  // The part of the first screen the system leaves to windows.
  virtual QRect AvailableScreenArea() const { return QRect(0, 0, 1280, 800); }
  // Device pixels per window point.
  virtual double ScaleFactor() const { return 1.0; }
  // Places the drawing canvas in the window's content area.
  virtual void PlaceCanvas(int left, int top, int w, int h) {
    canvasLeft = left;
    canvasTop = top;
    width = w;
    height = h;
  }

  virtual void ShowWindow() { visible = true; }
  virtual void HideWindow() { visible = false; }
  virtual bool IsVisible() const { return visible; }
  // Closes the window at once, without asking the document first.
  virtual void CloseWindow() { closed = true; }

  // The document changed values its controls show: scroll bars, the zoom
  // pop-up, the timers.
  virtual void ControlsChanged() {}
  // Redraws the rulers for the current zoom and scroll.
  virtual void UpdateRulers() {}
  // Asks the status-bar buttons to redraw.
  virtual void RefreshStatusBar() {}
  // Shows or hides the command-line controls under the canvas.
  virtual void ShowCommandLine(bool show) { commandLineShown = show; }
  // The window's mark of unsaved changes.
  virtual void SetDocumentEdited(bool edited) { documentEdited = edited; }
  // Whether the system shows its dark appearance.
  virtual bool SystemIsDark() const { return false; }

  // What a headless view reports and remembers.
  int width = 829;
  int height = 473;
  int canvasLeft = 16;
  int canvasTop = 16;
  int windowWidth = 860;
  int windowHeight = 550;
  QRect bounds{0, 0, 860, 550};
  bool visible = false;
  bool closed = false;
  bool commandLineShown = false;
  bool documentEdited = false;
};
