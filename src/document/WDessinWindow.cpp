/*
 * Lays out a document's canvas and its two scroll bars in a grid without margins, and hands each
 * canvas paint to the document. The window registers itself as the document's view when built and
 * withdraws when destroyed, so the document has to outlive it. Refresh requests come back through
 * the view interface and only schedule a paint.
 */
#include "document/WDessinWindow.h"

#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QScrollBar>

#include "document/WDessin.h"
#include "platform/Graphics.h"

DrawingCanvas::DrawingCanvas(WDessin& doc, QWidget* parent) : QWidget(parent), doc_(doc) {
  // Qt no longer clears the background, so the document's paint has to cover the whole canvas.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setMinimumSize(100, 100);
}

void DrawingCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Graphics g(&painter, width(), height());
  doc_.Canvas1_Paint(g);
}

WDessinWindow::WDessinWindow(WDessin& doc, QWidget* parent)
    : QMainWindow(parent), doc_(doc) {
  auto* central = new QWidget(this);
  auto* grid = new QGridLayout(central);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  canvas_ = new DrawingCanvas(doc_, central);
  hBar_ = new QScrollBar(Qt::Horizontal, central);
  vBar_ = new QScrollBar(Qt::Vertical, central);
  grid->addWidget(canvas_, 0, 0);
  grid->addWidget(vBar_, 0, 1);
  grid->addWidget(hBar_, 1, 0);
  setCentralWidget(central);
  resize(900, 650);
  setAttribute(Qt::WA_DeleteOnClose, false);
  // Comes after canvas_ is set, because the view's size and refresh calls dereference it.
  doc_.AttachView(this);
  setWindowTitle(doc_.Title());
}

WDessinWindow::~WDessinWindow() { doc_.AttachView(nullptr); }

void WDessinWindow::RefreshCanvas() { canvas_->update(); }

int WDessinWindow::CanvasWidth() const { return canvas_->width(); }

int WDessinWindow::CanvasHeight() const { return canvas_->height(); }

void WDessinWindow::SetTitle(const QString& title) { setWindowTitle(title); }
