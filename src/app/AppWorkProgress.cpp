#include "app/AppWorkProgress.h"

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QWindow>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>
#include <algorithm>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <vector>

#include "app/MenuDescription.h"
#include "core/Module1.h"
#include "dialogs/DialogRead.h"
#include "dialogs/WorkWindow.h"
#include "document/DocumentHost.h"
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

// The item a command's keys run now: the window's with the keys first, as
// Qt's own matching takes it, then the front drawing's, then any window's.
QAction* WaitingCommandItem(const QKeySequence& keys) {
  QList<QWidget*> first{QApplication::activeWindow()};
  if (WDessin* front = Module1::Activ_FDessin) first << dynamic_cast<QWidget*>(&front->view());
  return WorkWindow::CommandItem(keys, first);
}

// A command whose shortcut was pressed in a work's window, with what it
// would act on then: the drawing in front, and how far that drawing's edits
// had gone. Kept here, not in a timer's copy, so that the runtime's reset
// and the program's end find it, and a command left from one work is never
// run in the middle of a later one.
struct WaitingCommand {
  QKeySequence keys;
  std::uint64_t work = 0;    // the work it was pressed in, by its order of beginning
  bool withDrawing = false;  // a drawing was in front when it was pressed
  QPointer<QWidget> drawingWindow;
  std::int64_t edits = 0;  // its drawing's edits closed by then
};

std::deque<WaitingCommand>& Waiting() {
  static std::deque<WaitingCommand> waiting;
  return waiting;
}

// Works begun in the run: a command waits for the end of the one it was
// pressed in, and one begun after it takes its turn. A work a waiting
// command begins itself (a save's progress) does not count.
std::uint64_t& WorksBegun() {
  static std::uint64_t begun = 0;
  return begun;
}
bool& InWaitingCommand() {
  static bool in = false;
  return in;
}

WDessin* DrawingOf(const QPointer<QWidget>& window) {
  if (!window) return nullptr;
  for (WDessin* d : DocumentHost::instance().Open_Drawings())
    if (d && dynamic_cast<QWidget*>(&d->view()) == window.data()) return d;
  return nullptr;
}

// The top menu that holds the item named so; empty for none.
QString TopMenuOf(const QString& name) {
  QString at = name;
  for (int guard = 0; guard < 8 && !at.isEmpty(); ++guard) {
    const auto& items = MenuDescription::Items();
    const auto it = std::find_if(items.begin(), items.end(),
                                 [&](const MenuDescription::Item& i) { return i.name == at; });
    if (it == items.end()) return {};
    if (it->parent.isEmpty()) return it->name;
    at = it->parent;
  }
  return {};
}

// The menus whose commands act on what is selected or on the last steps
// (Cut, Duplicate, Group, Undo): run after the work changed the drawing,
// they would act on the work's objects rather than on what the user meant.
// The others act on the drawing whole or on the windows (Save, Print, a
// tool, a zoom).
bool ActsOnTheObjects(const QAction& item) {
  const QString top = TopMenuOf(item.objectName());
  return top == QLatin1String("MenuEdit") || top == QLatin1String("MenuAction") ||
         top == QLatin1String("MenuText");
}

QString CaptionOf(const QAction* item, const QKeySequence& keys) {
  if (item) return WorkWindow::Caption(*item);
  const QString arrow = WorkWindow::ArrowCaption(keys);
  return arrow.isEmpty() ? keys.toString(QKeySequence::NativeText) : arrow;
}

// A lone arrow waits as a command does, though no menu item has it: the
// canvas's key handler takes it, nudging the selection or stepping layers.
bool IsArrow(const QKeySequence& keys) { return !WorkWindow::ArrowCaption(keys).isEmpty(); }

void TellNotDone(const QAction* item, const QKeySequence& keys, const QString& why) {
  Services::instance().ShowMessage(
      QStringLiteral("\"%1\" was not done: %2.").arg(CaptionOf(item, keys), why));
}

// Why a waiting command cannot run now, empty when it can.
QString WhyNot(const WaitingCommand& c, const QAction* item) {
  if (c.work != WorksBegun()) return QStringLiteral("another work began before its turn");
  if (c.withDrawing) {
    WDessin* drawing = DrawingOf(c.drawingWindow);
    if (!drawing) return QStringLiteral("its drawing was closed before its turn");
    if (drawing != Module1::Activ_FDessin)
      return QStringLiteral("its drawing is no longer the one in front");
    const bool onTheObjects = item ? ActsOnTheObjects(*item) : IsArrow(c.keys);
    if (onTheObjects && drawing->Edit_Log().closes != c.edits)
      return QStringLiteral("the work changed the drawing after it was pressed");
  }
  if (IsArrow(c.keys)) {
    if (!c.withDrawing) return QStringLiteral("no drawing was in front when it was pressed");
    return {};
  }
  if (!item || !item->isEnabled())
    return QStringLiteral("it cannot be done now that the work has ended");
  return {};
}

