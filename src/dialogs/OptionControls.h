// Helpers the option dialogs share to lay out their controls.
#pragma once

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtGui/QPalette>
#include <QtWidgets/QWidget>

namespace OptionControls {

// A control at its window position (bounds), inside a container whose
// window position is origin.
template <class W>
W* Place(W* w, const char* name, QPoint origin, QRect bounds) {
  w->setObjectName(name);
  w->setGeometry(bounds.translated(-origin));
  return w;
}

// Fixed black text, on a white ground for a field, in light and dark
// appearance alike.
inline void BlackOnWhite(QWidget* w, bool field) {
  QPalette p = w->palette();
  if (field) p.setColor(QPalette::Base, Qt::white);
  p.setColor(field ? QPalette::Text : QPalette::WindowText, Qt::black);
  w->setPalette(p);
}

}  // namespace OptionControls
