// What describes each tool, in one record per tool: its number, its name,
// the cursor it shows, the name it announces to the command line, its letter
// key and place in that letter's row, the palette operation that chooses it,
// what it does to the attribute palette, whether its shapes take the
// palette's arrow heads, its options dialog, its item in the Tools menu, its
// icon, its help tag, how an object it creates follows the drag, and what
// the rest of the program asks of it (its traits). Code asks a tool's record
// or its traits; it does not compare tools by name.
#pragma once

#include <array>
#include <cstdint>

#include "core/ToolId.h"

class QString;
class Tools_Palette;

namespace Tool {

// The attribute palette when the tool is chosen.
enum class Attributes { Keep, Expand, Fold };

// The options dialog a tool shows (Option-click, a double click, or when
// its settings cannot work as they stand).
enum class Options {
  None,
  Dimensions,
  ConstrainAngles,
  CutExtend,
  Parallels,
  Leader,
  RegularPolygon,
  Vectorize,
  Chamfer,
  Fillet,
  Scissors,
  ComposedLine,
};

// How the handle drag shapes an object the tool is creating: by its box
// (the default), or as the circle or arc the tool draws.
enum class Shape {
  Box,
  CircleByDiameter,    // the first click and the pointer are a diameter's ends
  CircleByCentre,      // the box's centre stays, the pointer is on the circle
  CircleThroughThree,  // through the three points clicked
  QuarterEllipse,      // the axis ends are the first click and the pointer
  HalfCircle,          // on the diameter from the first click to the pointer
  ArcThroughThree,     // through the three points clicked
};

// Whether the shape is one of the circles.
constexpr bool IsCircle(Shape s) {
  return s == Shape::CircleByDiameter || s == Shape::CircleByCentre ||
         s == Shape::CircleThroughThree;
}

// What other code asks of a tool, one bit each.
enum Trait : std::uint64_t {
  // The free drag of the object it creates keeps the centre at the press.
  DragsFromCentre = 1u << 0,
  // The constrained drag of the object it creates keeps the press point as
  // the centre.
  ConstrainedFromCentre = 1u << 1,
  // It draws held to the allowed directions unless Shift frees it.
  DrawsConstrained = 1u << 2,
  // The selected objects it does not reshape stay where they are.
  LeavesSelectionInPlace = 1u << 3,
  // Its end follows the perpendicular snap (when that snap is on).
  SnapsPerpendicular = 1u << 4,
  // Its end follows the tangent snap (when that snap is on).
  SnapsTangent = 1u << 5,
  // A line started on an object's middle runs along the normal through it.
  FollowsNormalFromStart = 1u << 6,
  // It picks an object as its perpendicular reference, whatever the snap.
  PicksReference = 1u << 7,
  // It draws a leader with its text.
  DrawsLeader = 1u << 8,
  // Its text is typed into the canvas's text editor.
  TypesText = 1u << 9,
  // It keeps the text palette open.
  UsesTextPalette = 1u << 10,
  // It previews the text under the pointer in the editor.
  PreviewsTextUnderPointer = 1u << 11,
  // It turns the selection, with its own preview following the pointer.
  Rotates = 1u << 12,
  // The pointer drags the shape while a polygon of its clicks is built.
  FollowsPointerInPolygon = 1u << 13,
  // The pointer drags the shape while its arc is built.
  FollowsPointerInArc = 1u << 14,
  // It seeks a snap first, then an object under the pointer.
  SnapsThenPicks = 1u << 15,
  // Its hover repaints nothing of its own.
  QuietOnHover = 1u << 16,
  // The grid does not attract its pointer.
  IgnoresGrid = 1u << 17,
  // Hovering a grouped object highlights the whole group.
  HighlightsGroups = 1u << 18,
  // It selects by a marquee drawn with the drag.
  SelectsByMarquee = 1u << 19,
  // It selects by a lasso drawn with the drag.
  SelectsByLasso = 1u << 20,
  // Its drag reshapes the reserved rectangle (a marquee, a zoom frame).
  DragsFrame = 1u << 21,
  // Its drag moves the selection or a handle (kept by Escape until release).
  MovesSelection = 1u << 22,
  // The tool Escape, a closed text editor and the end of a gesture go back to.
  Home = 1u << 23,
  // A script asks the user to draw with it.
  ScriptInput = 1u << 24,
  // Its shape is built over the polygon of its clicks, the shape second.
  BuildsOverClicks = 1u << 25,
  // It draws composed lines: not inside a composed line's model, and kept
  // when a drawing window closes.
  DrawsComposedLines = 1u << 26,
  // Its leader is a spline.
  SplineLeader = 1u << 27,
  // The parallels of its drag are previewed live (in its static mode).
  PreviewsParallels = 1u << 28,
  // The dimension it draws or measures.
  DimensionsRadius = 1u << 29,
  DimensionsDiameter = 1ull << 30,
  DimensionsAngle = 1ull << 31,
  MeasuresOnly = 1ull << 32,
  // Its handles stay shown while an object is dragged.
  ShowsHandlesWhileDragging = 1ull << 33,
  // Its Tools menu item is enabled by the automatic state.
  MenuAutomatic = 1ull << 34,
  // The snap cursors it shows: the arrow's, or the scissors' pointing hand.
  ArrowSnapCursors = 1ull << 35,
  ScissorsSnapCursors = 1ull << 36,
  // With Option held, the shape it draws shows its parallels at the
  // parallels' offsets.
  DrawsWithParallels = 1ull << 37,
  // Its press, drag and release stay one gesture when shapes are drawn
  // click by click.
  NeverClickClick = 1ull << 38,
  // Option on a corner of the selection's frame scales the selection.
  ScalesByFrameCorner = 1ull << 39,
  // A drag that comes with the button no longer held moves nothing.
  DragsOnlyWhileHeld = 1ull << 40,
  // Its gesture leaves the start of a relative typed point (the last
  // gesture's end) where it was.
  KeepsRelativeStart = 1ull << 41,
  // While it is chosen and nothing is selected, the attribute palette may
  // fold away: nothing on it serves the tool.
  FoldsAttributes = 1ull << 42,
  // Its click takes the object under the pointer only where selection
  // reaches (the arrow, the tools that pick their operands): its hover and
  // press look for that object on the layers a click reaches.
  PicksSelectable = 1ull << 43,
};

struct Record {
  Id id = Id::Arrow;
  const char* name = "";
  std::int64_t cursor = 0;        // a Cursor id
  const char* command = nullptr;  // announced to the command line; nullptr for none
  char letter = 0;                // its letter key; 0 for none
  int letterRank = 0;             // its place in that letter's row, from 1
  // The palette's operation that chooses it (its options request and what
  // it clears besides the cursor and the name).
  void (Tools_Palette::*choose)() = nullptr;
  Attributes attributes = Attributes::Keep;
  bool arrows = false;              // the attribute palette's arrow heads apply to its shapes
  Options options = Options::None;  // its options dialog
  const char* menuItem = nullptr;   // its Tools menu item
  QString (*menuCaption)(const QString& language) = nullptr;  // nullptr: start-up composes it
  const char* icon = nullptr;                                 // its icon's key
  QString (*tip)(const QString& language) = nullptr;          // its help tag; nullptr for none
  // Its help tag when the palette opens with help tags on; nullptr to keep
  // the first.
  QString (*helpTag)() = nullptr;
  Shape shape = Shape::Box;
  std::uint64_t traits = 0;

  bool HasOptions() const { return options != Options::None; }
  bool Has(Trait t) const { return (traits & t) != 0; }
};

// The palette's tools in button order (a tool's index is its number).
const std::array<Record, Index(Count)>& Records();

// The record of a palette tool; nullptr for a number that names none (the
// negative states and anything out of range).
const Record* RecordOf(Id id);

// The record of any tool: a palette tool's, a state's (the mirror axis, a
// script's inputs), or an empty one for a number that names none.
const Record& Describe(Id id);

// Whether the tool has the trait; false for a number that names none.
inline bool Has(Id id, Trait t) { return Describe(id).Has(t); }

// The palette tool whose Tools menu item, or first whose command-line name,
// is the text; nullptr for none.
const Record* OfMenuItem(const QString& item);
const Record* OfCommand(const QString& command);

}  // namespace Tool
