// What the kinds share in showing their numbers in the edit palette and in
// reading back the values typed there: lengths in the drawing's unit, angles
// in its angle unit, expressions relative to the current value, Y values of
// an upward axis, and centred positions and extents.
#pragma once

#include <QtCore/QString>
#include <cstdint>
#include <initializer_list>

class Objet_Dessin;
struct PaletteLabel;

namespace EditPaletteValues {

// Reads typed values: an expression in the drawing's unit at the object's
// scale, relative to the current value when it starts with an operator
// (Module1::Evalue_Str).
class Reader {
 public:
  Reader(double coef, double factor, double unite);
  double operator()(double current, const QString& text, double origin) const;
  // The same, the current value kept when the typed one is no finite number.
  double Finite(double current, const QString& text, double origin) const;
  // A typed coordinate of a centre c: both ends a and b move by its change.
  void Centre(const QString& text, double origin, double& c, double& a, double& b) const;
  // A typed extent that was `current`: spread about the centre of a and b,
  // or from a.
  void Extent(const QString& text, double current, bool centre, double& a, double& b) const;

 private:
  double coef_;
  double factor_;
  std::int64_t unit_;
};

// Whether every coordinate given lies within Geometrie::MaxCoordinate: a
// typed value past it is refused before anything changes.
bool InReach(std::initializer_list<double> coordinates);

// A typed Y value as the drawing reads it: turned for an upward Y axis.
QString YText(const QString& text, bool invertY);
// A typed direction for the current one, both in radians, with the Y axis
// upward when invertY, in the drawing's angle unit.
double TypedDirection(const Objet_Dessin& o, const QString& text, double current, bool invertY);

// Shows value as a length in the drawing's unit; a unit code without text
// leaves the label as it was.
void ShowLength(const Objet_Dessin& o, PaletteLabel& label, double value, double unite,
                std::int64_t decimals);
// The position rows of a two-ended object in labels 8 to 11: its centre,
// or both ends.
void ShowEnds(const Objet_Dessin& o, bool centre, double x1, double y1, double x2, double y2,
              double unite, std::int64_t decimals);
// A direction in radians as the angle unit shows it: 2 degrees, 3 grads,
// else radians.
double ShownDirection(double radians, std::int64_t uniteAngle);

}  // namespace EditPaletteValues
