// A checked array of doubles that keeps up to N of them inside itself and
// goes to the heap only beyond: the short per-object lists (an object's
// defining points, a text's outline corners, a paragraph's word measures)
// then cost no heap block of their own, which in a drawing of a hundred
// thousand objects is a good part of their size. It offers the operations
// of CheckedArray<double> those lists use; any index outside
// 0..LastIndex() throws OutOfBoundsException. DoubleView reads either kind
// of array without copying it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>
#include <vector>

#include "platform/RuntimeFailure.h"
#include "platform/WorkCount.h"

template <std::size_t N>
class SmallDoubleArray {
  static_assert(N >= 1, "an inline array holds at least one value");

 public:
  using value_type = double;
  using iterator = double*;
  using const_iterator = const double*;

  SmallDoubleArray() = default;
  SmallDoubleArray(std::initializer_list<double> init) { assignValues(init.begin(), init.size()); }
  SmallDoubleArray(const SmallDoubleArray& other) { assignValues(other.data(), other.size_); }
  SmallDoubleArray(SmallDoubleArray&& other) noexcept { take(other); }
  SmallDoubleArray& operator=(const SmallDoubleArray& other) {
    if (this != &other) assignValues(other.data(), other.size_);
    return *this;
  }
  SmallDoubleArray& operator=(SmallDoubleArray&& other) noexcept {
    if (this != &other) {
      release();
      take(other);
    }
    return *this;
  }
  SmallDoubleArray& operator=(std::initializer_list<double> init) {
    assignValues(init.begin(), init.size());
    return *this;
  }
  ~SmallDoubleArray() { release(); }

  double& operator[](long i) {
    check(i);
    return data()[i];
  }
  const double& operator[](long i) const {
    check(i);
    return data()[i];
  }

  long LastIndex() const { return Count() - 1; }
  long Count() const { return static_cast<long>(size_); }
  bool empty() const { return size_ == 0; }

  void Append(double value) {
    if (size_ == cap_) grow(size_ + 1);
    data()[size_++] = value;
  }
  // Sets the last index; new elements are 0, -1 empties.
  void Redim(long lastIndex) {
    if (lastIndex < -1) throw OutOfBoundsException();
    const std::size_t n = static_cast<std::size_t>(lastIndex + 1);
    if (n > cap_) grow(n);
    if (n > size_) std::fill(data() + size_, data() + n, 0.0);
    size_ = static_cast<std::uint32_t>(n);
  }
  void clear() { size_ = 0; }
  // Both shift the values after i, which WorkCount counts.
  void Insert(long i, double value) {
    if (i < 0 || i > Count()) throw OutOfBoundsException();
    if (size_ == cap_) grow(size_ + 1);
    double* p = data();
    WorkCount::Add(Count() - i);
    std::memmove(p + i + 1, p + i, (size_ - static_cast<std::size_t>(i)) * sizeof(double));
    p[i] = value;
    ++size_;
  }
  void Remove(long i) {
    check(i);
    double* p = data();
    WorkCount::Add(Count() - i - 1);
    std::memmove(p + i, p + i + 1, (size_ - static_cast<std::size_t>(i) - 1) * sizeof(double));
    --size_;
  }
  // Room for n values without moving again.
  void reserve(std::size_t n) {
    if (n > cap_) grow(n);
  }
  // The values of [first, last), in place of the present ones.
  template <class It>
  void assign(It first, It last) {
    const std::vector<double> values(first, last);
    assignValues(values.data(), values.size());
  }
  SmallDoubleArray& operator=(const std::vector<double>& values) {
    assignValues(values.data(), values.size());
    return *this;
  }
  // Takes a list's values (the whole list of a CheckedArray).
  SmallDoubleArray& operator=(const CheckedArray<double>& other) {
    // A CheckedArray never shares this array's storage: no copy between.
    assignValues(other.vec().data(), other.vec().size());
    return *this;
  }

  double* data() { return onHeap() ? store_.heap : store_.values; }
  const double* data() const { return onHeap() ? store_.heap : store_.values; }

