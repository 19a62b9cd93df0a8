// The texture object's record in undo snapshots: its strokes as one run of
// end points. Its corners and bounds are rebuilt from them on reading.
#include "core/RecordKind.h"
#include "objects/Objet_Texture.h"
#include "objects/Undo_Data.h"

void Objet_Texture::WriteUndo(Undo_Data& data) {
  data.UD_TabInteger.Append(RecordKind::Texture);
  data.Write_Trait(*this);
  data.Write_Points(Tabx, Taby);
  WriteUndo_Pointille(data);
  Objet_Dessin::WriteUndo(data);
}

Ref<Objet_Dessin> Undo_Data::Lit_Texture() {
  Ref<Objet_Texture> texture = Objet_Dessin::Make<Objet_Texture>();
  Lit_Trait(*texture);
  Lit_Points(texture->Tabx, texture->Taby);
  Lit_Pointille(*texture);
  Reset_Handle(*texture);
  return texture;
}
