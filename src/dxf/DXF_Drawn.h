// What a DXF file draws, measured before it is read: the box of its model
// space's entities (an insertion with its block's own box), which the
// import's options show and propose from, as the page is measured from what
// the file draws; a header's extents are a hint its writer may leave stale.
#pragma once

#include "dxf/DXF_Pairs.h"

namespace DXF_Module {

struct Drawn_Box {
  // Whether any entity gave a point.
  bool measured = false;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  // The median height of the first few hundred texts (TEXT, MTEXT), in
  // file units; 0 when the file has none.
  double textHeight = 0;
};

// Reads from where the reader stands to the end of the file.
Drawn_Box Drawn_Extents(PairReader& in);

}  // namespace DXF_Module
