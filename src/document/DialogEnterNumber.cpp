/*
 * Keeps the count as text and parses it when Number is called. The OK and Cancel handlers record
 * the answer in fl_isOK, and Cancel also overwrites the text, so what was typed is lost.
 */
#include "document/DialogEnterNumber.h"

#include "core/Module1.h"
#include "core/Translation.h"
#include "document/WDessin.h"
#include "platform/Numbers.h"
#include "platform/Services.h"

DialogEnterNumber::DialogEnterNumber()
    : OptionDialog(Frame{.name = "DialogEnterNumber",
                         .size = QSize(220, 99),
                         .caption1 = Translation::dc_OKButton(),
                         .bounds1 = QRect(33, 62, 70, 20),
                         .caption2 = Translation::dc_CancelButton(),
                         .bounds2 = QRect(126, 62, 70, 20)}) {
  Title = "Enter number";
  Label1 = Translation::dc_Nbsides();
  Event_Opening();
}

void DialogEnterNumber::Event_Opening() {
  // With no drawing in front the field keeps its initial empty text.
  if (const WDessin* front = Module1::Activ_FDessin)
    EditField1 = QString::number(front->file.regularPolygon.regPoly_nbSides);
}

std::int64_t DialogEnterNumber::Number() const {
  const std::optional<double> n = Numbers::ValTyped(EditField1);
  // A count that could be meant otherwise ("1,000") does nothing, with a
  // beep as a count beyond the bound.
  if (!n) Services::instance().Beep();
  // An ambiguous count ends up as 0, and MaxCount is not applied here: the caller has to compare
  // the result with it.
  return Numbers::ToInt64(n.value_or(0));
}

void DialogEnterNumber::PushButton1_Pressed() { fl_isOK = true; }

void DialogEnterNumber::PushButton2_Pressed() {
  fl_isOK = false;
  EditField1 = "1";
}
