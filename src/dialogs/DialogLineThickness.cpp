// The size lists' rules: loading the rows and the default, marking the
// default row and storing the rows on OK.
#include "dialogs/DialogLineThickness.h"

#include <cmath>

#include "core/Data_Prefs.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "platform/Numbers.h"
#include "platform/Services.h"

QString DialogLineThickness::RowText(long i) const {
  return Fl_Is_Lines ? Numbers::ShowLocal(Module1::Tab_LSize[i])
                     : QString::number(Module1::Tab_TSize[i]);
}

void DialogLineThickness::Event_Activated() {
  Title = Fl_Is_Lines ? Translation::dc_MLinesthickness() : Translation::dc_MTextSizes();
  const Data_Prefs& prefs = *Module1::g_Data_Prefs;
  for (long i = 0; i <= 8; ++i) {
    EditField1[i] = RowText(i);
    const bool isDefault = Fl_Is_Lines ? Module1::Tab_LSize[i] == prefs.s_DLSize
                                       : Module1::Tab_TSize[i] == prefs.s_DFSize;
    if (isDefault) {
      RB_defaultSize.fill(false);
      RB_defaultSize[i] = true;
      RB_defaultSize_ValueChanged(i, true);
    }
  }
}

void DialogLineThickness::RB_defaultSize_ValueChanged(std::int64_t index, bool on) {
  if (on && index >= 0 && index <= 8) Default_Value = index;
}

void DialogLineThickness::PushButton1_Pressed() {
  for (long i = 0; i <= 8; ++i) {
    // A size that could be meant otherwise ("1,500") is refused as one out
    // of range: a beep, and the row keeps its size.
    const double v = Numbers::ValTyped(EditField1[i]).value_or(0);
    if (!(v > 0 && v <= MaxSize)) {
      Services::instance().Beep();
      continue;
    }
    if (Fl_Is_Lines)
      Module1::Tab_LSize[i] = v;
    else
      Module1::Tab_TSize[i] = Numbers::RoundToInt64(v);
  }
  if (Default_Value < 0 || Default_Value > 8) return;
  Data_Prefs& prefs = *Module1::g_Data_Prefs;
  const long d = static_cast<long>(Default_Value);
  if (Fl_Is_Lines)
    prefs.s_DLSize = Module1::Tab_LSize[d];
  else
    prefs.s_DFSize = Module1::Tab_TSize[d];
}
