// The text's record in the native document: its RTF and its plain text each
// on one line, every line break written as the marker "\&13\".
#include "core/RecordKind.h"
#include "objects/Module1_Records.h"
#include "objects/Objet_String.h"

namespace {

constexpr QLatin1StringView kTextBreakMarker("\\&13\\");

void AppendStringRecord(QString& out, Objet_String& o) {
  using namespace Module1;
  AppendLine(out, RecordKind::TypeLine(RecordKind::Text));
  AppendNumberLine(out, o.Ep_Trait);
  AppendNumberLine(out, o.Ech_Obj);
  AppendCouleur(out, o.CLine, o.TrLine, o.hexColorLine);
  AppendNumber(out, o.LPointsX[0]);
  out += QLatin1Char(' ');
  AppendNumber(out, o.LPointsY[0]);
  out += QLatin1Char(' ');
  AppendNumberLine(out, o.LPointsX[1]);
  AppendNumber(out, o.LPointsY[1]);
  out += QLatin1Char(' ');
  // Styled text pasted from elsewhere may break its lines with CR or CR LF
  // as well as LF; any of them would split the record.
  AppendOneLine(out, o.mRTFData.str(), kTextBreakMarker);
  out += RecordLineEnd;
  // The text keeps line-feed breaks from now on.
  if (o.Texte.contains(QLatin1Char('\r'))) {
    o.Texte.replace(QLatin1StringView("\r\n"), QLatin1StringView("\n"));
    o.Texte.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  }
  AppendOneLine(out, o.Texte, kTextBreakMarker);
  out += RecordLineEnd;
  // A font name has no line breaks.
  AppendOneLine(out, o.Font_Written(), QLatin1StringView());
  out += RecordLineEnd;
  AppendIntegerLine(out, o.Option1);
  AppendIntegerLine(out, o.Option2);
  AppendCouleur(out, o.CFond, o.TrFond, o.hexColorBack);
  AppendLine(out, o.isRempli ? QLatin1StringView("1") : QLatin1StringView("0"));
  AppendNumberLine(out, o.angle);
  AppendGroup_Lock(out, o.isGrouped, o.Num_Group, o.isLocked);
  AppendLine(out, QLatin1StringView("0"));  // no arrow heads
  AppendIntegerLine(out, o.Num_Layer);
}

}  // namespace

void Objet_String::Fichier_Texte2(QTextStream& stream) {
  Module1::WriteRecord(stream, "Objet_String:Fichier_Texte2",
                       [&](QString& out) { AppendStringRecord(out, *this); });
}

QString Objet_String::Return_As_String() {
  return Module1::RecordAsString("Objet_String:Return_As_String",
                                 [&](QString& out) { AppendStringRecord(out, *this); });
}
