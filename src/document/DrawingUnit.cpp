/*
 * Changes a drawing's length unit, telling the palettes only when that drawing is the active one,
 * and turns a units-per-metre figure into a unit code.
 */
#include "document/DrawingUnit.h"

#include <cmath>

#include "core/Data_Cote.h"
#include "core/Data_Prefs.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "document/WDessin.h"
#include "document/WMousePosition.h"

void DrawingUnit::Set_Unit(WDessin& d, double unit) {
  Data_Prefs& p = *d.file.w_Data_Prefs;
  // Compared before p.unite is overwritten below; afterwards the old unit could no longer be
  // recognised.
  if (d.file.w_Data_Cote && d.file.w_Data_Cote->Cote_Unite == p.unite)
    d.file.w_Data_Cote->Cote_Unite = unit;
  p.unite = unit;
  if (Module1::Activ_FDessin != &d) return;
  // In front already: the palettes that name the unit say the new one.
  if (Module1::mWMousePosition)
    Module1::mWMousePosition->update_unitLabels(Module1::string_Unite(unit));
  if (Module1::mEdit_Palette) Module1::mEdit_Palette->Apply_Title(p.fl_Affiche_Unite, unit);
}

double DrawingUnit::Code_Of_Units_Per_Metre(double perMetre) {
  // The tolerance is relative: around 1000 it accepts a difference of 0.000001.
  for (const double code : {0.001, 1.0, 100.0, 1000.0})
    if (std::abs(perMetre - code) <= 1e-9 * code) return code;
  // Decimal feet and inches.
  if (std::abs(perMetre * 0.3048 - 1) < 1e-9) return -2;
  if (std::abs(perMetre * 0.0254 - 1) < 1e-9) return -3;
  return 0;
}
