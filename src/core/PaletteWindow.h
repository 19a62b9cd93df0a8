// What every floating palette's window has in common, as state: the window
// the rules ask things of (bounds, opacity, showing, folding), the window
// events the rules take, and the rules themselves: opaque under the
// pointer, the position kept, the close request that hides, folding to the
// title bar. The widget side is PaletteWindowBase (palettes/PaletteWindow.h).
#pragma once

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QImage>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/ToolId.h"
#include "platform/RuntimeFailure.h"

class Data_Prefs;
class Edit_Palette;
class Graphics;
class TArrow;
class THachure;
class TTexture;
class Tools_Palette;

// What a palette's rules ask of its window. The headless default keeps the
// values, so the rules run without a window.
class PaletteWindowView {
 public:
  virtual ~PaletteWindowView() = default;

  // The window's place on the screen and the content's size. The widgets
  // place a palette by its content's top-left corner, which comes back the
  // same whatever the window manager's frame (PaletteWindowWidget).
  virtual QRect Bounds() const { return bounds; }
  virtual void SetBounds(const QRect& r) { bounds = r; }
  virtual void Move(int left, int top) { bounds.moveTo(left, top); }
  // The content's top-left corner on the screen, below the title bar; the
  // headless window has no frame.
  virtual QPoint ContentPos() const { return bounds.topLeft(); }
  virtual void MoveContent(const QPoint& p) { bounds.moveTo(p); }
  // The place the palette keeps as its own (Bounds' corner): where it is,
  // unless it stands aside for a while (off a drawing's menu titles).
  virtual QPoint KeptPlace() const { return Bounds().topLeft(); }
  // 0 transparent to 1 opaque.
  virtual void SetOpacity(double alpha) { opacity = alpha; }
  virtual void ShowWindow() { visible = true; }
  virtual void HideWindow() { visible = false; }
  virtual bool IsVisible() const { return visible; }
  // The available areas of the displays, first display first.
  virtual QList<QRect> AvailableAreas() const { return {QRect(0, 0, 1280, 800)}; }
  virtual void SetArrowCursor() { ++arrowCursors; }
  // Folded, only the title bar shows; the content keeps what it holds.
  virtual void SetFolded(bool f) { folded = f; }

  QRect bounds;
  double opacity = 1.0;
  bool visible = false;
  bool folded = false;
  int arrowCursors = 0;
};

// The window events a palette's rules take; a palette overrides those it
// handles. Key-down and the close request answer whether they took it.
class PaletteWindowEvents {
 public:
  virtual ~PaletteWindowEvents() = default;
  virtual void Event_MouseEnter() {}
  virtual void Event_MouseExit() {}
  virtual void Event_Moved() {}
  virtual void Event_Activated() {}
  virtual void Event_Deactivated() {}
  // The key as text (Return 13, Enter 3, the arrows 28 to 31).
  virtual bool Event_KeyDown(const QString&) { return false; }
  // True cancels the close.
  virtual bool Event_CancelClosing(bool) { return false; }
};

// Folding to the title bar and back. The state remembers that it is
// folded: a window of no height cannot be shown, so the window itself keeps
// its title bar and the rules read this instead.
struct PaletteFolding {
  bool Folded = false;
  void Fold(PaletteWindowView& v);
  // Back to the minimum size times the interface scale, truncated; left
  // and top stay.
  void Unfold(PaletteWindowView& v, int minimumWidth, int minimumHeight);
};

// What the palettes' rules ask of the drawings above them. The headless
// default answers as with no drawing open; the drawing's layer installs the
// real one at start-up (document/PaletteRules.h), so the rules run, and are
// tested, without a window.
class PaletteHost {
 public:
  virtual ~PaletteHost() = default;
  static PaletteHost& instance();
  // Installs host (the headless one for null) and returns the one it replaces.
  static std::unique_ptr<PaletteHost> install(std::unique_ptr<PaletteHost> host);

