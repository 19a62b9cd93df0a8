// The controls of a window, in the window's control order, as the layout
// routines walk them.
#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QRect>
#include <QtCore/QSize>
#include <vector>

class QWidget;

namespace WindowControls {

// The window edges a control keeps its distances to as a resizable window
// changes size: anchored left and right it stretches across, anchored right
// only it moves with the right edge; the same for top and bottom.
enum Anchor : unsigned { Left = 1, Top = 2, Right = 4, Bottom = 8 };

// Keeps a window's anchored controls in place as it is resized, from the
// controls' places at the window's design size. Made as a child of the
// window, it follows the window's resize events.
class Anchors : public QObject {
 public:
  Anchors(QWidget* window, QSize designSize);
  // The control's place now (in its parent) is its place at the design size.
  void Add(QWidget* control, unsigned anchors);
  // Places every anchored control for the window's size.
  void Apply(QSize size) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Anchored {
    QWidget* control;
    QRect design;
    unsigned anchors;
  };
  QWidget* window_;
  QSize design_;
  std::vector<Anchored> controls_;
};

// The window's child widgets and, depth first, the widgets inside its group
// boxes, tab pages and plain panels. The parts Qt builds inside a control (a
// combo box's list, a tab widget's bar and page stack) are not controls, nor
// are tab pages, which their tab widget places itself.
QList<QWidget*> Of(QWidget* window);

}  // namespace WindowControls
