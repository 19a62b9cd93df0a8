// The test's hand on a dialog run modally: its controls found by name (and,
// in a control set, by member index), text typed into fields and buttons
// pressed as a user does.
#pragma once

#include <gtest/gtest.h>

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>

#include "ui/ControlSet.h"

namespace DialogHand {

template <class W = QWidget>
W* Control(const QDialog& d, const char* name, int index = -1) {
  for (W* w : d.findChildren<W*>(name))
    if (index < 0 || ControlSet::Index(w) == index) return w;
  ADD_FAILURE() << "no control " << name << " " << index;
  return nullptr;
}

inline QString Text(const QDialog& d, const char* name, int index = -1) {
  QLineEdit* f = Control<QLineEdit>(d, name, index);
  return f ? f->text() : QString();
}

// Replaces the field's text as typing it would, its change signals
// included.
inline void Type(const QDialog& d, const char* name, const QString& text, int index = -1) {
  if (QLineEdit* f = Control<QLineEdit>(d, name, index)) {
    f->selectAll();
    f->insert(text);
    if (text.isEmpty()) f->clear();
  }
}

inline void Press(const QDialog& d, const char* name, int index = -1) {
  if (QAbstractButton* b = Control<QAbstractButton>(d, name, index)) b->click();
}

}  // namespace DialogHand
