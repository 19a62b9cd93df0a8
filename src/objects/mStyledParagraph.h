// One measured paragraph of a text object: per word its descent, ascent and
// the paragraph's width through the end of that word, and the paragraph's
// alignment. The text layout makes these records; the drawing fits its
// lines with them.
#pragma once

#include <cstdint>

#include "platform/SmallDoubleArray.h"

class mStyledParagraph {
 public:
  virtual ~mStyledParagraph() = default;

  // How many words, from word first on, fit side by side within width; the
  // width of those words and their largest descent and ascent come back in
  // the three outputs. A first word wider than width gives 0 and leaves the
  // line width as it was.
  virtual std::int64_t nbMotsPossibles(std::int64_t first, double width, double& lineWidth,
                                       double& descent, double& ascent) const;

  // Most paragraphs of a drawing's texts are a word or two: their measures
  // stay inside the record.
  SmallDoubleArray<2> ds_mot;
  SmallDoubleArray<2> ht_mot;
  SmallDoubleArray<2> lg_cumul_mots;
  std::int64_t textAlignt = 0;
};
