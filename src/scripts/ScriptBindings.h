// What a script reaches of its drawing, and nothing more: one allowlist of
// the drawing's properties (read, or read and write), its operations (the
// object factory in both forms, the selection, grouping and moving, and a
// few queries and helpers) and the fields of an object a script may set,
// each by its name, with its parameter types. The compiler resolves every
// name against a table; a name that is not in it does not compile. Files,
// printing, export, import, closing, quitting, the converter and the
// clipboard are not in it.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <vector>

#include "objects/Objet_Dessin.h"
#include "platform/RuntimeFailure.h"
#include "scripts/ScriptProgram.h"

class WDessin;

namespace Script {

// A run's hold on its drawing: the objects the run added, in the order it
// added them, which the adoption places afterwards.
struct RunContext {
  explicit RunContext(WDessin& drawing) : w(drawing) {}
  WDessin& w;
  std::vector<Ref<Objet_Dessin>> created;
  // An operation changed objects the run did not add (a polygon extended,
  // a text replaced): the undo step then keeps the whole drawing.
  bool changedOthers = false;
  // The most statements and loop passes the run may take, the time it may
  // last and the memory it may make (texts and objects).
  std::int64_t maxSteps = Limits::MaxSteps;
  std::int64_t maxMilliseconds = Limits::MaxMilliseconds;
  std::int64_t maxBytes = Limits::MaxBytes;
  std::int64_t maxObjects = Limits::MaxObjectsAdded;
  // The bytes the run has made in the drawing (its objects, the points and
  // texts it added to others), as the bindings count them; the interpreter
  // adds what its own values hold and keeps the sum within maxBytes. The
  // count is the run's own, so that it holds whatever allocator runs below.
  std::int64_t bytesInDrawing = 0;
  // The milliseconds since the run started; the machine's steady clock when
  // unset (a test hands one that it moves itself).
  std::function<std::int64_t()> clock = New_Clock ? New_Clock() : nullptr;
  // The clock each new run takes, when set: the test programs count the
  // run's readings of it instead, so that its time bound does not depend on
  // how fast the machine runs the script.
  inline static std::function<std::function<std::int64_t()>()> New_Clock;
  // What an operation would have shown in a message box, shown once the
  // run's edit has closed.
  QStringList messages;
  // What laying out the run's texts took, on the run's clock: their first
  // paint takes as long again once the run ends, so it counts against the
  // run's time, and a run stopped at its bound leaves a drawing that shows
  // within the bound.
  std::int64_t layoutMilliseconds = 0;
  // A run still going after this long, on its clock, is long work: its
  // progress shows in a window of its own (modal), the windows paint, and
  // its Cancel, Escape or Ctrl+period stop it (platform/WorkStop.h).
  std::int64_t showAfterMilliseconds = 500;
  // The script's name, for that window's title; empty when it has none.
  QString name;
  // The line of the statement running, which what an operation tells names
  // as the run's errors do.
  int line = 0;
};

// A failure the script caused (a refused argument, an overflow, a bound
// reached), or the user's stop: the run ends and is reported with its line.
struct RuntimeError {
  QString message;
  bool stopped = false;
};

struct Binding {
  // A Field is read and written on an object (Liste_Objet(n).isSelected).
  enum class Kind { Property, Method, Field };
  QString name;
  Kind kind = Kind::Property;
  // A property's type; a method's result (None: it gives no value).
  Type type = Type::None;
  bool writable = false;
  std::vector<Type> params;
  std::function<Value(WDessin&)> get;
  std::function<void(WDessin&, const Value&)> set;
  // Called with the arguments already of the parameters' types (Doubles
  // finite, Integers in range).
  std::function<Value(RunContext&, const std::vector<Value>&)> call;
  // A field's reading and writing, given the object (a checked one: still
  // at its index in the drawing's list).
  std::function<Value(RunContext&, Objet_Dessin&)> fieldGet;
  std::function<void(RunContext&, std::int64_t index, const Value&)> fieldSet;
};

using BindingTable = std::vector<Binding>;

// The drawing's allowlist.
const BindingTable& DrawingBindings();

// The property of that name (arity < 0) or the method of that name taking
// arity arguments; null when none. Names ignore case.
const Binding* FindBinding(const BindingTable& table, const QString& name, int arity);
// The object field of that name; null when none.
const Binding* FindField(const BindingTable& table, const QString& name);
// Whether any entry has that name.
bool HasBinding(const BindingTable& table, const QString& name);

}  // namespace Script
