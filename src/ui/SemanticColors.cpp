/*
 * Turns palette colours into the program's 8-bit form: the named colours go through FromPalette to
 * NSColorToColor, so one rule covers truncation and invalid colours. Two of them choose between
 * the palette and a fixed grey by the macOS version, which MacOSVersionInfo keeps from its first
 * call.
 */
#include "ui/SemanticColors.h"

#include <QtCore/QOperatingSystemVersion>
#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>

#include "platform/Numbers.h"

namespace SemanticColors {

namespace {

QColor Red() { return QColor(255, 0, 0); }

QColor FromPalette(QPalette::ColorGroup group, QPalette::ColorRole role) {
  return NSColorToColor(QGuiApplication::palette().color(group, role));
}

}  // namespace

OSVersionInfo MacOSVersionInfo() {
  static const OSVersionInfo cached = [] {
    OSVersionInfo v;
    const QOperatingSystemVersion os = QOperatingSystemVersion::current();
    if (os.type() == QOperatingSystemVersion::MacOS) {
      // Qt reports an unknown version part as -1, which becomes 0 here.
      v.major = std::max(0, os.majorVersion());
      v.minor = std::max(0, os.minorVersion());
      v.patch = std::max(0, os.microVersion());
    }
    return v;
  }();
  return cached;
}

std::int64_t MacMajorVersion() { return MacOSVersionInfo().major; }
std::int64_t MacMinorVersion() { return MacOSVersionInfo().minor; }

bool IsMac10_10To10_13(const OSVersionInfo& v) {
  return v.major == 10 && v.minor >= 10 && v.minor <= 13;
}

QColor controlShadowColor() {
  if (!IsMac10_10To10_13(MacOSVersionInfo())) return QColor(141, 141, 141);
  return FromPalette(QPalette::Active, QPalette::Dark);
}

QColor gridColor() { return FromPalette(QPalette::Active, QPalette::Mid); }

QColor selectedMenuItemTextColor() {
  return FromPalette(QPalette::Active, QPalette::HighlightedText);
}

QColor textColor() { return FromPalette(QPalette::Active, QPalette::Text); }

QColor unemphasizedSelectedContentBackgroundColor() {
  if (IsMac10_10To10_13(MacOSVersionInfo())) return QColor(54, 54, 54);
  return FromPalette(QPalette::Inactive, QPalette::Highlight);
}

QColor NSColorToColor(const QColor& color) {
  if (!color.isValid()) return Red();
  // Integer arithmetic on the 16-bit channels: an 8-bit colour comes back
  // exactly, where a product of doubles could fall just below it.
  const QRgba64 v = color.toRgb().rgba64();
  // Since 65535 is 255 × 257, the 8-bit value 200, held as 51400, comes back as 200, while 51399
  // gives 199.
  const auto channel = [](quint16 c) { return static_cast<int>(c * 255u / 65535u); };
  // The transparency is truncated, not the alpha, so alpha rounds up: 51399 leaves 14136, which
  // gives 55 and an alpha of 200.
  const int transparency = static_cast<int>((65535u - v.alpha()) * 255u / 65535u);
  return QColor(channel(v.red()), channel(v.green()), channel(v.blue()), 255 - transparency);
}

QColor ComponentsToColor(double red, double green, double blue, double alpha) {
  // Components outside 0 to 1 are clamped. A red of 0.5 gives 127, but an alpha of 0.5 gives 255 -
  // 127 = 128.
  const auto byte = [](double x) { return std::clamp(Numbers::ToInt(x * 255), 0, 255); };
  return QColor(byte(red), byte(green), byte(blue), 255 - byte(1 - alpha));
}

bool IsDarkAppearance() {
  const QPalette p = QGuiApplication::palette();
  // Equal lightness counts as light.
  return p.color(QPalette::Window).lightness() < p.color(QPalette::WindowText).lightness();
}

}  // namespace SemanticColors
