/*
 * Shows the progress of a running work, passes the user's wish to cancel on to it, and holds
 * command keys pressed meanwhile. Follow copies the work's text, share done and cancel state into
 * the controls, so the progress shown is as old as the last call of it. A key press goes through
 * HeldKeys, which picks the keys worth holding, then Hold, which finds the command's caption,
 * notes the keys in waiting_ and tells the user. Cancelling only asks: the work itself decides
 * when it stops, and the window does not close on its own account.
 */
#include "dialogs/WorkWindow.h"

#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <algorithm>

#include "core/Translation.h"
#include "dialogs/PromptWindow.h"
#include "platform/AsWritten.h"
#include "platform/Services.h"
#include "platform/WorkStop.h"

namespace {

// The window on the prompts' frame, as the reading progress window: no
// minimise button, and its own Cancel.
ModalPrompt::Frame WorkWindowFrame(const QString& title) {
  return ModalPrompt::Frame{.name = "WorkWindow",
                            .title = title,
                            .size = {WorkWindow::DesignWidth, WorkWindow::DesignHeight},
                            .minimizeButton = false,
                            .opening = {ModalPrompt::Step::Scale},
                            .caption1 = {},
                            .bounds1 = {},
                            .caption2 = {},
                            .bounds2 = {},
                            .arrowOnEnter = false};
}

// The bar's steps: a share of the work, whatever its count of steps.
constexpr int kWorkWindowBarSteps = 1000;

}  // namespace

WorkWindow::WorkWindow(WorkStop& work)
    : QDialog(nullptr),
      Label1(AsWritten::Label(QString(), this)),
      ProgressBar1(new QProgressBar(this)),
      CancelButton(new QPushButton(QStringLiteral("Cancel"), this)),
      Label2(AsWritten::Label(QString(), this)),
      work_(&work) {
  const ModalPrompt::Frame frame =
      WorkWindowFrame(work.Title().isEmpty() ? Translation::dc_Readingprocess()
                                           : AsWritten::Title(work.Title()));
  PromptWindow::Layout(*this, frame);
  setAttribute(Qt::WA_DeleteOnClose, false);
  // A holding work blocks input to the application's other windows; any other kind leaves them
  // usable.
  setWindowModality(work.kind() == WorkStop::Kind::Holding ? Qt::ApplicationModal : Qt::NonModal);
  QLabel* label = Label1.widget();
  label->setObjectName("Label1");
  label->setGeometry(20, 8, 380, 20);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setGeometry(20, 32, 380, 18);
  ProgressBar1->setTextVisible(false);
  CancelButton->setObjectName("CancelButton");
  CancelButton->setGeometry(310, 58, 90, 24);
  CancelButton->setAutoDefault(false);
  QLabel* note = Label2.widget();
  note->setObjectName("Label2");
  note->setGeometry(20, 58, 282, 24);
  note->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  connect(CancelButton, &QPushButton::clicked, this, [this] {
    if (work_) work_->Ask();
    Follow();
  });
  // The label gets its text before the opening steps, which fit the window's labels to what they
  // hold. The frame has no Step::Own, hence no function for it.
  Follow();
  PromptWindow::Opening(*this, frame, nullptr);
}

WorkWindow::~WorkWindow() = default;

void WorkWindow::Follow() {
  // With no work the controls keep what they last showed.
  if (!work_) return;
  Label1.SetText(work_->Text());
  // A work that cannot count its steps runs the bar as busy.
  if (work_->Total() <= 0) {
    ProgressBar1->setRange(0, 0);
  } else {
    ProgressBar1->setRange(0, kWorkWindowBarSteps);
    // Divided as doubles, as whole numbers would give 0 until the end: 30 of 120 is 0.25, which
    // sets the bar to 250. The clamp keeps a count past its total at 1000.
    const double share = static_cast<double>(work_->Done()) / static_cast<double>(work_->Total());
    ProgressBar1->setValue(static_cast<int>(std::clamp(share, 0.0, 1.0) * kWorkWindowBarSteps));
  }
  // A Cancel once taken is shown so: the work ends at its next step.
  CancelButton->setEnabled(!work_->Asked());
}

