/*
 * Turns Qt presses, releases, double clicks, pointer moves and timer ticks into calls on a
 * Tools_Palette, which answers through view calls that place and repaint the buttons. The
 * constructor fills the button array and sets up the timer before it attaches itself and opens the
 * palette, since the palette can call the view from then on. Shared keeps one window in a QPointer
 * and replaces it when Module1::mTools_Palette becomes another palette. PaletteGone sets palette_
 * to null, so the event handlers test it first.
 */
#include "palettes/ToolsPaletteWindow.h"

#include <QtGui/QCursor>
#include <QtGui/QPainter>

#include "core/Module1.h"
#include "palettes/Tools_Palette_Icons.h"
#include "platform/Graphics.h"
#include "platform/Keys.h"
#include "ui/Module1_WindowPlacement.h"

// --- Buttons ---------------------------------------------------------------------

ToolsPaletteWindow::Tools::Tools(ToolsPaletteWindow& window, std::int64_t index)
    : QWidget(&window), window_(window), index_(index) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TranslucentBackground);
}

void ToolsPaletteWindow::Tools::paintEvent(QPaintEvent*) {
  RuntimeFailure::PaintScope scope;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, Module1::fl_AntiAliasing);
  Graphics g(&painter, width(), height());
  // Without a palette the button paints nothing, but the event is still handled.
  if (Tools_Palette* p = window_.palette()) ToolsPaletteIcons::Tools_Paint(*p, index_, g);
}

void ToolsPaletteWindow::Tools::mousePressEvent(QMouseEvent* event) {
  const Keys::EventModifiers held(event->modifiers());
  Tools_Palette* p = window_.palette();
  if (event->button() != Qt::LeftButton || !p) return;
  // The palette's answer is kept: only a press it took leads to Tools_MouseUp on release.
  pressTaken_ = p->Tools_MouseDown(index_);
}

void ToolsPaletteWindow::Tools::mouseReleaseEvent(QMouseEvent* event) {
  const Keys::EventModifiers held(event->modifiers());
  Tools_Palette* p = window_.palette();
  if (event->button() != Qt::LeftButton || !pressTaken_ || !p) return;
  // Cleared before the call, so one press yields at most one Tools_MouseUp.
  pressTaken_ = false;
  p->Tools_MouseUp(index_);
}

void ToolsPaletteWindow::Tools::mouseDoubleClickEvent(QMouseEvent* event) {
  const Keys::EventModifiers held(event->modifiers());
  Tools_Palette* p = window_.palette();
  if (event->button() != Qt::LeftButton || !p) return;
  // Qt turns the second press into this event: it is a press as well.
  pressTaken_ = p->Tools_MouseDown(index_);
  // Comes after Tools_MouseDown, so the palette sees the second press before the double press.
  p->Tools_DoublePressed(index_);
}

// --- Window ------------------------------------------------------------------------

ToolsPaletteWindow::ToolsPaletteWindow(Tools_Palette& palette, QWidget* parent)
    : PaletteWindowBase(&palette, "Tools_Palette", parent), palette_(&palette) {
  setWindowTitle(palette_->Title);
  // A tool window is never the active one while the user draws: without
  // this its help tags would show only after a click into it.
  setAttribute(Qt::WA_AlwaysShowToolTips);
  setFixedSize(Tools_Palette::DesignWidth, Tools_Palette::DesignHeight);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  for (std::int64_t i = 0; i < Tools_Palette::ButtonCount; ++i) {
    auto* b = new Tools(*this, i);
    buttons_[static_cast<std::size_t>(i)] = b;
    // Needs the slot filled on the line above, as it reads the button back from buttons_.
    ButtonChanged(i);
  }
  // Fires once per start; RestartTimer begins the full period again, even while it is running.
  timer1_.setSingleShot(true);
  timer1_.setInterval(static_cast<int>(palette_->Timer1.Period));
  connect(&timer1_, &QTimer::timeout, this, GuardedSlot("Tools_Palette:Timer1.Action", [this] {
    if (palette_) palette_->Timer1_Action();
  }));
  palette_->AttachView(this);
  timer1_.start();
  palette_->Open();
}

ToolsPaletteWindow::~ToolsPaletteWindow() {
  // The palette may already be gone at the end of the run.
  if (palette_) palette_->AttachView(nullptr);
}

namespace {
QPointer<ToolsPaletteWindow>& SharedWindow() {
  static QPointer<ToolsPaletteWindow> window;
  return window;
}
}  // namespace

ToolsPaletteWindow* ToolsPaletteWindow::Shared() {
  if (!Module1::mTools_Palette) return nullptr;
  QPointer<ToolsPaletteWindow>& w = SharedWindow();
  // The QPointer is null before first use and after the window is destroyed; deleting null does
  // nothing. The old window goes before the new one is made, so two never exist together here.
  if (!w || w->palette() != Module1::mTools_Palette) {
    delete w.data();
    w = new ToolsPaletteWindow(*Module1::mTools_Palette);
    Module1::mTools_PaletteWindow = w.data();
  }
  return w.data();
}

void ToolsPaletteWindow::ShowShared() {
  if (ToolsPaletteWindow* w = Shared()) w->ShowWindow();
}

// An index outside the buttons is ignored, and update() only schedules the repaint.
void ToolsPaletteWindow::RefreshButton(std::int64_t i) {
  if (i >= 0 && i < Tools_Palette::ButtonCount) buttons_[static_cast<std::size_t>(i)]->update();
}

void ToolsPaletteWindow::RefreshWindow() {
  for (Tools* b : buttons_) b->update();
  update();
}

void ToolsPaletteWindow::RestartTimer() { timer1_.start(); }

QPoint ToolsPaletteWindow::GlobalPointer() const { return QCursor::pos(); }

// Needs a live palette and an index from 0 to ButtonCount - 1; neither is checked here.
void ToolsPaletteWindow::ButtonChanged(std::int64_t i) {
  const Tools_Palette::Button& state = palette_->Tools(i);
  Tools* b = buttons_[static_cast<std::size_t>(i)];
  b->setGeometry(state.Left, state.Top, state.Width, state.Height);
  QString tip = state.HelpTag;
  tip.replace("\r", "\n");
  b->setToolTip(tip);
  // A tool not built yet takes no clicks; its help tag still shows.
  b->setEnabled(Tools_Palette::IsBuilt(Tool::FromNumber(i)));
}

void ToolsPaletteWindow::mouseMoveEvent(QMouseEvent*) {
  if (palette_) palette_->Event_MouseMove();
}
