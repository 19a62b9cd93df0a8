// What the drawing document needs of its window: repaint requests, the
// canvas's and the window's size and placement, showing, hiding and closing,
// and word that the controls the document drives (scroll bars, zoom pop-up,
// timers, rulers, command line) have new values to show. The drawing's
// window implements it; HeadlessDrawingView serves tests and documents
// opened without a window.
#pragma once

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <cstdint>

#include "objects/StyledText.h"
#include "objects/TextMetrics.h"

class DrawingView {
 public:
  virtual ~DrawingView() = default;

  // Asks for the canvas to be painted again.
  virtual void RefreshCanvas() = 0;
  // Paints at once what waits to be painted: before a message box, whose
  // own loop would otherwise paint the canvas while the box shows blank.
  virtual void PaintNow() {}
  // Whether the canvas shows its picture held for the wheel's notches that
  // follow a burst's first: whatever would draw it anew waits for the
  // burst's end, which draws it then.
  virtual bool HoldsPicture() const { return false; }
  virtual int CanvasWidth() const = 0;
  virtual int CanvasHeight() const = 0;
  // The canvas less what lies over its right and bottom edges (the scroll
  // bars, shown or hidden for the moment), from its top-left corner: what a
  // fit to the window fills. A view without such controls has the whole
  // canvas.
  virtual QSize CanvasVisibleSize() const { return {CanvasWidth(), CanvasHeight()}; }
  virtual void SetTitle(const QString&) = 0;

  // The window's content size and its placement on the screen.
  virtual int WindowWidth() const = 0;
  virtual int WindowHeight() const = 0;
  virtual void SetBounds(int left, int top, int w, int h) = 0;
  virtual QRect Bounds() const = 0;
  // The bounds the window has when neither maximised nor full screen: what
  // comes back at the next run, or at the next opening of its file, as an
  // ordinary window.
  virtual QRect RestoredBounds() const { return Bounds(); }
  // The narrowest the window can be with its command line and bottom bar
  // whole; 0 for a view without them.
  virtual int NarrowestWhole() const { return 0; }
  // The part of the first screen the system leaves to windows.
  virtual QRect AvailableScreenArea() const = 0;
  // Device pixels per window point.
  virtual double ScaleFactor() const = 0;
  // Places the drawing canvas in the window's content area.
  virtual void PlaceCanvas(int left, int top, int w, int h) = 0;

  virtual void ShowWindow() = 0;
  virtual void HideWindow() = 0;
  virtual bool IsVisible() const = 0;
  // Closes the window at once, without asking the document first.
  virtual void CloseWindow() = 0;
  // Closes the window as its close box does: the document may keep it open.
  virtual void CloseAsCloseBox() = 0;

  // The document changed values its controls show: scroll bars, the zoom
  // pop-up, the timers.
  virtual void ControlsChanged() = 0;
  // The extent was taken within a step, without the objects past the
  // sheet's edges: the window has the drawing find them once the step is
  // done (WDessin::Find_Extent_Edges); headless, nothing.
  virtual void FindExtentEdgesLater() {}
  // Redraws the rulers for the current zoom and scroll.
  virtual void UpdateRulers() = 0;
  // Asks the status-bar buttons to redraw.
  virtual void RefreshStatusBar() = 0;
  // Shows or hides the command-line controls under the canvas.
  virtual void ShowCommandLine(bool show) = 0;
  // The command line's captions, fields or focus changed
  // (WDessin::CommandLine): the window shows them.
  virtual void CommandLineChanged() {}
  // The window's mark of unsaved changes.
  virtual void SetDocumentEdited(bool edited) = 0;
  // Whether the system shows its dark appearance.
  virtual bool SystemIsDark() const = 0;

