#include "scripts/ScriptInterpreter.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QLocale>
#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "document/WDessin.h"
#include "platform/Numbers.h"
#include "platform/WorkPace.h"
#include "platform/WorkStop.h"

namespace Script {

namespace {

[[noreturn]] void Stop(const QString& message) { throw RuntimeError{message}; }

// The clock is read once this much work has been done: an operation counts
// one, a text joined or compared one for every kilo-character, a drawing
// call as much as a reading, so that no stretch between two readings takes
// more than a few milliseconds.
constexpr std::int64_t kWorkPerReading = 1024;
// Within a drawing call that runs long (a replacement through a long text,
// a pass over every object), the clock is read once this many of its
// characters or objects have been looked at: a few hundredths of a second
// at most.
constexpr std::int64_t kCallWorkPerReading = 16384;
// How often a run shown as long work tells its progress, on its clock.
constexpr std::int64_t kShowEveryMs = 100;

// What a text of the run holds: its characters and the head of its block.
std::int64_t RunTextBytes(const QString& s) {
  return 32 + 2 * static_cast<std::int64_t>(s.capacity());
}

std::int64_t AddChecked(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  if (__builtin_add_overflow(a, b, &r)) Stop("Overflow");
  return r;
}
std::int64_t SubChecked(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  if (__builtin_sub_overflow(a, b, &r)) Stop("Overflow");
  return r;
}
std::int64_t MulChecked(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  if (__builtin_mul_overflow(a, b, &r)) Stop("Overflow");
  return r;
}

// A Double made an Integer: rounded, halves away from zero; beyond 64 bits
// (or not a number) it overflows.
std::int64_t ToInteger(double v) {
  const double r = std::round(v);
  if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) Stop("Overflow");
  return static_cast<std::int64_t>(r);
}

Value Convert(const Value& v, Type target) {
  if (v.type == target) return v;
  switch (target) {
    case Type::Integer:
      return Value::Int(ToInteger(v.type == Type::Boolean ? (v.b ? 1 : 0) : v.Number()));
    case Type::Double: return Value::Dbl(v.Number());
    case Type::Boolean: return Value::Bool(v.Number() != 0);
    default: Stop("Type mismatch");
  }
}

class Machine {
 public:
  Machine(const Program& program, RunContext& context)
      : line(context.line),
        program_(program),
        context_(context),
        vars_(static_cast<size_t>(program.slotCount)) {
    timer_.start();
  }

  void Run() { Exec(program_.statements); }
  // The line of the statement running, the context's.
  int& line;

 private:
  void Step() {
    if (++steps_ > context_.maxSteps) Stop("The script ran too long");
    Work(1);
  }

  void Work(std::int64_t units) {
    work_ += units;
    if (work_ >= kWorkPerReading) Check();
  }

  std::int64_t Now() const { return context_.clock ? context_.clock() : timer_.elapsed(); }

  // The run's bound of time, and its stop once it is long work.
  void Check() {
    work_ = 0;
    const std::int64_t now = Now();
    if (now + context_.layoutMilliseconds > context_.maxMilliseconds)
      Stop("The script ran too long");
    Serve(now);
  }

  // A run that lasts shows its progress in a window of its own, modal, so
  // that nothing else changes the drawing meanwhile; the events run between
  // its steps (its window and the drawing paint), and its Cancel, Escape
  // or Ctrl+period pressed meanwhile stop it, as the drawing's closing does.
  void Serve(std::int64_t now) {
    const WDessin& w = context_.w;
    if (w.script.Scripter1.StopAsked) Stopped();
    if (!stop_) {
      if (now < context_.showAfterMilliseconds) return;
      stop_.emplace(context_.name.isEmpty() ? QStringLiteral("Running a script")
                                            : QStringLiteral("Running \"%1\"").arg(context_.name),
                    Progress());
      shownAt_ = now;
    } else if (now - shownAt_ >= kShowEveryMs) {
      stop_->SetText(Progress());
      shownAt_ = now;
    }
    // The bar fills as the run nears its bound, of time or of statements.
    const double share =
        std::max(static_cast<double>(now + context_.layoutMilliseconds) /
                     static_cast<double>(std::max<std::int64_t>(context_.maxMilliseconds, 1)),
                 static_cast<double>(steps_) /
                     static_cast<double>(std::max<std::int64_t>(context_.maxSteps, 1)));
    stop_->SetProgress(static_cast<std::int64_t>(std::clamp(share, 0.0, 1.0) * 1000), 1000);
    if (stop_->Step() || w.script.Scripter1.StopAsked) Stopped();
  }

