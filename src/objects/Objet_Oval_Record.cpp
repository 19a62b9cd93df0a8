// The oval's record in the native document (the box record, type 3).
#include "core/RecordKind.h"
#include "objects/Module1_Records.h"
#include "objects/Objet_Oval.h"

void Objet_Oval::Fichier_Texte2(QTextStream& stream) {
  Module1::WriteRecord(stream, "Objet_Oval:Fichier_Texte2", [&](QString& out) {
    Module1::AppendBoxRecord(out, *this, RecordKind::TypeLine(RecordKind::Oval), nullptr);
  });
}

// Makes the same AppendBoxRecord call as Fichier_Texte2, type line and null last argument
// included, so both give the same record body; a change to one call belongs in the other.
QString Objet_Oval::Return_As_String() {
  return Module1::RecordAsString("Objet_Oval:Return_As_String", [&](QString& out) {
    Module1::AppendBoxRecord(out, *this, RecordKind::TypeLine(RecordKind::Oval), nullptr);
  });
}
