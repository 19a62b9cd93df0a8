/*
 * Converts stored lengths to field text and typed text back to lengths, the last argument of
 * Calcul_Coef_Ech_LUnite setting the direction.
 */
#include "document/OptionLengths.h"

#include <cmath>

#include "core/Data_Prefs.h"
#include "core/Module1.h"
#include "document/WDessin.h"
#include "platform/Numbers.h"

namespace OptionLengths {

const Data_Prefs& Settings() {
  // The front drawing's settings win, so the same length can read differently when another drawing
  // comes forward.
  if (const WDessin* front = Module1::Activ_FDessin) return *front->file.w_Data_Prefs;
  return *Module1::g_Data_Prefs;
}

QString Shown(double length, double scale) {
  const Data_Prefs& p = Settings();
  double coef = 0, factor = 0;
  // A scale of 0 or less falls back to the settings' own: scale 0 with echelle 50 uses 50.
  Module1::Calcul_Coef_Ech_LUnite(coef, factor, p.unite, scale > 0 ? scale : p.echelle, false);
  const double v = length * coef * factor;
  if (p.unite > -4) return Module1::rtoa(v, p.nb_virgule, false);
  // -4 and -5 differ only in the last flag; any other value not above -4 gives empty text.
  if (p.unite == -4) return Module1::DecimalToFractionalFeet(v, p.frac_Denominator, false);
  if (p.unite == -5) return Module1::DecimalToFractionalFeet(v, p.frac_Denominator, true);
  return QString();
}

// kept is passed on only for text FromTyped rejects, with both coefficients 1 so that no unit or
// scale alters it.
double Typed(const QString& text, double kept, double scale) {
  // The evaluator beeps for it.
  if (!Numbers::FromTyped(text)) return Module1::Evalue_Str(kept, text, 1, 1, 0, 1);
  const Data_Prefs& p = Settings();
  double coef = 0, factor = 0;
  Module1::Calcul_Coef_Ech_LUnite(coef, factor, p.unite, scale > 0 ? scale : p.echelle, true);
  const double v = Module1::Evalue_Str(0, text, coef, factor, 0, Numbers::ToInt64(p.unite));
  // A size that is no number would make the tool store such coordinates.
  return std::isfinite(v) ? v : 0;
}

}  // namespace OptionLengths
