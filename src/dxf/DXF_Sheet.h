// The sheet a DXF file was drawn for: how an export states its scale (a
// comment others' readers pass over, and dimension sizes that fit the
// coordinates' unit), the units a file's $INSUNITS names, and the scale and
// unit the import's options propose for what a file's header says.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QString>
#include <cstdint>

namespace DXF_Sheet {

// The unit of the export's coordinates ($INSUNITS): millimetres (4) at
// 1:1, metres (6) at any other scale.
int Export_Units(double scale);
// The file units of one millimetre of the sheet at 1:scale: what a peer
// multiplies the dimensions' sheet sizes by ($DIMSCALE).
double Sheet_Millimetre(double scale);
// The comment an export begins with, which says which version wrote the
// file and at what scale: "Tarnwick drawing at 1:50 in metres".
QByteArray Mark(double scale);
// The mark of a sheet in millimetres (units 4) or in metres (any other).
QByteArray Mark(double scale, std::int64_t units);
// A mark read back: true with its scale and $INSUNITS code, false when the
// text is none.
bool Read_Mark(QByteArrayView text, double& scale, std::int64_t& units);

// The sheet an export writes: this program's own drawings in millimetres
// at 1:1 and in metres at any other scale; a drawing read from a file of
// others in the unit that file's numbers were read in, under the $INSUNITS
// the file gave (none where it named none), so that its numbers come back
// as they were.
struct Export_Sheet {
  // File units in one metre of the real thing, as the options compute them.
  double metresFactor = 1000;
  // The $INSUNITS written; none when below 0.
  std::int64_t insunits = 4;
  // The unit the mark names (4 or 6), 0 for none: the mark is not written.
  std::int64_t markUnits = 4;
  // File units in one millimetre of the sheet ($DIMSCALE), and in a new
  // text's 2.5 mm ($TEXTSIZE).
  double millimetre = 1;
  double textSize = 2.5;
  // The paper others print it on ($PLIMMIN, $PLIMMAX) in file units, the
  // paper units per file unit ($PSVPSCALE) and where the drawing's origin
  // lies on the paper ($PINSBASE): an A3 sheet at the drawing's scale with
  // the sheet's top left corner at its own, or the paper of the file the
  // drawing was read from.
  double paperMinX = 0, paperMinY = 0;
  double paperMaxX = 420, paperMaxY = 297;
  double paperScale = 1;
  double paperBaseX = 0, paperBaseY = 0;
  // Which of those four are written, as FileState::Paper flags them: all
  // of them for this program's sheet.
  int paperGiven = 15;
};
// fileUnit: metres in one unit of the file the drawing was read from (0: a
// drawing of this program); fileInsunits: the $INSUNITS that file gave.
Export_Sheet Sheet_Of(double scale, double fileUnit = 0, std::int64_t fileInsunits = 0);
// A number of metres in file units of unitMetres metres, computed as the
// import's options compute it, so that an export gives back the numbers the
// import read.
double In_File_Units(double metres, double unitMetres);
// File units in one millimetre of the sheet at 1:scale in the unit of
// unitMetres metres; Sheet_Millimetre(scale) in millimetres at 1:1 and in
// metres.
double Sheet_Millimetre(double scale, double unitMetres);

// A unit $INSUNITS names: metres in one file unit, and the row of the
// options' units (0 to 4), or 5 for one those rows lack, with its name.
struct Unit {
  double metres = 1;
  std::int64_t row = 0;
  QString name;
};
// The unit of an $INSUNITS code; metres for 0 (none) and codes no unit has.
Unit Unit_Of(std::int64_t insunits);

// What the pre-scan found in a file's header.
struct Header_Facts {
  bool marked = false;
  double markScale = 0;
  std::int64_t markUnits = 0;
  bool dimscaleRead = false;
  double dimscale = 0;
  bool unitsRead = false;
  std::int64_t insunits = 0;
  // The Z values of $EXTMIN and $EXTMAX, which this program has always
  // written as -0.00000001 and 0.00000001.
  double extMinZ = 0;
  double extMaxZ = 0;
  bool extentsRead = false;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  // $PSVPSCALE, which this program's versions before its paper wrote as 0
  // whatever the drawing, and this one as the paper's scale; and whether
  // the paper is exactly the fixed sheet those versions wrote ($PLIMMIN 0,
  // 0, $PLIMMAX 420, 297, $PINSBASE 0, 0 and $PSVPSCALE as the text "0.0",
  // where this version writes a file of others' 0 as "0").
  bool paperScaleRead = false;
  double paperScale = 0;
  bool earlierPaper = false;
  // The median height of the file's texts (TEXT and MTEXT, which is how
  // earlier versions wrote dimensions' texts too), in file units; 0 when it
  // has none. Looked for in an earlier version's file only.
  double textHeight = 0;
};

// Whether the header is that of an earlier version of this program, which
// wrote it alike at every scale: millimetres at 1:1, or metres at another,
// and no paper (a $PSVPSCALE of 0). This version's own header at 1:1 is
// the same but for its paper, which tells the two apart where the mark is
// lost (a program that rewrites the file drops comments).
bool Earlier_Version(const Header_Facts& facts);

// Whether the file is a save of this program's versions before it wrote a
// paper: the extents' Z only this program writes, under the fixed sheet
// those versions wrote. Its export prints on the program's sheet, not on
// that one, which others print as an empty page.
bool Earlier_Sheet(const Header_Facts& facts);

// Whether a mark read is this program's own: a scale it could have
// written, over the header it writes with it ($INSUNITS and $DIMSCALE of
// that scale). A comment copied over another header is no mark.
bool Mark_Agrees(const Header_Facts& facts);

// What the options propose.
struct Proposal {
  double scale = 1;
  Unit unit;
  // A file of an earlier version of this program, which did not write its
  // scale: it reads as millimetres at 1:1 or as metres at a scale, and the
  // header cannot tell which. The one proposed is in unit and scale; the
  // scale the metres' reading proposes is metresScale.
  bool earlierVersion = false;
  double metresScale = 1;
};

// The proposal for a file: a mark's scale and unit; for a file an earlier
// version wrote, millimetres at 1:1 where its texts would be 2 to 10 mm of
// the sheet so, else metres at a scale its texts or its size fit; otherwise
// the file's own unit and $DIMSCALE. Always a scale the drawing can be held
// at, where one is.
Proposal Propose(const Header_Facts& facts);

// Whether the drawing can be held at 1:scale with the file unit of metres
// metres: a scale layers take, and extents within the drawing's reach.
bool Scale_Holds(double scale, double metres, const Header_Facts& facts);

}  // namespace DXF_Sheet
