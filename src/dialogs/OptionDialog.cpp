#include <QtCore/QEvent>
#include <QtGui/QCursor>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>
#include <functional>
#include <string>
#include <utility>

#include "dialogs/DialogActivations.h"
#include "dialogs/OptionWindow.h"
#include "dialogs/TypedFields.h"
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
  DialogActivations activations;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Enter) onEnter_();
    if (activations.Showing(*e)) onActivate_();
    return false;
  }

 private:
  std::function<void()> onEnter_;
  std::function<void()> onActivate_;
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

OptionWindow::OptionWindow(OptionDialog& dialog) : dialog_(dialog) {}

void OptionWindow::KeepSystemFontSize(QWidget* control) {
  control->setProperty("systemFontSize", true);
}

bool OptionWindow::IsChecked(const QDialog& window, const char* name) {
  const auto* b = window.findChild<QAbstractButton*>(name);
  return b && b->isChecked();
}

void OptionWindow::CreateControls(QDialog& window) { dialog_.CreateControls(window); }

void OptionWindow::Opening_Own(QDialog& window, int n) { dialog_.Opening_Own(window, n); }

void OptionWindow::ReadControls(const QDialog& window) { dialog_.ReadControls(window); }

void OptionWindow::Window_Activated(QDialog& window) { dialog_.Window_Activated(window); }

void OptionWindow::Run() {
  WithWindow<QDialog>([this](QDialog& box) { Show(box); });
}

void OptionWindow::Show(QDialog& box) {
  using Step = OptionDialog::Step;
  const OptionDialog::Frame& frame_ = dialog_.frame();
  const OptionDialog::Row& row_ = dialog_.row();
  box.setObjectName(frame_.name);
  box.setWindowTitle(dialog_.Title);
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

  // Wide enough for its title beside the title bar's icon and buttons: a
  // window manager cuts a longer one in its middle ("Convert to polygon").
  constexpr int kTitleBarExtras = 120;
  const int titled =
      QFontMetrics(QApplication::font()).horizontalAdvance(box.windowTitle()) + kTitleBarExtras;
  if (titled > box.width()) box.resize(titled, box.height());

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
  auto* watch = new WindowWatch(
      &box,
      [this, &frame_] {
        Guarded((frame_.name + ":Event.MouseEnter").toStdString().c_str(),
                [this] { dialog_.Event_MouseEnter(); });
      },
      [this, &frame_, &box] {
        Guarded((frame_.name + ":Event.Activated").toStdString().c_str(),
                [this, &box] { Window_Activated(box); });
      });
  box.installEventFilter(watch);

  // Each button runs its own handler; the confirming one then accepts, the
  // cancelling one rejects. Escape rejects without a button: the cancelling
  // handler runs then.
  bool handled = false;
  const bool twoConfirms = row_.pushButton2Confirms;
  auto press = [&](bool second) {
    const DialogActivations::Own own(watch->activations);
    if (second == twoConfirms &&
        TypedFields::Refused(box, [&](const QString& f) { return dialog_.TakesNumber(f); }))
      return;
    ReadControls(box);
    if (second)
      dialog_.PushButton2_Pressed();
    else
      dialog_.PushButton1_Pressed();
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
