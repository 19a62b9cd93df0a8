// A checked array that is empty in most objects (an object's group levels),
// kept as one pointer: an empty one holds no storage, a non-empty one a
// CheckedArray of its own. It reads as a const CheckedArray<T>& and offers
// the changing operations the program uses on such lists; any index outside
// 0..LastIndex() throws OutOfBoundsException, as a CheckedArray's does.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "platform/RuntimeFailure.h"

template <class T>
class CompactArray {
 public:
  CompactArray() = default;
  CompactArray(const CompactArray& other) { assign(other.get()); }
  CompactArray(CompactArray&&) noexcept = default;
  CompactArray& operator=(const CompactArray& other) {
    if (this != &other) assign(other.get());
    return *this;
  }
  CompactArray& operator=(CompactArray&&) noexcept = default;
  CompactArray& operator=(const CheckedArray<T>& other) {
    assign(other);
    return *this;
  }

  operator const CheckedArray<T>&() const { return get(); }
  const CheckedArray<T>& get() const { return array_ ? *array_ : Empty(); }

  T& operator[](long i) {
    if (!array_) throw OutOfBoundsException();
    return (*array_)[i];
  }
  const T& operator[](long i) const { return get()[i]; }
  long LastIndex() const { return get().LastIndex(); }
  long Count() const { return get().Count(); }
  bool empty() const { return get().empty(); }

  void Append(T value) { own().Append(std::move(value)); }
  void Insert(long i, T value) {
    if (i < 0 || i > Count()) throw OutOfBoundsException();
    own().Insert(i, std::move(value));
  }
  void Remove(long i) {
    if (!array_) throw OutOfBoundsException();
    array_->Remove(i);
  }
  // Sets the last index; new elements are default values, -1 empties.
  void Redim(long lastIndex) {
    if (lastIndex < -1) throw OutOfBoundsException();
    if (lastIndex == -1)
      array_.reset();
    else
      own().Redim(lastIndex);
  }
  void clear() { array_.reset(); }

  T* begin() { return array_ ? array_->vec().data() : nullptr; }
  T* end() { return array_ ? array_->vec().data() + array_->vec().size() : nullptr; }
  const T* begin() const { return get().vec().data(); }
  const T* end() const { return get().vec().data() + get().vec().size(); }
  const std::vector<T>& vec() const { return get().vec(); }

  bool operator==(const CompactArray& other) const { return get() == other.get(); }

 private:
  static const CheckedArray<T>& Empty() {
    static const CheckedArray<T> empty;
    return empty;
  }
  CheckedArray<T>& own() {
    if (!array_) array_ = std::make_unique<CheckedArray<T>>();
    return *array_;
  }
  void assign(const CheckedArray<T>& values) {
    if (values.empty())
      array_.reset();
    else if (array_)
      *array_ = values;
    else
      array_ = std::make_unique<CheckedArray<T>>(values);
  }

  std::unique_ptr<CheckedArray<T>> array_;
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
