#include "app/AppWorkProgress.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "dialogs/DialogRead.h"
#include "dialogs/WorkWindow.h"
#include "platform/WorkStop.h"

namespace AppWorkProgress {

namespace {

class WorkHost : public WorkStop::Host {
 public:
  void Begun(WorkStop& work) override {
    Shown shown{&work, nullptr, {}};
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
      shown->window->hide();
      // The work may end inside one of the window's own events.
      shown->window.release()->deleteLater();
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
