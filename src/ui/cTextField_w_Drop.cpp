/*
 * Routes a one-line field's keys, focus changes and text drops to NumberEntry, passing the field
 * itself along where it is to be worked on. A pressed key is turned into its character and offered
 * there first; the line edit handles it only when it is declined. Focus changes run Qt's own
 * handling first.
 */
#include "ui/cTextField_w_Drop.h"

#include <QtCore/QMimeData>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDropEvent>
#include <QtGui/QKeyEvent>

cTextField_w_Drop::cTextField_w_Drop(QWidget* parent) : QLineEdit(parent) { setAcceptDrops(true); }

QString cTextField_w_Drop::KeyText(const QKeyEvent& event) {
  switch (event.key()) {
    // Return and the keypad's Enter carry the same text in Qt, so the key code has to tell them
    // apart.
    case Qt::Key_Return: return QString(QChar(13));
    case Qt::Key_Enter: return QString(QChar(3));
    case Qt::Key_Backspace: return QString(QChar(8));
    case Qt::Key_Tab: return QString(QChar(9));
    case Qt::Key_Left: return QString(QChar(28));
    case Qt::Key_Right: return QString(QChar(29));
    case Qt::Key_Up: return QString(QChar(30));
    case Qt::Key_Down: return QString(QChar(31));
    case Qt::Key_Escape: return QString(QChar(27));
    case Qt::Key_Delete: return QString(QChar(127));
    default: return event.text();
  }
}

void cTextField_w_Drop::HideAndShow() {
  hide();
  show();
}

void cTextField_w_Drop::SetCaret(int position) {
  deselect();
  // A position past the end lands at the end: 9 in a text of 4 characters gives 4.
  setCursorPosition(std::min(position, int(text().size())));
}

void cTextField_w_Drop::keyPressEvent(QKeyEvent* event) {
  // Command shortcuts stay the field's and the menus' own; their text would
  // otherwise read as a control character (Command-C as Enter).
  if (event->modifiers() & Qt::ControlModifier) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  if (NumberEntry::KeyDown(KeyText(*event), *this)) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void cTextField_w_Drop::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  NumberEntry::FocusReceived();
}

void cTextField_w_Drop::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  NumberEntry::FocusLost();
}

void cTextField_w_Drop::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasText())
    event->acceptProposedAction();
  else
    QLineEdit::dragEnterEvent(event);
}

void cTextField_w_Drop::dropEvent(QDropEvent* event) {
  const QMimeData* data = event->mimeData();
  // The base handler is not called, so Qt inserts nothing itself.
  NumberEntry::DropObject(data->hasText(), data->text(), *this);
  event->acceptProposedAction();
}
