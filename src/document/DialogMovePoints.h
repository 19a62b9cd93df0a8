// The move-points prompt of the stretch: a horizontal and a vertical
// displacement typed in the drawing's length unit, whose name stands beside
// each field. One prompt serves the whole run: nothing closes it, so its
// fields keep what was typed at the previous use (empty at the first). The
// callers read isOK and the two texts after the modal call.
#pragma once

#include <QtCore/QString>

#include "document/ModalPrompt.h"

class DialogMovePoints : public ModalPrompt {
 public:
  // The one prompt of the run.
  static DialogMovePoints& Instance();

  bool isOK = false;
  QString EditField1;
  QString EditField2;
  // The unit's name beside each field, set at every activation.
  QString StaticLUnit[2];

  void PushButton1_Pressed() override { isOK = true; }
  void PushButton2_Pressed() override { isOK = false; }
  bool TakesNumber(const QString& field) const override { return field.startsWith(QLatin1String("EditField")); }

 private:
  DialogMovePoints();
};
