#include "platform/WorkStop.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>
#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "platform/Keys.h"
#include "platform/Services.h"

namespace {

WorkStop::Host*& WorkHost() {
  static WorkStop::Host* host = nullptr;
  return host;
}

// The work running, in the order it began; background work may end before
// work begun after it.
std::vector<WorkStop*>& RunningWork() {
  static std::vector<WorkStop*> running;
  return running;
}

std::int64_t& StopKeysKeptUntil() {
  static std::int64_t until = std::numeric_limits<std::int64_t>::min();
  return until;
}

// Takes the stop keys for the work begun last while any runs, when they are
// typed in its window or in the window whose work it is: a press (not a key
// held since before, whose repeats are taken and dropped too) asks it to
// stop, and that window does not see the key; so too in a window the
// work's modal window blocks. A key typed in another window (a question
// put meanwhile, the About window, a palette, a menu) does what it does
// there and nothing more.
class WorkStopKeys : public QObject {
 public:
  static void Need(bool needed) {
    static WorkStopKeys* filter = nullptr;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    if (needed && !filter) {
      // Lives as long as some work runs; known once installed, so that a
      // filter memory did not let in is made again by the next work.
      auto made = std::make_unique<WorkStopKeys>();
      app->installEventFilter(made.get());
      filter = made.release();
    } else if (!needed && filter) {
      app->removeEventFilter(filter);
      delete filter;
      filter = nullptr;
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
      return QObject::eventFilter(watched, event);
    const auto* key = static_cast<const QKeyEvent*>(event);
    const bool stopKey =
        key->key() == Qt::Key_Escape ||
        (key->key() == Qt::Key_Period && Keys::Modifiers::FromQt(key->modifiers()).command);
    WorkStop* work = WorkStop::Current();
    if (!stopKey || !work) return QObject::eventFilter(watched, event);
    // Known by the widget it is given to; the window system's own window
    // hands it on to that widget.
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (!widget) return QObject::eventFilter(watched, event);
    const QWidget* top = widget->window();
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != work->Window()) return QObject::eventFilter(watched, event);
    // While the work's own window holds the program (holding work), a key
    // typed in a window it blocks does nothing there: the keys stay where
    // they were, on the palette button that started a script, when the
    // window system leaves the work's window without them. Such a window
    // sees only the key's shortcut check, not its press.
    const bool blocked = top && modal && top != modal;
    if (!top || (top != work->Window() && top != work->Owner() && !blocked))
      return QObject::eventFilter(watched, event);
    // Meant for a window that has just gone: taken, and nothing more.
    if (Services::instance().Ticks() < StopKeysKeptUntil()) {
      event->accept();
      return true;
    }
    if ((event->type() == QEvent::KeyPress || blocked) && !key->isAutoRepeat()) work->Ask();
    event->accept();
    return true;
  }
};

}  // namespace

void WorkStop::SetHost(Host* host) { WorkHost() = host; }

namespace {
int& SpansOpen() {
  static int open = 0;
  return open;
}
}  // namespace

WorkStop::Span::Span() {
  if (SpansOpen()++ == 0 && WorkHost()) {
    try {
      WorkHost()->SpanBegun();
    } catch (...) {
      --SpansOpen();
      throw;
    }
  }
}

WorkStop::Span::~Span() { Close(false); }

void WorkStop::Span::End() { Close(true); }

void WorkStop::Span::Close(bool letIn) noexcept {
  if (!open_) return;
  open_ = false;
  // Still open while the host lets the input in: nothing waiting for the
  // span's end runs in the middle of it.
  if (SpansOpen() == 1 && WorkHost()) WorkHost()->SpanEnded(letIn);
  --SpansOpen();
}

bool WorkStop::Spanning() { return SpansOpen() > 0; }

void WorkStop::KeepStopKeysUntil(std::int64_t tick) { StopKeysKeptUntil() = tick; }

WorkStop::WorkStop(const QString& title, const QString& text, Kind kind)
    : title_(title),
      text_(text),
      kind_(kind),
      host_(kind == Kind::OwnWindow ? nullptr : WorkHost()) {
  RunningWork().push_back(this);
  // A work that cannot begin (memory short) is not left among the running,
  // where its stop keys would find it gone.
  try {
    WorkStopKeys::Need(true);
    if (host_) host_->Begun(*this);
  } catch (...) {
    Leave();
    throw;
  }
}

// Its end may come while a failure unwinds the work, when nothing can be
// allocated: nothing thrown here may leave it.
WorkStop::~WorkStop() { Leave(); }

void WorkStop::Leave() noexcept {
  std::vector<WorkStop*>& running = RunningWork();
  running.erase(std::remove(running.begin(), running.end(), this), running.end());
  try {
    if (running.empty()) WorkStopKeys::Need(false);
  } catch (...) {
    // The filter stays, and takes no key while no work runs.
  }
  if (host_) host_->Ended(*this);
}

void WorkStop::SetText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  if (host_) host_->Changed(*this);
}

void WorkStop::SetProgress(std::int64_t done, std::int64_t total) {
  if (done == done_ && total == total_) return;
  done_ = done;
  total_ = total;
  if (host_) host_->Changed(*this);
}

void WorkStop::SetWindow(QWidget* window) { window_ = window; }

QWidget* WorkStop::Window() const { return window_; }

void WorkStop::SetOwner(QWidget* owner) { owner_ = owner; }

QWidget* WorkStop::Owner() const { return owner_; }

void WorkStop::Ask() {
  if (asked_) return;
  asked_ = true;
  // Once the event that asked has been handled: what it calls may end
  // this work.
  if (onAsked_) QTimer::singleShot(0, this, [this] { onAsked_(); });
}

bool WorkStop::Step() {
  if (Stepped()) Stepped()(*this);
  if (!asked_ && (!sinceEvents_.isValid() || sinceEvents_.elapsed() >= Events_Every_Ms))
    LetEventsIn();
  return asked_;
}

void WorkStop::LetEventsIn() {
  struct Aside {
    const std::function<void(bool)>& aside;
    explicit Aside(const std::function<void(bool)>& a) : aside(a) {
      if (aside) aside(true);
    }
    ~Aside() {
      if (aside) aside(false);
    }
  } aside(aside_);
  QCoreApplication::processEvents();
  sinceEvents_.start();
}

WorkStop* WorkStop::Current() {
  const std::vector<WorkStop*>& running = RunningWork();
  return running.empty() ? nullptr : running.back();
}

std::function<void(WorkStop&)>& WorkStop::Stepped() {
  static std::function<void(WorkStop&)> stepped;
  return stepped;
}
