// The floating palettes' windows and the rules they share that reach past
// the state: keys handed on to the drawing, the correction of a window left
// on no display, the close button that hides. PaletteWindowBase is the Qt
// side of every palette: a tool window that stays above the drawings,
// mirrors its view's bounds, opacity and folding, and hands Qt's window
// events to the palette's handlers (PaletteWindowEvents).
#pragma once

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QWidget>

#include "core/PaletteWindow.h"

namespace PaletteWindow {

// A key typed in a palette goes to the front drawing's key handler, or
// with no drawing to the snaps palette and then the tool palette. Always
// taken.
bool RouteKey(const QString& key);

// Moves the window, size unchanged, to (left, top) when it lies within the
// available area of no display.
void KeepOnScreen(PaletteWindowView& v, int left, int top);

// The close rule (CloseHides) with what hiding means for a palette of the
// Window menu: its item loses its check mark and the window hides. True
// cancels the close.
bool CancelClosing(PaletteWindowView& v, bool appQuitting, const char* menuItem);

// The key as a palette's handlers read it: Return 13, Enter 3, the arrows
// 28 to 31, Escape 27, the others their text.
QString KeyText(const QKeyEvent& event);

}  // namespace PaletteWindow

// The widget part every palette window shares, without the palette's
// controls. Events reach the palette's handlers inside a failure guard
// named after the palette ("Attribut_Palette:Event.KeyDown").
class PaletteWindowWidget : public QWidget {
 public:
  PaletteWindowWidget(PaletteWindowEvents* events, const char* origin, QWidget* parent);

  // The palette's handlers; null once the palette has gone.
  PaletteWindowEvents* Events() const { return events_; }
  void ForgetEvents() { events_ = nullptr; }

  // The view's share, for PaletteWindowBase.
  QRect WindowBounds() const;
  void SetWindowBounds(const QRect& r);
  void ShowAndRaise();
  QList<QRect> DisplayAreas() const;
  // Folded, the window keeps a one-pixel strip under its title bar: Qt
  // takes a window of no height off the screen. The content's size comes
  // back on unfolding.
  void SetWindowFolded(bool folded);
  bool IsFolded() const { return folded_; }

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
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
  void Move(int left, int top) override { move(left, top); }
  void SetOpacity(double alpha) override { setWindowOpacity(alpha); }
  void ShowWindow() override { ShowAndRaise(); }
  void HideWindow() override { hide(); }
  bool IsVisible() const override { return isVisible(); }
  QList<QRect> AvailableAreas() const override { return DisplayAreas(); }
  void SetArrowCursor() override { setCursor(Qt::ArrowCursor); }
  void SetFolded(bool folded) override { SetWindowFolded(folded); }
};
