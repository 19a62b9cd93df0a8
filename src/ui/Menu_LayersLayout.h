// An item of the Layer layouts menu: it applies the front drawing's layout
// whose index it carries.
#pragma once

#include <QtCore/QString>
#include <cstdint>

#include "ui/MenuItems.h"

class Menu_LayersLayout : public ActingMenuItem {
 public:
  // A negative tag is none: the item that stands for no layout.
  Menu_LayersLayout(const QString& name, std::int64_t tag, QObject* parent = nullptr);
  bool Event_Action() override { return Event_MenuItemSelected(); }
  bool Event_MenuItemSelected();
  static bool IsEventImplemented(const QString& name) { return name == "MenuItemSelected"; }

  // The item's tag, also kept as its data; an item without one reads as 0.
  std::int64_t Tag() const;
};
