// The rotate prompt: an angle typed in the drawing's angle unit, whose name
// stands beside it, and how the selection turns: each object about its own
// centre, all about their common centre, or about the next click. The
// command reads the angle's text and the choice after OK. A new prompt for
// every use, so it opens empty with the first choice on.
#pragma once

#include <QtCore/QString>

#include "document/ModalPrompt.h"

class DialogRotate : public ModalPrompt {
 public:
  DialogRotate();

  bool isOk = false;
  QString EditField1;
  // "Each from his center", "All from their global center", "All from the
  // next click": exactly one is on.
  bool RadioButton1 = false;
  bool RadioButton2 = false;
  bool RadioButton3 = false;

  void PushButton1_Pressed() override { isOk = true; }
  void PushButton2_Pressed() override { isOk = false; }
  bool TakesNumber(const QString& field) const override { return field == QLatin1String("EditField1"); }
};
