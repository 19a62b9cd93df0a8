// What the Text menu's and the put-on-layer submenu's items, and the text
// palette's controls, ask of a drawing window: the window fills these in
// with its own operations (ui/MenuItems.h holds the items themselves).
#pragma once

#include <cstdint>
#include <functional>

class WDessin;

// What the items ask of a drawing window. The drawing window fills these in
// with its own operations; an entry left empty does nothing.
struct MenuItemTargets {
  std::function<void(WDessin&, std::int64_t)> DoFontFontName;
  std::function<void(WDessin&, std::int64_t)> DoFontSize;
  std::function<void(WDessin&, std::int64_t)> Change_Pos_of_String;
  std::function<void(WDessin&, bool)> DoFontBold;
  std::function<void(WDessin&, bool)> DoFontItalic;
  std::function<void(WDessin&, bool)> DoFontUnderline;
  std::function<void(WDessin&)> Update_Menus_Font;
  std::function<std::int64_t(WDessin&)> String_Selected;
  std::function<void(WDessin&, std::int64_t)> DoPutOnLayer;
  // The in-place text editor (EditField1): whether it is visible and
  // enabled, and the style of its selected text (1 bold, 2 italic,
  // 3 underline) set on or off.
  std::function<bool(WDessin&)> EditorIsActive;
  std::function<void(WDessin&, std::int64_t style, bool on)> SetEditorStyle;
  // The alignment (0 left, 1 centre, 2 right) of the editor's selected
  // paragraphs.
  std::function<void(WDessin&, std::int64_t alignment)> SetEditorAlignment;
  // Shows the drawing's window, bringing it to the front and activating it.
  std::function<void(WDessin&)> ShowWindow;
};
inline MenuItemTargets gMenuItemTargets;
