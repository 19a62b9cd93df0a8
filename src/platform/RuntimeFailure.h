// The runtime-failure model: the failure family that handlers catch and the
// crash reporter names, a checked shared reference, checked arrays, and the
// one helper that runs a handler body under the guard.
#pragma once

#include <concepts>
#include <utility>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/WorkCount.h"

// ---------------------------------------------------------------------------
// The failure family. Every kind derives from RuntimeException so that one
// catch takes them all and the reporter can tell them apart.

class RuntimeException : public std::runtime_error {
 public:
  explicit RuntimeException(const std::string& what = "RuntimeException")
      : std::runtime_error(what) {}
};

class NilObjectException : public RuntimeException {
 public:
  NilObjectException() : RuntimeException("NilObjectException") {}
};

class IllegalCastException : public RuntimeException {
 public:
  IllegalCastException() : RuntimeException("IllegalCastException") {}
};

class StackOverflowException : public RuntimeException {
 public:
  StackOverflowException() : RuntimeException("StackOverflowException") {}
};

class TypeMismatchException : public RuntimeException {
 public:
  TypeMismatchException() : RuntimeException("TypeMismatchException") {}
};

class OutOfBoundsException : public RuntimeException {
 public:
  OutOfBoundsException() : RuntimeException("OutOfBoundsException") {}
};

// Raised when the program is ending; handlers report it and pass it on.
class EndException : public RuntimeException {
 public:
  EndException() : RuntimeException("EndException") {}
};

// ---------------------------------------------------------------------------
// Checked shared reference. Objects shared by reference are held in a Ref:
// dereferencing an empty one throws NilObjectException instead of being
// undefined behaviour.

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  explicit Ref(std::shared_ptr<T> p) : p_(std::move(p)) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : p_(other.shared()) {}

  template <class... Args>
  static Ref make(Args&&... args) {
    return Ref(std::make_shared<T>(std::forward<Args>(args)...));
  }

  T* operator->() const {
    if (!p_) throw NilObjectException();
    return p_.get();
  }
  T& operator*() const {
    if (!p_) throw NilObjectException();
    return *p_;
  }

  bool isNil() const { return !p_; }
  explicit operator bool() const { return static_cast<bool>(p_); }
  T* get() const { return p_.get(); }
  const std::shared_ptr<T>& shared() const { return p_; }
  void reset() { p_.reset(); }

  // The object as kind U, or nil when it is not one (the "IsA" test).
  template <class U>
  Ref<U> as() const {
    return Ref<U>(std::dynamic_pointer_cast<U>(p_));
  }
  // The object as kind U; a nil stays nil, another kind is an illegal cast.
  template <class U>
  Ref<U> cast() const {
    if (!p_) return Ref<U>();
    auto q = std::dynamic_pointer_cast<U>(p_);
    if (!q) throw IllegalCastException();
    return Ref<U>(std::move(q));
  }

  template <class U>
  bool operator==(const Ref<U>& o) const {
    return p_.get() == o.get();
  }
  bool operator==(std::nullptr_t) const { return !p_; }

 private:
  std::shared_ptr<T> p_;
};

// ---------------------------------------------------------------------------
// Checked array with the growing and shrinking operations the program uses
// (append, insert, remove, last index, resize by last index). Any index
// outside 0..LastIndex() throws OutOfBoundsException.

template <class T>
class CheckedArray {
 public:
  CheckedArray() = default;
  // An array whose last index is lastIndex (-1 for an empty one).
  explicit CheckedArray(long lastIndex) { Redim(lastIndex); }
  CheckedArray(std::initializer_list<T> init) : v_(init) {}

  T& operator[](long i) {
    check(i);
    return v_[static_cast<std::size_t>(i)];
  }
  const T& operator[](long i) const {
    check(i);
    return v_[static_cast<std::size_t>(i)];
  }

  long LastIndex() const { return static_cast<long>(v_.size()) - 1; }
  long Count() const { return static_cast<long>(v_.size()); }
  bool empty() const { return v_.empty(); }

