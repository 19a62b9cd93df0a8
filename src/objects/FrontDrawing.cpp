#include "objects/FrontDrawing.h"

#include "core/Module1.h"
#include "document/WDessin.h"
#include "palettes/Tools_Palette.h"

namespace FrontDrawing {

namespace {
const Data_Prefs* Prefs() {
  const WDessin* w = Module1::Activ_FDessin;
  return w != nullptr && w->w_Data_Prefs ? w->w_Data_Prefs.get() : nullptr;
}
}  // namespace

bool HandlesShown() {
  const WDessin* w = Module1::Activ_FDessin;
  return w == nullptr || w->Objet_Drag < 1 || Tool_Selected() == 14;
}

bool Fl_Create() { return Module1::Activ_FDessin != nullptr && Module1::Activ_FDessin->Fl_Create; }

std::int64_t Tool_Selected() {
  return Module1::mTools_Palette != nullptr ? Module1::mTools_Palette->Tool_Selected : 0;
}

Ref<Objet_Dessin> FirstSelected() {
  const WDessin* w = Module1::Activ_FDessin;
  if (w == nullptr || w->NbSelected < 1) return nullptr;
  return w->Liste_Objet[w->Liste_Selected[1]];
}

bool RoundPen() {
  const Data_Prefs* p = Prefs();
  return p != nullptr && p->fl_RoundPen;
}

std::int64_t FracDenominator() {
  const Data_Prefs* p = Prefs();
  return p != nullptr ? p->frac_Denominator : 64;
}

double AngleUnit() {
  const Data_Prefs* p = Prefs();
  return p != nullptr ? p->unite_Angle : 2;
}

QColor HandleColour(bool locked, bool grouped) {
  if (locked) return QColor(255, 0, 0);
  if (grouped) return Module1::grey;
  return Module1::g_IsDarkMode ? Module1::white : Module1::black;
}

bool LengthText(double value, double unite, std::int64_t decimals, QString& text) {
  if (unite > -4) {
    text = Module1::rtoa(value, decimals, false);
  } else if (unite == -4) {
    text = Module1::DecimalToFractionalFeet(value, FracDenominator(), false);
  } else if (unite == -5) {
    text = Module1::DecimalToFractionalFeet(value, FracDenominator(), true);
  } else {
    return false;
  }
  return true;
}

double Lit_Donnee_Angle(const QString& text, double current) {
  return Module1::Lit_Donnee_Angle(current, text, AngleUnit());
}

}  // namespace FrontDrawing
