// Building and finding the controls of the modal prompts: each control is
// made under its name at its designed place, and found again by that name;
// a control that is not there is a nil-object failure.
#pragma once

#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <initializer_list>

#include "platform/AsWritten.h"
#include "platform/RuntimeFailure.h"

namespace PromptControls {

// Places a control given in window coordinates inside its parent, which may
// be a group box placed in window coordinates too.
inline void Place(QWidget* w, const QRect& bounds) {
  QRect r = bounds;
  for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
    r.translate(-p->x(), -p->y());
  w->setGeometry(r);
}

inline QLabel* AddLabel(QWidget& parent, const char* name, const QString& text, const QRect& bounds,
                        Qt::Alignment align = Qt::AlignLeft) {
  auto* l = AsWritten::Label(text, &parent);
  l->setObjectName(name);
  l->setAlignment(align | Qt::AlignVCenter);
  Place(l, bounds);
  return l;
}

inline QLineEdit* AddField(QWidget& parent, const char* name, const QRect& bounds,
                           const QString& text = {}) {
  auto* f = new QLineEdit(text, &parent);
  f->setObjectName(name);
  Place(f, bounds);
  return f;
}

// Black on white whatever the appearance, as drawn; greyed while disabled,
// so that a field waiting for its criterion or mode does not look editable.
inline void BlackOnWhite(QLineEdit* field) {
  field->setStyleSheet(
      "QLineEdit { background: #FFFFFF; color: #000000; }"
      " QLineEdit:disabled { background: #E8E8E8; color: #8C8C8C; }");
}

inline QCheckBox* AddCheckBox(QWidget& parent, const char* name, const QString& caption,
                              const QRect& bounds) {
  auto* c = new QCheckBox(caption, &parent);
  c->setObjectName(name);
  Place(c, bounds);
  return c;
}

inline QRadioButton* AddRadio(QWidget& parent, const char* name, const QString& caption,
                              const QRect& bounds) {
  auto* r = new QRadioButton(caption, &parent);
  r->setObjectName(name);
  Place(r, bounds);
  return r;
}

inline QGroupBox* AddGroup(QWidget& parent, const char* name, const QString& caption,
                           const QRect& bounds) {
  auto* g = new QGroupBox(caption, &parent);
  g->setObjectName(name);
  Place(g, bounds);
  return g;
}

template <class W>
W* Find(const QDialog& window, const char* name) {
  W* w = window.findChild<W*>(name);
  if (!w) throw NilObjectException();
  return w;
}
inline QLineEdit* Field(const QDialog& window, const char* name) {
  return Find<QLineEdit>(window, name);
}
inline QCheckBox* CheckBox(const QDialog& window, const char* name) {
  return Find<QCheckBox>(window, name);
}
inline QRadioButton* Radio(const QDialog& window, const char* name) {
  return Find<QRadioButton>(window, name);
}
inline QLabel* Label(const QDialog& window, const char* name) { return Find<QLabel>(window, name); }

// The tab order of the named controls, first to last.
inline void TabOrder(const QDialog& window, std::initializer_list<const char*> names) {
  QWidget* previous = nullptr;
  for (const char* name : names) {
    QWidget* w = Find<QWidget>(window, name);
    if (previous) QWidget::setTabOrder(previous, w);
    previous = w;
  }
}

}  // namespace PromptControls
