// The texture object's record in the native document: its strokes' end
// points after their count.
#include "core/RecordKind.h"
#include "objects/Module1_Records.h"
#include "objects/Objet_Texture.h"

namespace {

// Builds the record for both the document stream and the string form, so the two cannot differ.
// The lines have no labels: a value is known only by its place, so the order must stay as it is.
void AppendTextureRecord(QString& out, const Objet_Texture& o) {
  using namespace Module1;
  AppendLine(out, RecordKind::TypeLine(RecordKind::Texture));
  AppendNumberLine(out, o.Ep_Trait);
  AppendNumberLine(out, o.Ech_Obj);
  AppendCouleur(out, o.CLine, o.TrLine, o.hexColorLine);
  // This is the last index, not the number of points: two strokes have four points, 0 to 3, and
  // write 3.
  AppendIntegerLine(out, o.Tabx.LastIndex());
  AppendLine(out, QLatin1StringView("0"));
  AppendPoints(out, o.Tabx, o.Taby);
  AppendPointille(out, o.isPointille, o.SPointille);
  AppendGroup_Lock(out, o.isGrouped, o.Num_Group, o.isLocked);
  AppendLine(out, QLatin1StringView("0"));  // no arrow heads
  AppendIntegerLine(out, o.Num_Layer);
}

}  // namespace

void Objet_Texture::Fichier_Texte2(QTextStream& stream) {
  Module1::WriteRecord(stream, "Objet_Texture:Fichier_Texte2",
                       [&](QString& out) { AppendTextureRecord(out, *this); });
}

QString Objet_Texture::Return_As_String() {
  return Module1::RecordAsString("Objet_Texture:Return_As_String",
                                 [&](QString& out) { AppendTextureRecord(out, *this); });
}
