// What describes each tool of the palette, in one record per tool: its
// number, its name, the cursor it shows, the name it announces to the
// command line, its letter key and place in that letter's row, what it does
// to the attribute palette, which family operation chooses it, and whether
// its shapes take the palette's arrow heads, whether it has an options
// dialog. What a tool does to the drawing
// (its press and creation steps) is in document/ToolSteps.h, keyed by the
// same number.
#pragma once

#include <array>
#include <cstdint>

#include "core/ToolId.h"

namespace Tool {

// The attribute palette when the tool is chosen.
enum class Attributes { Keep, Expand, Fold };

// The palette's operation that chooses a tool of the family (its options
// request and what it clears besides the cursor and the name).
enum class Family {
  Arrow,
  Text,
  Line,
  Rect,
  Oval,
  Arc,
  Polygon,
  Cutting,
  Zoom,
  Dimension,
  CutExtend,
  Parallels,
  Lasso,
  Hand,
  TextWithLine,
  Rotate,
};

struct Record {
  Id id;
  const char* name;
  std::int64_t cursor;  // a Cursor id
  const char* command;  // announced to the command line; nullptr for none
  char letter;          // its letter key; 0 for none
  int letterRank;       // its place in that letter's row, from 1
  Family family;
  Attributes attributes;
  bool arrows;   // the attribute palette's arrow heads apply to its shapes
  bool options;  // it has an options dialog (Option or a double click asks)
};

// The palette's tools in button order (a tool's index is its number).
const std::array<Record, Index(Count)>& Records();

// The record of a palette tool; nullptr for a number that names none (the
// negative states and anything out of range).
const Record* RecordOf(Id id);

}  // namespace Tool