  // A key typed in a palette, handed on (PaletteWindow::RouteKey). Always
  // taken.
  virtual bool RouteKey(const QString&) { return true; }
  // A palette's close request (PaletteWindow::CancelClosing): true cancels
  // it and hides the window.
  virtual bool CancelClosing(PaletteWindowView& v, bool appQuitting, const char* menuItem);
  // Whether the drawings let the tool be chosen now: there is one in front,
  // no gesture is under way in any of them (the tool is theirs all), and the
  // composed-line tool is not asked for inside a composed line's model.
  virtual bool ToolChangeAllowed(Tool::Id) { return false; }
  // The tool palette's choice is about to become the tool given: each
  // drawing whose tool is another has it leave (DrawingTool::Leave).
  virtual void ToolLeaving(Tool::Id) {}
  // The choice has changed: each drawing makes its tool for it.
  virtual void ToolChosen() {}
  // The front drawing's window shown again, above the palettes.
  virtual void ShowFrontDrawing() {}
  // Whether the front drawing has objects selected.
  virtual bool FrontHasSelection() { return false; }

  // --- The tool palette's acts on the front drawing ---
  // Whether the menu item of that name is checked (the command line's and
  // the text palette's items in the Windows menu).
  virtual bool MenuChecked(const QString&) { return false; }
  // The front drawing readied for another tool: no perpendicular reference,
  // no print area being drawn, and no rotation under way or armed, which
  // does not outlive its tool.
  virtual void ReadyFrontForTool() {}
  // The front drawing's command line cleared, then shown (shown) or hidden.
  virtual void ReshowCommandLine(bool) {}
  // Everything of the front drawing deselected, redrawn.
  virtual void DeselectFront() {}
  // The front drawing's preferences. Throws NilObjectException with no
  // drawing in front.
  virtual const Data_Prefs& FrontPrefs();
  // Layer n of the front drawing: its name and whether it is the active one;
  // false when n is past its last layer. Throws NilObjectException with no
  // drawing in front.
  virtual bool FrontLayer(std::int64_t n, QString& name, bool& active);
  // The tool palette's in-application clipboard emptied, its bounds object
  // made anew (it holds drawing objects).
  virtual void EmptyClipboard(Tools_Palette&) {}
  // Element 0 of the clipboard given the rectangle around the copied
  // objects: its smallest corner as point 0, its largest as point 1.
  virtual void BoundClipboard(Tools_Palette&) {}

  // --- The edit palette's acts on the front drawing ---
  // The front drawing's unit and whether the palette's title shows it;
  // false with no drawing in front.
  virtual bool FrontUnits(bool& withUnit, double& unit);
  // Return: the typed values applied to the shown object and the drawing
  // redrawn; false with no drawing in front.
  virtual bool ApplyEditPalette() { return false; }
  // The object shown stepped through the selection by step (-1, +1; 0
  // shows the same one again).
  virtual void StepDisplayed(int) {}
  // Layer n made the active one when it is that of the object the front
  // drawing shows (the palette's label may have been written for another
  // drawing).
  enum class LayerChange { NoDrawing, Refused, Done };
  virtual LayerChange ActivateShownLayer(std::int64_t) { return LayerChange::NoDrawing; }
  // The palette's point list's shown segment stepped by step, wrapping
  // (a Bezier curve by anchors, three points apart), and shown again.
  virtual void StepSegment(Edit_Palette&, int) {}
  // The point before (which 0) or after (1) the shown segment removed from
  // the point list the front drawing shows, as one undo step; a beep when
  // it cannot be.
  virtual void RemovePoint(Edit_Palette&, int);