void RunWaitingCommands();

// One turn at a time is asked of the event loop, whatever number of works
// ended meanwhile.
bool& TurnAsked() {
  static bool asked = false;
  return asked;
}

void RunWaitingCommandsLater(int ms) {
  if (TurnAsked()) return;
  TurnAsked() = true;
  QTimer::singleShot(ms, qApp, [] {
    TurnAsked() = false;
    RunWaitingCommands();
  });
}

// The commands whose shortcuts were pressed while a work ran, its window
// saying they wait for its end: run then, each once, in order, as its
// shortcut would run it (the menus' enabling first), once no question or
// other work is in front, and each on what it was pressed for; one that
// cannot run so is told, never dropped without a word.
void RunWaitingCommands() {
  if (Waiting().empty()) return;
  if (QApplication::activeModalWidget() || WorkStop::Current() || WorkStop::Spanning() ||
      InWaitingCommand()) {
    RunWaitingCommandsLater(50);
    return;
  }
  const WaitingCommand command = Waiting().front();
  Waiting().pop_front();
  Guarded("Work:WaitingCommand", [&] {
    MenuBar::Event_MenuBarSelected();
    QAction* item = WaitingCommandItem(command.keys);
    const QString why = WhyNot(command, item);
    if (!why.isEmpty()) {
      TellNotDone(item, command.keys, why);
      return;
    }
    InWaitingCommand() = true;
    if (item) {
      item->trigger();
      return;
    }
    // The arrow reaches its drawing's window as its press did, let go at
    // once: one nudge, its undo step taken when the key is seen up.
    QWidget* window = command.drawingWindow.data();
    const QKeyCombination keys = command.keys[0];
    QKeyEvent press(QEvent::KeyPress, keys.key(), keys.keyboardModifiers());
    QKeyEvent release(QEvent::KeyRelease, keys.key(), keys.keyboardModifiers());
    QApplication::sendEvent(window, &press);
    if (command.drawingWindow) QApplication::sendEvent(window, &release);
  });
  InWaitingCommand() = false;
  if (!Waiting().empty()) RunWaitingCommandsLater(0);
}

// What the program was when a span began (WorkStop::Span): a command its
// keys asked for meanwhile is known to act on that, whenever its keys
// reached the program.
struct SpanStart {
  std::uint64_t work = 0;
  bool withDrawing = false;
  QPointer<QWidget> drawingWindow;
  std::int64_t edits = 0;
};
SpanStart& TheSpan() {
  static SpanStart span;
  return span;
}

// The command of keys pressed during work waits for its end, once per work,
// with what it would act on: what the span began with, else what is in
// front now.
void Record(const QKeySequence& keys, std::uint64_t work) {
  for (const WaitingCommand& c : Waiting())
    if (c.work == work && c.keys == keys) return;
  WaitingCommand c{keys, work, false, nullptr, 0};
  if (WorkStop::Spanning()) {
    const SpanStart& span = TheSpan();
    c.withDrawing = span.withDrawing;
    c.drawingWindow = span.drawingWindow;
    c.edits = span.edits;
  } else if (WDessin* front = Module1::Activ_FDessin) {
    c.withDrawing = true;
    c.drawingWindow = dynamic_cast<QWidget*>(&front->view());
    c.edits = front->Edit_Log().closes;
  }
  Waiting().push_back(std::move(c));
}

bool IsTextEntry(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
         qobject_cast<const QTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

bool IsPointerInput(QEvent::Type t) {
  switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: return true;
    default: return false;
  }
}

// The program's window an event is given to: a widget's, or the window
// system's window of one.
QWidget* WindowOfReceiver(QObject* receiver) {
  if (auto* w = qobject_cast<QWidget*>(receiver)) return w->window();
  if (auto* handle = qobject_cast<QWindow*>(receiver))
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->windowHandle() == handle) return top;
  return nullptr;
}

