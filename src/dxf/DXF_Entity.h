// The frame every DXF entity reader follows: the groups all entities share
// (line type 6, layer 8, visibility 60, colour 62, true colour 420, space
// 67, lineweight 370, extrusion 230), and the rules that make of them an
// object's layer, colour, width and dash pattern. A reader reads its
// entity's pairs, hands each group it does not know itself to Take, and,
// once the entity has ended, asks Accepted, gives its Add_* the Colour and
// Width, and runs Finish on the object that Add_* appended (only when one
// was appended).
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <cstdint>

#include "dxf/DXF_Pairs.h"

class Objet_Dessin;
class WDessin;

namespace DXF_Module {

// A lineweight in hundredths of a millimetre as a line width in points,
// rounded to two decimals; 0.01 for 0, the negative "by layer", "by block"
// and "default" values, and anything not finite.
double Width_Of_Lineweight(double lineweight);

// A text's turn in the drawing (degrees, y down) from the rotation a file
// gives it (group 50, degrees counter-clockwise with y up): the other way
// round, within half a turn either way, so that a text the export wrote
// (its rotation within one turn) comes back at the angle it had, whenever
// that lay within half a turn either way.
double Text_Turn(double rotation);

class EntityCommon {
 public:
  // block: the entity belongs to a block definition (its layer starts at
  // -1, and 48, 60 and 67 are not read).
  explicit EntityCommon(bool block);

  // Takes a group every entity shares; false when the pair is not one.
  bool Take(const PairReader& in);

  // The acceptance rule of the ENTITIES section: its space is one the
  // options read, it is visible and its layer exists. An entity left out
  // only because the file defines no layer of its layer's name is counted
  // under its kind.
  bool Accepted(QByteArrayView kind) const;
  // The object's colour: the one the entity gives (through
  // Couleur_PCToMac; its true colour, group 420, where it gives one), else
  // its layer's. A block keeps 256 ("by layer", also when no colour is
  // given) and 0 ("by block") for its insertion to resolve, and a true
  // colour as -1 with its text, which each copy looks up in the table.
  std::int64_t Colour(const WDessin* d) const;
  // The hexadecimal text of that colour where it is not the table's (a
  // true colour the table lacks, or a layer's own; in a block any true
  // colour), else empty.
  QString Hex(const WDessin* d) const;
  // The true colour the entity gives (0xRRGGBB); -1 when none.
  std::int64_t True_Colour() const { return trueColour_; }
  // A block object's line colour: Colour and Hex.
  void Colour_Block_Object(Objet_Dessin& obj) const;
  double Width() const { return width_; }
  // The entity's layer: the one its group 8 names; without one, DXF's
  // layer "0" (in a block, -1).
  std::int64_t Layer() const;
  bool Block() const { return block_; }
  std::int64_t X_Sign() const { return xSign_; }
  void Set_X_Sign(std::int64_t sign) { xSign_ = sign; }

  // Where an object's dash pattern comes from: the line type the entity
  // names, else its layer's (in a block, none); only the one it names; or
  // none at all.
  enum class Dash { Frame, Named, None };
  // The layer and dash steps, on the object an ENTITIES reader's Add_* has
  // just appended, or the one a block reader built.
  void Finish(Objet_Dessin& obj, Dash dash = Dash::Frame) const;

 private:
  bool block_;
  QByteArray lineType_;
  bool lineTypeGiven_ = false;
  std::int64_t layer_ = -1;
  bool layerGiven_ = false;
  std::int64_t colour_ = 7;
  bool colourGiven_ = false;
  std::int64_t trueColour_ = -1;
  bool paperSpace_ = false;
  double width_ = 0.01;
  std::int64_t xSign_ = 1;
};

}  // namespace DXF_Module
