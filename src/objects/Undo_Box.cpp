// The records of the plain boxes in undo snapshots (rectangles, ovals and
// rounded rectangles): one layout, the rounded rectangle adding its corner
// diameters. The rotated corners, the bounds and the outline polygons are
// rebuilt by the box's Min_Max when the base record is read.
#include "core/RecordKind.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "objects/Undo_Data.h"

namespace {

// Everything of a box record after its type code and up to its base record;
// diameters only for a rounded rectangle.
void WriteBoxRecord(Objet_4Poignees& box, Undo_Data& data, const Objet_RRect* rounded) {
  data.Write_Trait(box);
  data.Write_Corners(box, 1);
  data.Write_Fond(box);
  if (rounded) {
    data.UD_TabDouble.Append(rounded->Diam1);
    data.UD_TabDouble.Append(rounded->Diam2);
  }
  box.WriteUndo_Pointille(data);
  data.UD_TabDouble.Append(box.angle);
}

}  // namespace

void Objet_Rect::WriteUndo(Undo_Data& data) {
  data.UD_TabInteger.Append(RecordKind::Rect);
  WriteBoxRecord(*this, data, nullptr);
  Objet_Dessin::WriteUndo(data);
}

void Objet_Oval::WriteUndo(Undo_Data& data) {
  data.UD_TabInteger.Append(RecordKind::Oval);
  WriteBoxRecord(*this, data, nullptr);
  Objet_Dessin::WriteUndo(data);
}

void Objet_RRect::WriteUndo(Undo_Data& data) {
  data.UD_TabInteger.Append(RecordKind::RoundRect);
  WriteBoxRecord(*this, data, this);
  Objet_Dessin::WriteUndo(data);
}

Ref<Objet_Dessin> Undo_Data::Lit_Box(std::int64_t code) {
  Ref<Objet_4Poignees> box;
  Ref<Objet_RRect> rounded;
  if (code == RecordKind::Rect) {
    box = Objet_Dessin::Make<Objet_Rect>();
  } else if (code == RecordKind::Oval) {
    box = Objet_Dessin::Make<Objet_Oval>();
  } else {
    rounded = Objet_Dessin::Make<Objet_RRect>();
    box = rounded;
  }
  Lit_Trait(*box);
  Lit_Corners(*box, 1);
  Lit_Fond(*box);
  if (rounded) {
    rounded->Diam1 = ReadDouble();
    rounded->Diam2 = ReadDouble();
  }
  Lit_Pointille(*box);
  box->angle = ReadDouble();
  Reset_Handle(*box);
  return box;
}
