#include <QtCore/QEvent>
#include <QtGui/QCursor>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <algorithm>
#include <string>
#include <utility>

#include "dialogs/DialogActivations.h"
#include "dialogs/PromptWindow.h"
#include "dialogs/TypedFields.h"
#include "platform/RuntimeFailure.h"
#include "platform/Services.h"
#include "ui/Module1_LayoutScaling.h"
#include "ui/Module1_WindowPlacement.h"

namespace {

// Tells the prompt when the pointer enters its window, when the window
// becomes the active one and when Escape reaches it.
class PromptWindowWatch : public QObject {
 public:
  PromptWindowWatch(QObject* parent, std::function<void()> onEnter,
                    std::function<void()> onActivate, std::function<bool()> onEscape)
      : QObject(parent),
        onEnter_(std::move(onEnter)),
        onActivate_(std::move(onActivate)),
        onEscape_(std::move(onEscape)) {}
  DialogActivations activations;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Enter) onEnter_();
    if (activations.Showing(*e)) onActivate_();
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape)
      return onEscape_();
    return false;
  }

 private:
  std::function<void()> onEnter_;
  std::function<void()> onActivate_;
  std::function<bool()> onEscape_;
};

QPushButton* PromptButton(QDialog& window, const char* name, const QString& caption,
                          const QRect& bounds) {
  auto* b = new QPushButton(caption, &window);
  b->setObjectName(name);
  b->setGeometry(bounds);
  // Only the window's default button answers Return, whichever has focus.
  b->setAutoDefault(false);
  return b;
}

// The texts of labels, check boxes and radio buttons shown whole: the
// layout was made for a narrower system font, and a translation may be
// longer. A control grows to the right, or to the left when its text is
// right-aligned; the group boxes and the window grow around what they hold.
void FitTexts(QDialog& window) {
  QList<QWidget*> grown;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    auto* label = qobject_cast<QLabel*>(w);
    auto* button = qobject_cast<QAbstractButton*>(w);
    if (!label && !(button && !qobject_cast<QPushButton*>(w))) continue;
    const int need = w->sizeHint().width();
    if (need <= w->width()) continue;
    grown.append(w);
    if (label && label->alignment().testFlag(Qt::AlignRight)) {
      const int left = std::max(0, w->x() + w->width() - need);
      w->setGeometry(left, w->y(), std::max(need, w->x() + w->width() - left), w->height());
    } else {
      w->resize(need, w->height());
    }
  }
  auto rightOfChildren = [](const QWidget& parent) {
    int right = 0;
    for (QObject* o : parent.children())
      if (auto* c = qobject_cast<QWidget*>(o); c && !c->isWindow())
        right = std::max(right, c->geometry().right() + 1);
    return right;
  };
  // Inner group boxes first: they come after their parent in the list.
  const QList<QGroupBox*> groups = window.findChildren<QGroupBox*>();
  for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
    const int right = rightOfChildren(**it) + 6;
    if (right > (*it)->width()) {
      (*it)->resize(right, (*it)->height());
      grown.append(*it);
    }
  }
  // The window grows around what grew; a window laid out as designed keeps
  // its size, whatever stands near its edge or is parked beyond it, hidden.
  int right = 0;
  for (QWidget* w : grown)
    if (!w->isHidden()) right = std::max(right, w->mapTo(&window, QPoint(w->width(), 0)).x() + 10);
  if (right > window.width()) window.resize(right, window.height());
}

}  // namespace

void PromptWindow::Layout(QDialog& window, const ModalPrompt::Frame& frame) {
  window.setObjectName(frame.name);
  window.setWindowTitle(frame.title);
  // Movable, with a title bar and no close, maximise or full-screen button.
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (frame.minimizeButton) flags |= Qt::WindowMinimizeButtonHint;
  window.setWindowFlags(flags);
  window.resize(frame.size);
  // The layout is made for text eleven pixels high; a point size would grow
  // with the screen's resolution.
  QFont font = QApplication::font();
  font.setPixelSize(11);
  window.setFont(font);
}

