// The one-number prompt shared by the size dialogs, the palette's custom
// width and the zoom pop-up: a field between two labels, Cancel and OK. The
// caller sets the rule, the title, the labels and the field, shows it
// modally and reads isOK and the field. Its state and rules are this plain
// object; its window on the prompts' frame mirrors them.
#pragma once

#include <QtCore/QString>

#include "document/ModalPrompt.h"

class DialogFontSize : public ModalPrompt {
 public:
  DialogFontSize();

  QString Title;
  QString Label1;
  // The hint after the field; made empty as the prompt opens under the
  // general rule, which every prompt has when it is made.
  QString Label2;
  QString EditField1;
  // True: OK refuses values below 1; false: values of 0 or below.
  bool Fl_FontSize = false;
  bool isOK = false;

  // The largest number the prompt passes: every use turns it into a font,
  // a pen or a zoom, none of which goes that far.
  static constexpr double MaxValue = 10000;
  // Where a use goes further (the zoom, to its largest percentage): the
  // largest it takes, which a number above it becomes, with a beep. 0: up
  // to MaxValue, a number above it refused as "1".
  double Largest = 0;

  // The number in the field as the user typed it, in the user's digits and
  // decimal separator as the edit palette's fields read them; 0 when the
  // text is no number.
  double Value() const;

  // OK: a refused value (below the rule's minimum, not finite or above
  // MaxValue) beeps and becomes "1", one above Largest becomes Largest;
  // then the prompt closes confirmed.
  void PushButton1_Pressed() override;
  void PushButton2_Pressed() override;
  bool TakesNumber(const QString& field) const override { return field == QLatin1String("EditField1"); }

  // Shows the prompt modally; returns once OK or Cancel closed it.
  void ShowModal();
};
