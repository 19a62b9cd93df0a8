// The system's named interface colours in the program's colour form, read
// from the application palette at the moment of the call so that they follow
// the light or dark appearance, and the operating-system version rule for
// the colours that older macOS versions drew as fixed greys.
#pragma once

#include <QtGui/QColor>
#include <cstdint>

namespace SemanticColors {

// Major, minor and patch version of the running macOS; all 0 on another
// system. Asked once per run.
struct OSVersionInfo {
  std::int64_t major = 0;
  std::int64_t minor = 0;
  std::int64_t patch = 0;
};

OSVersionInfo MacOSVersionInfo();
std::int64_t MacMajorVersion();
std::int64_t MacMinorVersion();
// macOS 10.10 to 10.13, on which the shadow colour is the system's and the
// unemphasized selection a fixed grey.
bool IsMac10_10To10_13(const OSVersionInfo& v);

// The border colour of controls: the system's on macOS 10.10 to 10.13, else
// the fixed grey 141, 141, 141.
QColor controlShadowColor();
QColor gridColor();
QColor selectedMenuItemTextColor();
QColor textColor();
// The fixed grey 54, 54, 54 on macOS 10.10 to 10.13, else the system's.
QColor unemphasizedSelectedContentBackgroundColor();

// A system colour in the program's form: each channel truncated, not
// rounded; an invalid colour (none) gives red 255, 0, 0.
QColor NSColorToColor(const QColor& color);
// The colour of red, green, blue and alpha components from 0 to 1, each
// channel and the transparency (1 - alpha) × 255 truncated toward zero.
QColor ComponentsToColor(double red, double green, double blue, double alpha);

// True while the system shows its dark appearance, judged from the
// application palette (light text on a dark window).
bool IsDarkAppearance();

}  // namespace SemanticColors
