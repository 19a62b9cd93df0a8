// The straight line's record in undo snapshots: width, scale, line colour
// and opacity, the two end points, the dash pattern and both arrow heads.
#include "core/RecordKind.h"
#include "objects/Objet_Line.h"
#include "objects/Undo_Data.h"

void Objet_Line::WriteUndo(Undo_Data& data) {
  data.UD_TabInteger.Append(RecordKind::Line);
  data.Write_Trait(*this);
  data.Write_Corners(*this, 1);
  WriteUndo_Pointille(data);
  TArrow::WriteUndoHead(data, FlecheD);
  TArrow::WriteUndoHead(data, FlecheF);
  Objet_Dessin::WriteUndo(data);
}

Ref<Objet_Dessin> Undo_Data::Lit_Line() {
  Ref<Objet_Line> line = Objet_Dessin::Make<Objet_Line>();
  Lit_Trait(*line);
  Lit_Corners(*line, 1);
  Lit_Pointille(*line);
  line->FlecheD = TArrow::ReadUndoHead(*this);
  line->FlecheF = TArrow::ReadUndoHead(*this);
  Reset_Handle(*line);
  return line;
}