// Gives the keys to hold, or an empty sequence for a press the dialog should handle itself:
// Ctrl+S, Delete and Shift+Left are held, while a plain letter, Return or Escape is not.
QKeySequence WorkWindow::HeldKeys(const QKeyEvent& event) {
  const int key = event.key();
  // Pressing Ctrl+S first sends Ctrl alone, which is no command yet.
  if (key == Qt::Key_Control || key == Qt::Key_Meta || key == Qt::Key_Alt || key == Qt::Key_Shift ||
      key == 0 || key == Qt::Key_unknown)
    return {};
  // Arrow keys can carry the keypad flag, on macOS for one, and would then fail the comparisons
  // with NoModifier below.
  const Qt::KeyboardModifiers held = event.modifiers() & ~Qt::KeypadModifier;
  if (held & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier))
    return QKeySequence(event.keyCombination());
  if ((key == Qt::Key_Delete || key == Qt::Key_Backspace) && held == Qt::NoModifier)
    return QKeySequence(key);
  // An arrow nudges the selection or steps the layers; with Shift it
  // aligns (Action > Align's edge items).
  const bool arrow =
      key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
  if (arrow && (held == Qt::NoModifier || held == Qt::ShiftModifier))
    return QKeySequence(QKeyCombination(held, static_cast<Qt::Key>(key)));
  return {};
}

// Names a plain arrow, which can be held without any menu item. With Shift the result is empty, so
// such keys are held only if an item has them as its shortcut.
QString WorkWindow::ArrowCaption(const QKeySequence& keys) {
  if (keys.count() != 1 || keys[0].keyboardModifiers() != Qt::NoModifier) return {};
  switch (keys[0].key()) {
    case Qt::Key_Left: return QStringLiteral("Left arrow");
    case Qt::Key_Right: return QStringLiteral("Right arrow");
    case Qt::Key_Up: return QStringLiteral("Up arrow");
    case Qt::Key_Down: return QStringLiteral("Down arrow");
    default: return {};
  }
}

QAction* WorkWindow::CommandItem(const QKeySequence& keys, const QList<QWidget*>& first) {
  // Delete and Backspace both stand for the item named EditClear, whatever shortcut it has.
  const bool clears =
      keys == QKeySequence(Qt::Key_Delete) || keys == QKeySequence(Qt::Key_Backspace);
  // The caller's windows are searched before the application's, so their item wins when two share
  // the keys.
  QList<QWidget*> windows = first;
  windows << QApplication::topLevelWidgets();
  for (const QWidget* window : windows) {
    if (!window) continue;
    for (QAction* action : window->findChildren<QAction*>())
      if (clears ? action->objectName() == QLatin1String("EditClear")
                 : action->shortcuts().contains(keys))
        if (!Caption(*action).isEmpty()) return action;
  }
  return nullptr;
}

// Makes a menu text fit for a sentence: "Save &As..." becomes "Save As". A text of dots alone
// becomes empty, and CommandItem passes such an item over.
QString WorkWindow::Caption(const QAction& item) {
  QString caption = item.text();
  caption.remove('&');
  while (caption.endsWith('.') || caption.endsWith(QChar(0x2026))) caption.chop(1);
  return caption.trimmed();
}

bool WorkWindow::Hold(const QKeySequence& keys, bool beep) {
  const QAction* item = CommandItem(keys);
  const QString caption = item ? Caption(*item) : ArrowCaption(keys);
  if (caption.isEmpty()) return false;
  // Repeated presses, as from a key kept down, are noted and reported once, though each one beeps
  // again if asked to and renews the note.
  if (!waiting_.contains(keys)) {
    waiting_.append(keys);
    if (Pressed) Pressed(keys);
  }
  if (beep) Services::instance().Beep();
  Label2.SetText(QStringLiteral("\"%1\" waits for the end of this work.").arg(caption));
  return true;
}

void WorkWindow::keyPressEvent(QKeyEvent* event) {
  // A command's keys (Ctrl+S during a script's run, Delete) are not lost
  // without a word: the command waits for the work's end.
  const QKeySequence keys = HeldKeys(*event);
  // Keys that name no command go on to the dialog, so Escape still reaches reject.
  if (keys.isEmpty() || !Hold(keys)) {
    QDialog::keyPressEvent(event);
    return;
  }
  event->accept();
}

// Escape and the title bar's close end up here. The base class is not called, so the window stays
// open and the press counts as Cancel.
void WorkWindow::reject() {
  if (work_) work_->Ask();
  Follow();
}
