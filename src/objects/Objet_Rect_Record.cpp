// The rectangle's record in the native document (the box record, type 2).
#include "core/RecordKind.h"
#include "objects/Module1_Records.h"
#include "objects/Objet_Rect.h"

// Both methods must make the same AppendBoxRecord call, so that the streamed and returned records
// agree. The null last argument stands where the rounded rectangle passes itself to supply its
// diameters.
void Objet_Rect::Fichier_Texte2(QTextStream& stream) {
  Module1::WriteRecord(stream, "Objet_Rect:Fichier_Texte2", [&](QString& out) {
    Module1::AppendBoxRecord(out, *this, RecordKind::TypeLine(RecordKind::Rect), nullptr);
  });
}

QString Objet_Rect::Return_As_String() {
  return Module1::RecordAsString("Objet_Rect:Return_As_String", [&](QString& out) {
    Module1::AppendBoxRecord(out, *this, RecordKind::TypeLine(RecordKind::Rect), nullptr);
  });
}
