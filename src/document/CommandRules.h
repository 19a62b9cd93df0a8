// What the command line under the canvas and the command text share: the
// reading of typed numbers, the angle rules, the attributes a typed shape
// gets, and the way a typed shape enters the drawing.
#pragma once

#include <QtCore/QString>
#include <cstdint>
#include <optional>

#include "objects/ObjectStyle.h"

class WDessin;

namespace CommandRules {

// One turn as the angle rules add it, and degrees per radian.
inline constexpr double kTurn = 6.2831853071796;
inline constexpr double kDegree = 57.29577951308232;

// The drawing's units as typed values are read in.
struct Units {
  double coef = 1;
  double factor = 1;
  std::int64_t unitCode = 0;
  double angleUnit = 2;
  bool invertY = false;
  double originX = 0;
  double originY = 0;
};
Units UnitsOf(const WDessin& w);

// Whether a typed text names a value that has no finite double: "nan",
// "inf" or digits beyond a double's range. The evaluator would read such a
// text as some other number, so it is refused before.
bool NamesNonFinite(const QString& text);
// Whether a typed text holds a letter that is no number's exponent mark
// ("2e", "e2"): it is no complete number, which the evaluator would read
// as the number without the letter.
bool HasStrayLetter(const QString& text);

// One command's reading of its fields. A value that cannot be read finite
// marks the reading failed; the caller then makes nothing.
class Reader {
 public:
  explicit Reader(const Units& u) : units(u) {}
  // A length or coordinate through the evaluator, in drawing units.
  double Evaluated(const QString& text, double offset);
  // A radius (an arc's, a corner's): its size, whatever sign it was typed
  // with, as a circle's box takes it.
  double Radius(const QString& text);
  // The leading number of the text as typed numbers are read (no
  // expression, no unit).
  double Number(const QString& text);
  // The line angle rule: a typed angle to radians in drawing coordinates.
  double LineAngle(const QString& text);
  // The arc angle rule: start and sweep to degrees as arcs keep them.
  void ArcAngles(const QString& startText, const QString& sweepText, double& start, double& sweep);
  // Fails the reading unless every value is finite.
  void RequireFinite(std::initializer_list<double> values);
  // Fails the reading unless every coordinate lies within the largest one
  // the drawing keeps to (Geometrie::MaxCoordinate), as the edit palette's
  // typed values do.
  void RequireWithinReach(std::initializer_list<double> coordinates);

  const Units units;
  bool failed = false;
  // The evaluator beeped for its own failure: the caller adds none.
  bool beeped = false;
};

// The attribute palette's width and colours, unfilled, opaque: what a typed
// shape is made with unless its fields say otherwise.
ObjectStyle PaletteStyle();
// Typed attributes: a width held to 0..1000, colour numbers of the standard
// table (any other keeps the palette's colour). A typed fill colour fills.
void TypeWidth(ObjectStyle& style, double width);
void TypeLineColour(ObjectStyle& style, double colour);
void TypeFillColour(ObjectStyle& style, double colour);

// A shape read from the command line or from command text, in drawing
// coordinates, ready to enter the drawing.
struct NewShape {
  enum Kind { Line, Rect, RRect, Oval, Arc, Text } kind = Line;
  // Line ends, or two opposite corners of the box; a text's position.
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // Corner diameters of a rounded rectangle.
  double diam1 = 20, diam2 = 20;
  // An arc: centre (x1, y1), radius, start and sweep in degrees.
  double radius = 0, start = 0, sweep = 0;
  QString word;
  double textSize = 12;
  ObjectStyle style;
  // The point the next command starts from.
  double nextX = 0, nextY = 0;
};

// Drops what an unfinished drawing gesture appended after the layers'
// runs, as before any typed command.
void AbandonCreation(WDessin& w);
// Adds the shape in one undo step: the only selection, at the end of the
// active layer's run, shown in the palettes, the current point moved. A
// shape of zero size makes nothing and leaves the drawing as it was; false
// then. Without place the shape is only appended, the current point moved.
bool Make(WDessin& w, const NewShape& shape, bool place = true);

}  // namespace CommandRules
