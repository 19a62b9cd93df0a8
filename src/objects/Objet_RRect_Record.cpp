// The rounded rectangle's record: the box record with its two diameters.
#include "core/RecordKind.h"
#include "objects/Module1_Records.h"
#include "objects/Objet_RRect.h"

// Both methods build their text with the same AppendBoxRecord call, so a change to one must be
// repeated in the other. The object goes in twice: as the box, and as the source of the diameters.
void Objet_RRect::Fichier_Texte2(QTextStream& stream) {
  Module1::WriteRecord(stream, "Objet_RRect:Fichier_Texte2", [&](QString& out) {
    Module1::AppendBoxRecord(out, *this, RecordKind::TypeLine(RecordKind::RoundRect), this);
  });
}

QString Objet_RRect::Return_As_String() {
  return Module1::RecordAsString("Objet_RRect:Return_As_String", [&](QString& out) {
    Module1::AppendBoxRecord(out, *this, RecordKind::TypeLine(RecordKind::RoundRect), this);
  });
}
