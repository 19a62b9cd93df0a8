/*
 * Takes the angle unit from the front drawing's preferences, then the application's, then a fixed
 * 2, and reduces it to a code from 1 to 3.
 */
#include "document/DialogAngleUnit.h"

#include "core/Data_Prefs.h"
#include "core/Module1.h"
#include "document/WDessin.h"
#include "platform/Numbers.h"

std::int64_t DialogAngleUnit::Current() {
  const WDessin* front = Module1::Activ_FDessin;
  const Data_Prefs* prefs = front && front->file.w_Data_Prefs ? &*front->file.w_Data_Prefs
                            : Module1::g_Data_Prefs           ? &*Module1::g_Data_Prefs
                                                              : nullptr;
  const std::int64_t unit = prefs ? Numbers::ToInt64(prefs->unite_Angle) : 2;
  // A stored 0 or 4 comes back as 2.
  return unit >= 1 && unit <= 3 ? unit : 2;
}
