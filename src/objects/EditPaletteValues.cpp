#include "objects/EditPaletteValues.h"

#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "geometry/Geometrie.h"
#include "objects/OwnDrawing.h"
#include "platform/Numbers.h"

namespace EditPaletteValues {

Reader::Reader(double coef, double factor, double unite)
    : coef_(coef), factor_(factor), unit_(Numbers::ToInt64(unite, 0)) {}

double Reader::operator()(double current, const QString& text, double origin) const {
  return Module1::Evalue_Str(current, text, coef_, factor_, origin, unit_);
}

double Reader::Finite(double current, const QString& text, double origin) const {
  return Edit_Palette::Valeur_Finie((*this)(current, text, origin), current);
}

void Reader::Centre(const QString& text, double origin, double& c, double& a, double& b) const {
  const double v = (*this)(c, text, origin);
  a += v - c;
  b += v - c;
  c = v;
}

void Reader::Extent(const QString& text, double current, bool centre, double& a, double& b) const {
  const double v = (*this)(current, text, 0);
  if (centre) {
    const double s = (v - current) / 2;
    a = a - s;
    b = b + s;
  } else {
    b = a + v;
  }
}

bool InReach(std::initializer_list<double> coordinates) {
  for (double v : coordinates)
    if (!Geometrie::Within_Reach(v)) return false;
  return true;
}

QString YText(const QString& text, bool invertY) {
  return invertY ? Module1::Adapt_Formule_with_Y_inverted(text) : text;
}

double TypedDirection(const Objet_Dessin& o, const QString& text, double current, bool invertY) {
  double a = current;
  if (invertY) a = 6.283185307179586 - a;
  double typed = OwnDrawing::Lit_Donnee_Angle(o, text, a * 57.29577951308232) / 57.29577951308232;
  if (invertY) typed = 6.283185307179586 - typed;
  return typed;
}

void ShowLength(const Objet_Dessin& o, PaletteLabel& label, double value, double unite,
                std::int64_t decimals) {
  QString text;
  if (OwnDrawing::LengthText(o, value, unite, decimals, text)) label.Text = text;
}

void ShowEnds(const Objet_Dessin& o, bool centre, double x1, double y1, double x2, double y2,
              double unite, std::int64_t decimals) {
  Edit_Palette& p = Edit_Palette::Current();
  if (centre) {
    ShowLength(o, p.Label8, (x1 + x2) / 2, unite, decimals);
    ShowLength(o, p.Label9, (y1 + y2) / 2, unite, decimals);
    p.Label10.Text.clear();
    p.Label11.Text.clear();
  } else {
    ShowLength(o, p.Label8, x1, unite, decimals);
    ShowLength(o, p.Label9, y1, unite, decimals);
    ShowLength(o, p.Label10, x2, unite, decimals);
    ShowLength(o, p.Label11, y2, unite, decimals);
  }
}

double ShownDirection(double radians, std::int64_t uniteAngle) {
  if (uniteAngle == 2) return radians * 57.29577951308232;
  if (uniteAngle == 3) return radians * 200 / 3.141592653589793;
  return radians;
}

}  // namespace EditPaletteValues
