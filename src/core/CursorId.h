// The pointer cursors by id: what Module1::Display_Cursor shows and what a
// tool leaves in Module1::IDCursor for the canvas to show. Some ids stand
// for a state rather than a picture (Select, IBeam, Cutting); the canvas
// turns those into the picture to show. The ids are the program's own
// numbers, so the names are an unscoped enum over the same integer type.
#pragma once

#include <cstdint>

namespace Cursor {

enum Id : std::int64_t {
  // Nothing remembered as shown: the next Display_Cursor sets its cursor.
  None = -1,
  // The arrow tool and the tools that pick objects: the plain arrow shows.
  Select = 0,
  // The text tool's I-beam.
  IBeam = 100,

  Cross = 256,             // drawing from corner to corner
  Arrow = 257,             // the plain arrow
  CutExtend = 258,         // arrow with a blade: cutting, chamfer, fillet
  Parallels = 259,         // arrow with two strokes
  PointingHand = 260,      // the cutting tools over an object
  CrossCentre = 261,       // drawing from the centre
  CrossDiameter = 262,     // circle by its diameter
  CrossThreePoints = 263,  // circle or arc through three points
  Magnifier = 264,         // the zoom tool
  ArrowOnObject = 265,     // the arrow over an object
  OpenHand = 268,          // the hand tool
  ClosedHand = 269,        // the hand tool, pressed
  Lasso = 270,

  // A drawing tool's cross with the snap found.
  SnapEndPoint = 400,
  SnapMiddle = 401,
  SnapIntersection = 402,
  SnapPerpendicular = 403,
  SnapTangent = 404,
  SnapOwnIntersection = 405,  // crossing with the object being drawn
  SnapDiamond = 406,

  // The arrow with the snap found.
  ArrowEndPoint = 410,
  ArrowMiddle = 411,
  ArrowIntersection = 412,
  CutExtendOnObject = 413,
  ParallelsOnObject = 414,
  // The target: rotation, circular duplication, the symmetry axis.
  Target = 415,
  TargetEndPoint = 416,
  TargetMiddle = 417,
  TargetIntersection = 418,
  ArrowOwnIntersection = 419,

  // Picking an object for a special selection.
  SelectSpecial = 500,

  // The cutting tools and the radius and diameter dimensions: the arrow,
  // the pointing hand over an object.
  Cutting = 1260,

  // Aligned with a point kept for alignment: on its horizontal, on its
  // vertical, on both.
  AlignHorizontal = 4001,
  AlignVertical = 4002,
  AlignBoth = 4003,
};

}  // namespace Cursor
