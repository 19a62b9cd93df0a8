// The number entry field of the edit palette: a one-line text field that
// takes the characters of numbers and expressions, hands other keys to the
// front drawing, applies the palette on Return or Enter and accepts dropped
// text (rules in NumberEntry).
#pragma once

#include <QtWidgets/QLineEdit>

#include "core/NumberEntry.h"

class cTextField_w_Drop : public QLineEdit, public NumberEntry::Field {
 public:
  explicit cTextField_w_Drop(QWidget* parent = nullptr);

  // The key as the program's handlers see it: Return is character 13, the
  // keypad's Enter 3, backspace 8, tab 9, the arrows 28 to 31.
  static QString KeyText(const QKeyEvent& event);

  void HideAndShow() override;
  void SetText(const QString& text) override { setText(text); }
  void TakeFocus() override { setFocus(Qt::OtherFocusReason); }
  void SetCaret(int position) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
};
