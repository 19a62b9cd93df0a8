// How the files of named texts define each one: its function, and its row in
// the list of English defaults that Translation::EnglishTexts gives.
#pragma once

#include "core/Translation.h"

namespace Translation {

// Adds a row to the list; gives true so that it can initialise a constant.
bool ListEnglishText(const char* name, const char* englishDefault);

}  // namespace Translation

#define TRANSLATION_TEXT(fn, english)                                             \
  QString fn(const QString& language) { return Text(#fn, english, language); } \
  [[maybe_unused]] static const bool fn##_listed = ListEnglishText(#fn, english);
