// One measured paragraph of a text object: per word its descent, ascent and
// the paragraph's width through the end of that word, and the paragraph's
// alignment. The text layout makes these records; the drawing fits its
// lines with them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/RuntimeFailure.h"
#include "platform/SmallDoubleArray.h"

class mStyledParagraph {
 public:
  // How many words, from word first on, fit side by side within width; the
  // width of those words and their largest descent and ascent come back in
  // the three outputs. A first word wider than width gives 0 and leaves the
  // line width as it was.
  std::int64_t nbMotsPossibles(std::int64_t first, double width, double& lineWidth, double& descent,
                               double& ascent) const;

  // Most paragraphs of a drawing's texts are a word or two: their measures
  // stay inside the record.
  SmallDoubleArray<2> ds_mot;
  SmallDoubleArray<2> ht_mot;
  SmallDoubleArray<2> lg_cumul_mots;
  std::int64_t textAlignt = 0;
};

// A text's measured paragraphs, in order: kept by value in one block, since
// a drawing holds tens of thousands of texts, most of one paragraph. A
// paragraph is reached through its address (paras[i]->...); any index
// outside 0..LastIndex() throws OutOfBoundsException.
class ParagraphList {
 public:
  long Count() const { return static_cast<long>(v_.size()); }
  long LastIndex() const { return Count() - 1; }
  bool empty() const { return v_.empty(); }
  void clear() { v_.clear(); }
  void Append(mStyledParagraph p) { v_.push_back(std::move(p)); }
  // The block made just large enough for the paragraphs it holds.
  void Squeeze() {
    if (v_.capacity() > v_.size()) v_.shrink_to_fit();
  }
  const mStyledParagraph* operator[](long i) const {
    check(i);
    return &v_[static_cast<std::size_t>(i)];
  }
  mStyledParagraph* operator[](long i) {
    check(i);
    return &v_[static_cast<std::size_t>(i)];
  }

  // Goes through the paragraphs' addresses.
  class const_iterator {
   public:
    explicit const_iterator(const mStyledParagraph* p) : p_(p) {}
    const mStyledParagraph* operator*() const { return p_; }
    const_iterator& operator++() {
      ++p_;
      return *this;
    }
    bool operator==(const const_iterator&) const = default;

   private:
    const mStyledParagraph* p_;
  };
  const_iterator begin() const { return const_iterator(v_.data()); }
  const_iterator end() const { return const_iterator(v_.data() + v_.size()); }

 private:
  void check(long i) const {
    if (i < 0 || i >= Count()) throw OutOfBoundsException();
  }
  std::vector<mStyledParagraph> v_;
};
