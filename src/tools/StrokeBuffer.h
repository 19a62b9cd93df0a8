// The shared stroke arrays (Module1::GTabx/GTaby) as the clipping members of
// the drawing window walk them: from the last stroke down, each stroke
// shortened in place, removed, or split with pieces appended at the end.
// A removal only marks the stroke, and the arrays close up once when the
// walk ends (or fails), so that a walk that removes most of a million
// strokes stays linear; the result is the one removal by removal gives,
// since a removal moves only entries already visited or appended.
#pragma once

#include <vector>

#include "core/Module1.h"
#include "platform/RuntimeFailure.h"

namespace ClipStrokes {

struct Pt {
  double x = 0;
  double y = 0;
};

class StrokeBuffer {
 public:
  // Throws (changing nothing) when the arrays are of different or odd
  // lengths: every member expects whole strokes.
  StrokeBuffer() : X_(Module1::GTabx.vec()), Y_(Module1::GTaby.vec()) {
    if (X_.size() != Y_.size() || X_.size() % 2 != 0) throw OutOfBoundsException();
    first_ = X_.size();
    removed_.assign(first_ / 2, false);
  }
  ~StrokeBuffer() { Close(); }
  StrokeBuffer(const StrokeBuffer&) = delete;
  StrokeBuffer& operator=(const StrokeBuffer&) = delete;

  // The index of the last entry when the walk began (-1 for none): the
  // walk visits the strokes at n - 1, n for n = Last(), Last() - 2, ... 1.
  long Last() const { return static_cast<long>(first_) - 1; }

  Pt At(long i) const { return {X_[Index(i)], Y_[Index(i)]}; }
  void Set(long i, Pt p) {
    X_[Index(i)] = p.x;
    Y_[Index(i)] = p.y;
  }
  // Removes the stroke whose second end is entry n.
  void Remove(long n) {
    Index(n);
    removed_[static_cast<std::size_t>(n) / 2] = true;
    any_ = true;
  }
  // Appends the stroke from a to b.
  void Append(Pt a, Pt b) {
    X_.push_back(a.x);
    Y_.push_back(a.y);
    X_.push_back(b.x);
    Y_.push_back(b.y);
  }

 private:
  // Only strokes there when the walk began are read or written.
  std::size_t Index(long i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= first_) throw OutOfBoundsException();
    return static_cast<std::size_t>(i);
  }
  // Closes up the removed strokes, keeping the order of the others.
  void Close() {
    if (!any_) return;
    std::size_t to = 0;
    for (std::size_t from = 0; from < X_.size(); from += 2) {
      if (from < first_ && removed_[from / 2]) continue;
      X_[to] = X_[from];
      X_[to + 1] = X_[from + 1];
      Y_[to] = Y_[from];
      Y_[to + 1] = Y_[from + 1];
      to += 2;
    }
    X_.resize(to);
    Y_.resize(to);
    any_ = false;
  }

  std::vector<double>& X_;
  std::vector<double>& Y_;
  std::size_t first_ = 0;
  std::vector<bool> removed_;
  bool any_ = false;
};

}  // namespace ClipStrokes
