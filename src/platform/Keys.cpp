/*
 * Turns Qt's keys and modifiers into the program's own codes and remembers which keys are down.
 * Once InstallTracker has run, the application's events pass through KeyState's filter, which
 * translates each key event with the two tables and records the press or release. Separately,
 * EventModifiers objects form a stack through their previous_ pointers, so code running inside an
 * event can ask for that event's modifiers. Keys and modifiers share one mapping: Qt's Control is
 * Command here, Alt is Option and Meta is Control.
 */
#include "platform/Keys.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtGui/QKeyEvent>

#include "platform/Services.h"

namespace Keys {

namespace {

// Several Qt keys may share a code: Key_Tab and Key_Backtab, which Qt reports for Shift+Tab, both
// give Tab. Backspace gives Delete, while Qt's Delete gives ForwardDelete.
const QHash<int, int>& MainTable() {
  static const QHash<int, int> table = {
      {Qt::Key_A, KeyA},
      {Qt::Key_B, KeyB},
      {Qt::Key_C, KeyC},
      {Qt::Key_D, KeyD},
      {Qt::Key_E, KeyE},
      {Qt::Key_F, KeyF},
      {Qt::Key_G, KeyG},
      {Qt::Key_H, KeyH},
      {Qt::Key_I, KeyI},
      {Qt::Key_J, KeyJ},
      {Qt::Key_K, KeyK},
      {Qt::Key_L, KeyL},
      {Qt::Key_M, KeyM},
      {Qt::Key_N, KeyN},
      {Qt::Key_O, KeyO},
      {Qt::Key_P, KeyP},
      {Qt::Key_Q, KeyQ},
      {Qt::Key_R, KeyR},
      {Qt::Key_S, KeyS},
      {Qt::Key_T, KeyT},
      {Qt::Key_U, KeyU},
      {Qt::Key_V, KeyV},
      {Qt::Key_W, KeyW},
      {Qt::Key_X, KeyX},
      {Qt::Key_Y, KeyY},
      {Qt::Key_Z, KeyZ},
      {Qt::Key_0, Key0},
      {Qt::Key_1, Key1},
      {Qt::Key_2, Key2},
      {Qt::Key_3, Key3},
      {Qt::Key_4, Key4},
      {Qt::Key_5, Key5},
      {Qt::Key_6, Key6},
      {Qt::Key_7, Key7},
      {Qt::Key_8, Key8},
      {Qt::Key_9, Key9},
      {Qt::Key_Equal, KeyEqual},
      {Qt::Key_Minus, KeyMinus},
      {Qt::Key_BracketRight, KeyRightBracket},
      {Qt::Key_BracketLeft, KeyLeftBracket},
      {Qt::Key_Apostrophe, KeyQuote},
      {Qt::Key_Semicolon, KeySemicolon},
      {Qt::Key_Backslash, KeyBackslash},
      {Qt::Key_Comma, KeyComma},
      {Qt::Key_Slash, KeySlash},
      {Qt::Key_Period, KeyPeriod},
      {Qt::Key_QuoteLeft, KeyGrave},
      {Qt::Key_Return, Return},
      {Qt::Key_Enter, KeypadEnter},
      {Qt::Key_Tab, Tab},
      {Qt::Key_Backtab, Tab},
      {Qt::Key_Space, Space},
      {Qt::Key_Backspace, Delete},
      {Qt::Key_Escape, Escape},
      {Qt::Key_Control, Command},
      {Qt::Key_Shift, Shift},
      {Qt::Key_CapsLock, CapsLock},
      {Qt::Key_Alt, Option},
      {Qt::Key_Meta, Control},
      {Qt::Key_F1, F1},
      {Qt::Key_F2, F2},
      {Qt::Key_F3, F3},
      {Qt::Key_F4, F4},
      {Qt::Key_F5, F5},
      {Qt::Key_F6, F6},
      {Qt::Key_F7, F7},
      {Qt::Key_F8, F8},
      {Qt::Key_F9, F9},
      {Qt::Key_F10, F10},
      {Qt::Key_F11, F11},
      {Qt::Key_F12, F12},
      {Qt::Key_F13, F13},
      {Qt::Key_F14, F14},
      {Qt::Key_F15, F15},
      {Qt::Key_Help, Help},
      {Qt::Key_Home, Home},
      {Qt::Key_PageUp, PageUp},
      {Qt::Key_Delete, ForwardDelete},
      {Qt::Key_End, End},
      {Qt::Key_PageDown, PageDown},
      {Qt::Key_Left, Left},
      {Qt::Key_Right, Right},
      {Qt::Key_Down, Down},
      {Qt::Key_Up, Up},
      {Qt::Key_Clear, KeypadClear},
  };
  return table;
}

// Holds just the keys whose code differs on the keypad, or that belong to it; FromQt looks up the
// rest in MainTable.
const QHash<int, int>& KeypadTable() {
  static const QHash<int, int> table = {
      {Qt::Key_0, Keypad0},
      {Qt::Key_1, Keypad1},
      {Qt::Key_2, Keypad2},
      {Qt::Key_3, Keypad3},
      {Qt::Key_4, Keypad4},
      {Qt::Key_5, Keypad5},
      {Qt::Key_6, Keypad6},
      {Qt::Key_7, Keypad7},
      {Qt::Key_8, Keypad8},
      {Qt::Key_9, Keypad9},
      {Qt::Key_Period, KeypadDecimal},
      {Qt::Key_Comma, KeypadDecimal},
      {Qt::Key_Asterisk, KeypadMultiply},
      {Qt::Key_Plus, KeypadPlus},
      {Qt::Key_Slash, KeypadDivide},
      {Qt::Key_Minus, KeypadMinus},
      {Qt::Key_Equal, KeypadEquals},
      {Qt::Key_Enter, KeypadEnter},
      {Qt::Key_Clear, KeypadClear},
  };
  return table;
}

}  // namespace

// Key_7 gives Keypad7 with keypad set and Key7 without. Key_Home with keypad set is not in the
// keypad table, so it falls through to Home; a key in neither table gives Unknown.
int FromQt(int qtKey, bool keypad) {
  if (keypad) {
    auto it = KeypadTable().constFind(qtKey);
    if (it != KeypadTable().constEnd()) return it.value();
  }
  return MainTable().value(qtKey, Unknown);
}

// Must agree with the modifier keys in MainTable, or a held key and its modifier flag would tell
// different stories.
Modifiers Modifiers::FromQt(Qt::KeyboardModifiers m) {
  Modifiers r;
  r.command = m.testFlag(Qt::ControlModifier);
  r.shift = m.testFlag(Qt::ShiftModifier);
  r.option = m.testFlag(Qt::AltModifier);
  r.control = m.testFlag(Qt::MetaModifier);
  return r;
}

namespace {
// Returns the pointer itself by reference, so the constructor and destructor below can replace it.
const EventModifiers*& CurrentEvent() {
  static const EventModifiers* current = nullptr;
  return current;
}
}  // namespace

// previous_ takes the enclosing event's entry before the body overwrites it. Nested objects must
// end in reverse order, as locals do, for the destructor to restore the right one.
EventModifiers::EventModifiers(Qt::KeyboardModifiers m)
    : modifiers_(Modifiers::FromQt(m)), previous_(CurrentEvent()) {
  CurrentEvent() = this;
}

EventModifiers::~EventModifiers() { CurrentEvent() = previous_; }

// Null outside any event; otherwise the pointer lasts no longer than the innermost EventModifiers
// object.
const Modifiers* EventModifiers::Current() {
  return CurrentEvent() ? &CurrentEvent()->modifiers_ : nullptr;
}

// Asks Services for the modifiers rather than reading EventModifiers::Current, so it needs no
// event in progress. Shift or control alone does not count.
bool IsAlt_Option_Command_KeyDown() {
  const Modifiers m = Services::instance().CurrentModifiers();
  return m.option || m.command;
}

// The right button counts whatever the modifiers; the left one needs Meta, which is this program's
// Control.
bool IsContextualClick(Qt::MouseButton button, Qt::KeyboardModifiers m) {
  return button == Qt::RightButton || (button == Qt::LeftButton && m.testFlag(Qt::MetaModifier));
}

KeyState& KeyState::instance() {
  static KeyState* state = new KeyState;  // lives as long as the process
  return *state;
}

// The code is returned for any event type, but only presses and final releases change the state.
// Auto-repeat may send releases while the key is still held, and those are passed over so that it
// stays down.
int KeyState::Track(const QKeyEvent& event) {
  const int code = FromQt(event.key(), event.modifiers().testFlag(Qt::KeypadModifier));
  if (code == Unknown) return code;
  if (event.type() == QEvent::KeyPress) {
    Press(code);
  } else if (event.type() == QEvent::KeyRelease && !event.isAutoRepeat()) {
    Release(code);
  }
  return code;
}

bool KeyState::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      // A key event reaches the filter once per widget it propagates to;
      // pressing and releasing are idempotent, so that does no harm.
      Track(*static_cast<QKeyEvent*>(event));
      break;
    // Releases that happen while another application is active do not arrive here, so keys held at
    // the switch would otherwise stay down.
    case QEvent::ApplicationDeactivate: ReleaseAll(); break;
    default: break;
  }
  // The base filter returns false, so the event still reaches its receiver.
  return QObject::eventFilter(watched, event);
}

// Needs the application object to exist already; without one nothing is installed.
void InstallTracker() {
  if (QCoreApplication* app = QCoreApplication::instance())
    app->installEventFilter(&KeyState::instance());
}

}  // namespace Keys
