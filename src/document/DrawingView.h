// What the drawing document needs of its window: repaint requests, the
// canvas's and the window's size and placement, showing, hiding and closing,
// and word that the controls the document drives (scroll bars, zoom pop-up,
// timers, rulers, command line) have new values to show. The headless view
// serves tests and documents opened without a window: it only remembers.
#pragma once

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <cstdint>

class DrawingView {
 public:
  virtual ~DrawingView() = default;

  // Asks for the canvas to be painted again.
  virtual void RefreshCanvas() { ++refreshes; }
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
  virtual double ScaleFactor() const { return scaleFactor; }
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
  // Closes the window as its close box does: the document may keep it open.
  virtual void CloseAsCloseBox() { closeAsked = true; }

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

  // --- Pointer, rulers and the in-place text editors ------------------------
  // The pointer's position in the window, in pixels, read now.
  virtual QPoint PointerPosition() const { return pointer; }
  // How many times the pointer has moved over the canvas. A long search
  // reads it every few thousand objects and gives up once it changes: the
  // user moved on and a newer move will search again.
  virtual std::int64_t PointerMoves() const { return pointerMoves; }
  // Whether the mouse button is held now.
  virtual bool MouseButtonDown() const { return mouseButtonDown; }
  // Marks the pointer on a ruler (top: the horizontal one); a value of 0 or
  // below clears that mark.
  virtual void RulerMousePosition(bool top, int x, int y) {
    (top ? topRulerMark : leftRulerMark) = QPoint(x <= 0 ? -1 : x, y <= 0 ? -1 : y);
  }
  virtual void ShowScrollBars() { scrollBarsShown = true; }
  virtual void HideScrollBars() { scrollBarsShown = false; }
  // The document restarted or stopped one of its timers.
  virtual void TimersChanged() {}
  // The rulers and their corner: a thickness of 16 shows one, 0 hides it.
  enum class RulerPart { Corner, Top, Left };
  virtual void SetRulerThickness(RulerPart part, int thickness) {
    rulerThickness[static_cast<int>(part)] = thickness;
  }
  virtual int RulerThickness(RulerPart part) const {
    return rulerThickness[static_cast<int>(part)];
  }
  // A ruler control's size: the top ruler runs along the window's width
  // after the corner, the left one down its height.
  virtual QSize RulerSize(bool top) const {
    return top ? QSize(windowWidth - 16, RulerThickness(RulerPart::Top))
               : QSize(RulerThickness(RulerPart::Left), windowHeight - 16);
  }
  // Places the vertical scroll bar beside the rulers or the window's top.
  virtual void PlaceVerticalBar(int top, int h) {
    verticalBarTop = top;
    verticalBarHeight = h;
  }
  // Asks the origin corner and the status-bar field to show their state.
  virtual void RefreshOriginCorner() {}
  // Whether a dialog or floating window of the application keeps the
  // keyboard, so that the pointer passing over the drawing must not take it.
  virtual bool OtherWindowHoldsFocus() const { return false; }
  virtual void StatusFieldChanged() {}
  // The styled editor EditField1 and the plain one EditField_NoStyled.
  virtual bool EditField1Visible() const { return editField1Visible; }
  virtual bool EditFieldNoStyledVisible() const { return editFieldNoStyledVisible; }
  virtual bool EditField1ReadOnly() const { return editField1ReadOnly; }
  virtual void SetEditField1ReadOnly(bool readOnly) { editField1ReadOnly = readOnly; }
  virtual void HideEditField1() { editField1Visible = false; }
  // EditField1's rectangle in window pixels.
  virtual QRect EditField1Rect() const { return editField1Rect; }
  // Asks EditField1 to repaint, without waiting for the paint.
  virtual void RefreshEditField1() { ++editField1Refreshes; }

  // What a headless view reports and remembers.
  int refreshes = 0;
  int editField1Refreshes = 0;
  double scaleFactor = 1.0;
  QPoint pointer{0, 0};
  std::int64_t pointerMoves = 0;
  bool mouseButtonDown = false;
  QPoint topRulerMark{-1, -1};
  QPoint leftRulerMark{-1, -1};
  bool scrollBarsShown = false;
  bool editField1Visible = false;
  bool editFieldNoStyledVisible = false;
  bool editField1ReadOnly = false;
  QRect editField1Rect;
  int width = 829;
  int height = 473;
  int canvasLeft = 16;
  int canvasTop = 16;
  int windowWidth = 860;
  int windowHeight = 550;
  QRect bounds{0, 0, 860, 550};
  bool visible = false;
  bool closed = false;
  bool closeAsked = false;
  bool commandLineShown = false;
  bool documentEdited = false;
  int rulerThickness[3] = {16, 16, 16};
  int verticalBarTop = 0;
  int verticalBarHeight = 535;
};
