// Where a text read from a file stands: the point of its drawn lines that
// its file's point names (a justification of TEXT, an attachment point of
// MTEXT), at any turn, as other programs draw it.
#pragma once

#include <QtCore/QString>
#include <cstdint>

class Objet_String;

namespace DXF_Module {

// A point of a text's drawn lines, in its own turned frame.
struct Text_Anchor {
  // Across its lines: 0 their left side, 0.5 their middle, 1 their right.
  double across = 0;
  // Down its lines: 0 on the first line's baseline, 1 on the last's.
  double last = 0;
  // That far above it along the text's up (drawing units).
  double up = 0;
  // That far further along its baseline (drawing units).
  double ahead = 0;
};

// The anchor of an MTEXT's attachment point (1 top left ... 9 bottom
// right) for a text of that height (drawing units): a top one at the top
// of the first line's capitals, a bottom one on the last line's baseline,
// a middle one half way between. The first line's left baseline for any
// other attachment.
Text_Anchor MText_Anchor(std::int64_t attachment, double height);

// Moves a text just made so that its anchor lies at (x, y) (drawing
// units), wherever its layout and turn put its lines. False, and the text
// where it was made, when its layout cannot tell.
bool Place_Drawn(Objet_String& t, const Text_Anchor& anchor, double x, double y);

// An aligned text, `text` in `font` at `size` points, made to fill a
// baseline `length` drawing units long: the size (in half points, as a
// text keeps it) at which its letters' ink, not their advances, is that
// long, as other programs fill it, and in `anchor` the point of its line
// that stands on the baseline's start, so that its ink runs from that
// start to the baseline's end (what the half points leave over shared
// between both ends). False, and nothing changed, for a text without ink.
bool Fill_Aligned(const QString& font, const QString& text, double length, double& size,
                  Text_Anchor& anchor);

// A TEXT's or ATTRIB's justification: 72 across (0 left, 1 centre, 2
// right, 3 aligned, 4 middle, 5 fitted), 73 (74 for an attribute) up (0
// baseline, 1 bottom, 2 middle, 3 top), its two points and its turn, all as
// the file gives them (Y up). What it comes to: the point its first line's
// baseline is placed by (the start for alignment 0, the middle for 1, the
// end for 2), at what turn, and, for an aligned text, the length its
// baseline fills.
struct Text_Justified {
  double x = 0, y = 0;
  double rotation = 0;
  std::int64_t alignment = 0;
  double fill = 0;
};
struct Text_Justification {
  std::int64_t across = 0, up = 0;
  double x = 0, y = 0, x2 = 0, y2 = 0, rotation = 0;
  bool firstGiven = false, secondGiven = false;
  // The text's height (file units).
  double height = 0;
  // How far above its baseline the middle of the text's ink lies, as a
  // share of its height (a middle text, 72 = 4, is centred on its ink).
  double inkMiddle = 0.5;

  // Whether it stands at its second point: justified, neither aligned nor
  // fitted, with no first point of its own (none, or the second's). A
  // first point its writer worked out says where the text begins.
  bool At_Second_Point() const;
  // Whether it is aligned or fitted between two points apart.
  bool Between_Points() const;
  Text_Justified Justified() const;
};

}  // namespace DXF_Module
