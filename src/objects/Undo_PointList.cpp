// The records of the point-list kinds in undo snapshots (polygons, splines
// and Bezier curves): one layout, each kind storing its defining points
// only. The spline's curve and the Bezier curve's samples are rebuilt on
// reading, never stored.
#include "core/RecordKind.h"
#include "core/TArrow.h"
#include "objects/Objet_Bezier.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_Spline.h"
#include "objects/Undo_Data.h"
#include "platform/LargeBlocks.h"

namespace {

void WritePointListRecord(Objet_BasePolygon& o, Undo_Data& data, std::int64_t code, DoubleView x,
                          DoubleView y) {
  data.UD_TabInteger.Append(code);
  data.Write_Trait(o);
  data.Write_Fond(o);
  data.Write_Points(x, y);
  o.WriteUndo_Pointille(data);
  TArrow::WriteUndoHead(data, o.FlecheD);
  TArrow::WriteUndoHead(data, o.FlecheF);
  o.Objet_Dessin::WriteUndo(data);
}

}  // namespace

void Objet_Polygon::WriteUndo(Undo_Data& data) {
  WritePointListRecord(*this, data, RecordKind::Polygon, LPointsX, LPointsY);
}

void Objet_Spline::WriteUndo(Undo_Data& data) {
  WritePointListRecord(*this, data, RecordKind::Spline, LPointsX, LPointsY);
}

// The control points, never the sampled curve.
void Objet_Bezier::WriteUndo(Undo_Data& data) {
  WritePointListRecord(*this, data, RecordKind::Bezier, mPtsX, mPtsY);
}

Ref<Objet_Dessin> Undo_Data::Lit_PointList(std::int64_t code) {
  Ref<Objet_BasePolygon> o;
  Ref<Objet_Bezier> bezier;
  if (code == RecordKind::Polygon) {
    o = Objet_Dessin::Make<Objet_Polygon>();
  } else if (code == RecordKind::Spline) {
    o = Objet_Dessin::Make<Objet_Spline>();
  } else {
    bezier = Objet_Dessin::Make<Objet_Bezier>();
    o = bezier;
  }
  Lit_Trait(*o);
  Lit_Fond(*o);
  if (bezier)
    Lit_Points(bezier->mPtsX, bezier->mPtsY);
  else if (code != RecordKind::Polygon || !Points_Noted_For_Later(o))
    Lit_Points(o->LPointsX, o->LPointsY);
  // An outline this long read back replaces one as long, freed once the
  // read is installed: its pages go back once the program rests.
  const long points = bezier ? bezier->mPtsX.Count() : o->LPointsX.Count();
  if (static_cast<std::size_t>(points) * 2 * sizeof(double) >= LargeBlocks::kWorthFrom)
    LargeBlocks::GiveBackSoon();
  Lit_Pointille(*o);
  o->FlecheD = TArrow::ReadUndoHead(*this);
  o->FlecheF = TArrow::ReadUndoHead(*this);
  Reset_Handle(*o);
  if (bezier) bezier->CalculCubicBezier();
  return o;
}