  // --- The attribute palette's acts on the front drawing ---
  // The pattern given to the front drawing's selection
  // (WDessin::Affecte_Hatch_Texture: a scale or width of 0 keeps each
  // object's own, -1 removes the pattern).
  virtual void ApplyPattern(const Ref<THachure>&, const Ref<TTexture>&, double, double) {}
  // A line or fill colour (a table index, or -1 and the colour's text)
  // given to the front drawing's selection as one step.
  virtual void ApplyLineColour(std::int64_t, const QString&) {}
  virtual void ApplyFillColour(std::int64_t, const QString&) {}
  // The selection filled or not, as one step.
  virtual void ApplyFill(bool) {}
  // The opacity of the selection's lines (line) or fills.
  virtual void ApplyOpacity(bool, std::int64_t) {}
  // The selection's lines dashed (with the palette's pattern) or not.
  virtual void ApplyDashed(bool) {}
  // The head at the start (atStart) or end of the selection's lines.
  virtual void ApplyArrow(bool, const Ref<TArrow>&) {}
  // The selection's line width.
  virtual void ApplyLineWidth(double) {}

  // An arrow head's shape is a drawing object, made above this layer: the
  // head drawn at (x, y) of a surface, laid along direction (radians), and
  // its menu picture with the head at the chosen ends. Headless, nothing is
  // drawn and the picture is null.
  virtual void DrawArrowHead(const TArrow&, Graphics&, double, double, double) {}
  virtual QImage ArrowHeadIcon(const TArrow&, bool, bool) { return {}; }
};

// The dialogs the palettes' rules open, which the palettes' window side
// runs (palettes/PaletteWindow.h installs them at start-up); headless, each
// is dismissed at once.
class PaletteDialogs {
 public:
  virtual ~PaletteDialogs() = default;
  static PaletteDialogs& instance();
  // Installs dialogs (the headless ones for null) and returns those replaced.
  static std::unique_ptr<PaletteDialogs> install(std::unique_ptr<PaletteDialogs> dialogs);

  // A line width of the user's own (current shown when above 0).
  virtual bool AskLineWidth(double, double&) { return false; }
  // A dash pattern typed.
  virtual bool AskDashPattern(std::vector<double>&) { return false; }
  // The arrow-head editor; with single (one end's head) its result is given
  // back in head. False when it ends without one.
  virtual bool EditArrow(TArrow&, bool) { return false; }
};

namespace PaletteWindow {

// How long after a close request made by a quit the palettes really close.
inline constexpr std::int64_t QuitCloseTicks = 30;

// Whether a quit asked the windows to close within the last 30 ticks.
// Module1::time_appQuitting 0 means no quit asked yet: never.
bool ClosingForQuit();

// The close rule every palette shares: a request made by the quit records
// its time and goes ahead, as do those within 30 ticks after it; any other
// is answered by hiding (true: the caller hides and cancels the close).
bool CloseHides(bool appQuitting);

// The pointer over a palette (while drawings take events): shown, brought
// forward, opaque, the arrow pointer. False when the rule did nothing.
bool PointerEntered(PaletteWindowView& v);
// The pointer leaves: back to Module1::Pallet_Tranparency.
bool PointerLeft(PaletteWindowView& v);

// Keeps the window's own place (see KeptPlace) in x and y; a move counts
// only once the opening has finished, a deactivation always.
void RememberPosition(const PaletteWindowView& v, std::int64_t& x, std::int64_t& y);
void RememberPositionAlways(const PaletteWindowView& v, std::int64_t& x, std::int64_t& y);

// Moves the window, size unchanged, to (left, top) when it lies within the
// available area of no display.
void KeepOnScreen(PaletteWindowView& v, int left, int top);

}  // namespace PaletteWindow

namespace Module1 {

// True when one of the available areas (first display first) accepts the
// window's bounds: its edges at least 10 pixels inside the area and its top
// at most 15 pixels above the area's top.
bool Test_Position_Screen(std::int64_t left, std::int64_t top, std::int64_t width,
                          std::int64_t height, const QList<QRect>& availableAreas);

}  // namespace Module1
