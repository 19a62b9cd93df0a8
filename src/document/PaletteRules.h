// The palettes' rules that reach past a palette's own state: keys handed on
// to the drawing, the close button that hides and unchecks the palette's
// Window menu item. The rules that need only the window are in
// core/PaletteWindow.h.
#pragma once

#include <QtCore/QString>

#include "core/PaletteWindow.h"

namespace PaletteWindow {

// A key typed in a palette goes to the front drawing's key handler, or
// with no drawing to the snaps palette and then the tool palette. Always
// taken.
bool RouteKey(const QString& key);

// The close rule (CloseHides) with what hiding means for a palette of the
// Window menu: its item loses its check mark and the window hides. True
// cancels the close.
bool CancelClosing(PaletteWindowView& v, bool appQuitting, const char* menuItem);

// Installs the palettes' host that asks the front drawing (PaletteHost);
// start-up calls it.
void InstallDrawingHost();

}  // namespace PaletteWindow
