#include "document/OptionDialog.h"

#include <QtCore/QEvent>
#include <QtGui/QCursor>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>
#include <functional>
#include <string>
#include <utility>

#include "document/DocumentHost.h"
#include "platform/RuntimeFailure.h"
#include "platform/Services.h"
#include "ui/Module1_LayoutScaling.h"
#include "ui/Module1_WindowPlacement.h"

namespace {

// Tells the dialog each time the pointer enters its window.
class EnterWatch : public QObject {
 public:
  EnterWatch(QObject* parent, std::function<void()> onEnter)
      : QObject(parent), onEnter_(std::move(onEnter)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Enter) onEnter_();
    return false;
  }

 private:
  std::function<void()> onEnter_;
};

QPushButton* Button(QDialog& box, const char* name, const QString& caption, const QRect& bounds) {
  auto* b = new QPushButton(caption, &box);
  b->setObjectName(name);
  b->setGeometry(bounds);
  // Only the window's default button answers Return, whichever has focus.
  b->setAutoDefault(false);
  return b;
}

}  // namespace

OptionDialog::OptionDialog(Frame frame) : frame_(std::move(frame)) {}

void OptionDialog::Event_MouseEnter() {
  if (frame_.arrowOnEnter) Cursors::SetApplicationCursor(QCursor(Qt::ArrowCursor));
}

void OptionDialog::ShowModal() {
  QDialog box;
  box.setObjectName(frame_.name);
  box.setWindowTitle(Title);
  // Movable and modal, no close or maximise button, fixed size.
  box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                     Qt::WindowMinimizeButtonHint);
  box.resize(frame_.size);

  QPushButton* b1 = Button(box, "PushButton1", frame_.caption1, frame_.bounds1);
  QPushButton* b2 = Button(box, "PushButton2", frame_.caption2, frame_.bounds2);
  (frame_.pushButton2Confirms ? b2 : b1)->setDefault(true);
  CreateControls(box);
  for (QWidget* w : box.findChildren<QWidget*>()) {
    QFont f = w->font();
    f.setPointSize(11);
    w->setFont(f);
  }

  for (Step step : frame_.opening) {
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
    }
  }
  box.setFixedSize(box.size());
  box.installEventFilter(new EnterWatch(&box, [this] {
    Guarded((frame_.name + ":Event.MouseEnter").toStdString().c_str(),
            [this] { Event_MouseEnter(); });
  }));

  // Each button runs its own handler; the confirming one then accepts, the
  // cancelling one rejects. Escape rejects without a button: the cancelling
  // handler runs then.
  bool handled = false;
  const bool twoConfirms = frame_.pushButton2Confirms;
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
