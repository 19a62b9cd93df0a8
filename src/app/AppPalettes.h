// The eleven floating palette windows as the application shows and hides
// them: each by its place in the program, null while that palette has no
// window yet.
#pragma once

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <map>

class QWidget;

namespace AppPalettes {

enum class Palette {
  Text,
  Attribut,
  MousePosition,
  Layers,
  Attir,
  Tools,
  Edit,
  Script,
  LittleAttir,
  LittleLayers,
  Library
};

// All eleven, in the order in which deactivation hides them.
inline constexpr Palette All[] = {Palette::Text,         Palette::Attribut, Palette::MousePosition,
                                  Palette::Layers,       Palette::Attir,    Palette::Tools,
                                  Palette::Edit,         Palette::Script,   Palette::LittleAttir,
                                  Palette::LittleLayers, Palette::Library};

// Whether the program makes a window for the palette (it may not be made
// yet).
bool HasWindow(Palette p);
// The palette's window; null when it has none.
QWidget* Window(Palette p);
// Show and hide; nothing for a palette without a window.
void Show(Palette p);
void Hide(Palette p);
// Closes the palette's window at quit; nothing for one without a window.
void Close(Palette p);

// Deletes every palette window made so far, as before the opening made
// them: the next one asked for is made anew for the palettes' state.
void DeleteWindows();

// Places the palettes shown at start, each whole on its display and clear
// of the others where there is room; the new places become the remembered
// ones. clearOfFrontDrawing: the places are first places (a first start, a
// new interface size), and but for the tool palette each is also clear of
// the front drawing's menu bar, top ruler and strips under its canvas.
void ArrangeOnScreen(bool clearOfFrontDrawing = false);
// A palette's outer rectangle where it stands, title bar included, as it
// unfolds.
struct Room {
  Palette palette;
  QRect frame;
};
// Where ArrangeOnScreen puts the palettes whose rooms those are, on a
// display whose available area is area, beside the front drawing whose
// menu bar is menuBar and whose bars (the menu bar, its top ruler, the
// strips under its canvas) a palette would hide: the tool palette first,
// whole, for first places clear of the menu bar; then the others together,
// whole and, where there is room, clear of it and of one another, and for
// first places of the bars. An outer corner for each room.
QList<QPoint> Arranged(const QList<Room>& rooms, const QRect& area, const QRect& menuBar,
                       const QList<QRect>& bars, bool firstPlaces);
// The tool palette's retracting preference changed: the palette takes its
// new width at once, and, open for good, the others make room for it as
// for a new size.
void AfterToolsRetracting();
// The own places of the palettes shown (FloatingWindows::PlaceOf), by
// palette.
std::map<Palette, QPoint> PlacesShown();
// After the interface size went from one size to another: each palette
// shown lies whole and clear of the others; back at the size they were at
// before the first change, the palettes that were arranged and not moved
// since go back to the places they had there (placesBefore: as they were
// before this change).
void AfterInterfaceSize(double from, double to, const std::map<Palette, QPoint>& placesBefore);

// At a first start, before ArrangeOnScreen: the palettes whose factory
// places lie over the middle of the first drawing's canvas (the pointer
// position, attributes and edit palettes) move right together, as they
// stand to each other, to end where the canvas of a drawing window that
// takes the screen ends: a new drawing's page lies at the canvas's left.
// The others keep the screen's left edge. The new places become the
// remembered ones. screenArea: the part of the screen left to windows.
void PlaceForFirstStart(const QRect& screenArea);
// The palettes whose factory places lie over the middle of the first
// drawing's canvas: the pointer position, attributes and edit palettes.
constexpr bool MovesRightAtFirstStart(Palette p) {
  return p == Palette::MousePosition || p == Palette::Attribut || p == Palette::Edit;
}
// How far right PlaceForFirstStart moves those of rooms, on a screen whose
// area left to windows is screenArea; 0 for none.
int FirstStartShift(const QList<Room>& rooms, const QRect& screenArea);

// The layers window minimised to its compact window.
bool LayersMinimized();
void SetLayersMinimized(bool minimized);
// Refills the layers window from the front drawing.
void RefreshLayers();

}  // namespace AppPalettes