void PromptWindow::Opening(QDialog& window, const ModalPrompt::Frame& frame,
                           const std::function<void()>& own) {
  using Step = ModalPrompt::Step;
  for (Step step : frame.opening) {
    switch (step) {
      case Step::ExchangeButtons: {
        auto* b1 = window.findChild<QPushButton*>("PushButton1", Qt::FindDirectChildrenOnly);
        auto* b2 = window.findChild<QPushButton*>("PushButton2", Qt::FindDirectChildrenOnly);
        if (!b1 || !b2) break;
        const int left1 = b1->x();
        b1->move(b2->x(), b1->y());
        b2->move(left1, b2->y());
        break;
      }
      case Step::AdaptPopups: Module1::Adap_For_Cocoa(&window); break;
      case Step::Scale: Module1::Adap_SizeUI(&window); break;
      case Step::PlaceNearTools: Module1::Move_Near_Tools_Palette(&window); break;
      case Step::CentreOnScreen:
        // Across the whole width, and down the height left by the panels.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
          const QRect whole = screen->geometry();
          window.move(whole.x() + (whole.width() - window.width()) / 2,
                      whole.y() + (screen->availableGeometry().height() - window.height()) / 2);
        }
        break;
      case Step::Own:
        if (own) own();
        break;
    }
  }
  FitTexts(window);
  // Wide enough for its title beside the title bar's icon and buttons: a
  // window manager cuts a longer one in its middle.
  constexpr int kTitleBarExtras = 120;
  const int titled =
      QFontMetrics(QApplication::font()).horizontalAdvance(window.windowTitle()) + kTitleBarExtras;
  if (titled > window.width()) window.resize(titled, window.height());
  // Not resizable, at the scaled size.
  window.setFixedSize(window.size());
}

PromptWindow::PromptWindow(ModalPrompt& prompt) : prompt_(prompt) {}

void PromptWindow::Run() {
  WithWindow<QDialog>([this](QDialog& window) { Show(window); });
}

void PromptWindow::Show(QDialog& window) {
  const ModalPrompt::Frame& frame_ = prompt_.frame();
  Layout(window, frame_);
  window.setWindowModality(Qt::ApplicationModal);
  QPushButton* b1 = nullptr;
  QPushButton* b2 = nullptr;
  if (!frame_.caption1.isEmpty()) {
    b1 = PromptButton(window, "PushButton1", frame_.caption1, frame_.bounds1);
    b2 = PromptButton(window, "PushButton2", frame_.caption2, frame_.bounds2);
    b1->setDefault(true);
  }
  CreateControls(window);
  Opening(window, frame_, [&] { Event_Opening_Own(window); });

  const std::string name = frame_.name.toStdString();
  const std::string enterOrigin = name + ":Event.MouseEnter";
  const std::string activateOrigin = name + ":Event.Activated";
  const std::string escapeOrigin = name + ":Event.KeyDown";
  auto activated = [&] { Guarded(activateOrigin.c_str(), [&] { Event_Activated(window); }); };
  auto escape = [&] {
    return Guarded(escapeOrigin.c_str(), true, [&] { return EscapeKey(window); });
  };
  auto* watch = new PromptWindowWatch(
      &window, [&] { Guarded(enterOrigin.c_str(), [&] { prompt_.Event_MouseEnter(); }); }, activated,
      escape);
  window.installEventFilter(watch);

  // Each button reads the controls and runs its handler, then hides the
  // window: the first accepts, the second rejects. Escape rejects without a
  // button, which runs the second's handler.
  bool handled = false;
  auto press = [&](bool second) {
    const DialogActivations::Own own(watch->activations);
    if (!second &&
        TypedFields::Refused(window, [&](const QString& f) { return prompt_.TakesNumber(f); }))
      return;
    ReadControls(window);
    if (second)
      prompt_.PushButton2_Pressed();
    else
      prompt_.PushButton1_Pressed();
    handled = true;
    if (second)
      window.reject();
    else
      window.accept();
  };
  const std::string origin1 = name + ":PushButton1.Pressed";
  const std::string origin2 = name + ":PushButton2.Pressed";
  if (b1) {
    QObject::connect(b1, &QPushButton::clicked, &window,
                     GuardedSlot(origin1.c_str(), [&] { press(false); }));
    QObject::connect(b2, &QPushButton::clicked, &window,
                     GuardedSlot(origin2.c_str(), [&] { press(true); }));
  }
  auto cancelled = [&] {
    if (handled || !b1) return;
    Guarded(origin2.c_str(), [&] { press(true); });
  };
  QObject::connect(&window, &QDialog::rejected, &window, cancelled);

  struct Shown {
    bool& flag;
    ~Shown() { flag = false; }
  } shown{prompt_.visible_};
  prompt_.visible_ = true;
  // Shown, the window becomes the active one; the activation event follows
  // again when the system makes it so.
  activated();
  Services::instance().RunModal(window);
  cancelled();
  // What the watch and the handlers refer to ends with this call.
  delete watch;
  QObject::disconnect(&window, nullptr, nullptr, nullptr);
  if (b1) {
    QObject::disconnect(b1, nullptr, nullptr, nullptr);
    QObject::disconnect(b2, nullptr, nullptr, nullptr);
  }
}
