// The arc's record in the native document: its three points stand on lines
// of their own, the two radii together.
#include "core/RecordKind.h"
#include "objects/Module1_Records.h"
#include "objects/Objet_Arc.h"

namespace {

void AppendArcRecord(QString& out, const Objet_Arc& o) {
  using namespace Module1;
  AppendLine(out, RecordKind::TypeLine(RecordKind::Arc));
  AppendNumberLine(out, o.Ep_Trait);
  AppendNumberLine(out, o.Ech_Obj);
  AppendCouleur(out, o.CLine, o.TrLine, o.hexColorLine);
  AppendNumberLine(out, o.LPointsX[0]);  // centre
  AppendNumberLine(out, o.LPointsY[0]);
  AppendNumber(out, o.LPointsX[1]);  // horizontal and vertical radius
  out += QLatin1Char(' ');
  AppendNumberLine(out, o.LPointsY[2]);
  AppendNumberLine(out, o.LPointsY[1]);  // start angle
  AppendNumberLine(out, o.LPointsX[2]);  // sweep
  AppendCouleur(out, o.CFond, o.TrFond, o.hexColorBack);
  AppendFillLine(out, o);
  AppendPointille(out, o.isPointille, o.SPointille);
  AppendGroup_Lock(out, o.isGrouped, o.Num_Group, o.isLocked);
  AppendFleches(out, o.FlecheD, o.FlecheF, false);
  AppendIntegerLine(out, o.Num_Layer);
}

}  // namespace

void Objet_Arc::Fichier_Texte2(QTextStream& stream) {
  Module1::WriteRecord(stream, "Objet_Arc:Fichier_Texte2",
                       [&](QString& out) { AppendArcRecord(out, *this); });
}

QString Objet_Arc::Return_As_String() {
  return Module1::RecordAsString("Objet_Arc:Return_As_String",
                                 [&](QString& out) { AppendArcRecord(out, *this); });
}