  // --- Pointer, rulers and the in-place text editors ------------------------
  // The pointer's position in the window, in pixels, read now.
  virtual QPoint PointerPosition() const = 0;
  // How many times the pointer has moved over the canvas. A long search
  // reads it every few thousand objects and gives up once it changes: the
  // user moved on and a newer move will search again.
  virtual std::int64_t PointerMoves() const = 0;
  // The count as a search begins: the moves received so far, where the
  // window can tell them without asking the window system.
  virtual std::int64_t PointerMovesSeen() const { return PointerMoves(); }
  // Whether the mouse button is held now.
  virtual bool MouseButtonDown() const = 0;
  // Marks the pointer on a ruler (top: the horizontal one); a value of 0 or
  // below clears that mark.
  virtual void RulerMousePosition(bool top, int x, int y) = 0;
  virtual void ShowScrollBars() = 0;
  virtual void HideScrollBars() = 0;
  // The document restarted or stopped one of its timers.
  virtual void TimersChanged() = 0;
  // The rulers and their corner: a thickness of 16 shows one, 0 hides it.
  enum class RulerPart { Corner, Top, Left };
  virtual void SetRulerThickness(RulerPart part, int thickness) = 0;
  virtual int RulerThickness(RulerPart part) const = 0;
  // A ruler control's size: the top ruler runs along the window's width
  // after the corner, the left one down its height.
  virtual QSize RulerSize(bool top) const = 0;
  // Places the vertical scroll bar beside the rulers or the window's top.
  virtual void PlaceVerticalBar(int top, int h) = 0;
  // Asks the origin corner and the status-bar field to show their state.
  virtual void RefreshOriginCorner() = 0;
  // Whether a dialog or floating window of the application keeps the
  // keyboard, so that the pointer passing over the drawing must not take it.
  virtual bool OtherWindowHoldsFocus() const = 0;
  virtual void StatusFieldChanged() = 0;
  // The styled editor EditField1 and the plain one EditField_NoStyled.
  virtual bool EditField1Visible() const = 0;
  virtual bool EditFieldNoStyledVisible() const = 0;
  virtual bool EditField1ReadOnly() const = 0;
  virtual void SetEditField1ReadOnly(bool readOnly) = 0;
  virtual void HideEditField1() = 0;
  // EditField1's rectangle in window pixels.
  virtual QRect EditField1Rect() const = 0;
  // Asks EditField1 to repaint, without waiting for the paint.
  virtual void RefreshEditField1() = 0;
  // EditField1's content, at the editor's sizes (the window's zoom).
  virtual StyledText EditField1Text() const = 0;
  virtual void SetEditField1Text(const StyledText& text) = 0;
  // The font and size an empty editor types in.
  virtual void SetEditField1TypingFont(const QString& name, float size) = 0;
  // The editor's own font size, that of an empty editor.
  virtual float EditField1FontSize() const = 0;
  // Bold (1), italic (2) or underline (3) of what is typed next at the
  // caret, and whether it is set there now.
  virtual void SetEditField1TypingStyle(int style, bool on) = 0;
  virtual bool EditField1TypingStyle(int style) const = 0;
  virtual void PlaceEditField1(const QRect& rect) = 0;
  // Shows, enables and focuses EditField1 on the background of the
  // appearance (a translucent near white in the dark one).
  virtual void ShowEditField1(bool dark) = 0;
  // Hides and disables it, its typing style back to plain left-aligned, and
  // gives the keyboard back to the canvas.
  virtual void CloseEditField1() = 0;
  // The editor's selection (a caret has length 0).
  virtual void EditField1Selection(long& start, long& length) const = 0;
  virtual void SetEditField1Selection(long start, long length) = 0;
  // EditField_NoStyled shows its whole text in one font, size, style and
  // colour; its sizes are the editor's, at the window's zoom.
  virtual QString EditFieldNoStyledText() const = 0;
  // Sets the text without a text-changed event.
  virtual void SetEditFieldNoStyledText(const QString& text) = 0;
  virtual TextFont EditFieldNoStyledFont() const = 0;
  virtual void SetEditFieldNoStyledFont(const TextFont& font) = 0;
  virtual void SetEditFieldNoStyledColor(const QColor& colour) = 0;
  // A StyledText alignment; AlignDefault gives the text area's own.
  virtual void SetEditFieldNoStyledAlignment(std::int64_t alignment) = 0;
  virtual void SetEditFieldNoStyledLineSpacing(double spacing) = 0;
  // Its rectangle in window pixels.
  virtual QRect EditFieldNoStyledRect() const = 0;
  virtual void PlaceEditFieldNoStyled(const QRect& rect) = 0;
  virtual void SetEditFieldNoStyledReadOnly(bool readOnly) = 0;
  // Shows, enables and focuses it.
  virtual void ShowEditFieldNoStyled() = 0;
  // Hides and disables it and gives the keyboard back to the canvas.
  virtual void HideEditFieldNoStyled() = 0;
  // Asks it to repaint, without waiting for the paint.
  virtual void RefreshEditFieldNoStyled() = 0;
  virtual void EditFieldNoStyledSelection(long& start, long& length) const = 0;
  virtual void SetEditFieldNoStyledSelection(long start, long length) = 0;
};
