// The composed-line palette's window: a modal window of swatches that goes
// when the pointer leaves it. Opened by the composed-line tool's options.
#pragma once

#include <QtWidgets/QDialog>
#include <vector>

#include "document/Pal_Composed_Lines.h"

class QPushButton;

class Pal_Composed_LinesWindow : public QDialog {
 public:
  explicit Pal_Composed_LinesWindow(QWidget* parent = nullptr);

  Pal_Composed_Lines state;
  QPushButton* button1 = nullptr;  // "+"
  QPushButton* button2 = nullptr;  // Edit
  QPushButton* button3 = nullptr;  // Delete
  std::vector<QWidget*> swatchWidgets;

  // Builds a new palette from the library, shows it modally until the
  // pointer leaves it, and deletes it later.
  static void Show();
  // Mirrors the state's swatches, height and buttons.
  void Mirror();

 protected:
  void leaveEvent(QEvent* event) override;
};
