// Small services many windows share: palette opacity, the test that a
// palette can still be reached on a display, and the font family table of
// the font menus (the line cap and join of the drawing's settings are in
// core/Module1_LineStyle.h).
#pragma once

#include <QtCore/QList>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>

#include "core/Module1.h"
#include "core/Module1_LineStyle.h"
#include "core/PaletteWindow.h"
#include "platform/Graphics.h"

class QWidget;

namespace Module1 {

// Sets the window's opacity (0 transparent to 1 opaque); always false.
bool setWindowTransparent(QWidget* window, float opacity);

// True when some display's available area accepts the window's bounds: its
// edges at least 10 pixels inside the area and its top at most 15 pixels
// above the area's top.
bool Test_Position_Screen(std::int64_t left, std::int64_t top, std::int64_t width,
                          std::int64_t height);
// The same against the given available areas: core/PaletteWindow.h.

// Adds one name per font family of the installed fonts to fontFamilyNames,
// sorted. Built once per run, at start-up.
void buildFontFamilyTab();
// The same from a list of font names in the system's order.
void buildFontFamilyTab(const QStringList& fontNames);

// isThisFontChecked: core/Module1.h.

}  // namespace Module1
