// The floating palettes' windows and the rules they share that reach past
// the state: keys handed on to the drawing, the correction of a window left
// on no display, the close button that hides. PaletteWindowBase is the Qt
// side of every palette: a tool window that stays above the drawings,
// mirrors its view's bounds, opacity and folding, and hands Qt's window
// events to the palette's handlers (PaletteWindowEvents).
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QWidget>
#include <functional>

#include "core/PaletteWindow.h"
#include "document/PaletteRules.h"
#include "platform/FloatingWindows.h"
#include "platform/RuntimeFailure.h"

class QLabel;

namespace PaletteWindow {

// Installs the palettes' dialogs run by their windows (PaletteDialogs);
// start-up calls it.
void InstallWindowDialogs();

// The key as a palette's handlers read it: Return 13, Enter 3, the arrows
// 28 to 31, Escape 27, the others their text.
QString KeyText(const QKeyEvent& event);

// A caption and the colon of its own label after it read as one ("Name:"):
// the colon stands right after the caption's text, wherever the caption's
// font and size leave that text's end.
void PlaceColonAfter(const QLabel& caption, QLabel& colon);

}  // namespace PaletteWindow

// The widget part every palette window shares, without the palette's
// controls. Events reach the palette's handlers inside a failure guard
// named after the palette ("Attribut_Palette:Event.KeyDown").
class Graphics;

// A canvas of a palette that paints itself, and hands its presses on,
// through the palette's handlers.
class PaletteCanvasWidget : public QWidget {
 public:
  using Painter = std::function<void(Graphics&, double, double)>;
  using Press = std::function<void(double, double)>;
  PaletteCanvasWidget(QWidget* parent, Painter paint, Press press);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  Painter paint_;
  Press press_;
};

class PaletteWindowWidget : public QWidget {
 public:
  PaletteWindowWidget(PaletteWindowEvents* events, const char* origin, QWidget* parent);

  // The palette's handlers; null once the palette has gone.
  PaletteWindowEvents* Events() const { return events_; }
  void ForgetEvents() { events_ = nullptr; }

  // The view's share, for PaletteWindowBase.
  // A palette's place is its content's top-left corner on the screen. The
  // frame's is not used: until the window manager has framed a window Qt
  // does not know it, and a place stored from it came back a title bar off
  // at each start.
  QRect WindowBounds() const;
  void SetWindowBounds(const QRect& bounds);
  void MoveWindow(const QPoint& p);
  void ShowAndRaise();
  QList<QRect> DisplayAreas() const;
  // Folded, the window keeps a one-pixel strip under its title bar: Qt
  // takes a window of no height off the screen. The content's size comes
  // back on unfolding.
  void SetWindowFolded(bool folded);
  bool IsFolded() const { return folded_; }

  // While a modal window shows, a palette asked to show comes only when it
  // closes (FloatingWindows::HoldBack).
  void setVisible(bool visible) override;

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  // Grown or unfolded, the palette stays whole on its display.
  void resizeEvent(QResizeEvent* event) override;
  // From now on the window is at least as wide as its title needs beside
  // the title bar's icon and buttons, which a window manager would cut in
  // its middle; for palettes whose design has room at their right.
  void KeepRoomForTitle();

 private:
  int titledWidth_ = 0;

  void Forward(const char* what, void (PaletteWindowEvents::*handler)());
  std::string Origin(const char* what) const;

  PaletteWindowEvents* events_;
  const char* origin_;
  bool folded_ = false;
  QSize unfolded_;
};

// A palette window over a view interface derived from PaletteWindowView:
// the view's window operations are the widget's.
template <class View>
class PaletteWindowBase : public PaletteWindowWidget, public View {
 public:
  PaletteWindowBase(PaletteWindowEvents* events, const char* origin, QWidget* parent = nullptr)
      : PaletteWindowWidget(events, origin, parent) {}

  QRect Bounds() const override { return WindowBounds(); }
  void SetBounds(const QRect& r) override { SetWindowBounds(r); }
  void Move(int left, int top) override { MoveWindow(QPoint(left, top)); }
  QPoint ContentPos() const override { return geometry().topLeft(); }
  void MoveContent(const QPoint& p) override { MoveWindow(p); }
  QPoint KeptPlace() const override { return FloatingWindows::PlaceOf(this); }
  void SetOpacity(double alpha) override { setWindowOpacity(alpha); }
  void ShowWindow() override { ShowAndRaise(); }
  void HideWindow() override { hide(); }
  bool IsVisible() const override { return isVisible(); }
  QList<QRect> AvailableAreas() const override { return DisplayAreas(); }
  void SetArrowCursor() override { setCursor(Qt::ArrowCursor); }
  void SetFolded(bool folded) override { SetWindowFolded(folded); }
};

// The one window of a palette singleton, kept in slot: made hidden on
// first use, made again for a new palette; null while there is none.
template <class Window, class Palette>
Window* SharedPaletteWindow(QPointer<Window>& slot, Palette* palette) {
  if (!palette) return nullptr;
  if (!slot || slot->palette() != palette) {
    delete slot.data();
    slot = new Window(*palette);
  }
  return slot.data();
}

// The window in slot if it was made for this palette.
template <class Window, class Palette>
Window* ExistingPaletteWindow(const QPointer<Window>& slot, Palette* palette) {
  Window* w = slot.data();
  return w && w->palette() && w->palette() == palette ? w : nullptr;
}

// A palette's single-shot fold timer: each firing runs the palette's fold
// rule, under the failure guard named origin, while the window still shows
// a palette (palette is the window's own pointer, cleared when it goes).
template <class Palette>
void ConnectFoldTimer(QObject* owner, QTimer& timer, const char* origin, Palette* const& palette) {
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, owner, GuardedSlot(origin, [&palette] {
    if (palette) palette->TimerMinimize_Action();
  }));
}
