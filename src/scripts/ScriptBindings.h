// What a script reaches of its drawing, and nothing more: one allowlist of
// the drawing's properties (read, or read and write) and operations (the
// object factory in both forms and a few helpers), each by its name, with
// its parameter types. The compiler resolves every name against a table;
// a name that is not in it does not compile. Files, printing, export,
// import, closing, quitting and the clipboard are not in it.
#pragma once

#include <QtCore/QString>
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
  // What laying out the run's texts took: their first paint takes as long
  // again once the run ends, so it counts against the run's time, and a run
  // stopped at its bound leaves a drawing that shows within the bound.
  std::int64_t layoutMilliseconds = 0;
};

// A failure the script caused (a refused argument, an overflow, a bound
// reached): the run stops and the error is reported with its line.
struct RuntimeError {
  QString message;
};

struct Binding {
  enum class Kind { Property, Method };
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
};

using BindingTable = std::vector<Binding>;

// The drawing's allowlist.
const BindingTable& DrawingBindings();

// The property of that name (arity < 0) or the method of that name taking
// arity arguments; null when none. Names ignore case.
const Binding* FindBinding(const BindingTable& table, const QString& name, int arity);
// Whether any entry has that name.
bool HasBinding(const BindingTable& table, const QString& name);

}  // namespace Script
