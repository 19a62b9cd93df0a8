// The tools of the tools palette. Each tool keeps its fixed number: it is
// what documents, preferences and scripts store and what the palette's
// button index is, so the number crosses into a Tool::Id only through
// FromNumber / Number / Index below, where it is stored or read back.
// 0 to 41 are the palette's buttons; the negative ones are states set from
// elsewhere.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Tool {

enum class Id : std::int64_t {
  // The rectangle and line a script's button asks the user to draw.
  RectangleInput = -2000,
  LineInput = -1000,
  // The mirror axis drawn for a symmetry.
  SymmetryAxis = -1001,
  // The centre of a circular duplication, awaited from the next press.
  CircularCentre = -1002,
  // The paste placed at the next click, and the rectangle of a selection by
  // criteria drawn next.
  PastePlacement = -1003,
  SelectSpecialPick = -1004,

  Arrow = 0,
  Text = 1,
  Line = 2,             // free line, end to end
  Rect = 3,             // rectangle, corner to corner
  LineFromCentre = 4,   // free line from its middle
  Oval = 5,             // oval, corner to corner
  ArcCentreRadius = 6,  // arc: centre, radius and angle
  Polygon = 7,
  CutLines = 8,  // the cutting tool
  Zoom = 9,
  DimensionSingle = 10,
  ConstrainedLine = 11,  // constrained line, end to end
  CutExtend = 12,        // cut and extend
  Parallels = 13,
  Lasso = 14,
  Hand = 15,
  TextWithLine = 16,  // leader text with a straight leader
  Rotate = 17,
  ConstrainedLineFromCentre = 18,
  RectFromCentre = 19,
  RoundRect = 20,  // rounded rectangle, corner to corner
  RoundRectFromCentre = 21,
  CircleDiameter = 22,
  CircleRadius = 23,
  Circle3Points = 24,
  Arc3Points = 25,
  ArcDiameter = 26,
  ArcEllipse = 27,
  RegularPolygon = 28,
  Spline = 29,
  Pencil = 30,
  DimensionMultiple = 31,
  DimensionAngular = 32,
  Chamfer = 33,
  Fillet = 34,
  Measure = 35,
  DimensionRadius = 36,
  DimensionDiameter = 37,
  Scissors = 38,
  Bezier = 39,
  TextWithSpline = 40,  // leader text with a spline leader
  ComposedLine = 41,

  // The number of palette buttons.
  Count = 42,
};

// The tools are spelled Tool::Line, as before the enum was scoped.
using enum Id;

// The tool of a stored number, and the number a tool is stored as.
constexpr Id FromNumber(std::int64_t n) { return static_cast<Id>(n); }
constexpr std::int64_t Number(Id id) { return static_cast<std::int64_t>(id); }
// A palette tool's place in a per-tool table (0 to Count - 1).
constexpr std::size_t Index(Id id) { return static_cast<std::size_t>(id); }
// Whether the tool is one of the palette's buttons.
constexpr bool IsPaletteTool(Id id) { return Number(id) >= 0 && Number(id) < Number(Id::Count); }

}  // namespace Tool
