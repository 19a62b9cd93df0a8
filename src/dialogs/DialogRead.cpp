/*
 * Shows how far a long reading has come, in a small window that does not block its caller. The bar
 * keeps the caller's 64-bit numbers and copies them to the Qt widget after each change, cut to
 * what the widget can hold. The constructor lays out the frame, places the labels and the bar, and
 * runs the opening steps last. A value of -1 stays stored until the window is activated, which
 * resets it and hides the window.
 */
#include "dialogs/DialogRead.h"

#include <QtCore/QEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>

#include "core/Translation.h"
#include "dialogs/PromptWindow.h"
#include "platform/AsWritten.h"

namespace {

// Cuts and does not scale: -1 becomes 0, and 3,000,000,000 becomes 2,147,483,647.
int ProgressClamp(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, 0, std::numeric_limits<int>::max()));
}

}  // namespace

// --- Bar and labels -------------------------------------------------------------

void DialogRead::Bar::SetMaximum(std::int64_t maximum) {
  maximum_ = maximum;
  Mirror();
}

void DialogRead::Bar::SetValue(std::int64_t value) {
  value_ = value;
  Mirror();
}

void DialogRead::Bar::SetIndeterminate(bool on) {
  indeterminate_ = on;
  Mirror();
}

void DialogRead::Bar::Refresh() { widget_->repaint(); }

// Works from the three stored fields each time, so callers may set maximum, value and busy state
// in any order.
void DialogRead::Bar::Mirror() {
  // A bar without a maximum, or one told it cannot know, runs as busy.
  if (indeterminate_ || maximum_ <= 0) {
    // Qt shows a bar whose minimum and maximum are both 0 as busy.
    widget_->setRange(0, 0);
    return;
  }
  const int max = ProgressClamp(maximum_);
  // The range goes first, because QProgressBar ignores a value outside its current range. With a
  // maximum of 200, a value of 250 is shown as 200.
  widget_->setRange(0, max);
  widget_->setValue(std::clamp(ProgressClamp(value_), 0, max));
}

// --- The window -------------------------------------------------------------------

// The window on the prompts' frame: no buttons, no minimise button, and
// shown without waiting, so that the reading it reports goes on.
const ModalPrompt::Frame& DialogRead::Frame() {
  static const ModalPrompt::Frame frame{
      .name = "DialogRead",
      .title = Translation::dc_Readingprocess(),
      .size = {DesignWidth, DesignHeight},
      .minimizeButton = false,
      .opening = {ModalPrompt::Step::AdaptPopups, ModalPrompt::Step::Scale},
      .caption1 = {},
      .bounds1 = {},
      .caption2 = {},
      .bounds2 = {},
      .arrowOnEnter = false};
  return frame;
}

DialogRead::DialogRead()
    : Label1(AsWritten::Label(QString(), this)),
      ProgressBar1(new QProgressBar(this)),
      Label2(AsWritten::Label(QString(), this)) {
  PromptWindow::Layout(*this, Frame());
  setWindowModality(Qt::NonModal);

  QLabel* first = Label1.widget();
  first->setObjectName("Label1");
  first->setGeometry(27, 5, 373, 20);
  first->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  QProgressBar* bar = ProgressBar1.widget();
  bar->setObjectName("ProgressBar1");
  bar->setGeometry(27, 28, 373, 20);
  bar->setTextVisible(false);
  // The bar's own opening: no maximum until a caller sets one.
  ProgressBar1.SetMaximum(0);

  QLabel* second = Label2.widget();
  second->setObjectName("Label2");
  second->setGeometry(27, 44, 269, 20);
  second->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  QFont small = second->font();
  small.setPointSize(10);
  second->setFont(small);

  // Comes after every child has its design geometry, since the frame's opening includes the
  // scaling step.
  Event_Opening();
}

DialogRead::~DialogRead() = default;

void DialogRead::Event_Opening() { PromptWindow::Opening(*this, Frame(), nullptr); }

void DialogRead::Show() {
  show();
  raise();
}

void DialogRead::Event_Activated() {
  // Only the exact mark -1 hides the window. It is cleared before hiding, so the next activation
  // leaves the window open.
  if (ProgressBar1.Value() != -1) return;
  ProgressBar1.SetValue(0);
  hide();
}

void DialogRead::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // Qt sends this event when the window loses activation too; the second test lets only the gain
  // through.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Event_Activated();
}
