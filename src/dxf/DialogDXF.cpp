#include "dxf/DialogDXF.h"

#include <QtCore/QLocale>
#include <cmath>

#include "core/Translation.h"
#include "document/DialogHost.h"
#include "document/Layer.h"
#include "dxf/DXF_Module.h"
#include "platform/Numbers.h"
#include "platform/RuntimeFailure.h"

namespace {

// A size on paper: rounded to two decimals, without trailing zeros; empty
// when the scale gives no number.
QString DxfSizeText(double v) {
  if (!std::isfinite(v)) return QString();
  double r = std::round(v * 100) / 100;
  if (r == 0) r = 0;  // no "-0"
  if (std::fabs(r) >= 1e15) return QString::number(r, 'g', 6);
  QString text = QString::number(r, 'f', 2);
  while (text.endsWith(QLatin1Char('0'))) text.chop(1);
  if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  return text;
}

// A size of a reading: four significant figures, as the file has it.
QString DxfReadingNumber(double v) {
  if (!std::isfinite(v)) return QStringLiteral("?");
  if (std::fabs(v) >= 1e4 && std::fabs(v) < 1e15) return QLocale::c().toString(v, 'f', 0);
  return QLocale::c().toString(v, 'g', 4);
}

}  // namespace

double DialogDXF::In_Unit(double value, std::int64_t row) {
  switch (row) {
    case 1: return value * 100;
    case 2: return value * 1000;
    case 3: return value / 0.3048;
    case 4: return value / 0.0254;
    default: return value;
  }
}

void DialogDXF::Propose(const DXF_Sheet::Proposal& proposal) {
  EditField1 = Numbers::ShowLocal(proposal.scale);
  PopupMenu1 = proposal.unit.row;
  Unit5 = proposal.unit.row == 5 ? proposal.unit.name : QString();
  Unit5_Metres = proposal.unit.metres;
  Two_Readings = proposal.earlierVersion;
  if (proposal.earlierVersion) {
    Label7 = Translation::dc_dxf_scale_not_kept();
    Metres_Scale = Numbers::ShowLocal(proposal.metresScale);
    Reading = proposal.unit.row == 2 ? 1 : 0;
    // The size in file units, as either reading has it.
    const bool sized = DXF_Module::g_state.Fl_Extents_Read &&
                       DXF_Module::ExtMinX_DXF <= DXF_Module::ExtMaxX_DXF &&
                       DXF_Module::ExtMinY_DXF <= DXF_Module::ExtMaxY_DXF;
    const QString size =
        sized ? DxfReadingNumber(DXF_Module::ExtMaxX_DXF - DXF_Module::ExtMinX_DXF) +
                    QStringLiteral(" \u00D7 ") +
                    DxfReadingNumber(DXF_Module::ExtMaxY_DXF - DXF_Module::ExtMinY_DXF)
              : QString();
    Reading_Metres = sized ? size + QStringLiteral(" m at a scale to choose")
                           : QStringLiteral("In metres, at a scale to choose");
    Reading_Millimetres =
        sized ? size + QStringLiteral(" mm at 1:1") : QStringLiteral("In millimetres, at 1:1");
  }
  Affiche_Dim();
}

void DialogDXF::Take_Reading(std::int64_t reading) {
  Reading = reading == 1 ? 1 : 0;
  EditField1 = Reading == 1 ? QStringLiteral("1") : Metres_Scale;
  PopupMenu1 = Reading == 1 ? 2 : 0;
  Affiche_Dim();
}

double DialogDXF::File_Units(double metres) const {
  if (PopupMenu1 == 5 && !Unit5.isEmpty()) return metres / Unit5_Metres;
  return In_Unit(metres, PopupMenu1);
}

double DialogDXF::Unit_Metres() const {
  switch (PopupMenu1) {
    case 1: return 0.01;
    case 2: return 0.001;
    case 3: return 0.3048;
    case 4: return 0.0254;
    case 5: return Unit5.isEmpty() ? 1 : Unit5_Metres;
    default: return 1;
  }
}

double DialogDXF::Scale_Of(const QString& text) { return Numbers::ValTyped(text).value_or(0); }

DialogDXF::DialogDXF() : Label7(Translation::dc_choosescaleandunit()) { Affiche_Dim(); }

void DialogDXF::Affiche_Dim() {
  // A file without both corners, or with extents its writer left unset
  // (the smallest corner above the largest, as the huge defaults are),
  // gives no size.
  if (!DXF_Module::g_state.Fl_Extents_Read ||
      !(DXF_Module::ExtMinX_DXF <= DXF_Module::ExtMaxX_DXF &&
        DXF_Module::ExtMinY_DXF <= DXF_Module::ExtMaxY_DXF)) {
    Label5.clear();
    return;
  }
  // The scale as the import will take it, so that the size shown is the
  // size the drawing gets.
  const double c = File_Units(Scale_Of(EditField1));
  const double width = (DXF_Module::ExtMaxX_DXF - DXF_Module::ExtMinX_DXF) / c;
  const double height = (DXF_Module::ExtMaxY_DXF - DXF_Module::ExtMinY_DXF) / c;
  const QString w = DxfSizeText(width);
  const QString h = DxfSizeText(height);
  Label5 = w.isEmpty() || h.isEmpty() ? QString() : w + "x" + h;
}

bool DialogDXF::PushButton1_Pressed() {
  return !Layer::Refuse_Typed_Scale(EditField1, Scale_Of(EditField1));
}

void DialogDXF::ShowModal() {
  DialogHost::Run(*this);
  Affiche_Dim();
}