  void Append(T value) { v_.push_back(std::move(value)); }
  // Both shift the elements after i, which WorkCount counts.
  void Insert(long i, T value) {
    if (i < 0 || i > Count()) throw OutOfBoundsException();
    WorkCount::Add(Count() - i);
    v_.insert(v_.begin() + i, std::move(value));
  }
  void Remove(long i) {
    check(i);
    WorkCount::Add(Count() - i - 1);
    v_.erase(v_.begin() + i);
  }
  // Sets the last index; new elements are default values, -1 empties.
  void Redim(long lastIndex) {
    if (lastIndex < -1) throw OutOfBoundsException();
    v_.resize(static_cast<std::size_t>(lastIndex + 1));
  }
  void clear() { v_.clear(); }
  void reserve(std::size_t n) { v_.reserve(n); }

  auto begin() { return v_.begin(); }
  auto end() { return v_.end(); }
  auto begin() const { return v_.begin(); }
  auto end() const { return v_.end(); }
  std::vector<T>& vec() { return v_; }
  const std::vector<T>& vec() const { return v_; }

  bool operator==(const CheckedArray&) const = default;

 private:
  void check(long i) const {
    if (i < 0 || i >= Count()) throw OutOfBoundsException();
  }
  std::vector<T> v_;
};

// A list indexed from 1 whose element 0 is reserved (the object list keeps
// the selection's bounds there). Count() is the number of real elements.
template <class T>
class ListFrom1 : public CheckedArray<T> {
 public:
  ListFrom1() { CheckedArray<T>::Redim(0); }
  long Count() const { return CheckedArray<T>::LastIndex(); }
  // Keeps element 0 and sets the number of real elements.
  void Resize(long count) {
    if (count < 0) throw OutOfBoundsException();
    CheckedArray<T>::Redim(count);
  }
};

// ---------------------------------------------------------------------------
// Guard against runaway recursion: C++ cannot catch a real stack overflow, so
// recursive routines hold one of these and fail cleanly past a depth.

class DepthGuard {
 public:
  explicit DepthGuard(int limit = 2000) {
    if (++depth() > limit) {
      --depth();
      throw StackOverflowException();
    }
  }
  ~DepthGuard() { --depth(); }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  static int& depth() {
    static thread_local int d = 0;
    return d;
  }
};

// ---------------------------------------------------------------------------
// The guard around a handler body.

namespace RuntimeFailure {

// True when the exception belongs to the runtime-failure family that
// handlers catch: our own kinds and the standard library's failures (an
// out_of_range counts as out of bounds, a bad_cast as an illegal cast).
bool IsRuntimeFailure(const std::exception_ptr& e);

// Reports the current exception (inside a catch block) to the crash reporter
// with the origin text. Rethrows an EndException after reporting, and
// rethrows anything outside the failure family untouched.
void ReportCurrent(const char* origin);

// The crash reporter: the application hands it over at start-up
// (Error_Crash::Crash), so that this layer reports without knowing the
// application. The origin text is UTF-8. Before one is set, a report only
// goes to the debug output.
using CrashReporter = std::function<void(std::exception_ptr, const std::string& origin)>;
void SetCrashReporter(CrashReporter reporter);
// Hands exc (null for no exception object) to the crash reporter. Returns,
// except for an EndException, which the reporter raises again.
void Crash(std::exception_ptr exc, const std::string& origin);

// Whether the exception is memory running out (std::bad_alloc).
bool IsMemoryShortfall(const std::exception_ptr& e);

// Memory held back for the words that tell a shortfall: the reserve is let
// go as one is reported, so that the report can be made while memory is
// short, and held again once it has been (start-up holds it first).
void HoldMemoryReserve();
void ReleaseMemoryReserve();

// How many shortfalls have been told to the user (reported, not passed on to
// a scope's maker) since the start: a maker that must not build on a step
// that ran short looks whether it changed over that step.
std::uint64_t Shortfalls_Told();

// Whether a block of that many bytes could be had now: mapped without
// access and let go at once, it counts what a bound on the process's memory
// (ulimit -v) counts, and touches nothing.
bool AddressSpaceLeft(std::size_t bytes);

// True while a paint event is being handled: the reporter must not open a
// modal box then.
bool InPaint();

// While one is alive on the thread, memory running out (std::bad_alloc) is
// no crash for the handlers it passes through: they let it go on, to
// whoever made the scope, which ends what it was doing and tells the user
// what could not be done and why (a file that could not be read, a drawing
// that could not be painted).
class MemoryShortfallScope {
 public:
  MemoryShortfallScope();
  ~MemoryShortfallScope();
  MemoryShortfallScope(const MemoryShortfallScope&) = delete;
  MemoryShortfallScope& operator=(const MemoryShortfallScope&) = delete;
};

// What a command changed before memory ran out is put back at the
// command's boundary. The drawing whose edit the shortfall went through
// asks for it (the owner and how); the report of that shortfall, where no
// scope takes it, puts back what was asked and then tells the user; the
// report of any other failure, or the end of the scope that took the
// shortfall, forgets the asks. A few asks are held without allocating.
using PutBack = void (*)(void* owner);
void Ask_Put_Back(PutBack putBack, void* owner);
// The owner gone (or its ask met another way): its asks are forgotten.
void Forget_Put_Back(void* owner);
// Puts back (run) or forgets what was asked at the present depth of scopes.
void Settle_Put_Backs(bool run);
// A command's boundary while it is open: the handlers inside it let a
// shortfall go on to it, as through a scope, and what the command asks to
// put back is settled by the report outside it.
class CommandBoundary {
 public:
  CommandBoundary();
  ~CommandBoundary();
  CommandBoundary(const CommandBoundary&) = delete;
  CommandBoundary& operator=(const CommandBoundary&) = delete;
};

// The scopes above set aside while an event is handled (a nested event
// loop's events among them): its handlers report a shortfall as ever,
// unless they make a scope of their own, and nothing is thrown through the
// event loop.
class MemoryShortfallPause {
 public:
  MemoryShortfallPause();
  ~MemoryShortfallPause();
  MemoryShortfallPause(const MemoryShortfallPause&) = delete;
  MemoryShortfallPause& operator=(const MemoryShortfallPause&) = delete;

