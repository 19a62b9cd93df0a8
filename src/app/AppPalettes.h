// The eleven floating palette windows as the application shows and hides
// them: each by its place in the program, null while that palette has no
// window yet.
#pragma once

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
// ones.
void ArrangeOnScreen();

// At a first start, before ArrangeOnScreen: the palettes whose factory
// places lie over the middle of the first drawing's canvas (the pointer
// position, attributes and edit palettes) move right together, as they
// stand to each other, to end where the canvas of a drawing window that
// takes the screen ends: a new drawing's page lies at the canvas's left.
// The others keep the screen's left edge. The new places become the
// remembered ones. screenArea: the part of the screen left to windows.
void PlaceForFirstStart(const QRect& screenArea);

// The layers window minimised to its compact window.
bool LayersMinimized();
void SetLayersMinimized(bool minimized);
// Refills the layers window from the front drawing.
void RefreshLayers();

}  // namespace AppPalettes
