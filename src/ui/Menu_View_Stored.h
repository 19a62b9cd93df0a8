// An item of the Views menu or of its delete submenu: it shows or deletes
// the front drawing's stored view of its name.
#pragma once

#include <QtCore/QString>

#include "ui/MenuItems.h"

class Menu_View_Stored : public ActingMenuItem {
 public:
  // tag "Display" shows the view; any other tag deletes it.
  Menu_View_Stored(const QString& name, const QString& tag, QObject* parent = nullptr);
  bool Event_Action() override { return Event_MenuItemSelected(); }
  bool Event_MenuItemSelected();

  QString Name;
  QString Tag;
};
