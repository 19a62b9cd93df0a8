// The one-number prompt that the conversion and division commands borrow:
// a label and a field. Creating it opens it, with the front drawing's
// regPoly_nbSides in the field; the opener then sets the title, the label
// and perhaps the field, shows it and reads the field's raw text. The
// prompt neither parses nor checks what was typed; Cancel leaves "1".
#pragma once

#include <QtCore/QString>
#include <cstdint>

#include "document/OptionDialog.h"

class DialogEnterNumber : public OptionDialog {
 public:
  DialogEnterNumber();

  QString Label1;
  QString EditField1;
  bool fl_isOK = false;

  // The field as the openers read it: its leading number truncated toward
  // zero, 0 when the text does not start with one.
  std::int64_t Number() const;
  // The most segments or parts an opener takes; above it the opener beeps
  // and changes nothing.
  static constexpr std::int64_t MaxCount = 10000;

  // OK: the field keeps what the user left in it.
  void PushButton1_Pressed() override;
  // Cancel: the field becomes "1".
  void PushButton2_Pressed() override;
  bool TakesNumber(const QString& field) const override { return field == QLatin1String("EditField1"); }

 private:
  friend class DialogEnterNumberWindow;
  void Event_Opening();
};
