// The standard table of 260 indexed colours that objects, layers, the grid
// and the cross-hair refer to, and the conversions between colour references
// and drawable colours.
#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>
#include <cstdint>

#include "platform/RuntimeFailure.h"

namespace Module1 {

// The standard colours, indices 0 to 259; empty until SetPalStandart fills
// it at start-up, read-only afterwards.
inline CheckedArray<QColor> mColors;

// Builds the standard table: the primary and secondary colours, twenty-four
// hue groups of ten shades, and greys. Called once at start-up.
void SetPalStandart();

// The drawable colour of a colour reference: a table index (0 and above), or
// a negative index with the colour as "&h" hexadecimal text; opacity is in
// percent (100 opaque). An index outside the table gives black. In dark
// appearance, on screen, opaque black and white are exchanged.
QColor returnColor(std::int64_t index, const QString& hex, std::int64_t opacity);

// The colour value of a custom colour's text: "&h" marks hexadecimal,
// anything else is read as a decimal number; no number reads as 0 and a
// number beyond the 32-bit range as the most negative 32-bit value.
std::int32_t ColourTextValue(const QString& text);

// The text form of a custom colour, "&h" and six hexadecimal digits (alpha
// 0: opaque), as the colour panels write it.
QString ColourText(const QColor& colour);

// A colour reference as a swatch shows it: opaque, without the dark-mode
// exchange; a table index beyond the table shows black.
QColor PlainColor(std::int64_t index, const QString& hex);

// An opacity in percent as a fraction from 0 to 1: a value typed outside
// 0 to 100 is held to those ends where it becomes a colour.
double OpacityFraction(std::int64_t opacity);

// The index of the table entry nearest to colour (the sum of the channel
// differences, the lowest index on a tie); its transparency is ignored.
std::int64_t RGBColorToPalette(const QColor& colour);

}  // namespace Module1
