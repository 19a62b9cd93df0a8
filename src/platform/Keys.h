// Keys and modifiers. The program's logic speaks of the program's own
// key codes (123 left, 124 right, 125 down, 126 up, ...) and of the Command,
// Option, Control and Shift modifiers; this is the one place where Qt's keys
// and modifiers become those.
#pragma once

#include <Qt>
#include <QtCore/QObject>
#include <QtCore/QSet>

class QKeyEvent;
class QMouseEvent;

namespace Keys {

// The program's key codes (physical positions of a US layout).
enum Code : int {
  KeyA = 0,
  KeyS = 1,
  KeyD = 2,
  KeyF = 3,
  KeyH = 4,
  KeyG = 5,
  KeyZ = 6,
  KeyX = 7,
  KeyC = 8,
  KeyV = 9,
  KeyB = 11,
  KeyQ = 12,
  KeyW = 13,
  KeyE = 14,
  KeyR = 15,
  KeyY = 16,
  KeyT = 17,
  Key1 = 18,
  Key2 = 19,
  Key3 = 20,
  Key4 = 21,
  Key6 = 22,
  Key5 = 23,
  KeyEqual = 24,
  Key9 = 25,
  Key7 = 26,
  KeyMinus = 27,
  Key8 = 28,
  Key0 = 29,
  KeyRightBracket = 30,
  KeyO = 31,
  KeyU = 32,
  KeyLeftBracket = 33,
  KeyI = 34,
  KeyP = 35,
  Return = 36,
  KeyL = 37,
  KeyJ = 38,
  KeyQuote = 39,
  KeyK = 40,
  KeySemicolon = 41,
  KeyBackslash = 42,
  KeyComma = 43,
  KeySlash = 44,
  KeyN = 45,
  KeyM = 46,
  KeyPeriod = 47,
  Tab = 48,
  Space = 49,
  KeyGrave = 50,
  Delete = 51,
  Escape = 53,
  Command = 55,
  Shift = 56,
  CapsLock = 57,
  Option = 58,
  Control = 59,
  KeypadDecimal = 65,
  KeypadMultiply = 67,
  KeypadPlus = 69,
  KeypadClear = 71,
  KeypadDivide = 75,
  KeypadEnter = 76,
  KeypadMinus = 78,
  KeypadEquals = 81,
  Keypad0 = 82,
  Keypad1 = 83,
  Keypad2 = 84,
  Keypad3 = 85,
  Keypad4 = 86,
  Keypad5 = 87,
  Keypad6 = 88,
  Keypad7 = 89,
  Keypad8 = 91,
  Keypad9 = 92,
  F5 = 96,
  F6 = 97,
  F7 = 98,
  F3 = 99,
  F8 = 100,
  F9 = 101,
  F11 = 103,
  F13 = 105,
  F14 = 107,
  F10 = 109,
  F12 = 111,
  F15 = 113,
  Help = 114,
  Home = 115,
  PageUp = 116,
  ForwardDelete = 117,
  F4 = 118,
  End = 119,
  F2 = 120,
  PageDown = 121,
  F1 = 122,
  Left = 123,
  Right = 124,
  Down = 125,
  Up = 126,
  Unknown = -1
};

// The program's code for a Qt key; keypad tells the keypad keys
// apart. Unknown (-1) when there is none.
int FromQt(int qtKey, bool keypad = false);

// The program's modifiers. Command is Ctrl, Option is Alt; the program's
// Control key is Meta here (its contextual click is a right click).
struct Modifiers {
  bool command = false;
  bool shift = false;
  bool option = false;
  bool control = false;

  static Modifiers FromQt(Qt::KeyboardModifiers m);
  // Written out: a few files are compiled as C++17 in the fuzz build.
  bool operator==(const Modifiers& o) const {
    return command == o.command && shift == o.shift && option == o.option && control == o.control;
  }
};

// True while the Option (Alt) or the Command key is held at this moment.
bool IsAlt_Option_Command_KeyDown();

// A contextual click: the right button, or the left one with Control held.
bool IsContextualClick(Qt::MouseButton button, Qt::KeyboardModifiers m);

// While an input event is handled, the modifiers held are those the event
// carries: a quick click with Shift whose key is released before the handler
// asks would otherwise lose its Shift. Outside such a scope the keyboard is
// asked (Services::CurrentModifiers).
class EventModifiers {
 public:
  explicit EventModifiers(Qt::KeyboardModifiers m);
  ~EventModifiers();
  EventModifiers(const EventModifiers&) = delete;
  EventModifiers& operator=(const EventModifiers&) = delete;

  // The modifiers of the event being handled; null outside any.
  static const Modifiers* Current();

 private:
  Modifiers modifiers_;
  const EventModifiers* previous_;
};

// Which keys are down now, kept from key events, for the tools that ask
// (an arrow held, the quote key). Auto-repeat releases are ignored;
// everything is released when the application loses focus. A release the
// program never saw (a dialog that closed on the press) leaves a key down:
// no stop of long work reads it (platform/WorkStop.h).
class KeyState : public QObject {
 public:
  static KeyState& instance();

  bool IsDown(int code) const { return down_.contains(code); }
  void Press(int code) { down_.insert(code); }
  void Release(int code) { down_.remove(code); }
  void ReleaseAll() { down_.clear(); }

  // Feeds a key event; returns the program's code.
  int Track(const QKeyEvent& event);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  KeyState() = default;
  QSet<int> down_;
};

// Installs the key-state tracker on the application.
void InstallTracker();

}  // namespace Keys