// The input of a span, in every window but the work's own and a question
// put meanwhile: a command's keys wait for the end, told (in the work's
// window when it shows), and every other press, click or move does
// nothing, as under a modal window.
class SpanInput : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    const bool key = type == QEvent::KeyPress || type == QEvent::ShortcutOverride;
    if (!key && !IsPointerInput(type)) return QObject::eventFilter(watched, event);
    QWidget* top = WindowOfReceiver(watched);
    if (!top) return QObject::eventFilter(watched, event);
    WorkStop* work = WorkStop::Current();
    if (work && top == work->Window()) return QObject::eventFilter(watched, event);
    if (QWidget* modal = QApplication::activeModalWidget(); modal && top == modal)
      return QObject::eventFilter(watched, event);
    event->accept();  // a shortcut check taken: no shortcut runs
    if (!key) return true;
    const auto& press = static_cast<const QKeyEvent&>(*event);
    QKeySequence keys = WorkWindow::HeldKeys(press);
    // Delete and Backspace in a field are its own.
    const QWidget* target = qobject_cast<QWidget*>(watched);
    if (!target) target = top->focusWidget();
    if (press.modifiers() == Qt::NoModifier && IsTextEntry(target)) keys = {};
    if (keys.isEmpty() || press.isAutoRepeat()) return true;
    // The press after its own shortcut check: one command.
    if (type == QEvent::KeyPress && checked_ == keys) {
      checked_ = {};
      return true;
    }
    checked_ = type == QEvent::ShortcutOverride ? keys : QKeySequence();
    auto* shown = work ? dynamic_cast<WorkWindow*>(work->Window()) : nullptr;
    if (shown) {
      shown->Hold(keys);
    } else if (WorkWindow::CommandItem(keys) || IsArrow(keys)) {
      Record(keys, TheSpan().work);
      Services::instance().Beep();
    }
    return true;
  }

 private:
  QKeySequence checked_;
};

// Lets in the input waiting for the program, the span's filter taking it:
// the window system hands over what it holds first.
void LetSpanInputIn() {
  QGuiApplication::sync();
  QCoreApplication::processEvents();
}

}  // namespace

bool CommandsWaiting() { return !Waiting().empty(); }

void TellWaitingAtTheEnd() {
  while (!Waiting().empty()) {
    const WaitingCommand command = Waiting().front();
    Waiting().pop_front();
    Guarded("Work:WaitingCommand", [&] {
      TellNotDone(WaitingCommandItem(command.keys), command.keys,
                  QStringLiteral("the program ended before its turn"));
    });
  }
}

void Forget() { Waiting().clear(); }

namespace {

class WorkHost : public WorkStop::Host {
 public:
  void Begun(WorkStop& work) override {
    Retire();
    // A span's own work is the span's: the commands pressed before it
    // showed wait for the same end.
    if (!WorkStop::Spanning() && !InWaitingCommand()) ++WorksBegun();
    Shown shown{&work, nullptr, {}, QApplication::activeWindow()};
    // The front drawing's work (its print, a page it paints): Escape in its
    // window stops it too.
    if (WDessin* front = Module1::Activ_FDessin)
      work.SetOwner(dynamic_cast<QWidget*>(&front->view()));
    // The keys made while the span let no events in are taken before the
    // work's window holds the program: the window system would drop those
    // given to the windows behind it. Escape among them stops the work.
    if (WorkStop::Spanning() && work.kind() == WorkStop::Kind::Holding) LetSpanInputIn();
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
      shown.window->Pressed = [serial = WorksBegun()](const QKeySequence& keys) {
        Record(keys, serial);
      };
      // What was pressed before it showed is told there too.
      if (WorkStop::Spanning()) {
        QList<QKeySequence> before;
        for (const WaitingCommand& c : Waiting())
          if (c.work == WorksBegun()) before << c.keys;
        for (const QKeySequence& keys : before) shown.window->Hold(keys, false);
      }
      work.SetWindow(shown.window.get());
      shown.window->show();
      shown.window->raise();
      // The keys go to it, not to the drawing behind it.
      shown.window->activateWindow();
    }
    // Room for every shown window to wait in, had now: its end, which may
    // come while memory is short, allocates nothing.
    left_.reserve(left_.size() + shown_.size() + 1);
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

  // Out of the list first, which cannot fail; the window's work after. A
  // failure may be unwinding the work, memory spent: Qt's own code then
  // fails without throwing, so the window forgets the work and waits for
  // the event loop's next turn (Retire); a window put away otherwise that
  // fails on the way waits the same.
  void Ended(WorkStop& work) noexcept override {
    const auto it =
        std::find_if(shown_.begin(), shown_.end(), [&](const Shown& s) { return s.work == &work; });
    if (it == shown_.end()) return;
    Shown shown = std::move(*it);
    shown_.erase(it);
    const bool unwinding = std::uncaught_exceptions() > 0;
    if (shown.window) {
      shown.window->Forget();
      if (unwinding) {
        Left(std::move(shown.window));
        return;
      }
      try {
        PutAway(shown);
      } catch (...) {
        if (shown.window) Left(std::move(shown.window));
      }
      return;
    }
    // The reading's window keeps the work's words until its own next.
    if (unwinding) return;
    try {
      if (DialogRead::Exists()) {
        DialogRead::Instance().Label2.SetText(shown.previous);
        DialogRead::Instance().Refresh();
      }
    } catch (...) {
    }
  }

