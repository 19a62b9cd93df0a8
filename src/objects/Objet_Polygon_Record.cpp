// The polygon's record in the native document: its vertices.
#include "core/RecordKind.h"
#include "objects/Module1_Records.h"
#include "objects/Objet_Polygon.h"

void Objet_Polygon::Fichier_Texte2(QTextStream& stream) {
  Module1::WritePointListRecord(stream, "Objet_Polygon:Fichier_Texte2", *this,
                                RecordKind::TypeLine(RecordKind::Polygon), LPointsX, LPointsY, 1);
}

QString Objet_Polygon::Return_As_String() {
  // The type line, the points and the final 1 repeat what Fichier_Texte2 passes to
  // WritePointListRecord; the two argument lists must change together, or the string and the
  // streamed record would differ.
  return Module1::RecordAsString("Objet_Polygon:Return_As_String", [&](QString& out) {
    Module1::AppendPointListRecord(out, *this, RecordKind::TypeLine(RecordKind::Polygon), LPointsX,
                                   LPointsY, 1);
  });
}
