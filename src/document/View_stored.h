// A stored view of a drawing: its name, zoom and scroll offsets.
#pragma once

#include <QtCore/QString>

class View_stored {
 public:
  QString Name;
  double zoom_View = 1;
  double deltaX_view = 0;
  double deltaY_view = 0;
};
