/*
 * Fits words to a line by subtracting running widths, stopping at the first overflow.
 */
#include "objects/mStyledParagraph.h"

#include <algorithm>

std::int64_t mStyledParagraph::nbMotsPossibles(std::int64_t first, double width, double& lineWidth,
                                               double& descent, double& ascent) const {
  const long last = lg_cumul_mots.LastIndex();
  if (last < 0) return 0;  // a paragraph without words holds nothing
  long f = static_cast<long>(std::clamp<std::int64_t>(first, 0, last));
  descent = ds_mot[f];
  ascent = ht_mot[f];
  // With running widths 10, 25, 45, first 1 and width 30, base is 10: word 1 reaches 15, word 2
  // would reach 35, so 1 is returned.
  const double base = f > 0 ? lg_cumul_mots[f - 1] : 0;
  long j = f;
  for (; j <= last; ++j) {
    const double e = lg_cumul_mots[j] - base;
    if (e > width) break;
    ascent = std::max(ascent, ht_mot[j]);
    descent = std::max(descent, ds_mot[j]);
    lineWidth = e;
  }
  return j - f;
}