  QString Progress() const {
    return QStringLiteral("%1 statements run. Escape stops it.").arg(QLocale().toString(steps_));
  }

  [[noreturn]] static void Stopped() { throw RuntimeError{"The script was stopped", true}; }

  // The run's bound of memory: what its variables hold, what it made in
  // the drawing, and extra, a value being made.
  void CheckMemory(std::int64_t extra = 0) {
    if (held_ + context_.bytesInDrawing + extra > context_.maxBytes)
      Stop("The script used too much memory");
  }

  // A variable takes a value. Texts are counted once however many
  // variables share them, and given back when the last one lets go.
  void Hold(Value& slot, Value v) {
    if (slot.type == Type::String) Release(slot.s);
    if (v.type == Type::String) Retain(v.s);
    slot = std::move(v);
    CheckMemory();
  }
  void Retain(const QString& s) {
    if (s.capacity() == 0) return;
    auto [it, fresh] = texts_.try_emplace(s.constData(), 0, RunTextBytes(s));
    if (fresh) held_ += it->second.second;
    ++it->second.first;
  }
  void Release(const QString& s) {
    if (s.capacity() == 0) return;
    auto it = texts_.find(s.constData());
    if (it == texts_.end()) return;
    if (--it->second.first > 0) return;
    held_ -= it->second.second;
    texts_.erase(it);
  }

  // The object a field is read or written on, where it was named in the
  // drawing's list.
  std::int64_t PlaceOf(const Value& object) {
    const WDessin& w = context_.w;
    if (object.i < 1 || object.i > w.Dim_Liste || !object.object ||
        w.Liste_Objet[object.i].get() != object.object.get())
      Stop("The object is no longer in the drawing");
    return object.i;
  }

  static std::int64_t TextWork(const QString& a, const QString& b) {
    return 1 + (a.size() + b.size()) / 1024;
  }

  bool Condition(const Expr& e) {
    const Value v = Eval(e);
    return v.type == Type::Boolean ? v.b : v.Number() != 0;
  }

  void Exec(const std::vector<Stmt>& block) {
    for (const Stmt& s : block) {
      line = s.line;
      Step();
      switch (s.kind) {
        case Stmt::Kind::Dim: {
          Value v;
          if (s.value) {
            v = Convert(Eval(*s.value), s.type);
          } else {
            v.type = s.type;
          }
          Hold(vars_[static_cast<size_t>(s.slot)], std::move(v));
          break;
        }
        case Stmt::Kind::Assign:
          Hold(vars_[static_cast<size_t>(s.slot)], Convert(Eval(*s.value), s.type));
          break;
        case Stmt::Kind::AssignProperty: {
          Value v = Convert(Eval(*s.value), s.type);
          if (v.type == Type::Double && !std::isfinite(v.d)) Stop("Invalid number");
          s.binding->set(context_.w, v);
          break;
        }
        case Stmt::Kind::AssignField: {
          // The value first: what it calls may change the list, and the
          // object is looked up where it stands when it is written.
          const Value v = Convert(Eval(*s.value), s.type);
          if (v.type == Type::Double && !std::isfinite(v.d)) Stop("Invalid number");
          const std::int64_t index = PlaceOf(Eval(*s.target));
          s.binding->fieldSet(context_, index, v);
          CheckMemory();
          break;
        }
        case Stmt::Kind::If:
          if (Condition(*s.value)) Exec(s.body);
          break;
        case Stmt::Kind::While:
          while (Condition(*s.value)) {
            Exec(s.body);
            line = s.line;
            Step();
          }
          break;
        case Stmt::Kind::For: {
          Value& v = vars_[static_cast<size_t>(s.slot)];
          v = Convert(Eval(*s.value), s.type);
          const Value last = Convert(Eval(*s.limit), s.type);
          if (s.type == Type::Integer) {
            while (vars_[static_cast<size_t>(s.slot)].i <= last.i) {
              Exec(s.body);
              line = s.line;
              Step();
              Value& c = vars_[static_cast<size_t>(s.slot)];
              c.i = AddChecked(c.i, 1);
            }
          } else {
            while (vars_[static_cast<size_t>(s.slot)].d <= last.d) {
              Exec(s.body);
              line = s.line;
              Step();
              vars_[static_cast<size_t>(s.slot)].d += 1;
            }
          }
          break;
        }
        case Stmt::Kind::Call: Eval(*s.value); break;
      }
    }
  }

