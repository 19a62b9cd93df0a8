/*
 * Forwards paint and press events to the callbacks its owner installs, and does nothing for a
 * callback left unset.
 */
#include "ui/PaintCanvas.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

#include "platform/Graphics.h"
#include "platform/RuntimeFailure.h"

PaintCanvas::PaintCanvas(QWidget* parent, const QString& name, const QRect& bounds)
    : QWidget(parent) {
  setObjectName(name);
  setGeometry(bounds);
  setFocusPolicy(Qt::NoFocus);
  paintOrigin = name.toStdString() + ".Paint";
  pressOrigin = name.toStdString() + ".MouseDown";
}

void PaintCanvas::paintEvent(QPaintEvent*) {
  if (!paint) return;
  QPainter painter(this);
  Graphics g(&painter, width(), height());
  Guarded(paintOrigin.c_str(), [&] { paint(g, width(), height()); });
}

void PaintCanvas::mousePressEvent(QMouseEvent* e) {
  // Accepted before the check, so that a press with no callback set still does not go on to the
  // parent widget.
  e->accept();
  if (!press) return;
  const QPointF p = e->position();
  Guarded(pressOrigin.c_str(), [&] { press(p.x(), p.y()); });
}