  void SpanBegun() override {
    SpanStart& span = TheSpan();
    span = SpanStart{};
    if (!InWaitingCommand()) ++WorksBegun();
    span.work = WorksBegun();
    if (WDessin* front = Module1::Activ_FDessin) {
      span.withDrawing = true;
      span.drawingWindow = dynamic_cast<QWidget*>(&front->view());
      span.edits = front->Edit_Log().closes;
    }
    spanInput_ = std::make_unique<SpanInput>();
    qApp->installEventFilter(spanInput_.get());
  }

  void SpanEnded(bool letIn) noexcept override {
    try {
      if (letIn && std::uncaught_exceptions() == 0) LetSpanInputIn();
    } catch (...) {
    }
    if (spanInput_) qApp->removeEventFilter(spanInput_.get());
    spanInput_.reset();
    try {
      if (!Waiting().empty()) RunWaitingCommandsLater(0);
    } catch (...) {
    }
  }

  // A window that waits to be put away: at every turn of the event loop.
  void Retire() noexcept {
    if (left_.empty()) return;
    bool retired = false;
    for (auto it = left_.begin(); it != left_.end();) {
      Shown shown{nullptr, std::move(*it), {}, nullptr};
      try {
        PutAway(shown);
        retired = true;
      } catch (...) {
      }
      if (shown.window) {
        *it++ = std::move(shown.window);
      } else {
        it = left_.erase(it);
      }
    }
    // Commands pressed in it waited for its work's end.
    try {
      if (retired && !Waiting().empty()) RunWaitingCommandsLater(0);
    } catch (...) {
    }
  }

  // At the program's end the windows kept go with the application.
  ~WorkHost() override {
    for (std::unique_ptr<WorkWindow>& w : left_) (void)w.release();
  }

 private:
  struct Shown {
    WorkStop* work;
    std::unique_ptr<WorkWindow> window;  // none: shown in the reading's window
    QString previous;                    // the reading's words it covered
    QPointer<QWidget> before;            // the window that had the keys
  };

  // Hides the ended work's window and lets it go from the event loop (the
  // work may end inside one of its own events), gives the keys back and
  // lets the commands that waited for it run.
  void PutAway(Shown& shown) {
    QWidget* window = shown.window.get();
    // The keys are given back only when the window had them, or none of
    // the program's windows has (the system has not yet said it took
    // them): a window the user went to meanwhile keeps them.
    const QWidget* active = QApplication::activeWindow();
    const bool hadKeys = !active || active == window || !active->isVisible();
    const bool waiting = !shown.window->Waiting().isEmpty();
    window->hide();
    window->deleteLater();
    shown.window.release();
    if (hadKeys)
      if (QWidget* back = KeysGoBackTo(shown.before)) back->activateWindow();
    // From the event loop: what ended the work (its stop's message) comes
    // first.
    if (waiting) RunWaitingCommandsLater(0);
  }

  // Kept without allocating, in the room its beginning had (Begun), never
  // deleted here: the work may have ended inside one of the window's own
  // events.
  void Left(std::unique_ptr<WorkWindow> window) noexcept { left_.push_back(std::move(window)); }

  Shown* Find(const WorkStop& work) {
    const auto it =
        std::find_if(shown_.begin(), shown_.end(), [&](const Shown& s) { return s.work == &work; });
    return it == shown_.end() ? nullptr : &*it;
  }

  std::vector<Shown> shown_;
  std::unique_ptr<SpanInput> spanInput_;
  // The windows that wait to be put away; its room is never less than they
  // and the shown ones together.
  std::vector<std::unique_ptr<WorkWindow>> left_;
};

}  // namespace

void Install() {
  static WorkHost host;
  WorkStop::SetHost(&host);
  // A window whose work ended while memory was short is put away at the
  // event loop's next turn: connected once, so that nothing need be
  // allocated then.
  static bool watching = false;
  if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance(); loop && !watching) {
    watching = true;
    QObject::connect(loop, &QAbstractEventDispatcher::awake, [] { host.Retire(); });
    QObject::connect(loop, &QAbstractEventDispatcher::aboutToBlock, [] { host.Retire(); });
  }
}

}  // namespace AppWorkProgress
