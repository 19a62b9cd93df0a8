// A checked array that is empty in most objects (an object's group levels),
// kept as one pointer: an empty one holds no storage, a non-empty one a
// single heap block with its count, room and values (a CheckedArray of its
// own would be two blocks, twice the heap for one group level). It offers
// the operations the program uses on such lists and gives a CheckedArray
// copy where one is read; any index outside 0..LastIndex() throws
// OutOfBoundsException, as a CheckedArray's does. For plain values only.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/RuntimeFailure.h"
#include "platform/WorkCount.h"

template <class T>
class CompactArray {
  static_assert(std::is_trivially_copyable_v<T> && alignof(T) <= 8,
                "a compact array holds plain values");

 public:
  CompactArray() = default;
  CompactArray(const CompactArray& other) { assign(other.begin(), other.Count()); }
  CompactArray(CompactArray&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
  CompactArray& operator=(const CompactArray& other) {
    if (this != &other) assign(other.begin(), other.Count());
    return *this;
  }
  CompactArray& operator=(CompactArray&& other) noexcept {
    if (this != &other) {
      release();
      block_ = std::exchange(other.block_, nullptr);
    }
    return *this;
  }
  CompactArray& operator=(const CheckedArray<T>& other) {
    assign(other.vec().data(), other.Count());
    return *this;
  }
  ~CompactArray() { release(); }

  // A copy, for a routine that reads a CheckedArray.
  CheckedArray<T> get() const {
    CheckedArray<T> a;
    a.vec().assign(begin(), end());
    return a;
  }
  operator CheckedArray<T>() const { return get(); }
  std::vector<T> vec() const { return std::vector<T>(begin(), end()); }

  T& operator[](long i) {
    check(i);
    return values()[i];
  }
  const T& operator[](long i) const {
    check(i);
    return values()[i];
  }
  long LastIndex() const { return Count() - 1; }
  long Count() const { return block_ ? static_cast<long>(block_->size) : 0; }
  bool empty() const { return Count() == 0; }

  void Append(T value) {
    reserve(Count() + 1);
    values()[block_->size++] = value;
  }
  // Both shift the values after i, which WorkCount counts.
  void Insert(long i, T value) {
    if (i < 0 || i > Count()) throw OutOfBoundsException();
    reserve(Count() + 1);
    T* v = values();
    WorkCount::Add(Count() - i);
    std::memmove(v + i + 1, v + i, static_cast<std::size_t>(Count() - i) * sizeof(T));
    v[i] = value;
    ++block_->size;
  }
  void Remove(long i) {
    check(i);
    T* v = values();
    WorkCount::Add(Count() - i - 1);
    std::memmove(v + i, v + i + 1, static_cast<std::size_t>(Count() - i - 1) * sizeof(T));
    if (--block_->size == 0) release();
  }
  // Sets the last index; new elements are default values, -1 empties.
  void Redim(long lastIndex) {
    if (lastIndex < -1) throw OutOfBoundsException();
    if (lastIndex == -1) {
      release();
      return;
    }
    const long n = lastIndex + 1;
    reserve(n);
    if (n > Count()) std::fill(values() + block_->size, values() + n, T{});
    block_->size = static_cast<std::uint32_t>(n);
  }
  void clear() { release(); }

  T* begin() { return block_ ? values() : nullptr; }
  T* end() { return block_ ? values() + block_->size : nullptr; }
  const T* begin() const { return block_ ? values() : nullptr; }
  const T* end() const { return block_ ? values() + block_->size : nullptr; }

  bool operator==(const CompactArray& other) const {
    return std::equal(begin(), end(), other.begin(), other.end());
  }
  bool operator==(const CheckedArray<T>& other) const {
    return std::equal(begin(), end(), other.vec().begin(), other.vec().end());
  }

 private:
  struct Block {
    std::uint32_t size;
    std::uint32_t room;
  };
  static_assert(sizeof(Block) == 8, "the values follow the block's head at eight bytes");

  T* values() { return reinterpret_cast<T*>(block_ + 1); }
  const T* values() const { return reinterpret_cast<const T*>(block_ + 1); }
  void check(long i) const {
    if (i < 0 || i >= Count()) throw OutOfBoundsException();
  }
  static Block* allocate(std::size_t room) {
    if (room > 0x7fffffffu) throw std::bad_alloc();
    Block* b = static_cast<Block*>(::operator new(sizeof(Block) + room * sizeof(T)));
    b->size = 0;
    b->room = static_cast<std::uint32_t>(room);
    return b;
  }
  void release() {
    ::operator delete(block_);
    block_ = nullptr;
  }
  // Room for n values, the present ones kept: exactly n from empty (most
  // lists hold one or two levels), at least double once held.
  void reserve(long n) {
    const std::size_t want = static_cast<std::size_t>(n);
    if (block_ && want <= block_->room) return;
    const std::size_t room =
        block_ ? std::max<std::size_t>(want, 2 * std::size_t{block_->room}) : want;
    Block* fresh = allocate(room);
    if (block_) {
      fresh->size = block_->size;
      std::memcpy(reinterpret_cast<T*>(fresh + 1), values(), block_->size * sizeof(T));
      ::operator delete(block_);
    }
    block_ = fresh;
  }
  void assign(const T* from, long n) {
    if (n == 0) {
      release();
      return;
    }
    // The source never lies in this array's own block (a copy of itself
    // is caught by the callers).
    if (!block_ || block_->room < static_cast<std::size_t>(n)) {
      release();
      block_ = allocate(static_cast<std::size_t>(n));
    }
    std::memcpy(values(), from, static_cast<std::size_t>(n) * sizeof(T));
    block_->size = static_cast<std::uint32_t>(n);
  }

  Block* block_ = nullptr;
};

// A checked shared reference that is nil in most objects (an object's dash
// pattern), kept as one pointer: a nil one holds no storage. It reads as a
// const Ref<T>&, so it goes wherever a Ref is read; dereferencing a nil one
// throws NilObjectException, as a Ref's does.
template <class T>
class CompactRef {
 public:
  CompactRef() = default;
  CompactRef(std::nullptr_t) {}
  CompactRef(const Ref<T>& r) { assign(r); }
  CompactRef(const CompactRef& other) { assign(other.ref()); }
  CompactRef(CompactRef&&) noexcept = default;
  CompactRef& operator=(const CompactRef& other) {
    if (this != &other) assign(other.ref());
    return *this;
  }
  CompactRef& operator=(CompactRef&&) noexcept = default;
  CompactRef& operator=(const Ref<T>& r) {
    assign(r);
    return *this;
  }
  CompactRef& operator=(std::nullptr_t) {
    ref_.reset();
    return *this;
  }

  operator const Ref<T>&() const { return ref(); }
  const Ref<T>& ref() const { return ref_ ? *ref_ : Nil(); }
  T* get() const { return ref_ ? ref_->get() : nullptr; }
  T* operator->() const { return ref().operator->(); }
  T& operator*() const { return *ref(); }
  bool isNil() const { return !ref_; }
  explicit operator bool() const { return static_cast<bool>(ref_); }

 private:
  static const Ref<T>& Nil() {
    static const Ref<T> nil;
    return nil;
  }
  void assign(const Ref<T>& r) {
    if (!r)
      ref_.reset();
    else if (ref_)
      *ref_ = r;
    else
      ref_ = std::make_unique<Ref<T>>(r);
  }

  std::unique_ptr<Ref<T>> ref_;
};
