// The composed line's record in the native document and in undo snapshots.
#include <QtCore/QTextStream>
#include <cmath>

#include "core/RecordKind.h"
#include "objects/Module1_Records.h"
#include "objects/Objet_ComposedLine.h"
#include "objects/Undo_Data.h"
#include "platform/Numbers.h"

namespace {

// The document record: a line record whose first three lines and last line
// carry the model, so that the lines between are exactly a plain line's.
void AppendComposedLineRecord(QString& out, Objet_ComposedLine& o) {
  Module1::AppendLine(out, RecordKind::TypeLine(RecordKind::ComposedLine));
  Module1::AppendNumber(out, o.Ep_Trait);
  out += QLatin1Char(' ');
  Module1::AppendNumber(out, o.baseLength);
  out += QLatin1Char(' ');
  Module1::AppendInteger(out, o.listObjects.Count());
  out += QLatin1Char(' ');
  Module1::AppendNumber(out, o.largDrawnCL);
  out += Module1::RecordLineEnd;
  Module1::AppendNumber(out, o.Ech_Obj);
  out += QLatin1Char(' ');
  out += o.ModelText();
  out += Module1::RecordLineEnd;
  Module1::AppendCouleur(out, o.CLine, o.TrLine, o.hexColorLine);
  Module1::AppendPoints(out, o.LPointsX, o.LPointsY);
  Module1::AppendPointille(out, o.isPointille, o.SPointille);
  Module1::AppendGroup_Lock(out, o.isGrouped, o.Num_Group, o.isLocked);
  Module1::AppendFleches(out, o.FlecheD, o.FlecheF, false);
  Module1::AppendInteger(out, o.Num_Layer);
  for (long i = 0; i <= o.listObjects.LastIndex(); ++i) {
    out += QLatin1Char(' ');
    Module1::AppendInteger(out, o.OptionAt(i));
  }
  out += Module1::RecordLineEnd;
}

}  // namespace

QString Objet_ComposedLine::ModelText() {
  QString text;
  for (const Ref<Objet_Dessin>& o : listObjects) text += o->Return_As_String();
  text.replace(Module1::RecordLineEnd, kModelLineEnd);
  return text;
}

void Objet_ComposedLine::Fichier_Texte2(QTextStream& stream) {
  Module1::WriteRecord(stream, "Objet_ComposedLine:Fichier_Texte2",
                       [&](QString& out) { AppendComposedLineRecord(out, *this); });
}

void Objet_ComposedLine::Extract_Options_From(QByteArrayView line, std::int64_t count,
                                              double modelLength, double drawnWidth) {
  // The options come after the layer number; a count from the file drives
  // no more reads than the line has fields.
  QList<QByteArrayView> fields;
  for (QByteArrayView rest = line;;) {
    const qsizetype blank = rest.indexOf(' ');
    fields.append(blank < 0 ? rest : rest.first(blank));
    if (blank < 0) break;
    rest = rest.sliced(blank + 1);
  }
  const std::int64_t present = static_cast<std::int64_t>(fields.size()) - 1;
  const std::int64_t n = std::min(count, present);
  for (std::int64_t k = 1; k <= n; ++k)
    optionObjects.Append(
        Numbers::ToInt64(std::trunc(Numbers::Val(fields[static_cast<qsizetype>(k)]))));
  baseLength = std::isfinite(modelLength) ? modelLength : 0;
  largDrawnCL = std::isfinite(drawnWidth) ? drawnWidth : 0;
}

void Objet_ComposedLine::Fit_Options() {
  while (optionObjects.Count() < listObjects.Count()) optionObjects.Append(0);
  optionObjects.vec().resize(static_cast<std::size_t>(listObjects.Count()));
}

// --- Undo snapshots ------------------------------------------------------------

void Objet_ComposedLine::WriteUndo(Undo_Data& data) {
  data.UD_TabInteger.Append(RecordKind::ComposedLine);
  data.Write_Trait(*this);
  data.Write_Corners(*this, 1);
  data.UD_TabDouble.Append(baseLength);
  data.UD_TabDouble.Append(largDrawnCL);
  const long u = listObjects.LastIndex();
  data.UD_TabInteger.Append(u + 1);
  for (long i = 0; i <= u; ++i) listObjects[i]->WriteUndo(data);
  for (long i = 0; i <= u; ++i) data.UD_TabInteger.Append(OptionAt(i));
  // The common block, with no hatch or texture whatever the line holds.
  WriteUndo_Common(data);
  data.UD_TabInteger.Append(0);
}

Ref<Objet_Dessin> Undo_Data::Lit_ComposedLine() {
  DepthGuard depth;
  Ref<Objet_ComposedLine> line = Objet_Dessin::Make<Objet_ComposedLine>();
  Lit_Trait(*line);
  Lit_Corners(*line, 1);
  line->baseLength = ReadDouble();
  line->largDrawnCL = ReadDouble();
  const std::int64_t m = ReadInteger();
  // Every nested record holds at least its type code.
  if (m < 0 || m > Source().IntegerCount()) throw OutOfBoundsException();
  for (std::int64_t i = 0; i < m; ++i) line->listObjects.Append(Extract_Object());
  for (std::int64_t i = 0; i < m; ++i) line->optionObjects.Append(ReadInteger());
  Reset_Handle(*line);
  return line;
}
