// The arc's record in undo snapshots: its three points (centre, radii and
// angles), fill, dash pattern and both arrow heads. The start angle and the
// sweep are folded and the bounds rebuilt by the arc's Min_Max on reading.
#include "core/RecordKind.h"
#include "core/TArrow.h"
#include "objects/Objet_Arc.h"
#include "objects/Undo_Data.h"

void Objet_Arc::WriteUndo(Undo_Data& data) {
  data.UD_TabInteger.Append(RecordKind::Arc);
  data.Write_Trait(*this);
  data.Write_Corners(*this, 2);
  data.Write_Fond(*this);
  WriteUndo_Pointille(data);
  TArrow::WriteUndoHead(data, FlecheD);
  TArrow::WriteUndoHead(data, FlecheF);
  Objet_Dessin::WriteUndo(data);
}

Ref<Objet_Dessin> Undo_Data::Lit_Arc() {
  Ref<Objet_Arc> arc = Objet_Dessin::Make<Objet_Arc>();
  Lit_Trait(*arc);
  arc->LPointsX.Redim(2);
  arc->LPointsY.Redim(2);
  Lit_Corners(*arc, 2);
  Lit_Fond(*arc);
  Lit_Pointille(*arc);
  arc->FlecheD = TArrow::ReadUndoHead(*this);
  arc->FlecheF = TArrow::ReadUndoHead(*this);
  Reset_Handle(*arc);
  return arc;
}
