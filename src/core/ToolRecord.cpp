// The palette's tools, one record each, in button order.
#include "core/ToolRecord.h"

#include "core/CursorId.h"

namespace Tool {

namespace {

using A = Attributes;
using F = Family;

// A record's position must equal its tool number, because RecordOf indexes the table directly. A
// new tool therefore needs a higher Count and its record at the matching place. Letter ranks are
// independent of that order: for 'm' they run Parallels, CutLines, Scissors, Rotate, whose numbers
// are 13, 8, 38 and 17. Within a letter the ranks run from 1 without gaps or repeats, and Arrow
// alone has no letter. Command names do repeat: Line, ConstrainedLine and ComposedLine share
// "Line", so a command by itself does not identify one record.
constexpr std::array<Record, Index(Count)> kRecords = {{
    {Arrow, "Arrow", Cursor::Select, nullptr, 0, 0, F::Arrow, A::Keep, false, false},
    {Text, "Text", Cursor::IBeam, nullptr, 'a', 1, F::Text, A::Expand, false, false},
    {Line, "Line", Cursor::Cross, "Line", 'l', 1, F::Line, A::Expand, true, false},
    {Rect, "Rect", Cursor::Cross, "Rect", 'r', 1, F::Rect, A::Expand, false, false},
    {LineFromCentre, "LineFromCentre", Cursor::CrossCentre, "Line by center", 'l', 2, F::Line,
     A::Expand, true, false},
    {Oval, "Oval", Cursor::Cross, "Oval", 'o', 1, F::Oval, A::Expand, false, false},
    {ArcCentreRadius, "ArcCentreRadius", Cursor::Cross, "Arc", 'd', 1, F::Arc, A::Expand, true,
     false},
    {Polygon, "Polygon", Cursor::Cross, nullptr, 'y', 1, F::Polygon, A::Expand, true, false},
    {CutLines, "CutLines", Cursor::Cutting, nullptr, 'm', 2, F::Cutting, A::Fold, false, false},
    {Zoom, "Zoom", Cursor::Magnifier, nullptr, 'z', 1, F::Zoom, A::Fold, false, false},
    {DimensionSingle, "DimensionSingle", Cursor::Cross, nullptr, 'q', 1, F::Dimension, A::Expand,
     false, true},
    {ConstrainedLine, "ConstrainedLine", Cursor::Cross, "Line", 'l', 3, F::Line, A::Expand, true,
     true},
    {CutExtend, "CutExtend", Cursor::CutExtend, nullptr, 'u', 1, F::CutExtend, A::Fold, false,
     true},
    {Parallels, "Parallels", Cursor::Parallels, nullptr, 'm', 1, F::Parallels, A::Fold, false,
     true},
    {Lasso, "Lasso", Cursor::Lasso, nullptr, 's', 1, F::Lasso, A::Fold, false, false},
    {Hand, "Hand", Cursor::OpenHand, nullptr, 'h', 1, F::Hand, A::Fold, false, false},
    {TextWithLine, "TextWithLine", Cursor::Cross, nullptr, 'a', 2, F::TextWithLine, A::Expand,
     false, true},
    {Rotate, "Rotate", Cursor::Select, nullptr, 'm', 4, F::Rotate, A::Fold, false, false},
    {ConstrainedLineFromCentre, "ConstrainedLineFromCentre", Cursor::CrossCentre, "Line by center",
     'l', 4, F::Line, A::Expand, true, true},
    {RectFromCentre, "RectFromCentre", Cursor::CrossCentre, "Rect by center", 'r', 2, F::Rect,
     A::Expand, false, false},
    {RoundRect, "RoundRect", Cursor::Cross, "RdRect", 'r', 3, F::Rect, A::Expand, false, false},
    {RoundRectFromCentre, "RoundRectFromCentre", Cursor::CrossCentre, "RdRect by center", 'r', 4,
     F::Rect, A::Expand, false, false},
    {CircleDiameter, "CircleDiameter", Cursor::CrossDiameter, "Circle by diameter", 'o', 2, F::Oval,
     A::Expand, false, false},
    {CircleRadius, "CircleRadius", Cursor::CrossCentre, "Circle by center", 'o', 3, F::Oval,
     A::Expand, false, false},
    {Circle3Points, "Circle3Points", Cursor::CrossThreePoints, nullptr, 'o', 4, F::Oval, A::Expand,
     false, false},
    {Arc3Points, "Arc3Points", Cursor::CrossThreePoints, nullptr, 'd', 2, F::Arc, A::Expand, true,
     false},
    {ArcDiameter, "ArcDiameter", Cursor::Cross, nullptr, 'd', 3, F::Arc, A::Expand, true, false},
    {ArcEllipse, "ArcEllipse", Cursor::Cross, nullptr, 'd', 4, F::Arc, A::Expand, true, false},
    {RegularPolygon, "RegularPolygon", Cursor::Cross, nullptr, 'y', 3, F::Polygon, A::Expand, true,
     true},
    {Spline, "Spline", Cursor::Cross, nullptr, 'y', 4, F::Polygon, A::Expand, true, false},
    {Pencil, "Pencil", Cursor::Cross, nullptr, 'y', 5, F::Polygon, A::Expand, true, true},
    {DimensionMultiple, "DimensionMultiple", Cursor::Cross, nullptr, 'q', 2, F::Dimension,
     A::Expand, false, true},
    {DimensionAngular, "DimensionAngular", Cursor::Select, nullptr, 'q', 6, F::Dimension, A::Expand,
     false, true},
    {Chamfer, "Chamfer", Cursor::CutExtend, nullptr, 'u', 2, F::CutExtend, A::Fold, false, true},
    {Fillet, "Fillet", Cursor::CutExtend, nullptr, 'u', 3, F::CutExtend, A::Fold, false, true},
    {Measure, "Measure", Cursor::Cross, nullptr, 'q', 3, F::Dimension, A::Expand, false, true},
    {DimensionRadius, "DimensionRadius", Cursor::Cutting, nullptr, 'q', 4, F::Dimension, A::Keep,
     false, true},
    {DimensionDiameter, "DimensionDiameter", Cursor::Cutting, nullptr, 'q', 5, F::Dimension,
     A::Keep, false, true},
    {Scissors, "Scissors", Cursor::Cutting, nullptr, 'm', 3, F::Cutting, A::Fold, false, true},
    {Bezier, "Bezier", Cursor::Cross, nullptr, 'y', 2, F::Polygon, A::Expand, true, false},
    {TextWithSpline, "TextWithSpline", Cursor::Cross, nullptr, 'a', 3, F::TextWithLine, A::Expand,
     false, true},
    {ComposedLine, "ComposedLine", Cursor::Cross, "Line", 'l', 5, F::Line, A::Expand, false, true},
}};

// Each record sits at its own number.
constexpr bool InButtonOrder() {
  // Compares each id with its position, which catches swapped, repeated and forgotten records. If
  // the last record were left out, the array would still have 42 elements, and element 41 would
  // hold the default id Arrow, whose index 0 differs from 41.
  for (std::size_t i = 0; i < kRecords.size(); ++i)
    if (Index(kRecords[i].id) != i) return false;
  return true;
}
// Checked while compiling, so a misplaced record stops the build instead of giving a tool another
// tool's cursor or key. One record too many is already refused by the array's fixed size.
static_assert(InButtonOrder(), "a tool's record sits at its number");

}  // namespace

// The table is a constant with static storage, so the reference stays valid for the whole run and
// callers may keep it.
const std::array<Record, Index(Count)>& Records() { return kRecords; }

const Record* RecordOf(Id id) {
  // Must come before the indexing, since FromNumber casts any stored number unchecked. LineInput,
  // -1000, would turn into a huge unsigned index, and Count itself, 42, lies one past the last
  // record.
  if (!IsPaletteTool(id)) return nullptr;
  // Points into the shared table: the caller does not own the record, and equal ids give the same
  // address.
  return &kRecords[Index(id)];
}

}  // namespace Tool
