// What the import hands to the outside converter "TWKDtoDWG": a DWG file
// turned into a DXF file in a private folder, and the SPLINE and pattern
// HATCH entities, which the import does not interpret itself. Without the
// converter those two are read to their ending pair, add nothing and are
// counted for the end message, in the ENTITIES section and in block
// definitions alike (a block's count is added at each of its insertions).
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <memory>

#include "dxf/DXF_Hatch.h"
#include "dxf/DXF_Module.h"
#include "dxf/DXF_Pairs.h"
#include "platform/OutsideProgram.h"

namespace DXF_Module {

namespace {

// The private folders of the conversions whose DXF file is still to be
// read, by that file.
QHash<QString, std::shared_ptr<OutsideProgram::PrivateFolder>>& Conversions() {
  static QHash<QString, std::shared_ptr<OutsideProgram::PrivateFolder>> held;
  return held;
}

// Reads the rest of the entity, up to the code-0 pair that ends it (left
// current) or the end of the file.
void Pass_Over(PairReader& in) {
  do {
    in.Read();
  } while (in.LVariant1 != 0 && !in.AtEnd());
}

std::int64_t Add_Saturated(std::int64_t a, double b) {
  const double sum = static_cast<double>(a) + b;
  return sum >= 9e18 ? static_cast<std::int64_t>(9e18) : static_cast<std::int64_t>(sum);
}

}  // namespace

QString Do_Open_DWg_File(const QString& path) {
  QString result;
  Guarded("DXF_Module:Do_Open_DWg_File", [&] {
    // The wait cursor shows before the converter holds the thread.
    QCoreApplication::processEvents();
    auto folder = std::make_shared<OutsideProgram::PrivateFolder>();
    if (!folder->IsValid()) return;
    const QString input = folder->File("TempDWG.dwg");
    const QString output = folder->File("TempDWG.dxf");
    if (!QFile::copy(path, input)) return;
    const OutsideProgram::Outcome outcome =
        OutsideProgram::Run(DwgToDxfFI, {input, output, "ACAD2000", "DXF"}, folder->Path(),
                            g_state.Converter_Time_Limit_Ms);
    QFile::remove(input);
    if (outcome != OutsideProgram::Outcome::Done || !OutsideProgram::BeginsLikeDxf(output)) return;
    // The DXF carries the drawing's own name, which the drawing then takes.
    QString name = QFileInfo(path).fileName();
    name = name.left(qMax<qsizetype>(0, name.size() - 3)) + "dxf";
    const QString named = folder->File(name);
    if (named != output && !QFile::rename(output, named)) return;
    Conversions().insert(named, folder);
    result = named;
  });
  return result;
}

void Delete_Converted(const QString& file) {
  QFile::remove(file);
  Conversions().remove(file);
}

void Delete_All_Converted() { Conversions().clear(); }

void Read_DXF_Spline(PairReader& in) {
  Pass_Over(in);
  g_state.Splines_Not_Converted += 1;
}

void Read_DXF_Block_Spline(PairReader& in, std::int64_t block) {
  Pass_Over(in);
  TabBlock[static_cast<long>(block)]->Splines_Not_Converted += 1;
}

void Read_DXF_HatchHatch(PairReader& in, const HatchHeader&) {
  if (in.LVariant1 != 0) Pass_Over(in);
  g_state.Hatches_Not_Converted += 1;
}

void Read_DXF_Block_HatchHatch(PairReader& in, std::int64_t block, const HatchHeader&) {
  if (in.LVariant1 != 0) Pass_Over(in);
  TabBlock[static_cast<long>(block)]->Hatches_Not_Converted += 1;
}

void Count_Not_Converted(const DXF_Block& block, std::int64_t rows, std::int64_t columns) {
  if (block.Splines_Not_Converted == 0 && block.Hatches_Not_Converted == 0) return;
  if (rows <= 0 || columns <= 0) return;
  const double copies = static_cast<double>(rows) * static_cast<double>(columns);
  g_state.Splines_Not_Converted = Add_Saturated(
      g_state.Splines_Not_Converted, copies * static_cast<double>(block.Splines_Not_Converted));
  g_state.Hatches_Not_Converted = Add_Saturated(
      g_state.Hatches_Not_Converted, copies * static_cast<double>(block.Hatches_Not_Converted));
}

QString Not_Converted_Text() {
  QStringList parts;
  if (g_state.Splines_Not_Converted > 0)
    parts << QString::number(g_state.Splines_Not_Converted) + " SPLINE";
  if (g_state.Hatches_Not_Converted > 0)
    parts << QString::number(g_state.Hatches_Not_Converted) + " HATCH (pattern)";
  if (parts.isEmpty()) return QString();
  return parts.join(", ") + " not converted";
}

}  // namespace DXF_Module
