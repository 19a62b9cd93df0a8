/*
 * Shows the front drawing's origin in that drawing's own unit and scale, refilling the fields
 * before each showing and treating a failed run as Cancel.
 */
#include "document/Dialog_Origin.h"

#include "core/Module1.h"
#include "document/DialogHost.h"
#include "document/WDessin.h"

void Dialog_Origin::Event_Activated(const WDessin& front) {
  const Data_Prefs& p = *front.file.w_Data_Prefs;
  Label_unitx = Module1::string_Unite(p.unite);
  Label_unity = Label_unitx;
  double c1 = 0;
  double c2 = 0;
  Module1::Calcul_Coef_Ech_LUnite(c1, c2, p.unite, p.echelle, false);
  // The stored origin is multiplied by both coefficients to reach the displayed unit.
  const double x = front.display.dx_origine * c1 * c2;
  const double y = front.display.dy_origine * c1 * c2;
  // Units above -4 show decimals; -4 and -5 show fractions, with the inches flag set for -5.
  if (p.unite > -4) {
    TextField_x = Module1::rtoa(x, p.nb_virgule, false);
    TextField_y = Module1::rtoa(y, p.nb_virgule, false);
  } else if (p.unite == -4 || p.unite == -5) {
    const bool inches = p.unite == -5;
    TextField_x = Module1::DecimalToFractionalFeet(x, p.frac_Denominator, inches);
    TextField_y = Module1::DecimalToFractionalFeet(y, p.frac_Denominator, inches);
  }
}

void Dialog_Origin::ShowModal(const WDessin& front) {
  Event_Activated(front);
  if (Presenter) {
    Presenter(*this);
    return;
  }
  // No window: as if cancelled.
  if (!DialogHost::Run(*this)) PushButton2_Pressed();
}
