// The controls of a window, in the window's control order, as the layout
// routines walk them.
#pragma once

#include <QtCore/QList>

class QWidget;

namespace WindowControls {

// The window's child widgets and, depth first, the widgets inside its group
// boxes, tab pages and plain panels. The parts Qt builds inside a control (a
// combo box's list, a tab widget's bar and page stack) are not controls, nor
// are tab pages, which their tab widget places itself.
QList<QWidget*> Of(QWidget* window);

}  // namespace WindowControls
