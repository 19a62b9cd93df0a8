/*
 * Carries the Qt side shared by the palettes: the dialogs they ask questions with, the
 * self-painting canvas and the base widget of their windows. Qt's events enter the widget, which
 * turns them into calls on the PaletteWindowEvents handlers, each made through Guarded with an
 * origin naming palette and event. Size, place and folding come the other way, from the view, and
 * share folded_, unfolded_ and titledWidth_. Once the handlers are forgotten, events no longer
 * reach a palette but the window itself still works.
 */
#include "palettes/PaletteWindow.h"

#include <QtGui/QAction>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <functional>

#include "core/Module1.h"
#include "core/TArrow.h"
#include "core/Translation.h"
#include "dialogs/DialogArrow.h"
#include "dialogs/DialogOtherPointille.h"
#include "document/DialogFontSize.h"
#include "document/DocumentHost.h"
#include "document/WDessin.h"
#include "platform/FloatingWindows.h"
#include "platform/Graphics.h"
#include "platform/Keys.h"
#include "platform/Numbers.h"
#include "platform/RuntimeFailure.h"
#include "ui/cTextField_w_Drop.h"

namespace {

class WindowPaletteDialogs : public PaletteDialogs {
 public:
  // On cancel width keeps the caller's value. A current width of zero or less is not shown, and
  // the field stays as the dialog made it.
  bool AskLineWidth(double current, double& width) override {
    DialogFontSize dialog;
    dialog.Fl_FontSize = false;
    dialog.Label1 = Translation::dc_Size();
    if (current > 0) dialog.EditField1 = Numbers::ShowLocal(current);
    dialog.ShowModal();
    if (!dialog.isOK) return false;
    width = dialog.Value();
    return true;
  }

  bool AskDashPattern(std::vector<double>& values) override {
    DialogOtherPointille dialog;
    dialog.ShowModal();
    if (!dialog.isOK) return false;
    // A length that could be meant otherwise ("1,500") takes no pattern.
    const std::optional<std::vector<double>> typed = dialog.Values();
    if (!typed) return false;
    values = *typed;
    return true;
  }

  // The dialog runs in either case, but head takes over its arrow only when single is set and the
  // dialog was accepted; otherwise the result is false and head is untouched.
  bool EditArrow(TArrow& head, bool single) override {
    DialogArrow dialog;
    dialog.ShowModal();
    if (!single || !dialog.fl_isOK) return false;
    head.Affecte_avec(&dialog.mArrow);
    return true;
  }
};

}  // namespace

namespace PaletteWindow {

void InstallWindowDialogs() { PaletteDialogs::install(std::make_unique<WindowPaletteDialogs>()); }

QString KeyText(const QKeyEvent& event) { return cTextField_w_Drop::KeyText(event); }

void PlaceColonAfter(const QLabel& caption, QLabel& colon) {
  // QRect::right() is the last pixel inside, hence the + 1. Without margins, a right-aligned
  // caption at x 10 and 80 wide has right() 79, so the colon goes to 90; left-aligned with text 35
  // wide, it goes to 45.
  const int end = caption.alignment() & Qt::AlignRight
                      ? caption.x() + caption.contentsRect().right() + 1
                      : caption.x() + caption.contentsRect().left() +
                            caption.fontMetrics().horizontalAdvance(caption.text());
  colon.move(end, colon.y());
}

}  // namespace PaletteWindow

// --- Canvases ---------------------------------------------------------------------------

PaletteCanvasWidget::PaletteCanvasWidget(QWidget* parent, Painter paint, Press press)
    : QWidget(parent), paint_(std::move(paint)), press_(std::move(press)) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TranslucentBackground);
}

void PaletteCanvasWidget::paintEvent(QPaintEvent*) {
  RuntimeFailure::PaintScope scope;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, Module1::fl_AntiAliasing);
  Graphics g(&painter, width(), height());
  if (paint_) paint_(g, width(), height());
}

void PaletteCanvasWidget::mousePressEvent(QMouseEvent* event) {
  // Held as a local, so that it lives until the press handler has returned.
  const Keys::EventModifiers held(event->modifiers());
  if (event->button() == Qt::LeftButton && press_)
    press_(event->position().x(), event->position().y());
}

// --- The widget ------------------------------------------------------------------------

PaletteWindowWidget::PaletteWindowWidget(PaletteWindowEvents* events, const char* origin,
                                         QWidget* parent)
    : QWidget(parent, Qt::WindowFlags(FloatingWindows::PaletteFlags())),
      events_(events),
      origin_(origin) {
  FloatingWindows::WatchModalWindows();
  FloatingWindows::AdoptActions(this);
}

void PaletteWindowWidget::setVisible(bool visible) {
  // Shown already, it stays so (a modal window that came since has hidden
  // it, unless it holds that window): nothing to hold back.
  if (visible && isVisible()) return;
  if (FloatingWindows::HoldBack(this, visible)) return;
  QWidget::setVisible(visible);
}

// The one-pixel strip of a folded window is left where it is. This relies on SetWindowFolded()
// changing folded_ before it changes the size.
void PaletteWindowWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (isVisible() && !folded_) FloatingWindows::KeepWhole(this, size());
}

QRect PaletteWindowWidget::WindowBounds() const {
  // Folded, the content the rules see is the one to come back.
  return QRect(geometry().topLeft(), folded_ ? unfolded_ : size());
}

