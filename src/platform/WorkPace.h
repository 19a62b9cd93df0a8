// How an operation that can run long on a large input (a replacement
// through a long text, a search or a pass over every object) keeps the
// bounds of the work that called it as it goes: a script run's time and
// its stop, where the call alone would hold them for as long as it takes.
// The operation says what it did with Did(n), where ending it leaves its
// data whole (before it changes anything, between two objects). While a
// Watch lives, its check runs once every so many units and may end the
// operation by throwing what the watch's maker catches. The check itself
// runs unwatched, so that what it lets run meanwhile (the events a stop
// takes) is never ended by it. With no watch, Did is one test.
#pragma once

#include <cstdint>
#include <functional>

namespace WorkPace {

class Watch;

namespace Detail {
inline Watch* current = nullptr;
}

class Watch {
 public:
  // check runs after every `every` units done (a character, an object).
  Watch(std::int64_t every, std::function<void()> check)
      : every_(every), check_(std::move(check)), outer_(Detail::current) {
    Detail::current = this;
  }
  ~Watch() { Detail::current = outer_; }
  Watch(const Watch&) = delete;
  Watch& operator=(const Watch&) = delete;

  void Did(std::int64_t units) {
    done_ += units;
    if (done_ < every_) return;
    done_ = 0;
    struct Back {
      Watch* w;
      ~Back() { Detail::current = w; }
    } back{Detail::current};
    Detail::current = nullptr;
    check_();
  }

 private:
  std::int64_t every_;
  std::int64_t done_ = 0;
  std::function<void()> check_;
  Watch* outer_;
};

// Counts units of the operation's work for the watch there is, if any.
inline void Did(std::int64_t units) {
  if (Watch* w = Detail::current) w->Did(units);
}

}  // namespace WorkPace
