#include "document/OptionDialog.h"

#include <QtGui/QCursor>
#include <map>
#include <utility>

#include "document/DialogHost.h"
#include "document/DocumentHost.h"
#include "platform/RuntimeFailure.h"

namespace {

using Step = OptionDialog::Step;

// The frame's table: each dialog's opening steps, in its order, and its
// departures from the frame.
const std::map<QString, OptionDialog::Row>& Rows() {
  static const std::map<QString, OptionDialog::Row> rows = {
      {"DialogConstrainAngles",
       {{Step::Scale, Step::Place, Step::ExchangeButtons, Step::RaisePopups}}},
      {"DialogRegularPolygon",
       {{Step::Scale, Step::Place, Step::ExchangeButtons, Step::RaisePopups}}},
      {"DialogEnterNumber", {{Step::Scale, Step::Place, Step::ExchangeButtons, Step::RaisePopups}}},
      // It selects its tab page once scaled, before it is placed.
      {"DialogParallelTool",
       {{Step::Scale, Step::Own, Step::Place, Step::ExchangeButtons, Step::RaisePopups}}},
      // Not placed: it fills its fields each time it becomes active.
      {"DialogParallel", {{Step::ExchangeButtons, Step::RaisePopups, Step::Scale}}},
      // Its own defaults first; not placed, its buttons one above the other.
      {"DialogCutLineswithLines", {{Step::Own, Step::RaisePopups, Step::Scale}}},
      {"DialogCutLinesWRO", {{Step::Own, Step::RaisePopups, Step::Scale}}},
      // Its title by tool comes between the popup step and the scaling.
      {"DialogPTTA",
       {{Step::Own, Step::Place, Step::ExchangeButtons, Step::RaisePopups, Step::Own, Step::Scale,
         Step::Own},
        false,
        true,
        false}},
      // Placed by its laid-out size, scaled last; no arrow on entry.
      {"DialOptionToolScissor",
       {{Step::Place, Step::ExchangeButtons, Step::RaisePopups, Step::Scale}, false, false}},
      // PushButton2 confirms; its buttons one above the other, not exchanged.
      {"DialogVectorize", {{Step::Own, Step::Place, Step::Scale}, true, false}},
      // The fillet and chamfer options fill their field once placed.
      {"DialOptionToolConge",
       {{Step::Place, Step::Own, Step::ExchangeButtons, Step::RaisePopups, Step::Scale}}},
      {"DialOptionToolChanfrein",
       {{Step::Place, Step::Own, Step::ExchangeButtons, Step::RaisePopups, Step::Scale}}},
      // Its buttons one above the other, not exchanged; placed once scaled.
      {"DialOptionToolCutLines", {{Step::RaisePopups, Step::Scale, Step::Place}}},
  };
  return rows;
}

}  // namespace

const OptionDialog::Row& OptionDialog::RowOf(const QString& dialog) {
  const auto it = Rows().find(dialog);
  if (it == Rows().end()) throw OutOfBoundsException();
  return it->second;
}

OptionDialog::OptionDialog(Frame frame) : frame_(std::move(frame)), row_(RowOf(frame_.name)) {}

void OptionDialog::CreateControls(QDialog&) {}

void OptionDialog::Opening_Own(QDialog&, int) {}

void OptionDialog::ReadControls(const QDialog&) {}

void OptionDialog::Window_Activated(QDialog&) {}

void OptionDialog::Event_MouseEnter() {
  if (row_.arrowOnEnter) Cursors::SetApplicationCursor(QCursor(Qt::ArrowCursor));
}

void OptionDialog::ShowModal() {
  if (DialogHost::Run(*this)) return;
  // No window: as if closed without a button, which is the cancelling one.
  if (row_.pushButton2Confirms)
    PushButton1_Pressed();
  else
    PushButton2_Pressed();
}
