// English defaults of the texts of long lists of names and of the editing
// time.
#include "core/Translation.h"
#include "core/Translation_Listed.h"

namespace Translation {

TRANSLATION_TEXT(dc_MoreViews, "More views...")
TRANSLATION_TEXT(dc_MoreLayers, "More layers...")
TRANSLATION_TEXT(dc_MoreLayouts, "More layouts...")
TRANSLATION_TEXT(dc_NameFilterHint, "Type part of a name to find it")
TRANSLATION_TEXT(dc_NamesCount, "%1 names")
TRANSLATION_TEXT(dc_NamesCountOf, "%1 of %2 names")

TRANSLATION_TEXT(dc_TimeSpent, "Time spent: %1 %2 %3")
TRANSLATION_TEXT(dc_OneHour, "1 hour")
TRANSLATION_TEXT(dc_Hours, "%1 hours")
TRANSLATION_TEXT(dc_OneMinute, "1 minute")
TRANSLATION_TEXT(dc_Minutes, "%1 minutes")
TRANSLATION_TEXT(dc_OneSecond, "1 second")
TRANSLATION_TEXT(dc_Seconds, "%1 seconds")

}  // namespace Translation
