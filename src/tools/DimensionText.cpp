// The value text every dimension writes: the number in the style's unit and
// decimals (or feet and inches with fractions), its unit text and its
// tolerance.
#include "core/Module1.h"
#include "document/WDessin.h"
#include "tools/DimensionSupport.h"

namespace Dimension {

QString Return_Str_Unite(const WDessin& d) {
  const Data_Cote& c = *d.file.w_Data_Cote;
  if (!c.Cote_AfficheU) return QString();
  const double u = c.Cote_Unite;
  if (u == 0.001) return QStringLiteral(" km");
  if (u == 1) return QStringLiteral(" m");
  if (u == 100) return QStringLiteral(" cm");
  if (u == 1000) return QStringLiteral(" mm");
  if (u == -1) return QStringLiteral("pixel");
  if (u == -2) return QStringLiteral(" '");
  if (u == -3) return QStringLiteral(" ''");
  return QString();
}

QString Do_Text_Cote(const WDessin& d, double length, double factor, const QString& suffix) {
  const Data_Cote& c = *d.file.w_Data_Cote;
  const double v = length * factor;
  QString text;
  if (c.Cote_Unite > -4)
    text = Module1::rtoa_Drawing(v, c.Cote_Nb_virgule, c.Cote_Flag_nozero) + suffix;
  else if (c.Cote_Unite == -4)
    text = Module1::DecimalToFractionalFeet(v, c.Cote_Frac_Denominator, false);
  else if (c.Cote_Unite == -5)
    text = Module1::DecimalToFractionalFeet(v, c.Cote_Frac_Denominator, true);
  if (c.Cote_Tolerance == 1) text += c.Cote_Tolerance_String1;
  return text;
}

}  // namespace Dimension