  double* begin() { return data(); }
  double* end() { return data() + size_; }
  const double* begin() const { return data(); }
  const double* end() const { return data() + size_; }
  // A copy of the values, const so that a write through it, which would
  // change nothing, does not compile.
  const std::vector<double> vec() const { return std::vector<double>(begin(), end()); }
  // The same as a CheckedArray, for the routines that take one.
  CheckedArray<double> Checked() const {
    CheckedArray<double> a;
    a.vec().assign(begin(), end());
    return a;
  }

  bool operator==(const SmallDoubleArray& other) const {
    return size_ == other.size_ && std::equal(begin(), end(), other.begin());
  }

 private:
  bool onHeap() const { return cap_ > N; }
  void check(long i) const {
    if (i < 0 || i >= Count()) throw OutOfBoundsException();
  }
  // Room for at least n values, the present ones kept; like a vector's,
  // the room at least doubles once on the heap. Leaving the inline store it
  // is exactly n: most lists that outgrow it stay at that length (an arc's
  // three values), and a big drawing holds many of them.
  void grow(std::size_t n) {
    if (n > 0x7fffffffu) throw std::bad_alloc();
    const std::size_t doubled = onHeap() ? 2 * std::size_t{cap_} : n;
    const std::size_t room = std::min<std::size_t>(std::max<std::size_t>(n, doubled), 0x7fffffffu);
    double* fresh = new double[room];
    if (size_ > 0) std::memcpy(fresh, data(), size_ * sizeof(double));
    release();
    store_.heap = fresh;
    cap_ = static_cast<std::uint32_t>(room);
  }
  void assignValues(const double* values, std::size_t n) {
    if (n > cap_) {
      // The source may be this array's own storage: copy before freeing.
      if (n > 0x7fffffffu) throw std::bad_alloc();
      double* fresh = new double[n];
      std::memcpy(fresh, values, n * sizeof(double));
      release();
      store_.heap = fresh;
      cap_ = static_cast<std::uint32_t>(n);
    } else if (n > 0) {
      std::memmove(data(), values, n * sizeof(double));
    }
    size_ = static_cast<std::uint32_t>(n);
  }
  // Takes other's values, leaving it empty and inline.
  void take(SmallDoubleArray& other) noexcept {
    if (other.onHeap()) {
      store_.heap = other.store_.heap;
      cap_ = other.cap_;
      other.cap_ = N;
    } else {
      std::memcpy(store_.values, other.store_.values, sizeof(store_.values));
      cap_ = N;
    }
    size_ = other.size_;
    other.size_ = 0;
  }
  void release() noexcept {
    if (onHeap()) delete[] store_.heap;
    cap_ = N;
  }

  std::uint32_t size_ = 0;
  std::uint32_t cap_ = N;
  union Store {
    double values[N];
    double* heap;
  } store_{};
};

// The same values in the same order, whichever way each list is kept.
template <std::size_t N>
bool operator==(const SmallDoubleArray<N>& a, const CheckedArray<double>& b) {
  return a.Count() == b.Count() && std::equal(a.begin(), a.end(), b.begin());
}

// A read-only look at the values of a CheckedArray<double> or a
// SmallDoubleArray, for the routines that read a list of coordinates
// whichever way it is kept. It must not outlive the array, nor see it grow.
class DoubleView {
 public:
  DoubleView(const CheckedArray<double>& a) : p_(a.vec().data()), n_(a.Count()) {}
  template <std::size_t N>
  DoubleView(const SmallDoubleArray<N>& a) : p_(a.begin()), n_(a.Count()) {}

  const double& operator[](long i) const {
    if (i < 0 || i >= n_) throw OutOfBoundsException();
    return p_[i];
  }
  long LastIndex() const { return n_ - 1; }
  long Count() const { return n_; }
  bool empty() const { return n_ == 0; }
  const double* begin() const { return p_; }
  const double* end() const { return p_ + n_; }
  const double* data() const { return p_; }
  // A copy, for the routines that keep or change one.
  CheckedArray<double> Checked() const {
    CheckedArray<double> a;
    a.vec().assign(begin(), end());
    return a;
  }

 private:
  const double* p_;
  long n_;
};
