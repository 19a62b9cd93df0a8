// The menu items of the menus that change at run time: the Text menu's
// fonts, sizes, styles and alignments, the Window menu's drawings and the
// put-on-layer submenu. Each carries what it needs to act on the front
// drawing (or, for a Window-menu item, on its own drawing) when chosen.
#pragma once

#include <QtGui/QAction>
#include <cstdint>
#include <functional>

#include "document/MenuItemTargets.h"
#include "platform/RuntimeFailure.h"

class QMenu;
class WDessin;

// A menu item that acts when chosen; its handler's result says whether it
// handled the item (these items always answer false).
class ActingMenuItem : public QAction {
 public:
  explicit ActingMenuItem(const QString& text = {}, QObject* parent = nullptr);
  virtual bool Event_Action() = 0;
};

// An item that carries a number: mIndex, also kept as the item's data.
class IndexedMenuItem : public ActingMenuItem {
 public:
  IndexedMenuItem(const QString& text, std::int64_t index, QObject* parent = nullptr);
  std::int64_t mIndex = 0;
};

// Text > Font: the font at mIndex of Module1::fontFNamesAvailable.
class FontFontName : public IndexedMenuItem {
 public:
  using IndexedMenuItem::IndexedMenuItem;
  bool Event_Action() override;
};

// Text > Size: rows 0 to 8 of Module1::Tab_TSize, 9 for "Other...".
class FontSize : public IndexedMenuItem {
 public:
  using IndexedMenuItem::IndexedMenuItem;
  bool Event_Action() override;
};

// Text > Style: 0 plain, 1 bold, 2 italic, 3 underline; positions 0 to 3.
class FontStyle : public IndexedMenuItem {
 public:
  using IndexedMenuItem::IndexedMenuItem;
  bool Event_Action() override;
};

// Text > Style: 0 left, 1 centre, 2 right; positions 5 to 7.
class FontPos : public IndexedMenuItem {
 public:
  using IndexedMenuItem::IndexedMenuItem;
  bool Event_Action() override;
};

// Window menu: one item per open drawing, bound to that drawing.
class MWindows : public ActingMenuItem {
 public:
  // The creator sets the text afterwards.
  explicit MWindows(Ref<WDessin> drawing, QObject* parent = nullptr);
  bool Event_Action() override;
  // True when the drawing is the very one this item stands for.
  bool IsWindow(const WDessin* drawing) const;
  Ref<WDessin> MyDrawing;
};

// The put-on-layer submenu: the item's tag (its data) is a layer index of
// the front drawing.
class MPutOnLayer : public ActingMenuItem {
 public:
  // A negative tag: the layer is chosen from the list of all, for the
  // layers the submenu has no room for.
  MPutOnLayer(const QString& text, std::int64_t tag, QObject* parent = nullptr);
  bool Event_Action() override;
};

// An item after the names a menu has room for: chosen, it runs its
// function.
class MMoreNames : public ActingMenuItem {
 public:
  MMoreNames(const QString& text, std::function<void()> chosen, QObject* parent = nullptr)
      : ActingMenuItem(text, parent), chosen_(std::move(chosen)) {}
  bool Event_Action() override;

 private:
  std::function<void()> chosen_;
};

namespace MenuItems {

// Fills the Text > Style submenu: Plain, Bold, Italic, Underlined, a
// separator, Left, Center, Right.
void FillTextStyleMenu(QMenu& menu);

}  // namespace MenuItems
