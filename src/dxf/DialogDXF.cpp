#include "dxf/DialogDXF.h"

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
  if (proposal.earlierVersion) Label7 = Translation::dc_dxf_scale_not_kept();
  Affiche_Dim();
}

double DialogDXF::File_Units(double metres) const {
  if (PopupMenu1 == 5 && !Unit5.isEmpty()) return metres / Unit5_Metres;
  return In_Unit(metres, PopupMenu1);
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