  Value Eval(const Expr& e) {
    switch (e.kind) {
      case Expr::Kind::Constant: return e.constant;
      case Expr::Kind::Variable: return vars_[static_cast<size_t>(e.slot)];
      case Expr::Kind::Property: return e.binding->get(context_.w);
      case Expr::Kind::Unary: {
        Value v = Eval(*e.args[0]);
        if (v.type == Type::Integer) {
          v.i = SubChecked(0, v.i);
        } else {
          v.d = -v.d;
        }
        return v;
      }
      case Expr::Kind::Binary: return Binary(e);
      case Expr::Kind::Builtin: return Builtin(e);
      case Expr::Kind::Call: {
        std::vector<Value> args;
        args.reserve(e.args.size());
        for (size_t i = 0; i < e.args.size(); ++i) {
          Value given = Eval(*e.args[i]);
          // An Integer argument too large for one says which it is.
          if (e.binding->params[i] == Type::Integer && given.type == Type::Double) {
            const double r = std::round(given.d);
            if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0))
              Stop(QString("Argument %1 of %2 is %3, beyond the largest whole number, "
                           "9223372036854775807")
                       .arg(i + 1)
                       .arg(e.binding->name, QString::number(given.d, 'g', 15)));
          }
          Value a = Convert(given, e.binding->params[i]);
          if (a.type == Type::Double && !std::isfinite(a.d))
            Stop(QString("Argument %1 of %2 is not a finite number")
                     .arg(i + 1)
                     .arg(e.binding->name));
          args.push_back(std::move(a));
        }
        // A drawing call may take long (a text laid out, a command run):
        // the clock is read before and after each, and within those that
        // pass over a long text or many objects.
        Check();
        Value result;
        {
          WorkPace::Watch watch(kCallWorkPerReading, [this] { Check(); });
          result = e.binding->call(context_, args);
        }
        Check();
        CheckMemory(result.type == Type::String ? RunTextBytes(result.s) : 0);
        return result;
      }
      case Expr::Kind::Field: {
        const Value object = Eval(*e.args[0]);
        return e.binding->fieldGet(context_, *context_.w.Liste_Objet[PlaceOf(object)]);
      }
    }
    return {};
  }

  Value Binary(const Expr& e) {
    const Value a = Eval(*e.args[0]);
    const Value b = Eval(*e.args[1]);
    const bool ints = a.type == Type::Integer && b.type == Type::Integer;
    Work(a.type == Type::String ? TextWork(a.s, b.s) : 1);
    switch (e.op) {
      case Op::Add:
        if (a.type == Type::String) {
          if (a.s.size() + b.s.size() > Limits::MaxTextLength) Stop("Text too long");
          CheckMemory(RunTextBytes(a.s) + RunTextBytes(b.s));
          return Value::Str(a.s + b.s);
        }
        return ints ? Value::Int(AddChecked(a.i, b.i)) : Value::Dbl(a.Number() + b.Number());
      case Op::Sub:
        return ints ? Value::Int(SubChecked(a.i, b.i)) : Value::Dbl(a.Number() - b.Number());
      case Op::Mul:
        return ints ? Value::Int(MulChecked(a.i, b.i)) : Value::Dbl(a.Number() * b.Number());
      case Op::Div:
        if (b.Number() == 0) Stop("Division by zero");
        return Value::Dbl(a.Number() / b.Number());
      case Op::Pow: return Value::Dbl(std::pow(a.Number(), b.Number()));
      default: break;
    }
    int c;
    if (a.type == Type::String) {
      c = a.s.compare(b.s);
    } else if (a.type == Type::Boolean) {
      c = a.b == b.b ? 0 : (a.b ? 1 : -1);
    } else if (ints) {
      c = a.i < b.i ? -1 : (a.i > b.i ? 1 : 0);
    } else {
      const double x = a.Number(), y = b.Number();
      // Nothing equals a NaN, not even itself: every comparison but <> fails.
      if (std::isnan(x) || std::isnan(y)) return Value::Bool(e.op == Op::Ne);
      c = x < y ? -1 : (x > y ? 1 : 0);
    }
    switch (e.op) {
      case Op::Eq: return Value::Bool(c == 0);
      case Op::Ne: return Value::Bool(c != 0);
      case Op::Lt: return Value::Bool(c < 0);
      case Op::Le: return Value::Bool(c <= 0);
      case Op::Gt: return Value::Bool(c > 0);
      default: return Value::Bool(c >= 0);
    }
  }

  Value Builtin(const Expr& e) {
    const Value a = Eval(*e.args[0]);
    Work(a.type == Type::String ? TextWork(a.s, {}) : 1);
    switch (e.builtin) {
      case Builtin::Val: return Value::Dbl(Numbers::Val(a.s));
      case Builtin::Str: return Value::Str(Numbers::Str(a.Number()));
      case Builtin::Len: return Value::Int(a.s.size());
      case Builtin::Round: return Value::Int(ToInteger(a.Number()));
      case Builtin::Sqrt: return Value::Dbl(std::sqrt(a.Number()));
      case Builtin::Abs:
        if (a.type == Type::Integer) return Value::Int(a.i < 0 ? SubChecked(0, a.i) : a.i);
        return Value::Dbl(std::fabs(a.d));
      case Builtin::Min:
      case Builtin::Max: {
        const Value b = Eval(*e.args[1]);
        const bool max = e.builtin == Builtin::Max;
        if (a.type == Type::Integer && b.type == Type::Integer)
          return Value::Int(max ? std::max(a.i, b.i) : std::min(a.i, b.i));
        const double x = a.Number(), y = b.Number();
        return Value::Dbl(max ? (x >= y ? x : y) : (x <= y ? x : y));
      }
    }
    return {};
  }

  const Program& program_;
  RunContext& context_;
  std::vector<Value> vars_;
  std::int64_t steps_ = 0;
  std::int64_t work_ = 0;
  // The bytes the variables hold, and each text they hold with the number
  // of variables holding it and its bytes.
  std::int64_t held_ = 0;
  std::unordered_map<const QChar*, std::pair<int, std::int64_t>> texts_;
  QElapsedTimer timer_;
  // The run's stop, once it shows as long work, and when it last told its
  // progress.
  std::optional<WorkStop> stop_;
  std::int64_t shownAt_ = 0;
};

}  // namespace

std::optional<RunFailure> Execute(const Program& program, RunContext& context) {
  Machine m(program, context);
  try {
    m.Run();
  } catch (const RuntimeError& e) {
    return RunFailure{m.line, e.message, e.stopped};
  } catch (const std::exception&) {
    // A drawing operation failed under the script (an index it let through):
    // the run stops there like any runtime error.
    return RunFailure{m.line, "The drawing refused the operation"};
  }
  return std::nullopt;
}

}  // namespace Script
