#include "ui/WindowControls.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QWidget>

namespace WindowControls {

namespace {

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
