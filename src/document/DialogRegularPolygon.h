// The regular-polygon tool's options: the number of sides and how the next
// polygon is drawn (from its centre to a vertex, to the middle of a side,
// or with a fixed value X), with three hexagon pictures choosing what X
// measures. It shows the front drawing's settings and writes nothing: the
// opener reads fl_isOK and the controls and stores them in the drawing.
#pragma once

#include <QtCore/QString>
#include <cstdint>

#include "document/OptionDialog.h"

class Graphics;

class DialogRegularPolygon : public OptionDialog {
 public:
  DialogRegularPolygon();

  bool fl_isOK = false;
  // What X measures: 0 centre to a vertex, 1 centre to the middle of a
  // side, 2 the length of a side (Canvas1 to Canvas3).
  std::int64_t lXType = 0;

  // The controls as opening fills them and as a button leaves them.
  QString EditField1;
  bool RadioButton1 = false;
  bool RadioButton2 = false;
  bool RadioButton3 = false;
  QString XValueText;
  QString Label4;

  void PushButton1_Pressed() override { fl_isOK = true; }
  void PushButton2_Pressed() override { fl_isOK = false; }
  bool TakesNumber(const QString& field) const override {
    return field == QLatin1String("EditField1") || field == QLatin1String("XValueText");
  }

  // The picture of canvas n (1 to 3) on a canvas w × h: the hexagon and its
  // dimension X at their fixed size, in full colour while the fixed value is
  // chosen (grey otherwise), the frame following the canvas, thick on the
  // chosen kind.
  static void PaintCanvas(Graphics& g, int n, bool fixedValue, std::int64_t xType, double w,
                          double h);

 private:
  friend class DialogRegularPolygonWindow;
  void Event_Opening();
};
