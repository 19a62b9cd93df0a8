// A checked array of doubles that keeps up to N of them inside itself and
// goes to the heap only beyond: the short per-object lists (a text's outline
// corners, a paragraph's word measures) then cost no heap block of their
// own, which in a drawing of tens of thousands of texts is most of their
// size. It offers the operations of CheckedArray<double> that those lists
// use; any index outside 0..LastIndex() throws OutOfBoundsException.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>
#include <vector>

#include "platform/RuntimeFailure.h"

template <std::size_t N>
class SmallDoubleArray {
  static_assert(N >= 1, "an inline array holds at least one value");

 public:
  using value_type = double;
  using iterator = double*;
  using const_iterator = const double*;

  SmallDoubleArray() = default;
  SmallDoubleArray(std::initializer_list<double> init) { assign(init.begin(), init.size()); }
  SmallDoubleArray(const SmallDoubleArray& other) { assign(other.data(), other.size_); }
  SmallDoubleArray(SmallDoubleArray&& other) noexcept { take(other); }
  SmallDoubleArray& operator=(const SmallDoubleArray& other) {
    if (this != &other) assign(other.data(), other.size_);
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
    assign(init.begin(), init.size());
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
  double* data() { return onHeap() ? store_.heap : store_.values; }
  const double* data() const { return onHeap() ? store_.heap : store_.values; }
  void check(long i) const {
    if (i < 0 || i >= Count()) throw OutOfBoundsException();
  }
  // Room for at least n values, the present ones kept; like a vector's,
  // the room at least doubles.
  void grow(std::size_t n) {
    if (n > 0x7fffffffu) throw std::bad_alloc();
    const std::size_t room = std::min<std::size_t>(std::max<std::size_t>(n, 2 * std::size_t{cap_}),
                                                   0x7fffffffu);
    double* fresh = new double[room];
    if (size_ > 0) std::memcpy(fresh, data(), size_ * sizeof(double));
    release();
    store_.heap = fresh;
    cap_ = static_cast<std::uint32_t>(room);
  }
  void assign(const double* values, std::size_t n) {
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
