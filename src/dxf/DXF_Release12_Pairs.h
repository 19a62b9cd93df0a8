// The pairs of one entity's text, for the Release 12 conversion: lines end
// at CR, LF or CR LF; the code is the leading whole number of its line.
#pragma once

#include <QtCore/QByteArrayView>
#include <cstdint>
#include <vector>

#include "platform/Numbers.h"

namespace DXF_Release12 {

struct Pair {
  std::int64_t code = 0;
  QByteArrayView value;
  double Num() const { return Numbers::Val(value); }
  std::int64_t Int() const { return Numbers::ToInt64(Numbers::Val(value)); }
};

class Pairs {
 public:
  explicit Pairs(QByteArrayView text) {
    qsizetype at = 0;
    const qsizetype n = text.size();
    auto line = [&]() {
      const qsizetype from = at;
      while (at < n && text[at] != '\n' && text[at] != '\r') ++at;
      const QByteArrayView l = text.sliced(from, at - from);
      if (at < n && text[at] == '\r') {
        ++at;
        if (at < n && text[at] == '\n') ++at;
      } else if (at < n) {
        ++at;
      }
      return l;
    };
    while (at < n) {
      Pair p;
      p.code = Numbers::ToInt64(Numbers::Val(line()));
      p.value = line();
      pairs_.push_back(p);
    }
  }
  std::size_t Size() const { return pairs_.size(); }
  const Pair& operator[](std::size_t k) const { return pairs_[k]; }

 private:
  std::vector<Pair> pairs_;
};

struct SplineData;
// The spline of pairs already split.
SplineData Read_Spline(const Pairs& pairs);

}  // namespace DXF_Release12
