// A stored view of a drawing: its scroll offsets, zoom and name.
#pragma once

#include <QtCore/QString>

class View_stored {
 public:
  double deltaX_view = 0;
  double deltaY_view = 0;
  double zoom_View = 0;
  QString name_view;
};
