// The Bezier curve's record: its control points, never the sampled curve.
#include "core/RecordKind.h"
#include "objects/Module1_Records.h"
#include "objects/Objet_Bezier.h"

// The type line, the two lists and the last argument match those of Return_As_String, so a change
// to one record form has to be made in the other.
void Objet_Bezier::Fichier_Texte2(QTextStream& stream) {
  Module1::WritePointListRecord(stream, "Objet_Bezier:Fichier_Texte2", *this,
                                RecordKind::TypeLine(RecordKind::Bezier), mPtsX, mPtsY, 1);
}

// Builds the record in a string rather than a stream.
QString Objet_Bezier::Return_As_String() {
  return Module1::RecordAsString("Objet_Bezier:Return_As_String", [&](QString& out) {
    Module1::AppendPointListRecord(out, *this, RecordKind::TypeLine(RecordKind::Bezier), mPtsX,
                                   mPtsY, 1);
  });
}
