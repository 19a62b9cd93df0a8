/*
 * Keeps the single move prompt in a function-local pointer that Instance fills on demand and
 * Discard empties, and supplies its layout, starting values and first focused field.
 */
#include "document/DialogMove.h"

#include <memory>

#include "core/Data_Prefs.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "document/WDessin.h"
#include "platform/Numbers.h"

namespace {

std::unique_ptr<DialogMove>& SharedMovePrompt() {
  static std::unique_ptr<DialogMove> shared;
  return shared;
}

// The settings of the front drawing, or the application's without one.
const Data_Prefs* MovePrefs() {
  // A front drawing whose settings pointer is null yields null, not the application's settings, so
  // callers must check the result.
  if (const WDessin* front = Module1::Activ_FDessin) return front->file.w_Data_Prefs.get();
  return Module1::g_Data_Prefs.get();
}

}  // namespace

DialogMove& DialogMove::Instance() {
  std::unique_ptr<DialogMove>& shared = SharedMovePrompt();
  // The private constructor rules out std::make_unique here.
  if (!shared) shared.reset(new DialogMove());
  return *shared;
}

// Destroys the object, so a reference kept from Instance dangles afterwards.
void DialogMove::Discard() { SharedMovePrompt().reset(); }

DialogMove::DialogMove()
    : ModalPrompt({.name = "DialogMove",
                   .title = Translation::dc_MDuplicateandMove(),
                   .size = {382, 308},
                   .minimizeButton = true,
                   .opening = {Step::PlaceNearTools, Step::ExchangeButtons, Step::AdaptPopups,
                               Step::Scale, Step::Own},
                   .caption1 = Translation::dc_OKButton(),
                   .bounds1 = {173, 275, 70, 20},
                   .caption2 = Translation::dc_CancelButton(),
                   .bounds2 = {275, 275, 70, 20}}) {}

int DialogMove::FirstField() const {
  // Right after FirstUse this gives 2, as page 0 and RadioButton1 are set there.
  if (TabPanel1 == 0) return RadioButton1 ? 2 : 4;
  if (TabPanel1 == 1) return 7;
  return 13;
}

void DialogMove::FirstUse() {
  TabPanel1 = 0;
  RadioButton1 = true;
  CheckBox1 = true;
  CheckBox2 = true;
  EditField[10] = "1";
  const Data_Prefs* p = MovePrefs();
  // Without settings the unit counts as 2, so field 14 starts as "360".
  const double unit = p ? p->unite_Angle : 2;
  EditField[14] = unit == 1 ? "3.14159265" : unit == 2 ? "360" : "400";
}
