// The line's record in the native document.
#include "core/RecordKind.h"
#include "objects/Module1_Records.h"
#include "objects/Objet_Line.h"

namespace {

// The order of these calls is the order of the record's lines, so whatever reads the record
// depends on it. Moving, adding or dropping one shifts every line after it.
void AppendLineRecord(QString& out, const Objet_Line& o) {
  Module1::AppendLine(out, RecordKind::TypeLine(RecordKind::Line));
  Module1::AppendNumberLine(out, o.Ep_Trait);
  Module1::AppendNumberLine(out, o.Ech_Obj);
  Module1::AppendCouleur(out, o.CLine, o.TrLine, o.hexColorLine);
  Module1::AppendPoints(out, o.LPointsX, o.LPointsY);
  Module1::AppendPointille(out, o.isPointille, o.SPointille);
  Module1::AppendGroup_Lock(out, o.isGrouped, o.Num_Group, o.isLocked);
  Module1::AppendFleches(out, o.FlecheD, o.FlecheF, false);
  Module1::AppendIntegerLine(out, o.Num_Layer);
}

}  // namespace

// Shares its builder with Return_As_String, so the stream and the string get the same fields in
// the same order; change the record in AppendLineRecord alone.
void Objet_Line::Fichier_Texte2(QTextStream& stream) {
  Module1::WriteRecord(stream, "Objet_Line:Fichier_Texte2",
                       [&](QString& out) { AppendLineRecord(out, *this); });
}

QString Objet_Line::Return_As_String() {
  return Module1::RecordAsString("Objet_Line:Return_As_String",
                                 [&](QString& out) { AppendLineRecord(out, *this); });
}
