// The colour pop-up menu of the colour swatches: thirteen colours of the
// standard table and "Other...", which hands over to the caller's own colour
// chooser.
#pragma once

#include <QtCore/QString>
#include <cstdint>

namespace Module1 {

enum class ColorChoice {
  Chosen,     // a swatch: index holds its table index, hex is empty
  Other,      // "Other...": the caller opens its colour chooser; nothing changed
  Dismissed,  // no choice; nothing changed
};

// Pops the menu up at the pointer with the current index checked ("Other..."
// when it is not one of the swatches) and reports the choice. Only a chosen
// swatch writes to index and hex.
ColorChoice menuChooseColor(std::int64_t& index, QString& hex);

// The tags of the swatches, in menu order, and of "Other...".
inline constexpr std::int64_t kColorMenuTags[13] = {0, 1,   2,   3,   4,   5,  6,
                                                    7, 250, 251, 252, 253, 254};
inline constexpr std::int64_t kColorMenuOtherTag = 255;

}  // namespace Module1
