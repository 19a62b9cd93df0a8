// Window placement shared by the dialogs and palettes (pop-up menus nudged
// up, tool-option dialogs placed beside the tools palette) and the test of
// the Option and Command keys.
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtWidgets/QWidget>

namespace Module1 {

// The tools palette's window, once the tool palette exists; null before.
inline QPointer<QWidget> mTools_PaletteWindow;

// Moves every pop-up menu control of the window up by 7 points.
void Adap_For_Cocoa(QWidget* window);

// Places the window beside the tools palette, on the side of the main screen
// that has room. Without a tools palette the window stays where it is.
void Move_Near_Tools_Palette(QWidget* window);
// The same against a given palette rectangle and main-screen size.
void Move_Near_Tools_Palette(QWidget* window, const QRect& palette, const QSize& screen);

// True while the Option (Alt) or the Command key is held at this moment
// (Keys::IsAlt_Option_Command_KeyDown).
bool IsAlt_Option_Command_KeyDown();

// Whether the system shows scroll bars only while scrolling: drawing
// windows then hide theirs after a pause.
bool SystemHidesScrollBars();

}  // namespace Module1
