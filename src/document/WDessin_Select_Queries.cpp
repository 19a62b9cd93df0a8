// Questions about the drawing's objects that scripts ask: an object's kind,
// its area, one of its stored coordinates in a length unit, and a position
// in the drawing's unit.
#include "core/Module1.h"
#include "document/WDessin.h"
#include "document/WDessin_ToolSupport.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Picture.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_Spline.h"
#include "objects/Objet_String.h"
#include "objects/Objet_Texture.h"

// The kind is found by trying each class in turn, and the first cast that succeeds gives the name,
// so the order matters if one listed class ever derives from another. An object of no listed class
// gives an empty string.
QString WDessin::Return_Type_Objet(const Ref<Objet_Dessin>& obj) {
  return Guarded("WDessin:Return_Type_Objet", QString(), [&]() -> QString {
    if (obj.as<Objet_Line>()) return QStringLiteral("O_Line");
    if (obj.as<Objet_Rect>()) return QStringLiteral("O_Rect");
    if (obj.as<Objet_Oval>()) return QStringLiteral("O_Oval");
    if (obj.as<Objet_RRect>()) return QStringLiteral("O_RRect");
    if (obj.as<Objet_String>()) return QStringLiteral("O_String");
    if (obj.as<Objet_Arc>()) return QStringLiteral("O_Arc");
    if (obj.as<Objet_Polygon>()) return QStringLiteral("O_Polygon");
    if (obj.as<Objet_Spline>()) return QStringLiteral("O_Spline");
    if (obj.as<Objet_Picture>()) return QStringLiteral("O_Picture");
    if (obj.as<Objet_Texture>()) return QStringLiteral("O_Texture");
    return QString();
  });
}

// Both Dim_Liste and the array's own last index bound the lookup, so neither one running ahead of
// the other lets it read past the end. Position 0 passes, which is the slot Calcul_RectSelect
// writes its bounds into.
QString WDessin::Return_Type_Objet(std::int64_t index) {
  // An index naming no object (from a script) has no kind.
  if (index < 0 || index > Dim_Liste || index > Liste_Objet.LastIndex()) return QString();
  return Return_Type_Objet(Liste_Objet[index]);
}

// Gives -1 when the index names no object. The coefficient comes from the object's own scale,
// Ech_Obj, not from the scale in the preferences that Global_x uses.
double WDessin::Return_Surface_Object(std::int64_t index, double unit) {
  if (!ToolSupport::ValidObject(*this, index)) return -1;
  const Ref<Objet_Dessin>& o = Liste_Objet[index];
  double coef = 0;
  double factor = 0;
  Module1::Calcul_Coef_Ech_LUnite(coef, factor, unit, o->Ech_Obj, false);
  return o->Surface_Objet(coef);
}

namespace {

// The coefficient and unit factor the point queries use for a unit code.
void PointQueryUnit(double unit, double scale, double& coef, double& factor) {
  // This coefficient holds for positive units and for -2 to -5; the other branches replace it.
  // With scale 100 and unit 2.5, a stored value v comes out as v * (100 / rex) * 2.5.
  coef = scale / Module1::rex;
  if (unit > 0) {
    factor = unit;
  } else if (unit == -1) {
    coef = scale;
    factor = 1;
  } else if (unit == -2 || unit == -4 || unit == -5) {
    factor = 3.280839895013123;
  } else if (unit == -3) {
    factor = 39.37007874015748;
  } else {
    // Zero and unlisted codes land here, and the stored coordinate comes back unscaled.
    coef = 1;
    factor = 1;
  }
}

// The member pointer picks the X or the Y array, so both queries share the same checks and
// conversion. No display offset is taken off, unlike in Global_x.
double PointQuery(const WDessin& d, const Objet_Dessin::Points Objet_Dessin::*values,
                  std::int64_t index, std::int64_t point, double unit) {
  if (!ToolSupport::ValidObject(d, index)) return -1;
  const Objet_Dessin& o = *d.Liste_Objet[index];
  double coef = 0;
  double factor = 0;
  PointQueryUnit(unit, o.Ech_Obj, coef, factor);
  const auto& v = o.*values;
  // Points count from 0, and the bound is that of the array being read.
  if (point < 0 || point > v.LastIndex()) return -1;
  return v[point] * coef * factor;
}

}  // namespace

double WDessin::XValueObjet_Point(std::int64_t index, std::int64_t point, double unit) {
  return PointQuery(*this, &Objet_Dessin::LPointsX, index, point, unit);
}

double WDessin::YValueObjet_Point(std::int64_t index, std::int64_t point, double unit) {
  return PointQuery(*this, &Objet_Dessin::LPointsY, index, point, unit);
}

// The display offset comes off before scaling: with deltax 10, an x of 35 gives 25 * coef *
// factor.
double WDessin::Global_x(double x) {
  return Guarded("WDessin:Global_x", 0.0, [&] {
    double coef = 0;
    double factor = 0;
    Module1::Calcul_Coef_Ech_LUnite(coef, factor, file.w_Data_Prefs->unite,
                                    file.w_Data_Prefs->echelle, false);
    return (x - display.deltax) * coef * factor;
  });
}

// Works as Global_x does, with deltay; the fl_invert_Y_axis preference is not consulted here.
double WDessin::Global_y(double y) {
  return Guarded("WDessin:Global_x", 0.0, [&] {
    double coef = 0;
    double factor = 0;
    Module1::Calcul_Coef_Ech_LUnite(coef, factor, file.w_Data_Prefs->unite,
                                    file.w_Data_Prefs->echelle, false);
    return (y - display.deltay) * coef * factor;
  });
}