void PaletteWindowWidget::MoveWindow(const QPoint& p) {
  // A move to where it is would still go to the window manager.
  if (p != geometry().topLeft()) setGeometry(QRect(p, size()));
}

// A width below the title's need is raised first: with titledWidth_ 200, a request for 150 by 300
// becomes 200 by 300. While folded, the size is only remembered for unfolding and the strip keeps
// its own, but the move takes effect at once.
void PaletteWindowWidget::SetWindowBounds(const QRect& bounds) {
  QRect r = bounds;
  if (r.width() < titledWidth_) r.setWidth(titledWidth_);
  // Palettes are not resized by the user; only the program sets a size.
  if (folded_) {
    unfolded_ = r.size();
    setProperty(FloatingWindows::kUnfoldedSize, unfolded_);
  } else {
    setFixedSize(r.size());
  }
  MoveWindow(r.topLeft());
}

// Reads the title as it is now, so the title must be set before the call. A title 70 pixels wide
// gives a minimum of 190; a window already wider keeps its width, and later requests are checked
// in SetWindowBounds().
void PaletteWindowWidget::KeepRoomForTitle() {
  constexpr int kTitleBarExtras = 120;
  titledWidth_ = QFontMetrics(QApplication::font()).horizontalAdvance(windowTitle()) + kTitleBarExtras;
  if (width() < titledWidth_) setFixedSize(titledWidth_, height());
}

void PaletteWindowWidget::ShowAndRaise() {
  // Whole on its display (the full layers or snap palette opening at its
  // strip's place may not be), moved before it shows.
  if (!isVisible()) FloatingWindows::KeepWhole(this, WindowBounds().size());
  show();
  raise();
}

QList<QRect> PaletteWindowWidget::DisplayAreas() const {
  QList<QRect> areas;
  for (QScreen* s : QGuiApplication::screens()) areas.append(s->availableGeometry());
  return areas;
}

void PaletteWindowWidget::SetWindowFolded(bool folded) {
  // Folding twice would otherwise store the strip's height of 1 as the size to come back to.
  if (folded == folded_) return;
  if (folded) {
    unfolded_ = size();
    folded_ = true;
    setProperty(FloatingWindows::kUnfoldedSize, unfolded_);
    setFixedSize(width(), 1);
  } else {
    folded_ = false;
    // Setting an invalid QVariant removes the dynamic property, so it exists only while the window
    // is folded.
    setProperty(FloatingWindows::kUnfoldedSize, QVariant());
    setFixedSize(unfolded_);
  }
}

// For the palette "Attribut_Palette" and "Moved" this gives "Attribut_Palette:Event.Moved". Only
// the pointer origin_ is kept, so the text passed to the constructor must outlive the widget.
std::string PaletteWindowWidget::Origin(const char* what) const {
  return std::string(origin_) + ":Event." + what;
}

void PaletteWindowWidget::Forward(const char* what, void (PaletteWindowEvents::*handler)()) {
  if (!events_) return;
  // Kept in a local because the guard receives only a pointer into the string.
  const std::string origin = Origin(what);
  // std::invoke, as in PasteOptions.cpp: GCC 12 under -fsanitize=vptr
  // miscompiles a member-pointer call in a lambda.
  Guarded(origin.c_str(), [&] { std::invoke(handler, *events_); });
}

void PaletteWindowWidget::enterEvent(QEnterEvent*) {
  Forward("MouseEnter", &PaletteWindowEvents::Event_MouseEnter);
}

void PaletteWindowWidget::leaveEvent(QEvent*) {
  Forward("MouseExit", &PaletteWindowEvents::Event_MouseExit);
}

void PaletteWindowWidget::moveEvent(QMoveEvent*) {
  // Comes before the palette's handler, and also runs when there are no handlers left.
  FloatingWindows::PaletteMoved(this);
  Forward("Moved", &PaletteWindowEvents::Event_Moved);
}

// A key without text calls no handler, yet every key press is accepted and so does not go on to a
// parent widget.
void PaletteWindowWidget::keyPressEvent(QKeyEvent* event) {
  const Keys::EventModifiers held(event->modifiers());
  const QString text = PaletteWindow::KeyText(*event);
  if (events_ && !text.isEmpty()) {
    const std::string origin = Origin("KeyDown");
    Guarded(origin.c_str(), [&] { events_->Event_KeyDown(text); });
  }
  event->accept();
}

void PaletteWindowWidget::closeEvent(QCloseEvent* event) {
  bool cancel = false;
  if (events_) {
    const std::string origin = Origin("CancelClosing");
    // The false passed along is the answer for a handler that fails: the close is then not
    // cancelled. Without handlers, too, the window closes.
    cancel = Guarded(origin.c_str(), false,
                     [&] { return events_->Event_CancelClosing(Module1::fl_AppIsQuitting); });
  }
  if (cancel)
    event->ignore();
  else
    event->accept();
}

void PaletteWindowWidget::changeEvent(QEvent* event) {
  // Qt sends this one event both for gaining and for losing activation; isActiveWindow() tells
  // which.
  if (event->type() == QEvent::ActivationChange) {
    if (isActiveWindow())
      Forward("Activated", &PaletteWindowEvents::Event_Activated);
    else
      Forward("Deactivated", &PaletteWindowEvents::Event_Deactivated);
  }
  QWidget::changeEvent(event);
}
