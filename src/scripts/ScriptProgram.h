// The script language's compiled form, shared by the parser that builds it
// and the interpreter that runs it: values, their types, the expression and
// statement trees with every name already resolved (a variable to its slot,
// a drawing member to its binding), and the limits every run keeps.
#pragma once

#include <QtCore/QString>
#include <cstdint>
#include <memory>
#include <vector>

class Objet_Dessin;

namespace Script {

struct Binding;

// Every expression has one type, known when the script compiles. An Object
// is one of the drawing's objects, passed from the call that names it to a
// call that takes it or to one of its fields; no variable holds one and
// nothing computes with it.
enum class Type : std::uint8_t { Integer, Double, String, Boolean, Object, None };

struct Value {
  Type type = Type::Integer;
  std::int64_t i = 0;
  double d = 0;
  bool b = false;
  QString s;
  std::shared_ptr<Objet_Dessin> object;

  static Value Int(std::int64_t v) {
    Value r;
    r.i = v;
    return r;
  }
  static Value Dbl(double v) {
    Value r;
    r.type = Type::Double;
    r.d = v;
    return r;
  }
  static Value Str(QString v) {
    Value r;
    r.type = Type::String;
    r.s = std::move(v);
    return r;
  }
  static Value Bool(bool v) {
    Value r;
    r.type = Type::Boolean;
    r.b = v;
    return r;
  }
  // An object with its index in the drawing's list when it was named, so
  // that a field written through it finds its place in the list again.
  static Value Obj(std::shared_ptr<Objet_Dessin> v, std::int64_t index = 0) {
    Value r;
    r.type = Type::Object;
    r.object = std::move(v);
    r.i = index;
    return r;
  }
  // The number of an Integer or a Double.
  double Number() const { return type == Type::Double ? d : static_cast<double>(i); }
};

// What a run may spend, whatever the script does.
struct Limits {
  static constexpr std::int64_t MaxSteps = 50'000'000;
  static constexpr std::int64_t MaxMilliseconds = 10'000;
  static constexpr int MaxDepth = 256;
  static constexpr qsizetype MaxTextLength = 16 * 1024 * 1024;
  static constexpr std::int64_t MaxObjectsAdded = 1'000'000;
  static constexpr std::int64_t MaxBytes = std::int64_t{1} << 30;
  static constexpr qsizetype MaxSourceBytes = 1024 * 1024;
};

// The compile errors' numbers, as the report shows them.
enum ErrorNumber : int {
  SyntaxError = 1,
  UnknownName = 2,
  TypeMismatch = 3,
  NotInLanguage = 4,
  ArgumentCount = 5,
  AlreadyDeclared = 6,
  BlockNotClosed = 7,
  TooComplex = 8,
  SourceTooLarge = 9,
};

struct CompileError {
  int line = 0;
  int number = 0;
  QString text;
};

enum class Op : std::uint8_t { Add, Sub, Mul, Div, Pow, Eq, Ne, Lt, Le, Gt, Ge, Neg };
enum class Builtin : std::uint8_t { Val, Str, Len, Round, Min, Max, Abs, Sqrt };

struct Expr {
  // Field: args[0] is the object, binding the field read.
  enum class Kind : std::uint8_t {
    Constant,
    Variable,
    Property,
    Unary,
    Binary,
    Builtin,
    Call,
    Field
  };
  Kind kind = Kind::Constant;
  Type type = Type::Integer;
  int line = 0;
  Op op = Op::Add;
  Builtin builtin = Builtin::Val;
  int slot = -1;
  const Binding* binding = nullptr;
  Value constant;
  std::vector<std::unique_ptr<Expr>> args;
  // The longest run of operations nesting one another from here down, as
  // the parser bounds it.
  int run = 0;
};

struct Stmt {
  // AssignField: target is the object whose field (binding) is written.
  enum class Kind : std::uint8_t { Dim, Assign, AssignProperty, AssignField, If, For, While, Call };
  Kind kind = Kind::Dim;
  int line = 0;
  // The variable written (Dim, Assign, For) and its type.
  int slot = -1;
  Type type = Type::Integer;
  const Binding* binding = nullptr;  // AssignProperty, AssignField
  std::unique_ptr<Expr> target;      // AssignField's object
  std::unique_ptr<Expr> value;       // the value, the condition or the first bound
  std::unique_ptr<Expr> limit;       // For's last value
  std::vector<Stmt> body;
};

struct Program {
  std::vector<Stmt> statements;
  int slotCount = 0;
};

}  // namespace Script
