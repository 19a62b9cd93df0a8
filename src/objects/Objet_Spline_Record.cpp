// The spline's record: its defining points, never the computed curve.
#include "core/RecordKind.h"
#include "objects/Module1_Records.h"
#include "objects/Objet_Spline.h"

// Return_As_String hands over the same type line, point lists and closing 2, so a change to the
// record has to be made in both.
void Objet_Spline::Fichier_Texte2(QTextStream& stream) {
  Module1::WritePointListRecord(stream, "Objet_Spline:Fichier_Texte2", *this,
                                RecordKind::TypeLine(RecordKind::Spline), LPointsX, LPointsY, 2);
}

QString Objet_Spline::Return_As_String() {
  // The lambda appends to the string that RecordAsString passes in.
  return Module1::RecordAsString("Objet_Spline:Return_As_String", [&](QString& out) {
    Module1::AppendPointListRecord(out, *this, RecordKind::TypeLine(RecordKind::Spline), LPointsX,
                                   LPointsY, 2);
  });
}
