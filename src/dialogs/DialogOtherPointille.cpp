// The custom dash pattern's rules: the fields filled from the palette's
// pattern and read back as numbers.
#include "dialogs/DialogOtherPointille.h"

#include "core/Attribut_Palette.h"
#include "core/Module1.h"
#include "core/TPointille.h"
#include "core/TypedReading.h"
#include "platform/Numbers.h"

void DialogOtherPointille::Event_Opening() {
  const Attribut_Palette* palette = Module1::mAttribut_Palette;
  if (!palette || !palette->DottedLine) return;
  const std::vector<double>& values = palette->DottedLine->valeurs.vec();
  // Eight fields: a longer pattern shows its first four pairs.
  for (std::size_t i = 0; i < values.size() && i < mEditField.size(); ++i)
    mEditField[i] = Numbers::ShowLocal(values[i]);
}

std::optional<std::vector<double>> DialogOtherPointille::Values() const {
  TypedReading typed;
  std::vector<double> values;
  for (const QString& text : mEditField) values.push_back(typed.Leading(text, 0));
  if (typed.Refused()) return std::nullopt;
  return values;
}