 private:
  int saved_;
};

// Marks the time a paint event is handled.
class PaintScope {
 public:
  PaintScope();
  ~PaintScope();
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
};

}  // namespace RuntimeFailure

// Runs body; a runtime failure abandons the rest of it, is reported with the
// origin text, and the failure value comes back.
template <class R, class F>
R Guarded(const char* origin, R failure, F&& body) {
  try {
    return body();
  } catch (...) {
    RuntimeFailure::ReportCurrent(origin);
    return failure;
  }
}

template <class F>
void Guarded(const char* origin, F&& body) {
  try {
    body();
  } catch (...) {
    RuntimeFailure::ReportCurrent(origin);
  }
}

// A slot for connect(): runs f with the signal's arguments under the guard,
// so that no failure leaves a slot into Qt's signal delivery (where a throw
// is undefined). The constraint lets connect() find how many of the
// signal's arguments f takes.
template <class F>
auto GuardedSlot(const char* origin, F f) {
  return [ origin,
           f = std::move(f) ]<class... A>(A && ... args) -> void requires std::invocable<F&, A...> {
    Guarded(origin, [&] { f(std::forward<A>(args)...); });
  };
}

// Runs show with a window of type W made in place from args, and ends the
// window before a failure of either goes on: a widget's end asks for memory
// (Qt's own clean-up), which is not to be had while a shortfall unwinds the
// stack, so the failure is caught first, the window ended, then thrown on.
// What show returns comes back.
template <class W, class Show, class... Args>
auto WithWindow(Show&& show, Args&&... args) {
  using R = std::invoke_result_t<Show&, W&>;
  std::exception_ptr failure;
  if constexpr (std::is_void_v<R>) {
    {
      std::optional<W> window;
      try {
        window.emplace(std::forward<Args>(args)...);
        show(*window);
      } catch (...) {
        failure = std::current_exception();
      }
    }
    if (failure) std::rethrow_exception(failure);
  } else {
    std::optional<R> result;
    {
      std::optional<W> window;
      try {
        window.emplace(std::forward<Args>(args)...);
        result.emplace(show(*window));
      } catch (...) {
        failure = std::current_exception();
      }
    }
    if (failure) std::rethrow_exception(failure);
    return std::move(*result);
  }
}
