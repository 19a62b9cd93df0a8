// The entity readers beyond LINE and INSERT, each kind with its ENTITIES
// form (adds to Module1::FDessin, leaves the pair that ended the entity
// current) and its block form (appends to TabBlock(block).LObjet in block
// form), and the DIMSTYLE table the dimensions read.
#pragma once

#include <QtCore/QString>
#include <cstdint>

#include "dxf/DXF_Records.h"

class Objet_Polygon;

namespace DXF_Module {

class PairReader;

void Read_DXF_Point(PairReader& in);
void Read_DXF_Block_Point(PairReader& in, std::int64_t block);
void Read_DXF_Circle(PairReader& in);
void Read_DXF_Block_Circle(PairReader& in, std::int64_t block);
void Read_DXF_Arc(PairReader& in);
void Read_DXF_Block_Arc(PairReader& in, std::int64_t block);
void Read_DXF_Ellipse(PairReader& in);
void Read_DXF_Block_Ellipse(PairReader& in, std::int64_t block);
// A block ellipse's polygon in block form, sampled as finely as the same
// ellipse drawn in model space where k file units make one drawing unit.
Ref<Objet_Polygon> Sample_Block_Ellipse(const Block_Ellipse& e, double k);
// The polar angle, from the major axis, of the point at parameter t of an
// ellipse of semi-axes a and b: in the same quarter turn as t, and counted
// on as t is beyond one turn, so that the difference of two is the sweep.
double Ellipse_Polar(double t, double a, double b);
// A block spline's polygon in block form, flattened as finely as the same
// curve drawn in model space where k file units make one drawing unit;
// null when it gives fewer than three points.
Ref<Objet_Polygon> Sample_Block_Spline(const DXF_Release12::SplineData& s, double k);
void Read_DXF_Solid(PairReader& in);
void Read_DXF_Block_Solid(PairReader& in, std::int64_t block);
// A LEADER has no block form: inside a block it is passed over.
void Read_DXF_Leader(PairReader& in);
// TEXT and ATTRIB.
void Read_DXF_Text(PairReader& in);
void Read_DXF_Block_Text(PairReader& in, std::int64_t block);
// The same for ATTRIB, whose vertical justification is its 74.
void Read_DXF_Attrib(PairReader& in);
void Read_DXF_Block_Attrib(PairReader& in, std::int64_t block);
void Read_DXF_MText(PairReader& in);
void Read_DXF_Block_MText(PairReader& in, std::int64_t block);
void Read_DXF_Dimension(PairReader& in);
void Read_DXF_Block_Dimension(PairReader& in, std::int64_t block);

// A text of a block definition, in block form: its point and height as the
// file gives them, its alignment (below 0: an attachment point still to
// apply; kAligned: a baseline from its point to its second point, which
// its copies fill), for the insertion to size, place and lay out.
struct BlockText {
  static constexpr std::int64_t kAligned = 3;
  QString text;
  QString font;
  std::int64_t colour = 0;
  // The colour's text where colour is -1 (a true colour).
  QString hex;
  double height = 0;
  std::int64_t style = 0;
  std::int64_t alignment = 0;
  double x = 0, y = 0, angle = 0;
  double x2 = 0, y2 = 0;
};
class EntityCommon;
// Appends it to TabBlock(block).LObjet, on the entity's layer.
void Append_Block_Text(const EntityCommon& common, std::int64_t block, const BlockText& t);

// The DIMSTYLE table: one DIMSTYLE of TabDimStyle per record.
void Read_DXF_DimStyle(PairReader& in);
// The first style of TabDimStyle of that name (letter case ignored); null
// when none.
const DIMSTYLE* Find_DimStyle(const QString& name);

}  // namespace DXF_Module
