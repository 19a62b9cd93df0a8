// A text that is empty in most objects (a colour given as hexadecimal
// beside its index), kept as one pointer: an empty one holds no storage, a
// non-empty one a QString of its own. It reads as a const QString&, so it
// goes wherever a QString is read; an empty text reads as a null QString.
#pragma once

#include <QtCore/QString>
#include <memory>

class CompactString {
 public:
  CompactString() = default;
  CompactString(const QString& s) { assign(s); }
  CompactString(const CompactString& other) { assign(other.str()); }
  CompactString(CompactString&&) noexcept = default;
  CompactString& operator=(const CompactString& other) {
    if (this != &other) assign(other.str());
    return *this;
  }
  CompactString& operator=(CompactString&&) noexcept = default;
  CompactString& operator=(const QString& s) {
    assign(s);
    return *this;
  }

  operator const QString&() const { return str(); }
  const QString& str() const { return text_ ? *text_ : Empty(); }
  bool isEmpty() const { return !text_; }
  void clear() { text_.reset(); }

  friend bool operator==(const CompactString& a, const CompactString& b) {
    return a.str() == b.str();
  }
  friend bool operator==(const CompactString& a, const QString& b) { return a.str() == b; }

 private:
  static const QString& Empty() {
    static const QString empty;
    return empty;
  }
  void assign(const QString& s) {
    if (s.isEmpty())
      text_.reset();
    else if (text_)
      *text_ = s;
    else
      text_ = std::make_unique<QString>(s);
  }

  std::unique_ptr<QString> text_;
};
