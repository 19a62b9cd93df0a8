#include "document/OptionDialog.h"

#include <QtCore/QEvent>
#include <QtGui/QCursor>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "document/DocumentHost.h"
#include "platform/RuntimeFailure.h"
#include "platform/Services.h"
#include "ui/Module1_LayoutScaling.h"
#include "ui/Module1_WindowPlacement.h"

namespace {

// Tells the dialog each time the pointer enters its window, and each time
// the window becomes the active one.
class WindowWatch : public QObject {
 public:
  WindowWatch(QObject* parent, std::function<void()> onEnter, std::function<void()> onActivate)
      : QObject(parent), onEnter_(std::move(onEnter)), onActivate_(std::move(onActivate)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Enter) onEnter_();
    if (e->type() == QEvent::WindowActivate) onActivate_();
    return false;
  }

 private:
  std::function<void()> onEnter_;
  std::function<void()> onActivate_;
};

using Step = OptionDialog::Step;
using Row = OptionDialog::Row;

// The frame's table: each dialog's opening steps, in its order, and its
// departures from the frame.
const std::map<QString, Row>& Rows() {
  static const std::map<QString, Row> rows = {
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

QPushButton* Button(QDialog& box, const char* name, const QString& caption, const QRect& bounds) {
  auto* b = new QPushButton(caption, &box);
  b->setObjectName(name);
  b->setGeometry(bounds);
  // Only the window's default button answers Return, whichever has focus.
  b->setAutoDefault(false);
  return b;
}

}  // namespace

const OptionDialog::Row& OptionDialog::RowOf(const QString& dialog) {
  const auto it = Rows().find(dialog);
  if (it == Rows().end()) throw OutOfBoundsException();
  return it->second;
}

OptionDialog::OptionDialog(Frame frame) : frame_(std::move(frame)), row_(RowOf(frame_.name)) {}

void OptionDialog::KeepSystemFontSize(QWidget* control) {
  control->setProperty("systemFontSize", true);
}

bool OptionDialog::IsChecked(const QDialog& window, const char* name) {
  const auto* b = window.findChild<QAbstractButton*>(name);
  return b && b->isChecked();
}

void OptionDialog::Opening_Own(QDialog&, int) {}

void OptionDialog::Window_Activated(QDialog&) {}

void OptionDialog::Event_MouseEnter() {
  if (row_.arrowOnEnter) Cursors::SetApplicationCursor(QCursor(Qt::ArrowCursor));
}

void OptionDialog::ShowModal() {
  QDialog box;
  box.setObjectName(frame_.name);
  box.setWindowTitle(Title);
  // Movable and modal, no close or maximise button, fixed size.
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (row_.minimizeButton) flags |= Qt::WindowMinimizeButtonHint;
  box.setWindowFlags(flags);
  box.resize(frame_.size);

  QPushButton* b1 = Button(box, "PushButton1", frame_.caption1, frame_.bounds1);
  QPushButton* b2 = Button(box, "PushButton2", frame_.caption2, frame_.bounds2);
  (row_.pushButton2Confirms ? b2 : b1)->setDefault(true);
  CreateControls(box);
  // The layouts are made for text eleven pixels high (their points are
  // pixels); a point size would grow with the screen's resolution and clip
  // the captions.
  for (QWidget* w : box.findChildren<QWidget*>()) {
    if (w->property("systemFontSize").toBool()) continue;
    QFont f = w->font();
    f.setPixelSize(11);
    w->setFont(f);
  }

  int own = 0;
  for (Step step : row_.opening) {
    switch (step) {
      case Step::Scale: Module1::Adap_SizeUI(&box); break;
      case Step::Place: Module1::Move_Near_Tools_Palette(&box); break;
      case Step::ExchangeButtons: {
        const int x1 = b1->x();
        b1->move(b2->x(), b1->y());
        b2->move(x1, b2->y());
        break;
      }
      case Step::RaisePopups: Module1::Adap_For_Cocoa(&box); break;
      case Step::Own: Opening_Own(box, own++); break;
    }
  }
  box.setFixedSize(box.size());
  box.installEventFilter(new WindowWatch(
      &box,
      [this] {
        Guarded((frame_.name + ":Event.MouseEnter").toStdString().c_str(),
                [this] { Event_MouseEnter(); });
      },
      [this, &box] {
        Guarded((frame_.name + ":Event.Activated").toStdString().c_str(),
                [this, &box] { Window_Activated(box); });
      }));

  // Each button runs its own handler; the confirming one then accepts, the
  // cancelling one rejects. Escape rejects without a button: the cancelling
  // handler runs then.
  bool handled = false;
  const bool twoConfirms = row_.pushButton2Confirms;
  auto press = [&](bool second) {
    ReadControls(box);
    if (second)
      PushButton2_Pressed();
    else
      PushButton1_Pressed();
    handled = true;
    if (second == twoConfirms)
      box.accept();
    else
      box.reject();
  };
  const std::string origin1 = (frame_.name + ":PushButton1.Pressed").toStdString();
  const std::string origin2 = (frame_.name + ":PushButton2.Pressed").toStdString();
  QObject::connect(b1, &QPushButton::clicked, &box,
                   GuardedSlot(origin1.c_str(), [&] { press(false); }));
  QObject::connect(b2, &QPushButton::clicked, &box,
                   GuardedSlot(origin2.c_str(), [&] { press(true); }));
  auto cancelled = [&] {
    if (handled) return;
    Guarded((twoConfirms ? origin1 : origin2).c_str(), [&] { press(!twoConfirms); });
  };
  QObject::connect(&box, &QDialog::rejected, &box, cancelled);

  Services::instance().RunModal(box);
  cancelled();
}
