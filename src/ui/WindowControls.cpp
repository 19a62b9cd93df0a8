/*
 * Lists a window's child widgets by a recursive walk, and re-places anchored controls when their
 * window is resized. Of starts the walk and Collect fills one shared list, a parent before its
 * children. Anchors records a control's geometry when it is added, and its event filter on the
 * window recomputes the places from those records, so controls have to be added while they stand
 * at their design places.
 */
#include "ui/WindowControls.h"

#include <QtCore/QEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QWidget>

namespace WindowControls {

namespace {

// Compares the exact class: a QLabel, though derived from QFrame, is no panel and is not walked
// into.
bool IsPlainPanel(const QWidget* w) {
  const QMetaObject* m = w->metaObject();
  return m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject;
}

void Collect(QWidget* container, QList<QWidget*>& out) {
  for (QObject* o : container->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->isWindow() || w->objectName().startsWith(QLatin1String("qt_"))) continue;
    out.append(w);
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
      for (int i = 0; i < tabs->count(); ++i)
        if (QWidget* page = tabs->widget(i)) Collect(page, out);
    } else if (qobject_cast<QGroupBox*>(w) || IsPlainPanel(w)) {
      Collect(w, out);
    }
  }
}

}  // namespace

QList<QWidget*> Of(QWidget* window) {
  QList<QWidget*> out;
  if (window) Collect(window, out);
  return out;
}

}  // namespace WindowControls

namespace WindowControls {

Anchors::Anchors(QWidget* window, QSize designSize)
    : QObject(window), window_(window), design_(designSize) {
  window->installEventFilter(this);
}

void Anchors::Add(QWidget* control, unsigned anchors) {
  controls_.push_back({control, control->geometry(), anchors});
}

void Anchors::Apply(QSize size) const {
  const int dx = size.width() - design_.width();
  const int dy = size.height() - design_.height();
  for (const Anchored& a : controls_) {
    // Starting from the design rectangle keeps repeated resizes from adding up. With dx 100, a
    // control at left 300, width 80 moves to 400 when anchored right only, and widens to 180 when
    // anchored left and right.
    QRect r = a.design;
    if (a.anchors & Right) {
      if (a.anchors & Left)
        r.setWidth(r.width() + dx);
      else
        r.moveLeft(r.left() + dx);
    }
    if (a.anchors & Bottom) {
      if (a.anchors & Top)
        r.setHeight(r.height() + dy);
      else
        r.moveTop(r.top() + dy);
    }
    a.control->setGeometry(r);
  }
}

bool Anchors::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Resize) Apply(window_->size());
  // False lets the window still handle the resize itself.
  return false;
}

}  // namespace WindowControls
