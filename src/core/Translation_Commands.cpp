// English defaults of the texts of commands that refuse their work, or find
// nothing to do.
#include "core/Translation.h"
#include "core/Translation_Listed.h"

namespace Translation {

// Gives each message its name and English wording through TRANSLATION_TEXT. Markers such as %1
// stay in the text for the code that shows it to fill: in dc_TooManyTexts %1 is the count asked
// for and %2 the limit, so 600 and 500 read "would write 600 texts" and "at once (500)". That text
// also quotes the default of dc_LengthArea, so the two wordings have to change together.
TRANSLATION_TEXT(dc_TooManyParts, "An object can be divided into at most %1 parts: nothing was divided.")
TRANSLATION_TEXT(dc_TooManyPieces, "This division would make more than %1 objects, the most Divide... makes "
              "at once: nothing was divided. Choose fewer parts or fewer objects.")
TRANSLATION_TEXT(dc_NoPolygonMade, "No polygon was made: no selected line meets another end to end.")
TRANSLATION_TEXT(dc_NothingToFill, "Nothing was filled: the selection holds no closed outline, and no "
              "selected line meets another end to end.")
TRANSLATION_TEXT(dc_NoLineToCut, "No line was cut: the selection holds no closed object, or there is no "
              "line to cut.")
TRANSLATION_TEXT(dc_TooManyTexts, "This would write %1 texts, more than Length, area and center writes at "
              "once (%2): nothing was written.")

}  // namespace Translation
