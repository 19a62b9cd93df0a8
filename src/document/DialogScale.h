// The scale prompt: a factor in x and in y, typing in the first copying the
// text into the second, and whether text sizes and arrow heads scale too.
// The factors are the fields' texts, read by the command; OK stores the two
// choices in Module1::fl_scale_Texts and fl_scale_Arrows. A new prompt for
// every use, so the factors always start at "1".
#pragma once

#include <QtCore/QString>

#include "document/ModalPrompt.h"

class DialogScale : public ModalPrompt {
 public:
  DialogScale();

  bool IsOK = false;
  // The horizontal and vertical factors as typed, and the two choices.
  QString EditField1;
  QString EditField2;
  bool CheckBox1 = false;
  bool CheckBox2 = false;

  void PushButton1_Pressed() override;
  void PushButton2_Pressed() override { IsOK = false; }
  bool TakesNumber(const QString& field) const override { return field.startsWith(QLatin1String("EditField")); }
};
