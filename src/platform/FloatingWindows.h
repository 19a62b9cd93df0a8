// Floating palettes stay above the drawing windows. Window managers keep a
// stays-on-top tool window above the others; without a window manager
// nothing keeps any order, so the palettes are also raised whenever a
// drawing window comes to the front.
#pragma once

class QWidget;

namespace FloatingWindows {

// The window flags of a floating palette.
int PaletteFlags();

// A drawing window came to the front: the floating palettes that are shown
// are raised above it, and moved down off its menu bar (each window carries
// its own here), which they would otherwise hide.
void RaiseAbove(QWidget* window, QWidget* menuBar);

}  // namespace FloatingWindows
