/*
 * Sorts each key by its first character: KeyDown either runs a chain of calls through the shared
 * links object, passes the key to the active drawing, or returns false to leave it to the field.
 */
#include "core/NumberEntry.h"

#include "core/Module1.h"

namespace NumberEntry {

bool KeyDown(const QString& key, Field& field) {
  if (key.isEmpty()) return false;
  const char16_t c = key[0].unicode();
  if ((c == 13 || c == 3) && Module1::Activ_FDessin != nullptr) {
    if (links.ApplyEditPalette) links.ApplyEditPalette();
    if (links.UpdateWPictAndRedraw) links.UpdateWPictAndRedraw();
    if (links.ShowFrontDrawing) links.ShowFrontDrawing();
    field.HideAndShow();
    // With PaletteMouseIn unset the pointer counts as outside, so the opacity is still changed.
    const bool mouseIn = links.PaletteMouseIn && links.PaletteMouseIn();
    if (!mouseIn && links.SetPaletteOpacity) links.SetPaletteOpacity(Module1::Pallet_Tranparency);
    return true;
  }
  if (c == 8 || c == 9 || (c >= 28 && c <= 31)) return false;
  // Tested before the drawing is offered the key, so a 7 stays with the field even while a drawing
  // is active.
  if (FilterCharacters.contains(key[0])) return false;
  if (Module1::Activ_FDessin != nullptr) {
    if (links.KeyPressed) links.KeyPressed(key);
    return true;
  }
  return false;
}

void DropObject(bool hasText, const QString& text, Field& field) {
  if (!hasText) return;
  field.SetText(text);
  field.TakeFocus();
  field.SetCaret(255);
}

namespace {
void SetFocusFlag(bool on) {
  if (links.PaletteHasControls && links.PaletteHasControls() && links.SetPaletteFocus)
    links.SetPaletteFocus(on);
}
}  // namespace

void FocusReceived() { SetFocusFlag(true); }
void FocusLost() { SetFocusFlag(false); }

}  // namespace NumberEntry
