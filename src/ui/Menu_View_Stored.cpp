/*
 * Hands the chosen item's unaltered name, kept apart from its caption, to whichever drawing is in
 * front at that moment.
 */
#include "ui/Menu_View_Stored.h"

#include "core/Module1.h"
#include "document/WDessin.h"
#include "platform/AsWritten.h"

Menu_View_Stored::Menu_View_Stored(const QString& name, const QString& tag, QObject* parent)
    : ActingMenuItem(AsWritten::Caption(name), parent), Name(name), Tag(tag) {}

bool Menu_View_Stored::Event_MenuItemSelected() {
  WDessin* front = Module1::Activ_FDessin;
  if (!front) return false;
  // The match is exact and case-sensitive: "display" or an empty tag deletes.
  if (Tag == "Display")
    front->MenuViewDisplay(Name);
  else
    front->MenuViewDelete(Name);
  return false;
}
