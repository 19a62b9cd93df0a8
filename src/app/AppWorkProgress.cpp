#include "app/AppWorkProgress.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <algorithm>
#include <memory>
#include <vector>

#include "app/MenuDescription.h"
#include "core/Module1.h"
#include "dialogs/DialogRead.h"
#include "dialogs/WorkWindow.h"
#include "document/WDessin.h"
#include "platform/RuntimeFailure.h"
#include "platform/Services.h"
#include "platform/WorkStop.h"

namespace AppWorkProgress {

namespace {

// Where the keys go back when a work's window closes: the window that had
// them when the work began, while it is there and no palette; else the
// front drawing's. Left to the system, they could go to a palette or to no
// window at all, and then the drawing under the pointer takes its letter
// keys while none of its menu shortcuts works.
QWidget* KeysGoBackTo(QWidget* before) {
  const auto fit = [](const QWidget* w) {
    return w && w->isVisible() && w->isWindow() &&
           (w->windowFlags() & Qt::WindowType_Mask) != Qt::Tool;
  };
  if (fit(before)) return before;
  if (WDessin* front = Module1::Activ_FDessin)
    if (auto* window = dynamic_cast<QWidget*>(&front->view()); fit(window)) return window;
  return nullptr;
}

// The item a shortcut runs now: the window's with the keys first, as Qt's
// own matching takes it, then the front drawing's, then any window's.
QAction* WaitingCommandItem(const QKeySequence& keys) {
  std::vector<QWidget*> windows;
  if (QWidget* active = QApplication::activeWindow()) windows.push_back(active);
  if (WDessin* front = Module1::Activ_FDessin)
    if (auto* window = dynamic_cast<QWidget*>(&front->view())) windows.push_back(window);
  for (QWidget* top : QApplication::topLevelWidgets()) windows.push_back(top);
  for (QWidget* window : windows)
    for (QAction* action : window->findChildren<QAction*>())
      if (action->shortcuts().contains(keys)) return action;
  return nullptr;
}

// The commands whose shortcuts were pressed while a work ran, its window
// saying they wait for its end: run then, each once, in order, as its
// shortcut would run it (the menus' enabling first), once no question or
// other work is in front; one that cannot run then is told so, never
// dropped without a word.
void RunWaitingCommands(QList<QKeySequence> waiting) {
  if (waiting.isEmpty()) return;
  if (QApplication::activeModalWidget() || WorkStop::Current()) {
    QTimer::singleShot(50, qApp, [waiting] { RunWaitingCommands(waiting); });
    return;
  }
  const QKeySequence keys = waiting.takeFirst();
  Guarded("Work:WaitingCommand", [&] {
    MenuBar::Event_MenuBarSelected();
    QAction* item = WaitingCommandItem(keys);
    if (item && item->isEnabled()) {
      item->trigger();
      return;
    }
    QString caption = item ? item->text() : keys.toString(QKeySequence::NativeText);
    caption.remove('&');
    while (caption.endsWith('.') || caption.endsWith(QChar(0x2026))) caption.chop(1);
    Services::instance().ShowMessage(
        QStringLiteral("\"%1\" was not done: it cannot be done now that the work has ended.")
            .arg(caption.trimmed()));
  });
  if (!waiting.isEmpty()) QTimer::singleShot(0, qApp, [waiting] { RunWaitingCommands(waiting); });
}

class WorkHost : public WorkStop::Host {
 public:
  void Begun(WorkStop& work) override {
    Shown shown{&work, nullptr, {}, QApplication::activeWindow()};
    // The front drawing's work (its print, a page it paints): Escape in its
    // window stops it too.
    if (WDessin* front = Module1::Activ_FDessin)
      work.SetOwner(dynamic_cast<QWidget*>(&front->view()));
    if (DialogRead::Exists() && DialogRead::Instance().isVisible()) {
      // A reading's window keeps its own words and shows the work's under
      // them, given back at the end.
      DialogRead& reading = DialogRead::Instance();
      shown.previous = reading.Label2.Text();
      reading.Label2.SetText(work.Text());
      reading.Refresh();
      work.SetWindow(&reading);
    } else {
      shown.window = std::make_unique<WorkWindow>(work);
      work.SetWindow(shown.window.get());
      shown.window->show();
      shown.window->raise();
      // The keys go to it, not to the drawing behind it.
      shown.window->activateWindow();
    }
    shown_.push_back(std::move(shown));
  }

  void Changed(WorkStop& work) override {
    Shown* shown = Find(work);
    if (!shown) return;
    if (shown->window) {
      shown->window->Follow();
    } else if (DialogRead::Exists()) {
      DialogRead::Instance().Label2.SetText(work.Text());
      DialogRead::Instance().Refresh();
    }
  }

  void Ended(WorkStop& work) override {
    Shown* shown = Find(work);
    if (!shown) return;
    if (shown->window) {
      QWidget* window = shown->window.get();
      // The keys are given back only when the window had them, or none of
      // the program's windows has (the system has not yet said it took
      // them): a window the user went to meanwhile keeps them.
      const QWidget* active = QApplication::activeWindow();
      const bool hadKeys = !active || active == window || !active->isVisible();
      const QList<QKeySequence> waiting = shown->window->Waiting();
      window->hide();
      // The work may end inside one of the window's own events.
      shown->window.release()->deleteLater();
      if (hadKeys)
        if (QWidget* back = KeysGoBackTo(shown->before)) back->activateWindow();
      // From the event loop: what ended the work (its stop's message) comes
      // first.
      if (!waiting.isEmpty())
        QTimer::singleShot(0, qApp, [waiting] { RunWaitingCommands(waiting); });
    } else if (DialogRead::Exists()) {
      DialogRead::Instance().Label2.SetText(shown->previous);
      DialogRead::Instance().Refresh();
    }
    shown_.erase(shown_.begin() + (shown - shown_.data()));
  }

 private:
  struct Shown {
    WorkStop* work;
    std::unique_ptr<WorkWindow> window;  // none: shown in the reading's window
    QString previous;                    // the reading's words it covered
    QPointer<QWidget> before;            // the window that had the keys
  };

  Shown* Find(const WorkStop& work) {
    const auto it =
        std::find_if(shown_.begin(), shown_.end(), [&](const Shown& s) { return s.work == &work; });
    return it == shown_.end() ? nullptr : &*it;
  }

  std::vector<Shown> shown_;
};

}  // namespace

void Install() {
  static WorkHost host;
  WorkStop::SetHost(&host);
}

}  // namespace AppWorkProgress
