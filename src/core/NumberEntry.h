// The rules of the edit palette's number entry field: the characters of a
// number or expression go into the field, other keys become commands of the
// front drawing, Return or Enter applies the palette's values, dropped text
// replaces the content, and the palette learns when a field has the focus.
#pragma once

#include <QtCore/QString>
#include <functional>

namespace NumberEntry {

// The 22 characters typed into the field itself.
inline const QString FilterCharacters = QStringLiteral("=+-*/.,0123456789()'\" ");

// What the field asks of the front drawing window and the edit palette. The
// drawing window and the palette set these when they exist; an unset link
// does nothing (or answers false).
struct Links {
  std::function<void()> ApplyEditPalette;          // WDessin.Lit_Donnees_EditPalette
  std::function<void()> UpdateWPictAndRedraw;      // WDessin.UpdateWPictAndRedraw
  std::function<void()> ShowFrontDrawing;          // bring the drawing window to the front
  std::function<void(const QString&)> KeyPressed;  // WDessin.KeyPressed
  std::function<bool()> PaletteMouseIn;            // Edit_Palette.Fl_Mouse_In
  std::function<void(double)> SetPaletteOpacity;   // Module1.setWindowTransparent
  std::function<bool()> PaletteHasControls;        // the palette exists with controls
  std::function<void(bool)> SetPaletteFocus;       // Edit_Palette.Fl_AsFocus
};
inline Links links;

// What the handlers do to the field itself.
class Field {
 public:
  virtual ~Field() = default;
  virtual void HideAndShow() = 0;
  virtual void SetText(const QString& text) = 0;
  virtual void TakeFocus() = 0;
  virtual void SetCaret(int position) = 0;
};

// The key as text (its first character's code decides: 13 Return, 3 Enter,
// 8 backspace, 9 tab, 28 to 31 arrows). True when the key is consumed and
// not typed into the field.
bool KeyDown(const QString& key, Field& field);
// Text dropped on the field; hasText false for an item without text.
void DropObject(bool hasText, const QString& text, Field& field);
void FocusReceived();
void FocusLost();

}  // namespace NumberEntry
