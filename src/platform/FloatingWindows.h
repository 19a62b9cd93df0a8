// Floating palettes stay above the drawing windows. Window managers keep a
// stays-on-top tool window above the others; without a window manager
// nothing keeps any order, so the palettes are also raised whenever a
// drawing window comes to the front.
#pragma once

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>
#include <functional>
#include <optional>

class QAction;
class QObject;
class QWidget;

namespace FloatingWindows {

// The window flags of a floating palette.
int PaletteFlags();

// A drawing window came to the front: the floating palettes that are shown
// are raised above it, and those that would hide its menus' titles (each
// window carries its own menu bar here) are moved down off the bar; all but
// the one the pointer is in, which the user is working with. A palette over
// the rest of the bar stays where it is; one that moves lands clear of the
// other palettes where there is room, as near as can be to straight below
// the bar. A palette stepped off the titles goes back to its own place
// once no title of the window in front lies under it (the window restored
// from maximised, another window in front); the place it was stepped to is
// not its own and is not remembered (PlaceOf).
void RaiseAbove(QWidget* window, QWidget* menuBar);
// The palette's own place (its content's top-left corner): where it is,
// or, while it stands stepped off a menu bar's titles, where it came from.
QPoint PlaceOf(const QWidget* palette);
// The palette has moved: put anywhere but where it was stepped to or came
// from, that is its own place from now on.
void PaletteMoved(const QWidget* palette);
// The palette was moved by a rule of its own (kept whole on its display,
// off a drawing's status bar), not by its user: one standing aside stays
// aside from where it now is, and goes back to its own place in time.
void PlacedByRule(const QWidget* palette);
// Raises the floating palettes that are shown above every other window of
// the program: without a window manager nothing else keeps a window shown
// later (a new drawing window) below them.
void RaisePalettes();

// The menu commands whose shortcuts work in the floating palettes too:
// Qt matches a shortcut only in the windows that hold its action, and the
// menu bar is in the drawing windows. Given to every palette made, and to
// those already there.
void ShareActions(const QList<QAction*>& actions);
// One more shared command (an item made after start-up: a layout, a stored
// view), and one that left its menu and no longer is.
void ShareAction(QAction* action);
void UnshareAction(QAction* action);
// Gives a new palette the shared commands.
void AdoptActions(QWidget* palette);

// A band of the screen (the front drawing window's command line) that a
// palette shown or grown moves up off, as far as its screen allows, and so
// do those shown where a new band appears; an empty band, none. Each window
// clears only the band it set.
void KeepPalettesOff(const QRect& band, const QObject* owner);
void StopKeepingOff(const QObject* owner);

// What of a window the palettes the program places keep clear of (a
// drawing window's menu bar, top ruler and the strips under its canvas),
// on the screen, as the window tells it while it shows; a window that says
// nothing has its menu bar kept clear. Held until the window goes.
void KeepClearOf(const QWidget* window, std::function<QList<QRect>()> strips);
QList<QRect> KeptClearOf(const QWidget* window);

// While a modal dialog or message shows, the floating palettes, which stay
// on top of every other window, step back (hide) so that they cover none of
// its controls, and come back when the last modal window closes. Installed
// once; a palette asks HoldBack before it changes its visibility.
void WatchModalWindows();
// True when the palette's show is put off until the modal window closes (it
// is noted to come back then). A hide drops it from the palettes to come
// back; false then, and the palette hides.
bool HoldBack(QWidget* palette, bool visible);

// Where a window whose outer rectangle is frame goes to lie whole within
// area: moved the least, never resized; one larger than the area keeps its
// left or top at the area's.
QPoint Whole(const QRect& frame, const QRect& area);
// Where a palette opens: whole within area and, where there is room, clear
// of the rectangles taken by the palettes already placed (and of keepOff,
// where there is room for that too), as near as can be to the place asked.
QPoint Free(const QRect& frame, const QRect& area, const QList<QRect>& taken,
            const QList<QRect>& keepOff = {});
// Where windows whose outer rectangles are rooms (as they stand now, in
// their order of precedence) go to lie whole within area, clear of fixed
// and of one another, moved the least: each in turn at the nearest place
// clear of those before it; where that leaves one without room, those
// whole and clear already stay and the others find room among them, larger
// first; and where that does not either, all are placed again, larger
// first, each as near its own place as there is room, else filled in from
// a corner of the area (a screen full of large palettes). One that moves keeps
// clear of keepOff too (a drawing's bars), one at its own place may lie
// over them. None when no such places are found.
std::optional<QList<QPoint>> Arrange(const QList<QRect>& rooms, const QRect& area,
                                     const QList<QRect>& fixed = {},
                                     const QList<QRect>& keepOff = {});
// Where a window goes, whole within area, when no place clear of taken is:
// the nearest place to the one asked where at least its working parts
// (rectangles of its own, placed as in frame) are clear of them; on a
// display too full even for those, where the least of them is covered
// (clearFound then false).
QPoint FreeForParts(const QRect& frame, const QRect& area, const QList<QRect>& taken,
                    const QList<QRect>& parts, bool* clearFound = nullptr);
// Where the palettes whose outer rectangles are rooms (unfolded) and shown
// (as they show now, at the same top-left corners) go so that they cover
// none of parts, the working parts of a window placed at window, which no
// place on the display leaves clear. Each room over a part moves the least
// to lie whole in area and clear of the parts; where there is room, also
// of the whole window, of the other rooms and of keepOff (the drawings'
// menu bars), else at least what it shows clear of what the others show.
// The rooms over no part keep their places. Taken in order, each moved one
// counts where it lands.
QList<QPoint> AsideOf(const QRect& window, const QList<QRect>& parts, const QList<QRect>& rooms,
                      const QList<QRect>& shown, const QRect& area,
                      const QList<QRect>& keepOff = {});
// Where a window whose outer rectangle is frame opens among the palettes
// whose outer rectangles are rooms (unfolded) and shown (as they show now),
// and where the palettes go: whole within area and clear of them where
// there is room; else where its working parts (rectangles of its own,
// placed as in frame) are clear; else the palettes over those step aside
// (AsideOf), the window staying where it was asked where they all find
// room clear of it and of one another, else going where the least of its
// parts was covered.
struct Opening {
  QPoint at;
  QList<QPoint> places;
};
Opening OpenAmong(const QRect& frame, const QList<QRect>& parts, const QList<QRect>& rooms,
                  const QList<QRect>& shown, const QRect& area, const QList<QRect>& keepOff = {});
// The outer rectangle (title bar included) of the window with that content
// size, around its content's place.
QRect FrameOf(const QWidget* w, const QSize& content);
// The available area of the display that holds most of frame; empty when
// it lies on none.
QRect AreaOf(const QRect& frame);
// Moves the window, with that content size, to lie whole on the display it
// mostly lies on; one on no display is left to its own rule.
void KeepWhole(QWidget* w, const QSize& content);
// Moves a window about to show so that it lies whole on its display and,
// where there is room, clear of the floating palettes shown: a window that
// opens under the palettes has its controls covered by them. Where there is
// no room for the whole, its working parts (its text, its buttons: controls
// of its own, or the window itself for all of its content) are kept clear
// where there is room for them; where there is none even for those, the
// palettes over them step aside (OpenAmong) while the window shows, and go
// back to their own places as it hides (those not moved meanwhile). A
// palette stepped aside keeps its own place (PlaceOf). byFrame: the window
// keeps its place by its frame's corner (QWidget::move, pos).
void PlaceClearOfPalettes(QWidget* w, const QList<const QWidget*>& workingParts = {},
                          bool byFrame = false);
// The property of a folded palette that holds the size of its content
// unfolded (none while it is unfolded), for the places that make room for
// it.
inline constexpr const char* kUnfoldedSize = "unfoldedSize";

}  // namespace FloatingWindows
